#include "valuation/c_kxzus03.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/ut_async.h"
#include "base/utc_string.h"
#include "casestore/c_base_list.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_round.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_res.h"
#include "platform/ui/ui_scrollbar.h"
#include "tables/kvrrkakt.h"
#include "toolkit/utc_edit.h"
#include "toolkit/utc_num.h"
#include "valuation/c_achsreifen.h"
#include "valuation/c_bereifung.h"
#include "valuation/c_kxzus02.h"
#include "valuation/c_reifenbewertung.h"
#include "valuation/c_reifenkatalog.h"
#include "valuation/c_zustandbewertung.h"

namespace {

constexpr std::uint16_t kDialog = 4314;
constexpr std::uint16_t kAccel = 4814;
constexpr std::int32_t KIND_RADIO = 34, KIND_HELPBTN = 36, KIND_OKBTN = 39, KIND_CHECK = 41, KIND_SPIN = 5;
// Grid columns 4 to 7 and 8 to 11 in the order left outer, left inner,
// right inner, right outer; the tread quadruple is left outer, right outer,
// left inner, right inner.
constexpr int kPosition[4] = {0, 2, 3, 1};

// Focus moves of the accelerator: items 1 to 4 and items 10 and 11.
constexpr utc_FocusRow kPfeile[] = {{78, 79, 79, 79, 79},    {79, 78, 78, 78, 78},   {91, 93, 92, 93, 92},
                                    {92, 91, 93, 91, 93},    {93, 92, 91, 92, 91},   {100, 101, 101, 101, 101},
                                    {101, 100, 100, 100, 100}, {71, 72, 72, 72, 72}, {72, 71, 71, 71, 71},
                                    {0, 0, 0, 0, 0}};
constexpr utc_FocusRow kSchritte[] = {{50, 101, 71, 0, 0},  {71, 50, 72, 0, 0},  {72, 71, 76, 0, 0},  {76, 72, 102, 0, 0},
                                      {102, 76, 78, 0, 0},  {78, 102, 79, 0, 0}, {79, 78, 91, 0, 0},  {91, 79, 92, 0, 0},
                                      {92, 91, 93, 0, 0},   {93, 92, 100, 0, 0}, {100, 93, 101, 0, 0}, {101, 100, 50, 0, 0},
                                      {51, 50, 71, 0, 0},   {52, 101, 71, 0, 0}, {53, 101, 71, 0, 0}, {54, 101, 71, 0, 0},
                                      {0, 0, 0, 0, 0}};

std::int8_t* Flag(t_KVRRKARE& row, int column) {
  switch (column) {
    case 8: return &row.KARE_KZ_RU_LI_A;
    case 9: return &row.KARE_KZ_RU_LI_I;
    case 10: return &row.KARE_KZ_RU_RE_I;
    default: return &row.KARE_KZ_RU_RE_A;
  }
}

std::string Trim(const char* text) {
  std::string s = text;
  s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A tread for display: percent without decimals, millimetres with one.
String Profiltext(const t_ProfilWert& p, bool prozent) {
  if (p.ind != 0 || p.wert < 0) return String();
  return utc_String(p.wert / (prozent ? 10.0 : 100.0), prozent ? 0 : 1, nullptr, false, 0);
}

// The dialog's keys leave the application while a box or a sub-dialog runs
// over it (the sub-dialog has keys of its own), and come back afterwards.
struct KeysAside {
  explicit KeysAside(Accelerator* accel) : accel(accel) {
    if (Application* app = ui_GetApplication()) app->RemoveAccel(accel);
  }
  ~KeysAside() {
    if (Application* app = ui_GetApplication()) app->InsertAccel(accel);
  }
  KeysAside(const KeysAside&) = delete;
  KeysAside& operator=(const KeysAside&) = delete;
  Accelerator* accel;
};

// Frees a detached list of tree nodes.
void FreeList(t_NdKVRRTab* head) {
  t_NdKVRRTab* cursor = head;
  while (cursor != nullptr) (void)gz_DelNode(&head, &cursor);
}

// Replaces the tree's tyre list by what `fill` appends to an empty one; on
// failure the old list stays and the fill's result is returned.
template <typename F>
RC ErsetzeReifenliste(t_NdKVRRKAKT* tree, F fill) {
  t_NdKVRRTab* old = tree->pHeads[GZ_KVRRKARE];
  tree->pHeads[GZ_KVRRKARE] = nullptr;
  const RC rc = fill();
  if (rc != RC_OK) {
    FreeList(tree->pHeads[GZ_KVRRKARE]);
    tree->pHeads[GZ_KVRRKARE] = old;
    return rc;
  }
  FreeList(old);
  return RC_OK;
}

}  // namespace

RC Kx_SchreibeReifensatz(t_NdKVRRKAKT* tree, c_Reifenbewertung& reifen) {
  if (tree == nullptr) return RC_FAIL;
  return ErsetzeReifenliste(tree, [&reifen] { return reifen.SpeichereReifen(); });
}

// ---- in-cell editors -----------------------------------------------------------

namespace {
// Return and Tab end the grid's edit, Escape cancels it; true when taken.
bool EditKey(utc_Grid* grid, const KeyEvent& event) {
  if (grid == nullptr || !grid->IsEditing()) return false;
  const std::uint16_t code = event.GetKeyCode().GetCode();
  if (code == KEY_RETURN || code == KEY_TAB) {
    grid->EndEdit();
    return true;
  }
  if (code == KEY_ESCAPE) {
    grid->CancelEdit();
    return true;
  }
  return false;
}
}  // namespace

void c_KXZUS03::c_ComboBox::KeyInput(const KeyEvent& event) {
  if (!EditKey(GetGrid(), event)) c_UIOComboBox::KeyInput(event);
}

void c_KXZUS03::c_ComboBoxRGR::KeyInput(const KeyEvent& event) {
  if (!EditKey(GetGrid(), event)) c_UIOComboBoxReifenGroesse::KeyInput(event);
}

void c_KXZUS03::c_SpinField::KeyInput(const KeyEvent& event) {
  if (!EditKey(m_grid, event)) c_RealPosSpinField::KeyInput(event);
}

// ---- construction ---------------------------------------------------------------

c_KXZUS03::c_KXZUS03(Window* parent, c_ReifenKatalog* katalog, c_KeyVoid_Text* designations, t_NdKVRRKAKT* tree,
                     bool readOnly)
    : ModalDialog(parent, ResId(kDialog)), m_accel(ResId(kAccel)), m_readOnly(readOnly), m_katalog(katalog),
      m_tree(tree) {
  ut_LinkAsynchron(this);
  for (const t_NdKVRRTab* n = tree ? tree->pHeads[GZ_KVRRKARE] : nullptr; n; n = n->pNext)
    if (const t_KVRRKARE* row = gz_Row<t_KVRRKARE>(n)) m_altReifen.push_back(*row);
  if (const t_KVRRKAFZ* kafz = tree ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr) m_altKafz = *kafz;
  if (const t_KVRRKAFH* kafh = tree ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr) m_altKafh = *kafh;
  m_reifen = std::make_unique<c_Reifenbewertung>(tree);
  (void)m_reifen->LadeReferenzen(true);

  m_accel.SetSelectHdl(tl_MakeLink<&c_KXZUS03::Kx_AccelSelect>(this));
  if (Application* app = ui_GetApplication()) app->InsertAccel(&m_accel);
  for (const std::uint16_t item : {KEY_FLAG, KEY_NEXT, KEY_PREV}) m_accel.EnableItem(item, false);

  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
    return control;
  };
  // Two groups of radio buttons side by side: the dialog keeps each group's
  // choice itself.
  for (const std::uint16_t id : {ID_MONTIERT, ID_ZWEITSATZ, ID_MM, ID_PROZENT})
    static_cast<RadioButton*>(add(new RadioButton(this, ResId(id)), id, KIND_RADIO))->SetAutoExclusive(false);
  for (const std::uint16_t id : {21, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 59, 81, 82, 83, 84, 85, 86,
                                 87, 88, 89})
    add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  m_grid = static_cast<utc_Grid*>(add(new utc_Grid(this, ResId(ID_GRID)), ID_GRID, KIND_GRID));
  add(new ScrollBar(this, ResId(ID_SCROLL)), ID_SCROLL, KIND_SCROLLBAR);
  for (const std::uint16_t id : {60, 61, 62, 67, 68, 69, 70})
    add(new Edit(this, ResId(id)), id, KIND_EDIT);
  for (const std::uint16_t id : {63, 64, 65, 66}) add(new utc_NumericField(this, ResId(id)), id, KIND_NUMFIELD);
  for (const std::uint16_t id : {ID_KOPIEREN, ID_EINFUEGEN, ID_VOR, ID_NACH, ID_LOESCHEN})
    add(new PushButton(this, ResId(id)), id, KIND_PUSHBUTTON);
  for (const std::uint16_t id : {ID_NOTRAD, ID_PANNENSET}) add(new CheckBox(this, ResId(id)), id, KIND_CHECK);
  add(new PushButton(this, ResId(ID_OK)), ID_OK, KIND_OKBTN);
  add(new HelpButton(this, ResId(ID_HELP)), ID_HELP, KIND_HELPBTN);
  for (const std::uint16_t id : {20, 75, 77, 80, 90}) add(new GroupBox(this, ResId(id)), id, KIND_GROUPBOX);

