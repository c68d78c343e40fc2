#include "toolkit/utc_list.h"

#include <cstdarg>

#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_res.h"
#include "platform/ui/ui_window.h"
#include "toolkit/in_osinfo.h"
#include "toolkit/ut_listc.h"

namespace {

constexpr const char* kSource = "utc_list";

// Font and background by kind.
enum class ColourGroup { F, X, C, T, D };
// Accelerator items switched while a control of the group has the focus.
enum class FocusGroup { None, Edit, Multi, Box, Button };

constexpr std::uint16_t FONT_FIELD = 20204;
constexpr std::uint16_t FONT_DEFAULT = 20205;
constexpr std::uint16_t FONT_LIST = 20206;
constexpr std::uint16_t FONT_OWN = 20207;
constexpr std::uint16_t FONT_DIALOG = 20212;
constexpr std::uint16_t BRUSH_FIELD = 20100;
constexpr std::uint16_t BRUSH_DEFAULT = 20101;
constexpr std::uint16_t BRUSH_DIALOG = 20209;
constexpr std::uint16_t BRUSH_TOOLBOX = 20210;
constexpr std::uint16_t BRUSH_MARK = 21100;

ColourGroup ColourOf(std::int32_t kind) {
  if ((kind >= 3 && kind <= 12) || (kind >= 14 && kind <= 20) || kind == 26 || kind == 27 || kind == 44 ||
      kind == 46 || kind == 48 || kind == 49 || kind == 51 || kind == 52 || kind == 53)
    return ColourGroup::F;
  if (kind == 4 || kind == 13 || kind == 28 || kind == 29 || kind == 47 || kind == 50) return ColourGroup::X;
  if (kind == 24) return ColourGroup::C;
  if (kind == 43) return ColourGroup::T;
  return ColourGroup::D;
}

// The group by kind; radio buttons, check boxes and kind 42 take part only
// when losing the focus.
FocusGroup FocusOf(std::int32_t kind, bool losing) {
  if (kind == 3 || kind == 4 || (kind >= 6 && kind <= 11) || (kind >= 46 && kind <= 52)) return FocusGroup::Edit;
  if (kind == 5 || kind == 12 || kind == 13 || kind == 44 || kind == 53) return FocusGroup::Multi;
  if (kind == 2 || (kind >= 14 && kind <= 20) || (kind >= 26 && kind <= 29) || kind == 31) return FocusGroup::Box;
  if (kind == 30 || kind == 32 || (kind >= 35 && kind <= 40) || kind == 45) return FocusGroup::Button;
  if (kind == 34 || kind == 41 || kind == 42) return losing ? FocusGroup::Button : FocusGroup::None;
  return FocusGroup::None;
}

std::vector<std::uint16_t> ItemsOf(FocusGroup group) {
  switch (group) {
    case FocusGroup::Edit: return {3, 4, 5, 6};
    case FocusGroup::Multi: return {3, 4, 5, 6, 1, 2, 8, 7};
    case FocusGroup::Box: return {1, 2, 8, 7, 5, 6};
    case FocusGroup::Button: return {9};
    case FocusGroup::None: return {};
  }
  return {};
}

const char* GroupTrace(FocusGroup group, bool losing) {
  switch (group) {
    case FocusGroup::Edit: return losing ? "Loose Fokus Edit Fields" : "Get Fokus Edit Fields";
    case FocusGroup::Multi: return losing ? "Loose Fokus Multiline Fields" : "Get Fokus Multiline Fields";
    case FocusGroup::Box: return losing ? "Loose Fokus Box Fields" : "Get Fokus Box Fields";
    case FocusGroup::Button: return losing ? "Loose Fokus Buttons" : "Get Fokus Buttons";
    case FocusGroup::None: return losing ? "Control with no special Type" : "Control with no special Type ";
  }
  return "";
}

void SetFontRes(Window* w, std::uint16_t id) {
  Font font;
  if (ui_GetFontRes(id, &font)) w->SetFont(font);
}

void SetBrushRes(Window* w, std::uint16_t id) {
  Brush brush;
  if (ui_GetBrushRes(id, &brush)) w->SetBackground(brush);
}

bool IsFieldKind(std::int32_t kind) { return (kind >= 3 && kind <= 13) || (kind >= 46 && kind <= 53); }
bool IsComboKind(std::int32_t kind) { return kind == KIND_COMBOBOX_LIST || kind == KIND_COMBOBOX; }

void EnableControl(const utc_CtrlHook* entry, bool enable) {
  auto* multi = dynamic_cast<utc_MultiPartControl*>(entry->control);
  if (IsComboKind(entry->kind) && multi) multi->EnableAll(enable);
  else entry->control->Enable(enable);
}

void ShowControl(const utc_CtrlHook* entry, bool show) {
  auto* multi = dynamic_cast<utc_MultiPartControl*>(entry->control);
  if (IsComboKind(entry->kind) && multi) multi->ShowAll(show);
  else entry->control->Show(show);
}

// The ids of a variadic call: first, then the rest up to the ending 0.
std::vector<std::uint16_t> CollectIds(int first, va_list args) {
  std::vector<std::uint16_t> ids;
  for (int id = first; id != 0; id = va_arg(args, int)) ids.push_back(static_cast<std::uint16_t>(id));
  return ids;
}

int CompareById(const void* a, const void* b) {
  const auto ia = static_cast<std::uint16_t>(static_cast<const utc_CtrlHook*>(a)->id);
  const auto ib = static_cast<std::uint16_t>(static_cast<const utc_CtrlHook*>(b)->id);
  return ia > ib ? 1 : ia < ib ? -1 : 0;
}

int CompareByAddress(const void* a, const void* b) {
  const auto pa = reinterpret_cast<std::uintptr_t>(static_cast<const utc_CtrlHook*>(a)->control);
  const auto pb = reinterpret_cast<std::uintptr_t>(static_cast<const utc_CtrlHook*>(b)->control);
  return pa > pb ? 1 : pa < pb ? -1 : 0;
}

void WaitPointer(bool on) {
  Application* app = ui_GetApplication();
  if (!app) return;
  if (on) app->EnterWait(); else app->LeaveWait();
}

}  // namespace

