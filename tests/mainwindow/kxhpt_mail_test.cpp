// The export-plus mail hand-off: the sending program gets the response file
// as an argument (no shell), the file lies in a private folder that is gone
// afterwards, and its six lines carry the subject of entry 2.
#include "mainwindow/kxhpt_mail.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/ut_error.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"

namespace {

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ExportPlusMail, ResponseFileThroughAnArgument) {
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  const auto dir = std::filesystem::temp_directory_path() / ("kx_mail_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "tmp");
  // The stand-in sender copies the response file and notes its arguments.
  const auto script = dir / "send it.sh";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> \"" << (dir / "args").string() << "\"; done\n"
        << "f=\"$2\"; cp \"${f#@}\" \"" << (dir / "copy").string() << "\"\n"
        << "stat -c %a \"$(dirname \"${f#@}\")\" > \"" << (dir / "mode").string() << "\"\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const std::string ini = (dir / "TBWIN.INI").string();
  ASSERT_TRUE(IN_WritePrivateProfileString(KXHPT_EXPORT_PLUS_SECTION, "2",
                                           ("Mail;\"" + script.string() + "\" -x;haendler@example.org").c_str(),
                                           ini.c_str()));
  const String oldIni = cv2_sTbwinIni, oldTmp = cv2_sPathTmp, oldMain = cv2_sIniFile;
  cv2_sTbwinIni = String(ini);
  cv2_sPathTmp = String((dir / "tmp").string());
  cv2_sIniFile = String("/inst/KVRCV2.INI");
  std::strcpy(ProgInfo.szStammNr, "1000001");
  const auto export1 = dir / "UQ1.qef";
  std::ofstream(dir / "UQ1.zip") << "zip";

  EXPECT_EQ(KXHPT_SendExportPlus(2, export1.string(), "WKX01"), RC_OK);
  // Entry 1 is not configured: nothing runs.
  EXPECT_EQ(KXHPT_SendExportPlus(1, export1.string(), ""), RC_OK);

  const std::string copy = Read(dir / "copy");
  const std::string args = Read(dir / "args");
  EXPECT_EQ(args.substr(0, 3), "-x\n");
  EXPECT_EQ(args.substr(3, 1), "@");
  std::istringstream lines(copy);
  std::vector<std::string> l;
  for (std::string line; std::getline(lines, line);) l.push_back(line);
  ASSERT_EQ(l.size(), 6u) << copy;
  EXPECT_EQ(l[0], "/ABSENDER=");
  ASSERT_EQ(l[1].size(), std::string("/BETREFF=1000001_yyyymmddhhmmss_WKX01").size()) << l[1];
  EXPECT_EQ(l[1].substr(0, 17), "/BETREFF=1000001_");
  EXPECT_EQ(l[1].substr(l[1].size() - 6), "_WKX01");
  EXPECT_EQ(l[2], "/ZIEL=haendler@example.org");
  EXPECT_EQ(l[3], "/TEXT=");
  EXPECT_EQ(l[4], "/ANHANG=" + (dir / "UQ1.zip").string());
  EXPECT_EQ(l[5], "/KVRCV2INI=/inst/KVRCV2.INI");
  EXPECT_EQ(Read(dir / "mode"), "700\n");
  // The private folder and the attachment are gone.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "UQ1.zip"));

  cv2_sTbwinIni = oldIni;
  cv2_sPathTmp = oldTmp;
  cv2_sIniFile = oldMain;
  std::filesystem::remove_all(dir);
}

}  // namespace