  m_hersteller = static_cast<c_ComboBox*>(add(new c_ComboBox(this, ResId(ID_HERSTELLER), m_grid), ID_HERSTELLER, KIND_COMBOBOX));
  m_groesse = static_cast<c_ComboBoxRGR*>(add(new c_ComboBoxRGR(this, ResId(ID_GROESSE), m_grid), ID_GROESSE, KIND_COMBOBOX));
  m_profil = static_cast<c_SpinField*>(add(new c_SpinField(this, m_grid), ID_PROFIL, KIND_SPIN));
  for (utc_ComboBox* combo : {static_cast<utc_ComboBox*>(m_hersteller), static_cast<utc_ComboBox*>(m_groesse)})
    combo->Init(&m_controls, Link());
  m_groesse->SetKatalog(m_katalog);

  m_controls.Complete(ID_OK, &m_accel, 1, this);
  m_grid->Init(&m_controls, 0);
  Window* bar = m_controls.FindControl(ID_SCROLL);
  bar->SetSizePixel(Size{bar->GetSizePixel().width, m_grid->GetSizePixel().height});
  m_grid->SetDataHdl(tl_MakeLink<&c_KXZUS03::Kx_GridGetData>(this));
  m_grid->SetStartEditHdl(tl_MakeLink<&c_KXZUS03::Kx_GridStartEdit>(this));
  m_grid->SetEndEditHdl(tl_MakeLink<&c_KXZUS03::Kx_GridEndEdit>(this));
  m_grid->SetDoubleClickHdl(tl_MakeLink<&c_KXZUS03::Kx_GridDoubleClick>(this));
  for (std::int16_t column = 0; column < kSpalten; ++column) (void)m_grid->SetColumRW(column, 0);
  m_hersteller->HideAll();
  m_groesse->HideAll();
  m_profil->Hide();

  m_groesse->SetAllowDropDownHdl(tl_MakeLink<&c_KXZUS03::Kx_SelectReifenGroesse>(this));
  if (designations != nullptr) {
    designations->FillListBox(m_hersteller->GetList(), res_String(4400, 60).c_str(), nullptr);
  }
  m_hersteller->SetMaxTextLen(40);
  m_hersteller->SetCloseUpHdl(tl_MakeLink<&c_KXZUS03::Kx_HerstellerCloseUp>(this));
  m_profil->SetMaxTextLen(4);
  m_profil->SetUpHdl(tl_MakeLink<&c_KXZUS03::Kx_SpinUp>(this));
  m_profil->SetDownHdl(tl_MakeLink<&c_KXZUS03::Kx_SpinDown>(this));
  m_profil->SetFirstHdl(tl_MakeLink<&c_KXZUS03::Kx_SpinFirst>(this));
  m_profil->SetLastHdl(tl_MakeLink<&c_KXZUS03::Kx_SpinLast>(this));
  m_profil->SetModifyHdl(tl_MakeLink<&c_KXZUS03::Kx_SpinModify>(this));

