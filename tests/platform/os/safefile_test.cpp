#include "platform/os/os_safefile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

class SafeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string made;
    ASSERT_EQ(os_MakeTempFolder(fs::temp_directory_path().string(), "kx_safe_", &made), 0);
    m_dir = made;
    m_victim = m_dir / "victim";
    std::ofstream(m_victim) << "precious";
    fs::permissions(m_victim, fs::perms(0644));
  }
  void TearDown() override { fs::remove_all(m_dir); }

  static mode_t Mode(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
  }
  static std::string Content(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Gives the path to another account; false where this account may not.
  static bool GiveAway(const fs::path& p) { return geteuid() == 0 && lchown(p.c_str(), 65534, 65534) == 0; }

  fs::path m_dir;
  fs::path m_victim;
};

// Each way of creating a file, as the trace, reports and temporary files use them.
struct Creator {
  const char* name;
  std::function<int(const std::string&)> create;  // errno
};

int CloseAfter(int rc, int fd) {
  if (fd >= 0) close(fd);
  return rc;
}

const Creator kCreators[] = {
    {"new file", [](const std::string& p) { int fd = -1; return CloseAfter(os_CreateNewFile(p, &fd), fd); }},
    {"append", [](const std::string& p) { int fd = -1; return CloseAfter(os_OpenOwnFile(p, OsOwnWrite::Append, &fd), fd); }},
    {"truncate", [](const std::string& p) { int fd = -1; return CloseAfter(os_OpenOwnFile(p, OsOwnWrite::Truncate, &fd), fd); }},
    {"stream",
     [](const std::string& p) {
       std::FILE* f = os_FopenOwn(p, OsOwnWrite::Truncate);
       if (f == nullptr) return errno;
       std::fputs("written", f);
       return std::fclose(f) == 0 ? 0 : errno;
     }},
};

TEST_F(SafeFile, PlantedLinkIsNeverFollowed) {
  for (const Creator& c : kCreators) {
    SCOPED_TRACE(c.name);
    const fs::path at = m_dir / (std::string("link_") + c.name);
    fs::create_symlink(m_victim, at);
    EXPECT_NE(c.create(at.string()), 0);
    const fs::path dangling = m_dir / (std::string("dangling_") + c.name);
    fs::create_symlink(m_dir / (std::string("nowhere_") + c.name), dangling);
    EXPECT_NE(c.create(dangling.string()), 0);
    EXPECT_FALSE(fs::exists(m_dir / (std::string("nowhere_") + c.name)));
  }
  EXPECT_EQ(Content(m_victim), "precious");
  EXPECT_EQ(Mode(m_victim), 0644u);
  // A planted link at a folder's name is refused, and the folder it names stays as it was.
  fs::create_directory(m_dir / "elsewhere");
  fs::permissions(m_dir / "elsewhere", fs::perms(0755));
  fs::create_directory_symlink(m_dir / "elsewhere", m_dir / "station");
  EXPECT_NE(os_MakeOwnFolder((m_dir / "station").string()), 0);
  EXPECT_NE(os_MakeOwnFolder((m_dir / "station").string() + "/"), 0);  // a trailing '/' resolves links
  EXPECT_EQ(Mode(m_dir / "elsewhere"), 0755u);
  EXPECT_EQ(os_RestrictToOwner((m_dir / "station").string()), ELOOP);
  EXPECT_EQ(os_RestrictToOwner((m_dir / "station").string() + "/"), ELOOP);
}

TEST_F(SafeFile, NewFilesAreTheAccountsOwn) {
  for (const Creator& c : kCreators) {
    SCOPED_TRACE(c.name);
    const fs::path at = m_dir / (std::string("new_") + c.name);
    ASSERT_EQ(c.create(at.string()), 0);
    EXPECT_EQ(Mode(at), 0600u);
  }
  int fd = -1;
  EXPECT_EQ(os_CreateNewFile(m_victim.string(), &fd), EEXIST);
  EXPECT_EQ(os_MakeOwnFolder((m_dir / "folder").string()), 0);
  EXPECT_EQ(Mode(m_dir / "folder"), 0700u);
  std::string temp;
  ASSERT_EQ(os_MakeTempFolder(m_dir.string(), "t", &temp), 0);
  EXPECT_EQ(Mode(temp), 0700u);
}

