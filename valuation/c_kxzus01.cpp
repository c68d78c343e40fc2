#include "valuation/c_kxzus01.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "base/ut_async.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"
#include "platform/tools/tl_intl.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkare.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_num.h"
#include "valuation/c_achsreifen.h"
#include "valuation/c_aztreestack.h"
#include "valuation/c_dlg_zust_bem.h"
#include "valuation/c_kxzus03.h"
#include "valuation/kxaus01_dlg.h"
#include "valuation/c_kxzus02.h"
#include "valuation/c_growablemultilineedit.h"
#include "valuation/c_reifenbewertung.h"
#include "valuation/c_reifengroessebox.h"
#include "casestore/kxg_fields.h"
#include "valuation/kxzus01_seams.h"
#include "base/cv2_globals.h"
#include "base/in_locale.h"
#include "base/ut_error.h"
#include "casestore/kxg_modes.h"
#include "vehicle/c_va32activator.h"
#include "valuation/c_reifenkatalog.h"

namespace {

constexpr std::uint16_t kDialog = 4350;
constexpr std::int32_t KIND_RADIOBUTTON = 34, KIND_HELPBUTTON = 36, KIND_CANCELBUTTON = 37, KIND_OKBUTTON = 39;
constexpr std::uint16_t kAmounts[] = {c_KKXZUS01::ID_WERT_ERH, c_KKXZUS01::ID_INS_WE_S,  c_KKXZUS01::ID_GARANTIE,
                                      c_KKXZUS01::ID_FU_SO_WE, c_KKXZUS01::ID_UNF_WE,    c_KKXZUS01::ID_WERT_MIND,
                                      c_KKXZUS01::ID_VERK_FOERD, c_KKXZUS01::ID_REIFENWERT};
constexpr std::uint16_t kWhole[] = {c_KKXZUS01::ID_ANZ_HAL, c_KKXZUS01::ID_AB_HW_PR, c_KKXZUS01::ID_KOR_FAK};
// The tread fields of the simple layout: axle and wheel position (0 left
// outer, 1 right outer).
struct t_Profilfeld {
  std::uint16_t id;
  int achse;
  int position;
};
constexpr t_Profilfeld kTreads[] = {{c_KKXZUS01::ID_A1_LINKS, 1, 0},
                                    {c_KKXZUS01::ID_A1_RECHTS, 1, 1},
                                    {c_KKXZUS01::ID_A2_LINKS, 2, 0},
                                    {c_KKXZUS01::ID_A2_RECHTS, 2, 1},
                                    {c_KKXZUS01::ID_RESERVE, 99, 0}};
constexpr std::uint16_t kSubDialogs[] = {c_KKXZUS01::ID_REP_DURCHGEF, c_KKXZUS01::ID_REP_ERFORD,
                                         c_KKXZUS01::ID_AUSSTATTUNG,  c_KKXZUS01::ID_MARKTSUCHE,
                                         c_KKXZUS01::ID_MARKTSCAN,    c_KKXZUS01::ID_MINDERWERT,
                                         c_KKXZUS01::ID_PRIVATIMPORT, c_KKXZUS01::ID_HONORAR,
                                         c_KKXZUS01::ID_LEASING};
constexpr std::uint16_t kCombos[] = {c_KKXZUS01::ID_ZUSTAND, c_KKXZUS01::ID_UNFALL, c_KKXZUS01::ID_STEUER};

template <typename T>
T* Row(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

template <std::size_t N>
void Setze(char (&field)[N], const std::string& text) {
  std::snprintf(field, N, "%s", text.c_str());
}

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// An amount with two decimals and a decimal comma; a first ",00" shows as
// ",--".
String ErgebnisText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  for (char& c : s)
    if (c == '.') c = ',';
  const std::size_t zero = s.find(",00");
  if (zero != std::string::npos) s.replace(zero, 3, ",--");
  return String(s);
}

// The tyre row of an axle of a tree, or none.
t_KVRRKARE* Achse(const t_NdKVRRKAKT* tree, int axle) {
  for (t_NdKVRRTab* n = tree ? tree->pHeads[GZ_KVRRKARE] : nullptr; n; n = n->pNext) {
    t_KVRRKARE* row = gz_Row<t_KVRRKARE>(n);
    if (row != nullptr && row->KARE_LNR_ACHSE == axle) return row;
  }
  return nullptr;
}

}  // namespace

c_KKXZUS01::c_NumField::c_NumField(Window* parent, const ResId& id) : utc_NumEuroField(parent, id) {
  m_prevModify = SetModifyHdl(tl_MakeLink<&c_NumField::Kx_Modify>(this));
}

Link c_KKXZUS01::c_NumField::ChangeWertHdl(const Link& link) {
  Link previous = m_wertHdl;
  m_wertHdl = link;
  return previous;
}

std::int32_t c_KKXZUS01::c_NumField::Kx_Modify(void* arg) {
  (void)m_prevModify.Call(arg);
  if (!IsLocked()) (void)m_wertHdl.Call(this);
  return 0;
}

void c_KKXZUS01::c_NumField::KeyInput(const KeyEvent& event) {
  const char c = event.GetCharCode();
  const char decimal = utc_FieldLocale().GetNumDecimalSep();
  const std::string text = GetText().Std();
  const Selection sel = GetSelection();
  const std::int32_t from = std::min(sel.min, sel.max), to = std::max(sel.min, sel.max);
  bool refuse = false;
  if (c == ' ' || c == '+' || c == '`' || c == '\xB4') {
    refuse = true;
  } else if (c == '-') {
    const bool atStart = text.find('-') == std::string::npos && from == 0 && to == 0;
    refuse = GetMin() >= 0 || !(atStart || (to > from && from == 0));
  } else if (c == decimal && c != 0) {
    const std::string selected = text.substr(std::min<std::size_t>(from, text.size()),
                                             static_cast<std::size_t>(std::max(0, to - from)));
    refuse = GetDecimals() == 0 ||
             (text.find(decimal) != std::string::npos && selected.find(decimal) == std::string::npos);
  }
  // A refused key reaches the numeric field as a letter, which it refuses
  // with its beep.
  utc_NumEuroField::KeyInput(refuse ? KeyEvent('Z', KeyCode()) : event);
}