  Kxg_PositioniereFenster(this, parent);
  m_prevGetFocus = m_controls.SetFocusHdl(tl_MakeLink<&c_KXZUS03::Kx_GetFocus>(this));
  for (const std::uint16_t id : {ID_OK, ID_VOR, ID_NACH, ID_LOESCHEN, ID_NOTRAD, ID_PANNENSET})
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(tl_MakeLink<&c_KXZUS03::Kx_ClickButton>(this));
  static_cast<Button*>(m_controls.FindControl(ID_KOPIEREN))->SetClickHdl(tl_MakeLink<&c_KXZUS03::Kx_ClickKopieren>(this));
  static_cast<Button*>(m_controls.FindControl(ID_EINFUEGEN))
      ->SetClickHdl(tl_MakeLink<&c_KXZUS03::Kx_ClickEinfuegen>(this));
  for (const std::uint16_t id : {ID_MM, ID_PROZENT})
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(tl_MakeLink<&c_KXZUS03::Kx_ClickEinheit>(this));
  for (const std::uint16_t id : {ID_MONTIERT, ID_ZWEITSATZ})
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(tl_MakeLink<&c_KXZUS03::Kx_ClickSatz>(this));

  std::string caption;
  Kxg_AzInfoZeile(caption, tree);
  m_controls.FindControl(ID_INFO)->SetText(String(caption));
  const c_Reifensatz& satz = m_reifen->Satz();
  const t_KVRRKAFZ* kafz = tree ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
  const auto betrag = [](double v) { return utc_String(Kxg_RundeBetragAktWaehrung(v, 1), 0, nullptr, true, 0).Std(); };
  m_controls.FindControl(ID_WERT)
      ->SetText(String((kafz != nullptr && kafz->KAFZ_KZ_RWE_M[0] == 'M' ? "* " : "") + betrag(satz.gesamt)));
  m_controls.FindControl(ID_WERT_MONTIERT)->SetText(String(betrag(satz.montiert)));
  m_controls.FindControl(ID_WERT_ZWEIT)->SetText(String(betrag(satz.nichtMontiert)));
  for (std::uint16_t id = 60; id <= 70; ++id) m_controls.FindControl(id)->SetText(String());

  const bool prozent = satz.code[0] == 'P';
  static_cast<RadioButton*>(m_controls.FindControl(ID_PROZENT))->Check(prozent);
  static_cast<RadioButton*>(m_controls.FindControl(ID_MM))->Check(!prozent);
  const bool spare = c_Notrad::Waehlbar(satz.fza);
  for (const std::uint16_t id : {ID_NOTRAD, ID_PANNENSET, ID_NOTRAD_RAHMEN}) {
    m_controls.FindControl(id)->Show(spare);
    m_controls.FindControl(id)->Enable(spare);
  }
  static_cast<CheckBox*>(m_controls.FindControl(ID_NOTRAD))->Check(satz.notradJ);
  static_cast<CheckBox*>(m_controls.FindControl(ID_PANNENSET))->Check(satz.notradR);
  // The second set is offered only in the dealer's working mode.
  if (Kxg_GetModus() != 2) {
    for (const std::uint16_t id : {83, 84, 85, 86, 87, 88, 103, 104}) {
      m_controls.FindControl(id)->Hide();
      m_controls.FindControl(id)->Disable();
    }
  }
  static_cast<RadioButton*>(m_controls.FindControl(ID_MONTIERT))->Check(true);
  for (const std::uint16_t id : {39, 40, 41, 42}) m_controls.FindControl(id)->Hide();
  if (satz.eintraege.empty()) {
    m_grid->Disable();
    m_controls.FindControl(ID_LOESCHEN)->Disable();
  }
  if (m_readOnly) Kx_SetReadOnly();
}

c_KXZUS03::~c_KXZUS03() {
  ut_UnLinkAsynchron(this);
  if (Application* app = ui_GetApplication()) app->RemoveAccel(&m_accel);
}

std::int16_t c_KXZUS03::Execute() {
  // The grid takes the focus once the dialog is up.
  (void)ut_PostAsyncCall(tl_MakeLink<&c_KXZUS03::Kx_FokusGitter>(this), nullptr);
  (void)Kx_ClickSatz(static_cast<Button*>(m_controls.FindControl(ID_MONTIERT)));
  const std::int16_t result = ModalDialog::Execute();
  if (m_ergebnis != 0) return m_ergebnis;
  if (m_ok) return 0;
  // Escape and the close box end with the toolkit's 0 as well: only OK
  // keeps the changes.
  (void)Wiederherstellen();
  return result != 0 ? result : 2;
}

std::int32_t c_KXZUS03::Kx_FokusGitter(void*) {
  m_grid->GrabFocus();
  return 0;
}

RC c_KXZUS03::Wiederherstellen() {
  if (m_tree == nullptr) return RC_FAIL;
  const RC rc = ErsetzeReifenliste(m_tree, [this] {
    for (const t_KVRRKARE& row : m_altReifen)
      if (gz_AZAppend(m_tree, GZ_KVRRKARE, &row) == nullptr) return RC_NOMEM;
    return RC_OK;
  });
  if (rc != RC_OK) return rc;
  if (t_KVRRKAFZ* kafz = gz_Row<t_KVRRKAFZ>(m_tree->pHeads[GZ_KVRRKAFZ])) *kafz = m_altKafz;
  if (t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(m_tree->pHeads[GZ_KVRRKAFH])) *kafh = m_altKafh;
  return RC_OK;
}

bool c_KXZUS03::Kx_IsBereifungEingeschraenkt() const { return !m_reifen->Bereifung().GleicheReifen(); }

void c_KXZUS03::Kx_SetReadOnly() {
  for (std::int16_t column = 0; column < kSpalten; ++column) (void)m_grid->SetColumRW(column, 1);
  for (const std::uint16_t id : {60, 61, 62, 71, 72, 76, 102, 78, 79, 91, 92, 93}) m_controls.FindControl(id)->Disable();
}

// ---- the tyre set ----------------------------------------------------------------

const char* c_KXZUS03::Einheit() const { return m_reifen->Satz().code[0] == 'P' ? "P" : "M"; }

bool c_KXZUS03::Zweitsatz() const {
  return static_cast<RadioButton*>(m_controls.FindControl(ID_ZWEITSATZ))->IsChecked();
}

