#include "platform/os/os_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("kx_proc_" + std::to_string(getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    for (OsChild& c : m_children) {
      if (c.pid > 0) {
        os_KillProcess(static_cast<std::uint32_t>(c.pid));
        int code;
        os_WaitProcess(&c, -1, &code);
      }
    }
    fs::remove_all(m_dir);
  }
  OsChild& Start(const std::string& program, const std::vector<std::string>& args) {
    m_children.emplace_back();
    EXPECT_EQ(0, os_StartProcess(program, args, "", &m_children.back()));
    return m_children.back();
  }
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path m_dir;
  std::deque<OsChild> m_children;  // stable references
};

TEST_F(ProcessTest, ExitCodes) {
  struct Case {
    const char* script;
    int code;
  } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"exit 255", 255}, {"kill -9 $$", 137}};
  for (const Case& c : cases) {
    OsChild child;
    ASSERT_EQ(0, os_StartProcess("/bin/sh", {"-c", c.script}, "", &child)) << c.script;
    int code = -1;
    EXPECT_EQ(0, os_WaitProcess(&child, -1, &code)) << c.script;
    EXPECT_EQ(c.code, code) << c.script;
    EXPECT_EQ(-1, child.pid) << "handle closed after the end";
  }
}

TEST_F(ProcessTest, StartFailures) {
  OsChild child;
  EXPECT_EQ(ENOENT, os_StartProcess((m_dir / "no_such_program").string(), {}, "", &child));
  EXPECT_EQ(ENOENT, os_StartProcess("kx_no_such_program_in_path", {}, "", &child));
  fs::path plain = m_dir / "plain.txt";
  std::ofstream(plain) << "not a program\n";
  fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(EACCES, os_StartProcess(plain.string(), {}, "", &child));
  EXPECT_EQ(ENOENT, os_StartProcess("/bin/sh", {"-c", "exit 0"}, (m_dir / "missing").string(), &child));
  EXPECT_EQ(-1, child.pid);
}

// Arguments reach the child as they are: no shell splits or expands them.
TEST_F(ProcessTest, ArgumentsAndWorkingFolderReachTheChild) {
  const std::string nasty = "a b;$(touch pwned) \"q\" *";
  OsChild child;
  ASSERT_EQ(0, os_StartProcess("/bin/sh", {"-c", "printf '%s|' \"$1\" \"$(pwd)\" > out.txt", "sh", nasty},
                               m_dir.string(), &child));
  int code = -1;
  ASSERT_EQ(0, os_WaitProcess(&child, -1, &code));
  EXPECT_EQ(0, code);
  EXPECT_EQ(nasty + "|" + fs::canonical(m_dir).string() + "|", Slurp(m_dir / "out.txt"));
  EXPECT_FALSE(fs::exists(m_dir / "pwned"));
}

TEST_F(ProcessTest, WaitTimesOutThenPumpsUntilTheEnd) {
  OsChild child;
  ASSERT_EQ(0, os_StartProcess("/bin/sh", {"-c", "sleep 0.4; exit 7"}, "", &child));
  int code = -1;
  EXPECT_EQ(ETIMEDOUT, os_WaitProcess(&child, 20, &code));
  EXPECT_GT(child.pid, 0);
  int pumps = 0;
  EXPECT_EQ(0, os_WaitProcessPumping(&child, 50, [&] { ++pumps; }, &code));
  EXPECT_EQ(7, code);
  EXPECT_GE(pumps, 3);
}

TEST_F(ProcessTest, FindCountAndKillByExecutablePath) {
  const std::string sleepPath = os_CanonicalPath("/bin/sleep");
  OsChild& a = Start("/bin/sleep", {"30"});
  OsChild& b = Start("sleep", {"30"});
  auto matching = [&] {
    std::vector<std::uint32_t> pids;
    for (const OsProcEntry& e : os_EnumProcesses(true)) {
      if (e.path == sleepPath) pids.push_back(e.pid);
    }
    return pids;
  };
  std::vector<std::uint32_t> pids = matching();
  EXPECT_NE(pids.end(), std::find(pids.begin(), pids.end(), static_cast<std::uint32_t>(a.pid)));
  EXPECT_NE(pids.end(), std::find(pids.begin(), pids.end(), static_cast<std::uint32_t>(b.pid)));
  EXPECT_TRUE(os_ProcessExists(static_cast<std::uint32_t>(a.pid)));

  std::uint32_t pid = static_cast<std::uint32_t>(a.pid);
  ASSERT_EQ(0, os_KillProcess(pid));
  int code = -1;
  ASSERT_EQ(0, os_WaitProcess(&a, -1, &code));
  EXPECT_EQ(137, code);
  EXPECT_FALSE(os_ProcessExists(pid));
  pids = matching();
  EXPECT_EQ(pids.end(), std::find(pids.begin(), pids.end(), pid));

  EXPECT_EQ(EINVAL, os_KillProcess(0));
  EXPECT_EQ(EINVAL, os_KillProcess(0xFFFFFFFFu)) << "would be kill(-1)";
}

TEST_F(ProcessTest, EndedButUnreapedChildDoesNotCount) {
  OsChild& child = Start("/bin/sh", {"-c", "exit 0"});
  std::uint32_t pid = static_cast<std::uint32_t>(child.pid);
  usleep(200 * 1000);
  EXPECT_FALSE(os_ProcessExists(pid));
}

TEST_F(ProcessTest, ReleasedChildIsReapedAfterItsEnd) {
  OsChild child;
  ASSERT_EQ(0, os_StartProcess("/bin/sh", {"-c", "exit 0"}, "", &child));
  pid_t pid = child.pid;
  os_ReleaseProcess(&child);
  EXPECT_EQ(-1, child.pid);
  usleep(200 * 1000);
  os_EnumProcesses(true);  // any later call of the layer reaps
  EXPECT_EQ(-1, waitpid(pid, nullptr, WNOHANG));
  EXPECT_EQ(ECHILD, errno);
}

TEST(SplitCommandLine, WindowsRules) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"a b\tc", {"a", "b", "c"}},
      {"\"C:\\Program Files\\x.exe\" -f", {"C:\\Program Files\\x.exe", "-f"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      {"\"a \"\"q\"\" b\"", {"a \"q\" b"}},
      {"a\\\\\"b c\"", {"a\\b c"}},
      {"a\\\"b", {"a\"b"}},
      {"a\\\\b", {"a\\\\b"}},
      {"@C:\\tmp\\resp file.txt", {"@C:\\tmp\\resp", "file.txt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.args, os_SplitCommandLine(c.line)) << c.line;
}

}  // namespace
