#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/co_inifile.h"
#include "base/in_oshelp.h"
#include "base/ut_idlist.h"
#include "tests/base/install_testutil.h"

namespace {

namespace fs = std::filesystem;

class BusyNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = (inst_.Root() / "busy.ini").string();
    ut_IdListSetFile(file_.c_str());
  }
  void Lists(const std::string& dupd, const std::string& kalk) {
    inst_.Write(file_, "[DUPD]\nDUPD=" + dupd + "\nKALK=" + kalk + "\n");
  }
  std::string List(const char* key) {
    co_IniFile ini(file_.c_str());
    return ini.Read("DUPD", key);
  }
  TestInstallation inst_;
  std::string file_;
};

TEST_F(BusyNumbers, Remove) {
  struct Case {
    const char* kind;
    const char* list;
    std::int16_t number;
    bool written;
    const char* after;
  } cases[] = {
      {"DUPD", "12,7,3", 7, true, "12,3"},  {"DUPD", "12,7,3", 3, true, "12,7"},
      {"DUPD", "12,7,3", 12, true, "7,3"},  {"DUPD", "12,7,3", 1, false, "12,7,3"},
      {"KALK", "11,1", 1, true, "11"},      {"KALK", "5", 5, true, ""},
  };
  for (const Case& c : cases) {
    const bool dupd = std::string(c.kind) == "DUPD";
    Lists(dupd ? c.list : "", dupd ? "" : c.list);
    EXPECT_EQ(ut_IdListRemove(c.kind, c.number), c.written) << c.list << " - " << c.number;
    EXPECT_EQ(List(dupd ? "DUPD" : "KALK"), c.after) << c.list << " - " << c.number;
  }
}

TEST_F(BusyNumbers, AddAndContains) {
  Lists("", "12");
  EXPECT_TRUE(ut_IdListAdd("DUPD", 5));
  EXPECT_EQ(List("DUPD"), "5");
  EXPECT_TRUE(ut_IdListAdd("XX", 5));
  EXPECT_EQ(List("KALK"), "12,5");
  EXPECT_TRUE(ut_IdListContains("DUPD", 12));   // only in KALK
  EXPECT_FALSE(ut_IdListContains("KALK", 12));  // other kinds look at DUPD only
  EXPECT_TRUE(ut_IdListContains("KALK", 5));
  // A missing file reads as empty and is not created.
  std::filesystem::remove(file_);
  EXPECT_FALSE(ut_IdListContains("DUPD", 5));
  EXPECT_FALSE(ut_IdListAdd("DUPD", 5));
  EXPECT_FALSE(std::filesystem::exists(file_));
}

// Several instances adding at once lose none of each other's entries, and a
// number already in its list is not added a second time.
TEST_F(BusyNumbers, AddsOfSeveralProcessesAllLand) {
  Lists("", "");
  constexpr int kProcesses = 4;
  constexpr int kEach = 25;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      for (int i = 1; i <= kEach; ++i) ok = ut_IdListAdd("KALK", static_cast<std::int16_t>(p * 100 + i)) && ok;
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int p = 0; p < kProcesses; ++p)
    for (int i = 1; i <= kEach; ++i)
      EXPECT_TRUE(ut_IdListContains("DUPD", static_cast<std::int16_t>(p * 100 + i))) << p * 100 + i;
  EXPECT_FALSE(ut_IdListAdd("KALK", 101));
  EXPECT_TRUE(ut_IdListRemove("KALK", 101));
  EXPECT_FALSE(ut_IdListContains("DUPD", 101));
}

TEST(CoIniFile, ReadWriteDelete) {
  TestInstallation inst;
  ::chdir(inst.Root().c_str());
  co_IniFile ini("rel.ini");  // made absolute against the current folder
  EXPECT_EQ(ini.Path(), (inst.Root() / "rel.ini").string());
  EXPECT_EQ(ini.Exists(), RC_FAIL);
  EXPECT_EQ(ini.Write("v", "S", ""), RC_FAIL);
  EXPECT_EQ(ini.Write(nullptr, "S", "k"), RC_FAIL);
  EXPECT_FALSE(std::filesystem::exists(ini.Path()));
  EXPECT_EQ(ini.Write("v", "S", "k"), RC_OK);
  EXPECT_EQ(ini.Exists(), RC_OK);
  EXPECT_STREQ(ini.Read("s", "K"), "v");
  EXPECT_STREQ(ini.Read("S", ""), "");
  EXPECT_EQ(ini.DeleteKey("S", ""), RC_FAIL);
  EXPECT_EQ(ini.DeleteKey("S", "k"), RC_OK);
  EXPECT_STREQ(ini.Read("S", "k"), "");
  co_IniFile none(nullptr);
  EXPECT_EQ(none.Exists(), RC_FAIL);
  EXPECT_EQ(none.Write("v", "S", "k"), RC_FAIL);
}

