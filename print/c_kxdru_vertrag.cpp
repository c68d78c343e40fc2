// The contract dialogs: their controls, the set-up from the cases and the
// user's defaults, the layout lists and the rules between the choices.
#include "print/c_kxdru_vertrag.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_layout.h"
#include "casestore/kxg_modes.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_printer.h"
#include "platform/ui/ui_res.h"
#include "platform/ui/ui_spin.h"
#include "print/c_kxdru01.h"
#include "print/kxdru06.h"
#include "tables/kvrrkdal.h"
#include "tables/kvrrkobe.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_list.h"

namespace {

bool IsCheckBox(int rolle) { return rolle <= VR_LAST_CHECKBOX; }
bool IsRadio(int rolle) { return rolle > VR_LAST_CHECKBOX && rolle <= VR_LAST_RADIO; }

// Boxes that choose a document: they count.
bool Gezaehlt(int rolle) {
  switch (rolle) {
    case VR_DOK16: case VR_FORMOPT: case VR_WEITER: case VR_NETTO: case VR_PROGNOSE: case VR_EXTRA1:
    case VR_EXTRA2: case VR_ZUSATZ:
      return false;
    default:
      return IsCheckBox(rolle);
  }
}

bool J(const char* flag) { return flag[0] == 'J'; }

bool Sprache(const char* code) { return std::memcmp(cv2_szKdbLanguage, code, 3) == 0; }
bool Land(const char* code) { return std::memcmp(cv2_szKdbCountry, code, 3) == 0; }

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The layout names of the rows of KVRRKDAL under the clause, in read order;
// the first result other than 0 ends the reading.
void LeseLayouts(const std::string& clause, utc_ComboBox* box) {
  t_KVRRKDAL row;
  (void)sql_KVRRKDAL_Init(&row);
  RC rc = sql_KVRRKDAL_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
  for (; rc == RC_OK; rc = sql_KVRRKDAL_CRead(cv2_lDbIdDisk, nullptr, &row)) {
    std::free(row.KDAL_DATEN.buffer);
    row.KDAL_DATEN.buffer = nullptr;
    if (box != nullptr) box->InsertEntry(String(Trim(row.KDAL_LAYOUT)));
    (void)sql_KVRRKDAL_Init(&row);
  }
  std::free(row.KDAL_DATEN.buffer);
  (void)sql_KVRRKDAL_CRead(cv2_lDbIdDisk, nullptr, nullptr);
}

std::string Ausschluss(const char* a, const char* b) {
  std::string s = " and KDAL_LAYOUT not in(";
  sql_AppendQuoted(s, a);
  s += ",";
  sql_AppendQuoted(s, b);
  return s + ")";
}

}  // namespace

