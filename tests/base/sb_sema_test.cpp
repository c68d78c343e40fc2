#include "base/sb_sema.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/sb_kernel.h"
#include "platform/os/os_atom.h"
#include "sema_testutil.h"

namespace {

constexpr std::int32_t kMax = 2147483647;

// The free units of a semaphore that exists, read through a handle of its
// own that is closed again at once; -1 when it does not exist.
std::int32_t FreeUnits(const std::string& name) {
  if (!OsSemaphore::Exists(name)) return -1;
  OsSemaphore probe;
  std::int32_t count = -1;
  if (probe.Open(name, kMax, kMax, nullptr) != 0 || probe.Count(&count) != 0) return -1;
  return count;
}

// The second instance's side (see sema_testutil.h).
TEST(SemaPeer, DISABLED_Serve) {
  if (std::getenv(kPeerMarker) == nullptr) GTEST_SKIP() << "runs only as a peer process";
  cv2_sTbwinIni = std::getenv(kPeerTbwin);
  cv2_sTbKernelName = std::getenv(kPeerKernel);
  FILE* in = fdopen(3, "r");
  ASSERT_NE(in, nullptr);
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, in)) {
    std::string command(buffer);
    if (!command.empty() && command.back() == '\n') command.pop_back();
    int answer = -1;
    if (command == "count") {
      answer = IN_CountInstance();
    } else if (command == "uncount") {
      IN_UncountInstance();
      answer = 0;
    } else if (command == "start") {
      answer = IN_StartTBK();
    } else if (command == "stop") {
      answer = IN_StopTBK();
    } else if (command.rfind("exists ", 0) == 0) {
      answer = GetApplicationHandle(command.substr(7).c_str()) ? 1 : 0;
    }
    dprintf(4, "%d\n", answer);
  }
  std::fclose(in);
}

class SbSemaTest : public ::testing::Test {
 protected:
  SemaFolder m_sema;
};

TEST_F(SbSemaTest, NamesCarryTheKernelNumber) {
  struct Case {
    const char* tbwin;
    const char* code;
    const char* row;   // code of the row found, null for none
    const char* name;  // its semaphore's name
  } cases[] = {
      {"[TBWIN]\nTBKERNEL=3\n", "UQ  ", "UQ  ", "CV2_UQ_00003"},
      {"[TBWIN]\nTBKERNEL=3\n", "CNT ", "CNT ", "CV2_CNT_00003"},
      {"[TBWIN]\nTBKERNEL=3\n", "C", "CNT ", "CV2_CNT_00003"},
      {"[TBWIN]\nTBKERNEL=3\n", "TB", "TB  ", "TBKERNEL_00003"},
      {"[TBWIN]\nTBKERNEL=3\n", "AIET", "AIET", "CV2_AI_TERM_00003"},
      {"[TBWIN]\nTBKERNEL=12345\n", "CVII", "CVII", "CV2_12345"},
      {"[TBWIN]\nSERVICENAME=x\n", "UQ  ", "UQ  ", "CV2_UQ_00000"},
      {"", "CNT ", "CNT ", "CV2_CNT_00000"},
      {"[TBWIN]\nTBKERNEL=3\n", "ZZ", nullptr, nullptr},
      {"[TBWIN]\nTBKERNEL=3\n", "", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tbwin) + "/" + c.code);
    m_sema.WriteTbwin(c.tbwin);
    const t_SemaRow* row = IN_FindSemaRow(c.code);
    if (c.row == nullptr) {
      EXPECT_EQ(row, nullptr);
      continue;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->szAnwKurz, c.row);
    ASSERT_NE(row->pSema, nullptr);
    EXPECT_EQ(row->pSema->GetName(), c.name);
    EXPECT_FALSE(row->pSema->HasHandle());
  }
}

TEST_F(SbSemaTest, UnknownCodesChangeNothing) {
  m_sema.WriteTbwin("[TBWIN]\nTBKERNEL=3\n");
  EXPECT_EQ(RC_FAIL, SetApplicationLock("ZZ", kMax));
  ClearApplicationLock("ZZ");
  EXPECT_FALSE(GetApplicationHandle("ZZ"));
  EXPECT_FALSE(GetApplicationHandle("UQ"));
}