std::int32_t c_KKXZUS01::Kx_BetragGeaendert(c_NumField* field) {
  if (field == nullptr || m_work == nullptr) return 0;
  const String text = field->GetText();
  const Selection selection = field->GetSelection();
  Uebernimm();
  field->SetText(text);
  field->SetSelection(selection);
  return 0;
}

c_KKXZUS01::c_KKXZUS01(Window* parent, t_NdKVRRKAKT* tree, bool readOnly)
    : ModalDialog(parent, ResId(kDialog)), m_tree(tree), m_readOnly(readOnly) {
  ut_LinkAsynchron(this);
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
    return control;
  };
  for (const std::uint16_t id : {20, 30, 120}) add(new GroupBox(this, ResId(id)), id, KIND_GROUPBOX);
  for (const std::uint16_t id : {21, 40, 44, 47, 50, 67, 84, 86, 91, 96, 100, 103, 93, 95, 109, 116, 106,
                                 145, 121, 122, 124, 125, 127, 128, 130, 131})
    add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  for (const std::uint16_t id : kAmounts) {
    auto* field = static_cast<c_NumField*>(add(new c_NumField(this, ResId(id)), id, KIND_NUMFIELD));
    (void)field->SetDecimals(2);
    (void)field->Set1000Sep(true);
    field->SetLoseFocusHdl(tl_MakeLink<&c_KKXZUS01::OnLoseFocus>(this));
    (void)field->ChangeWertHdl(tl_MakeLink<&c_KKXZUS01::Kx_BetragGeaendert>(this));
  }
  for (const std::uint16_t id : kWhole) {
    auto* field = static_cast<utc_NumericField*>(add(new utc_NumericField(this, ResId(id)), id, KIND_NUMFIELD));
    (void)field->SetDecimals(0);
    field->SetLoseFocusHdl(tl_MakeLink<&c_KKXZUS01::OnLoseFocus>(this));
  }
  for (const t_Profilfeld& f : kTreads) {
    auto* field = static_cast<utc_NumericField*>(add(new utc_NumericField(this, ResId(f.id)), f.id, KIND_NUMFIELD));
    (void)field->SetDecimals(1);
    field->SetLoseFocusHdl(tl_MakeLink<&c_KKXZUS01::OnLoseFocus>(this));
  }
  for (const std::uint16_t id : {69, 75}) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  auto* remark = static_cast<c_GrowableMultiLineEdit*>(
      add(new c_GrowableMultiLineEdit(this, ResId(ID_BEMERKUNG)), ID_BEMERKUNG, KIND_MULTILINE));
  remark->SetMaxTextLen(1024);
  remark->SetGetFocusHdl(tl_MakeLink<&c_KKXZUS01::Kx_BemerkungFokus>(this));
  remark->SetLoseFocusHdl(tl_MakeLink<&c_KKXZUS01::Kx_BemerkungVerlassen>(this));
  for (const std::uint16_t id : kCombos) add(new utc_ComboBox(this, ResId(id)), id, KIND_COMBOBOX);
  add(new FixedText(this, ResId(61)), 61, KIND_FIXEDTEXT);
  auto* size = static_cast<c_UIOComboBoxReifenGroesse*>(
      add(new c_UIOComboBoxReifenGroesse(this, ResId(ID_GROESSE), nullptr), ID_GROESSE, KIND_COMBOBOX));
  size->Init(&m_controls, Link());
  size->SetLoseFocusHdl(tl_MakeLink<&c_KKXZUS01::Kx_GroesseVerlassen>(this));
  size->SetAllowDropDownHdl(tl_MakeLink<&c_KKXZUS01::Kx_SelectReifengroesse>(this));
  for (const std::uint16_t id : {ID_MM, ID_PROZENT}) add(new RadioButton(this, ResId(id)), id, KIND_RADIOBUTTON);
  for (const std::uint16_t id : {ID_RAHMEN, ID_INST_HS, ID_RUNDERNEUERT, ID_NOTRAD, ID_PANNENSET})
    add(new CheckBox(this, ResId(id)), id, KIND_CHECKBOX);
  add(new PushButton(this, ResId(ID_BEMERKUNGEN)), ID_BEMERKUNGEN, KIND_PUSHBUTTON);
  add(new PushButton(this, ResId(ID_SERIE)), ID_SERIE, KIND_PUSHBUTTON);
  add(new PushButton(this, ResId(ID_REIFENDIALOG)), ID_REIFENDIALOG, KIND_PUSHBUTTON);
  for (const std::uint16_t id : kSubDialogs) add(new PushButton(this, ResId(id)), id, KIND_PUSHBUTTON);
  add(new PushButton(this, ResId(ID_OK)), ID_OK, KIND_OKBUTTON);
  add(new PushButton(this, ResId(ID_CANCEL)), ID_CANCEL, KIND_CANCELBUTTON);
  add(new HelpButton(this, ResId(ID_HELP)), ID_HELP, KIND_HELPBUTTON);
  for (const std::uint16_t id : kCombos) {
    auto* combo = static_cast<utc_ComboBox*>(m_controls.FindControl(id));
    combo->Init(&m_controls, Link());
    combo->SetCloseUpHdl(tl_MakeLink<&c_KKXZUS01::OnCloseUp>(this));
  }
  for (const std::uint16_t id : kSubDialogs)
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(tl_MakeLink<&c_KKXZUS01::OnClick>(this));
  for (const std::uint16_t id : {ID_OK, ID_CANCEL, ID_MM, ID_PROZENT, ID_RAHMEN, ID_INST_HS, ID_BEMERKUNGEN, ID_SERIE,
                                 ID_REIFENDIALOG, ID_RUNDERNEUERT, ID_NOTRAD, ID_PANNENSET})
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(tl_MakeLink<&c_KKXZUS01::OnClick>(this));
  auto* grade = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_ZUSTAND));
  for (std::uint16_t item = 31; item <= 36; ++item) grade->InsertEntry(String(res_String(4400, item)));
  auto* accident = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_UNFALL));
  for (const t_UnfallCode& u : kx_UnfallCodes) accident->InsertEntry(String(res_String(4400, u.text)));
  auto* tax = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_STEUER));
  tax->InsertEntry(String(res_String(4400, 44)));
  tax->InsertEntry(String(res_String(4400, 45)));
  m_controls.Complete(ID_CANCEL, nullptr, 1, this);

  // A sold case is shown only.
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB);
  if (kaib != nullptr && kaib->KAIB_STATUS_KX == 3) m_readOnly = true;
  m_rc = Kx_AzKopieren(tree, &m_work);
  if (m_rc != RC_OK || Row<t_KVRRKAFZ>(m_work, GZ_KVRRKAFZ) == nullptr) {
    if (m_rc == RC_OK) m_rc = RC_FAIL;
    return;
  }
  m_katalog = std::make_unique<c_ReifenKatalog>(m_work);
  static_cast<c_UIOComboBoxReifenGroesse*>(m_controls.FindControl(ID_GROESSE))->SetKatalog(m_katalog.get());
  Zeige();
  Layouts();
  // Tyres that do not fit the two axles and the spare of the tyre fields
  // are edited in the tyre dialog only.
  (void)Kx_StarteReifendialog(false);
}