// Hide mode is the behaviour of systems of major version 6.
utc_ControlList::utc_ControlList() : List(1024, 16, 16), m_hideMode(c_IN_OSInfo().GetMajorVersion() == 6) {}

utc_ControlList::~utc_ControlList() {
  while (Count() > 0) DeleteAt(0);
  m_focusHdl = Link();
  m_completed = false;
  m_accel = nullptr;
}

utc_CtrlHook* utc_ControlList::EntryAt(std::uint32_t index) const { return static_cast<utc_CtrlHook*>(GetObject(index)); }

void utc_ControlList::Insert(utc_CtrlHook* entry, std::int32_t pos) {
  m_sortState = 0;
  List::Insert(entry, pos < 0 ? LIST_APPEND : static_cast<std::uint32_t>(pos));
}

void utc_ControlList::ClearFocusRefs(const utc_CtrlHook* entry) {
  if (m_focusEntry == entry) m_focusEntry = nullptr;
  if (m_lostFocusEntry == entry) m_lostFocusEntry = nullptr;
}

void utc_ControlList::DeleteAt(std::uint32_t index) {
  auto* entry = static_cast<utc_CtrlHook*>(Remove(index));
  if (!entry) return;
  ClearFocusRefs(entry);
  if (entry->control) {
    if (auto* control = dynamic_cast<Control*>(entry->control)) {
      control->SetGetFocusHdl(Link());
      control->SetLoseFocusHdl(Link());
    }
    ut_RemoveNewBlock(entry->control);
    delete entry->control;
  }
  ut_RemoveNewBlock(entry);
  delete entry;
}

void utc_ControlList::Sort(std::int16_t mode) {
  if (mode == 1) ut_qsortList(this, CompareById);
  else if (mode == -1) ut_qsortList(this, CompareByAddress);
  m_sortState = (mode == 1 || mode == -1) ? mode : 0;
}

