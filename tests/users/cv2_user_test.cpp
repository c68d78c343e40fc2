// The user object: built-in users, rights, reading, writing, deleting and
// retiring users.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "base/cv2_globals.h"
#include "tables/kvrrkbbz.h"
#include "tables/kvrrkbkz.h"
#include "store/sb_parm.h"
#include "users/bv_logon.h"
#include "users/bv_password.h"
#include "users/bv_seams.h"
#include "users/cv2_user.h"
#include "users_testutil.h"

namespace {

TEST(SystemUsers, LookupByNameAndNumber) {
  struct Case {
    const char* name;
    int index;
  } cases[] = {{"ROOT", 0}, {"root", 0}, {"CvIiAdmin", 1}, {"BACKUP", 6}, {"CV2VSD", 7}, {"ADMIN", -1}, {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(sb_FindSystemUser(c.name), c.index) << c.name;
  EXPECT_EQ(sb_FindSystemUser(nullptr), -1);
  EXPECT_EQ(sb_FindSystemUserByNumber(32760), 7);
  EXPECT_EQ(sb_FindSystemUserByNumber(32767), 0);
  EXPECT_EQ(sb_FindSystemUserByNumber(100), -1);
  EXPECT_EQ(sb_FindSystemUserByNumber(32759), -1);
  for (const t_SystemUser& u : sb_SystemUsers) EXPECT_EQ(u.ticket, u.userNo) << u.name;
}

TEST(UserRights, AddRemoveAndDuplicates) {
  cv2_USER user;
  EXPECT_EQ(user.GetUserNo(), -1);
  EXPECT_EQ(user.GetTicket(), -1);
  EXPECT_EQ(user.IsNew(), 1);
  EXPECT_EQ(user.IsModified(), 0);
  user.AddRight(8000);
  EXPECT_EQ(user.IsModified(), 1);
  EXPECT_EQ(user.HasRight(8000), 1);
  cv2_USER copy(user);
  EXPECT_EQ(copy.HasRight(8000), 1);
  cv2_USER again = user;
  again.AddRight(7);
  again.RemoveRight(8000);
  EXPECT_EQ(again.Rights(), std::vector<std::int16_t>{7});
  again.RemoveRight(99);
  EXPECT_EQ(again.Rights().size(), 1u);
}

class UserObject : public UsersDbTest {};

TEST_F(UserObject, BuiltInUsersCarryTheirRightsWithoutARow) {
  AddTreeRight(8000);
  AddTreeRight(1234);
  AddTreeRight(11000);
  const cv2_USER root(32767, 0);
  EXPECT_STREQ(root.GetUserId(), "ROOT");
  std::vector<std::int16_t> rights = root.Rights();
  std::sort(rights.begin(), rights.end());
  EXPECT_EQ(rights, (std::vector<std::int16_t>{1234, 8000, 11000}));
  EXPECT_EQ(root.IsModified(), 0);
  const cv2_USER admin(32766, 0);
  const cv2_USER vsd(32760, 0);
  EXPECT_STREQ(admin.GetUserId(), "CVIIADMIN");
  EXPECT_EQ(admin.HasRight(11000), 1);
  EXPECT_EQ(admin.HasRight(8000), 0);
  EXPECT_EQ(admin.Rights(), vsd.Rights());
  EXPECT_EQ(admin.Rights().size(), 15u);
  const cv2_USER voruver(32765, 0);
  EXPECT_EQ(voruver.Rights(), (std::vector<std::int16_t>{7000, 4000, 8000, 5000, 4008, 8016}));
  const cv2_USER backup(32761, 0);
  EXPECT_TRUE(backup.Rights().empty());
  // Built-in users are never written.
  cv2_USER changed(32764, 0);
  changed.AddRight(1);
  EXPECT_EQ(changed.Update(0), RC_OK);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKBBZ"), 0);
}

TEST_F(UserObject, NewUserIsInsertedWithRightsIdNumbersAndAHashedPassword) {
  AddUserRow(1, "CHEF", "CH", "x");
  cv2_nCurrentUser = 1;
  cv2_USER user;
  t_KVRRKBKB record = user.Record();
  bv_SetText(record.KBKB_BENU_ID, "MAYER");
  bv_SetText(record.KBKB_KB_KUERZEL, "MY");
  bv_SetText(record.KBKB_PASSWORT, "Secret 1");
  bv_SetText(record.KBKB_KZ_AKTIV, "A");
  user.SetRecord(&record);
  user.AddRight(8000);
  user.AddRight(2000);
  t_KVRRKBKZ id{};
  bv_SetText(id.KBKZ_KVR_STAMM, "1234567");
  bv_SetText(id.KBKZ_KVR_IDENT, "A01");
  user.AddIdNr(&id);
  bv_SetText(id.KBKZ_KVR_STAMM, "9999999");  // another installation's number
  bv_SetText(id.KBKZ_KVR_IDENT, "Z99");
  user.AddIdNr(&id);
  ASSERT_EQ(user.Update(0), RC_OK);
  EXPECT_EQ(user.GetUserNo(), 2);
  EXPECT_EQ(user.IsNew(), 0);
  EXPECT_EQ(user.IsModified(), 0);

  const t_KVRRKBKB row = ReadUser(2);
  EXPECT_EQ(bv_StoredPasswordForm(row.KBKB_PASSWORT), bv_PwdForm::Hashed);
  EXPECT_TRUE(bv_VerifyPassword(row.KBKB_PASSWORT, "Secret 1"));
  EXPECT_EQ(row.KBKB_ZUG_SCHL, -1);
  EXPECT_EQ(row.KBKB_LNR_KB_UPD, 4100);
  EXPECT_STREQ(row.KBKB_KB_KUE_ERS, "CH");

  const cv2_USER loaded(2, 0);
  EXPECT_EQ(loaded.Rights(), (std::vector<std::int16_t>{2000, 8000}));
  ASSERT_EQ(loaded.IdNumbers().size(), 1u);  // only the installation's master number
  EXPECT_STREQ(loaded.IdNumbers()[0].KBKZ_KVR_IDENT, "A01");
  std::vector<std::string> ids;
  EXPECT_EQ(sb_ReadUserIdNumbers(&ids, 2, nullptr), RC_OK);
  EXPECT_EQ(ids, std::vector<std::string>{"A01"});
  EXPECT_EQ(sb_ReadUserIdNumbers(nullptr, 2, nullptr), RC_FAIL);

  // Adding a held right neither duplicates it nor marks the user modified.
  cv2_USER edit(2, 0);
  edit.AddRight(8000);
  EXPECT_EQ(edit.IsModified(), 0);
  EXPECT_EQ(edit.Rights().size(), 2u);
  // An update replaces the rights rows; an unmodified user writes nothing.
  edit.RemoveRight(2000);
  ASSERT_EQ(edit.Update(0), RC_OK);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKBBZ WHERE KBBZ_BENU=2"), 1);
  EXPECT_EQ(edit.Update(0), RC_OK);
  // The stored hash is kept as it is by a later update.
  EXPECT_STREQ(ReadUser(2).KBKB_PASSWORT, row.KBKB_PASSWORT);
}

TEST_F(UserObject, UserWithoutRightsRowsLoadsEmpty) {
  AddUserRow(7, "LEER", "LE", "pw");
  const cv2_USER user(7, 0);
  EXPECT_STREQ(user.GetUserId(), "LEER");
  EXPECT_TRUE(user.Rights().empty());
  EXPECT_EQ(user.IsNew(), 0);
  const cv2_USER byName("LEER", 0);
  EXPECT_EQ(byName.GetUserNo(), 7);
  const cv2_USER hostile("LEER' OR '1'='1", 0);
  EXPECT_EQ(hostile.GetUserNo(), -1);
}

TEST_F(UserObject, DeleteRefusesTheCurrentUserAndRemovesEveryRowOfOthers) {
  AddUserRow(3, "EINS", "E1", "pw");
  AddUserRow(4, "ZWEI", "Z2", "pw");
  Exec("INSERT INTO KVRRKBBZ (KBBZ_BENU, KBBZ_ZRECHT, KBBZ_KB_KUERZEL, KBBZ_ZP_LAE) VALUES (4, 8000, 'Z2', "
       "CURRENTDATE)");
  cv2_nCurrentUser = 3;
  cv2_USER current(3, 0);
  EXPECT_EQ(current.Delete(), RC_NOUSER);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKBKB WHERE KBKB_BENU=3"), 1);
  cv2_USER other(4, 0);
  EXPECT_EQ(other.Delete(), RC_OK);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKBKB WHERE KBKB_BENU=4"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKBBZ WHERE KBBZ_BENU=4"), 0);
  EXPECT_EQ(other.GetUserNo(), -1);
  EXPECT_EQ(other.IsNew(), 1);
  EXPECT_STREQ(other.Record().KBKB_KB_KUE_ERS, "E1");
}

TEST_F(UserObject, RetiringKeepsTheRowAndMarksNames) {
  struct Case {
    const char* shortName;
    const char* retired;
  } cases[] = {{"ABCDEF", "-BCDEF"}, {"ABCDE", "-ABCDE"}, {"A", "-A"}};
  std::int16_t no = 10;
  for (const Case& c : cases) {
    AddUserRow(no, (std::string("U") + c.shortName).c_str(), c.shortName, "pw");
    cv2_USER user(no, 0);
    ASSERT_EQ(user.MarkDeleted(0), RC_OK);
    EXPECT_STREQ(user.GetShortName(), c.retired) << c.shortName;
    EXPECT_STREQ(user.Record().KBKB_KZ_AKTIV, "C");
    EXPECT_EQ(user.Record().KBKB_PERS_NR_ind, -1);
    EXPECT_EQ(user.IsModified(), 1);
    ASSERT_EQ(user.Update(0), RC_OK);
    ++no;
  }
  // A retired short name that is taken is replaced by six random characters.
  AddUserRow(20, "NEU", "ABCDE", "pw");
  cv2_USER user(20, 0);
  ASSERT_EQ(user.MarkDeleted(0), RC_OK);
  EXPECT_EQ(std::strlen(user.GetShortName()), 6u);
  EXPECT_STRNE(user.GetShortName(), "-ABCDE");
}

TEST_F(UserObject, ToggleRightWritesTheSystemLog) {
  struct Entry {
    std::int16_t type;
    std::uint16_t item;
    std::int16_t right;
    std::string user;
  };
  static std::vector<Entry> log;
  log.clear();
  bv_Calls calls{};
  calls.sysLogRight = [](std::int16_t type, std::uint16_t list, std::uint16_t item, std::int16_t right,
                         const char* userId, const char*) {
    EXPECT_EQ(list, 16408);
    log.push_back({type, item, right, userId});
    return RC_OK;
  };
  bv_Wire(calls);
  AddUserRow(5, "MAYER", "MY", "pw");
  cv2_USER user(5, 0);
  user.ToggleRight(8000);
  user.ToggleRight(8000);
  bv_Wire(bv_Calls{});
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].type, 7);
  EXPECT_EQ(log[0].item, 5);
  EXPECT_EQ(log[1].type, 6);
  EXPECT_EQ(log[1].item, 4);
  EXPECT_EQ(log[1].right, 8000);
  EXPECT_EQ(log[1].user, "MAYER");
  EXPECT_EQ(user.HasRight(8000), 0);
  EXPECT_EQ(user.IsModified(), 1);
  // Unwired, the toggle still works and the log call fails loudly.
  user.ToggleRight(1);
  EXPECT_EQ(user.HasRight(1), 1);
}