c_KKXZUS01::~c_KKXZUS01() {
  if (m_work != nullptr) gz_AZDelAZMemNode(m_work, 0);
  ut_UnLinkAsynchron(this);
}

double c_KKXZUS01::Betrag(std::uint16_t id) {
  return static_cast<utc_NumericField*>(m_controls.FindControl(id))->GetValue();
}

void c_KKXZUS01::SetzeBetrag(std::uint16_t id, double value) {
  static_cast<utc_NumericField*>(m_controls.FindControl(id))->SetValue(value);
}

void c_KKXZUS01::Zeige() {
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_work, GZ_KVRRKAFZ);
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_work, GZ_KVRRKAIB);
  SetzeBetrag(ID_WERT_ERH, kafz->KAFZ_WERT_ERH);
  SetzeBetrag(ID_INS_WE_S, kafz->KAFZ_KZ_INS_S_I[0] == 'I' ? 0 : kafz->KAFZ_INS_WE_S);
  if (kafz->KAFZ_KZ_INS_S_I[0] == 'I') m_controls.FindControl(ID_INS_WE_S)->Enable(false);
  SetzeBetrag(ID_GARANTIE, kafz->KAFZ_GARANTIE);
  SetzeBetrag(ID_FU_SO_WE, kafz->KAFZ_FU_SO_WE);
  SetzeBetrag(ID_UNF_WE, kafz->KAFZ_UNF_WE);
  SetzeBetrag(ID_WERT_MIND, kafz->KAFZ_WERT_MIND);
  SetzeBetrag(ID_VERK_FOERD, kafz->KAFZ_VERK_FOERD);
  SetzeBetrag(ID_ANZ_HAL, kafz->KAFZ_ANZ_HAL);
  SetzeBetrag(ID_AB_HW_PR, kafz->KAFZ_AB_HW_PR);
  // A stored factor outside 70 to 130 counts as 100.
  SetzeBetrag(ID_KOR_FAK, kafz->KAFZ_KOR_FAK >= 70 && kafz->KAFZ_KOR_FAK <= 130 ? kafz->KAFZ_KOR_FAK : 100);
  m_controls.FindControl(ID_BEMERKUNG)
      ->SetText(String(kafz->KAFZ_KOR_FAK_BE_ind == 0 ? Trim(kafz->KAFZ_KOR_FAK_BE) : std::string()));
  auto* grade = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_ZUSTAND));
  // A stored grade outside 1 to 6 shows the second entry; it is stored only
  // when the user chooses a grade.
  const std::uint16_t gradePos = kafz->KAFZ_FZ_ZUSTAND >= 1 && kafz->KAFZ_FZ_ZUSTAND <= 6 ? kafz->KAFZ_FZ_ZUSTAND - 1 : 1;
  grade->SetTextAndSelect(grade->GetEntry(gradePos));
  m_zustandGeladen = grade->GetText();
  char code = kafz->KAFZ_KZ_UNF[0] == ' ' || kafz->KAFZ_KZ_UNF[0] == '\0' ? 'U' : kafz->KAFZ_KZ_UNF[0];
  std::uint16_t text = 60;
  for (const t_UnfallCode& u : kx_UnfallCodes)
    if (u.code == code) text = u.text;
  static_cast<utc_ComboBox*>(m_controls.FindControl(ID_UNFALL))->SetTextAndSelect(String(res_String(4400, text)));
  static_cast<CheckBox*>(m_controls.FindControl(ID_RAHMEN))->Check(kafz->KAFZ_KZ_RAHMEN == 1);
  static_cast<CheckBox*>(m_controls.FindControl(ID_INST_HS))->Check(kaib != nullptr && kaib->KAIB_KZ_INST_HS[0] == 'J');
  const char steuer = kafz->KAFZ_KZ_STEU[0] == 'R' ? 'R' : 'D';
  static_cast<utc_ComboBox*>(m_controls.FindControl(ID_STEUER))
      ->SetTextAndSelect(String(res_String(4400, steuer == 'R' ? 44 : 45)));
  const bool prozent = kafz->KAFZ_KZ_REIFEN[0] == 'P';
  static_cast<RadioButton*>(m_controls.FindControl(prozent ? ID_PROZENT : ID_MM))->Check(true);
  static_cast<RadioButton*>(m_controls.FindControl(prozent ? ID_MM : ID_PROZENT))->Check(false);
  UnfallRegel();
  if (kafz->KAFZ_KZ_RWE_M[0] == 'M') {
    m_reifenwertGeladen = kafz->KAFZ_RWE_GESAMT;
    SetzeBetrag(ID_REIFENWERT, m_reifenwertGeladen);
  }
  ZeigeReifen();
  Uebernimm();
  if (m_readOnly) {
    m_controls.FindControl(ID_OK)->Enable(false);
    for (const std::uint16_t id : kAmounts) m_controls.FindControl(id)->Enable(false);
    for (const std::uint16_t id : kWhole) m_controls.FindControl(id)->Enable(false);
    for (const t_Profilfeld& f : kTreads) m_controls.FindControl(f.id)->Enable(false);
    for (const std::uint16_t id : kCombos) static_cast<utc_ComboBox*>(m_controls.FindControl(id))->DisableAll();
    for (const std::uint16_t id : {ID_RAHMEN, ID_INST_HS, ID_BEMERKUNG, ID_BEMERKUNGEN, ID_MM, ID_PROZENT, ID_SERIE,
                                   ID_RUNDERNEUERT, ID_NOTRAD, ID_PANNENSET})
      m_controls.FindControl(id)->Enable(false);
  }
}

