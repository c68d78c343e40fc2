#include "valuation/kxenvkv1.h"

#include <cstdio>
#include <cstdlib>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "casestore/kxg_fields.h"
#include "platform/os/os_shell.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_num.h"
#include "vehicle/c_kabecontainer.h"

namespace {

constexpr std::uint16_t DLG_ENVKV = 4376;
constexpr std::uint16_t ACC_ENVKV = 4880;
constexpr std::int16_t KABE_KLASSE = 46;
constexpr std::int16_t KABE_VERBRAUCH = 50;
constexpr std::int16_t KABE_STROM = 51;
constexpr utc_FocusRow kFolge[] = {{31, 52, 34, 0, 0}, {34, 31, 36, 0, 0}, {36, 34, 38, 0, 0}, {38, 36, 40, 0, 0},
                                   {40, 38, 42, 0, 0}, {42, 40, 45, 0, 0}, {45, 42, 50, 0, 0}, {50, 45, 51, 0, 0},
                                   {51, 50, 52, 0, 0}, {52, 51, 31, 0, 0}, {0, 0, 0, 0, 0}};

// The two consumption kinds hold their number with a decimal point and six
// decimals, as the form printing and the price signs read them; a text
// that is no number reads as 0, a missing or empty one as none (-1).
double LeseZahl(const t_NdKVRRKAKT* tree, std::int16_t kind) {
  String text;
  if (c_KABEContainer(kind).GetText(tree, &text) != RC_OK || Kxg_StrTrim(text.Std()).empty()) return -1;
  return std::strtod(text.GetStr(), nullptr);
}

RC SchreibeZahl(t_NdKVRRKAKT* tree, std::int16_t kind, double value) {
  if (value < -0.0001) return c_KABEContainer(kind).Remove(tree);
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  return c_KABEContainer(kind).SetText(tree, String(text));
}

}  // namespace

c_EnvkvDaten::c_EnvkvDaten(t_NdKVRRKAKT* tree) : m_pTree(tree) {
  std::string host;
  if (IN_GetPrivateProfileString("UQ", "ENVKV_HOST", host, cv2_sIniFile.GetStr()) > 0 && !Kxg_StrTrim(host).empty()) {
    host = Kxg_StrTrim(host);
    while (!host.empty() && host.back() == '/') host.pop_back();
    m_sAdresse = String(host + "/pkw-label-erstellen.html");
  }
  Laden();
}

void c_EnvkvDaten::SetText(String& member, const String& text) {
  if (member.Std() == text.Std()) return;
  member = text;
  m_bGeaendert = true;
}

void c_EnvkvDaten::Laden() {
  m_dVerbrauch = m_dStrom = -1;
  m_aKlassen.clear();
  const std::string list = res_String(4776, 10);
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    const std::string piece = Kxg_StrTrim(list.substr(start, end - start));
    const std::size_t first = piece.find_first_not_of(' ');
    if (first != std::string::npos) m_aKlassen.push_back(piece.substr(first));
    start = end + 1;
  }
  if (m_pTree == nullptr) return;
  String* texts[] = {&m_sKlasse, &m_sKraftstoff, &m_sAltKraftstoff, &m_sAltEnergie};
  for (std::int16_t i = 0; i < 4; ++i) {
    String text;
    (void)c_KABEContainer(static_cast<std::int16_t>(KABE_KLASSE + i)).GetText(m_pTree, &text);
    *texts[i] = text;
  }
  m_dVerbrauch = LeseZahl(m_pTree, KABE_VERBRAUCH);
  m_dStrom = LeseZahl(m_pTree, KABE_STROM);
  m_bGeaendert = false;
}

RC c_EnvkvDaten::Speichern() {
  if (m_pTree == nullptr) return rc_From(3);
  const String* texts[] = {&m_sKlasse, &m_sKraftstoff, &m_sAltKraftstoff, &m_sAltEnergie};
  RC rc = RC_OK;
  for (std::int16_t i = 0; i < 4 && rc == RC_OK; ++i)
    rc = c_KABEContainer(static_cast<std::int16_t>(KABE_KLASSE + i)).SetText(m_pTree, *texts[i]);
  if (rc == RC_OK) rc = SchreibeZahl(m_pTree, KABE_VERBRAUCH, m_dVerbrauch);
  if (rc == RC_OK) rc = SchreibeZahl(m_pTree, KABE_STROM, m_dStrom);
  if (rc == RC_OK) m_bGeaendert = false;
  return rc;
}

void c_EnvkvDaten::OeffneLabelSeite() const {
  if (!m_sAdresse.IsEmpty()) (void)os_ShellOpen(m_sAdresse.Std());
}

