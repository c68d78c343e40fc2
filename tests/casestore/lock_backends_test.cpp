// Two workstations on one database (on each backend of the test run), each a
// process of its own with a connection of its own: a case locked by one
// cannot be locked or saved by the other; once the holder has saved and
// logged off, the other locks, loads what the holder saved and saves. Two
// workstations saving different cases at the same time both land.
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
constexpr char kCaseEnv[] = "KX_LOCKTEST_CASE";
constexpr char kCase[] = "W1";
constexpr int kSaves = 10;

// Loads the case under the lock mode, sets its description and saves it.
RC LoadChangeSave(std::int16_t mode, const char* description, std::string* before, const char* az = kCase) {
  t_NdKVRRKAKT* tree = nullptr;
  RC rc = c_QEFNODE::LadeAzFuerKx(nullptr, az, &tree, mode, false, nullptr, 0, nullptr);
  if (tree != nullptr) {
    if (before != nullptr) *before = tree->pData->KAKT_BESCHR;
    std::strcpy(tree->pData->KAKT_AZ, az);
    std::snprintf(tree->pData->KAKT_BESCHR, sizeof tree->pData->KAKT_BESCHR, "%s", description);
    tree->pData->KAKT_BESCHR_ind = 0;
    const RC saved = c_QEFNODE::SpeichereAzFuerKx(tree);
    if (rc == RC_OK) rc = saved;
    Kxg_FreeAz(tree, mode);
  }
  return rc;
}

// Starts this program as another workstation (user and ticket 8, or 9 for
// step "save") for one step on case `az`; the child's process id.
pid_t StartWorkstation(const std::string& location, const char* step, const char* az = kCase) {
  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return -1;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv(kLocationEnv, location.c_str(), 1);
    ::setenv(kStepEnv, step, 1);
    ::setenv(kCaseEnv, az, 1);
    ::execl(self, self, "--gtest_filter=CaseLockWorkstation.DISABLED_OtherWorkstation",
            "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// True when the workstation's process ended with all its checks held.
bool Succeeded(pid_t child) {
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OtherWorkstation(const std::string& location, const char* step) {
  return Succeeded(StartWorkstation(location, step));
}

// Logs this workstation's user off (user and ticket 5), which frees its
// case locks.
void LogOffWriter(std::int32_t db) {
  std::int32_t ta = -1;
  ASSERT_EQ(sql_UseDb(db), RC_OK);
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  std::int32_t ticket = 5;
  std::int16_t user = 5;
  ASSERT_EQ(BvlLogoffUser(&ticket, &user), RC_OK);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
}

}  // namespace

// Run only by StartWorkstation: step "locked" expects every lock and save
// refused, step "free" locks, checks the holder's save and saves its own,
// step "save" locks its case and saves it kSaves times ("S1", "S2", ...).
TEST(CaseLockWorkstation, DISABLED_OtherWorkstation) {
  const char* location = std::getenv(kLocationEnv);
  const char* step = std::getenv(kStepEnv);
  const char* az = std::getenv(kCaseEnv);
  ASSERT_NE(location, nullptr);
  ASSERT_NE(step, nullptr);
  ASSERT_NE(az, nullptr);
  const bool saving = std::strcmp(step, "save") == 0;
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  ut_QuietFlag = 1;
  ASSERT_EQ(sqlc_Connect(location), 0) << sqlc_GetStatus()->message;
  const std::int32_t db = sqlc_GetStatus()->dbId;
  cv2_lDbIdDisk = db;
  cv2_nCurrentUser = saving ? 9 : 8;
  cv2_lCurrentTicket = saving ? 9 : 8;
  gz_Calls calls{};
  calls.sysLog = [](std::int16_t, const char*, const std::string&) { return RC_OK; };
  calls.businesses = []() -> std::int16_t { return 1; };
  calls.branchExchangeActive = [](std::int16_t) -> std::int16_t { return 0; };
  calls.ownMasterNumber = []() -> const char* { return "STAMM01"; };
  gz_Wire(calls);
  if (saving) {
    EXPECT_EQ(sql_AZLock(db, 9, 9, az), RC_OK);
    for (int n = 1; n <= kSaves; ++n)
      EXPECT_EQ(LoadChangeSave(0, ("S" + std::to_string(n)).c_str(), nullptr, az), RC_OK) << az << " save " << n;
  } else if (std::strcmp(step, "locked") == 0) {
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
  ASSERT_NO_FATAL_FAILURE(LogOffWriter(db_));

  EXPECT_TRUE(OtherWorkstation(location, "free"));
  EXPECT_EQ(Count(db_, "SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'W1'"), 8);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAKT WHERE KAKT_AZ = 'W1' AND KAKT_BESCHR = 'B'"), 1);
  // Now the first workstation is refused.
  EXPECT_EQ(sql_AZLock(db_, 5, 5, kCase), RC_AZLOCKED);
}

TEST_F(CaseStoreTest, ConcurrentSavesOfDifferentCasesBothLand) {
  // Each case with rows of its own (tables keyed without the case number).
  auto seedOf = [](const char* az) { return az[1] == '2' ? 61 : 62; };
  for (const char* az : {"W2", "W3"}) {
    t_NdKVRRKAKT* tree = FullTree(az, seedOf(az));
    ASSERT_EQ(c_QEFNODE::NeuesAzfuerKXspeichern(tree), RC_OK);
    gz_AZDelAZMemNode(tree, 0);
  }
  // The writer's locks go with its logoff, so that the two workstations can
  // take one case each.
  ASSERT_NO_FATAL_FAILURE(LogOffWriter(db_));

  const pid_t first = StartWorkstation(path_, "save", "W2");
  const pid_t second = StartWorkstation(path_, "save", "W3");
  EXPECT_TRUE(Succeeded(first));
  EXPECT_TRUE(Succeeded(second));
  const std::string last = "S" + std::to_string(kSaves);
  for (const char* az : {"W2", "W3"}) {
    EXPECT_EQ(Count(db_, std::string("SELECT count(*) FROM KVRRKAKT WHERE KAKT_AZ = '") + az +
                             "' AND KAKT_BESCHR = '" + last + "'"),
              1)
        << az;
    for (const char* table : {"KVRRKAAV", "KVRRKABE", "KVRRKAAL", "KVRRKARW", "KVRRKAAB", "KVRRKAPE"}) {
      const std::string column = std::string(table).substr(4) + "_AZ";
      EXPECT_EQ(Count(db_, std::string("SELECT count(*) FROM ") + table + " WHERE " + column + " = '" + az + "'"), 1)
          << table << " " << az;
    }
  }
}