void c_KKXZUS01::ZeigeReifen() {
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_work, GZ_KVRRKAFZ);
  const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(m_work, GZ_KVRRKAFH);
  const bool prozent = kafz->KAFZ_KZ_REIFEN[0] == 'P';
  for (const t_Profilfeld& f : kTreads) {
    const t_KVRRKARE* row = Achse(m_work, f.achse);
    t_ReifenPositionen pos;
    if (row != nullptr) {
      t_KVRRKARE copy = *row;
      c_AchsReifen(&copy).LiesPositionen(prozent ? "P" : "M", &pos);
    }
    auto* field = static_cast<utc_NumericField*>(m_controls.FindControl(f.id));
    (void)field->SetDecimals(prozent ? 0 : 1);
    field->Enable(row != nullptr && pos.pos[f.position].ind == 0 && !m_readOnly);
    if (pos.pos[f.position].ind == 0)
      field->SetValue(pos.pos[f.position].wert / (prozent ? 10.0 : 100.0));
    else
      field->SetText(String());
  }
  const t_KVRRKARE* first = Achse(m_work, 1);
  auto* size = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_GROESSE));
  size->SetText(String(first != nullptr ? c_Reifenbewertung::ReifenText(*first, nullptr) : std::string()));
  size->ClearModifyFlag();
  size->Enable(!m_readOnly && !m_eingeschraenkt);
  static_cast<CheckBox*>(m_controls.FindControl(ID_RUNDERNEUERT))->Check(first != nullptr && first->KARE_KZ_RU_LI_A == 1);
  // The spare-wheel flags exist for the vehicle kinds 5, 6 and 8 only.
  const bool spare = kafh != nullptr && c_Notrad::Waehlbar(kafh->KAFH_FZA_MA_2);
  static_cast<CheckBox*>(m_controls.FindControl(ID_NOTRAD))->Check(spare && kafz->KAFZ_KZ_NOTRAD[0] == 'J');
  static_cast<CheckBox*>(m_controls.FindControl(ID_PANNENSET))->Check(spare && kafz->KAFZ_KZ_NOTRAD[0] == 'R');
  for (const std::uint16_t id : {ID_NOTRAD, ID_PANNENSET}) {
    m_controls.FindControl(id)->Enable(spare && !m_readOnly && !m_eingeschraenkt);
    m_controls.FindControl(id)->Show(spare);
  }
  if (m_eingeschraenkt) {
    for (const t_Profilfeld& f : kTreads) m_controls.FindControl(f.id)->Enable(false);
    m_controls.FindControl(ID_RUNDERNEUERT)->Enable(false);
  }
}

void c_KKXZUS01::Kx_SetzeReifen(const t_KVRRMREI& tyre, bool manual) {
  c_Reifenbewertung reifen(m_work);
  if (reifen.Ergebnis() != RC_OK) return;
  reifen.Bereifung().UebernimmReferenz(tyre, manual);
  if (Kx_SchreibeReifensatz(m_work, reifen) != RC_OK) {
    WarningBox(this, BOX_OK | BOX_DEF_OK, String(res_String(4414, 4))).Execute();
    return;
  }
  ZeigeReifen();
  Uebernimm();
}

std::int32_t c_KKXZUS01::Kx_GroesseVerlassen(void*) {
  auto* size = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_GROESSE));
  if (!size->IsModified() || m_work == nullptr) return 0;
  const t_KVRRKARE* first = Achse(m_work, 1);
  if (first != nullptr && first->KARE_KZ_REI_M[0] == 'M') return 0;
  const t_KVRRMREI* tyre = m_katalog->Kx_SucheGroesse(size->GetText());
  if (tyre == nullptr) {
    // No catalogue tyre of that size: the hint, and the tyres stay.
    if (Window* status = Kxg_GetHptTitelFenster()) status->SetText(String(res_String(4450, 30)));
    if (Application* app = ui_GetApplication()) app->Beep();
    return 0;
  }
  const t_KVRRMREI chosen = *tyre;
  Kx_SetzeReifen(chosen, false);
  return 0;
}