c_KXDRU_Vertrag::c_KXDRU_Vertrag(const t_VertragDef& def, Window* parent, const std::vector<std::string>& cases,
                                 t_NdKVRRKAKT* tree, const std::int32_t* right)
    : c_SpinFieldHdl(parent, ResId(def.resId), false), m_def(def), m_pParent(parent), m_pTree(tree) {
  m_sel.nWaehrung = Kxg_GetWaehrungModus();
  m_accel = std::make_unique<Accelerator>(ResId(4861));
  m_accel->SetSelectHdl(tl_MakeLink<&c_KXDRU_Vertrag::FocusTasteHdl>(this));
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_accel.get());
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    Controls().Insert(ut_New(new utc_CtrlHook(ut_New(control, __FILE__, __LINE__), id, kind), __FILE__, __LINE__));
  };
  for (int r = 0; r < VR_COUNT; ++r) {
    const std::uint16_t id = Id(r);
    if (id == 0) continue;
    if (IsCheckBox(r)) add(new CheckBox(this, ResId(id)), id, KIND_CHECKBOX);
    else if (IsRadio(r)) add(new RadioButton(this, ResId(id)), id, 34);
    else if (r == VR_LAYOUTLISTE || r == VR_FORMLISTE) add(new utc_ComboBox(this, ResId(id)), id, KIND_COMBOBOX);
    else if (r == VR_FORMTEXT || r == VR_DRUCKERNAME) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
    else if (r == VR_KOPIEN) add(new SpinField(this, ResId(id)), id, 5);
    else if (r == VR_ABBRUCH) add(new CancelButton(this, ResId(id)), id, 37);
    else if (r == VR_HILFE) add(new HelpButton(this, ResId(id)), id, 36);
    else add(new PushButton(this, ResId(id)), id, KIND_PUSHBUTTON);
  }
  for (std::uint16_t id : m_def.texte) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  for (std::uint16_t id : m_def.rahmen) add(new GroupBox(this, ResId(id)), id, KIND_GROUPBOX);
  for (int r : {VR_FORMLISTE, VR_LAYOUTLISTE}) {
    auto* box = static_cast<utc_ComboBox*>(Ctl(r));
    box->Init(&Controls(), Link());
    box->SetCloseUpHdl(tl_MakeLink<&c_KXDRU_Vertrag::CloseUpLayout>(this));
  }
  const std::int16_t modus = Kxg_GetModus();
  if (m_def.kauf) {
    if (modus == 1 || modus == 6) {
      SetText(String(res_String(4762, 41)));
    } else {
      for (int r : {VR_WERT_BEIDE, VR_WERT_WB}) {
        Enable(r, false);
        Hide(r);
      }
    }
    if (Sprache("I  ")) {
      for (int r : {VR_ANKAUF, VR_BESTELL}) {
        Enable(r, false);
        Hide(r);
      }
    }
  }
  Controls().Complete(Id(VR_DRUCKEN), m_accel.get(), 1, this);
  Kxg_PositioniereFenster(this, nullptr, nullptr);

  for (int r = 0; r <= VR_LAST_RADIO; ++r) {
    if (Window* w = Ctl(r)) {
      static_cast<Button*>(w)->SetClickHdl(IsCheckBox(r) ? tl_MakeLink<&c_KXDRU_Vertrag::ClickCheckBox>(this)
                                                         : tl_MakeLink<&c_KXDRU_Vertrag::ClickRadioButton>(this));
    }
  }
  static_cast<Button*>(Ctl(VR_EINRICHTEN))->SetClickHdl(tl_MakeLink<&c_KXDRU_Vertrag::ClickDruckerEinrichten>(this));
  for (int r : {VR_DRUCKEN, VR_VORSCHAU, VR_PDF})
    static_cast<Button*>(Ctl(r))->SetClickHdl(tl_MakeLink<&c_KXDRU_Vertrag::DruckenHdl>(this));
  static_cast<Control*>(Ctl(VR_KOPIEN))->SetLoseFocusHdl(tl_MakeLink<&c_KXDRU_Vertrag::KopienVerlassen>(this));
  (void)AddSpinField(Id(VR_KOPIEN), 1, 1, 99, 1);
  static_cast<Edit*>(Ctl(VR_KOPIEN))->SetMaxTextLen(2);

  FuelleLayoutListen();
  (void)SetSpinValue(Id(VR_KOPIEN), m_sel.nKopien);
  m_nInitRc = InitAuswahl(cases);

  m_sel.bEinkauf = m_def.kauf;
  m_sel.bWiederbeschaffung = !m_def.kauf;
  ZeigeWertart();
  Check(VR_WAEHR_LAND, m_sel.nWaehrung == 2);
  Check(VR_WAEHR_EURO, m_sel.nWaehrung == 1);
  Check(VR_ZUSATZ, m_sel.bZusatzwaehrung);
  for (std::uint16_t id : m_def.texte) {
    // The currency's own text goes with its radios.
    if (id == (m_def.kauf ? 79 : 70)) Controls().FindControl(id)->Hide();
  }
  for (int r : {VR_WAEHR_LAND, VR_WAEHR_EURO, VR_ZUSATZ}) {
    Enable(r, false);
    Hide(r);
  }
  Check(VR_NETTO, m_sel.bGfbEndwertNetto);
  Check(VR_VERTRAG_MIT, m_sel.bVertragsoption);
  Check(VR_VERTRAG_OHNE, !m_sel.bVertragsoption);
  Check(VR_PROGNOSE, m_sel.bGfbPrognose);
  Check(VR_DOK16, false);

  if (right != nullptr) {
    const bool voll = *right == 2;
    const std::vector<int> rollen = m_def.kauf ? std::vector<int>{VR_FORM, VR_DOK9, VR_DOK17, VR_DOK10, VR_K50, VR_K51,
                                                                   VR_K52, VR_K53, VR_ANKAUF, VR_BESTELL, VR_DOK23}
                                               : std::vector<int>{VR_DOK9, VR_FORM};
    for (int r : rollen) Enable(r, voll);
  } else if (Sprache("E  ")) {
    for (int r : {VR_DOK11, VR_FREMD}) {
      Enable(r, false);
      Hide(r);
    }
  } else if (!m_def.kauf && Sprache("PL ")) {
    Enable(VR_DIFF2, false);
    Hide(VR_DIFF2);
  }
  if (m_def.kauf) {
    if (Land("A  ")) {
      utc_ControlList* list = &Controls();
      Kxg_VerschiebeControls(list, Point{0, -4}, {58});
      Kxg_VerschiebeControls(list, Point{0, -6}, {90});
      Kxg_VerschiebeControls(list, Point{0, 12}, {41, 88});
      Kxg_VerschiebeControls(list, Point{0, 10}, {42, 43});
      Kxg_VerschiebeControls(list, Point{0, 9}, {44, 45});
      Kxg_VerschiebeControls(list, Point{5, 0}, {87, 43, 88, 45, 52, 53, 54, 56, 57, 73});
    } else {
      Enable(VR_DOK17, false);
      Hide(VR_DOK17);
    }
    (void)ClickCheckBox(Ctl(VR_FORMOPT));
  }
  for (int r : {VR_NETTO, VR_PROGNOSE, VR_EXTRA1, VR_EXTRA2, VR_DOK16, VR_VERTRAG_OHNE, VR_VERTRAG_MIT, VR_FORMOPT,
                VR_LAYOUTLISTE, VR_FORMLISTE, VR_FORMTEXT, VR_DIFF1, VR_DIFF2, VR_DIFF3})
    Enable(r, false);
}

