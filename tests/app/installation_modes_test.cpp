// The files of an installation give other accounts no access: a fresh demo
// installation, the files the program makes when it starts on it, and an
// older installation's database, which is tightened when it is opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo_fixture.h"

namespace fs = std::filesystem;

namespace {

// Every file and folder below root (links not followed) that other accounts
// may read, write or enter, with its mode. The program file is the build's
// own (linked into the installation), not data of the installation.
std::vector<std::string> OpenToOthers(const fs::path& root) {
  std::vector<std::string> open;
  const fs::path program = root / "D" / "D" / "EXE.W95" / "kx";
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    struct stat st {};
    if (lstat(it->path().c_str(), &st) != 0 || S_ISLNK(st.st_mode) || it->path() == program) continue;
    if ((st.st_mode & 077) != 0) open.push_back(it->path().string() + " " + std::to_string(st.st_mode & 0777));
  }
  return open;
}

TEST(InstallationModes, FreshInstallationAndStartedProgramKeepOthersOut) {
  DemoInstallation demo(DemoInstallation::Made::Fresh);
  EXPECT_EQ(OpenToOthers(demo.Root()), std::vector<std::string>{});
  const std::string block = demo.Logon();
  const auto r = demo.RunKx({"-StopGUI", "-t"}, block);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(demo.TraceFile()));
  EXPECT_EQ(OpenToOthers(demo.Root()), std::vector<std::string>{});
}

TEST(InstallationModes, AnOlderInstallationIsTightenedWhenOpened) {
  DemoInstallation demo;
  if (demo.CustomerLocation().rfind("sqlite:", 0) != 0) GTEST_SKIP() << "the databases are on a server";
  const fs::path db = demo.Root() / "DB" / "D__DISK.db";
  fs::permissions(db, fs::perms(0644));
  EXPECT_EQ(demo.RunKx({"-StopGUI"}, demo.Logon()).exitCode, 0);
  EXPECT_EQ(fs::status(db).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