std::int32_t c_KKXZUS01::Kx_SelectReifengroesse(utc_ComboBox*) {
  if (m_work == nullptr || m_readOnly) return 0;
  (void)Kx_GroesseVerlassen(nullptr);
  const t_KVRRKARE* first = Achse(m_work, 1);
  bool manual = first != nullptr && first->KARE_KZ_REI_M[0] == 'M';
  t_KVRRMREI own;
  (void)sql_KVRRMREI_Init(&own);
  if (manual) c_ReifenTyp(&own).AusZeilenDaten(*first);
  else if (first != nullptr) own.MREI_LNR = first->KARE_MREI_LNR;
  t_KVRRMREI* chosen = &own;
  std::int16_t result = 0;
  {
    c_KXZUS02 selection(this, &manual, m_katalog.get(), m_work, &chosen);
    result = selection.Execute();
  }
  if (result == 0 && chosen != nullptr) {
    const t_KVRRMREI tyre = *chosen;
    Kx_SetzeReifen(tyre, manual);
  } else if (result != 2) {
    m_beendet = true;
    EndDialog(RC_NOMEM);
  }
  return 0;  // the catalogue dialog stands in for the box's own list
}

std::int16_t c_KKXZUS01::Kx_StarteReifendialog(bool show) {
  if (m_work == nullptr) return static_cast<std::int16_t>(RC_FAIL);
  Uebernimm();
  std::int16_t result = 0;
  {
    c_KXZUS03 tyres(this, m_katalog.get(), nullptr, m_work, m_readOnly);
    if (show) {
      m_reifendialog = &tyres;
      result = tyres.Execute();
      m_reifendialog = nullptr;
    }
    m_eingeschraenkt = tyres.Kx_IsBereifungEingeschraenkt();
  }
  // The unit the tyre dialog left, then the fields from the tyre rows
  // before they are taken again.
  const bool prozent = Row<t_KVRRKAFZ>(m_work, GZ_KVRRKAFZ)->KAFZ_KZ_REIFEN[0] == 'P';
  static_cast<RadioButton*>(m_controls.FindControl(ID_PROZENT))->Check(prozent);
  static_cast<RadioButton*>(m_controls.FindControl(ID_MM))->Check(!prozent);
  ZeigeReifen();
  Uebernimm();
  if (result == RC_NOMEM) {
    m_beendet = true;
    EndDialog(RC_NOMEM);
  }
  return result;
}

void c_KKXZUS01::Serienreifen() {
  // The working copy's tyre list emptied and rebuilt, as the case dialog's
  // series-tyre run does it.
  gz_AZDelList(m_work, GZ_KVRRKARE, 0);
  Setze(Row<t_KVRRKAFZ>(m_work, GZ_KVRRKAFZ)->KAFZ_KZ_RWE_M, "A");
  {
    c_ZustandBewertung series(m_work, true);
    (void)series.SchreibeErgebnisMitReifen();
  }
  const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(m_work, GZ_KVRRKAFH);
  m_eingeschraenkt = kafh != nullptr && kafh->KAFH_FZA_MA_2 == 4;
  ZeigeReifen();
  m_reifenwertGeladen = -1;  // the shown tyre value is the computed one again
  m_controls.FindControl(ID_REIFENWERT)->SetText(String());
  Uebernimm();
}

void c_KKXZUS01::Runderneuert() {
  const std::int8_t flag = static_cast<CheckBox*>(m_controls.FindControl(ID_RUNDERNEUERT))->IsChecked() ? 1 : 0;
  for (t_NdKVRRTab* n = m_work->pHeads[GZ_KVRRKARE]; n; n = n->pNext) {
    t_KVRRKARE* row = gz_Row<t_KVRRKARE>(n);
    if (row == nullptr) continue;
    row->KARE_KZ_RU_LI_A = flag;
    if (row->KARE_ZUS_RE_AUS_ind == 0) row->KARE_KZ_RU_RE_A = flag;
  }
  Uebernimm();
}

void c_KKXZUS01::Notrad(std::uint16_t clicked) {
  auto* j = static_cast<CheckBox*>(m_controls.FindControl(ID_NOTRAD));
  auto* r = static_cast<CheckBox*>(m_controls.FindControl(ID_PANNENSET));
  // The two kinds of spare-wheel equipment exclude each other.
  if (clicked == ID_NOTRAD && j->IsChecked()) r->Check(false);
  if (clicked == ID_PANNENSET && r->IsChecked()) j->Check(false);
  Setze(Row<t_KVRRKAFZ>(m_work, GZ_KVRRKAFZ)->KAFZ_KZ_NOTRAD, j->IsChecked() ? "J" : r->IsChecked() ? "R" : "N");
  Uebernimm();
}

void c_KKXZUS01::UnfallRegel() {
  const String text = m_controls.FindControl(ID_UNFALL)->GetText();
  char code = 'U';
  for (const t_UnfallCode& u : kx_UnfallCodes)
    if (String(res_String(4400, u.text)) == text) code = u.code;
  const bool none = code == 'N' || code == 'K' || code == 'U';
  if (none) {
    static_cast<CheckBox*>(m_controls.FindControl(ID_RAHMEN))->Check(false);
    SetzeBetrag(ID_UNF_WE, 0);
  }
  m_controls.FindControl(ID_RAHMEN)->Enable(!none && !m_readOnly);
  m_controls.FindControl(ID_UNF_WE)->Enable(!none && !m_readOnly);
}

