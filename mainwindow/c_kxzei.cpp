#include "mainwindow/c_kxzei.h"

#include <cmath>

#include "casestore/kxg_fields.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_keystate.h"

c_KXZEI::c_KXZEI(Window* parent, t_ZeitEintraege* set, std::int32_t id)
    : ModalDialog(parent, ResId(DLG_KXZEI)),
      m_set(set),
      m_id(id),
      m_text(this, ResId(20)),
      m_label(this, ResId(21)),
      m_minutes(this, ResId(22)),
      m_flag(this, ResId(23)),
      m_ok(this, ResId(24)),
      m_cancel(this, ResId(25)),
      m_help(this, ResId(26)) {
  const t_ZeitEintrag* entry = nullptr;
  for (const t_ZeitEintrag& e : m_set->Eintraege())
    if (e.id == id) entry = &e;
  if (entry != nullptr) {
    m_text.SetText(String(entry->text));
    m_minutes.SetValue(static_cast<double>(entry->intervall / 60000));
    m_flag.Check(entry->flag != 0);
  } else {
    m_text.SetText(String(res_String(4440, 157)));
    m_minutes.SetValue(60);
  }
  m_ok.SetClickHdl(tl_MakeLink<&c_KXZEI::Click>(this));
  m_cancel.SetClickHdl(tl_MakeLink<&c_KXZEI::Click>(this));
  Kxg_PositioniereFenster(this);
}

void c_KXZEI::Uebernehmen() {
  const auto minutes = static_cast<std::uint16_t>(static_cast<std::int64_t>(std::trunc(m_minutes.GetValue())));
  t_ZeitEintrag entry;
  bool found = false;
  for (t_ZeitEintrag& e : m_set->Eintraege())
    if (e.id == m_id) {
      e.intervall = minutes * 60000u;
      e.flag = m_flag.IsChecked() ? 1 : 0;
      entry = e;
      found = true;
    }
  if (!found) {
    entry.id = m_id;
    entry.text = m_text.GetText().Std();
    entry.intervall = minutes * 60000u;
    entry.flag = m_flag.IsChecked() ? 1 : 0;
  }
  (void)m_set->Speichere(entry);
  EndDialog(0);
}

bool c_KXZEI::Abbrechen(bool ctrl) {
  if (ctrl) {
    std::string text;
    for (const std::string& m : m_set->Meldungen()) text += m + "\r\n";
    if (!text.empty()) (void)ui_ShowBox(BoxKind::Info, BOX_OK, "", text);
    return false;
  }
  EndDialog(2);
  return true;
}

std::int32_t c_KXZEI::Click(void* button) {
  if (button == &m_ok) Uebernehmen();
  else (void)Abbrechen(ui_IsCtrlDown());
  return 0;
}
