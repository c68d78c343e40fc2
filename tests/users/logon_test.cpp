// Logon and logoff: results, tickets, case locks, single- and multi-user
// mode, password forms, the built-in users, the handed-over user and the
// remote callers' user switch.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "base/cv2_globals.h"
#include "base/sb_scramble.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "platform/tools/resstr.h"
#include "tests/base/trace_testutil.h"
#include "users/bv_logon.h"
#include "users/bv_openlogon.h"
#include "users/bv_password.h"
#include "users/bv_throttle.h"
#include "users/cv2_user.h"
#include "users_testutil.h"

namespace {

std::string Scrambled(const std::string& clear) {
  std::string text = clear;
  sb_ScrambleStamped(text);
  return text;
}

std::string RootPasswordNow(const std::string& base) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return bv_RootPassword(base, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour);
}

class Logon : public UsersDbTest {
 protected:
  RC LogonAs(cv2_USER& user, const char* name, const char* password, std::string* text = nullptr,
             const char* newPassword = nullptr) {
    return user.Logon(nullptr, name, password, text, false, newPassword);
  }
};

TEST_F(Logon, ResultsAsATable) {
  AddUserRow(5, "MAYER", "MY", "pw1");
  AddUserRow(6, "ALT", "AL", "pw2", "C");
  AddUserRow(9, "BUSY", "BU", "pw3", "A", 9);
  struct Case {
    const char* name;
    const char* password;
    RC rc;
    std::uint16_t item;
  } cases[] = {
      // Unknown name and wrong password read alike; a user's state is told
      // only with its password.
      {"NIEMAND", "pw1", RC_NOUSER, 23},  {"MAYER", "wrong", RC_BADPWD, 23}, {"MAYER", "PW1", RC_BADPWD, 23},
      {"MAYER", "p w1", RC_BADPWD, 23},   {"ALT", "pw2", RC_INACTIVE, 25},   {"BUSY", "pw3", RC_LOGGEDON, 26},
      {"ALT", "falsch", RC_BADPWD, 23},   {"BUSY", "falsch", RC_BADPWD, 23},
      {"MAYER' OR '1'='1", "pw1", RC_NOUSER, 23},
  };
  for (const Case& c : cases) {
    const t_KVRRKBKB before = ReadUser(5);
    cv2_USER user;
    std::string text;
    EXPECT_EQ(LogonAs(user, c.name, c.password, &text), c.rc) << c.name << "/" << c.password;
    EXPECT_EQ(text, res_String(22410, c.item)) << c.name;
    // A failed logon leaves the rows untouched.
    const t_KVRRKBKB after = ReadUser(5);
    EXPECT_EQ(after.KBKB_ANZ_LOGIN, before.KBKB_ANZ_LOGIN) << c.name;
    EXPECT_EQ(after.KBKB_ZUG_SCHL, -1) << c.name;
    EXPECT_STREQ(after.KBKB_PASSWORT, "pw1") << c.name;
    EXPECT_EQ(ReadUser(9).KBKB_ZUG_SCHL, 9);
  }
  cv2_USER user;
  ASSERT_EQ(LogonAs(user, "MAYER", "pw1"), RC_OK);
  EXPECT_EQ(user.GetTicket(), 5);
  EXPECT_EQ(ReadUser(5).KBKB_ANZ_LOGIN, 1);
  EXPECT_EQ(cv2_nCurrentUser, 5);
  EXPECT_EQ(cv2_lCurrentTicket, 5);
  EXPECT_STREQ(cv2_sLogonUser.GetStr(), "MAYER");
  // Multi-user: a second logon of the same user elsewhere is refused.
  cv2_USER second;
  EXPECT_EQ(LogonAs(second, "MAYER", "pw1"), RC_LOGGEDON);
  // The forced logon ("-fl") takes it all the same, with the same ticket.
  cv2_bForcedLogon = 1;
  EXPECT_EQ(LogonAs(second, "MAYER", "pw1"), RC_OK);
  EXPECT_EQ(ReadUser(5).KBKB_ZUG_SCHL, 5);
  EXPECT_EQ(ReadUser(5).KBKB_ANZ_LOGIN, 2);
}