void c_KKXZUS01::Uebernimm() {
  t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_work, GZ_KVRRKAFZ);
  t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_work, GZ_KVRRKAIB);
  if (kafz == nullptr) return;
  // The row is packed: values are passed, never the addresses of its
  // amount columns. A changed amount with a manual flag marks it "M".
  const auto take = [&](std::uint16_t id, double old, char* manualFlag) {
    const double value = Betrag(id);
    if (manualFlag != nullptr && std::fabs(value - old) >= 0.005) manualFlag[0] = 'M', manualFlag[1] = '\0';
    return value;
  };
  kafz->KAFZ_WERT_ERH = take(ID_WERT_ERH, kafz->KAFZ_WERT_ERH, kafz->KAFZ_KZ_WE_ER_M);
  if (kafz->KAFZ_KZ_INS_S_I[0] != 'I')
    kafz->KAFZ_INS_WE_S = take(ID_INS_WE_S, kafz->KAFZ_INS_WE_S, kafz->KAFZ_KZ_INS_S_M);
  kafz->KAFZ_GARANTIE = take(ID_GARANTIE, kafz->KAFZ_GARANTIE, nullptr);
  kafz->KAFZ_FU_SO_WE = take(ID_FU_SO_WE, kafz->KAFZ_FU_SO_WE, kafz->KAFZ_KZ_FU_SO_M);
  kafz->KAFZ_UNF_WE = take(ID_UNF_WE, kafz->KAFZ_UNF_WE, nullptr);
  kafz->KAFZ_WERT_MIND = take(ID_WERT_MIND, kafz->KAFZ_WERT_MIND, nullptr);
  kafz->KAFZ_VERK_FOERD = take(ID_VERK_FOERD, kafz->KAFZ_VERK_FOERD, nullptr);
  kafz->KAFZ_ANZ_HAL = static_cast<std::int8_t>(std::lround(Betrag(ID_ANZ_HAL)));
  kafz->KAFZ_AB_HW_PR = static_cast<std::int8_t>(std::lround(Betrag(ID_AB_HW_PR)));
  kafz->KAFZ_KOR_FAK = static_cast<std::int16_t>(std::lround(Betrag(ID_KOR_FAK)));
  const std::string remark = m_controls.FindControl(ID_BEMERKUNG)->GetText().Std();
  Setze(kafz->KAFZ_KOR_FAK_BE, remark);
  kafz->KAFZ_KOR_FAK_BE_ind = remark.empty() ? -1 : 0;
  auto* grade = static_cast<utc_ComboBox*>(m_controls.FindControl(ID_ZUSTAND));
  const std::uint16_t gradePos = grade->GetEntryPos(grade->GetText());
  if (gradePos < 6 && grade->GetText() != m_zustandGeladen)
    kafz->KAFZ_FZ_ZUSTAND = static_cast<std::uint8_t>(gradePos + 1);
  const String accident = m_controls.FindControl(ID_UNFALL)->GetText();
  for (const t_UnfallCode& u : kx_UnfallCodes)
    if (String(res_String(4400, u.text)) == accident) kafz->KAFZ_KZ_UNF[0] = u.code, kafz->KAFZ_KZ_UNF[1] = '\0';
  kafz->KAFZ_KZ_RAHMEN = static_cast<CheckBox*>(m_controls.FindControl(ID_RAHMEN))->IsChecked() ? 1 : 2;
  if (kaib != nullptr)
    Setze(kaib->KAIB_KZ_INST_HS, static_cast<CheckBox*>(m_controls.FindControl(ID_INST_HS))->IsChecked() ? "J" : "N");
  const bool regel = m_controls.FindControl(ID_STEUER)->GetText() == String(res_String(4400, 44));
  Setze(kafz->KAFZ_KZ_STEU, regel ? "R" : "D");

  // The treads in the shown unit; both units kept in step.
  const bool prozent = static_cast<RadioButton*>(m_controls.FindControl(ID_PROZENT))->IsChecked();
  const char* shown = kafz->KAFZ_KZ_REIFEN[0] == 'P' ? "P" : "M";
  for (const int axle : {1, 2, 99}) {
    t_KVRRKARE* row = Achse(m_work, axle);
    if (row == nullptr) continue;
    t_ReifenPositionen pos;
    c_AchsReifen reifen(row);
    reifen.LiesPositionen(shown, &pos);
    bool changed = false;
    for (const t_Profilfeld& f : kTreads) {
      if (f.achse != axle || pos.pos[f.position].ind != 0 || m_controls.FindControl(f.id)->GetText().Len() == 0)
        continue;
      long value = std::lround(Betrag(f.id) * (shown[0] == 'P' ? 10 : 100));
      value = std::clamp(value, 0L, 32767L);
      changed = changed || value != pos.pos[f.position].wert;
      pos.pos[f.position].wert = static_cast<std::int16_t>(value);
    }
    if (changed) (void)reifen.SchreibePositionen(shown, &pos, row->KARE_PROFILTIEF);
  }
  Setze(kafz->KAFZ_KZ_REIFEN, prozent ? "P" : "M");

  // A tyre value typed by the user replaces the computed one.
  const double tyreValue = Betrag(ID_REIFENWERT);
  if (m_controls.FindControl(ID_REIFENWERT)->GetText().Len() > 0 && std::fabs(tyreValue - m_reifenwertGeladen) >= 0.005) {
    Setze(kafz->KAFZ_KZ_RWE_M, "M");
    kafz->KAFZ_RWE_GESAMT = tyreValue;
    m_reifenwertGeladen = tyreValue;
  }

  c_ZustandBewertung zb(m_work, false);
  m_rc = zb.SchreibeErgebnis();
  m_ergebnis = zb.Daten();
  m_ergebnis.reifenwertGesamt = zb.Reifen().gesamt;
  if (kafz->KAFZ_KZ_RWE_M[0] != 'M') {
    m_reifenwertGeladen = m_ergebnis.reifenwertGesamt;
    SetzeBetrag(ID_REIFENWERT, m_reifenwertGeladen);
  }
  m_controls.FindControl(ID_KOR_STERN)->SetText(String(kafz->KAFZ_KOR_FAK != 100 ? "*" : " "));
  ZeigeErgebnis();
}