void utc_ControlList::Complete(std::uint16_t firstFocusId, Accelerator* accel, std::int16_t sortMode, Window* window) {
  m_accel = accel;
  Sort(sortMode);
  if (!m_completed && Count() > 0) {
    Window* lastParent = nullptr;
    for (std::uint32_t i = 0; i < Count(); ++i) {
      utc_CtrlHook* entry = EntryAt(i);
      if (!entry->control) break;
      if (ut_Trace(1))
        ut_TracePrintf(kSource, __LINE__, "utc_ControlList::Complete List Element %p, Control %p, Id %u",
                       static_cast<void*>(entry), static_cast<void*>(entry->control), entry->id);
      Window* parent = entry->control->GetParent();
      if (parent && parent != lastParent) {
        SetFontRes(parent, FONT_DEFAULT);
        SetBrushRes(parent, BRUSH_DEFAULT);
      }
      lastParent = parent;
      if (auto* control = dynamic_cast<Control*>(entry->control)) {
        entry->getFocusHdl = control->SetGetFocusHdl(tl_MakeLink<&utc_ControlList::GetFocus>(this));
        entry->loseFocusHdl = control->SetLoseFocusHdl(tl_MakeLink<&utc_ControlList::LoseFocus>(this));
      }
      switch (ColourOf(entry->kind)) {
        case ColourGroup::F:
          SetFontRes(entry->control, FONT_FIELD);
          SetBrushRes(entry->control, BRUSH_FIELD);
          break;
        case ColourGroup::X:
          SetFontRes(entry->control, FONT_LIST);
          SetBrushRes(entry->control, BRUSH_FIELD);
          break;
        case ColourGroup::C:
          SetFontRes(entry->control, FONT_OWN);
          SetBrushRes(entry->control, BRUSH_DEFAULT);
          break;
        case ColourGroup::T:
          SetBrushRes(entry->control, BRUSH_TOOLBOX);
          break;
        case ColourGroup::D:
          SetFontRes(entry->control, FONT_DEFAULT);
          SetBrushRes(entry->control, BRUSH_DEFAULT);
          break;
      }
    }
    if (window) {
      SetBrushRes(window, BRUSH_DIALOG);
      Brush fill;
      if (ui_GetBrushRes(BRUSH_DIALOG, &fill)) window->SetFillInBrush(fill);
      SetFontRes(window, FONT_DIALOG);
    }
  }
  if (firstFocusId != 0) {
    if (utc_CtrlHook* entry = FindEntry(firstFocusId); entry && entry->control) entry->control->GrabFocus();
  }
  m_completed = true;
}

utc_CtrlHook* utc_ControlList::FindEntry(std::uint16_t id) const {
  if (id == 0) return nullptr;
  utc_CtrlHook key(nullptr, id, 1);
  auto* self = const_cast<utc_ControlList*>(this);
  if (m_sortState == 1) {
    auto* found = static_cast<utc_CtrlHook*>(ut_bsearchList(self, &key, CompareById, BSEARCH_FIND));
    return found && found->control ? found : nullptr;
  }
  for (std::uint32_t i = 0; i < Count(); ++i) {
    utc_CtrlHook* entry = EntryAt(i);
    if (entry->control && CompareById(entry, &key) == 0) return entry;
  }
  return nullptr;
}

utc_CtrlHook* utc_ControlList::FindEntryByWindow(const Window* control) const {
  if (!control) return nullptr;
  utc_CtrlHook key(const_cast<Window*>(control), 0, 1);
  auto* self = const_cast<utc_ControlList*>(this);
  if (m_sortState == -1) {
    return static_cast<utc_CtrlHook*>(ut_bsearchList(self, &key, CompareByAddress, BSEARCH_FIND));
  }
  for (std::uint32_t i = 0; i < Count(); ++i) {
    if (EntryAt(i)->control == control) return EntryAt(i);
  }
  return nullptr;
}

Window* utc_ControlList::FindControl(std::uint16_t id) const {
  utc_CtrlHook* entry = FindEntry(id);
  return entry ? entry->control : nullptr;
}

std::uint16_t utc_ControlList::GetId(const Window* control) const {
  utc_CtrlHook* entry = FindEntryByWindow(control);
  return entry ? static_cast<std::uint16_t>(entry->id) : 0;
}

std::int32_t utc_ControlList::GetKind(std::uint16_t id) const {
  utc_CtrlHook* entry = FindEntry(id);
  return entry ? entry->kind : 0;
}

std::int32_t utc_ControlList::GetKindOfWindow(const Window* control) const {
  utc_CtrlHook* entry = FindEntryByWindow(control);
  return entry ? entry->kind : 0;
}

Window* utc_ControlList::FindByHelpText(const String& text, std::int32_t kind, std::uint16_t id,
                                        bool caseSensitive) const {
  String wanted = text;
  if (!caseSensitive) wanted.Upper();
  for (std::uint32_t i = 0; i < Count(); ++i) {
    utc_CtrlHook* entry = EntryAt(i);
    if (!entry->control || (kind != 0 && entry->kind != kind) || (id != 0 && entry->id != id)) continue;
    String help = entry->control->GetHelpText();
    if (!caseSensitive) help.Upper();
    if (help.Search(wanted) != STRING_NOTFOUND) return entry->control;
  }
  return nullptr;
}

