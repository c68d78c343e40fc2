// The installation housekeeping on a fresh schema, and the proxy address.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/sb_base.h"
#include "base/sb_scramble.h"
#include "platform/tools/tl_date.h"
#include "store/sb_parm.h"
#include "tables/kvrrhhst.h"
#include "tables/kvrrkbkg.h"
#include "tables/kvrrkvhe.h"
#include "tables/kvrrkvkd.h"
#include "tables/kvrrkvua.h"
#include "tables/kvrrrfhe.h"
#include "tables/kvrrxlan.h"
#include "users/cv2_user.h"
#include "users/sb_basedb.h"
#include "users_testutil.h"

namespace {

class Housekeeping : public UsersDbTest {
 protected:
  void SetUp() override {
    UsersDbTest::SetUp();
    IN_ResetCurrencyCache();
    sb_ResetFeatureSwitches();
    std::strcpy(cv2_szKdbCountry, "D  ");
    std::strcpy(cv2_szCdbCountry, "D  ");
  }
  void TearDown() override {
    IN_ResetCurrencyCache();
    sb_ResetFeatureSwitches();
    std::strcpy(cv2_szKdbCountry, "D  ");
    UsersDbTest::TearDown();
  }
  void GlobalText(const char* application, const char* group, const char* key, const char* value) {
    utc_ApplParameter parameter(cv2_lDbIdDisk, 0, application);
    ASSERT_TRUE(parameter.Write(String(value), group, key));
  }
  void GlobalNumber(const char* application, const char* group, const char* key, std::int32_t value) {
    utc_ApplParameter parameter(cv2_lDbIdDisk, 0, application);
    ASSERT_TRUE(parameter.Write(value, group, key));
  }
  void Country(const char* code, double factor) {
    t_KVRRXLAN row;
    ASSERT_EQ(sql_KVRRXLAN_Init(&row), RC_OK);
    bv_SetText(row.XLAN_LKZ, code);
    row.XLAN_FKT_EURO = factor;
    ASSERT_EQ(sql_KVRRXLAN_Insert(cv2_lDbIdCd1, &row), RC_OK);
  }
  void InstallationRow(const char* application, std::int16_t platform, std::int16_t station) {
    t_KVRRKVKD row;
    ASSERT_EQ(sql_KVRRKVKD_Init(&row), RC_OK);
    bv_SetText(row.KVKD_ANW_KURZ, application);
    row.KVKD_PLATTFORM = platform;
    row.KVKD_STATION = station;
    ASSERT_EQ(sql_KVRRKVKD_Insert(cv2_lDbIdDisk, &row), RC_OK);
  }
};

TEST_F(Housekeeping, DatabaseVersionIsReadOnceFound) {
  EXPECT_EQ(gz_GetDbVersionNumber(), 0);
  GlobalNumber("QEFM", "VERSION", "LNR", 412);
  EXPECT_EQ(gz_GetDbVersionNumber(), 412);
  Exec("DELETE FROM KVRRKTPA");
  EXPECT_EQ(gz_GetDbVersionNumber(), 412);  // kept for the run
}

TEST_F(Housekeeping, CurrencyConversion) {
  Country("D  ", 2.0);
  double out = -1;
  EXPECT_EQ(IN_ConvertCurrency(0, &out, "E", "L", nullptr), RC_OK);
  EXPECT_EQ(out, 0);
  struct Case {
    double amount;
    const char* from;
    const char* to;
    RC rc;
    double out;
  } cases[] = {
      {100, "E", "L", RC_OK, 200}, {100, "L", "E", RC_OK, 50},  {100, "L", "L", RC_OK, 100},
      {100, "L", "X", RC_FAIL, -1}, {100, "X", "Y", RC_PARAM, -1},
  };
  for (const Case& c : cases) {
    out = -1;
    EXPECT_EQ(IN_ConvertCurrency(c.amount, &out, c.from, c.to, nullptr), c.rc) << c.from << c.to;
    EXPECT_EQ(out, c.out) << c.from << c.to;
  }
  EXPECT_EQ(IN_ConvertCurrency(1, nullptr, "E", "L", nullptr), RC_PARAM);

  // Switzerland: the parameter, read again on every call while it is missing.
  IN_ResetCurrencyCache();
  std::strcpy(cv2_szKdbCountry, "CH ");
  EXPECT_EQ(IN_ConvertCurrency(100, &out, "E", "L", nullptr), RC_OK);
  EXPECT_EQ(out, 100);
  GlobalText("CM  ", "EURO_FAKTOR", "CH ", "1.5");
  EXPECT_EQ(IN_ConvertCurrency(100, &out, "E", "L", nullptr), RC_OK);
  EXPECT_EQ(out, 150);
  GlobalText("CM  ", "EURO_FAKTOR", "CH ", "0");
  EXPECT_EQ(IN_ConvertCurrency(100, &out, "E", "L", nullptr), RC_ZEROFACTOR);
}

TEST_F(Housekeeping, MakeEuroFlags) {
  t_KVRRHHST make;
  ASSERT_EQ(sql_KVRRHHST_Init(&make), RC_OK);
  make.HHST_HST = 42;
  bv_SetText(make.HHST_KZ_EURO, "J");
  ASSERT_EQ(sql_KVRRHHST_Insert(cv2_lDbIdCd1, &make), RC_OK);
  char flag[2] = "";
  EXPECT_EQ(sb_GetMakeEuroFlag(42, flag, sizeof flag, nullptr), RC_OK);
  EXPECT_STREQ(flag, "J");
  EXPECT_EQ(sb_GetMakeEuroFlag(43, flag, sizeof flag, nullptr), RC_NOROW);
  EXPECT_EQ(sb_GetMakeEuroFlag(42, nullptr, 0, nullptr), RC_PARAM);
}

TEST_F(Housekeeping, DeletingInstallationRows) {
  const t_WorkstationKey none{7, 1};
  EXPECT_EQ(IN_LoescheWorkstation(&none), RC_OK);
  InstallationRow("UQ  ", 1, 3);
  InstallationRow("UQ  ", 1, 4);
  InstallationRow("O'X ", 2, 3);
  AddWorkstation(3, 1);
  const t_WorkstationKey ws{3, 1};
  EXPECT_EQ(IN_LoescheWorkstation(&ws), RC_OK);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKVKD"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKVDP"), 0);
  t_ApplicationKey app{};
  std::strcpy(app.szAnwKurz, "O'X ");
  app.nPlattform = 2;
  app.nStation = 3;
  EXPECT_EQ(IN_LoescheApplication(&app), RC_OK);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKVKD"), 1);
  EXPECT_EQ(IN_LoeschePlattform(1), RC_OK);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKVKD"), 0);
}

