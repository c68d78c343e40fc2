#include "valuation/c_kxzus02.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/ut_async.h"
#include "base/utc_string.h"
#include "casestore/c_numfield.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_round.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_res.h"
#include "platform/ui/ui_scrollbar.h"
#include "tables/kvrrkafz.h"
#include "toolkit/utc_edit.h"
#include "toolkit/utc_grd.h"
#include "valuation/c_reifenkatalog.h"
#include "valuation/c_searchlistgrid.h"
#include "vehicle/c_netpricerule.h"

namespace {

constexpr std::uint16_t kDialog = 4315;
constexpr std::uint16_t kAccel = 4815;
constexpr std::uint16_t kMessages = 4401;
constexpr std::int32_t KIND_CHECKBOX_ = 41, KIND_OK = 39, KIND_CANCEL = 37, KIND_HELP = 36;

// Focus moves of the accelerator: codes 1 to 4 along the first table, 10
// and 11 along the second.
constexpr utc_FocusRow kPfeile[] = {{21, 23, 22, 23, 22}, {22, 21, 23, 21, 23}, {23, 22, 21, 22, 21},
                                    {58, 43, 43, 43, 43}, {0, 0, 0, 0, 0}};
constexpr utc_FocusRow kSchritte[] = {{58, 43, 43, 0, 0}, {43, 23, 50, 0, 0}, {50, 43, 51, 0, 0}, {51, 50, 52, 0, 0},
                                      {52, 51, 53, 0, 0}, {53, 52, 54, 0, 0}, {54, 53, 55, 0, 0}, {55, 54, 56, 0, 0},
                                      {56, 55, 57, 0, 0}, {57, 56, 21, 0, 0}, {21, 57, 22, 0, 0}, {22, 21, 23, 0, 0},
                                      {23, 22, 43, 0, 0}, {44, 43, 50, 0, 0}, {0, 0, 0, 0, 0}};

std::string Trim(const char* text) {
  std::string s = text;
  s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

double MwstSatz(const t_NdKVRRKAKT* root) {
  const t_KVRRKAFZ* kafz = root ? gz_Row<t_KVRRKAFZ>(root->pHeads[GZ_KVRRKAFZ]) : nullptr;
  return kafz != nullptr ? kafz->KAFZ_MWST_SATZ : 0;
}

template <std::size_t N>
void Setze(char (&field)[N], const std::string& text) {
  std::snprintf(field, N, "%s", text.c_str());
}

}  // namespace

c_KXZUS02::c_KXZUS02(Window* parent, bool* freieEingabe, c_ReifenKatalog* katalog, t_NdKVRRKAKT* root,
                     t_KVRRMREI** record)
    : ModalDialog(parent, ResId(kDialog)), m_accel(ResId(kAccel)), m_katalog(katalog), m_root(root),
      m_record(record), m_frei(freieEingabe) {
  ut_LinkAsynchron(this);
  m_accel.SetSelectHdl(tl_MakeLink<&c_KXZUS02::Kx_AccelSelect>(this));
  if (Application* app = ui_GetApplication()) app->InsertAccel(&m_accel);
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
    return control;
  };
  for (const std::uint16_t id : {49, 40, 41, 42, 45, 46, 47, 48}) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  m_grid = static_cast<utc_Grid*>(add(new c_SearchListGrid(this, ResId(ID_GRID)), ID_GRID, KIND_GRID));
  add(new ScrollBar(this, ResId(ID_SCROLL)), ID_SCROLL, KIND_SCROLLBAR);
  m_suche = static_cast<Edit*>(add(new utc_Edit(this, 0), ID_SUCHE, KIND_UTCEDIT));
  for (const std::uint16_t id : {ID_GROESSE, ID_GESCHW, ID_ART, ID_SICHER})
    add(new utc_Edit(this, ResId(id)), id, KIND_UTCEDIT);
  for (const std::uint16_t id : {ID_TRAGF, ID_PROFIL, ID_PREIS})
    add(new c_POSITIVE_NUMFIELD(this, ResId(id)), id, KIND_UTCEDIT);
  add(new CheckBox(this, ResId(ID_FREI)), ID_FREI, KIND_CHECKBOX_);
  add(new PushButton(this, ResId(ID_OK)), ID_OK, KIND_OK);
  add(new PushButton(this, ResId(ID_CANCEL)), ID_CANCEL, KIND_CANCEL);
  add(new HelpButton(this, ResId(ID_HELP)), ID_HELP, KIND_HELP);
  static_cast<Edit*>(m_controls.FindControl(ID_GROESSE))->SetMaxTextLen(20);
  static_cast<Edit*>(m_controls.FindControl(ID_GESCHW))->SetMaxTextLen(2);
  static_cast<Edit*>(m_controls.FindControl(ID_ART))->SetMaxTextLen(10);
  static_cast<Edit*>(m_controls.FindControl(ID_SICHER))->SetMaxTextLen(10);
  m_suche->Hide();
  m_suche->Disable();

