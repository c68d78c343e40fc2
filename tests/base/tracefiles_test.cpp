#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/in_paths.h"
#include "base/in_tracefiles.h"
#include "base/ut_trace.h"
#include "platform/os/os_process.h"
#include "platform/os/os_registry.h"
#include "tests/base/install_testutil.h"

namespace {

TEST(TraceSlots, BadSlotsAndPathsAreRefused) {
  TestInstallation inst;
  const std::string path = (inst.Root() / "t.txt").string();
  EXPECT_EQ(IN_SetTraceFile(10, path.c_str()), RC_FAIL);
  EXPECT_EQ(IN_SetTraceFile(-1, path.c_str()), RC_FAIL);
  EXPECT_EQ(IN_SetTraceFile(0, ""), RC_FAIL);
  EXPECT_EQ(IN_SetTraceFile(0, nullptr), RC_FAIL);
  EXPECT_EQ(IN_GetTraceFile(-1), "");
  EXPECT_EQ(IN_GetTraceFile(10), "");
  ASSERT_EQ(IN_SetTraceFile(5, path.c_str()), RC_OK);
  EXPECT_EQ(IN_GetTraceFile(5), path);
  IN_SelectTraceFile(5);
  EXPECT_EQ(std::string(ut_GetTraceFile()), path);
  IN_SelectTraceFile(42);  // ignored
  EXPECT_EQ(std::string(ut_GetTraceFile()), path);
  // Changing the current slot changes the current trace file.
  const std::string other = (inst.Root() / "u.txt").string();
  ASSERT_EQ(IN_SetTraceFile(5, other.c_str()), RC_OK);
  EXPECT_EQ(std::string(ut_GetTraceFile()), other);
  IN_ResetTraceFile();
  EXPECT_EQ(std::string(ut_GetTraceFile()), IN_GetTraceFile(0));
}

TEST(TraceSlots, InitFillsAllSlotsInTheStationTempFolder) {
  TestInstallation inst;
  ::chdir(inst.Root().c_str());  // not a program folder: TEMP is the first candidate
  ASSERT_EQ(os_RegSetValue(OsRegRoot::ClassesRoot, "CorvaneII\\WorkStationId", nullptr, "7"), 0);
  IN_InitTraceFiles();
  const std::string expected = inst.Temp().string() + "/007/KX_PRG.TXT";
  for (int slot = 0; slot < IN_TRACE_SLOTS; ++slot) EXPECT_EQ(IN_GetTraceFile(slot), expected);
  EXPECT_TRUE(std::filesystem::is_directory(inst.Temp() / "007"));
}

TEST(TempDir, CandidatesInOrder) {
  TestInstallation inst;
  // A folder in which no file can be created (also for root): a plain file.
  const std::filesystem::path readOnly = inst.Root() / "ro";
  const std::filesystem::path tmp = inst.Root() / "tmpvar";
  inst.Write(readOnly, "");
  std::filesystem::create_directories(tmp);
  std::filesystem::create_directories(inst.Root() / "inst" / "A" / "B" / "tmp");
  ::setenv("TMP", tmp.c_str(), 1);
  struct Case {
    const char* name;
    std::string start;
    const char* temp;
    const char* exclude;
    std::string expected;
  } cases[] = {
      {"installation tmp first", inst.ProgramDir().string(), nullptr, nullptr,
       (inst.Root() / "inst" / "A" / "B" / "tmp").string() + "/"},
      {"start folder name in any case", (inst.Root() / "inst" / "A" / "B" / "exe.w95/").string(),
       nullptr, nullptr, (inst.Root() / "inst" / "A" / "B" / "tmp").string() + "/"},
      {"CV2TMP excluded", inst.ProgramDir().string(), nullptr, "CV2TMP", inst.Temp().string() + "/"},
      {"TEMP not writable", inst.Root().string(), readOnly.c_str(), nullptr, tmp.string() + "/"},
      {"TEMP excluded", inst.Root().string(), nullptr, "SYSTEMP", tmp.string() + "/"},
      {"nothing left", inst.Root().string(), nullptr, "SYSTEMP SYSTMP CTEMP", ""},
  };
  for (const Case& c : cases) {
    ::setenv("TEMP", c.temp != nullptr ? c.temp : inst.Temp().c_str(), 1);
    char buffer[300] = "x";
    const RC rc = IN_FindTempBase(buffer, sizeof buffer, c.start.c_str(), c.exclude);
    EXPECT_EQ(rc, c.expected.empty() ? RC_FAIL : RC_OK) << c.name;
    EXPECT_EQ(std::string(buffer), c.expected) << c.name;
  }
}

TEST(TempDir, TerminalServerUsesTheUsersTempFolder) {
  TestInstallation inst;
  const std::filesystem::path user = inst.Root() / "user";
  std::filesystem::create_directories(user);
  ::setenv("TMP", user.c_str(), 1);
  cv2_bTerminalServer = true;
  char buffer[300];
  ASSERT_EQ(IN_GetTempDir(buffer, sizeof buffer, nullptr, nullptr), RC_OK);
  EXPECT_EQ(std::string(buffer), user.string() + "/");
  char small[4] = "x";
  EXPECT_EQ(IN_GetTempDir(small, sizeof small, nullptr, nullptr), RC_FAIL);
  EXPECT_EQ(std::string(small), "");
}

TEST(InstanceTraceName, SecondInstanceGetsItsOwnName) {
  TestInstallation inst;
  std::string def = "KX_PRG.TXT";
  char buffer[261] = "";
  // A program file of its own, so that no other process shares its path.
  const std::filesystem::path program = inst.Root() / "kxsleep";
  std::filesystem::copy_file(os_CanonicalPath("/bin/sleep"), program);
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  cv2_sExecName = program.string();
  IN_MakeInstanceTraceName(def, buffer, sizeof buffer);  // none running
  EXPECT_EQ(def, "KX_PRG.TXT");
  OsChild a, b;
  ASSERT_EQ(os_StartProcess(cv2_sExecName.Std(), {"30"}, "", &a), 0);
  ASSERT_EQ(os_StartProcess(cv2_sExecName.Std(), {"30"}, "", &b), 0);
  ut_TraceWord = 5;
  IN_MakeInstanceTraceName(def, buffer, sizeof buffer);
  EXPECT_EQ(ut_TraceWord, 5);  // restored
  EXPECT_EQ(def, "UQ__0002.txt");
  EXPECT_STREQ(buffer, "UQ__0002.txt");
  // Not under a terminal server.
  def = "KX_PRG.TXT";
  cv2_bTerminalServer = true;
  IN_MakeInstanceTraceName(def, buffer, sizeof buffer);
  EXPECT_EQ(def, "KX_PRG.TXT");
  int code = 0;
  for (OsChild* child : {&a, &b}) {
    os_KillProcess(static_cast<std::uint32_t>(child->pid));
    os_WaitProcess(child, -1, &code);
  }
  cv2_sExecName = String();
}

}  // namespace

namespace {

TEST(TempDir, TemporaryFileNames) {
  TestInstallation inst;
  const std::filesystem::path user = inst.Root() / "user";
  std::filesystem::create_directories(user);
  ::setenv("TMP", user.c_str(), 1);
  const std::string named = IN_GetTempFileName("kvr  ", "pdf");
  EXPECT_EQ(std::filesystem::path(named).parent_path(), user);
  EXPECT_EQ(std::filesystem::path(named).filename().string().rfind("kvr", 0), 0u);
  EXPECT_EQ(std::filesystem::path(named).extension(), ".pdf");
  EXPECT_TRUE(std::filesystem::is_regular_file(named));  // reserved: nothing can be planted at it
  const std::string created = IN_GetTempFileName("abcdef", nullptr);
  EXPECT_EQ(std::filesystem::path(created).filename().string().rfind("abc", 0), 0u);
  // The prefix cut to three characters, six random ones, ".tmp".
  EXPECT_EQ(std::filesystem::path(created).filename().string().size(), 13u);
  EXPECT_EQ(std::filesystem::path(created).extension(), ".tmp");
  EXPECT_TRUE(std::filesystem::is_regular_file(created));
  EXPECT_EQ(std::filesystem::file_size(created), 0u);
}

}  // namespace
