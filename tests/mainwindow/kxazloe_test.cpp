// Deleting cases part by part: only the chosen part goes, a deletion counts
// only when it happened, and only a real deletion is registered for the
// branch exchange.
#include "mainwindow/kxazloe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "casestore/gz_seams.h"
#include "casestore/kxg_modes.h"
#include "demo/demo_cases.h"
#include "demo/demo_data.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "tests/pg/kxt_db.h"

namespace {

class CaseDelete : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ut_QuietFlag = 1;
    ASSERT_TRUE(kxt_OpenTestDb("kx_azloe", "db.db", {"customer"}, &dir_, &location_, &db_, &error)) << error;
    cv2_lDbIdDisk = db_;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_FillCustomer(db_), RC_OK);
    ASSERT_EQ(demo_FillCases(db_, 4), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    cv2_nCurrentUser = kDemoUsers[0].userNo;
    cv2_lCurrentTicket = 77;
    gz_Calls calls{};
    calls.ownMasterNumber = [] { return "1000001"; };
    calls.sysLog = [](std::int16_t, const char*, const std::string&) { return RC_OK; };
    calls.branchExchangeActive = [](std::int16_t) -> std::int16_t { return 0; };
    gz_Wire(calls);
  }
  void TearDown() override {
    Kxg_SetFsModus(0);
    gz_Wire(gz_Calls{});
    kxt_CloseTestDb(dir_, location_, {db_});
    cv2_lDbIdDisk = -1;
    ut_QuietFlag = 0;
  }
  std::int32_t Count(const std::string& text) {
    (void)sql_UseDb(db_);
    std::int32_t cell = -1;
    std::int32_t value = -1;
    const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
    EXPECT_EQ(sqlc_SelectOne(&cell, text.c_str(), 0, nullptr, 1, &out), 0) << text;
    return value;
  }
  std::int32_t Rows(const char* table, const char* column, const char* az) {
    return Count(std::string("SELECT COUNT(*) FROM ") + table + " WHERE " + column + " = '" + az + "'");
  }

  std::filesystem::path dir_;
  std::string location_;
  std::int32_t db_ = -1;
};

TEST_F(CaseDelete, OnlyRealDeletionsCountAndAreRegistered) {
  Kxg_SetFsModus(1);
  struct Case {
    const char* id;
    const char* az;
    t_AzLoeschTeile teile;
    RC rc;
    std::int32_t headLeft;    // KVRRKAKT rows of the case afterwards
    std::int32_t registered;  // KVRRKVAA rows of the case afterwards
  };
  const Case cases[] = {
      {"nothing-chosen", "D0000001", {false, false, false}, RC_PARAM, 1, 0},
      {"part-not-there", "D0000002", {true, false, false}, RC_NOROW, 1, 0},
      {"used-part", "D0000003", {false, true, false}, RC_OK, 0, 1},
      {"missing-case", "D0009999", {false, true, false}, RC_AZLOCK2, 0, 0},
  };
  for (const Case& c : cases) {
    const RC rc = KXAZLOE_LoescheAZ(c.az, c.teile, true);
    if (c.rc == RC_AZLOCK2) EXPECT_NE(rc, RC_OK) << c.id;
    else EXPECT_EQ(rc, c.rc) << c.id;
    EXPECT_EQ(Rows("KVRRKAKT", "KAKT_AZ", c.az), c.headLeft) << c.id;
    EXPECT_EQ(Rows("KVRRKVAA", "KVAA_AZ", c.az), c.registered) << c.id;
  }
  // The other cases keep every row; the deleted one lost its used-vehicle rows.
  EXPECT_EQ(Rows("KVRRKAFZ", "KAFZ_AZ", "D0000003"), 0);
  EXPECT_EQ(Rows("KVRRKAFZ", "KAFZ_AZ", "D0000004"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKAKT"), 3);
}

TEST_F(CaseDelete, CaseHeldByAnotherUserIsLeftAlone) {
  Kxg_SetFsModus(1);
  std::int32_t cell = -1;
  ASSERT_EQ(sqlc_Execute(&cell, "UPDATE KVRRKAKT SET KAKT_ZUG_SCHL = 4242 WHERE KAKT_AZ = 'D0000001'", 0, nullptr), 0);
  EXPECT_EQ(KXAZLOE_LoescheAZ("D0000001", {false, true, false}, true), RC_AZLOCKED);
  EXPECT_EQ(Rows("KVRRKAKT", "KAKT_AZ", "D0000001"), 1);
  EXPECT_EQ(Rows("KVRRKAFZ", "KAFZ_AZ", "D0000001"), 1);
  EXPECT_EQ(Rows("KVRRKVAA", "KVAA_AZ", "D0000001"), 0);
}

}  // namespace