Window* utc_ControlList::GetFocusControl() const { return m_focusEntry ? m_focusEntry->control : nullptr; }
std::uint16_t utc_ControlList::GetFocusId() const {
  return m_focusEntry ? static_cast<std::uint16_t>(m_focusEntry->id) : 0;
}
std::int32_t utc_ControlList::GetFocusKind() const { return m_focusEntry ? m_focusEntry->kind : 0; }
std::uint16_t utc_ControlList::GetLostFocusId() const {
  return m_lostFocusEntry ? static_cast<std::uint16_t>(m_lostFocusEntry->id) : 0;
}

Link utc_ControlList::SetFocusHdl(const Link& link) {
  Link previous = m_focusHdl;
  m_focusHdl = link;
  return previous;
}

std::int32_t utc_ControlList::GetFocus(Control* control) {
  Application* app = ui_GetApplication();
  if (m_accel && app) {
    app->RemoveAccel(m_accel);
    app->InsertAccel(m_accel);
  }
  m_focusInside = true;
  m_focusEntry = FindEntryByWindow(control);
  if (!m_focusEntry || !m_completed) return 0;
  if (ut_Trace(1))
    ut_TracePrintf(kSource, __LINE__, "utc_ControlList::GetFocus new focus = %p, Id %u", static_cast<void*>(control),
                   m_focusEntry->id);
  if (m_accel) {
    FocusGroup group = FocusOf(m_focusEntry->kind, false);
    if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "%s", GroupTrace(group, false));
    for (std::uint16_t item : ItemsOf(group)) m_accel->EnableItem(item, false);
  }
  m_focusEntry->getFocusHdl.Call(control);
  m_focusHdl.Call(this);
  return 0;
}

std::int32_t utc_ControlList::LoseFocus(Control* control) {
  Application* app = ui_GetApplication();
  if (m_accel && app) app->RemoveAccel(m_accel);
  m_focusInside = false;
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "utc_ControlList::LoseFocus loosing focus");
  if (m_focusEntry) {
    if (m_accel) {
      FocusGroup group = FocusOf(m_focusEntry->kind, true);
      if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "%s", GroupTrace(group, true));
      for (std::uint16_t item : ItemsOf(group)) m_accel->EnableItem(item, true);
    }
    m_focusEntry->loseFocusHdl.Call(control);
    m_focusHdl.Call(this);
  }
  m_lostFocusEntry = m_focusEntry;
  return 0;
}

void utc_ControlList::SwitchFocus(const KeyEvent& key, const utc_FocusRow* table) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "utc_ControlList::SwitchFocus switch focus entry");
  if (!table) {
    ut_ParameterError(kSource, "SwitchFocus", __LINE__);
    return;
  }
  if (!m_focusEntry) return;
  std::uint32_t rows = 0;
  while (table[rows].control != 0) ++rows;
  std::uint32_t tries = rows + 1;
  const auto start = static_cast<std::uint16_t>(m_focusEntry->id);
  std::uint16_t result = LocalSwitchFocus(key, table, start);
  while (tries > 0) {
    if (result == 0 || result == start) break;
    result = LocalSwitchFocus(key, table, result);
    --tries;
  }
}

std::uint16_t utc_ControlList::LocalSwitchFocus(const KeyEvent& key, const utc_FocusRow* table, std::uint16_t id) {
  const utc_FocusRow* row = table;
  while (row->control != 0 && row->control != id) ++row;
  if (row->control == 0) return 0;
  m_edge = EDGE_NONE;
  std::uint16_t candidate = 0;
  std::int32_t edge = EDGE_NONE;
  const KeyCode& code = key.GetKeyCode();
  switch (code.GetCode()) {
    case KEY_DOWN: candidate = row->down; edge = EDGE_DOWN; break;
    case KEY_UP: candidate = row->up; edge = EDGE_UP; break;
    case KEY_LEFT:
    case KEY_BACKSPACE: candidate = row->prev; edge = EDGE_PREV; break;
    case KEY_RIGHT:
    case KEY_RETURN: candidate = row->next; edge = EDGE_NEXT; break;
    case KEY_TAB:
      if (code.IsShift()) { candidate = row->prev; edge = EDGE_PREV; }
      else { candidate = row->next; edge = EDGE_NEXT; }
      break;
    case KEY_HOME:
    case KEY_PAGEUP: candidate = table[0].control; break;
    case KEY_END:
    case KEY_PAGEDOWN: {
      const utc_FocusRow* last = table;
      while ((last + 1)->control != 0) ++last;
      candidate = last->control;
      break;
    }
    default: return 0;
  }
  if (candidate == 0) {
    m_edge = edge;
    return 0;
  }
  utc_CtrlHook* entry = FindEntry(candidate);
  if (!entry) return candidate;
  if (ut_Trace(1))
    ut_TracePrintf(kSource, __LINE__, "found switch focus to Addr %p, Id = %u", static_cast<void*>(entry->control),
                   candidate);
  if (!entry->control->IsEnabled() || !entry->control->IsVisible()) return candidate;
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "switching focus to Addr %p", static_cast<void*>(entry->control));
  entry->control->GrabFocus();
  return 0;
}

