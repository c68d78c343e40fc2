#include "casestore/kxg_modes.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_cp1252.h"
#include "platform/ui/ui_window.h"
#include "store/sb_parm.h"
#include "tables/kvrrkoal.h"
#include "tables/kvrrxlan.h"
#include "toolkit/utc_list.h"
#include "users/bv_ta.h"
#include "users/sb_basedb.h"
#include "casestore/kxg_mwst.h"

namespace {

std::int16_t g_nModus = 0;
std::int16_t g_nFsModus = -1;  // not yet determined
std::uint8_t g_cFilialModus = 0;
std::uint8_t g_cSchalterNvx = 0;
std::int32_t g_lWaehrungModus = 2;
std::int32_t g_lWunschWaehrungModus = 2;
constexpr std::int32_t kHonorarWaehrungModus = 1;
std::uint8_t g_cDruckNebenwaehrung = 0;
std::int32_t g_lCdWaehrung = 2;
bool g_bCdWaehrungGelesen = false;
std::int16_t g_nDbVersion = 0;

std::int32_t Other(std::int32_t mode) { return mode == 1 ? 2 : 1; }

// Letters of the program's character set (Windows-1252); digits are none.
bool IsLetter(char c) { return cp1252_ToUpper(c) != cp1252_ToLower(c) || c == '\xDF'; }

// The parameter object of the program's string parameter.
const char* kAnwUq = "UQ  ";

}  // namespace

std::int16_t Kxg_GetModus() { return g_nModus; }
void Kxg_SetModus(std::int16_t mode) { g_nModus = mode; }
std::int16_t Kxg_IstFsModus() { return g_nFsModus == 1 && !Kxg_GetSchalterNvx() ? 1 : 0; }
void Kxg_SetFsModus(std::int16_t flag) { g_nFsModus = flag; }
void Kxg_SetFilialModus(std::uint8_t flag) { g_cFilialModus = flag; }
std::uint8_t Kxg_GetFilialModus() { return g_cFilialModus; }
void Kxg_SetSchalterNvx(std::uint8_t flag) { g_cSchalterNvx = flag; }
std::uint8_t Kxg_GetSchalterNvx() { return g_cSchalterNvx; }

bool Kxg_LeseTextParameter(std::string& out) {
  utc_ApplParameter par(cv2_lDbIdDisk, cv2_nCurrentUser, kAnwUq);
  String value;
  if (!par.Read(&value, res_String(4400, 21).c_str(), res_String(4400, 138).c_str())) return false;
  out = value.Std();
  return true;
}

bool Kxg_SchreibeTextParameter(const std::string& value) {
  utc_ApplParameter par(cv2_lDbIdDisk, cv2_nCurrentUser, kAnwUq);
  return par.Write(String(value), res_String(4400, 21).c_str(), res_String(4400, 138).c_str());
}

RC Kxg_LeseAusDb_Waehrungen() {
  const bool trace = ut_Trace(1);
  if (trace) ut_TracePrintf(__FILE__, __LINE__, "Kxg_LeseAusDb_Waehrungen(void) Entry");
  RC rc;
  {
    bv_Ta ta(cv2_lDbIdDisk, 1, false);
    rc = ta.Started();
    if (rc == RC_OK) {
      t_KVRRKOAL oal;
      (void)sql_KVRRKOAL_Init(&oal);
      oal.KOAL_LNR = 1;
      rc = sql_KVRRKOAL_Read(cv2_lDbIdDisk, &oal);
      if (rc == RC_OK) {
        g_lWaehrungModus = oal.KOAL_KZ_HWAE_UQ[0] == 'L' ? 2 : 1;
        g_lWunschWaehrungModus = oal.KOAL_KZ_WUN_WAE[0] == 'L' ? 2 : 1;
      }
    }
  }
  if (std::strcmp(cv2_szKdbCountry, "H  ") != 0 && std::strcmp(cv2_szKdbCountry, "CZ ") != 0)
    g_lWunschWaehrungModus = 1;
  g_cDruckNebenwaehrung = 0;
  if (trace) {
    ut_TracePrintf(__FILE__, __LINE__, "nRC = %d", static_cast<int>(rc));
    ut_TracePrintf(__FILE__, __LINE__, "Kxg_LeseAusDb_Waehrungen(void) Exit");
  }
  return rc;
}

std::int32_t Kxg_GetWaehrungModus() { return g_lWaehrungModus; }
std::int32_t Kxg_GetAndereWaehrungModus() { return Other(g_lWaehrungModus); }
std::int32_t Kxg_GetWunschWaehrungModus() { return g_lWunschWaehrungModus; }
std::int32_t Kxg_GetHonorarWaehrungModus() { return kHonorarWaehrungModus; }
bool Kxg_GetDruckNebenwaehrung() { return g_cDruckNebenwaehrung != 0; }

void Kxg_GetWaehrungText(std::string& out, std::int32_t mode) { out = res_String(4400, mode == 1 ? 80 : 74); }
void Kxg_GetWaehrungTextAkt(std::string& out) { Kxg_GetWaehrungText(out, Kxg_GetWaehrungModus()); }

std::int16_t Kxg_GetNachkommastellen(std::int32_t mode) {
  const std::string text = res_String(4400, mode == 1 ? 82 : 81);
  return text.empty() ? 0 : static_cast<std::int16_t>(text[0] - '0');
}
std::int16_t Kxg_GetNachkommastellenAkt() { return Kxg_GetNachkommastellen(Kxg_GetWaehrungModus()); }
std::int16_t Kxg_GetNachkommastellenAndere() { return Kxg_GetNachkommastellen(Kxg_GetAndereWaehrungModus()); }

