#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/in_escape.h"
#include "base/in_install.h"
#include "base/in_locale.h"
#include "base/in_paths.h"
#include "base/sb_base.h"
#include "tests/base/install_testutil.h"

namespace {

struct Codes {
  Codes(const char* country, const char* language) {
    std::memcpy(saved, cv2_szResCountry, 4);
    std::memcpy(saved + 4, cv2_szResLanguage, 4);
    std::memcpy(cv2_szResCountry, country, 4);
    std::memcpy(cv2_szResLanguage, language, 4);
  }
  ~Codes() {
    std::memcpy(cv2_szResCountry, saved, 4);
    std::memcpy(cv2_szResLanguage, saved + 4, 4);
  }
  char saved[8];
};

TEST(Locale, IdentifierTable) {
  struct Case {
    const char* country;
    const char* language;
    std::int32_t expected;
  } cases[] = {
      {"CH ", "D  ", 2055}, {"A  ", "D  ", 4103}, {"D  ", "ENG", 9}, {"D  ", "D  ", 1031},
      {"SK ", "SK ", 1051}, {"NL ", "NL ", -7},  // unchanged
  };
  for (const Case& c : cases) {
    std::int32_t lcid = -7;
    IN_LcidFromCountry(&lcid, c.country, c.language);
    EXPECT_EQ(lcid, c.expected) << c.country << c.language;
  }
}

TEST(Locale, IsLcidComputesOnFirstUse) {
  Codes swiss("CH ", "D  ");
  cv2_lLcidRes = IN_LCID_UNSET;
  EXPECT_EQ(IN_IsLcid(2055, "RES"), 1);
  EXPECT_EQ(cv2_lLcidRes, 2055);
  EXPECT_EQ(IN_IsLcid(2055, "XYZ"), 0);
  EXPECT_EQ(IN_IsLcid(2055, nullptr), 0);
  cv2_lLcidKdb = IN_LCID_UNSET;
  EXPECT_EQ(IN_IsLcid(1031, "KDB"), 2);  // customer database "D  "/"D  "
  cv2_lLcidRes = cv2_lLcidKdb = IN_LCID_UNSET;
}

TEST(InfoIniName, ByCountryAndLanguage) {
  struct Case {
    const char* country;
    const char* language;
    const char* expected;
  } cases[] = {
      {"D  ", "D  ", "info_D.ini"},
      {"D  ", "ENG", "info_ENG.ini"},
      {"CH ", "F  ", "info_chF.ini"},
      {"A  ", "D  ", "info_A.ini"},
  };
  for (const Case& c : cases) {
    Codes codes(c.country, c.language);
    std::string name;
    IN_GetCountryInfoIniName(name);
    EXPECT_EQ(name, c.expected);
  }
}

TEST(EscapeName, ModesAndUnescape) {
  char out[32];
  EXPECT_EQ(IN_EscapeName("A.B", out, sizeof out, 1), 1);
  EXPECT_STREQ(out, "A$2EB");
  EXPECT_EQ(IN_EscapeName("A.B", out, sizeof out, 2), 1);
  EXPECT_STREQ(out, "A_B");
  EXPECT_EQ(IN_EscapeName("A.B", out, sizeof out, 3), 1);
  EXPECT_STREQ(out, "AB");
  EXPECT_EQ(IN_EscapeName("A.B", out, sizeof out, 0), 0);
  EXPECT_STREQ(out, "A.B");
  EXPECT_EQ(IN_EscapeName("a b:c", out, 6, 1), 2);  // cut at the target's size
  EXPECT_STREQ(out, "a$20b");

  char target[IN_UNESCAPE_MAX + 1] = "untouched";
  EXPECT_EQ(IN_UnescapeName("AB", target), 0);
  EXPECT_STREQ(target, "untouched");
  EXPECT_EQ(IN_UnescapeName("A$2EB$3Ax", target), 2);
  EXPECT_STREQ(target, "A.B:x");
  EXPECT_EQ(IN_UnescapeName("$2E234567890123456789", target), 1);
  EXPECT_STREQ(target, ".2345678901234");  // 14 characters
}

TEST(Installation, FsModeAndEdition) {
  TestInstallation inst;
  const std::uint8_t kind = cv2_cKDBType;
  cv2_cKDBType = 0;
  EXPECT_FALSE(IN_IsFsActive(0));  // no rcx.ini
  inst.Write(inst.ProgramDir() / "rcx.ini", "[FI]\nFS_ACTIVE=1\n");
  EXPECT_TRUE(IN_IsFsActive(0));
  EXPECT_TRUE(IN_IsFsActive(2));
  EXPECT_FALSE(IN_IsFsActive(1));
  // Database kind 31 with WS_INI=1 reads the workstation's own file.
  cv2_cKDBType = 31;
  ProgInfo.nStation = 4;
  const std::string mainIni = (inst.Root() / "KVRCV2.INI").string();
  inst.Write(mainIni, "[RCX]\nWS_INI=1\n");
  cv2_sIniFile = mainIni;
  std::string path;
  IN_GetRcxIniPath(path);
  EXPECT_EQ(path, "");
  inst.Write(inst.ProgramDir() / "rcx4.ini", "[AU]\nFS_ACTIVE=1\n");
  IN_GetRcxIniPath(path);
  EXPECT_EQ(path, (inst.ProgramDir() / "rcx4.ini").string());
  EXPECT_TRUE(IN_IsDbKind30Or31());
  cv2_cKDBType = 30;
  cv2_bTerminalServer = true;
  IN_ClearTerminalServerOnNewWindows();
  EXPECT_FALSE(cv2_bTerminalServer);
  cv2_cKDBType = kind;
  cv2_sIniFile = String();
  ProgInfo.nStation = 0;

  const char* old = std::getenv("KVR_ORVANTA");
  const bool hadOrvanta = old != nullptr;
  const std::string oldValue = hadOrvanta ? old : "";
  ::unsetenv("KVR_ORVANTA");
  EXPECT_FALSE(IN_IsOrvantaEdition());
  ::setenv("KVR_ORVANTA", "", 1);
  EXPECT_TRUE(IN_IsOrvantaEdition());
  if (hadOrvanta)
    ::setenv("KVR_ORVANTA", oldValue.c_str(), 1);
  else
    ::unsetenv("KVR_ORVANTA");
}

}  // namespace

namespace {

TEST(Installation, HttpProxyAddress) {
  TestInstallation inst;
  const std::string mainIni = (inst.Root() / "KVRCV2.INI").string();
  cv2_sIniFile = mainIni;
  cv2_sProxy = "old";
  inst.Write(mainIni, "[HTTPPROXY]\nUser=me\n");
  EXPECT_EQ(sb_GetHttpProxy(false), "old");  // no host: unchanged
  inst.Write(mainIni, "[HTTPPROXY]\nHost=proxy.local\nPort=3128\nUser=me\nPwd=p@ss:w/rd\n");
  EXPECT_EQ(sb_GetHttpProxy(true), "https://me:p%40ss%3Aw%2Frd@proxy.local:3128/");
  inst.Write(mainIni, "[HTTPPROXY]\nHost=proxy.local\n");
  EXPECT_EQ(sb_GetHttpProxy(false), "http://proxy.local/");
  cv2_sIniFile = String();
  cv2_sProxy = String();
}

}  // namespace