TEST_F(Logon, LogonAndLogoffSetAndClearTheTicketAndFreeTheCaseLocks) {
  AddUserRow(5, "MAYER", "MY", "pw1");
  AddCase("AZ-ALT", 5);    // left behind by an earlier run of the same user
  AddCase("AZ-FREMD", 6);  // another user's lock
  cv2_USER user;
  ASSERT_EQ(LogonAs(user, "MAYER", "pw1"), RC_OK);
  EXPECT_EQ(Count("SELECT KBKB_ZUG_SCHL FROM KVRRKBKB WHERE KBKB_BENU=5"), 5);
  EXPECT_EQ(Count("SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ='AZ-ALT'"), -1);
  EXPECT_EQ(Count("SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ='AZ-FREMD'"), 6);
  AddCase("AZ-NEU", 5);  // locked during the session
  ASSERT_EQ(user.Logoff(), RC_OK);
  EXPECT_EQ(Count("SELECT KBKB_ZUG_SCHL FROM KVRRKBKB WHERE KBKB_BENU=5"), -1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKAKT WHERE KAKT_ZUG_SCHL=5"), 0);
  EXPECT_EQ(Count("SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ='AZ-FREMD'"), 6);
  EXPECT_EQ(user.GetTicket(), -1);
  EXPECT_EQ(cv2_nCurrentUser, 0);
  EXPECT_EQ(cv2_lCurrentTicket, 0);
  EXPECT_STREQ(cv2_sLogonUser.GetStr(), "");
  // Unlock frees another user's logon and locks; the current user is refused.
  AddUserRow(8, "WEG", "WG", "pw", "A", 8);
  AddCase("AZ-WEG", 8);
  cv2_nCurrentUser = 5;
  cv2_USER other(8, 0);
  EXPECT_EQ(other.Unlock(), RC_OK);
  EXPECT_EQ(Count("SELECT KBKB_ZUG_SCHL FROM KVRRKBKB WHERE KBKB_BENU=8"), -1);
  EXPECT_EQ(Count("SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ='AZ-WEG'"), -1);
  cv2_USER self(5, 0);
  EXPECT_EQ(self.Unlock(), RC_NOUSER);
}

TEST_F(Logon, SingleUserModeLogsEveryoneElseOff) {
  EXPECT_TRUE(IsMultiUser());  // no data-release row
  AddWorkstation(1, 1);
  EXPECT_FALSE(IsMultiUser());
  AddUserRow(5, "MAYER", "MY", "pw1", "A", 5);
  AddUserRow(9, "BUSY", "BU", "pw3", "A", 9);
  cv2_USER user;
  ASSERT_EQ(LogonAs(user, "MAYER", "pw1"), RC_OK);
  EXPECT_EQ(ReadUser(9).KBKB_ZUG_SCHL, -1);
  EXPECT_EQ(ReadUser(5).KBKB_ZUG_SCHL, 5);
  AddWorkstation(2, 1);
  EXPECT_TRUE(IsMultiUser());
  cv2_bTerminalServer = true;
  EXPECT_TRUE(IsMultiUser());
}

TEST_F(Logon, OldPasswordFormsAreAcceptedOnceAndStoredHashed) {
  struct Case {
    const char* name;
    std::string stored;
    const char* password;
    std::size_t storedLength;
  } cases[] = {
      {"KLAR", "Klartext", "Klartext", 8},
      {"SIEBEN", Scrambled("Sieben7"), "Sieben7", 32},
      {"ZWOELF", Scrambled("Zwoelf-12345"), "Zwoelf-12345", 48},
      {"ACHTZEHN", Scrambled("Achtzehn-Zeichen18"), "Achtzehn-Zeichen18", 64},
      {"ZWANZIG", Scrambled("Zwanzig-Zeichen-20!"), "Zwanzig-Zeichen-20!", 64},
  };
  std::int16_t no = 20;
  for (const Case& c : cases) {
    AddUserRow(no, c.name, "XX", c.stored.c_str());
    EXPECT_EQ(c.stored.size(), c.storedLength) << c.name;
    EXPECT_EQ(bv_StoredPasswordForm(c.stored), c.storedLength == 8 ? bv_PwdForm::Clear : bv_PwdForm::Scrambled);
    cv2_USER user;
    // Another case of the same letters is another password.
    std::string upper = c.password;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(LogonAs(user, c.name, upper.c_str()), RC_BADPWD) << c.name;
    EXPECT_EQ(ReadUser(no).KBKB_PASSWORT, c.stored) << c.name;
    ASSERT_EQ(LogonAs(user, c.name, c.password), RC_OK) << c.name;
    const std::string now = ReadUser(no).KBKB_PASSWORT;
    EXPECT_EQ(bv_StoredPasswordForm(now), bv_PwdForm::Hashed) << c.name;
    EXPECT_LE(now.size(), 80u);
    ASSERT_EQ(user.Logoff(), RC_OK);
    ASSERT_EQ(LogonAs(user, c.name, c.password), RC_OK) << c.name << " after the upgrade";
    EXPECT_EQ(ReadUser(no).KBKB_PASSWORT, now) << "a hash is not rewritten";
    ASSERT_EQ(user.Logoff(), RC_OK);
    ++no;
  }
}

TEST_F(Logon, NewPasswordIsStoredHashed) {
  AddUserRow(5, "MAYER", "MY", "alt");
  cv2_USER user;
  ASSERT_EQ(LogonAs(user, "MAYER", "alt", nullptr, "Neu-Passwort"), RC_OK);
  ASSERT_EQ(user.Logoff(), RC_OK);
  EXPECT_EQ(LogonAs(user, "MAYER", "alt"), RC_BADPWD);
  EXPECT_EQ(LogonAs(user, "MAYER", "Neu-Passwort"), RC_OK);
}

TEST_F(Logon, PasswordsNeverReachTheTrace) {
  TraceFolder trace;
  ut_TraceWord = 1;
  AddUserRow(5, "MAYER", "MY", "geheim123");
  cv2_USER user;
  EXPECT_EQ(LogonAs(user, "MAYER", "falsch99", nullptr, "neu4567"), RC_BADPWD);
  EXPECT_EQ(LogonAs(user, "MAYER", "geheim123"), RC_OK);
  ut_TraceWord = 0;
  std::ifstream in(ut_GetTraceFile());
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  EXPECT_NE(text.find("BENU_ID=<MAYER> PW=<********> New=<*******>"), std::string::npos) << text;
  EXPECT_NE(text.find("PW=<*********> New=<NULL>"), std::string::npos);
  for (const char* secret : {"geheim123", "falsch99", "neu4567"}) EXPECT_EQ(text.find(secret), std::string::npos);
}

TEST_F(Logon, RootNeedsAConfiguredBaseText) {
  AddTreeRight(8000);
  EXPECT_EQ(bv_RootPassword("ABCDEFGH", 2026, 12, 17, 9), "CHDFFMGQ");  // digits 26121709
  cv2_USER root;
  EXPECT_EQ(LogonAs(root, "ROOT", RootPasswordNow("ABCDEFGH").c_str()), RC_BADPWD);
  EXPECT_EQ(BvlCheckRootPassword(""), RC_BADPWD);
  SetTbwin("RootBaseText", "ABCDEFGH");
  EXPECT_EQ(LogonAs(root, "root", "CHDFFMGQX"), RC_BADPWD);
  ASSERT_EQ(LogonAs(root, "root", RootPasswordNow("ABCDEFGH").c_str()), RC_OK);
  EXPECT_EQ(cv2_nCurrentUser, 32767);
  EXPECT_EQ(cv2_lCurrentTicket, 32767);
  EXPECT_EQ(cv2_nCurrentUserGroup, 0);
  EXPECT_STREQ(cv2_sLogonUser.GetStr(), "ROOT");
  EXPECT_EQ(root.HasRight(8000), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKBKB"), 0);
  EXPECT_EQ(root.Logoff(), RC_OK);
}

TEST_F(Logon, BuiltInUsersNeedAConfiguredPassword) {
  cv2_USER admin;
  EXPECT_EQ(LogonAs(admin, "CVIIADMIN", ""), RC_BADPWD);
  ASSERT_TRUE(bv_SetSystemUserPassword(1, "Admin-Pw"));
  EXPECT_TRUE(bv_IsSystemUserConfigured(1));
  EXPECT_FALSE(bv_IsSystemUserConfigured(3));
  EXPECT_EQ(LogonAs(admin, "cviiadmin", "ADMIN-PW"), RC_BADPWD);
  ASSERT_EQ(LogonAs(admin, "cviiadmin", "Admin-Pw"), RC_OK);
  EXPECT_EQ(cv2_nCurrentUser, 32766);
  EXPECT_EQ(admin.HasRight(11000), 1);
  cv2_USER update;
  EXPECT_EQ(LogonAs(update, "UPDATE", "Admin-Pw"), RC_BADPWD);
  // A clear text written into the setting by hand is no password.
  SetTbwin("SysUserPwd_UPDATE", "klartext");
  EXPECT_EQ(LogonAs(update, "UPDATE", "klartext"), RC_BADPWD);
}

TEST_F(Logon, AddUserHandsOutTheNextNumberBelow32700) {
  t_KVRRKBKB record;
  ASSERT_EQ(sql_KVRRKBKB_Init(&record), RC_OK);
  bv_SetText(record.KBKB_BENU_ID, "ERSTER");
  bv_SetText(record.KBKB_KZ_AKTIV, "A");
  bv_SetText(record.KBKB_PASSWORT, "pw");
  ASSERT_EQ(BvlAddUser(&record), RC_OK);
  EXPECT_EQ(record.KBKB_BENU, 2);
  AddUserRow(32765, "X", "X", "pw");  // numbers from 32700 up are not counted
  bv_SetText(record.KBKB_BENU_ID, "ZWEITER");
  ASSERT_EQ(BvlAddUser(&record), RC_OK);
  EXPECT_EQ(record.KBKB_BENU, 3);
  EXPECT_EQ(bv_StoredPasswordForm(ReadUser(3).KBKB_PASSWORT), bv_PwdForm::Hashed);

  std::vector<std::unique_ptr<t_KVRRKBKB>> list;
  const std::int16_t own = 1;
  ASSERT_EQ(BV_GetUserList(&list, &own, "KBKB_BENU_ID"), RC_OK);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_STREQ(list[0]->KBKB_BENU_ID, "ERSTER");
  EXPECT_STREQ(list[2]->KBKB_BENU_ID, "ZWEITER");
  EXPECT_EQ(BV_GetUserList(nullptr, &own, "KBKB_BENU_ID"), RC_PARAM);
}

// An open logon of the user, as the calling program makes it; its secret.
std::string OpenLogonOf(std::int16_t userNo) {
  std::int32_t ta = -1;
  EXPECT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  std::string secret;
  EXPECT_EQ(bv_OpenLogon(userNo, &secret), RC_OK);
  EXPECT_EQ(sql_TaCommit(ta, "test"), RC_OK);
  return secret;
}

// An installation made before open logons were kept lacks their table: the
// first logon makes it.
TEST_F(Logon, AnOlderDatabaseGetsTheOpenLogonTableAtTheFirstLogon) {
  Exec("DROP TABLE KVRRKXLG");
  const std::string secret = OpenLogonOf(5);
  EXPECT_EQ(secret.size(), BV_LOGON_SECRET_LENGTH);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKXLG WHERE KXLG_BENU = 5"), 1);
}

TEST_F(Logon, HandedOverUserMustHoldTheHandedOverTicketAndSecret) {
  AddUserRow(5, "MAYER", "MY", "pw1", "A", 5, 3);
  AddUserRow(6, "FREI", "FR", "pw2");
  AddUserRow(7, "ALT", "AL", "pw3", "C", 7);
  AddUserRow(8, "ZWEI", "ZW", "pw4", "A", 8);
  SetTbwin("RootBaseText", "ABCDEFGH");
  AddTreeRight(8000);
  const std::string mayer = OpenLogonOf(5);
  const std::string zwei = OpenLogonOf(8);
  const std::string root = OpenLogonOf(32767);
  EXPECT_EQ(mayer.size(), BV_LOGON_SECRET_LENGTH);
  EXPECT_NE(mayer, zwei);
  // Only the hash is stored.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKXLG WHERE KXLG_HASH = '" + bv_LogonSecretHash(mayer) + "'"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKXLG WHERE KXLG_HASH = '" + mayer + "'"), 0);
  std::string tampered = mayer;
  tampered[0] = tampered[0] == 'a' ? 'b' : 'a';
  struct Case {
    const char* id;
    std::int16_t userNo;
    std::int32_t ticket;
    std::string secret;
    RC rc;
  } refused[] = {
      {"another ticket", 5, 6, mayer, RC_TICKET},
      {"no ticket", 5, -1, mayer, RC_TICKET},
      {"no secret", 5, 5, "", RC_TICKET},
      {"changed secret", 5, 5, tampered, RC_TICKET},
      {"the hash for the secret", 5, 5, bv_LogonSecretHash(mayer), RC_TICKET},
      {"another user's secret", 5, 5, zwei, RC_TICKET},
      {"not logged on", 6, 6, mayer, RC_TICKET},
      {"retired", 7, 7, mayer, RC_TICKET},
      {"no such user", 77, 77, mayer, RC_NOUSER},
      {"ROOT's number alone", 32767, 32767, "", RC_TICKET},
      {"ROOT with a user's secret", 32767, 32767, mayer, RC_TICKET},
      {"built-in user without a configured logon", 32766, 32766, root, RC_TICKET},
  };
  for (const Case& c : refused) {
    std::unique_ptr<cv2_USER> current;
    EXPECT_EQ(BvlLogonHandedOver(&current, c.userNo, c.ticket, c.secret), c.rc) << c.id;
    EXPECT_EQ(current, nullptr) << c.id;
    EXPECT_EQ(cv2_nCurrentUser, 0) << c.id;
  }
  std::unique_ptr<cv2_USER> current;
  ASSERT_EQ(BvlLogonHandedOver(&current, 5, 5, mayer), RC_OK);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->GetUserNo(), 5);
  EXPECT_EQ(cv2_nCurrentUser, 5);
  EXPECT_EQ(cv2_lCurrentTicket, 5);
  EXPECT_EQ(cv2_nCurrentUserGroup, 3);
  EXPECT_STREQ(cv2_sLogonUser.GetStr(), "MAYER");
  EXPECT_STREQ(cv2_szUserStammNr, "1234567");

  ASSERT_EQ(BvlLogonHandedOver(&current, 32767, 32767, root), RC_OK);
  EXPECT_STREQ(current->GetUserId(), "ROOT");
  EXPECT_EQ(current->HasRight(8000), 1);
  EXPECT_EQ(cv2_nCurrentUserGroup, 0);
  // A logoff ends the user's open logons: the secret is stale.
  ASSERT_EQ(current->Logoff(), RC_OK);
  EXPECT_EQ(BvlLogonHandedOver(&current, 32767, 32767, root), RC_TICKET);
  cv2_USER mayerUser(5, 0);
  ASSERT_EQ(mayerUser.Logoff(), RC_OK);
  EXPECT_EQ(BvlLogonHandedOver(&current, 5, 5, mayer), RC_TICKET);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKXLG WHERE KXLG_BENU = 8"), 1) << "another user's logon stays";
  // Unlocking a user ends its open logons too.
  cv2_nCurrentUser = 5;
  cv2_USER zweiUser(8, 0);
  ASSERT_EQ(zweiUser.Unlock(), RC_OK);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKXLG"), 0);
  current.reset();
}

TEST_F(Logon, SingleUserLogonEndsEveryOpenLogon) {
  AddWorkstation(1, 1);
  AddUserRow(5, "MAYER", "MY", "pw1");
  AddUserRow(9, "BUSY", "BU", "pw3", "A", 9);
  const std::string busy = OpenLogonOf(9);
  cv2_USER user;
  ASSERT_EQ(LogonAs(user, "MAYER", "pw1"), RC_OK);
  std::unique_ptr<cv2_USER> current;
  EXPECT_EQ(BvlLogonHandedOver(&current, 9, 9, busy), RC_TICKET);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKXLG"), 0);
}

// A stored hash made here with a given count, in the stored form.
std::string HashWithCount(const std::string& password, int iterations) {
  const std::string salt = "c2FsdHNhbHRzYWx0";
  unsigned char hash[32];
  EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                              reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                              iterations, EVP_sha256(), sizeof hash, hash),
            1);
  unsigned char text[64] = {};
  const int n = EVP_EncodeBlock(text, hash, sizeof hash);
  std::string b64(reinterpret_cast<char*>(text), static_cast<std::size_t>(n));
  while (!b64.empty() && b64.back() == '=') b64.pop_back();
  return "$K1$" + std::to_string(iterations) + "$" + salt + "$" + b64;
}