TEST(OsHelp, HelpFolderAndSystemQueries) {
  TestInstallation inst;
  std::filesystem::create_directories(inst.Root() / "help" / "de");
  const std::string base = (inst.Root() / "help").string();
  EXPECT_TRUE(ut_HelpDirExists("de", base.c_str()));  // separator added
  EXPECT_TRUE(ut_HelpDirExists("de", (base + "/").c_str()));
  EXPECT_FALSE(ut_HelpDirExists("fr", base.c_str()));
  EXPECT_FALSE(ut_HelpDirExists(nullptr, base.c_str()));
  ::chdir(inst.ProgramDir().c_str());
  std::filesystem::create_directories(inst.Root() / "inst" / "A" / "B" / "help.w95" / "x");
  EXPECT_TRUE(ut_HelpDirExists("x", nullptr));

  EXPECT_FALSE(ut_IsTerminalServer());
  ::setenv("KVR_TS", "", 1);
  EXPECT_TRUE(ut_IsTerminalServer());
  EXPECT_FALSE(ut_IsWin9x());
  EXPECT_FALSE(ut_IsBusinessEdition());  // no editions: unknown
  EXPECT_FALSE(ut_IsNotStarterEdition());
  EXPECT_FALSE(ut_OpenUrl(nullptr));
  EXPECT_FALSE(ut_OpenUrl(""));
}

TEST(OsHelp, FileVersionOfTheProgramFolder) {
  TestInstallation inst;
  inst.Write(inst.ProgramDir() / "kx", "");
  inst.Write(inst.Root() / "other", "");
  std::uint16_t v[4] = {};
  EXPECT_EQ(ut_GetFileVersion((inst.ProgramDir() / "kx").c_str(), &v[0], &v[1], &v[2], &v[3]), 0);
  EXPECT_EQ(v[0], 3);
  EXPECT_EQ(v[1], 46);
  EXPECT_EQ(v[2], 3916);
  EXPECT_EQ(v[3], 0);
  EXPECT_EQ(ut_GetFileVersion((inst.Root() / "other").c_str(), &v[0], &v[1], &v[2], &v[3]), ENODATA);
  EXPECT_EQ(ut_GetFileVersion((inst.Root() / "none").c_str(), &v[0], &v[1], &v[2], &v[3]), ENOENT);
}

TEST(OsHelp, RegistryRightsStayNormal) {
  TestInstallation inst;
  EXPECT_FALSE(ut_OpenRegistryKeyToAll(OsRegRoot::ClassesRoot, "CorvaneII\\WorkStationId"));
  ASSERT_EQ(os_RegSetValue(OsRegRoot::ClassesRoot, "CorvaneII\\WorkStationId", nullptr, "1"), 0);
  EXPECT_TRUE(ut_OpenRegistryKeyToAll(OsRegRoot::ClassesRoot, "CorvaneII\\WorkStationId"));
  struct stat st {};
  ASSERT_EQ(::stat(os_RegistryStorePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0002, 0u);
}

}  // namespace

namespace {

// xdg-open replaced by a script that records its arguments, one per line.
TEST(OsHelp, OpenUrlHandsTheAddressOverAsOneArgument) {
  TestInstallation inst;
  const fs::path bin = inst.Root() / "bin";
  const fs::path log = inst.Root() / "args.txt";
  inst.Write(bin / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + log.string() +
                                   "'; done\nexit 0\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  EXPECT_TRUE(ut_OpenUrl("example.com/a b;touch x"));
  EXPECT_TRUE(ut_OpenUrl("mailto:a@b.c"));
  EXPECT_TRUE(ut_OpenUrl("-x"));  // gets a scheme, so it is no option
  ::setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(inst.Read(log), "http://example.com/a b;touch x\nmailto:a@b.c\nhttp://-x\n");
}

}  // namespace

namespace {

TEST(OsHelp, WaitPumpingWaitsAtLeastTheTime) {
  const auto start = std::chrono::steady_clock::now();
  ut_WaitPumping(30);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

}  // namespace