  m_grid->Init(&m_controls, 0);
  Window* bar = m_controls.FindControl(ID_SCROLL);
  bar->SetSizePixel(Size{bar->GetSizePixel().width, m_grid->GetSizePixel().height});
  m_controls.Complete(ID_GRID, &m_accel, 1, this);
  Kxg_PositioniereFenster(this, parent);

  m_prevGetFocus = m_controls.SetFocusHdl(tl_MakeLink<&c_KXZUS02::Kx_GetFocus>(this));
  for (const std::uint16_t id : {ID_OK, ID_CANCEL})
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(tl_MakeLink<&c_KXZUS02::Kx_ClickButton>(this));
  static_cast<Button*>(m_controls.FindControl(ID_FREI))
      ->SetClickHdl(tl_MakeLink<&c_KXZUS02::Kx_ClickFreieEingabe>(this));
  m_grid->SetDataHdl(tl_MakeLink<&c_KXZUS02::Kx_GridGetData>(this));
  m_grid->SetStartEditHdl(tl_MakeLink<&c_KXZUS02::Kx_GridStartEdit>(this));
  m_grid->SetEndEditHdl(tl_MakeLink<&c_KXZUS02::Kx_GridEndEdit>(this));
  m_grid->SetDoubleClickHdl(tl_MakeLink<&c_KXZUS02::Kx_GridDoubleClick>(this));
  m_grid->SetClickHdl(tl_MakeLink<&c_KXZUS02::Kx_GridClick>(this));
  m_grid->SetSelectHdl(tl_MakeLink<&c_KXZUS02::Kx_GridSelect>(this));
  m_suche->SetModifyHdl(tl_MakeLink<&c_KXZUS02::Kx_SucheModify>(this));

  static_cast<CheckBox*>(m_controls.FindControl(ID_FREI))->Check(m_frei != nullptr && *m_frei);
  for (const std::uint16_t id : {ID_TRAGF, ID_GESCHW, ID_ART, ID_SICHER, ID_PROFIL, ID_PREIS})
    (void)static_cast<utc_Edit*>(m_controls.FindControl(id))->SetRightAlign(true);
  Kx_FeldFreigabe();
}

c_KXZUS02::~c_KXZUS02() {
  ut_UnLinkAsynchron(this);
  if (Application* app = ui_GetApplication()) app->RemoveAccel(&m_accel);
}

double c_KXZUS02::AnzeigePreis(double net) const {
  return c_NetPriceRule(m_root) ? net : Kxg_PlusProzent(net, MwstSatz(m_root));
}

String c_KXZUS02::Kx_ZellText(const t_KVRRMREI& tyre, std::int16_t row, std::int16_t column,
                              const t_NdKVRRKAKT* root) {
  std::string text;
  switch (column) {
    case 0: text = std::to_string(row + 1) + "  "; break;
    case 1: text = tyre.MREI_GROESSE; break;
    case 2: text = (tyre.MREI_TRAGFAEHIG > 0 ? std::to_string(tyre.MREI_TRAGFAEHIG) : std::string()) + "  "; break;
    case 3: text = std::string(tyre.MREI_GESCHW) + "  "; break;
    case 4: text = tyre.MREI_ART_ind == 0 ? std::string(tyre.MREI_ART) + "  " : std::string(); break;
    case 5: text = tyre.MREI_SICHER; break;
    case 6: text = std::to_string(static_cast<unsigned>(tyre.MREI_PROFILTIEF)) + "  "; break;
    case 7: {
      // A catalogue tyre without a price shows no amount rather than 0.
      if (tyre.MREI_DPREIS_ind != 0) break;
      const double net = tyre.MREI_DPREIS;
      const double shown = c_NetPriceRule(root) ? net : Kxg_PlusProzent(net, MwstSatz(root));
      text = utc_String(Kxg_RundeBetragAktWaehrung(shown, 1), 0, nullptr, true, 0).Std() + "    ";
      break;
    }
    default: break;
  }
  return String(text);
}