TEST_F(Logon, WeakHashIsReplacedAndAnOverlongCountRefused) {
  const std::string weak = HashWithCount("pw1", 1000);
  AddUserRow(5, "MAYER", "MY", weak.c_str());
  cv2_USER user;
  ASSERT_EQ(LogonAs(user, "MAYER", "pw1"), RC_OK);
  const std::string now = ReadUser(5).KBKB_PASSWORT;
  EXPECT_EQ(now.compare(0, 11, "$K1$600000$"), 0) << now;
  EXPECT_FALSE(bv_NeedsRehash(now));
  EXPECT_TRUE(bv_NeedsRehash(weak));

  // A count above the bound is refused without computing; the text is no
  // clear password either.
  const std::string overlong = "$K1$2000000000$c2FsdA$aGFzaA";
  const std::string malformed = "$K1$x$y";
  for (const std::string& stored : {overlong, malformed}) {
    EXPECT_EQ(bv_StoredPasswordForm(stored), bv_PwdForm::Hashed) << stored;
    EXPECT_FALSE(bv_VerifyPassword(stored, stored)) << stored;
  }
}

TEST(LogonThrottle, WaitGrowsPerFailureOfOneNameAndEndsWithASuccess) {
  using std::chrono::milliseconds;
  EXPECT_EQ(bv_LogonThrottle::Delay(0), milliseconds(0));
  EXPECT_EQ(bv_LogonThrottle::Delay(1), milliseconds(1000));
  EXPECT_EQ(bv_LogonThrottle::Delay(3), milliseconds(4000));
  EXPECT_EQ(bv_LogonThrottle::Delay(6), milliseconds(30000));
  EXPECT_EQ(bv_LogonThrottle::Delay(64), milliseconds(30000));
  std::chrono::steady_clock::time_point now;
  milliseconds slept(0);
  bv_LogonThrottle t([&] { return now; }, [&](milliseconds w) { slept += w; });
  t.Failed("mayer");
  t.Failed("MAYER");
  EXPECT_EQ(t.Remaining("Mayer"), milliseconds(2000)) << "one name, whatever its case";
  EXPECT_EQ(t.Remaining("OTHER"), milliseconds(0));
  now += milliseconds(500);
  t.WaitBefore("MAYER");
  EXPECT_EQ(slept, milliseconds(1500));
  now += milliseconds(1500);
  EXPECT_EQ(t.Remaining("MAYER"), milliseconds(0));
  t.Succeeded("MAYER");
  t.Failed("MAYER");
  EXPECT_EQ(t.Remaining("MAYER"), milliseconds(1000)) << "counting starts again";
}