TEST_F(SafeFile, ExistingFilesAreUsedOnlyWhenTheyAreOurs) {
  // Our own file: appended to or emptied, and tightened.
  {
    std::FILE* f = os_FopenOwn(m_victim.string(), OsOwnWrite::Append);
    ASSERT_NE(f, nullptr);
    std::fputs(" more", f);
    std::fclose(f);
  }
  EXPECT_EQ(Content(m_victim), "precious more");
  EXPECT_EQ(Mode(m_victim), 0600u);
  // A second name of the file (a planted hard link) is refused.
  fs::create_hard_link(m_victim, m_dir / "hard");
  int fd = -1;
  EXPECT_EQ(os_OpenOwnFile((m_dir / "hard").string(), OsOwnWrite::Truncate, &fd), EPERM);
  EXPECT_EQ(Content(m_victim), "precious more");
  // A FIFO is refused without waiting for a reader.
  ASSERT_EQ(mkfifo((m_dir / "fifo").c_str(), 0600), 0);
  EXPECT_NE(os_OpenOwnFile((m_dir / "fifo").string(), OsOwnWrite::Append, &fd), 0);
  // A folder is no file.
  EXPECT_NE(os_OpenOwnFile(m_dir.string(), OsOwnWrite::Append, &fd), 0);
  // Another account's file is neither written nor changed.
  const fs::path theirs = m_dir / "theirs";
  std::ofstream(theirs) << "theirs";
  fs::permissions(theirs, fs::perms(0666));
  if (!GiveAway(theirs)) GTEST_SKIP() << "only an administrator can give a file to another account";
  EXPECT_EQ(os_OpenOwnFile(theirs.string(), OsOwnWrite::Truncate, &fd), EPERM);
  EXPECT_EQ(os_RestrictToOwner(theirs.string()), EPERM);
  EXPECT_EQ(Content(theirs), "theirs");
  EXPECT_EQ(Mode(theirs), 0666u);
}

TEST_F(SafeFile, ExistingFolderIsUsedOnlyWhenOthersCannotWriteIt) {
  struct Case {
    const char* name;
    unsigned mode;
    bool otherOwner;
    int rc;
    unsigned after;
  } cases[] = {
      {"own, readable by all", 0755, false, 0, 0700},
      {"own, private", 0700, false, 0, 0700},
      {"own, writable by all", 0777, false, EPERM, 0777},
      {"own, writable by the group", 0770, false, EPERM, 0770},
      {"another account's", 0700, true, EPERM, 0700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = m_dir / c.name;
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(c.mode));
    if (c.otherOwner && !GiveAway(folder)) continue;
    EXPECT_EQ(os_MakeOwnFolder(folder.string()), c.rc);
    EXPECT_EQ(Mode(folder), c.after);
  }
  // A file at the folder's name is no folder.
  EXPECT_NE(os_MakeOwnFolder(m_victim.string()), 0);
}

TEST_F(SafeFile, DatabaseFilesAreTightenedWithTheirSideFiles) {
  const fs::path db = m_dir / "D__DISK.db";
  for (const char* side : {"", "-wal", "-shm"}) {
    std::ofstream(db.string() + side) << "x";
    fs::permissions(db.string() + side, fs::perms(0664));
  }
  EXPECT_EQ(os_ProtectDatabaseFile(db.string()), 0);  // no journal file: no error
  for (const char* side : {"", "-wal", "-shm"}) EXPECT_EQ(Mode(db.string() + side), 0600u) << side;
  EXPECT_EQ(os_ProtectDatabaseFile((m_dir / "missing.db").string()), 0);
}

TEST(PrivateFiles, TheCreationMaskKeepsOthersOut) {
  const mode_t before = umask(022);
  os_PrivateFilesFromNowOn();
  const mode_t now = umask(before);
  EXPECT_EQ(now, 077u);
}

}  // namespace
