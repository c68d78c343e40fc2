// The file, process and INI services on a scratch folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tool/tv_service.h"

namespace fs = std::filesystem;

namespace {

class TvServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tolvik-svc-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  fs::path dir;
  TvService service;
};

TEST_F(TvServiceTest, IniValuesThatAreBlankCountAsMissing) {
  std::ofstream(dir / "t.ini") << "[Sec]\nA=1\nB=\nC= \nD=\" \"\n";
  std::string value = "x";
  EXPECT_TRUE(service.ReadIniValue("sec", "a", &value, (dir / "t.ini").string()));
  EXPECT_EQ(value, "1");
  for (const char* key : {"B", "C", "D", "E"}) {
    EXPECT_FALSE(service.ReadIniValue("Sec", key, &value, (dir / "t.ini").string())) << key;
    EXPECT_EQ(value, "") << key;
  }
  EXPECT_FALSE(service.ReadIniValue("Sec", "A", &value, (dir / "none.ini").string()));
}

TEST_F(TvServiceTest, FilesAreCopiedWholeAndFoldersNeverDeleted) {
  std::ofstream(dir / "src") << "new";
  std::ofstream(dir / "empty");
  fs::create_directory(dir / "folder");
  EXPECT_EQ(service.FileSize((dir / "empty").string()), 0u);
  EXPECT_EQ(service.FileSize((dir / "folder").string()), 0u);

  fs::permissions(dir / "src", fs::perms::owner_read);
  ASSERT_TRUE(service.CopyOneFile((dir / "src").string(), (dir / "dst").string(), true));
  EXPECT_EQ(fs::status(dir / "dst").permissions(), fs::perms::owner_read);
  EXPECT_FALSE(service.CopyOneFile((dir / "src").string(), (dir / "dst").string(), true));
  EXPECT_TRUE(service.CopyOneFile((dir / "src").string(), (dir / "dst").string(), false));
  EXPECT_FALSE(service.CopyOneFile((dir / "src").string(), (dir / "folder").string(), false));
  EXPECT_FALSE(service.CopyOneFile((dir / "none").string(), (dir / "x").string(), false));
  EXPECT_FALSE(fs::exists(dir / "x"));

  EXPECT_FALSE(service.DeleteOneFile((dir / "folder").string()));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  fs::create_directory_symlink(dir / "folder", dir / "link");
  EXPECT_TRUE(service.DeleteOneFile((dir / "link").string()));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(service.DeleteOneFile((dir / "dst").string()));
  EXPECT_FALSE(service.DeleteOneFile((dir / "dst").string()));

  EXPECT_TRUE(service.DirMakeAll((dir / "a" / "b").string()));
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
  EXPECT_FALSE(service.DirMakeAll("relative/b"));
}

TEST_F(TvServiceTest, ProgramsRunFromWordsWithTheirExitCode) {
  int code = -1;
  EXPECT_TRUE(service.StartAndWait({"/bin/sh", "-c", "exit 2"}, dir.string(), &code));
  EXPECT_EQ(code, 2);
  EXPECT_EQ(service.LastError(), 2);
  EXPECT_FALSE(service.StartAndWait({(dir / "none").string()}, dir.string(), &code));
  EXPECT_NE(service.LastError(), 0);

  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const auto running = service.RunningPrograms(fs::path(self).filename().string());
  EXPECT_NE(std::find(running.begin(), running.end(), self), running.end());
}

}  // namespace