void utc_ControlList::ReplaceId(std::uint16_t oldId, std::uint16_t newId, utc_FocusRow* table) {
  if (!table) return;
  for (utc_FocusRow* row = table; row->control != 0; ++row) {
    for (std::uint16_t* cell : {&row->control, &row->prev, &row->next, &row->up, &row->down}) {
      if (*cell == oldId) *cell = newId;
    }
  }
}

void utc_ControlList::Enable(bool enable, int id, ...) {
  va_list args;
  va_start(args, id);
  std::vector<std::uint16_t> ids = CollectIds(id, args);
  va_end(args);
  if (ids.empty()) {
    for (std::uint32_t i = 0; i < Count(); ++i) {
      if (EntryAt(i)->control) EnableControl(EntryAt(i), enable);
    }
    return;
  }
  for (std::uint16_t each : ids) {
    if (utc_CtrlHook* entry = FindEntry(each)) EnableControl(entry, enable);
  }
}

void utc_ControlList::Show(bool show, int id, ...) {
  va_list args;
  va_start(args, id);
  std::vector<std::uint16_t> ids = CollectIds(id, args);
  va_end(args);
  for (std::uint16_t each : ids) {
    utc_CtrlHook* entry = FindEntry(each);
    if (!entry) continue;
    Window* parent = entry->control->GetParent();
    if (!parent || parent->IsVisible()) ShowControl(entry, show);
  }
}

void utc_ControlList::SetFieldColors(int mode, int id, ...) {
  va_list args;
  va_start(args, id);
  std::vector<std::uint16_t> ids = CollectIds(id, args);
  va_end(args);
  Brush mark;
  Brush field;
  const bool haveMark = ui_GetBrushRes(BRUSH_MARK, &mark);
  const bool haveField = ui_GetBrushRes(BRUSH_FIELD, &field);
  auto paint = [&](Window* w, bool marked) {
    if (marked ? haveMark : haveField) w->SetBackground(marked ? mark : field);
  };
  if (mode != 4 && mode != 5) {
    for (std::uint32_t i = 0; i < Count(); ++i) {
      utc_CtrlHook* entry = EntryAt(i);
      if (!entry->control) break;
      if (IsFieldKind(entry->kind)) paint(entry->control, mode == 3);
      entry->control->Invalidate();
    }
  }
  if (mode == 1) return;
  for (std::uint16_t each : ids) {
    utc_CtrlHook* entry = FindEntry(each);
    if (!entry) continue;
    paint(entry->control, !(mode == 3 || mode == 5));
    entry->control->Invalidate();
  }
}

void utc_ControlList::PushState(Accelerator* accel, int id, ...) {
  va_list args;
  va_start(args, id);
  std::vector<std::uint16_t> ids = CollectIds(id, args);
  va_end(args);
  auto accelState = std::make_unique<std::vector<std::uint32_t>>();
  m_accels.push_back(accel);
  if (ut_OutOfMemory != 0) {
    m_controlStates.push_back(nullptr);
  } else if (!ids.empty()) {
    auto states = std::make_unique<std::vector<std::uint32_t>>();
    Window* focus = nullptr;
    for (std::uint32_t i = 0; i < Count() && ut_OutOfMemory == 0; ++i) {
      utc_CtrlHook* entry = EntryAt(i);
      if (!entry->control) continue;
      const std::uint32_t enabled = entry->control->IsEnabled() ? 1 : 0;
      states->push_back((entry->id & 0xFFFF) | (enabled << 16));
      if (!focus && entry->control->HasFocus()) focus = entry->control;
    }
    m_focusStack.push_back(focus);
    m_controlStates.push_back(std::move(states));
    for (std::uint16_t each : ids) {
      if (utc_CtrlHook* entry = FindEntry(each)) EnableControl(entry, false);
    }
  } else {
    m_controlStates.push_back(nullptr);
    utc_CtrlHook* first = Count() > 0 ? EntryAt(0) : nullptr;
    if (first && first->control && first->control->GetParent()) first->control->GetParent()->Disable();
  }
  if (accel) {
    for (std::uint16_t pos = accel->GetItemCount(); pos-- > 0;) {
      const std::uint16_t item = accel->GetItemId(pos);
      if (item == 0) continue;
      accelState->push_back(item | (static_cast<std::uint32_t>(accel->IsItemEnabled(item) ? 1 : 0) << 16));
      accel->EnableItem(item, false);
    }
  }
  m_accelStates.push_back(std::move(accelState));
  WaitPointer(true);
}