std::int16_t c_KXZUS02::Execute() {
  if (m_katalog == nullptr) return static_cast<std::int16_t>(RC_FAIL);
  const RC rc = m_katalog->Kx_Laden();
  if (rc != RC_OK) return static_cast<std::int16_t>(rc);
  (void)m_grid->ChangeVScrollRange({0, static_cast<std::int16_t>(std::max(0, m_katalog->Kx_Anzahl() - 1))});
  if (m_frei != nullptr && *m_frei) {
    m_grid->ClearSelection();
    Kx_ZeigeReifen(m_record != nullptr ? *m_record : nullptr);
  } else if (m_record != nullptr && *m_record != nullptr) {
    const t_KVRRMREI* entry = m_katalog->Kx_FindeEintrag((*m_record)->MREI_LNR);
    if (entry != nullptr) WaehleZeile(static_cast<std::int16_t>(m_katalog->Kx_Index(entry)), 0);
  }
  return ModalDialog::Execute();
}

void c_KXZUS02::WaehleZeile(std::int16_t row, std::int16_t column) {
  m_grid->SetTopRow(row, false);
  m_grid->SetCurrentCell({column, row}, false);
  m_grid->ClearSelection();
  m_grid->SelectEntry(row, true, GRID_SEL_LINES);
  m_gewaehlt = m_katalog->Kx_GetReifen(row);
}

std::int32_t c_KXZUS02::Kx_GridGetData(utc_Grid* grid) {
  const utc_GridCell cell = grid->GetPaintCell();
  const t_KVRRMREI* tyre = m_katalog != nullptr ? m_katalog->Kx_GetReifen(cell.row) : nullptr;
  grid->SetCellText(cell, tyre != nullptr ? Kx_ZellText(*tyre, cell.row, cell.col, m_root) : String());
  return 1;
}

std::int32_t c_KXZUS02::Kx_GridStartEdit(utc_Grid* grid) {
  if (!m_gridFocus || grid->IsEditing() || m_katalog == nullptr) return 0;
  const utc_GridCell cell = grid->GetCurrentCell();
  const std::int32_t count = m_katalog->Kx_Anzahl();
  if (count > 0 && cell.row >= count) grid->SetCurrentCell({cell.col, static_cast<std::int16_t>(count - 1)}, false);
  return 0;
}

std::int32_t c_KXZUS02::Kx_GridSelect(utc_Grid* grid) {
  if (grid->GetSelectedCount() > 0 && m_katalog != nullptr) m_gewaehlt = m_katalog->Kx_GetReifen(grid->GetSelectedEntry(0));
  return 0;
}

std::int32_t c_KXZUS02::Kx_GridClick(utc_Grid* grid) {
  Kx_VersteckeSuche();
  return Kx_GridSelect(grid);
}

std::int32_t c_KXZUS02::Kx_GridDoubleClick(utc_Grid* grid) {
  (void)Kx_GridClick(grid);
  if (m_frei != nullptr && *m_frei)
    Kx_ZeigeReifen(m_gewaehlt);
  else if (Kx_Uebernehmen() == RC_OK)
    EndDialog(0);
  return 0;
}

void c_KXZUS02::KeyInput(const KeyEvent& event) {
  const unsigned char c = static_cast<unsigned char>(event.GetCharCode());
  if (c < 32 || m_suche == nullptr) {
    ModalDialog::KeyInput(event);
    return;
  }
  m_suche->Enable();
  m_suche->Show();
  m_suche->SetText(String(std::string(1, static_cast<char>(c))));
  m_suche->SetSelection(Selection(1, 1));
  (void)Kx_SucheModify(m_suche);
}

