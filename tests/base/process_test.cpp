#include "base/sb_proc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "base/ut_trace.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "trace_testutil.h"

namespace fs = std::filesystem;

namespace {

class SbProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ui_ClearBoxLog();
  }
  void TearDown() override {
    while (m_list.Count() > 0) {
      std::unique_ptr<sb_ProcessInfo> info(m_list.Remove(static_cast<std::uint32_t>(0)));
      if (info->Child().pid > 0) {
        os_KillProcess(info->GetProcessId());
        int code;
        os_WaitProcess(&info->Child(), -1, &code);
      }
    }
  }
  // A private copy of sleep, so that other programs' sleeps are not counted.
  std::string PrivateSleep() {
    fs::path p = m_folder.Dir() / "kx sleep";
    fs::copy_file(os_CanonicalPath("/bin/sleep"), p, fs::copy_options::overwrite_existing);
    return p.string();
  }
  TraceFolder m_folder;
  sb_ProcessList m_list;
};

TEST_F(SbProcTest, WaitedStartsHandOutTheExitCode) {
  struct Case {
    const char* path;
    const char* args;
    bool plain;
    std::int16_t code;
  } cases[] = {
      {"/bin/sh", "-c \"exit 3\"", false, 3},
      {"/bin/sh", "-c \"exit 0\"", false, 0},
      {"/bin/sh -c \"exit 4\"", "", true, 4},
      {"/bin/sh", "-c \"kill -9 $$\"", false, 137},
  };
  for (const Case& c : cases) {
    std::int16_t code = -1;
    EXPECT_TRUE(sb_StartApp(c.path, c.args, nullptr, 1, 1, nullptr, &code, c.plain)) << c.path << c.args;
    EXPECT_EQ(c.code, code) << c.path << " " << c.args;
  }
  EXPECT_TRUE(ui_BoxLog().empty());
}

TEST_F(SbProcTest, QuotedPathWithBlanksAndWorkingFolder) {
  fs::path dir = m_folder.Dir() / "my programs";
  fs::create_directories(dir);
  fs::path script = dir / "run me.sh";
  std::ofstream(script) << "#!/bin/sh\npwd > where.txt\nexit 5\n";
  fs::permissions(script, fs::perms::owner_all);
  std::int16_t code = -1;
  ASSERT_TRUE(sb_StartApp(script.c_str(), "", dir.c_str(), 1, 1, nullptr, &code, false));
  EXPECT_EQ(5, code);
  std::ifstream where(dir / "where.txt");
  std::string line;
  std::getline(where, line);
  EXPECT_EQ(fs::canonical(dir).string(), line);
}

TEST_F(SbProcTest, NoWaitGivesStillActiveAndHandsTheRecordOver) {
  std::int16_t code = 0;
  ASSERT_TRUE(sb_StartApp("/bin/sh", "-c \"exit 6\"", nullptr, 0, 1, &m_list, &code, false));
  EXPECT_EQ(SB_STILL_ACTIVE, code);
  ASSERT_EQ(1u, m_list.Count());
  sb_ProcessInfo* info = m_list.GetObject(0);
  int exit = -1;
  ASSERT_EQ(0, os_WaitProcess(&info->Child(), -1, &exit));
  EXPECT_EQ(6, exit);

  // Without a list the child just runs on.
  ASSERT_TRUE(sb_StartApp("/bin/sh", "-c \"exit 0\"", nullptr, 0, 1, nullptr, &code, false));
  EXPECT_EQ(SB_STILL_ACTIVE, code);
}

TEST_F(SbProcTest, MissingProgramGivesAClearError) {
  std::int16_t code = 0;
  const std::string missing = (m_folder.Dir() / "no_such_program").string();
  EXPECT_FALSE(sb_StartApp(missing.c_str(), "-x", nullptr, 1, 1, &m_list, &code, false));
  EXPECT_EQ(SB_STILL_ACTIVE, code);
  EXPECT_EQ(0u, m_list.Count());
  ASSERT_EQ(1u, ui_BoxLog().size());
  EXPECT_EQ(BoxKind::Error, ui_BoxLog()[0].kind);
  EXPECT_EQ("Das Programm " + missing + " konnte nicht gestartet werden.\n" + ut_SystemMessage(ENOENT),
            ui_BoxLog()[0].text);
  EXPECT_FALSE(sb_StartApp("", "", nullptr, 1, 1, nullptr, nullptr, true));
}

