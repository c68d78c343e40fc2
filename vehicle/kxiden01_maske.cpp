#include "vehicle/kxiden01_maske.h"

namespace {
const std::vector<String> kNoEntries;
}  // namespace

void kxiden01_Maske::Add(std::uint16_t id, std::int32_t kind) {
  if (m_fields.count(id) != 0) return;
  kxiden01_Feld& f = m_fields[id];
  f.id = id;
  f.kind = kind;
  Touch();
}

kxiden01_Feld* kxiden01_Maske::Find(std::uint16_t id) {
  auto it = m_fields.find(id);
  return it != m_fields.end() ? &it->second : nullptr;
}

const kxiden01_Feld* kxiden01_Maske::Find(std::uint16_t id) const {
  auto it = m_fields.find(id);
  return it != m_fields.end() ? &it->second : nullptr;
}

std::int32_t kxiden01_Maske::Kind(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  return f != nullptr ? f->kind : 0;
}

String kxiden01_Maske::Text(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  return f != nullptr ? f->text : String();
}

void kxiden01_Maske::SetText(std::uint16_t id, const String& text) {
  kxiden01_Feld* f = Find(id);
  if (f == nullptr) return;
  f->text = f->maxLen != 0 && text.Len() > f->maxLen ? text.Copy(0, f->maxLen) : text;
  f->selected = -1;
  for (std::size_t i = 0; i < f->entries.size(); ++i)
    if (f->entries[i] == f->text) f->selected = static_cast<std::int32_t>(i);
  Touch();
}

void kxiden01_Maske::Input(std::uint16_t id, const String& text) {
  SetText(id, text);
  SetModified(id, true);
}

void kxiden01_Maske::SetStartText(std::uint16_t id, const String& text) {
  if (kxiden01_Feld* f = Find(id)) f->startText = text;
}

String kxiden01_Maske::StartText(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  return f != nullptr ? f->startText : String();
}

void kxiden01_Maske::SetMaxLen(std::uint16_t id, std::uint16_t len) {
  if (kxiden01_Feld* f = Find(id)) {
    f->maxLen = len;
    if (len != 0 && f->text.Len() > len) f->text = f->text.Copy(0, len);
    Touch();
  }
}

bool kxiden01_Maske::IsModified(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  return f != nullptr && f->modified;
}

void kxiden01_Maske::SetModified(std::uint16_t id, bool modified) {
  if (kxiden01_Feld* f = Find(id)) f->modified = modified;
}

void kxiden01_Maske::Enable(std::uint16_t id, bool enable) {
  if (kxiden01_Feld* f = Find(id); f != nullptr && (f->enabled != enable || f->companionEnabled != enable)) {
    f->enabled = enable;
    f->companionEnabled = enable;
    Touch();
  }
}

void kxiden01_Maske::EnableCompanion(std::uint16_t id, bool enable) {
  if (kxiden01_Feld* f = Find(id); f != nullptr && f->companionEnabled != enable) {
    f->companionEnabled = enable;
    Touch();
  }
}

bool kxiden01_Maske::IsCompanionEnabled(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  return f != nullptr && f->companionEnabled;
}

void kxiden01_Maske::Enable(std::initializer_list<std::uint16_t> ids, bool enable) {
  for (std::uint16_t id : ids) Enable(id, enable);
}

void kxiden01_Maske::Show(std::uint16_t id, bool show) {
  if (kxiden01_Feld* f = Find(id); f != nullptr && f->visible != show) {
    f->visible = show;
    Touch();
  }
}

void kxiden01_Maske::Show(std::initializer_list<std::uint16_t> ids, bool show) {
  for (std::uint16_t id : ids) Show(id, show);
}

bool kxiden01_Maske::IsEnabled(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  return f != nullptr && f->enabled;
}

bool kxiden01_Maske::IsVisible(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  return f != nullptr && f->visible;
}

void kxiden01_Maske::Check(std::uint16_t id, bool check) {
  if (kxiden01_Feld* f = Find(id); f != nullptr && f->checked != check) {
    f->checked = check;
    Touch();
  }
}

bool kxiden01_Maske::IsChecked(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  return f != nullptr && f->checked;
}

void kxiden01_Maske::LockText(std::uint16_t id, bool locked) {
  if (kxiden01_Feld* f = Find(id)) f->textLocked = locked;
}

void kxiden01_Maske::SetEntries(std::uint16_t id, std::vector<String> entries, std::int32_t selected) {
  kxiden01_Feld* f = Find(id);
  if (f == nullptr) return;
  f->entries = std::move(entries);
  f->selected = selected >= 0 && static_cast<std::size_t>(selected) < f->entries.size() ? selected : -1;
  if (f->selected >= 0) f->text = f->entries[static_cast<std::size_t>(f->selected)];
  Touch();
}

void kxiden01_Maske::AppendEntry(std::uint16_t id, const String& entry) {
  if (kxiden01_Feld* f = Find(id)) {
    f->entries.push_back(entry);
    Touch();
  }
}

const std::vector<String>& kxiden01_Maske::Entries(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  return f != nullptr ? f->entries : kNoEntries;
}

std::int32_t kxiden01_Maske::Selected(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  return f != nullptr ? f->selected : -1;
}

std::int32_t kxiden01_Maske::SelectText(std::uint16_t id, const String& text) {
  SetText(id, text);
  return Selected(id);
}

void kxiden01_Maske::SetRequired(std::uint16_t id, bool required) {
  kxiden01_Feld* f = Find(id);
  if (f == nullptr || f->required == required) return;
  f->required = required;
  if (required) {
    m_required.push_back(id);
  } else {
    std::erase(m_required, id);
  }
  Touch();
}

bool kxiden01_Maske::IsRequired(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  return f != nullptr && f->required;
}

void kxiden01_Maske::ClearRequired() {
  for (std::uint16_t id : m_required)
    if (kxiden01_Feld* f = Find(id)) f->required = false;
  m_required.clear();
  Touch();
}

void kxiden01_Maske::PushState() {
  ++m_locks;
  Touch();
}

void kxiden01_Maske::PopState() {
  if (m_locks == 0) return;
  --m_locks;
  Touch();
}

void kxiden01_Maske::SetTitle(const String& title) {
  m_title = title;
  Touch();
}

void kxiden01_Maske::SetFocus(std::uint16_t id) {
  m_focus = id;
  Touch();
}

void kxiden01_Maske::SetHelpText(std::uint16_t id, const String& text) {
  if (kxiden01_Feld* f = Find(id)) f->help = text;
}

String kxiden01_Maske::HelpText(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  return f != nullptr ? f->help : String();
}

void kxiden01_Maske::SetCaption(std::uint16_t id, const String& text) {
  if (kxiden01_Feld* f = Find(id)) f->caption = text;
}

String kxiden01_Maske::Caption(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  if (f == nullptr) return String();
  return f->text.Len() != 0 ? f->text : f->caption;
}

void kxiden01_Maske::DropDown(std::uint16_t id) {
  if (Find(id) == nullptr) return;
  m_dropDown = id;
  Touch();
}

std::uint16_t kxiden01_Maske::TakeDropDown() {
  const std::uint16_t id = m_dropDown;
  m_dropDown = 0;
  return id;
}

void kxiden01_Maske::SetListOpen(std::uint16_t id, bool open) {
  if (kxiden01_Feld* f = Find(id)) f->listOpen = open;
}

bool kxiden01_Maske::IsListOpen(std::uint16_t id) const {
  const kxiden01_Feld* f = Find(id);
  return f != nullptr && f->listOpen;
}
