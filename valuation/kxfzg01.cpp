// The vehicle data dialog: its controls, the rules that show, hide and lock
// them, and the handlers of the user's input. Loading, storing and the
// checks of OK are in kxfzg01_daten.cpp.
#include "valuation/kxfzg01.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/utc_string.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_lists.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkakt.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_date.h"
#include "toolkit/utc_num.h"
#include "valuation/kxfzg_bilder.h"
#include "vehicle/c_mileageextension.h"
#include "vehicle/c_va32activator.h"

namespace {

constexpr std::uint16_t DLG_KXFZG = 4316;
constexpr std::uint16_t ACC_KXFZG = 4816;
constexpr std::uint16_t MSG = 4416;
constexpr std::int32_t KIND_RADIO = 34;
constexpr std::int32_t KIND_SPIN = 5;
constexpr std::int32_t KIND_HELP = 36;
constexpr std::int32_t KIND_CANCEL = 37;
constexpr std::int32_t KIND_INFOBUTTON = 33;

constexpr std::uint16_t kLabels[] = {31,  33,  35,  37,  40,  41,  45,  48,  56,  60,  61,  63,  65,  67,
                                     70,  71,  73,  75,  77,  79,  80,  82,  84,  88,  90,  92,  93,  95,
                                     97,  99,  104, 106, 107, 115, 118, 120, 122, 123, 125, 136, 138, 141,
                                     143, 145, 147, 150, 152, 154, 156, 158, 160, 166};
constexpr std::uint16_t kNumFields[] = {46, 49, 50, 51, 133, 135, 59, 62, 64, 66, 72, 74, 76,
                                        78, 83, 86, 89, 91, 55, 142, 144, 146};
// Fields whose trailing blanks are cut and whose number is checked when they
// lose the focus.
constexpr std::uint16_t kNumCheck[] = {51, 55, 59, 62, 64, 66, 72, 74, 76, 78, 83, 86, 89, 91, 142, 144, 146};
// The order Tab follows through the fields; cursor keys move among the buttons.
constexpr std::uint16_t kFeldFolge[] = {32, 34, 38, 42, 43, 44, 49, 50, 51, 46, 137, 132, 131, 52, 53, 133, 135,
                                        57, 58, 59, 62, 64, 66, 116, 72, 74, 76, 78, 81, 83, 86, 85, 89, 91,
                                        94, 96, 98, 142, 144, 55, 146, 100, 101, 102, 103, 105, 151, 153, 155,
                                        157, 126, 167, 110, 111, 112, 113, 114};
constexpr utc_FocusRow kKnopfFolge[] = {{110, 114, 111, 114, 111}, {111, 110, 112, 110, 112},
                                        {112, 111, 113, 111, 113}, {113, 112, 114, 112, 114},
                                        {114, 113, 110, 113, 110}, {0, 0, 0, 0, 0}};

std::vector<utc_FocusRow> FeldFolge() {
  std::vector<utc_FocusRow> rows;
  const std::size_t n = std::size(kFeldFolge);
  for (std::size_t i = 0; i < n; ++i)
    rows.push_back({kFeldFolge[i], kFeldFolge[(i + n - 1) % n], kFeldFolge[(i + 1) % n], 0, 0});
  rows.push_back({0, 0, 0, 0, 0});
  return rows;
}

}  // namespace

c_KXFZG::c_KXFZG(Window* parent, t_NdKVRRKAKT* tree, bool changeNotice)
    : c_SpinFieldHdl(parent, ResId(DLG_KXFZG), false), m_pTree(tree), m_bAenderung(changeNotice),
      m_pKstoffe(std::make_unique<c_kxgKVRRMSKA_List>()), m_pFarben(std::make_unique<c_KVRRMSFB_List>()),
      m_pPolster(std::make_unique<c_kxgPolsterSchemaList>()),
      m_pPolsterArten(std::make_unique<c_kxgPolsterArtenList>()) {
  m_pMileage = c_MileageExtension::Instance(tree);
  m_pAccel = std::make_unique<Accelerator>(ResId(ACC_KXFZG));
  m_pAccel->SetSelectHdl(tl_MakeLink<&c_KXFZG::AccelHandler>(this));
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_pAccel.get());
  BaueMaske();
}