TEST_F(Housekeeping, CountingOtherLoggedOnUsers) {
  EXPECT_EQ(IN_CountLoggedUsers(-1), 0);
  AddUserRow(5, "MAYER", "MY", "pw", "A", 5);
  AddUserRow(6, "OTTO", "OT", "pw", "A", 6);
  AddUserRow(7, "FREI", "FR", "pw");
  EXPECT_EQ(IN_CountLoggedUsers(5), 1);
  EXPECT_EQ(IN_CountLoggedUsers(8), 2);
  EXPECT_EQ(IN_CountLoggedUsers(-1), 0);  // own ticket -1 counts nobody
  t_KVRRKVUA update;
  ASSERT_EQ(sql_KVRRKVUA_Init(&update), RC_OK);
  bv_SetText(update.KVUA_ST_UP, "B");
  ASSERT_EQ(sql_KVRRKVUA_Insert(cv2_lDbIdDisk, &update), RC_OK);
  EXPECT_EQ(IN_CountLoggedUsers(-1), 1);  // an update is running
  const std::int32_t db = cv2_lDbIdDisk;
  cv2_lDbIdDisk = -1;
  EXPECT_EQ(IN_CountLoggedUsers(5), 0);
  cv2_lDbIdDisk = db;
}

TEST_F(Housekeeping, FeatureSwitches) {
  std::strcpy(ProgInfo.szAnwKurz, "UQ  ");
  EXPECT_TRUE(sb_IsDecEnabled(false));
  EXPECT_FALSE(sb_IsVinActive(false));
  GlobalNumber("AL  ", "DEC", "DISABLE", 1);
  GlobalNumber("AL  ", "VIN", "ACTIVE", 2);
  EXPECT_FALSE(sb_IsDecEnabled(false));
  EXPECT_TRUE(sb_IsVinActive(false));
  GlobalNumber("AL  ", "VIN", "ACTIVE", 1);
  EXPECT_TRUE(sb_IsVinActive(false));  // read once per run
}