TEST_F(SbSemaTest, InstancesAreCountedAcrossProcesses) {
  m_sema.WriteTbwin("[TBWIN]\nTBKERNEL=3\n");
  const std::string own = "CV2_UQ_00003", counter = "CV2_CNT_00003";

  ASSERT_EQ(RC_OK, IN_CountInstance());
  EXPECT_EQ(kMax - 1, IN_FindSemaRow("UQ  ")->pSema->GetCurrent());
  Peer second(m_sema.Tbwin(), "");
  ASSERT_EQ(0, second.Ask("count"));  // a second instance is counted, not refused
  EXPECT_EQ(kMax - 2, FreeUnits(own));
  EXPECT_EQ(kMax - 2, FreeUnits(counter));

  // The first instance ends: the semaphores live on for the second.
  IN_UncountInstance();
  EXPECT_EQ(kMax - 1, FreeUnits(own));
  EXPECT_EQ(kMax - 1, FreeUnits(counter));
  EXPECT_EQ(1, second.Ask("exists UQ  "));
  EXPECT_FALSE(IN_FindSemaRow("UQ  ")->pSema->HasHandle());  // its unit given back, its hold too

  // The last one lets go: both semaphores are gone, although the first
  // instance is still running.
  EXPECT_EQ(0, second.Ask("uncount"));
  EXPECT_FALSE(OsSemaphore::Exists(own));
  EXPECT_FALSE(OsSemaphore::Exists(counter));
  EXPECT_FALSE(GetApplicationHandle("UQ"));

  // An instance that dies without letting go gives its count back.
  ASSERT_EQ(RC_OK, IN_CountInstance());
  Peer third(m_sema.Tbwin(), "");
  ASSERT_EQ(0, third.Ask("count"));
  EXPECT_EQ(kMax - 2, FreeUnits(own));
  third.End(true);
  EXPECT_EQ(kMax - 1, FreeUnits(own));
  EXPECT_EQ(kMax - 1, FreeUnits(counter));
  IN_UncountInstance();
  EXPECT_FALSE(OsSemaphore::Exists(own));
  EXPECT_FALSE(OsSemaphore::Exists(counter));
}

TEST_F(SbSemaTest, ClearingTheProductLockDeletesTheAtom) {
  m_sema.WriteTbwin("[TBWIN]\nTBKERNEL=3\n");
  ASSERT_EQ(0, os_GlobalAddAtom("CorvaneII"));
  ut_TraceWord = 1;
  EXPECT_EQ(RC_OK, SetApplicationLock("CVII", kMax));
  EXPECT_TRUE(OsSemaphore::Exists("CV2_00003"));
  IN_ClearProductLock();
  ut_TraceWord = 0;
  EXPECT_FALSE(os_GlobalFindAtom("CorvaneII"));
  EXPECT_FALSE(OsSemaphore::Exists("CV2_00003"));
  EXPECT_FALSE(IN_FindSemaRow("CVII")->pSema->HasHandle());

  std::vector<std::string> texts;
  for (const TraceLine& l : m_sema.TraceLines()) {
    if (l.name.find("sb_sema.cpp") != std::string::npos) texts.push_back(l.text);
  }
  const std::vector<std::string> expected = {
      "SetApplicationLock Entry, AnwKurz = <CVII>, Count = 2147483647",
      "SetApplicationLock Exit nRC = 0",
      "ClearApplicationLock Entry, AnwKurz = <CVII>",
      "Atom <CorvaneII)> gel\xF6scht",
      "Semaphore <CV2_00003)> freigegeben",
      "Semaphore <CV2_00003)> gel\xF6scht",
      "ClearApplicationLock Exit",
  };
  EXPECT_EQ(texts, expected);
}

TEST_F(SbSemaTest, LeaveGivesBackOnlyWhatWasTaken) {
  sbSemaphore sema("KXTEST_LEAVE", 5, -1);
  EXPECT_FALSE(sbSemaphore::Exists("KXTEST_LEAVE"));
  ASSERT_TRUE(sema.Enter());
  EXPECT_EQ(4, sema.GetCurrent());
  ASSERT_TRUE(sema.Enter());
  EXPECT_EQ(3, sema.GetCurrent());
  EXPECT_FALSE(sema.Leave(3));  // more than this process holds: refused, nothing changes
  EXPECT_TRUE(sema.HasHandle());
  EXPECT_TRUE(sema.Leave(1));
  EXPECT_EQ(4, sema.GetCurrent());
  EXPECT_TRUE(sema.Leave(1));
  EXPECT_EQ(-1, sema.GetCurrent());
  EXPECT_FALSE(sema.HasHandle());
  EXPECT_FALSE(sbSemaphore::Exists("KXTEST_LEAVE"));
  EXPECT_TRUE(sema.Leave(1));  // without a handle there is nothing to give back
}

}  // namespace
