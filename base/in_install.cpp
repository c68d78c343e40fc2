#include "base/in_install.h"

#include <cstdlib>
#include <string>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/in_oshelp.h"
#include "base/in_paths.h"

bool IN_IsFsActive(int kind) {
  if (kind != 0 && kind != 2) return false;
  std::string rcxIni;
  IN_GetRcxIniPath(rcxIni);
  if (rcxIni.empty()) return false;
  for (const char* section : {"UQ", "FI", "AU"}) {
    std::string value;
    IN_GetPrivateProfileString(section, "FS_ACTIVE", value, rcxIni.c_str());
    if (std::atoi(value.c_str()) == 1) return true;
  }
  return false;
}

bool IN_IsOrvantaEdition() {
  return std::getenv("KVR_ORVANTA") != nullptr || ProgInfo.nProgVariant == 8;
}

void IN_ClearTerminalServerOnNewWindows() {
  if (cv2_bTerminalServer && ut_IsWindows6OrLater() && cv2_cKDBType == 30)
    cv2_bTerminalServer = false;
}

bool IN_IsDbKind30Or31() { return cv2_cKDBType == 30 || cv2_cKDBType == 31; }