c_KXFZG::~c_KXFZG() {
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_pAccel.get());
  c_MileageExtension::FreeInstance();
}

bool c_KXFZG::Land(const char* code) const { return std::memcmp(cv2_szKdbCountry, code, 3) == 0; }

utc_NumericField* c_KXFZG::Num(std::uint16_t id) const { return dynamic_cast<utc_NumericField*>(Feld(id)); }
utc_DateField* c_KXFZG::Datum(std::uint16_t id) const { return dynamic_cast<utc_DateField*>(Feld(id)); }
utc_ComboBox* c_KXFZG::Combo(std::uint16_t id) const { return dynamic_cast<utc_ComboBox*>(Feld(id)); }

// Shows or hides the controls now, also before the dialog is on the screen.
void c_KXFZG::Zeige(bool show, std::initializer_list<std::uint16_t> ids) {
  for (std::uint16_t id : ids) {
    if (auto* combo = Combo(id)) combo->ShowAll(show);
    else if (Window* w = Feld(id)) w->Show(show);
  }
}

bool c_KXFZG::Checked(std::uint16_t id) const {
  if (const auto* box = dynamic_cast<const CheckBox*>(Feld(id))) return box->IsChecked();
  if (const auto* radio = dynamic_cast<const RadioButton*>(Feld(id))) return radio->IsChecked();
  return false;
}

void c_KXFZG::Check(std::uint16_t id, bool check) {
  if (auto* box = dynamic_cast<CheckBox*>(Feld(id))) box->Check(check);
  if (auto* radio = dynamic_cast<RadioButton*>(Feld(id))) radio->Check(check);
}

String c_KXFZG::Text(std::uint16_t id) const {
  const Window* w = Feld(id);
  return w != nullptr ? String(Kxg_StrTrim(w->GetText().Std())) : String();
}

// The field's number, 0 when it holds none.
double c_KXFZG::Wert(std::uint16_t id) const {
  utc_NumericField* field = Num(id);
  if (field == nullptr || Text(id).IsEmpty()) return 0;
  const double value = field->GetValue(true);
  return field->IsValid() ? value : 0;
}

