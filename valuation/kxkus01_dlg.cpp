#include "valuation/kxkus01_dlg.h"

#include <string>

#include "casestore/kxg_fields.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_listbox.h"
#include "valuation/c_kunde.h"
#include "valuation/kxkus01.h"

namespace {
constexpr std::uint16_t DLG_KXKUS01 = 5400;

// The columns of a line and their widths.
constexpr struct {
  std::uint16_t column;
  std::size_t width;
} kSpalten[] = {{KUS_NAME, 24}, {KUS_VORNAME, 16}, {KUS_STRASSE, 24}, {KUS_PLZ, 7},
                {KUS_ORT, 20},  {KUS_KUNDEN_NR, 12}, {KUS_AZ, 12}};

std::string Zeile(const c_Kunde& kunde) {
  std::string line;
  for (const auto& s : kSpalten) {
    std::string text = Kx_KusSpalte(kunde, s.column).substr(0, s.width);
    text.resize(s.width + 1, ' ');
    line += text;
  }
  return Kxg_StrTrim(line);
}
}  // namespace

c_KXKUS01::c_KXKUS01(Window* parent, c_kxKunde* search) : ModalDialog(parent, ResId(DLG_KXKUS01)), m_pSuche(search) {
  m_controls.Insert(new utc_CtrlHook(new ListBox(this, ResId(ID_LISTE)), ID_LISTE, KIND_LISTBOX));
  m_controls.Insert(new utc_CtrlHook(new PushButton(this, ResId(ID_DRUCK)), ID_DRUCK, KIND_PUSHBUTTON));
  m_controls.Insert(new utc_CtrlHook(new PushButton(this, ResId(ID_OK)), ID_OK, KIND_PUSHBUTTON));
  m_controls.Insert(new utc_CtrlHook(new CancelButton(this, ResId(ID_CANCEL)), ID_CANCEL, 37));
  m_controls.Insert(new utc_CtrlHook(new HelpButton(this, ResId(ID_HELP)), ID_HELP, 36));
  m_controls.Complete(ID_LISTE, nullptr, 1, this);
  Kxg_PositioniereFenster(this);
  for (std::uint16_t id : {ID_OK, ID_CANCEL})
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(tl_MakeLink<&c_KXKUS01::ClickHdl>(this));
  Liste()->SetSelectHdl(tl_MakeLink<&c_KXKUS01::SelectHdl>(this));
  Liste()->SetDoubleClickHdl(tl_MakeLink<&c_KXKUS01::DoubleClickHdl>(this));
  // The list's print goes through the report layer, which has no layout
  // of it yet: the button stays hidden.
  m_controls.Enable(false, ID_DRUCK, ID_OK, 0);
  m_controls.FindControl(ID_DRUCK)->Hide();
  m_pSuche->ClearListe();
  (void)m_pSuche->SelectListe();
  Kx_KusSortieren(m_pSuche->GetListe(), KUS_NAME, false);
  for (const auto& kunde : m_pSuche->GetListe()) Liste()->InsertEntry(String(Zeile(*kunde)));
}

c_KXKUS01::~c_KXKUS01() { m_pSuche->ClearListe(); }

ListBox* c_KXKUS01::Liste() const { return static_cast<ListBox*>(m_controls.FindControl(ID_LISTE)); }

std::size_t c_KXKUS01::AnzahlKunden() const { return m_pSuche->CountListe(); }

void c_KXKUS01::Waehlen() {
  if (Liste()->GetSelectEntryCount() == 1 && m_pSuche->SeekListe(Liste()->GetSelectEntryPos())) EndDialog(0);
  else EndDialog(2);
}

std::int32_t c_KXKUS01::ClickHdl(Button* button) {
  if (m_controls.GetId(button) == ID_OK) Waehlen();
  else EndDialog(2);
  return 1;
}

std::int32_t c_KXKUS01::SelectHdl(ListBox*) {
  m_controls.Enable(AnzahlKunden() > 0, ID_OK, 0);
  return 0;
}

std::int32_t c_KXKUS01::DoubleClickHdl(ListBox*) {
  Waehlen();
  return 0;
}