std::int32_t c_KXZUS02::Kx_SucheModify(void*) {
  if (m_suche == nullptr || m_katalog == nullptr) return 0;
  std::string typed = m_suche->GetText().Std();
  Selection selection = m_suche->GetSelection();
  // A backspace over the completed tail left the text as it was: it takes
  // one more character.
  if (!typed.empty() && String(typed) == m_letzteSuche &&
      std::min(selection.min, selection.max) >= static_cast<std::int32_t>(typed.size()))
    typed.pop_back();
  m_letzteSuche = m_suche->GetText();
  typed = Trim(typed.c_str());
  if (!typed.empty()) {
    const t_KVRRMREI* found = m_katalog->Kx_SucheGroesse(String(typed));
    m_grid->ClearSelection();
    if (found != nullptr) {
      const std::string size = Trim(found->MREI_GROESSE);
      m_suche->SetText(String(size));
      m_letzteSuche = String(size);
      if (size.size() != typed.size())
        selection = Selection(static_cast<std::int32_t>(typed.size()), static_cast<std::int32_t>(size.size()));
      const t_KVRRMREI* entry = m_katalog->Kx_FindeEintrag(found->MREI_LNR);
      WaehleZeile(static_cast<std::int16_t>(std::max(0, m_katalog->Kx_Index(entry))), 1);
    } else {
      m_grid->SetCurrentCell({1, 0}, false);
      m_gewaehlt = nullptr;
    }
  }
  const Rect cell = m_grid->GetCellRect(m_grid->GetCurrentCell(), true);
  m_suche->SetPosSizePixel(Point{cell.left, cell.top}, Size{cell.right - cell.left, cell.bottom - cell.top});
  m_suche->ToTop();
  if (!m_suche->HasFocus()) m_suche->GrabFocus();
  m_suche->SetSelection(selection);
  return 0;
}

void c_KXZUS02::Kx_VersteckeSuche() {
  if (m_suche == nullptr || m_letzterFokus != ID_SUCHE || m_controls.GetFocusId() == ID_SUCHE) return;
  m_suche->Disable();
  m_suche->Hide();
  m_suche->SetText(String());
}

std::int32_t c_KXZUS02::Kx_GetFocus(utc_ControlList* list) {
  const std::uint16_t now = list->GetFocusId();
  if (now != 0 && now != m_letzterFokus) {
    if (Window* status = Kxg_GetHptTitelFenster(); status != nullptr && list->GetFocusControl() != nullptr)
      status->SetText(list->GetFocusControl()->GetHelpText());
    if (now == ID_GRID && m_letzterFokus != ID_GRID) m_gridFocus = true;
    if (m_letzterFokus == ID_GRID && now != ID_GRID) m_gridFocus = false;
    m_letzterFokus = now;
  }
  return m_prevGetFocus.Call(list);
}

std::int32_t c_KXZUS02::Kx_AccelSelect(Accelerator* accel) {
  const std::uint16_t code = accel->GetCurItemId();
  const KeyEvent key(0, accel->GetCurKeyCode());
  const std::uint16_t before = m_controls.GetFocusId();
  if (code >= 1 && code <= 4)
    m_controls.SwitchFocus(key, kPfeile);
  else if (code == 10 || code == 11)
    m_controls.SwitchFocus(key, kSchritte);
  else
    return 0;
  m_letzterFokus = before;
  Kx_VersteckeSuche();
  m_letzterFokus = m_controls.GetFocusId();
  return 1;
}

std::int32_t c_KXZUS02::Kx_ClickButton(Button* button) {
  if (m_controls.GetId(button) == ID_CANCEL) {
    EndDialog(2);
  } else {
    button->GrabFocus();
    if (Kx_Uebernehmen() == RC_OK) EndDialog(0);
  }
  return 0;
}

void c_KXZUS02::Kx_FeldFreigabe() {
  const bool frei = m_frei != nullptr && *m_frei;
  for (const std::uint16_t id : {ID_GROESSE, ID_TRAGF, ID_GESCHW, ID_ART, ID_SICHER, ID_PROFIL, ID_PREIS})
    m_controls.FindControl(id)->Enable(frei);
}

std::int32_t c_KXZUS02::Kx_ClickFreieEingabe(Button* button) {
  if (m_frei != nullptr) *m_frei = static_cast<CheckBox*>(button)->IsChecked();
  Kx_FeldFreigabe();
  button->GrabFocus();
  return 0;
}

