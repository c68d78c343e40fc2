#include "platform/os/os_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("kx_file_" + std::to_string(getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  fs::path m_dir;
};

OsSystemTime Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  OsSystemTime st{};
  st.year = static_cast<std::uint16_t>(y);
  st.month = static_cast<std::uint16_t>(mo);
  st.day = static_cast<std::uint16_t>(d);
  st.hour = static_cast<std::uint16_t>(h);
  st.minute = static_cast<std::uint16_t>(mi);
  st.second = static_cast<std::uint16_t>(s);
  st.milliseconds = static_cast<std::uint16_t>(ms);
  return st;
}

TEST(FileTime, CalendarConversions) {
  struct Case {
    OsSystemTime st;
    OsFileTime ft;
    std::uint16_t dayOfWeek;
  } cases[] = {
      {Make(1601, 1, 1), 0, 1},                                    // a Monday
      {Make(1970, 1, 1), 116444736000000000ULL, 4},                // Thursday
      {Make(2000, 2, 29, 23, 59, 59, 999), 125963423999990000ULL, 2},  // Tuesday
      {Make(2024, 3, 3, 12), 133539408000000000ULL, 0},            // Sunday
      {Make(2024, 3, 4, 12), 133540272000000000ULL, 1},            // Monday
  };
  for (const Case& c : cases) {
    OsFileTime ft = 1;
    ASSERT_TRUE(os_SystemTimeToFileTime(c.st, &ft)) << c.st.year;
    EXPECT_EQ(c.ft, ft) << c.st.year << "-" << c.st.month << "-" << c.st.day;
    OsSystemTime back{};
    ASSERT_TRUE(os_FileTimeToSystemTime(ft, &back));
    EXPECT_EQ(c.st.year, back.year);
    EXPECT_EQ(c.st.month, back.month);
    EXPECT_EQ(c.st.day, back.day);
    EXPECT_EQ(c.st.hour, back.hour);
    EXPECT_EQ(c.st.second, back.second);
    EXPECT_EQ(c.st.milliseconds, back.milliseconds);
    EXPECT_EQ(c.dayOfWeek, back.dayOfWeek) << c.st.year << "-" << c.st.month << "-" << c.st.day;
  }
  OsFileTime ft;
  EXPECT_FALSE(os_SystemTimeToFileTime(Make(2023, 2, 29), &ft));
  EXPECT_FALSE(os_SystemTimeToFileTime(Make(1600, 12, 31), &ft));
  EXPECT_FALSE(os_SystemTimeToFileTime(Make(2024, 13, 1), &ft));
  EXPECT_FALSE(os_SystemTimeToFileTime(Make(2024, 1, 1, 24), &ft));
}

TEST(FileTime, LocalTimeUsesTheOffsetOfThatInstant) {
  const char* old = std::getenv("TZ");
  std::string saved = old ? old : "";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  OsFileTime winter, summer, local;
  ASSERT_TRUE(os_SystemTimeToFileTime(Make(2024, 1, 15, 10), &winter));
  ASSERT_TRUE(os_SystemTimeToFileTime(Make(2024, 7, 15, 10), &summer));
  ASSERT_TRUE(os_FileTimeToLocalFileTime(winter, &local));
  EXPECT_EQ(winter + 3600ULL * 10000000ULL, local);
  ASSERT_TRUE(os_FileTimeToLocalFileTime(summer, &local));
  EXPECT_EQ(summer + 7200ULL * 10000000ULL, local);
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST_F(FileTest, ModificationTimeSetAndRead) {
  fs::path f = m_dir / "a.txt";
  std::ofstream(f) << "x";
  OsFileTime want;
  ASSERT_TRUE(os_SystemTimeToFileTime(Make(2019, 5, 17, 8, 30, 15, 250), &want));
  bool openFailed = true;
  ASSERT_EQ(0, os_SetFileModTime(f.string(), want, &openFailed));
  EXPECT_FALSE(openFailed);
  OsFileTime got = 0;
  ASSERT_EQ(0, os_GetFileModTime(f.string(), &got));
  EXPECT_EQ(want, got);

  EXPECT_EQ(ENOENT, os_SetFileModTime((m_dir / "missing").string(), want, &openFailed));
  EXPECT_TRUE(openFailed);
  EXPECT_EQ(EISDIR, os_SetFileModTime(m_dir.string(), want, &openFailed));
  EXPECT_TRUE(openFailed);
  if (geteuid() != 0) {  // root may write any file
    fs::permissions(f, fs::perms::owner_read);
    EXPECT_EQ(EACCES, os_SetFileModTime(f.string(), want, &openFailed));
    EXPECT_TRUE(openFailed);
  }
}

TEST_F(FileTest, DiskFreeSpaceOfExistingAndMissingPaths) {
  double here = os_DiskFreeBytes(m_dir.string());
  EXPECT_GT(here, 0.0);
  // A path that does not exist is answered by the folder above it.
  EXPECT_GT(os_DiskFreeBytes((m_dir / "no" / "such" / "file").string()), 0.0);
  EXPECT_GT(os_DiskFreeBytes(""), 0.0);
}

TEST_F(FileTest, TempFilesAreNewAndPrivate) {
  std::set<std::string> names;
  for (int i = 0; i < 5; ++i) {
    std::string path;
    ASSERT_EQ(0, os_CreateTempFile(m_dir.string(), "cv2", ".log", &path));
    EXPECT_TRUE(names.insert(path).second);
    EXPECT_EQ(m_dir.string() + "/cv2", path.substr(0, m_dir.string().size() + 4));
    EXPECT_EQ(".log", path.substr(path.size() - 4));
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(0, st.st_size);
    EXPECT_EQ(0600u, st.st_mode & 0777);
  }
  std::string path = "unchanged";
  EXPECT_EQ(ENOENT, os_CreateTempFile((m_dir / "missing").string(), "cv2", ".tmp", &path));
  EXPECT_EQ("unchanged", path);
}

TEST_F(FileTest, FileHandleReadsWritesAndSizes) {
  fs::path f = m_dir / "h.bin";
  OsFile out;
  ASSERT_EQ(0, out.CreateReadWrite(f.string()));
  EXPECT_EQ(5, out.Write("hello", 5));
  EXPECT_EQ(0, out.Sync());
  std::int64_t size = -1;
  EXPECT_EQ(0, out.Size(&size));
  EXPECT_EQ(5, size);
  EXPECT_EQ(0, out.Close());

  OsFile in;
  ASSERT_EQ(0, in.OpenRead(f.string()));
  char buf[8] = {};
  EXPECT_EQ(0, in.Seek(1));
  EXPECT_EQ(4, in.Read(buf, sizeof buf));
  EXPECT_STREQ("ello", buf);
  EXPECT_EQ(0, in.Read(buf, sizeof buf));
  EXPECT_EQ(0, in.Write("x", 1)) << "a read-only handle writes nothing";
  EXPECT_EQ(ENOENT, in.OpenRead((m_dir / "missing").string()));
  EXPECT_EQ(EISDIR, in.OpenRead(m_dir.string()));
  EXPECT_FALSE(in.IsOpen());
}

}  // namespace