c_KXDRU_Vertrag::~c_KXDRU_Vertrag() {
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_accel.get());
}

// Cursor keys move between the output buttons, Tab and Shift+Tab along all
// controls.
std::int32_t c_KXDRU_Vertrag::FocusTasteHdl(Accelerator* accel) {
  const std::uint16_t code = accel->GetCurItemId();
  const KeyEvent key(0, accel->GetCurKeyCode());
  if (code >= 1 && code <= 4) {
    Controls().SwitchFocus(key, m_def.fokusKnoepfe.data());
    return 1;
  }
  if (code == 10 || code == 11) {
    Controls().SwitchFocus(key, m_def.fokusAlle.data());
    return 1;
  }
  return 0;
}

RC c_KXDRU_Vertrag::Run() {
  if (m_nInitRc != RC_OK) return m_nInitRc;
  return rc_From(static_cast<std::uint16_t>(Execute()));
}

Window* c_KXDRU_Vertrag::Ctl(int rolle) const {
  const std::uint16_t id = Id(rolle);
  return id == 0 ? nullptr : const_cast<c_KXDRU_Vertrag*>(this)->Controls().FindControl(id);
}

bool c_KXDRU_Vertrag::IsChecked(int rolle) const {
  Window* w = Ctl(rolle);
  if (auto* box = dynamic_cast<CheckBox*>(w)) return box->IsChecked();
  if (auto* radio = dynamic_cast<RadioButton*>(w)) return radio->IsChecked();
  return false;
}

bool c_KXDRU_Vertrag::IsEnabled(int rolle) const {
  const Window* w = Ctl(rolle);
  return w != nullptr && w->IsEnabled();
}

void c_KXDRU_Vertrag::Check(int rolle, bool on) {
  Window* w = Ctl(rolle);
  if (auto* box = dynamic_cast<CheckBox*>(w)) box->Check(on);
  else if (auto* radio = dynamic_cast<RadioButton*>(w)) radio->Check(on);
}

void c_KXDRU_Vertrag::Enable(int rolle, bool on) {
  Window* w = Ctl(rolle);
  if (w == nullptr) return;
  if (auto* parts = dynamic_cast<utc_MultiPartControl*>(w)) parts->EnableAll(on);
  else w->Enable(on);
}

void c_KXDRU_Vertrag::Hide(int rolle) {
  Window* w = Ctl(rolle);
  if (w == nullptr) return;
  if (auto* parts = dynamic_cast<utc_MultiPartControl*>(w)) parts->ShowAll(false);
  else w->Hide();
}

