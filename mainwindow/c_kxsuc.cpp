#include "mainwindow/c_kxsuc.h"

#include "platform/tools/resstr.h"

c_KXSUC::c_KXSUC(Window* parent, const c_KXHPT_LbAzSpaltenInit& spalten, std::int16_t spalte, const std::string& text)
    : ModalDialog(parent, ResId(DLG_KXSUC)),
      m_label1(this, ResId(20)),
      m_list(this, ResId(21)),
      m_label2(this, ResId(22)),
      m_edit(this, ResId(23)),
      m_ok(this, ResId(24)),
      m_cancel(this, ResId(25)),
      m_text(text),
      m_spalte(spalte) {
  for (const Ut_AzSpaltenDef& s : spalten.GetSpalten()) {
    if (!s.cSichtbar) continue;
    m_ids.push_back(s.nId);
    const std::uint16_t pos = m_list.InsertEntry(String(res_String(s.nHeaderList, s.nHeaderItem)));
    if (s.nId == spalte) m_list.SelectEntryPos(pos);
  }
  m_edit.SetText(String(text));
  m_ok.SetClickHdl(tl_MakeLink<&c_KXSUC::Click>(this));
  m_cancel.SetClickHdl(tl_MakeLink<&c_KXSUC::Click>(this));
}

void c_KXSUC::Uebernehmen() {
  m_text = m_edit.GetText().Std();
  if (m_list.GetSelectEntryCount() > 0) {
    const std::uint16_t pos = m_list.GetSelectEntryPos(0);
    if (pos < m_ids.size()) m_spalte = m_ids[pos];
  }
}

std::int32_t c_KXSUC::Click(void* button) {
  if (button == &m_ok) {
    Uebernehmen();
    EndDialog(0);
  } else {
    EndDialog(2);
  }
  return 0;
}
