#include "store/sb_rcx.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/sb_kernel.h"
#include "base/sb_proc.h"
#include "base/sb_tb.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "store/sb_logfi.h"

std::int16_t IN_nRcxUser = 0;
Link IN_RcxCdLink;

namespace {

namespace fs = std::filesystem;

IN_RcxLogonFn g_logon = nullptr;
IN_RcxLogoffFn g_logoff = nullptr;

// Built-in technical users: 32767 down to 32760.
bool IsTechnicalUser(std::int16_t user) { return user >= 32760; }

// True when path lies strictly below folder (both made canonical).
bool Inside(const fs::path& path, const String& folder) {
  if (folder.IsEmpty()) return false;
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(fs::path(folder.Std()), ec);
  if (ec || root.empty()) return false;
  const fs::path relative = path.lexically_relative(root);
  return !relative.empty() && relative != "." && *relative.begin() != "..";
}

}  // namespace

void IN_WireRcxUser(IN_RcxLogonFn logon, IN_RcxLogoffFn logoff) {
  g_logon = logon;
  g_logoff = logoff;
}

bool IN_IsDiskConnected() { return cv2_lDbIdDisk != -1; }

bool IN_RcxConnect() {
  if (IN_IsDiskConnected()) return false;
  (void)IN_RcxStartKernel();
  if (IN_InitTB(cv2_EmptyLink, 1, 0) != RC_OK) return false;
  if (IN_nRcxUser != 0) {
    // The logon's outcome does not change the connect's result.
    static bool reported = false;
    const RC rc = g_logon != nullptr ? g_logon(IN_nRcxUser) : ut_NotWired("IN_RcxConnect (Benutzeranmeldung)", &reported);
    if (rc != RC_OK && ut_Trace(1))
      ut_TracePrintf(__FILE__, __LINE__, "IN_RcxConnect: Logon of user %d, RC=%d", IN_nRcxUser, rc);
  }
  return true;
}

bool IN_RcxConnectCd1(std::uint8_t cd) {
  const bool connected = IN_RcxConnect();
  if (cd == 1) (void)IN_InitTB(IN_RcxCdLink, 0, 1);
  return connected;
}

void IN_RcxDisconnect() {
  if (IN_IsDiskConnected()) {
    if (!IsTechnicalUser(cv2_nCurrentUser)) {
      IN_nRcxUser = cv2_nCurrentUser;
      static bool reported = false;
      const RC rc = g_logoff != nullptr ? g_logoff() : ut_NotWired("IN_RcxDisconnect (Benutzerabmeldung)", &reported);
      if (rc != RC_OK && ut_Trace(1))
        ut_TracePrintf(__FILE__, __LINE__, "IN_RcxDisconnect: Logoff of user %d, RC=%d", IN_nRcxUser, rc);
    }
    (void)IN_ExitTB(1, 0);
  }
  (void)IN_RcxStopKernel();
}

void IN_RcxDisconnectCd1(std::uint8_t cd) {
  if (cd == 1) (void)IN_ExitTB(0, 1);
  IN_RcxDisconnect();
}

bool IN_RcxStartKernel() { return IN_StartTBK() == RC_OK; }

bool IN_RcxStopKernel() {
  std::string ident;
  (void)IN_GetPrivateProfileString("TBWIN", "INSTALLIDENT", ident, cv2_sTbwinIni.GetStr());
  std::transform(ident.begin(), ident.end(), ident.begin(), [](unsigned char c) { return std::toupper(c); });
  const bool running = !cv2_sTbKernelName.IsEmpty() && sb_ProcessRunning(cv2_sTbKernelName.GetStr()) == RC_OK;
  if (running || ident.find("CV2EP32") != std::string::npos || ident.find("DUMMY") != std::string::npos) {
    (void)IN_StopTBK();
    return true;
  }
  return false;
}

RC IN_RcxSysLog(std::int16_t satzart, std::uint16_t list, std::uint16_t item, const Link* link, ...) {
  (void)IN_RcxConnect();
  std::va_list args;
  va_start(args, link);
  const RC rc = IN_VSysLog("", satzart, list, item, link, nullptr, args);
  va_end(args);
  IN_RcxDisconnect();
  return rc;
}

RC IN_DelTree(const String& directory) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_DelTree Entry path=%s", directory.GetStr());
  if (directory.IsEmpty()) return RC_FAIL;
  std::error_code ec;
  const fs::path target = fs::weakly_canonical(fs::absolute(fs::path(directory.Std()), ec), ec);
  if (ec) return RC_FAIL;
  const bool allowed = Inside(target, cv2_sHomeDir) || Inside(target, cv2_sPathTmp) ||
                       Inside(target, cv2_sPathXfer) || Inside(target, cv2_sPathPic) ||
                       Inside(target, cv2_sPathScript);
  if (!allowed) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_DelTree: outside the installation, not deleted");
    return RC_FAIL;
  }
  fs::remove_all(target, ec);
  return ec ? RC_FAIL : RC_OK;
}