void c_KKXZUS01::ZeigeErgebnis() {
  m_controls.FindControl(ID_VK)->SetText(ErgebnisText(m_ergebnis.vk));
  m_controls.FindControl(ID_HS)->SetText(ErgebnisText(m_ergebnis.handelsspanne));
  m_controls.FindControl(ID_EK)->SetText(ErgebnisText(m_ergebnis.ek));
  m_controls.FindControl(ID_MWST)->SetText(ErgebnisText(m_ergebnis.mwst));
}

RC c_KKXZUS01::Schreibe() {
  Uebernimm();
  t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ);
  t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_tree, GZ_KVRRKAIB);
  const t_KVRRKAFZ* work = Row<t_KVRRKAFZ>(m_work, GZ_KVRRKAFZ);
  const t_KVRRKAIB* workKaib = Row<t_KVRRKAIB>(m_work, GZ_KVRRKAIB);
  if (kafz == nullptr || work == nullptr) return RC_FAIL;
  // The tyre rows change hands whole: the working copy's list becomes the
  // case's, the case's old list goes with the copy.
  std::swap(m_tree->pHeads[GZ_KVRRKARE], m_work->pHeads[GZ_KVRRKARE]);
  *kafz = *work;
  if (kaib != nullptr && workKaib != nullptr) Setze(kaib->KAIB_KZ_INST_HS, workKaib->KAIB_KZ_INST_HS);
  return RC_OK;
}

void c_KKXZUS01::Layouts() {
  const auto hide = [this](std::initializer_list<std::uint16_t> ids) {
    for (const std::uint16_t id : ids)
      if (Window* control = m_controls.FindControl(id)) control->Show(false), control->Enable(false);
  };
  const auto disable = [this](std::initializer_list<std::uint16_t> ids) {
    for (const std::uint16_t id : ids)
      if (Window* control = m_controls.FindControl(id)) control->Enable(false);
  };
  // The market search needs German or neutral English reference data, its
  // scan German data, the scan switch and a vehicle other than a truck or
  // a motorcycle; the scan switch is not offered by this installation.
  if (!IN_IsLcid(1031, "CDB") && !IN_IsLcid(9, "CDB")) hide({ID_MARKTSUCHE});
  hide({ID_MARKTSCAN});
  const bool french = IN_IsLcid(1036, "CDB") != 0;
  if (french || std::string(cv2_szKdbCountry, 3) == "RO ") {
    disable({ID_REP_DURCHGEF, ID_REP_ERFORD});
  } else if (IN_IsLcid(1040, "CDB")) {
    // No value increase for repairs done and no diminished value.
    hide({40, ID_WERT_ERH, 103, ID_WERT_MIND, ID_REP_DURCHGEF});
  }
  if (!kxg_VA32Activator().IsActive()) hide({ID_MINDERWERT, ID_PRIVATIMPORT});
  const std::int16_t mode = Kxg_GetModus();
  if (mode != 2) {
    hide({ID_HONORAR, ID_LEASING, ID_BEMERKUNGEN});
  } else if (m_readOnly) {
    disable({ID_BEMERKUNGEN, ID_LEASING});
  }
  if (mode != 2 && mode != 3 && m_controls.FindControl(ID_INST_HS)->IsEnabled()) {
    static_cast<CheckBox*>(m_controls.FindControl(ID_INST_HS))->Check(false);
    hide({ID_INST_HS});
    Uebernimm();
  }
  if (m_readOnly) disable({ID_REP_DURCHGEF, ID_REP_ERFORD});
}

