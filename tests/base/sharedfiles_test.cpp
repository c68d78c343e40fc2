// Files that the base library creates in places other accounts may write to:
// the trace, the memory report, the workstation's temporary folder and
// temporary files. A link or another account's file planted at the name is
// never followed or written; what is created is this account's only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/in_paths.h"
#include "base/ut_trace.h"
#include "platform/os/os_registry.h"
#include "tests/base/install_testutil.h"

namespace fs = std::filesystem;

namespace {

mode_t Mode(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

std::string Content(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the memory report (KX_MEM.TXT) into folder, with memory tracing on
// for the moment.
void WriteMemReport(const fs::path& folder) {
  ut_SetMemReportFolder(folder.c_str());
  const std::int16_t memTrace = ut_MemTrace;
  ut_MemTrace = 1;
  ut_MemTraceInit();
  ut_MemTraceReport();
  ut_MemTrace = memTrace;
  ut_SetMemReportFolder(nullptr);
}

TEST(SharedFiles, PlantedLinksAreNeverWrittenThrough) {
  TestInstallation inst;
  const fs::path victim = inst.Root() / "victim";
  inst.Write(victim, "precious");
  // The trace file.
  const fs::path trace = inst.Temp() / "KX_PRG.TXT";
  fs::create_symlink(victim, trace);
  ut_SetTraceFile(trace.c_str());
  ut_TracePrintf(__FILE__, __LINE__, "%s", "line");
  // The memory report.
  fs::create_symlink(victim, inst.Temp() / "KX_MEM.TXT");
  WriteMemReport(inst.Temp());
  ut_SetTraceFile(nullptr);
  EXPECT_EQ(Content(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(trace));
}

TEST(SharedFiles, TraceAndReportAreTheAccountsOwn) {
  TestInstallation inst;
  const fs::path trace = inst.Temp() / "KX_PRG.TXT";
  inst.Write(trace, "old line\n");
  fs::permissions(trace, fs::perms(0644));
  ut_SetTraceFile(trace.c_str());
  ut_TracePrintf(__FILE__, __LINE__, "%s", "new line");
  ut_SetTraceFile(nullptr);
  EXPECT_EQ(Mode(trace), 0600u);  // an existing trace file is tightened
  EXPECT_EQ(Content(trace).rfind("old line\n", 0), 0u);
  WriteMemReport(inst.Temp());
  EXPECT_EQ(Mode(inst.Temp() / "KX_MEM.TXT"), 0600u);
  const std::string named = IN_GetTempFileName("pdf", "pdf");
  ASSERT_FALSE(named.empty());
  EXPECT_EQ(Mode(named), 0600u);
}

TEST(SharedFiles, StationFolderIsUsedOnlyWhenItIsOurs) {
  TestInstallation inst;
  ::chdir(inst.Root().c_str());  // not a program folder: TEMP is the first candidate
  ASSERT_EQ(os_RegSetValue(OsRegRoot::ClassesRoot, "CorvaneII\\WorkStationId", nullptr, "7"), 0);
  const fs::path station = inst.Temp() / "007";
  const fs::path elsewhere = inst.Root() / "elsewhere";
  fs::create_directory(elsewhere);
  struct Case {
    const char* name;
    void (*plant)(const fs::path& station, const fs::path& elsewhere);
    bool used;
  } cases[] = {
      {"missing: made private", [](const fs::path&, const fs::path&) {}, true},
      {"a link to another folder", [](const fs::path& s, const fs::path& e) { fs::create_directory_symlink(e, s); },
       false},
      {"writable by everyone",
       [](const fs::path& s, const fs::path&) {
         fs::create_directory(s);
         fs::permissions(s, fs::perms(0777));
       },
       false},
      {"a file", [](const fs::path& s, const fs::path&) { std::ofstream(s) << "x"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(station);
    c.plant(station, elsewhere);
    char buffer[UT_MAX_PATH + 1];
    const RC rc = IN_MakeStationTempDir(buffer, sizeof buffer, nullptr, nullptr);
    EXPECT_EQ(rc, c.used ? RC_OK : RC_FAIL);
    if (c.used) {
      EXPECT_EQ(std::string(buffer), station.string() + "/");
      EXPECT_EQ(Mode(station), 0700u);
    }
  }
  fs::remove_all(station);
}

TEST(SharedFiles, SecretsAreStarredInTheTrace) {
  TestInstallation inst;
  const fs::path ini = inst.ProgramDir() / "KVRCV2.INI";
  inst.Write(ini,
             "[TBCV2]\nRootBaseText=ROOTBASE\nPasswordKey=00112233445566778899aabbccddeeff\n"
             "DbPwd=geheim1\nApiToken=tok123\nCDROMPATH=/media/visible\n");
  const fs::path trace = inst.Temp() / "trace.txt";
  ut_SetTraceFile(trace.c_str());
  const std::int16_t word = ut_TraceWord;
  ut_TraceWord = 1;
  for (const char* key : {"RootBaseText", "PasswordKey", "DbPwd", "ApiToken", "CDROMPATH"}) {
    std::string value;
    EXPECT_GT(IN_GetPrivateProfileString("TBCV2", key, value, ini.c_str()), 0u) << key;
  }
  ut_TraceWord = word;
  ut_SetTraceFile(nullptr);
  const std::string text = Content(trace);
  for (const char* secret : {"ROOTBASE", "00112233445566778899aabbccddeeff", "geheim1", "tok123"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  EXPECT_NE(text.find("<********>"), std::string::npos);  // RootBaseText's eight characters
  EXPECT_NE(text.find("/media/visible"), std::string::npos);
}

}  // namespace