void c_KXFZG::BaueMaske() {
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    Controls().Insert(new utc_CtrlHook(control, id, kind));
  };
  add(new FixedText(this, ResId(ID_INFO)), ID_INFO, KIND_FIXEDTEXT);
  for (std::uint16_t id : {ID_ERSTZUL, ID_BJ_KAT, ID_KM_TEXT, ID_ACHSEN, ID_STEU_SATZ, ID_STEU_BETR, ID_NOVA})
    add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  for (std::uint16_t id : kLabels) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  add(new c_EDITUPPER(this, ResId(ID_KENNZ)), ID_KENNZ, KIND_EDIT);
  add(new c_EDITUPPER(this, ResId(ID_BRIEF)), ID_BRIEF, KIND_EDIT);
  add(new Edit(this, ResId(ID_FARBE_FREI)), ID_FARBE_FREI, KIND_EDIT);
  for (std::uint16_t id : {ID_MOTOR, ID_TEXT, ID_POLSTER_TEXT, ID_POLSTERART_TEXT})
    add(new utc_Edit(this, ResId(id)), id, KIND_UTCEDIT);
  add(new utc_DateField(this, ResId(ID_BJ), DATETYPE_YEAR), ID_BJ, KIND_DATEFIELD);
  const std::int32_t huType = kxg_VA32Activator().IsActive() ? DATETYPE_DAY : DATETYPE_MONTH;
  add(new utc_DateField(this, ResId(ID_HU), huType), ID_HU, KIND_DATEFIELD);
  for (std::uint16_t id : {ID_AU, ID_BSU}) add(new utc_DateField(this, ResId(id), DATETYPE_MONTH), id, KIND_DATEFIELD);
  for (std::uint16_t id : {ID_INSP_LETZT, ID_INSP_NAECHST})
    add(new utc_DateField(this, ResId(id), DATETYPE_DAY), id, KIND_DATEFIELD);
  for (std::uint16_t id : kNumFields) add(new utc_NumericField(this, ResId(id)), id, KIND_NUMFIELD);
  for (std::uint16_t id : {ID_SITZE, ID_TUEREN, ID_ZYL}) add(new c_POSITIVE_SPINFIELD(this, ResId(id)), id, KIND_SPIN);
  for (std::uint16_t id : {ID_INSP_KM, ID_INSP_DATUM, ID_LAD_VOL, ID_LAD_MASS})
    add(new RadioButton(this, ResId(id)), id, KIND_RADIO);
  for (std::uint16_t id : {ID_SCHECKHEFT, ID_METALLIC, ID_SONDER, ID_PKW})
    add(new CheckBox(this, ResId(id)), id, KIND_CHECKBOX);
  const std::uint16_t combos[] = {ID_KSTOFF, ID_FARBE, ID_FARBTON, ID_POLSTER, ID_POLSTERART, ID_NUTZUNG};
  for (std::uint16_t id : combos) add(new utc_ComboBox(this, ResId(id)), id, KIND_COMBOBOX);
  for (std::uint16_t id : {ID_GEWICHT, ID_BILDER, ID_KAMERA, ID_OK}) add(new PushButton(this, ResId(id)), id, KIND_PUSHBUTTON);
  add(new PushButton(this, ResId(ID_INFO_VERBR)), ID_INFO_VERBR, KIND_INFOBUTTON);
  add(new CancelButton(this, ResId(ID_CANCEL)), ID_CANCEL, KIND_CANCEL);
  add(new HelpButton(this, ResId(ID_HELP)), ID_HELP, KIND_HELP);
  for (std::uint16_t id : combos) Combo(id)->Init(&Controls(), Link());

  const t_KVRRKAFH* fh = gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]);
  const std::int8_t art = fh != nullptr ? fh->KAFH_FZA_MA : 0;
  if (art == 5 || art == 8) Controls().Enable(false, ID_PKW, 0);
  if (art == 4 || !Land("D  ")) {
    Controls().Enable(false, ID_PKW, 0);
    Zeige(false, {ID_PKW});
  }
  Controls().Complete(ID_KENNZ, m_pAccel.get(), 1, this);
  Kxg_PositioniereFenster(this);
  if (Land("D  ")) Controls().SetFieldColors(2, ID_HU, ID_FARBE, 0);
  else Controls().SetFieldColors(2, ID_HU, ID_FARBE, ID_AU, 0);

  m_aFocusAlt = Controls().SetFocusHdl(tl_MakeLink<&c_KXFZG::CommonFocusHandler>(this));
  Num(ID_KW)->SetModifyHdl(tl_MakeLink<&c_KXFZG::KwModifyHdl>(this));
  for (std::uint16_t id : {ID_GES_GEW, ID_LEER_GEW, ID_ZULADUNG})
    Num(id)->SetModifyHdl(tl_MakeLink<&c_KXFZG::ModifyHdl>(this));
  static_cast<utc_Edit*>(Feld(ID_MOTOR))->SetModifyHdl(tl_MakeLink<&c_KXFZG::ModifyHdl>(this));
  for (std::uint16_t id : {ID_KSTOFF, ID_FARBE}) Combo(id)->SetCloseUpHdl(tl_MakeLink<&c_KXFZG::ComboCloseUpHdl>(this));
  for (std::uint16_t id : {ID_GEWICHT, ID_BILDER, ID_KAMERA, ID_OK, ID_CANCEL, ID_INFO_VERBR, ID_LAD_VOL, ID_LAD_MASS,
                           ID_INSP_KM, ID_INSP_DATUM, ID_METALLIC, ID_SONDER})
    static_cast<Button*>(Feld(id))->SetClickHdl(tl_MakeLink<&c_KXFZG::CommonClickHdl>(this));

  const t_KVRRKAKT* kt = m_pTree->pData;
  const std::int32_t minZyl = kt != nullptr && kt->KAKT_ERF[0] == 'm' ? 0 : 1;
  (void)AddSpinField(ID_SITZE, 1, 0, 99, 0);
  (void)AddSpinField(ID_TUEREN, 1, 0, 12, 0);
  (void)AddSpinField(ID_ZYL, 1, minZyl, 20, minZyl);
  Kx_SetTextLen();
  if (fh != nullptr) {
    if (fh->KAFH_KA_KUERZEL_ind == 0) m_sKstoffAlt = Kxg_StrTrim(fh->KAFH_KA_KUERZEL);
    if (fh->KAFH_FB_KUERZEL_ind == 0) m_sFarbeAlt = Kxg_StrTrim(fh->KAFH_FB_KUERZEL);
  }
  Kx_AzInMaske();
  GewichtKnopf();
  Kx_SperreKatalogwerte();
  Feld(ID_KAMERA)->Enable();
  Feld(ID_KAMERA)->Show();
  Kx_SichtbarkeitLand();
  Nutzungszeile();
  m_bFertig = true;
}

