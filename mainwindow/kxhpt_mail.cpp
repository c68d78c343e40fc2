#include "mainwindow/kxhpt_mail.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/in_ini.h"
#include "base/utc_string.h"
#include "casestore/kxg_users.h"
#include "platform/os/os_process.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "users/cv2_user.h"

const char* const KXHPT_EXPORT_PLUS_SECTION = "CV2_UQ_QEF_EXPORT_PLUS";

namespace {

kxhpt_ExportFn g_export = nullptr;
kxhpt_SupportPrintFn g_supportPrint = nullptr;

std::string Field(const std::string& value, int n) {
  std::size_t start = 0;
  for (int i = 0; i < n; ++i) {
    start = value.find(';', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  const std::size_t end = value.find(';', start);
  return value.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string TrimRight(const char* text) {
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string KXHPT_MakePrivateFolder(const std::string& base, const std::string& prefix) {
  std::string pattern = (std::filesystem::path(base.empty() ? "/tmp" : base) / (prefix + ".XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back(0);
  if (::mkdtemp(buffer.data()) == nullptr) return "";
  return buffer.data();
}

std::string KXHPT_ResponseText(const std::string& sender, const std::string& subject, const std::string& recipient,
                               const std::string& text, const std::string& attachment, const std::string& iniFile) {
  return "/ABSENDER=" + sender + "\n/BETREFF=" + subject + "\n/ZIEL=" + recipient + "\n/TEXT=" + text +
         "\n/ANHANG=" + attachment + "\n/KVRCV2INI=" + iniFile + "\n";
}

RC KXHPT_SendExportPlus(int entry, const std::string& file, const std::string& fzIdent) {
  if (entry < 1 || entry > 3) return RC_PARAM;
  std::string value;
  (void)IN_GetPrivateProfileString(KXHPT_EXPORT_PLUS_SECTION, std::to_string(entry).c_str(), value,
                                   cv2_sTbwinIni.GetStr());
  if (value.empty()) return RC_OK;
  std::string sender;
  if (const cv2_USER* user = Kxg_GetApplication(); user != nullptr && user->Record().KBKB_E_MAIL_ind == 0)
    sender = TrimRight(user->Record().KBKB_E_MAIL);
  std::string attachment = file;
  for (std::size_t at = attachment.find(".qef"); at != std::string::npos; at = attachment.find(".qef", at + 4))
    attachment.replace(at, 4, ".zip");
  std::string subject;
  std::string recipient;
  if (entry == 2) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    (void)localtime_r(&now, &t);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    subject = TrimRight(ProgInfo.szStammNr) + "_" + stamp;
    if (!fzIdent.empty()) subject += "_" + fzIdent;
    recipient = Field(value, 2);
  }
  std::vector<std::string> args = os_SplitCommandLine(Field(value, 1));
  RC rc = RC_FAIL;
  const std::string folder = KXHPT_MakePrivateFolder(cv2_sPathTmp.Std(), "kx_rsp");
  if (!args.empty() && !folder.empty()) {
    const std::string response = folder + "/rsp.txt";
    {
      std::ofstream out(response);
      out << KXHPT_ResponseText(sender, subject, recipient, "", attachment, cv2_sIniFile.Std());
    }
    const std::string program = args.front();
    args.erase(args.begin());
    args.push_back("@" + response);
    OsChild child;
    if (os_StartProcess(program, args, cv2_sPathExe.Std(), &child) == 0) {
      int exitCode = 0;
      if (os_WaitProcessPumping(&child, 50, [] { ui_ProcessPendingEvents(); }, &exitCode) == 0) rc = RC_OK;
    }
  }
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  if (rc != RC_OK) {
    utc_String text;
    (void)text.PrintfRes(4440, 200, Field(value, 1).c_str());
    IN_ErrorBox(BOX_OK, text.Std());
  }
  std::error_code ec;
  std::filesystem::remove(attachment, ec);
  return rc;
}

void kxhpt_WireExport(kxhpt_ExportFn fn) { g_export = fn; }
kxhpt_ExportFn kxhpt_Export() { return g_export; }
void kxhpt_WireSupportPrint(kxhpt_SupportPrintFn fn) { g_supportPrint = fn; }
kxhpt_SupportPrintFn kxhpt_SupportPrint() { return g_supportPrint; }