TEST_F(UserObject, CopyOptionsReplacesTheParameterRows) {
  AddUserRow(5, "QUELLE", "QU", "pw");
  AddUserRow(6, "ZIEL", "ZI", "pw");
  {
    utc_ApplParameter source(cv2_lDbIdDisk, 5, "CM  ");
    ASSERT_TRUE(source.Write(7, "LISTE", "BREITE"));
    ASSERT_TRUE(source.Write(String("a'b"), "LISTE", "NAME"));
  }
  {  // one parameter object (and its write transaction) at a time
    utc_ApplParameter target(cv2_lDbIdDisk, 6, "CM  ");
    ASSERT_TRUE(target.Write(1, "ALT", "WERT"));
  }
  cv2_USER target(6, 0);
  const cv2_USER source(5, 0);
  EXPECT_EQ(target.CopyOptions(nullptr, 0), RC_PARAM);
  ASSERT_EQ(target.CopyOptions(&source, 0), RC_OK);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKTPA WHERE KTPA_BENU=6"), 2);
  utc_ApplParameter copied(cv2_lDbIdDisk, 6, "CM  ");
  String name;
  ASSERT_TRUE(copied.Read(&name, "LISTE", "NAME", utc_ApplParameter::READ_OWN_ONLY));
  EXPECT_STREQ(name.GetStr(), "a'b");
}

TEST_F(UserObject, CheckForNewFindsNameShortNameOrPersonnelNumber) {
  AddUserRow(5, "MAYER", "MY", "pw");
  t_KVRRKBKB probe;
  ASSERT_EQ(sql_KVRRKBKB_Init(&probe), RC_OK);
  bv_SetText(probe.KBKB_BENU_ID, "NEU");
  bv_SetText(probe.KBKB_KB_KUERZEL, "NE");
  EXPECT_EQ(sql_CheckForNew(&probe), RC_NOROW);
  probe.KBKB_PERS_NR_ind = 0;
  bv_SetText(probe.KBKB_PERS_NR, "P'1");
  EXPECT_EQ(sql_CheckForNew(&probe), RC_FAIL);
  bv_SetText(probe.KBKB_KB_KUERZEL, "MY");
  EXPECT_EQ(sql_CheckForNew(&probe), RC_OK);
}

}  // namespace
