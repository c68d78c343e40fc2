#include "vehicle/kxiden01_state.h"

#include "platform/tools/resstr.h"

namespace {

// Filled on first use; an empty message text is read again next time.
String g_special1;

}  // namespace

String kxiden01_KbaComboFlags::GetSpecialText1() {
  if (g_special1.Len() == 0) g_special1 = String(res_String(4400, 49));
  return g_special1;
}

String kxiden01_KbaComboFlags::GetSpecialText2() { return String("<anderer>"); }

bool kxiden01_KbaComboFlags::CheckSpecial(const String& text, bool update) {
  const String first = GetSpecialText1();
  const bool s1 = first.Len() != 0 && text == first;
  const bool s2 = text == GetSpecialText2();
  if (update) {
    m_f[2] = s1 ? 1 : 0;
    MarkSpecial1();
  }
  return s1 || s2;
}

void kxiden01_BestaetigteDialoge::Init(bool required) {
  m_entries.clear();
  for (std::uint16_t id : {98, 99, 100, 101})
    m_entries.push_back({id, 0, static_cast<std::uint8_t>(required ? 1 : 0)});
}

void kxiden01_BestaetigteDialoge::Confirm(std::uint16_t id) {
  for (kxiden01_Bestaetigt& e : m_entries)
    if (e.id == id) e.confirmed = 1;
}

bool kxiden01_BestaetigteDialoge::IsConfirmed(std::uint16_t id) const {
  for (const kxiden01_Bestaetigt& e : m_entries)
    if (e.id == id) return e.confirmed != 0;
  return false;
}

std::uint16_t kxiden01_BestaetigteDialoge::FirstPending() const {
  for (const kxiden01_Bestaetigt& e : m_entries)
    if (e.required != 0 && e.confirmed == 0) return e.id;
  return 0;
}

void kxiden01_MdubAkt::Set(const t_KVRRMDUB* selected, const t_KVRRMDUB* previous) {
  Clear();
  const t_KVRRMDUB* rows[2] = {selected, previous};
  // The earlier row by MDUB_BJ (stored as 3000 minus the year) comes first.
  if (selected != nullptr && previous != nullptr && previous->MDUB_BJ < selected->MDUB_BJ) std::swap(rows[0], rows[1]);
  for (int i = 0; i < 2; ++i) {
    if (rows[i] == nullptr) continue;
    m_rows[i] = *rows[i];
    m_has[i] = true;
  }
  if (m_has[0] && m_rows[0].MDUB_VKPREIS_ind == 0) {
    m_state = 0;
  } else if (m_has[1] && m_rows[1].MDUB_VKPREIS_ind == 0) {
    m_state = 1;
  } else {
    m_state = 2;
  }
}

void kxiden01_MdubAkt::Clear() {
  m_has[0] = m_has[1] = false;
  m_state = 2;
}

const t_KVRRMDUB* kxiden01_MdubAkt::GetRow() const {
  if (m_state == 0) return First();
  if (m_state == 1) return Second();
  return nullptr;
}
