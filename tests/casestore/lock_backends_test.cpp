// Two workstations on one database (on each backend of the test run): a case
// locked by one cannot be locked or saved by the other, a process of its own
// with a connection of its own; once the holder has saved and logged off,
// the other locks, loads what the holder saved and saves.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "casestore/c_qefnode.h"
#include "casestore/gz_sql.h"
#include "gz_testdb.h"
#include "users/bv_logon.h"

using namespace gz_test;

namespace {

constexpr char kLocationEnv[] = "KX_LOCKTEST_DB";
constexpr char kStepEnv[] = "KX_LOCKTEST_STEP";
constexpr char kCase[] = "W1";

// Loads the case under the lock mode, sets its description and saves it.
RC LoadChangeSave(std::int16_t mode, const char* description, std::string* before) {
  t_NdKVRRKAKT* tree = nullptr;
  RC rc = c_QEFNODE::LadeAzFuerKx(nullptr, kCase, &tree, mode, false, nullptr, 0, nullptr);
  if (tree != nullptr) {
    if (before != nullptr) *before = tree->pData->KAKT_BESCHR;
    std::strcpy(tree->pData->KAKT_AZ, kCase);
    std::snprintf(tree->pData->KAKT_BESCHR, sizeof tree->pData->KAKT_BESCHR, "%s", description);
    tree->pData->KAKT_BESCHR_ind = 0;
    const RC saved = c_QEFNODE::SpeichereAzFuerKx(tree);
    if (rc == RC_OK) rc = saved;
    Kxg_FreeAz(tree, mode);
  }
  return rc;
}

// Runs this program as the other workstation (user 8, ticket 8) for one step;
// true when all its checks held.
bool OtherWorkstation(const std::string& location, const char* step) {
  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return false;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::setenv(kLocationEnv, location.c_str(), 1);
    ::setenv(kStepEnv, step, 1);
    ::execl(self, self, "--gtest_filter=CaseLockWorkstation.DISABLED_OtherWorkstation",
            "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Run only by OtherWorkstation: step "locked" expects every lock and save
// refused, step "free" locks, checks the holder's save and saves its own.
TEST(CaseLockWorkstation, DISABLED_OtherWorkstation) {
  const char* location = std::getenv(kLocationEnv);
  const char* step = std::getenv(kStepEnv);
  ASSERT_NE(location, nullptr);
  ASSERT_NE(step, nullptr);
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  ut_QuietFlag = 1;
  ASSERT_EQ(sqlc_Connect(location), 0) << sqlc_GetStatus()->message;
  const std::int32_t db = sqlc_GetStatus()->dbId;
  cv2_lDbIdDisk = db;
  cv2_nCurrentUser = 8;
  cv2_lCurrentTicket = 8;
  gz_Calls calls{};
  calls.sysLog = [](std::int16_t, const char*, const std::string&) { return RC_OK; };
  calls.businesses = []() -> std::int16_t { return 1; };
  calls.branchExchangeActive = [](std::int16_t) -> std::int16_t { return 0; };
  calls.ownMasterNumber = []() -> const char* { return "STAMM01"; };
  gz_Wire(calls);
  if (std::strcmp(step, "locked") == 0) {
    EXPECT_EQ(sql_AZLock(db, 8, 8, kCase), RC_AZLOCKED);
    EXPECT_EQ(sql_AZCheckLock(db, 8, 8, kCase), RC_AZLOCKED);
    EXPECT_EQ(LoadChangeSave(1, "B", nullptr), RC_AZLOCKED);  // lock and keep: refused
    EXPECT_EQ(LoadChangeSave(0, "B", nullptr), RC_AZLOCKED);  // read anyway: the save is refused
  } else {
    EXPECT_EQ(sql_AZLock(db, 8, 8, kCase), RC_OK);
    std::string before;
    EXPECT_EQ(LoadChangeSave(0, "B", &before), RC_OK);
    EXPECT_EQ(before, "A");  // the holder's save
  }
  gz_Wire(gz_Calls{});
  EXPECT_EQ(sqlc_Disconnect(), 0);
}

TEST_F(CaseStoreTest, CaseLockHoldsBetweenTwoWorkstations) {
  // A new case is locked by its writer (ticket 5).
  t_NdKVRRKAKT* tree = FullTree(kCase, 60);
  ASSERT_EQ(c_QEFNODE::NeuesAzfuerKXspeichern(tree), RC_OK);
  gz_AZDelAZMemNode(tree, 0);
  const std::string location = path_;
  EXPECT_TRUE(OtherWorkstation(location, "locked"));
  EXPECT_EQ(Count(db_, "SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'W1'"), 5);

  // The holder saves under its lock, which stays until the logoff.
  EXPECT_EQ(LoadChangeSave(0, "A", nullptr), RC_OK);
  EXPECT_TRUE(OtherWorkstation(location, "locked"));
  std::int32_t ta = -1;
  ASSERT_EQ(sql_UseDb(db_), RC_OK);
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  std::int32_t ticket = 5;
  std::int16_t user = 5;
  ASSERT_EQ(BvlLogoffUser(&ticket, &user), RC_OK);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);

  EXPECT_TRUE(OtherWorkstation(location, "free"));
  EXPECT_EQ(Count(db_, "SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'W1'"), 8);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAKT WHERE KAKT_AZ = 'W1' AND KAKT_BESCHR = 'B'"), 1);
  // Now the first workstation is refused.
  EXPECT_EQ(sql_AZLock(db_, 5, 5, kCase), RC_AZLOCKED);
}