bool* c_KXDRU_Vertrag::Flag(int rolle) {
  switch (rolle) {
    case VR_GFB: return &m_sel.bGfb;
    case VR_DOK9: return &m_sel.bDok9;
    case VR_DOK16: return &m_sel.bDok16;
    case VR_DOK17: return &m_sel.bDok17;
    case VR_DOK10: return &m_sel.bDok10;
    case VR_DOK14: return &m_sel.bDok14;
    case VR_DOK11: return &m_sel.bDok11;
    case VR_FREMD: return &m_sel.bFremdKalk;
    case VR_K50: return &m_sel.bKalk[0];
    case VR_K51: return &m_sel.bKalk[1];
    case VR_K52: return &m_sel.bKalk[2];
    case VR_K53: return &m_sel.bKalk[3];
    case VR_DOK12: return &m_sel.bDok12;
    case VR_ANKAUF: return &m_sel.bAnkaufvertrag;
    case VR_BESTELL: return &m_sel.bBestellung;
    case VR_DOK23: return &m_sel.bDok23;
    case VR_FORM: return &m_sel.bFormDruck;
    case VR_FORMOPT: return &m_sel.bFormOption;
    case VR_LAYOUT: return &m_sel.bLayoutDruck;
    case VR_WEITER: return &m_sel.bWeiter;
    case VR_NETTO: return &m_sel.bGfbEndwertNetto;
    case VR_PROGNOSE: return &m_sel.bGfbPrognose;
    case VR_EXTRA1: return &m_sel.bGfbExtra1;
    case VR_EXTRA2: return &m_sel.bGfbExtra2;
    case VR_ZUSATZ: return &m_sel.bZusatzwaehrung;
    default: return nullptr;
  }
}

std::int32_t c_KXDRU_Vertrag::ClickCheckBox(Window* control) {
  const std::uint16_t id = Controls().GetId(control);
  int rolle = -1;
  for (int r = 0; r <= VR_LAST_CHECKBOX; ++r) {
    if (Id(r) == id && id != 0) rolle = r;
  }
  if (rolle < 0) return 0;
  ApplyCheckBox(rolle, IsChecked(rolle));
  if (m_def.kauf) {
    const bool vertrag = m_sel.bAnkaufvertrag || m_sel.bBestellung || m_sel.bLayoutDruck;
    Enable(VR_VERTRAG_MIT, vertrag);
    Enable(VR_VERTRAG_OHNE, vertrag);
  }
  UpdateButtons();
  return 0;
}

// The rule of one box: its field, the count and what it enables.
void c_KXDRU_Vertrag::ApplyCheckBox(int rolle, bool on) {
  if (Gezaehlt(rolle)) {
    if (on) ++m_nDokumente;
    else if (m_nDokumente > 0) --m_nDokumente;
  }
  if (bool* flag = Flag(rolle)) *flag = on;
  switch (rolle) {
    case VR_GFB:
      if (m_def.kauf) {
        const bool formText = IsFormulardruckTV();
        Enable(VR_NETTO, on);
        Enable(VR_PROGNOSE, on);
        m_sel.bGfbExtra1 = on && !formText;
        Enable(VR_EXTRA1, m_sel.bGfbExtra1);
        Check(VR_EXTRA1, on);
        m_sel.bGfbExtra2 = on && m_bFahrzeugart2 && !formText;
        Enable(VR_EXTRA2, m_sel.bGfbExtra2);
        Check(VR_EXTRA2, on && m_bFahrzeugart2);
      } else {
        Enable(VR_PROGNOSE, on);
        Enable(VR_NETTO, on && m_bRegel);
        const bool diff = on && m_bDiff && m_sel.bWiederbeschaffung && !m_sel.bEinkauf;
        for (int r : {VR_DIFF1, VR_DIFF2, VR_DIFF3}) Enable(r, diff);
      }
      break;
    case VR_DOK9:
      m_sel.bDok9 = on && !m_sel.bDok16;
      Enable(VR_DOK16, on);
      if (!on) {
        Check(VR_DOK16, false);
        m_sel.bDok16 = false;
      }
      break;
    case VR_DOK16:
      m_sel.bDok9 = !on && IsChecked(VR_DOK9);
      break;
    case VR_FORM: {
      Enable(VR_FORMOPT, on);
      Enable(VR_FORMLISTE, on);
      Enable(VR_FORMTEXT, on);
      auto* box = static_cast<utc_ComboBox*>(Ctl(VR_FORMLISTE));
      if (on) {
        box->SetText(String(m_sel.sFormLayout));
        Check(VR_FORMOPT, m_sel.bFormOption);
      } else {
        // The form layout and option keep their values for the next tick.
        box->SetText(String());
        Check(VR_FORMOPT, false);
      }
      break;
    }
    case VR_LAYOUT:
      Enable(VR_LAYOUTLISTE, on);
      break;
    default:
      break;
  }
}