void c_KXFZG::Kx_SetTextLen() {
  const struct {
    std::uint16_t id, len;
  } lengths[] = {{ID_KENNZ, 30}, {ID_MOTOR, 6},   {ID_FARBE_FREI, 30},   {ID_BRIEF, 10},
                 {ID_KW, 4},     {ID_PS, 4},      {ID_POLSTER_TEXT, 100}, {ID_POLSTERART_TEXT, 60}};
  for (const auto& l : lengths) static_cast<Edit*>(Feld(l.id))->SetMaxTextLen(l.len);
}

std::int16_t c_KXFZG::Execute() {
  if (m_pKstoffe->GetState() != RC_OK) return static_cast<std::int16_t>(m_pKstoffe->GetState());
  Controls().Enable(m_bMetallicMoeglich, ID_METALLIC, 0);
  Controls().Enable(m_bSonderlack, ID_SONDER, 0);
  Combo(ID_FARBTON)->EnableAll(m_bFarbton);
  Feld(ID_FARBE_FREI)->Enable();
  return c_SpinFieldHdl::Execute();
}

// Unless the vehicle was entered by hand, the catalogue's values are shown
// but not changed here.
void c_KXFZG::Kx_SperreKatalogwerte() {
  const t_KVRRKAKT* kt = m_pTree->pData;
  if (kt != nullptr && kt->KAKT_ERF[0] == 'm') return;
  Controls().Enable(false, ID_BJ, ID_KW, ID_CCM, ID_TYP_VOLL, ID_TYP_TEIL, ID_TYP_HAFT, 0);
  static_cast<Edit*>(Feld(ID_ZYL))->SetReadOnly(true);
  const t_KVRRKAFH* fh = gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]);
  if (fh != nullptr && (fh->KAFH_FZA_MA_2 == 5 || fh->KAFH_FZA_MA_2 == 8))
    static_cast<Edit*>(Feld(ID_TUEREN))->SetReadOnly(true);
}

void c_KXFZG::Kx_SichtbarkeitLand() {
  if (!Land("D  ") && !Land("A  ")) {
    Controls().Enable(false, 125, ID_BRIEF, 0);
    Zeige(false, {125, ID_BRIEF});
  }
  Zeige(Land("A  "), {158, ID_NOVA});
  if (!Land("D  ")) {
    Controls().Enable(false, 138, 0);
    Zeige(false, {138});
  }
  const t_KVRRKAFH* fh = gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]);
  const std::int8_t art = fh != nullptr ? fh->KAFH_FZA_MA : 0;
  const bool vorStichtag = fh != nullptr && fh->KAFH_ERSTZUL_ind == 0 &&
                           sqlt_DtGet(fh->KAFH_ERSTZUL, DT_YY) * 10000 + sqlt_DtGet(fh->KAFH_ERSTZUL, DT_MO) * 100 +
                                   sqlt_DtGet(fh->KAFH_ERSTZUL, DT_DD) < 20090701;
  const bool steuer = Land("D  ") && vorStichtag && (art == 5 || art == 6 || art == 8);
  Zeige(steuer, {119, 120, 121, 122, 123});
  if (steuer && art != 6 && art != 8) Zeige(false, {123});
  Controls().Enable(true, ID_BILDER, 0);
  Zeige(true, {ID_BILDER, 107});
  if (Land("E  ") || Land("F  ") || kxg_VA32Activator().IsActive()) {
    Controls().Enable(false, 70, 71, 72, 73, 74, 75, 76, 0);
    Zeige(false, {70, 71, 72, 73, 74, 75, 76});
  }
  if (kxg_VA32Activator().IsActive()) {
    Controls().Enable(false, 33, ID_MOTOR, 0);
    Zeige(false, {33, ID_MOTOR});
  }
}