TEST_F(Logon, FailedLogonsOfOneUserAreSlowedDown) {
  AddUserRow(5, "MAYER", "MY", "pw1");
  cv2_USER user;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LogonAs(user, "MAYER", "falsch"), RC_BADPWD);
  EXPECT_EQ(m_waited, std::chrono::milliseconds(1000 + 2000));
  ASSERT_EQ(LogonAs(user, "MAYER", "pw1"), RC_OK);
  EXPECT_EQ(m_waited, std::chrono::milliseconds(1000 + 2000 + 4000)) << "the right password waits as well";
  EXPECT_EQ(bv_Throttle().Remaining("MAYER"), std::chrono::milliseconds(0));
}

TEST_F(Logon, RemoteCallersCheckAndSwitchUsersByQuotedNameAndPassword) {
  AddUserRow(5, "MAYER", "MY", "pw1", "A", 5);
  AddUserRow(6, "O'NEIL", "ON", "pw2");
  EXPECT_TRUE(sb_CheckUserLogin("MAYER", 0));
  EXPECT_FALSE(sb_CheckUserLogin("O'NEIL", 0));  // not logged on
  EXPECT_FALSE(sb_CheckUserLogin("X' OR '1'='1", 0));
  EXPECT_FALSE(sb_CheckUserLogin("NIEMAND", 0));

  std::unique_ptr<cv2_USER> current = std::make_unique<cv2_USER>(5, 0);
  EXPECT_EQ(sb_SwitchUser(&current, "O'NEIL", "falsch"), RC_BADPWD);
  EXPECT_EQ(current->GetUserNo(), 5);
  EXPECT_EQ(sb_SwitchUser(&current, "X' OR '1'='1", "pw1"), RC_NOUSER);
  EXPECT_EQ(sb_SwitchUser(&current, "ROOT", "irgendwas"), RC_BADPWD);
  ASSERT_EQ(sb_SwitchUser(&current, "O'NEIL", "pw2"), RC_OK);
  EXPECT_EQ(current->GetUserNo(), 6);
  EXPECT_EQ(cv2_nCurrentUser, 6);
  EXPECT_STREQ(cv2_sLogonUser.GetStr(), "O'NEIL");
}

TEST(LogonTexts, UserIdCharactersAndResultTexts) {
  EXPECT_EQ(BV_CheckUserID("MAYER_1-2"), RC_OK);
  EXPECT_EQ(BV_CheckUserID("mayer"), RC_FAIL);
  EXPECT_EQ(BV_CheckUserID("A'B"), RC_FAIL);
  EXPECT_EQ(bv_LogonTextItem(RC_NOUSER), 23);
  EXPECT_EQ(bv_LogonTextItem(RC_BADPWD), 23);
  EXPECT_EQ(bv_LogonTextItem(RC_LOGGEDON), 26);
  EXPECT_EQ(bv_LogonTextItem(RC_INACTIVE), 25);
  EXPECT_EQ(bv_LogonTextItem(RC_USERREAD), 20);
}

}  // namespace