std::int32_t c_KXDRU_Vertrag::ClickRadioButton(Window* control) {
  const std::uint16_t id = Controls().GetId(control);
  int rolle = -1;
  for (int r = VR_LAST_CHECKBOX + 1; r <= VR_LAST_RADIO; ++r) {
    if (Id(r) == id && id != 0) rolle = r;
  }
  switch (rolle) {
    case VR_WERT_EK: case VR_WERT_KEINE: case VR_WERT_BEIDE: case VR_WERT_WB:
      m_sel.bEinkauf = rolle == VR_WERT_EK || rolle == VR_WERT_BEIDE;
      m_sel.bWiederbeschaffung = rolle == VR_WERT_BEIDE || rolle == VR_WERT_WB;
      ZeigeWertart();
      if (!m_def.kauf) {
        const bool diff = m_sel.bGfb && m_bDiff && rolle == VR_WERT_WB;
        for (int r : {VR_DIFF1, VR_DIFF2, VR_DIFF3}) Enable(r, diff);
      }
      break;
    case VR_WAEHR_LAND: case VR_WAEHR_EURO:
      m_sel.nWaehrung = rolle == VR_WAEHR_LAND ? 2 : 1;
      break;
    case VR_VERTRAG_MIT: case VR_VERTRAG_OHNE:
      m_sel.bVertragsoption = rolle == VR_VERTRAG_MIT;
      Check(VR_VERTRAG_MIT, m_sel.bVertragsoption);
      Check(VR_VERTRAG_OHNE, !m_sel.bVertragsoption);
      break;
    case VR_DIFF1: case VR_DIFF2: case VR_DIFF3:
      m_sel.nDiffModus = rolle - VR_DIFF1 + 1;
      for (int r : {VR_DIFF1, VR_DIFF2, VR_DIFF3}) Check(r, r == rolle);
      break;
    default:
      break;
  }
  return 0;
}

// Exactly the value-kind radio of the two flags is on.
void c_KXDRU_Vertrag::ZeigeWertart() {
  const int an = m_sel.bEinkauf ? (m_sel.bWiederbeschaffung ? VR_WERT_BEIDE : VR_WERT_EK)
                                : (m_sel.bWiederbeschaffung ? VR_WERT_WB : VR_WERT_KEINE);
  for (int r : {VR_WERT_EK, VR_WERT_KEINE, VR_WERT_BEIDE, VR_WERT_WB}) Check(r, r == an);
}

void c_KXDRU_Vertrag::UpdateButtons() {
  Enable(VR_DRUCKEN, m_nDokumente >= 1);
  Enable(VR_PDF, m_nDokumente >= 1);
  Enable(VR_VORSCHAU, m_nDokumente == 1);
}

std::int32_t c_KXDRU_Vertrag::KopienVerlassen(Window*) {
  // A refused text keeps the last valid number of copies.
  if (CheckSpinField(Id(VR_KOPIEN))) m_sel.nKopien = static_cast<std::uint16_t>(GetSpinValue(Id(VR_KOPIEN)));
  return 0;
}

std::int32_t c_KXDRU_Vertrag::CloseUpLayout(utc_ComboBox* box) {
  const std::string text = box->GetText().Std();
  if (box == Ctl(VR_LAYOUTLISTE)) m_sel.sLayout = text;
  else if (box == Ctl(VR_FORMLISTE)) m_sel.sFormLayout = text;
  return 1;
}

std::int32_t c_KXDRU_Vertrag::ClickDruckerEinrichten(Window*) {
  const bool neu = m_pDrucker == nullptr;
  if (neu) m_pDrucker = std::make_unique<Printer>();
  PrinterSetupDialog setup(this, m_pDrucker.get());
  if (setup.Execute()) {
    Ctl(VR_DRUCKERNAME)->SetText(m_pDrucker->GetName());
  } else if (neu) {
    m_pDrucker.reset();
  }
  return 0;
}