// The usage kind is asked only in "D  " installations.
void c_KXFZG::Nutzungszeile() {
  const bool zeigen = Land("D  ");
  Controls().Enable(zeigen, 166, 0);
  Zeige(zeigen, {166});
  Combo(ID_NUTZUNG)->EnableAll(zeigen);
  Combo(ID_NUTZUNG)->ShowAll(zeigen);
}

void c_KXFZG::Kx_SichtbarkeitFzgArt() {
  const t_KVRRKAFH* fh = gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]);
  const t_KVRRKAKT* kt = m_pTree->pData;
  const std::int8_t a = fh != nullptr ? fh->KAFH_FZA_MA_2 : 0;
  Zeige(a == 2, {ID_BSU, 41});
  Controls().Enable(a == 2, ID_BSU, 41, 0);
  Zeige(a != 2, {40});
  const bool radstand = a == 2 || a == 6 || (a == 90 && kt != nullptr && kt->KAKT_ERF[0] == 'm');
  Zeige(radstand, {88, ID_RADSTAND, 90, ID_RADSTAND2, 92});
  if (Land("D  ")) Zeige(false, {ID_AU});
  if (Land("I  ")) Zeige(false, {40, 41, ID_HU, ID_AU, ID_BSU});
  if (Land("A  ")) {
    Zeige(false, {41, ID_AU, ID_BSU});
    Zeige(true, {40});
  }
  if (kxg_VA32Activator().IsActive()) Zeige(false, {ID_AU});
  if (a == 2) Zeige(false, {141, ID_VERBR_ST, 143, ID_VERBR_AO, 145, ID_CO2, 147, ID_INFO_VERBR});
}

void c_KXFZG::Laderaum() {
  const bool volumen = Checked(ID_LAD_VOL);
  Zeige(volumen, {ID_LAD_V, 60});
  Controls().Enable(volumen, ID_LAD_V, 60, 0);
  Zeige(!volumen, {61, ID_LAD_L, 63, ID_LAD_B, 65, ID_LAD_H, 67});
  Controls().Enable(!volumen, 61, ID_LAD_L, 63, ID_LAD_B, 65, ID_LAD_H, 67, 0);
}

void c_KXFZG::Inspektion(bool nachKm) {
  Zeige(nachKm, {ID_KM_LETZT, ID_KM_NAECHST});
  Controls().Enable(nachKm, ID_KM_LETZT, ID_KM_NAECHST, 0);
  Zeige(!nachKm, {ID_INSP_LETZT, ID_INSP_NAECHST});
  Controls().Enable(!nachKm, ID_INSP_LETZT, ID_INSP_NAECHST, 0);
}

// The third weight can be completed when two of them allow it.
void c_KXFZG::GewichtKnopf() {
  const double t = Wert(ID_GES_GEW), e = Wert(ID_LEER_GEW), p = Wert(ID_ZULADUNG);
  Controls().Enable((t > 0 && e > 0 && e < t) || (t > 0 && p > 0) || (e > 0 && p > 0), ID_GEWICHT, 0);
}