std::vector<int> c_KXZUS03::Kx_Zeilen() const {
  std::vector<int> rows;
  const auto& entries = m_reifen->Satz().eintraege;
  const bool second = Zweitsatz();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (c_Reifensatz::IstMontiert(&entries[i].ist) != second) rows.push_back(static_cast<int>(i));
  return rows;
}

t_ReifenEintrag* c_KXZUS03::Aktuell() {
  t_KVRRKARE* row = m_reifen->Bereifung().Kx_AktuelleAchse();
  if (row == nullptr) return nullptr;
  return m_reifen->Satz().Eintrag(row->KARE_LNR_ACHSE);
}

void c_KXZUS03::Kx_WaehleZelle(std::int16_t column, std::int16_t row) {
  m_zelle = {column, row};
  const std::vector<int> rows = Kx_Zeilen();
  if (row >= 0 && row < static_cast<std::int16_t>(rows.size()))
    (void)m_reifen->Bereifung().Kx_SetzeAktuell(rows[static_cast<std::size_t>(row)]);
  else
    (void)m_reifen->Bereifung().Kx_SetzeAktuell(-1);
}

void c_KXZUS03::Kx_ZeigeReifenwerte() {
  c_Reifensatz& satz = m_reifen->Satz();
  t_KVRRKAFZ* kafz = gz_Row<t_KVRRKAFZ>(m_tree->pHeads[GZ_KVRRKAFZ]);
  // The rows reach the tree whole; a failed copy keeps the rows as they were
  // and shows the values as they were.
  const RC rc = Kx_SchreibeReifensatz(m_tree, *m_reifen);
  if (rc != RC_OK) WarningBox(this, BOX_OK | BOX_DEF_OK, String(res_String(4414, 4))).Execute();
  if (rc == RC_OK && kafz != nullptr) {
    kafz->KAFZ_KZ_RWE_M[0] = 'A', kafz->KAFZ_KZ_RWE_M[1] = '\0';
    kafz->KAFZ_KZ_REIFEN[0] = satz.code[0] == 'P' ? 'P' : 'M', kafz->KAFZ_KZ_REIFEN[1] = '\0';
    c_ZustandBewertung zb(m_tree, false);
    if (zb.SchreibeErgebnis() == RC_OK) {
      satz.gesamt = zb.Reifen().gesamt;
      satz.montiert = zb.Reifen().montiert;
      satz.nichtMontiert = zb.Reifen().nichtMontiert;
    }
  }
  const auto betrag = [](double v) { return String(utc_String(Kxg_RundeBetragAktWaehrung(v, 1), 0, nullptr, true, 0)); };
  m_controls.FindControl(ID_WERT)->SetText(betrag(satz.gesamt));
  m_controls.FindControl(ID_WERT_MONTIERT)->SetText(betrag(satz.montiert));
  m_controls.FindControl(ID_WERT_ZWEIT)->SetText(betrag(satz.nichtMontiert));
}

void c_KXZUS03::Neuzeichnen() {
  m_grid->ResetCellFlags();
  m_grid->Invalidate();
}

// ---- grid --------------------------------------------------------------------------

String c_KXZUS03::Kx_ZellText(std::int16_t column, std::int16_t row) {
  const std::vector<int> rows = Kx_Zeilen();
  if (row < 0 || row >= static_cast<std::int16_t>(rows.size())) return String();
  c_Reifensatz& satz = m_reifen->Satz();
  t_ReifenEintrag& e = satz.eintraege[static_cast<std::size_t>(rows[static_cast<std::size_t>(row)])];
  const bool spareOff = e.ist.KARE_LNR_ACHSE == 99 && (satz.notradJ || satz.notradR);
  switch (column) {
    case 0:
      return row + 1 == static_cast<int>(satz.eintraege.size()) ? String("Res.")
                                                                 : String(std::to_string(e.ist.KARE_LNR_ACHSE));
    case 1: return String(e.ist.KARE_HST_RE_BEN_ind == 0 ? Trim(e.ist.KARE_HST_RE_BEN) : std::string());
    case 2: return spareOff ? String() : String(c_Reifenbewertung::ReifenText(e.ist, &e.istRef));
    case 3: return String(e.ist.KARE_SICHER_ind == 0 ? Trim(e.ist.KARE_SICHER) : std::string());
    default: break;
  }
  if (column >= 4 && column <= 7) {
    t_ReifenPositionen pos;
    c_AchsReifen(&e.ist).LiesPositionen(Einheit(), &pos);
    return Profiltext(pos.pos[kPosition[column - 4]], Einheit()[0] == 'P');
  }
  if (column >= 8 && column <= 11) return String(*Flag(e.ist, column) == 1 ? "X" : "");
  return String();
}

std::int32_t c_KXZUS03::Kx_GridGetData(utc_Grid* grid) {
  const utc_GridCell cell = grid->GetPaintCell();
  grid->SetCellText(cell, Kx_ZellText(cell.col, cell.row));
  return 1;
}

void c_KXZUS03::Kx_Platziere(Window* editor, bool combo) {
  Rect rect = m_grid->GetCellRect(m_grid->GetCurrentCell(), true);
  Size size{rect.right - rect.left, rect.bottom - rect.top};
  if (m_grid->GetCurrentCell().col + 1 == m_grid->GetColCount()) size.width += 3;
  // A combo box leaves room for its button at the cell's right.
  if (combo) size.width -= size.height * 4 / 5 + 1;
  editor->SetPosSizePixel(Point{rect.left, rect.top}, size);
  editor->SetText(Kx_ZellText(m_zelle.col, m_zelle.row));
}