TEST_F(Housekeeping, UserGroupTexts) {
  AddUserRow(5, "MAYER", "MY", "pw", "A", -1, 2);
  AddUserRow(6, "OTTO", "OT", "pw", "A", -1, 9);  // group without a row
  cv2_nCurrentUser = 5;
  EXPECT_EQ(sb_GetUserGroupInfo(nullptr), "");
  for (std::int16_t g : {1, 2}) {
    t_KVRRKBKG group;
    ASSERT_EQ(sql_KVRRKBKG_Init(&group), RC_OK);
    group.KBKG_BENU_GRP = g;
    bv_SetText(group.KBKG_KUERZEL, g == 1 ? "NORD" : "SUED");
    bv_SetText(group.KBKG_BENN, "Betrieb");
    ASSERT_EQ(sql_KVRRKBKG_Insert(cv2_lDbIdDisk, &group), RC_OK);
  }
  EXPECT_EQ(sb_GetUserGroupInfo(nullptr), "Anzahl Betriebe: 2, Betrieb des Benutzers: SUED");
  t_KVRRKVHE dealer;
  ASSERT_EQ(sql_KVRRKVHE_Init(&dealer), RC_OK);
  dealer.KVHE_LNR = 1;
  bv_SetText(dealer.KVHE_KVR_STAMM, "7654321");
  dealer.KVHE_KVR_STAMM_ind = 0;
  ASSERT_EQ(sql_KVRRKVHE_Insert(cv2_lDbIdDisk, &dealer), RC_OK);
  EXPECT_EQ(sb_GetUserGroupName(5, "7654321", nullptr, true), "SUED");
  EXPECT_EQ(sb_GetUserGroupName(6, "7654321", nullptr, false), "-");
  EXPECT_EQ(sb_GetUserGroupName(5, "1111111", nullptr, false), "-");
}

TEST_F(Housekeeping, DealerDateFromTheReferenceData) {
  Date date(1, 1, 2000);
  EXPECT_FALSE(sb_GetDealerDate(&date, "H-1", nullptr));
  EXPECT_EQ(date.GetDate(), 0u);
  t_KVRRRFHE row;
  ASSERT_EQ(sql_KVRRRFHE_Init(&row), RC_OK);
  row.RFHE_PSYS_SCHL = 9997;
  bv_SetText(row.RFHE_HAENDL_NR, "H'1");
  bv_SetText(row.RFHE_FIRMA, "17.12.2026");
  row.RFHE_FIRMA_ind = 0;
  ASSERT_EQ(sql_KVRRRFHE_Insert(cv2_lDbIdCd1, &row), RC_OK);
  ASSERT_TRUE(sb_GetDealerDate(&date, "H'1", nullptr));
  EXPECT_EQ(date.GetDate(), 20261217u);
}

TEST_F(Housekeeping, MailDisclaimerLineByLine) {
  std::strcpy(cv2_szUserStammNr, "1234567");
  GlobalText("BV", "DISCLAIMER", "1234567-TEXT", "Line1\r\n\r\nLine2");
  std::string mail = "Hallo";
  sb_AppendMailDisclaimer(mail);
  EXPECT_EQ(mail, "Hallo");  // [MAIL] KvrSmtp is not 1
  ASSERT_TRUE(IN_WritePrivateProfileString("MAIL", "KvrSmtp", "1", cv2_sIniFile.GetStr()));
  sb_AppendMailDisclaimer(mail);
  EXPECT_EQ(mail, "Hallo\\nLine1\\n\\nLine2");
  GlobalText("BV", "DISCLAIMER", "1234567-ACTIVE", "0");
  mail = "Hallo";
  sb_AppendMailDisclaimer(mail);
  EXPECT_EQ(mail, "Hallo");
}

TEST_F(Housekeeping, ProxyPasswordFromEnvironmentScrambledOrClearKey) {
  const char* ini = cv2_sIniFile.GetStr();
  ::unsetenv(SB_PROXY_PWD_ENV);
  std::string scrambled = "s:cret";
  sb_Scramble(scrambled, 1);
  ASSERT_TRUE(IN_WritePrivateProfileString("HTTPPROXY", "Host", "proxy.local", ini));
  ASSERT_TRUE(IN_WritePrivateProfileString("HTTPPROXY", "User", "me", ini));
  ASSERT_TRUE(IN_WritePrivateProfileString("HTTPPROXY", "Pwd", "clear", ini));
  EXPECT_EQ(sb_GetHttpProxy(false), "http://me:clear@proxy.local/");  // older installations
  ASSERT_TRUE(IN_WritePrivateProfileString("HTTPPROXY", "PwdScrambled", scrambled.c_str(), ini));
  EXPECT_EQ(sb_GetHttpProxy(false), "http://me:s%3Acret@proxy.local/");
  ::setenv(SB_PROXY_PWD_ENV, "from-env", 1);
  EXPECT_EQ(sb_GetHttpProxy(false), "http://me:from-env@proxy.local/");
  ::unsetenv(SB_PROXY_PWD_ENV);
  cv2_sProxy = String();
}

}  // namespace