void c_KXZUS02::Kx_ZeigeReifen(const t_KVRRMREI* tyre) {
  if (tyre == nullptr) return;
  auto* load = static_cast<c_POSITIVE_NUMFIELD*>(m_controls.FindControl(ID_TRAGF));
  if (tyre->MREI_TRAGFAEHIG < 0)
    load->SetText(String());
  else
    load->SetValue(static_cast<std::int32_t>(tyre->MREI_TRAGFAEHIG));
  m_controls.FindControl(ID_GROESSE)->SetText(String(Trim(tyre->MREI_GROESSE)));
  m_controls.FindControl(ID_GESCHW)->SetText(String(Trim(tyre->MREI_GESCHW)));
  m_controls.FindControl(ID_SICHER)->SetText(String(Trim(tyre->MREI_SICHER)));
  m_controls.FindControl(ID_ART)->SetText(String(tyre->MREI_ART_ind == 0 ? Trim(tyre->MREI_ART) : std::string()));
  static_cast<c_POSITIVE_NUMFIELD*>(m_controls.FindControl(ID_PROFIL))
      ->SetValue(static_cast<std::int32_t>(tyre->MREI_PROFILTIEF));
  static_cast<c_POSITIVE_NUMFIELD*>(m_controls.FindControl(ID_PREIS))
      ->SetValue(AnzeigePreis(tyre->MREI_DPREIS_ind == 0 ? tyre->MREI_DPREIS : 0));
}

RC c_KXZUS02::Meldung(const String& text, std::uint16_t focus) {
  // The box is modal over the dialog; the dialog's keys wait meanwhile.
  Application* app = ui_GetApplication();
  if (app != nullptr) app->RemoveAccel(&m_accel);
  ErrorBox(this, BOX_OK, text).Execute();
  if (app != nullptr) app->InsertAccel(&m_accel);
  if (Window* control = m_controls.FindControl(focus)) control->GrabFocus();
  return RC_FAIL;
}

RC c_KXZUS02::Kx_Uebernehmen() {
  if (m_frei == nullptr || !*m_frei) {
    if (m_gewaehlt == nullptr) return Meldung(String(res_String(kMessages, 46)), ID_GRID);
    if (m_record != nullptr) *m_record = m_gewaehlt;
    return RC_OK;
  }
  const auto text = [this](std::uint16_t id) { return m_controls.FindControl(id)->GetText().Std(); };
  const auto value = [this](std::uint16_t id) {
    return static_cast<c_POSITIVE_NUMFIELD*>(m_controls.FindControl(id))->GetValue();
  };
  const auto range = [](int low, int high) {
    char out[200];
    std::snprintf(out, sizeof out, res_String(kMessages, 45).c_str(), low, high);
    return String(out);
  };
  for (const std::uint16_t id : {ID_GROESSE, ID_PROFIL, ID_PREIS})
    if (Trim(text(id).c_str()).empty()) return Meldung(String(res_String(kMessages, 44)), id);
  if (value(ID_PROFIL) < 3 || value(ID_PROFIL) > 50) return Meldung(range(3, 50), ID_PROFIL);
  const bool loadGiven = !Trim(text(ID_TRAGF).c_str()).empty();
  if (loadGiven && (value(ID_TRAGF) < 19 || value(ID_TRAGF) > 204)) return Meldung(range(19, 204), ID_TRAGF);
  if (m_record == nullptr || *m_record == nullptr) return RC_FAIL;
  t_KVRRMREI& out = **m_record;
  const auto rtrim = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  Setze(out.MREI_GROESSE, rtrim(text(ID_GROESSE)));
  out.MREI_TRAGFAEHIG = static_cast<std::int16_t>(loadGiven ? value(ID_TRAGF) : -1);
  Setze(out.MREI_GESCHW, rtrim(text(ID_GESCHW)));
  out.MREI_PROFILTIEF = static_cast<std::uint8_t>(value(ID_PROFIL));
  Kxg_ControlTextInFeld(m_controls.FindControl(ID_ART), out.MREI_ART, sizeof out.MREI_ART, &out.MREI_ART_ind);
  out.MREI_LNR = -1;
  Setze(out.MREI_SICHER, Trim(text(ID_SICHER).c_str()));
  const double typed = value(ID_PREIS);
  out.MREI_DPREIS = c_NetPriceRule(m_root) ? typed : Kxg_MinusProzent(typed, MwstSatz(m_root));
  out.MREI_DPREIS_ind = 0;
  return RC_OK;
}