std::int32_t c_KXZUS03::Kx_GridStartEdit(utc_Grid* grid) {
  if (grid->IsEditing()) {
    // The editor is shown: it takes the focus with its text selected.
    if (auto* edit = dynamic_cast<Edit*>(m_editor)) edit->SetSelection(Selection(0, edit->GetText().Len()));
    if (m_editor != nullptr) m_editor->GrabFocus();
    return 0;
  }
  m_editor = nullptr;
  utc_GridCell cell = grid->GetCurrentCell();
  const std::vector<int> rows = Kx_Zeilen();
  if (rows.empty()) return 0;
  if (cell.row >= static_cast<std::int16_t>(rows.size())) {
    cell.row = static_cast<std::int16_t>(rows.size() - 1);
    grid->SetCurrentCell(cell, false);
  }
  Kx_WaehleZelle(cell.col, cell.row);
  t_ReifenEintrag* e = Aktuell();
  if (e == nullptr || m_readOnly) return 0;
  const int axle = e->ist.KARE_LNR_ACHSE;
  const int n = m_reifen->Bereifung().Serie().Positionen(axle);
  const c_Reifensatz& satz = m_reifen->Satz();
  if (axle == 99 && (satz.notradJ || satz.notradR) && cell.col >= 2 && cell.col <= 6) return 0;
  const bool katalog = e->ist.KARE_MREI_LNR != 0;
  switch (cell.col) {
    case 1:
      Kx_Platziere(m_hersteller, true);
      Kx_PflegeHerstellerListe();
      m_hersteller->ShowAll();
      m_editor = m_hersteller;
      break;
    case 2:
      (void)m_groesse->SetLocked(e->ist.KARE_KZ_REI_M[0] == 'M');
      Kx_Platziere(m_groesse, true);
      m_groesse->ClearModifyFlag();
      m_groesse->ShowAll();
      m_editor = m_groesse;
      break;
    case 4: case 5: case 6: case 7:
      if (katalog && n != 0 && (cell.col == 4 || n >= 2)) {
        Kx_Platziere(m_profil, false);
        m_profil->Show();
        m_editor = m_profil;
      }
      break;
    case 8: case 9: case 10: case 11:
      if (katalog && n != 0 && (cell.col == 8 || n >= 2)) m_accel.EnableItem(KEY_FLAG, true);
      break;
    default: break;
  }
  if (m_editor != nullptr) grid->StartEdit(m_editor);
  return 0;
}

std::int32_t c_KXZUS03::Kx_GridEndEdit(utc_Grid* grid) {
  Kx_WaehleZelle(m_zelle.col, m_zelle.row);
  Window* editor = m_editor;
  m_editor = nullptr;
  if (editor == nullptr) return 0;
  const bool cancelled = grid->IsEditCancelled();
  if (editor == m_hersteller) {
    m_hersteller->HideAll();
    if (!cancelled) {
      Kx_PflegeHerstellerListe();
      Kx_UebernimmHersteller(m_hersteller->GetText());
    }
  } else if (editor == m_groesse) {
    m_groesse->HideAll();
    // A size the catalogue does not hold leaves the axle's tyre as it was.
    if (!cancelled) (void)Kx_UebernimmGroesse();
  } else if (editor == m_profil) {
    m_profil->Hide();
    const String text = m_profil->GetText();
    if (!cancelled && text.Len() > 0) (void)Kx_SetzeProfiltiefe(utc_String(text).ToDouble(), 0, true);
    if (t_ReifenEintrag* e = Aktuell()) {
      if (c_AchsReifen(&e->ist).BereinigeRunderneuert()) Kx_ZeigeReifenwerte();
    }
  }
  grid->SetCellText(m_zelle, Kx_ZellText(m_zelle.col, m_zelle.row));
  Neuzeichnen();
  return 0;
}

std::int32_t c_KXZUS03::Kx_GridDoubleClick(utc_Grid* grid) {
  const utc_GridCell cell = grid->GetCurrentCell();
  Kx_ToggleKennzeichen(cell.col, cell.row);
  return 0;
}

void c_KXZUS03::Kx_ToggleKennzeichen(std::int16_t column, std::int16_t row) {
  if (m_readOnly) return;
  Kx_WaehleZelle(column, row);
  t_ReifenEintrag* e = Aktuell();
  if (e == nullptr || e->ist.KARE_MREI_LNR == 0) return;
  if (column >= 8 && column <= 11) {
    const int n = m_reifen->Bereifung().Serie().Positionen(e->ist.KARE_LNR_ACHSE);
    t_ReifenPositionen mm;
    c_AchsReifen(&e->ist).LiesPositionen("M", &mm);
    if (n != 0 && (column == 8 || n >= 2) && mm.pos[kPosition[column - 8]].ind != -1) {
      std::int8_t* flag = Flag(e->ist, column);
      *flag = *flag == 1 ? 0 : 1;
    }
  }
  Kx_ZeigeReifenwerte();
  Neuzeichnen();
}

// ---- treads ------------------------------------------------------------------------

bool c_KXZUS03::Kx_SetzeProfiltiefe(double v, std::int16_t ind, bool apply) {
  t_ReifenEintrag* e = Aktuell();
  if (e == nullptr || m_zelle.col < 4 || m_zelle.col > 7) return false;
  const bool prozent = Einheit()[0] == 'P';
  bool changed = false;
  if (apply) {
    const double high = prozent ? 100 : e->istRef.MREI_PROFILTIEF;
    const double clamped = std::clamp(v, 0.0, high);
    changed = clamped != v;
    v = clamped;
    m_profil->SetText(utc_String(v, prozent ? 0 : 1, nullptr, false, 0));
    v *= prozent ? 10 : 100;
  } else {
    m_profil->SetText(String());
  }
  c_AchsReifen row(&e->ist);
  t_ReifenPositionen pos;
  row.LiesPositionen(Einheit(), &pos);
  t_ProfilWert& p = pos.pos[kPosition[m_zelle.col - 4]];
  p.wert = static_cast<std::int16_t>(std::lround(std::trunc(v)));
  p.ind = ind;
  (void)pos.Begrenze(m_reifen->Bereifung().Serie().Positionen(e->ist.KARE_LNR_ACHSE));
  changed = pos.Klemme(0, prozent ? 1000 : 100 * e->istRef.MREI_PROFILTIEF) || changed;
  changed = row.SchreibePositionen(Einheit(), &pos, c_Bereifung::NeuProfil(*e)) || changed;
  e->vergleich.KARE_ANZ_REI = e->ist.KARE_ANZ_REI;
  Kx_ZeigeReifenwerte();
  return changed;
}