void c_KXFZG::GewichtErgaenzen() {
  const double t = Wert(ID_GES_GEW), e = Wert(ID_LEER_GEW), p = Wert(ID_ZULADUNG);
  if (t > 0 && e > 0 && t > e) Num(ID_ZULADUNG)->SetValue(t - e);
  else if (t > 0 && p > 0 && t > p) Num(ID_LEER_GEW)->SetValue(t - p);
  else if (e > 0 && p > 0) Num(ID_GES_GEW)->SetValue(e + p);
  GewichtKnopf();
}

std::int32_t c_KXFZG::AccelHandler(Accelerator* accel) {
  const std::uint16_t item = accel->GetCurItemId();
  const KeyEvent key(0, accel->GetCurKeyCode());
  if (item >= 1 && item <= 4) {
    Controls().SwitchFocus(key, kKnopfFolge);
    return 1;
  }
  if (item == 10 || item == 11) {
    const std::vector<utc_FocusRow> rows = FeldFolge();
    Controls().SwitchFocus(key, rows.data());
    return 1;
  }
  return 0;
}

std::int32_t c_KXFZG::CommonFocusHandler(utc_ControlList* list) {
  const std::uint16_t lost = list->GetLostFocusId();
  if (m_bFertig && lost != list->GetFocusId()) {
    if (!m_bFeldFehler) Kxg_ZeigeTitel(list->GetFocusControl());
    Window* status = Kxg_GetHptTitelFenster();
    switch (lost) {
      case ID_BJ:
      case ID_BSU:
        (void)Kxg_CheckDatumFeld(Datum(lost), status);
        break;
      case ID_HU:
      case ID_AU: {
        utc_DateField* field = Datum(lost);
        if (Text(lost).IsEmpty()) {
          m_bFeldFehler = false;
          break;
        }
        field->Reformat();
        if (!field->IsValid()) {
          m_bFeldFehler = true;
          field->ShowRangeError(status);
          break;
        }
        m_bFeldFehler = false;
        const std::uint16_t other = lost == ID_HU ? ID_AU : ID_HU;
        if (!Land("D  ") && Text(other).IsEmpty()) Feld(other)->SetText(Feld(lost)->GetText());
        break;
      }
      case ID_INSP_LETZT:
      case ID_INSP_NAECHST: {
        utc_DateField* field = Datum(lost);
        if (!Text(lost).IsEmpty()) field->Reformat();
        m_bFeldFehler = !Text(lost).IsEmpty() && !field->IsValid();
        if (m_bFeldFehler) field->ShowRangeError(status);
        break;
      }
      case ID_KM:
      case ID_KM_LETZT:
      case ID_KM_NAECHST:
        Feld(lost)->SetText(Text(lost));
        (void)Kxg_CheckShortFeld(Num(lost), status);
        break;
      case ID_KW:
        if (m_bPsFehler) {
          if (status != nullptr) status->SetText(String(res_String(MSG, 46)));
          if (Application* app = ui_GetApplication()) app->Beep();
          Feld(ID_KW)->GrabFocus();
          m_bFeldFehler = true;
        } else {
          m_bFeldFehler = false;
          (void)Kxg_CheckNumFeld(Num(ID_KW), status);
        }
        break;
      case ID_SITZE:
      case ID_TUEREN:
      case ID_ZYL:
        m_bFeldFehler = !CheckSpinField(lost);
        break;
      default:
        for (std::uint16_t id : kNumCheck) {
          if (id != lost) continue;
          Feld(lost)->SetText(Text(lost));
          (void)Kxg_CheckNumFeld(Num(lost), status);
          if (lost == ID_GES_GEW || lost == ID_LEER_GEW) GewichtKnopf();
        }
        break;
    }
  }
  m_aFocusAlt.Call(list);
  return 0;
}

// Power in kW gives the power in PS (x 1.36, whole kW).
std::int32_t c_KXFZG::KwModifyHdl(Edit*) {
  m_bPsFehler = false;
  if (Text(ID_KW).IsEmpty()) {
    Feld(ID_PS)->SetText(String());
    return 0;
  }
  const double kw = static_cast<double>(static_cast<std::int64_t>(Num(ID_KW)->GetValue(true)));
  Num(ID_PS)->SetValue(kw * 1.36);
  if (Feld(ID_PS)->GetText().Len() > 8) {
    Feld(ID_PS)->SetText(String());
    if (Window* status = Kxg_GetHptTitelFenster()) status->SetText(String(res_String(MSG, 46)));
    if (Application* app = ui_GetApplication()) app->Beep();
    Feld(ID_KW)->GrabFocus();
    m_bPsFehler = true;
  }
  return 0;
}

