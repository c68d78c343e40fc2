#include "valuation/kxinfo01.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_round.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "valuation/c_calcwbf.h"
#include "vehicle/c_mileageextension.h"
#include "vehicle/c_va32activator.h"

namespace {

constexpr std::uint16_t DLG_KXINFO01 = 4383;
constexpr std::uint16_t ACC_KXINFO01 = 4883;
constexpr std::uint16_t MSG = 4429;
const char* const kFehlt = "--";
constexpr utc_FocusRow kFolge[] = {{24, 21, 21, 0, 0}, {21, 24, 24, 0, 0}, {0, 0, 0, 0, 0}};

Kx_InfoDruckFn g_druck = nullptr;

bool Land(const char* code) { return std::memcmp(cv2_szKdbCountry, code, 3) == 0; }

// The list new price is shown unless the main INI file's "UQ" key
// ANZEIGE_NEUPREIS says otherwise (shown when it begins with "1"); without
// the key it is hidden where the country switch is on.
bool NeupreisAnzeigen() {
  std::string value;
  if (IN_GetPrivateProfileString("UQ", "ANZEIGE_NEUPREIS", value, cv2_sIniFile.GetStr()) > 0 && !value.empty())
    return value[0] == '1';
  return !kxg_VA32Activator().IsActive();
}

}  // namespace

void Kx_SetInfoDruck(Kx_InfoDruckFn fn) { g_druck = fn; }

c_DLG_KXINFO01::c_DLG_KXINFO01(Window* parent, t_NdKVRRKAKT* tree, bool altLabel)
    : ModalDialog(parent, ResId(DLG_KXINFO01)), m_pTree(tree), m_bAltLabel(altLabel) {}

c_DLG_KXINFO01::~c_DLG_KXINFO01() {
  if (m_pAccel)
    if (Application* app = ui_GetApplication()) app->RemoveAccel(m_pAccel.get());
}

std::int16_t c_DLG_KXINFO01::Execute() {
  Kx_CreateMaske();
  Kx_FillAzInMaske();
  return ModalDialog::Execute();
}

void c_DLG_KXINFO01::Zeige(bool show, std::initializer_list<std::uint16_t> ids) {
  for (std::uint16_t id : ids)
    if (Window* w = Feld(id)) w->Show(show);
}

void c_DLG_KXINFO01::Kx_CreateMaske() {
  const auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
  };
  for (std::uint16_t id : {40, 48, 82}) add(new GroupBox(this, ResId(id)), id, KIND_GROUPBOX);
  for (std::uint16_t id = 41; id <= 99; ++id)
    if (id != 48 && id != 82) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  add(new PushButton(this, ResId(ID_DRUCK)), ID_DRUCK, KIND_PUSHBUTTON);
  add(new PushButton(this, ResId(ID_OK)), ID_OK, 39);

  const bool deutsch = Land("D  ") || Land("A  ") || Kxg_GetModus() == 2;
  if (Land("I  ")) {
    for (std::uint16_t id = 40; id <= 81; ++id) Zeige(false, {id});
    Zeige(false, {93, 83, 84, 85, 86, 87, 88});
    SetText(String(res_String(MSG, 30)));
  } else {
    Zeige(false, {90, 91, 92});
    Feld(ID_DRUCK)->Disable();
  }
  if (!deutsch) {
    Feld(49)->SetText(String(res_String(MSG, 22)));
    Zeige(false, {54, 55, 56, 57, 58});
  }
  if (m_bAltLabel) Feld(41)->SetText(String(res_String(MSG, 28)));
  const t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(m_pTree->pHeads[GZ_KVRRKAIB]);
  if (ib == nullptr || ib->KAIB_STATUS_KX != 1) Zeige(false, {76, 77, 78, 79, 80, 81});
  // The mileage row of the valuation in "A  ", "D  " and "PL ".
  Zeige(Land("A  ") || Land("D  ") || Land("PL "), {97, 98, 99});
  Zeige(false, {94, 95, 96});
  if (!NeupreisAnzeigen()) {
    for (std::uint16_t id = 83; id <= 88; ++id) {
      Feld(id)->Disable();
      Feld(id)->Hide();
    }
  }
  m_pAccel = std::make_unique<Accelerator>(ResId(ACC_KXINFO01));
  m_pAccel->SetSelectHdl(tl_MakeLink<&c_DLG_KXINFO01::AccelHdl>(this));
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_pAccel.get());
  m_controls.Complete(ID_OK, m_pAccel.get(), 1, this);
  for (std::uint16_t id : {ID_OK, ID_DRUCK})
    static_cast<Button*>(Feld(id))->SetClickHdl(tl_MakeLink<&c_DLG_KXINFO01::ClickHdl>(this));
  Kxg_PositioniereFenster(this);
}

// An amount with the currency's decimals and separators; "--" for 0.
void c_DLG_KXINFO01::Betrag(std::uint16_t id, double value) {
  if (value == 0) Feld(id)->SetText(String(kFehlt));
  else Kxg_SetzeBetragText(Feld(id), value, 0, Kxg_GetNachkommastellenAkt(), true);
}

void c_DLG_KXINFO01::Prozent(std::uint16_t id, double value) {
  if (value == 0) Feld(id)->SetText(String(kFehlt));
  else Kxg_SetzeBetragText(Feld(id), value, 0, 1, true);
}