// Both lists in one read transaction; without it both stay empty and
// nothing is hidden.
void c_KXDRU_Vertrag::FuelleLayoutListen() {
  auto* layouts = static_cast<utc_ComboBox*>(Ctl(VR_LAYOUTLISTE));
  auto* formulare = static_cast<utc_ComboBox*>(Ctl(VR_FORMLISTE));
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return;
  std::string clause = "where KDAL_ABFRAGE=";
  sql_AppendQuoted(clause, res_String(4977, 57));
  std::string ausschluss = Ausschluss("Bestellung", "Gebrauchtwagenankauf");
  if (Land("D  ")) ausschluss += Ausschluss("KVR-Bestellung", "KVR-Ankaufvertrag");
  else if (Land("TR ")) ausschluss += Ausschluss("KVR-sipari\xFEi", "KVR-sat\xFDn alma mukavelesi");
  LeseLayouts(clause + ausschluss, layouts);
  if (layouts->GetEntryCount() > 0) {
    m_sel.sLayout = layouts->GetEntry(0).Std();
    layouts->SetTextAndSelect(String(m_sel.sLayout));
  } else {
    layouts->HideAll();
    Hide(VR_LAYOUT);
  }
  std::string form = "where KDAL_ABFRAGE=";
  sql_AppendQuoted(form, res_String(4977, 56));
  LeseLayouts(form, formulare);
  m_sel.sFormLayout = formulare->GetEntryCount() > 0 ? formulare->GetEntry(0).Std() : std::string();
  formulare->SetText(String());
  (void)sql_TaAbort(ta);
}

RC c_KXDRU_Vertrag::InitAuswahl(const std::vector<std::string>& cases) {
  m_faelle.clear();
  for (const std::string& az : cases) m_faelle.push_back(Trim(az));
  if (m_def.kauf) {
    m_bFahrzeugart2 = Dru_HatFahrzeugart(2, m_pTree, m_faelle);
  } else {
    m_bRegel = Dru_HatSteuerKz("R", m_pTree, m_faelle);
    m_bDiff = Dru_HatSteuerKz("D", m_pTree, m_faelle);
  }
  std::int32_t ta = -1;
  RC rc = sql_TaStartLevel(&ta, 1);
  if (rc == RC_OK) {
    t_KVRRKOBE obe{};
    (void)sql_KVRRKOBE_Init(&obe);
    obe.KOBE_BENU = cv2_nCurrentUser;
    rc = sql_KVRRKOBE_Read(cv2_lDbIdDisk, &obe);
    (void)sql_TaAbort(ta);
    if (rc == RC_OK && m_def.kauf) {
      auto preset = [this](int rolle, bool on) {
        Check(rolle, on);
        *Flag(rolle) = on;
        if (on && Gezaehlt(rolle)) ++m_nDokumente;
      };
      preset(VR_GFB, J(obe.KOBE_KZ_BW_DR));
      preset(VR_NETTO, obe.KOBE_KZ_B_N_BW[0] == 'N');
      preset(VR_DOK14, J(obe.KOBE_KZ_AV_DR));
      preset(VR_DOK11, J(obe.KOBE_KZ_I_LI_DR));
      preset(VR_WEITER, J(obe.KOBE_KZ_IG_DR_F));
      // A stored number below 1 (also a negative one) prints one copy.
      const int kopien = obe.KOBE_ANZ_DR_BW;
      m_sel.nKopien = static_cast<std::uint16_t>(kopien < 1 ? 1 : kopien > 99 ? 99 : kopien);
      (void)SetSpinValue(Id(VR_KOPIEN), m_sel.nKopien);
    } else if (rc == RC_OK && m_bRegel) {
      m_sel.bGfbEndwertNetto = obe.KOBE_KZ_B_N_BW[0] == 'N';
      Check(VR_NETTO, m_sel.bGfbEndwertNetto);
    }
    if (rc == RC_NOROW) rc = RC_OK;
  }
  if (!m_def.kauf && m_bDiff) {
    m_sel.nDiffModus = 1;
    Check(VR_DIFF1, true);
  }
  UpdateButtons();
  return rc;
}