std::int32_t c_KXFZG::ModifyHdl(Edit* edit) {
  if (edit == Feld(ID_MOTOR)) {
    const Selection sel = edit->GetSelection();
    std::string text = edit->GetText().Std();
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    edit->SetText(String(text));
    edit->SetSelection(sel);
  } else {
    GewichtKnopf();
  }
  return 0;
}

std::int32_t c_KXFZG::ComboCloseUpHdl(utc_ComboBox* combo) {
  const String text = combo->GetText();
  if (combo == Combo(ID_KSTOFF)) {
    if (ut_StrCompareIntl(text, String(res_String(4400, 49))) == 0) combo->SetText(String());
  } else if (combo == Combo(ID_FARBE)) {
    if (ut_StrCompareIntl(text, m_sLetzteFarbe) != 0) {
      m_sLetzteFarbe = text;
      const t_KVRRMSFB* row = m_pFarben->FindByText(text.GetStr());
      Kx_FarbeInMaske(row != nullptr ? row->MSFB_FARBE : nullptr, nullptr, nullptr);
    }
  }
  return 0;
}

std::int32_t c_KXFZG::CommonClickHdl(Button* button) {
  const std::uint16_t id = Controls().GetId(button);
  switch (id) {
    case ID_CANCEL: EndDialog(2); break;
    case ID_LAD_VOL:
    case ID_LAD_MASS: Laderaum(); break;
    case ID_GEWICHT: GewichtErgaenzen(); break;
    case ID_METALLIC:
      if (Checked(ID_METALLIC)) Check(ID_SONDER, false);
      break;
    case ID_SONDER:
      if (Checked(ID_SONDER)) Check(ID_METALLIC, false);
      break;
    case ID_INSP_KM:
    case ID_INSP_DATUM: Inspektion(Checked(ID_INSP_KM)); break;
    case ID_INFO_VERBR: (void)ui_ShowBox(this, BoxKind::Info, BOX_OK, std::string(), res_String(MSG, 140)); break;
    case ID_BILDER:
    case ID_KAMERA: {
      const std::string az = m_pTree->pData != nullptr ? Kxg_StrTrim(m_pTree->pData->KAKT_AZ) : std::string();
      // The camera program comes from the workstation's environment; there
      // is no built-in one.
      const char* program = std::getenv("SNAPPROG");
      const RC rc = id == ID_BILDER ? Kx_ImportiereBilder(cv2_sPathPic.Std(), az)
                                    : Kx_StarteKamera(program != nullptr ? program : "", cv2_sPathPic.Std(), az);
      if (rc != RC_OK)
        (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, std::string(), res_String(MSG, id == ID_BILDER ? 170 : 171));
      break;
    }
    case ID_OK: Kx_Ok(); break;
    default: break;
  }
  return 1;
}

void c_KXFZG::Kx_Ok() {
  if (m_bFeldFehler || IsErrorPending()) return;
  if (Kx_CheckMaske(-1) != RC_OK) return;
  Kx_MaskeInAz();
  const t_KVRRKAFH* fh = gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]);
  if (m_bAenderung && fh != nullptr) {
    const std::string kstoff = fh->KAFH_KA_KUERZEL_ind == 0 ? Kxg_StrTrim(fh->KAFH_KA_KUERZEL) : std::string();
    const std::string farbe = fh->KAFH_FB_KUERZEL_ind == 0 ? Kxg_StrTrim(fh->KAFH_FB_KUERZEL) : std::string();
    if (kstoff != m_sKstoffAlt || farbe != m_sFarbeAlt)
      (void)ui_ShowBox(this, BoxKind::Info, BOX_OK, std::string(), res_String(MSG, 139));
  }
  EndDialog(0);
}
