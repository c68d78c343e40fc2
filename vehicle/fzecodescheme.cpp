#include "vehicle/fzecodescheme.h"

#include <cstdlib>
#include <string>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/sb_sql.h"
#include "tables/kvrrxlan.h"

namespace {

bool g_computed = false;
bool g_active = false;

}  // namespace

bool qef_IsNewECodeActive(std::int32_t taArg) {
  if (g_computed) return g_active;
  t_KVRRXLAN row;
  (void)sql_KVRRXLAN_Init(&row);
  std::int32_t ta = -1;
  const bool own = taArg == -100 && sql_UseDb(cv2_lDbIdCd1) == RC_OK && sql_TaStartLevel(&ta, 3) == RC_OK;
  if (taArg != -100 || own) {
    if (sql_KVRRXLAN_CRead(cv2_lDbIdCd1, " ", &row) != RC_OK) (void)sql_KVRRXLAN_Init(&row);
    (void)sql_KVRRXLAN_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  }
  if (own) (void)sql_TaAbort(ta);
  const auto v = static_cast<std::int16_t>(row.XLAN_BE_KEIN_E_ind == 0 ? static_cast<long>(row.XLAN_BE_KEIN_E) : 0);
  bool active = v % 4 == 2 || v % 4 == 3;
  if (!active) {
    const long number = std::strtol(std::string(ProgInfo.szStammNr).substr(0, 7).c_str(), nullptr, 10);
    if (number <= 1000000) {
      std::string value;
      (void)IN_GetPrivateProfileString("ECODE", "39BCON", value, cv2_sIniFile.GetStr());
      active = value == "1";
    }
  }
  g_active = active;
  g_computed = true;
  return g_active;
}

void qef_ResetNewECodeActive() { g_computed = false; }
