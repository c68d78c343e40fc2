#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_cp1252.h"
#include "tests/base/trace_testutil.h"

namespace {

class ParameterError : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  TraceFolder m_folder;
};

TEST_F(ParameterError, TracesStoresAndShows) {
  ut_TraceWord = 1;
  ut_QuietFlag = 0;
  testing::internal::CaptureStderr();
  ut_ParameterError("C:\\src\\kxfoo.cpp", "Foo::Bar", 321);
  const std::string box = testing::internal::GetCapturedStderr();

  const std::string expected = "Parameterfehler in Datei C:\\src\\kxfoo.cpp, Funktion Foo::Bar, Zeile 321.";
  EXPECT_EQ(ut_GetLastErrorText(), expected);
  EXPECT_EQ(box, "kx error: Fehler: " + expected + "\n");
  const std::vector<TraceLine> lines = m_folder.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].name, "   kxfoo.cpp");
  EXPECT_NE(lines[0].line, "0321");  // the line column shows where the trace call is
  EXPECT_EQ(lines[0].text, "Foo::Bar ut_ParameterError in Line 321");
}

TEST_F(ParameterError, QuietAndUntracedStillStoreTheText) {
  ut_TraceWord = 2;  // bit value 1 clear
  ut_QuietFlag = 1;
  testing::internal::CaptureStderr();
  ut_ParameterError("a.cpp", "A::B", 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ut_GetLastErrorText(), "Parameterfehler in Datei a.cpp, Funktion A::B, Zeile 1.");
  EXPECT_TRUE(m_folder.Lines().empty());
}

TEST_F(ParameterError, NullNamesAreReportedAgainstItself) {
  ut_TraceWord = 1;
  for (int i = 0; i < 2; ++i) {
    ut_SetLastErrorText("");
    if (i == 0) ut_ParameterError(nullptr, "A::B", 5);
    if (i == 1) ut_ParameterError("a.cpp", nullptr, 5);
    EXPECT_EQ(ut_GetLastErrorText().rfind("Parameterfehler in Datei ut_tools, Funktion ut_ParameterError, Zeile ", 0),
              0u)
        << i;
    EXPECT_EQ(ut_GetLastErrorText().find("Zeile 5."), std::string::npos) << i;
  }
  const std::vector<TraceLine> lines = m_folder.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].name, "    ut_tools");
  EXPECT_EQ(lines[0].text.rfind("ut_ParameterError ut_ParameterError in Line ", 0), 0u);
}

// ---------------------------------------------------------------------------
// Busy guard

class BusyGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  void TearDown() override {
    ut_SetBusyEventPump(nullptr);
    (void)ut_BusyLeave();
  }
};

TEST_F(BusyGuard, LeaveWithoutEnterAndEnterAfterLeave) {
  EXPECT_EQ(ut_BusyLeave(), RC_OK);
  EXPECT_EQ(ut_BusyEnter(1), RC_OK);
  EXPECT_EQ(ut_BusyLeave(), RC_OK);
  EXPECT_EQ(ut_BusyEnter(0), RC_OK);
  EXPECT_EQ(ut_BusyWaiters(), 0);
}

TEST_F(BusyGuard, TimesOutWhileTheSectionStaysBusy) {
  ASSERT_EQ(ut_BusyEnter(0), RC_OK);
  static int pumped = 0;
  pumped = 0;
  ut_SetBusyEventPump([] { ++pumped; });
  testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ut_BusyEnter(1), RC_FAIL);
  const auto waited = std::chrono::steady_clock::now() - start;
  const std::string box = testing::internal::GetCapturedStderr();
  EXPECT_GE(waited, std::chrono::seconds(1));
  EXPECT_GT(pumped, 0);
  EXPECT_EQ(ut_BusyWaiters(), 0);
  EXPECT_EQ(box, "kx error: Fehler: " + res_String(19400, 12) + "\n");
}

// Events played while waiting start further guarded actions, each waiting in
// its turn, until five wait; the sixth is refused at once, then the first
// owner leaves and the waiters take the section one after another.
std::vector<int> g_results;
int g_sixth = -1;

void Waiter() {
  const RC rc = ut_BusyEnter(0);
  g_results.push_back(rc);
  if (rc == RC_OK) (void)ut_BusyLeave();
}

void NestingPump() {
  if (ut_BusyWaiters() < 5) {
    Waiter();
  } else if (g_sixth < 0) {
    g_sixth = ut_BusyEnter(0);
    (void)ut_BusyLeave();
  }
}

TEST_F(BusyGuard, SixthWaiterIsRefused) {
  g_results.clear();
  g_sixth = -1;
  ASSERT_EQ(ut_BusyEnter(0), RC_OK);
  ut_SetBusyEventPump(&NestingPump);
  testing::internal::CaptureStderr();
  Waiter();
  const std::string box = testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_sixth, RC_NOMEM);
  EXPECT_EQ(g_results, (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(ut_BusyWaiters(), 0);
  // A headless box goes to the terminal in the locale's encoding.
  EXPECT_EQ(box, "kx error: Fehler: " + cp1252_ToTerminal(res_String(19400, 13)) + "\n");
}

}  // namespace