void c_KKXZUS01::SubDialog(std::uint16_t id) {
  Uebernimm();
  const kxzus_Calls& calls = kxzus_GetCalls();
  t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_work, GZ_KVRRKAFZ);
  static bool reported[7] = {};
  RC rc = RC_OK;
  switch (id) {
    case ID_REP_DURCHGEF:
    case ID_REP_ERFORD: {
      // The repair list works on the case itself; its amounts come back
      // through the case's valuation row.
      t_KVRRKAFZ* caseRow = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ);
      rc = calls.reparaturliste != nullptr
               ? calls.reparaturliste(this, m_tree, m_readOnly, id == ID_REP_DURCHGEF ? 'I' : 'R')
               : ut_NotWired("c_dlg_kxilnm01_Eingabe", &reported[0]);
      if (rc == RC_OK && caseRow != nullptr) {
        m_reparaturGeaendert = true;
        kafz->KAFZ_WERT_ERH = caseRow->KAFZ_WERT_ERH;
        std::memcpy(kafz->KAFZ_KZ_WE_ER_M, caseRow->KAFZ_KZ_WE_ER_M, sizeof kafz->KAFZ_KZ_WE_ER_M);
        kafz->KAFZ_INS_WE_S = caseRow->KAFZ_INS_WE_S;
        std::memcpy(kafz->KAFZ_KZ_INS_S_M, caseRow->KAFZ_KZ_INS_S_M, sizeof kafz->KAFZ_KZ_INS_S_M);
        kafz->KAFZ_PR_INS_WE = caseRow->KAFZ_PR_INS_WE;
        SetzeBetrag(ID_WERT_ERH, kafz->KAFZ_WERT_ERH);
        if (kafz->KAFZ_KZ_INS_S_I[0] != 'I') SetzeBetrag(ID_INS_WE_S, kafz->KAFZ_INS_WE_S);
      }
      break;
    }
    case ID_AUSSTATTUNG: {
      c_KXAUS01_Dlg equipment(this, m_work, m_readOnly, 0);
      if (equipment.Execute() == 0) SetzeBetrag(ID_FU_SO_WE, kafz->KAFZ_FU_SO_WE);
      break;
    }
    case ID_MINDERWERT: {
      double value = Betrag(ID_WERT_MIND);
      rc = calls.minderwert != nullptr ? calls.minderwert(this, m_work, !m_readOnly, &value)
                                       : ut_NotWired("c_dlg_mwert", &reported[1]);
      if (rc == RC_OK) SetzeBetrag(ID_WERT_MIND, value);
      break;
    }
    case ID_PRIVATIMPORT:
      rc = calls.privatImport != nullptr ? calls.privatImport(this, m_work) : ut_NotWired("c_DLG_PrivImp", &reported[2]);
      break;
    case ID_HONORAR:
      rc = calls.honorar != nullptr ? calls.honorar(this, m_work) : ut_NotWired("c_KXHON02", &reported[3]);
      break;
    case ID_LEASING: {
      double amount = kafz->KAFZ_INS_WE_S;
      rc = calls.leasing != nullptr ? calls.leasing(this, m_work, m_readOnly, &amount)
                                    : ut_NotWired("c_DLG_KXLEA02", &reported[4]);
      if (rc == RC_OK) {
        SetzeBetrag(ID_INS_WE_S, amount);
        Setze(kafz->KAFZ_KZ_INS_S_M, "M");
      }
      break;
    }
    case ID_MARKTSUCHE:
      rc = calls.marktsuche != nullptr ? calls.marktsuche(this, m_work) : ut_NotWired("market search", &reported[5]);
      break;
    case ID_MARKTSCAN:
      rc = calls.marktscan != nullptr ? calls.marktscan(m_work) : ut_NotWired("market scan", &reported[6]);
      break;
    default: break;
  }
  Uebernimm();
}

void c_KKXZUS01::OpenRemarksDialog() {
  Window* remark = m_controls.FindControl(ID_BEMERKUNG);
  c_dlg_Zust_Bem remarks(this, c_dlg_Zust_Bem::MODE_SELECT, remark->GetText().Std());
  if (remarks.Execute() != 0) return;
  remark->SetText(String(remarks.GetHandover().substr(0, 1024)));
  Uebernimm();
}

std::int16_t c_KKXZUS01::Execute() {
  if (m_rc != RC_OK && m_work == nullptr) return static_cast<std::int16_t>(m_rc);
  const std::int16_t result = ModalDialog::Execute();
  // Escape and the close box end with the toolkit's 0 as well: they cancel.
  return m_beendet ? result : Abbrechen();
}

std::int16_t c_KKXZUS01::Abbrechen() {
  m_beendet = true;
  // A repair-list input already wrote into the case: its figures are valued
  // again with the case as it stands now.
  if (!m_reparaturGeaendert) return 2;
  c_ZustandBewertung zb(m_tree, false);
  (void)zb.SchreibeErgebnis();
  return 0;
}

std::int32_t c_KKXZUS01::Kx_BemerkungFokus(void*) {
  // The dealer's mode keeps the remark small: it changes through the
  // remarks button there.
  if (Kxg_GetModus() != 2) static_cast<c_GrowableMultiLineEdit*>(m_controls.FindControl(ID_BEMERKUNG))->Grow();
  return 0;
}

std::int32_t c_KKXZUS01::Kx_BemerkungVerlassen(void*) {
  static_cast<c_GrowableMultiLineEdit*>(m_controls.FindControl(ID_BEMERKUNG))->Shrink();
  Uebernimm();
  return 0;
}

std::int32_t c_KKXZUS01::OnLoseFocus(void*) {
  Uebernimm();
  return 0;
}

std::int32_t c_KKXZUS01::OnCloseUp(utc_ComboBox* combo) {
  if (combo == m_controls.FindControl(ID_UNFALL)) UnfallRegel();
  Uebernimm();
  return 0;
}

std::int32_t c_KKXZUS01::OnClick(Button* button) {
  switch (m_controls.GetId(button)) {
    case ID_OK:
      m_beendet = true;
      EndDialog(static_cast<std::int16_t>(Schreibe()));
      break;
    case ID_CANCEL: EndDialog(Abbrechen()); break;
    case ID_REP_DURCHGEF:
    case ID_REP_ERFORD:
    case ID_AUSSTATTUNG:
    case ID_MARKTSUCHE:
    case ID_MARKTSCAN:
    case ID_MINDERWERT:
    case ID_PRIVATIMPORT:
    case ID_HONORAR:
    case ID_LEASING: SubDialog(m_controls.GetId(button)); break;
    case ID_BEMERKUNGEN: OpenRemarksDialog(); break;
    case ID_SERIE: Serienreifen(); break;
    case ID_REIFENDIALOG: (void)Kx_StarteReifendialog(true); break;
    case ID_RUNDERNEUERT: Runderneuert(); break;
    case ID_NOTRAD:
    case ID_PANNENSET: Notrad(m_controls.GetId(button)); break;
    case ID_MM:
    case ID_PROZENT: {
      // The unit switch shows the same treads in the other unit.
      const bool prozent = m_controls.GetId(button) == ID_PROZENT;
      static_cast<RadioButton*>(m_controls.FindControl(ID_PROZENT))->Check(prozent);
      static_cast<RadioButton*>(m_controls.FindControl(ID_MM))->Check(!prozent);
      Uebernimm();
      ZeigeReifen();
      break;
    }
    default: Uebernimm(); break;
  }
  return 0;
}