c_Dlg_KXENVKV1::c_Dlg_KXENVKV1(Window* parent, t_NdKVRRKAKT* tree, bool readOnly)
    : ModalDialog(parent, ResId(DLG_ENVKV)), m_aDaten(tree) {
  const auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
  };
  add(new FixedText(this, ResId(30)), 30, KIND_FIXEDTEXT);
  add(new PushButton(this, ResId(ID_SEITE)), ID_SEITE, 33);
  for (std::uint16_t id : {32, 33}) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  add(new utc_ComboBox(this, ResId(ID_KLASSE)), ID_KLASSE, KIND_COMBOBOX);
  for (std::uint16_t id : {ID_KRAFTSTOFF, ID_ALT_KRAFTSTOFF, ID_ALT_ENERGIE}) {
    add(new FixedText(this, ResId(static_cast<std::uint16_t>(id - 1))), static_cast<std::uint16_t>(id - 1), KIND_FIXEDTEXT);
    add(new utc_Edit(this, ResId(id)), id, KIND_UTCEDIT);
  }
  add(new FixedText(this, ResId(41)), 41, KIND_FIXEDTEXT);
  add(new utc_NumericField(this, ResId(ID_VERBRAUCH)), ID_VERBRAUCH, KIND_NUMFIELD);
  for (std::uint16_t id : {43, 44}) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  add(new utc_NumericField(this, ResId(ID_STROM)), ID_STROM, KIND_NUMFIELD);
  add(new FixedText(this, ResId(46)), 46, KIND_FIXEDTEXT);
  add(new PushButton(this, ResId(ID_OK)), ID_OK, 39);
  add(new CancelButton(this, ResId(ID_CANCEL)), ID_CANCEL, 37);
  add(new PushButton(this, ResId(ID_AKTUALISIEREN)), ID_AKTUALISIEREN, 36);
  m_pAccel = std::make_unique<Accelerator>(ResId(ACC_ENVKV));
  m_pAccel->SetSelectHdl(tl_MakeLink<&c_Dlg_KXENVKV1::AccelHdl>(this));
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_pAccel.get());
  auto* klasse = static_cast<utc_ComboBox*>(Feld(ID_KLASSE));
  klasse->Init(&m_controls, Link());
  for (const std::string& k : m_aDaten.Klassen()) klasse->InsertEntry(String(k));
  m_controls.Complete(ID_KLASSE, m_pAccel.get(), 1, this);
  m_aFocusAlt = m_controls.SetFocusHdl(tl_MakeLink<&c_Dlg_KXENVKV1::FocusHdl>(this));
  for (std::uint16_t id : {ID_SEITE, ID_OK, ID_CANCEL, ID_AKTUALISIEREN})
    static_cast<Button*>(Feld(id))->SetClickHdl(tl_MakeLink<&c_Dlg_KXENVKV1::ClickHdl>(this));
  Font font = Feld(32)->GetFont();
  font.bold = true;
  if (font.height > 0) font.height = static_cast<std::int16_t>(font.height + 1);
  Feld(32)->SetFont(font);
  if (readOnly) Feld(ID_OK)->Disable();
  if (m_aDaten.Adresse().IsEmpty()) Feld(ID_SEITE)->Disable();
  Kxg_PositioniereFenster(this);
  Kx_UpdateScreen();
}

c_Dlg_KXENVKV1::~c_Dlg_KXENVKV1() {
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_pAccel.get());
}

void c_Dlg_KXENVKV1::Kx_UpdateScreen() {
  static_cast<utc_ComboBox*>(Feld(ID_KLASSE))->SetTextAndSelect(m_aDaten.GetEffizienzKlasse());
  Feld(ID_KRAFTSTOFF)->SetText(m_aDaten.GetKraftstoff());
  Feld(ID_ALT_KRAFTSTOFF)->SetText(m_aDaten.GetAltKraftstoff());
  Feld(ID_ALT_ENERGIE)->SetText(m_aDaten.GetAltEnergietraeger());
  const auto zahl = [this](std::uint16_t id, double value) {
    if (value >= 0) static_cast<utc_NumericField*>(Feld(id))->SetValue(value);
    else Feld(id)->SetText(String());
  };
  zahl(ID_VERBRAUCH, m_aDaten.GetVerbrauch());
  zahl(ID_STROM, m_aDaten.GetStromVerbrauch());
}

void c_Dlg_KXENVKV1::Uebernehmen(std::uint16_t id) {
  if (Feld(id) == nullptr) return;
  const String text = Feld(id)->GetText();
  const auto zahl = [&]() {
    if (Kxg_StrTrim(text.Std()).empty()) return -1.0;
    auto* field = static_cast<utc_NumericField*>(Feld(id));
    const double value = field->GetValue(true);
    return field->IsValid() ? value : -1.0;
  };
  switch (id) {
    case ID_KLASSE: m_aDaten.SetEffizienzKlasse(text); break;
    case ID_KRAFTSTOFF: m_aDaten.SetKraftstoff(text); break;
    case ID_ALT_KRAFTSTOFF: m_aDaten.SetAltKraftstoff(text); break;
    case ID_ALT_ENERGIE: m_aDaten.SetAltEnergietraeger(text); break;
    case ID_VERBRAUCH: m_aDaten.SetVerbrauch(zahl()); break;
    case ID_STROM: m_aDaten.SetStromVerbrauch(zahl()); break;
    default: break;
  }
}

std::int32_t c_Dlg_KXENVKV1::FocusHdl(utc_ControlList* list) {
  const std::uint16_t lost = list->GetLostFocusId();
  if (lost != list->GetFocusId()) {
    Uebernehmen(lost);
    Kxg_ZeigeTitel(list->GetFocusControl());
  }
  m_aFocusAlt.Call(list);
  return 0;
}

std::int32_t c_Dlg_KXENVKV1::ClickHdl(Button* button) {
  switch (m_controls.GetId(button)) {
    case ID_SEITE: m_aDaten.OeffneLabelSeite(); break;
    case ID_OK:
      // The field being edited counts as left.
      Uebernehmen(m_controls.GetFocusId());
      if (!m_aDaten.IstGeaendert() || m_aDaten.Speichern() == RC_OK) {
        EndDialog(0);
        return 1;
      }
      break;
    case ID_CANCEL: EndDialog(2); return 1;
    default: break;
  }
  Kx_UpdateScreen();
  return 1;
}

std::int32_t c_Dlg_KXENVKV1::AccelHdl(Accelerator* accel) {
  const std::uint16_t item = accel->GetCurItemId();
  if (item != 10 && item != 11) return 0;
  m_controls.SwitchFocus(KeyEvent(0, accel->GetCurKeyCode()), kFolge);
  return 1;
}