void utc_ControlList::PopState() {
  Accelerator* accel = nullptr;
  if (!m_accels.empty()) {
    accel = m_accels.back();
    m_accels.pop_back();
  }
  std::unique_ptr<std::vector<std::uint32_t>> accelState;
  if (!m_accelStates.empty()) {
    accelState = std::move(m_accelStates.back());
    m_accelStates.pop_back();
  }
  std::unique_ptr<std::vector<std::uint32_t>> states;
  if (!m_controlStates.empty()) {
    states = std::move(m_controlStates.back());
    m_controlStates.pop_back();
  }
  Window* focus = nullptr;
  if (!m_focusStack.empty()) {
    focus = m_focusStack.back();
    m_focusStack.pop_back();
  }
  if (states) {
    for (std::uint32_t word : *states) {
      utc_CtrlHook* entry = FindEntry(static_cast<std::uint16_t>(word & 0xFFFF));
      if (entry) EnableControl(entry, ((word >> 16) & 0xFF) != 0);
    }
  } else {
    utc_CtrlHook* first = Count() > 0 ? EntryAt(0) : nullptr;
    if (first && first->control && first->control->GetParent()) first->control->GetParent()->Enable();
  }
  // A control deleted since the push is no longer in the list: leave it.
  if (focus && FindEntryByWindow(focus) && focus->IsVisible()) focus->GrabFocus();
  if (accelState && accel) {
    for (std::uint32_t word : *accelState) {
      accel->EnableItem(static_cast<std::uint16_t>(word & 0xFFFF), ((word >> 16) & 0xFF) != 0);
    }
  }
  WaitPointer(false);
}

void utc_ControlList::Overlay(Window* window, bool restore) {
  if (!window) return;
  const Rect area(window->GetPosPixel(), window->GetSizePixel());
  Window* parent = window->GetParent();
  if (!restore && parent && !parent->IsVisible()) return;
  for (std::uint32_t i = 0; i < Count(); ++i) {
    utc_CtrlHook* entry = EntryAt(i);
    Window* c = entry->control;
    if (!c || c == window || c->GetParent() != parent || entry->kind == KIND_FIXEDIMAGE ||
        entry->kind == KIND_FIXEDIMAGE2 || entry->kind == KIND_GROUPBOX)
      continue;
    if (!Rect(c->GetPosPixel(), c->GetSizePixel()).IsOver(area)) continue;
    if (!restore) {
      if (m_hideMode) {
        if (c->IsVisible()) {
          entry->state |= CTRLHOOK_WAS_VISIBLE;
          ShowControl(entry, false);
        } else {
          entry->state &= ~CTRLHOOK_WAS_VISIBLE;
        }
      } else {
        if (c->IsEnabled()) entry->state |= CTRLHOOK_WAS_ENABLED;
        else entry->state &= ~CTRLHOOK_WAS_ENABLED;
        EnableControl(entry, false);
      }
    } else if (entry->state & CTRLHOOK_WAS_VISIBLE) {
      ShowControl(entry, true);
    } else if (entry->state & CTRLHOOK_WAS_ENABLED) {
      EnableControl(entry, true);
    }
  }
  if (!restore) {
    window->Enable();
    window->Show();
    window->GrabFocus();
  } else {
    window->Hide();
    window->Disable();
  }
}

void utc_ControlList::SetCurrencyFormat(int mode) {
  if (mode != 1 && mode != 2) return;
  for (std::uint32_t i = 0; i < Count(); ++i) {
    utc_CtrlHook* entry = EntryAt(i);
    if (entry->kind != KIND_NUMEUROFIELD) continue;
    if (auto* field = dynamic_cast<utc_CurrencySwitch*>(entry->control)) field->SetCurrencyFormat(mode);
  }
}