TEST_F(SbProcTest, TraceShowsTheWindowsCommandLine) {
  ut_TraceWord = 1;
  ASSERT_TRUE(sb_StartApp("/bin/true", "", nullptr, 1, 1, nullptr, nullptr, false));
  ASSERT_TRUE(sb_StartApp("/bin/true", "a b", nullptr, 1, 1, nullptr, nullptr, true));
  std::vector<std::string> started;
  for (const TraceLine& l : m_folder.Lines()) {
    std::size_t from = l.text.find("> mit <");
    if (from != std::string::npos) started.push_back(l.text.substr(from + 7));
  }
  ASSERT_EQ(2u, started.size());
  EXPECT_EQ("\"/bin/true\" > gestartet!", started[0]) << "quoted path and one blank";
  EXPECT_EQ("/bin/true a b> gestartet!", started[1]);
}

TEST_F(SbProcTest, FindCountAndStopByProgramPath) {
  const std::string sleepPath = PrivateSleep();
  EXPECT_EQ(0u, FindProc(sleepPath.c_str()));
  EXPECT_EQ(RC_FAIL, sb_ProcessRunning(sleepPath.c_str()));
  EXPECT_EQ(RC_FAIL, IN_StopProcess(sleepPath.c_str(), false));
  EXPECT_TRUE(ui_BoxLog().empty()) << "a program that does not run is no error to show";

  ASSERT_TRUE(sb_StartApp(sleepPath.c_str(), "30", nullptr, 0, 1, &m_list, nullptr, false));
  ASSERT_TRUE(sb_StartApp(sleepPath.c_str(), "30", nullptr, 0, 1, &m_list, nullptr, false));
  EXPECT_EQ(2, CountProc(sleepPath.c_str(), true));
  EXPECT_EQ(2, CountProc(sleepPath.c_str(), false));
  // The same file by another spelling of its path.
  const std::string other = (m_folder.Dir() / "." / "kx sleep").string();
  EXPECT_EQ(2, CountProc(other.c_str(), true));

  std::uint32_t pid = FindProc(sleepPath.c_str());
  EXPECT_TRUE(pid == m_list.GetObject(0)->GetProcessId() || pid == m_list.GetObject(1)->GetProcessId());
  EXPECT_EQ(pid, FindProc(pid));
  EXPECT_EQ(RC_OK, sb_ProcessIdRunning(pid));
  EXPECT_EQ(RC_OK, sb_ProcessRunning(sleepPath.c_str()));

  EXPECT_EQ(RC_OK, IN_StopProcess(sleepPath.c_str(), false));
  for (std::uint32_t i = 0; i < m_list.Count(); ++i) {
    sb_ProcessInfo* info = m_list.GetObject(i);
    if (info->GetProcessId() != pid) continue;
    int exit = -1;
    ASSERT_EQ(0, os_WaitProcess(&info->Child(), -1, &exit));
    EXPECT_EQ(137, exit);
  }
  EXPECT_EQ(1, CountProc(sleepPath.c_str(), true));
  EXPECT_EQ(0u, FindProc(pid));
  EXPECT_EQ(RC_FAIL, sb_ProcessIdRunning(pid));
  EXPECT_TRUE(ui_BoxLog().empty());
}

TEST_F(SbProcTest, NullPaths) {
  EXPECT_EQ(0u, FindProc(static_cast<const char*>(nullptr)));
  EXPECT_EQ(0, CountProc(nullptr, false));
  EXPECT_EQ(RC_FAIL, IN_StopProcess(nullptr, false));
  EXPECT_EQ(0u, FindProc(static_cast<std::uint32_t>(0)));
  EXPECT_TRUE(ui_BoxLog().empty());
}

}  // namespace