void c_DLG_KXINFO01::Kx_FillAzInMaske() {
  const t_KVRRKAFZ* fz = gz_Row<t_KVRRKAFZ>(m_pTree->pHeads[GZ_KVRRKAFZ]);
  const t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(m_pTree->pHeads[GZ_KVRRKAIB]);
  if (fz == nullptr) return;
  const bool deutsch = Land("D  ") || Land("A  ") || Kxg_GetModus() == 2;
  const bool vonHand = m_pTree->pData != nullptr && m_pTree->pData->KAKT_ERF[0] == 'm';
  const double g = Kxg_RundeBetragAktWaehrung(fz->KAFZ_GRUNDWERT + fz->KAFZ_RWE_SERIE, 3);
  const double s = Kxg_RundeBetragAktWaehrung(fz->KAFZ_RWE_SERIE, 1);
  const double km = Kxg_RundeBetragAktWaehrung(fz->KAFZ_AB_KM_BE_D, 1);
  const double ez = Kxg_RundeBetragAktWaehrung(fz->KAFZ_EZL_BE_D, 1);
  const double vk = Kxg_RundeBetragAktWaehrung(fz->KAFZ_KVR_VK_KOR, 1);
  const double ke = km + ez;
  const double p = g != 0 ? ke / g * 100 : 0;
  Betrag(ID_GRUNDWERT, vonHand ? 0 : g);
  Betrag(ID_SERIE, s);
  Prozent(ID_KM_PROZENT, deutsch ? fz->KAFZ_AB_KM_PR_D : p);
  Betrag(ID_KM_BETRAG, deutsch ? km : ke);
  if (deutsch) {
    Prozent(ID_EZ_PROZENT, fz->KAFZ_EZL_PR_D);
    Betrag(ID_EZ_BETRAG, ez);
  }
  Prozent(ID_KM_PROZENT_B, fz->KAFZ_AB_KM_PR_B);
  Betrag(ID_KM_BETRAG_B, Kxg_RundeBetragAktWaehrung(fz->KAFZ_AB_KM_BE_B, 1));
  Prozent(ID_EZ_PROZENT_B, fz->KAFZ_EZL_PR_B);
  Zeige(fz->KAFZ_KM_EZ_PR_B > -1 + 0.05 || fz->KAFZ_KM_EZ_PR_B < -1 - 0.05, {93});
  Betrag(ID_EZ_BETRAG_B, Kxg_RundeBetragAktWaehrung(fz->KAFZ_EZL_BE_B, 1));
  Betrag(ID_KORRIGIERT, vonHand ? 0 : g + km + ez);
  Betrag(ID_VK, vk);
  if (ib != nullptr && ib->KAIB_STATUS_KX == 1) {
    // A margin above the sale value is shown as the sale value itself.
    c_CalcWbf calc(m_pTree);
    double m = 0;
    (void)calc.GetHandelsspanne(vk, &m, true, 0);
    m = Kxg_RundeBetragAktWaehrung(m, 1);
    if (m > vk) m = vk;
    Betrag(ID_SPANNE, m);
    Betrag(ID_EK, vk - m);
  }
  Betrag(ID_LNP, Kxg_RundeBetragAktWaehrung(fz->KAFZ_LNP, 1));
  if (fz->KAFZ_LNP == 0) Feld(ID_LNP_PROZENT)->SetText(String(kFehlt));
  else Betrag(ID_LNP_PROZENT, fz->KAFZ_KVR_VK_KOR / fz->KAFZ_LNP * 100);
  Kxg_SetzeBetragText(Feld(ID_EWE), fz->KAFZ_EWE_END_LB, fz->KAFZ_EWE_END_LB_ind, Kxg_GetNachkommastellenAkt(), true);
  std::int32_t bezug = static_cast<std::int32_t>(fz->KAFZ_BEZ_FAHR) * 1000;
  c_MileageExtension* mileage = c_MileageExtension::Instance(m_pTree);
  if (mileage != nullptr && mileage->IsActive() && mileage->IsOwnUnit()) {
    bezug = c_MileageExtension::FromKm(bezug);
    Feld(ID_BEZUG_EINHEIT)->SetText(mileage->GetUnit());
  }
  if (bezug == 0) {
    Feld(ID_BEZUG_KM)->SetText(String(kFehlt));
  } else {
    std::string text;
    Kxg_FormatiereZahl(text, bezug, false);
    Feld(ID_BEZUG_KM)->SetText(String(text));
  }
}

std::int32_t c_DLG_KXINFO01::ClickHdl(Button* button) {
  if (m_controls.GetId(button) == ID_OK) {
    ut_TracePrintf(__FILE__, __LINE__, "->Control: KXID_PB_INFO01_OK");
    EndDialog(0);
    return 1;
  }
  if (g_druck == nullptr) {
    static bool reported = false;
    (void)ut_NotWired("Kx_InfoDruck", &reported);
    return 1;
  }
  m_controls.PushState(m_pAccel.get());
  (void)g_druck(this, m_pTree);
  m_controls.PopState();
  ToTop();
  return 1;
}

std::int32_t c_DLG_KXINFO01::AccelHdl(Accelerator* accel) {
  const std::uint16_t item = accel->GetCurItemId();
  if ((item >= 1 && item <= 8) || item == 10 || item == 11) {
    m_controls.SwitchFocus(KeyEvent(0, accel->GetCurKeyCode()), kFolge);
    return 1;
  }
  return 0;
}