double c_KXZUS03::Kx_SpinSchritt(double w, int direction) const {
  const char code = m_reifen->Satz().code[0];
  const bool mm = code == 'M' || code == 'm';
  switch (direction) {
    case 1: return mm ? (std::floor(w * 2) + 1) / 2 : w + 1;
    case -1: {
      if (!mm) return w - 1;
      double k = std::floor(w / 0.5);
      if (w - 0.5 * k <= 0.05 + 1e-9) k -= 1;
      return 0.5 * k;
    }
    case -2: return static_cast<RadioButton*>(m_controls.FindControl(ID_MM))->IsChecked() ? 2.0 : 0;
    default: return 10000;
  }
}

std::int32_t c_KXZUS03::Spin(int direction) {
  const double w = Kx_SpinSchritt(utc_String(m_profil->GetText()).ToDouble(), direction);
  (void)Kx_SetzeProfiltiefe(w, 0, true);
  return 0;
}

std::int32_t c_KXZUS03::Kx_SpinModify(void*) {
  const String text = m_profil->GetText();
  const Selection selection = m_profil->GetSelection();
  const bool clamped = text.Len() > 0 ? Kx_SetzeProfiltiefe(utc_String(text).ToDouble(), 0, true)
                                      : Kx_SetzeProfiltiefe(0, -1, false);
  if (!clamped || text.Len() == 0) m_profil->SetText(text);
  m_profil->SetSelection(selection);
  return 0;
}

// ---- designation and size ------------------------------------------------------

void c_KXZUS03::Kx_PflegeHerstellerListe() {
  const std::string placeholder = res_String(4400, 60);
  const std::string text = Trim(m_hersteller->GetText().Std().c_str());
  if (text.empty()) {
    if (m_hersteller->GetEntryPos(String(placeholder)) == LISTBOX_ENTRY_NOTFOUND)
      (void)m_hersteller->InsertEntry(String(placeholder), 0);
    m_hersteller->SetTextAndSelect(String(placeholder));
  } else if (text != placeholder && m_hersteller->GetEntryPos(String(text)) == LISTBOX_ENTRY_NOTFOUND) {
    (void)m_hersteller->InsertEntry(String(text));
  }
}

void c_KXZUS03::Kx_UebernimmHersteller(const String& text) {
  t_ReifenEintrag* e = Aktuell();
  if (e == nullptr) return;
  std::snprintf(e->ist.KARE_HST_RE_BEN, sizeof e->ist.KARE_HST_RE_BEN, "%.40s", Trim(text.Std().c_str()).c_str());
  e->ist.KARE_HST_RE_BEN_ind = 0;
  Kx_ZeigeReifenwerte();
}

std::int32_t c_KXZUS03::Kx_HerstellerCloseUp(utc_ComboBox* combo) {
  Kx_UebernimmHersteller(combo->GetText());
  return 0;
}

bool c_KXZUS03::Kx_UebernimmGroesse() {
  t_ReifenEintrag* e = Aktuell();
  if (!m_groesse->IsModified() || e == nullptr) return true;
  if (e->ist.KARE_KZ_REI_M[0] == 'M') return true;
  const t_KVRRMREI* found = m_katalog != nullptr ? m_katalog->Kx_SucheGroesse(m_groesse->GetText()) : nullptr;
  if (found == nullptr) return false;
  Kx_SetzeKatalogreifen(*found, false);
  m_groesse->ClearModifyFlag();
  return true;
}

void c_KXZUS03::Kx_SetzeKatalogreifen(const t_KVRRMREI& tyre, bool manual) {
  t_ReifenEintrag* e = Aktuell();
  if (e == nullptr) return;
  const int axle = e->ist.KARE_LNR_ACHSE;
  m_reifen->Bereifung().UebernimmReferenzFuerAchse(tyre, manual, axle);
  e = m_reifen->Satz().Eintrag(axle);
  if (e == nullptr) return;
  e->vergleich.KARE_ANZ_REI = e->ist.KARE_ANZ_REI;
  m_groesse->SetText(String(c_Reifenbewertung::ReifenText(e->ist, &e->istRef)));
  (void)m_groesse->SetLocked(manual);
  Kx_ZeigeReifenwerte();
  Neuzeichnen();
}

std::int32_t c_KXZUS03::Kx_SelectReifenGroesse(utc_ComboBox*) {
  if (m_groesse->HasFocus()) (void)Kx_UebernimmGroesse();
  t_ReifenEintrag* e = Aktuell();
  if (e == nullptr) return 0;
  bool manual = e->ist.KARE_KZ_REI_M[0] == 'M';
  t_KVRRMREI own;
  (void)sql_KVRRMREI_Init(&own);
  if (manual) c_ReifenTyp(&own).AusZeilenDaten(e->ist);
  else own.MREI_LNR = e->ist.KARE_MREI_LNR;
  t_KVRRMREI* chosen = &own;
  std::int16_t result = 0;
  {
    const KeysAside aside(&m_accel);
    c_KXZUS02 selection(this, &manual, m_katalog, m_tree, &chosen);
    result = selection.Execute();
  }
  if (result == 0 && chosen != nullptr) {
    Kx_SetzeKatalogreifen(*chosen, manual);
    m_groesse->ClearModifyFlag();
  } else if (result != 2) {
    // The selection could not be shown: the dialog ends with the failure.
    m_ergebnis = RC_NOMEM;
    EndDialog(RC_NOMEM);
  }
  m_groesse->GrabFocus();
  return 0;  // the catalogue dialog stands in for the box's own list
}

// ---- buttons ------------------------------------------------------------------------

void c_KXZUS03::Kx_NeueAchse(int position) {
  c_Bereifung& b = m_reifen->Bereifung();
  if (b.FuegeAchseAn(position) != RC_OK) return;
  c_Reifensatz& satz = m_reifen->Satz();
  const auto at = static_cast<std::size_t>(std::clamp<int>(position, 0, static_cast<int>(satz.eintraege.size()) - 1));
  t_ReifenEintrag& e = satz.eintraege[at];
  e.ist.KARE_LNR_ACHSE = e.vergleich.KARE_LNR_ACHSE = static_cast<std::int8_t>(Zweitsatz() ? 50 : 0);
  (void)satz.Nummeriere();
  Kx_ZeigeReifenwerte();
  Neuzeichnen();
  m_grid->Enable();
  m_controls.FindControl(ID_LOESCHEN)->Enable();
}