void Kxg_SpaltenNachkommastellen(Ut_NkSpalte* table, std::int32_t mode) {
  const auto decimals = static_cast<std::uint8_t>(Kxg_GetNachkommastellen(mode));
  for (Ut_NkSpalte* c = table; c && c->pszText && *c->pszText; ++c)
    if (c->cNachkommastellen == KXG_NK_WAEHRUNG) c->cNachkommastellen = decimals;
}

void Kxg_SpaltenNachkommastellenAkt(Ut_NkSpalte* table) { Kxg_SpaltenNachkommastellen(table, Kxg_GetWaehrungModus()); }

void Kxg_WaehrungImText(std::string& out, const std::string& text, std::int32_t mode) {
  std::string w, r;
  Kxg_GetWaehrungText(w, Other(mode));
  Kxg_GetWaehrungText(r, mode);
  std::string s = text;
  const std::size_t n = w.size();
  if (n > 0) {
    std::size_t p = s.find(w);
    while (p != std::string::npos) {
      const bool alone = (p + n >= s.size() || !IsLetter(s[p + n])) && (p == 0 || !IsLetter(s[p - 1]));
      if (alone) s = s.substr(0, p) + r + s.substr(p + n);
      p = s.find(w, p + n);
    }
  }
  out = std::move(s);
}

void Kxg_WaehrungImTextAnpassen(std::string& out, const std::string& text) {
  Kxg_WaehrungImText(out, text, Kxg_GetWaehrungModus());
}

void Kxg_WaehrungImFenster(Window* window, std::int32_t mode) {
  if (!window) return;
  std::string t;
  Kxg_WaehrungImText(t, window->GetText().Std(), mode);
  if (!t.empty()) window->SetText(String(t));
  Kxg_WaehrungImText(t, window->GetHelpText().Std(), mode);
  if (!t.empty()) window->SetHelpText(String(t));
}

void Kxg_WaehrungInControls(utc_ControlList* list, std::int32_t mode) {
  if (!list) return;
  for (std::uint32_t i = 0; i < list->Count(); ++i) {
    auto* entry = static_cast<utc_CtrlHook*>(list->GetObject(i));
    if (!entry) continue;
    switch (entry->kind) {
      case 2: case 5: case 10: case 11: case 21: case 22: continue;
      default: Kxg_WaehrungImFenster(entry->control, mode);
    }
  }
}

void Kxg_WaehrungInControlsAkt(utc_ControlList* list) { Kxg_WaehrungInControls(list, Kxg_GetWaehrungModus()); }
void Kxg_WaehrungInControlsHonorar(utc_ControlList* list) {
  Kxg_WaehrungInControls(list, Kxg_GetHonorarWaehrungModus());
}

RC Kxg_UmrechnenWaehrung(double amount, double* out, std::int32_t from, std::int32_t to) {
  return IN_ConvertCurrency(amount, out, from == 1 ? "E" : "L", to == 1 ? "E" : "L", nullptr);
}

RC Kxg_UmrechnenWaehrungMitTa(double amount, double* out, std::int32_t from, std::int32_t to,
                              std::int32_t* taId, std::int16_t flag) {
  return IN_ConvertCurrencyEx(amount, out, from == 1 ? "E" : "L", to == 1 ? "E" : "L", taId, flag);
}

double Kxg_BetragInEuro(const Kxg_Betrag& amount) {
  double euro = amount.dBetrag;
  (void)Kxg_UmrechnenWaehrung(amount.dBetrag, &euro, 2, 1);
  return euro;
}

double Kxg_BetragAktWaehrung(const Kxg_Betrag& amount) {
  return Kxg_GetWaehrungModus() == 1 ? Kxg_BetragInEuro(amount) : amount.dBetrag;
}

std::int32_t Kxg_GetCdUrsprWaehrung(std::int32_t* taId) {
  if (g_bCdWaehrungGelesen) return g_lCdWaehrung;
  bv_Ta ta(cv2_lDbIdDisk, 1, taId != nullptr);
  if (ta.Started() != RC_OK) return g_lCdWaehrung;
  std::string lkz;
  Kxg_LkzWhereKlausel(lkz, true, false, false, {"XLAN"});
  const std::string clause = " " + lkz;
  t_KVRRXLAN row;
  (void)sql_KVRRXLAN_Init(&row);
  if (sql_KVRRXLAN_CRead(cv2_lDbIdCd1, clause.c_str(), &row) == RC_OK) {
    g_lCdWaehrung = row.XLAN_KZ_EURO[0] == 'E' ? 1 : 2;
    g_bCdWaehrungGelesen = true;
  }
  (void)sql_KVRRXLAN_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  return g_lCdWaehrung;
}

std::int32_t Kxg_GetCdWaehrung() { return Kxg_GetCdUrsprWaehrung(nullptr); }

std::int16_t Kxg_GetDbVersionNumber() {
  if (g_nDbVersion == 0) {
    bv_Ta ta(cv2_lDbIdDisk, 1, false);
    if (ta.Started() == RC_OK) g_nDbVersion = gz_GetDbVersionNumber();
  }
  return g_nDbVersion;
}
