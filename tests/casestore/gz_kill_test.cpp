// A save killed midway: a child process saves a case over and over, each
// save changing the header text and the number of rows in two tables; it is
// killed with SIGKILL at a random moment. The stored case must always be one
// whole save, never part of one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "casestore/c_qefnode.h"
#include "gz_testdb.h"
#include "tables/kvrrkakt.h"

using namespace gz_test;

namespace {

constexpr char kChildEnv[] = "KX_CASESTORE_CHILD_DB";
constexpr char kMarkerEnv[] = "KX_CASESTORE_CHILD_SAVED";  // file made after the child's first save

// One save of variant n: header text "V<n%2>", 2 + n%2 rows in KVRRKAAV and
// KVRRKABE.
RC SaveVariant(t_NdKVRRKAKT* tree, int n) {
  std::snprintf(tree->pData->KAKT_BESCHR, sizeof tree->pData->KAKT_BESCHR, "V%d", n % 2);
  tree->pData->KAKT_BESCHR_ind = 0;
  for (std::uint16_t h : {GZ_KVRRKAAV, GZ_KVRRKABE}) {
    gz_AZDelList(tree, h, 0);
    for (int i = 0; i < 2 + n % 2; ++i) FillRow(h, gz_AZAppend(tree, h, nullptr)->pData, 500 + 7 * i + n % 2);
  }
  return c_QEFNODE::SpeichereAzFuerKx(tree);
}

}  // namespace

// Run only as the child of KilledSaveLeavesAWholeCase.
TEST(CaseStoreChild, DISABLED_SaveLoop) {
  const char* path = std::getenv(kChildEnv);
  ASSERT_NE(path, nullptr);
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error));
  ut_QuietFlag = 1;
  ASSERT_EQ(sqlc_Connect(path), 0);
  cv2_lDbIdDisk = sqlc_GetStatus()->dbId;
  cv2_nCurrentUser = 5;
  cv2_lCurrentTicket = 5;
  gz_Calls calls{};
  calls.businesses = []() -> std::int16_t { return 1; };
  gz_Wire(calls);
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(c_QEFNODE::LadeAzFuerKx(nullptr, "K1", &tree, 0, false, nullptr, 0, nullptr), RC_OK);
  // Start with the variant that the stored case does not hold, so that even a
  // child that completes only one save per round changes the stored variant.
  const int first = std::strncmp(tree->pData->KAKT_BESCHR, "V0", 2) == 0 ? 1 : 2;
  ASSERT_EQ(SaveVariant(tree, first), RC_OK);
  const char* marker = std::getenv(kMarkerEnv);
  ASSERT_NE(marker, nullptr);
  std::FILE* saved = std::fopen(marker, "w");
  ASSERT_NE(saved, nullptr);
  std::fclose(saved);
  for (int n = first + 1;; ++n) ASSERT_EQ(SaveVariant(tree, n), RC_OK);
}

TEST_F(CaseStoreTest, KilledSaveLeavesAWholeCase) {
  t_NdKVRRKAKT* tree = FullTree("K1", 5);
  ASSERT_EQ(c_QEFNODE::NeuesAzfuerKXspeichern(tree), RC_OK);
  ASSERT_EQ(SaveVariant(tree, 0), RC_OK);
  gz_AZDelAZMemNode(tree, 0);
  std::mt19937 random(12345);
  char self[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  int killedMidway = 0;
  // The child is killed at a random moment after its first whole save, so
  // that the kill lands in a save or between two, however slow the machine.
  const std::string marker = ::testing::TempDir() + "kx_kill_" + std::to_string(::getpid()) + ".saved";
  for (int round = 0; round < 8; ++round) {
    std::remove(marker.c_str());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv(kChildEnv, path_.c_str(), 1);
      ::setenv(kMarkerEnv, marker.c_str(), 1);
      ::execl(self, self, "--gtest_filter=CaseStoreChild.DISABLED_SaveLoop", "--gtest_also_run_disabled_tests",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Still running: no exit to collect (looked at, not collected).
    auto running = [child] {
      siginfo_t info{};
      return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    };
    bool firstSave = false;
    while (!(firstSave = ::access(marker.c_str(), F_OK) == 0) && std::chrono::steady_clock::now() < deadline &&
           running())
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(firstSave) << "round " << round << ": the child saved nothing";
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 300));
    (void)::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killedMidway;
    // The stored case is one whole save.
    const int variant = Count(db_, "SELECT count(*) FROM KVRRKAKT WHERE KAKT_AZ = 'K1' AND KAKT_BESCHR = 'V1'");
    EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAKT WHERE KAKT_AZ = 'K1'"), 1);
    EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAAV WHERE KAAV_AZ = 'K1'"), 2 + variant) << round;
    EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKABE WHERE KABE_AZ = 'K1'"), 2 + variant) << round;
    for (const char* table : {"KVRRKAAL", "KVRRKARW", "KVRRKAAB", "KVRRKAAA", "KVRRKFAA", "KVRRKAPE"}) {
      const std::string column = std::string(table).substr(4) + "_AZ";
      EXPECT_EQ(Count(db_, std::string("SELECT count(*) FROM ") + table + " WHERE " + column + " = 'K1'"), 1)
          << table << " round " << round;
    }
  }
  EXPECT_EQ(killedMidway, 8);
  std::remove(marker.c_str());
}