void c_KXZUS03::Kx_LoescheAchse() {
  Kx_WaehleZelle(m_zelle.col, m_zelle.row);
  t_ReifenEintrag* e = Aktuell();
  if (e == nullptr) return;
  const c_Reifensatz& satz = m_reifen->Satz();
  const bool spare = e->ist.KARE_LNR_ACHSE == 99;
  const bool byHand = m_tree->pData != nullptr && m_tree->pData->KAKT_ERF[0] == 'm' && satz.fza == 90;
  const bool offered = (satz.eintraege.size() > 3 && !spare) || (byHand && (!spare || satz.eintraege.size() == 1));
  if (!offered) {
    WarningBox(this, BOX_OK | BOX_DEF_OK, String(res_String(4414, spare ? 3 : 1))).Execute();
  } else if (QueryBox(this, BOX_YES_NO | BOX_DEF_NO, String(res_String(4400, 22))).Execute() == BOXRET_YES) {
    (void)m_reifen->Bereifung().LoescheAchse(e->ist.KARE_LNR_ACHSE);
    Kx_ZeigeReifenwerte();
    Neuzeichnen();
  }
  if (Kx_Zeilen().empty()) {
    m_grid->Disable();
    m_controls.FindControl(ID_LOESCHEN)->Disable();
  }
}

void c_KXZUS03::Kx_ClickNotrad(std::uint16_t clicked) {
  c_Notrad& notrad = m_reifen->Bereifung().Notrad();
  auto* j = static_cast<CheckBox*>(m_controls.FindControl(ID_NOTRAD));
  auto* r = static_cast<CheckBox*>(m_controls.FindControl(ID_PANNENSET));
  if (clicked == ID_NOTRAD)
    notrad.SetzeJ(j->IsChecked());
  else
    notrad.SetzeR(r->IsChecked());
  j->Check(notrad.IstJ());
  r->Check(notrad.IstR());
  c_Reifensatz& satz = m_reifen->Satz();
  t_ReifenEintrag* spare = satz.Eintrag(99);
  if (satz.eintraege.size() == 3 && spare != nullptr && (notrad.IstJ() || notrad.IstR())) {
    c_AchsReifen row(&spare->ist);
    t_ReifenPositionen pos;
    row.LiesPositionen("M", &pos);
    pos.pos[0].wert = 0;
    (void)row.SchreibePositionen("M", &pos, c_Bereifung::NeuProfil(*spare));
  }
}

std::int32_t c_KXZUS03::Kx_ClickButton(Button* button) {
  const std::uint16_t id = m_controls.GetId(button);
  const KeysAside aside(&m_accel);
  const std::vector<int> rows = Kx_Zeilen();
  const std::int16_t current = m_grid->GetCurrentCell().row;
  const bool beyond = !rows.empty() && current >= static_cast<std::int16_t>(rows.size());
  // The list position of the current row; without one the first row of the
  // set or the spare, whichever comes first.
  int position = 0;
  if (!rows.empty() && current >= 0 && !beyond) {
    position = rows[static_cast<std::size_t>(current)];
  } else {
    const auto& entries = m_reifen->Satz().eintraege;
    position = static_cast<int>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (std::find(rows.begin(), rows.end(), static_cast<int>(i)) != rows.end() || entries[i].ist.KARE_LNR_ACHSE == 99) {
        position = static_cast<int>(i);
        break;
      }
  }
  switch (id) {
    case ID_VOR:
      if (!beyond) Kx_NeueAchse(position);
      break;
    case ID_NACH:
      if (beyond)
        WarningBox(this, BOX_OK | BOX_DEF_OK, String(res_String(4414, 2))).Execute();
      else
        Kx_NeueAchse(rows.empty() ? position : position + 1);
      break;
    case ID_LOESCHEN: Kx_LoescheAchse(); break;
    case ID_OK:
      m_ok = true;
      EndDialog(0);
      return 0;
    case ID_NOTRAD:
    case ID_PANNENSET:
      Kx_ClickNotrad(id);
      Kx_ZeigeReifenwerte();
      Neuzeichnen();
      break;
    default: break;
  }
  return 0;
}

std::int32_t c_KXZUS03::Kx_ClickEinheit(Button* button) {
  const bool prozent = m_controls.GetId(button) == ID_PROZENT;
  c_Reifensatz& satz = m_reifen->Satz();
  const char code = satz.code[0];
  // An unknown code (no tyre rows) keeps the millimetre display.
  if ((code != 'M' && code != 'P') || (prozent == (code == 'P'))) {
    static_cast<RadioButton*>(m_controls.FindControl(ID_PROZENT))->Check(code == 'P');
    static_cast<RadioButton*>(m_controls.FindControl(ID_MM))->Check(code != 'P');
    return 0;
  }
  satz.code[0] = prozent ? 'P' : 'M';
  static_cast<RadioButton*>(m_controls.FindControl(ID_PROZENT))->Check(prozent);
  static_cast<RadioButton*>(m_controls.FindControl(ID_MM))->Check(!prozent);
  m_profil->SetText(String());
  if (t_KVRRKAFZ* kafz = gz_Row<t_KVRRKAFZ>(m_tree->pHeads[GZ_KVRRKAFZ]))
    kafz->KAFZ_KZ_REIFEN[0] = satz.code[0], kafz->KAFZ_KZ_REIFEN[1] = '\0';
  Neuzeichnen();
  Kx_ZeigeKopie();
  return 0;
}

std::int32_t c_KXZUS03::Kx_ClickSatz(Button* button) {
  const bool second = m_controls.GetId(button) == ID_ZWEITSATZ;
  static_cast<RadioButton*>(m_controls.FindControl(ID_ZWEITSATZ))->Check(second);
  static_cast<RadioButton*>(m_controls.FindControl(ID_MONTIERT))->Check(!second);
  const t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(m_tree->pHeads[GZ_KVRRKAFH]);
  const int kind = kafh != nullptr ? kafh->KAFH_FZA_MA_2 : 0;
  const bool byHand = m_tree->pData != nullptr && m_tree->pData->KAKT_ERF[0] == 'm';
  // Axles of the mounted set are added only to commercial vehicles and to
  // vehicles entered by hand.
  const bool axleButtons = second || kind == 2 || kind == 3 || kind == 90 || byHand;
  for (const std::uint16_t id : {91, 92, 93, 90}) {
    m_controls.FindControl(id)->Show(axleButtons);
    m_controls.FindControl(id)->Enable(axleButtons && !m_readOnly);
  }
  m_grid->SetCurrentCell({0, 0}, false);
  Neuzeichnen();
  const bool rows = !Kx_Zeilen().empty();
  m_grid->Enable(rows);
  if (axleButtons) m_controls.FindControl(ID_LOESCHEN)->Enable(rows && !m_readOnly);
  return 0;
}

void c_KXZUS03::Kx_ZeigeKopie() {
  const bool prozent = Einheit()[0] == 'P';
  m_controls.FindControl(ID_KOPIE_BEN)
      ->SetText(String(m_kopieIst.KARE_HST_RE_BEN_ind == 0 ? Trim(m_kopieIst.KARE_HST_RE_BEN) : res_String(4400, 60)));
  m_controls.FindControl(ID_KOPIE_GROESSE)->SetText(String(c_Reifenbewertung::ReifenText(m_kopieIst, nullptr)));
  m_controls.FindControl(ID_KOPIE_SICHER)
      ->SetText(String(m_kopieIst.KARE_SICHER_ind == 0 ? Trim(m_kopieIst.KARE_SICHER) : std::string()));
  t_ReifenPositionen pos;
  c_AchsReifen(&m_kopieIst).LiesPositionen(prozent ? "P" : "M", &pos);
  for (int i = 0; i < 4; ++i) {
    m_controls.FindControl(static_cast<std::uint16_t>(ID_KOPIE_LA + i))->SetText(Profiltext(pos.pos[kPosition[i]], prozent));
    m_controls.FindControl(static_cast<std::uint16_t>(67 + i))
        ->SetText(String(*Flag(m_kopieIst, 8 + i) == 1 ? "X" : ""));
  }
}

std::int32_t c_KXZUS03::Kx_ClickKopieren(Button*) {
  const std::vector<int> rows = Kx_Zeilen();
  if (m_zelle.row < 0 || m_zelle.row >= static_cast<std::int16_t>(rows.size())) return 0;
  const t_ReifenEintrag& e = m_reifen->Satz().eintraege[static_cast<std::size_t>(rows[static_cast<std::size_t>(m_zelle.row)])];
  m_kopieIst = e.ist, m_kopieVergleich = e.vergleich, m_kopieRef = e.istRef, m_kopieSerie = e.serienRef;
  Kx_ZeigeKopie();
  return 0;
}

std::int32_t c_KXZUS03::Kx_ClickEinfuegen(Button*) {
  const std::vector<int> rows = Kx_Zeilen();
  if (m_zelle.row < 0 || m_zelle.row >= static_cast<std::int16_t>(rows.size())) return 0;
  t_ReifenEintrag& e = m_reifen->Satz().eintraege[static_cast<std::size_t>(rows[static_cast<std::size_t>(m_zelle.row)])];
  const std::int8_t axle = e.ist.KARE_LNR_ACHSE;
  e.ist = m_kopieIst, e.vergleich = m_kopieVergleich;
  e.ist.KARE_LNR_ACHSE = e.vergleich.KARE_LNR_ACHSE = axle;
  if (e.serienRef.MREI_LNR == 0) e.serienRef = m_kopieSerie;
  e.istRef = m_kopieRef;
  c_AchsReifen row(&e.ist);
  t_ReifenPositionen pos;
  row.LiesPositionen(Einheit(), &pos);
  (void)row.SchreibePositionen(Einheit(), &pos, c_Bereifung::NeuProfil(e));
  Kx_ZeigeReifenwerte();
  Neuzeichnen();
  return 0;
}

// ---- keyboard and focus ------------------------------------------------------------

std::int32_t c_KXZUS03::Kx_AccelSelect(Accelerator* accel) {
  const std::uint16_t item = accel->GetCurItemId();
  const KeyEvent key(0, accel->GetCurKeyCode());
  const std::int16_t count = static_cast<std::int16_t>(m_reifen->Satz().eintraege.size());
  if (item >= 1 && item <= 4) {
    m_controls.SwitchFocus(key, kPfeile);
  } else if (item == 10 || item == 11) {
    m_controls.SwitchFocus(key, kSchritte);
  } else if (item == KEY_FLAG) {
    if (!m_gridGruppe) return 0;
    const utc_GridCell cell = m_grid->GetCurrentCell();
    Kx_ToggleKennzeichen(cell.col, cell.row);
  } else if ((item == KEY_NEXT || item == KEY_PREV) && count > 0) {
    utc_GridCell cell = m_grid->GetCurrentCell();
    if (item == KEY_NEXT && ++cell.col >= kSpalten) {
      cell.col = 0;
      if (++cell.row >= count) cell.row = 0;
    } else if (item == KEY_PREV && --cell.col < 0) {
      cell.col = kSpalten - 1;
      if (--cell.row < 0) cell.row = static_cast<std::int16_t>(count - 1);
    }
    m_grid->SetCurrentCell(cell, true);
  } else {
    return 0;
  }
  return 1;
}

std::int32_t c_KXZUS03::Kx_GetFocus(utc_ControlList* list) {
  const std::uint16_t now = list->GetFocusId();
  const auto inGroup = [](std::uint16_t id) { return id == ID_GRID || (id >= ID_HERSTELLER && id <= ID_PROFIL); };
  if (now != 0 && now != m_letzterFokus) {
    if (Window* status = Kxg_GetHptTitelFenster(); status != nullptr && list->GetFocusControl() != nullptr)
      status->SetText(list->GetFocusControl()->GetHelpText());
    if (inGroup(now) && !m_gridGruppe) {
      m_gridGruppe = true;
      m_accel.EnableItem(KEY_NEXT, true);
      m_accel.EnableItem(KEY_PREV, true);
    } else if (!inGroup(now) && m_gridGruppe) {
      m_gridGruppe = false;
      for (const std::uint16_t item : {KEY_FLAG, KEY_NEXT, KEY_PREV}) m_accel.EnableItem(item, false);
      if (m_grid->IsEditing()) m_grid->EndEdit();
    }
    m_letzterFokus = now;
  }
  return m_prevGetFocus.Call(list);
}
