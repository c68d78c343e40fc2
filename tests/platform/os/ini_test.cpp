#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/os/os_ini.h"

namespace fs = std::filesystem;

namespace {

class IniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kx_ini_XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    windir_ = dir_ / "win";
    fs::create_directory(windir_);
    ::setenv("KX_WINDIR", windir_.c_str(), 1);
    file_ = (dir_ / "test.ini").string();
  }
  void TearDown() override {
    ::unsetenv("KX_WINDIR");
    fs::remove_all(dir_);
  }
  void Put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
  std::string Content(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Get(const char* section, const char* key, const char* def = "",
                  std::uint32_t size = 256, std::uint32_t* count = nullptr) {
    char buffer[256];
    const std::uint32_t n = os_GetPrivateProfileString(section, key, def, buffer, size, file_.c_str());
    if (count != nullptr) *count = n;
    return buffer;
  }

  fs::path dir_;
  fs::path windir_;
  std::string file_;
};

TEST_F(IniTest, ReadsCaseInsensitiveAndTrimmed) {
  Put(file_, "; comment\n[TbWin]\n  Transbase =  /opt/tb/  \nquoted=\"a b \"\n[tcpip]\nipadr=host1\n"
             "[TBWIN]\nTRANSBASE=second\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"TBWIN", "TRANSBASE", "/opt/tb/"},  // first section of that name wins
      {"tbwin", "transbase", "/opt/tb/"},
      {"TBWIN", "QUOTED", "a b "},
      {"TCPIP", "IPADR", "host1"},
  };
  for (const Case& c : cases) {
    std::uint32_t n = 0;
    EXPECT_EQ(Get(c.section, c.key, "", 256, &n), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(n, std::string(c.expected).size());
  }
}

TEST_F(IniTest, MissingFileSectionOrKeyGivesDefault) {
  Put(file_, "[A]\nx=1\n");
  EXPECT_EQ(Get("A", "y", "def  "), "def");  // trailing blanks of the default removed
  EXPECT_EQ(Get("B", "x", "d"), "d");
  std::uint32_t n = 9;
  EXPECT_EQ(Get("A", "y", nullptr, 256, &n), "");
  EXPECT_EQ(n, 0u);
  file_ = (dir_ / "missing.ini").string();
  EXPECT_EQ(Get("A", "x", "none"), "none");
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(IniTest, ValueIsCutToTheBuffer) {
  Put(file_, "[A]\nx=abcdef\n");
  std::uint32_t n = 0;
  EXPECT_EQ(Get("A", "x", "", 4, &n), "abc");
  EXPECT_EQ(n, 3u);
}

TEST_F(IniTest, ListsSectionAndKeyNames) {
  Put(file_, "[A]\nx=1\nY=2\n[B]\n");
  char buffer[64];
  std::uint32_t n = os_GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, file_.c_str());
  EXPECT_EQ(std::string(buffer, n + 1), std::string("A\0B\0\0", 5));
  n = os_GetPrivateProfileString("a", nullptr, "", buffer, sizeof buffer, file_.c_str());
  EXPECT_EQ(std::string(buffer, n + 1), std::string("x\0Y\0\0", 5));
  // A list that does not fit: size - 2, double terminator kept.
  n = os_GetPrivateProfileString("A", nullptr, "", buffer, 3, file_.c_str());
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(std::string(buffer, 3), std::string("x\0\0", 3));
}

TEST_F(IniTest, WritingCreatesFileAndSectionAndKeepsOtherLines) {
  ASSERT_TRUE(os_WritePrivateProfileString("A", "x", "1", file_.c_str()));
  EXPECT_EQ(Content(file_), "[A]\nx=1\n");
  struct stat st {};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0022, 0u);  // not writable by group or others

  ASSERT_TRUE(os_WritePrivateProfileString("a", "Y", "2", file_.c_str()));
  ASSERT_TRUE(os_WritePrivateProfileString("B", "z", "3", file_.c_str()));
  ASSERT_TRUE(os_WritePrivateProfileString("A", "X", "new", file_.c_str()));
  EXPECT_EQ(Content(file_), "[A]\nX=new\nY=2\n[B]\nz=3\n");
}

TEST_F(IniTest, KeepsCrLfAndInsertsBehindTheSectionsLastLine) {
  Put(file_, "[A]\r\n;c\r\nx=1\r\n\r\n[B]\r\nq=2");
  ASSERT_TRUE(os_WritePrivateProfileString("A", "y", "2", file_.c_str()));
  ASSERT_TRUE(os_WritePrivateProfileString("B", "r", "3", file_.c_str()));
  EXPECT_EQ(Content(file_), "[A]\r\n;c\r\nx=1\r\ny=2\r\n\r\n[B]\r\nq=2\r\nr=3\r\n");
}

TEST_F(IniTest, AbsentValueDeletesKeyAbsentKeyDeletesSection) {
  Put(file_, "[A]\nx=1\ny=2\n[B]\nz=3\n[C]\n");
  ASSERT_TRUE(os_WritePrivateProfileString("A", "X", nullptr, file_.c_str()));
  ASSERT_TRUE(os_WritePrivateProfileString("b", nullptr, nullptr, file_.c_str()));
  EXPECT_EQ(Content(file_), "[A]\ny=2\n[C]\n");
  // Deleting what is not there changes nothing and creates nothing.
  ASSERT_TRUE(os_WritePrivateProfileString("Q", "x", nullptr, file_.c_str()));
  const std::string missing = (dir_ / "none.ini").string();
  EXPECT_TRUE(os_WritePrivateProfileString("A", "x", nullptr, missing.c_str()));
  EXPECT_FALSE(fs::exists(missing));
  // Flush.
  EXPECT_TRUE(os_WritePrivateProfileString(nullptr, nullptr, nullptr, file_.c_str()));
  EXPECT_FALSE(os_WritePrivateProfileString(nullptr, "x", "1", file_.c_str()));
}

TEST_F(IniTest, BareNameMeansTheSystemFolder) {
  EXPECT_EQ(os_IniPath("KVRCV2.INI"), windir_.string() + "/KVRCV2.INI");
  EXPECT_EQ(os_IniPath("/a/b.ini"), "/a/b.ini");
  ASSERT_TRUE(os_WritePrivateProfileString("S", "k", "v", "bare.ini"));
  EXPECT_EQ(Content((windir_ / "bare.ini").string()), "[S]\nk=v\n");
  ::unsetenv("KX_WINDIR");
  EXPECT_EQ(os_WindowsDir(), "/etc/kx");
}

// A write that fails half-way (here: the file size limit of the process)
// leaves the old file whole and no temporary behind; a rewritten file keeps
// its permissions, and a link keeps pointing at the rewritten file.
TEST_F(IniTest, FailedWriteNeverCutsTheFile) {
  std::string big = "[A]\n";
  for (int i = 0; i < 200; ++i) big += "key" + std::to_string(i) + "=" + std::string(40, 'v') + "\n";
  Put(file_, big);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(os_WritePrivateProfileString("A", "new", "1", file_.c_str()) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write reported success";
  EXPECT_EQ(Content(file_), big);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);  // win/ and the file

  ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
  const std::string link = (dir_ / "link.ini").string();
  fs::create_symlink(file_, link);
  ASSERT_TRUE(os_WritePrivateProfileString("A", "new", "1", link.c_str()));
  struct stat st {};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Content(file_), big + "new=1\n");
}

// Writers in several processes at once: every change lands.
TEST_F(IniTest, ConcurrentWritersLoseNoChange) {
  constexpr int kWriters = 4;
  constexpr int kKeys = 25;
  pid_t children[kWriters];
  for (int w = 0; w < kWriters; ++w) {
    children[w] = ::fork();
    ASSERT_GE(children[w], 0);
    if (children[w] == 0) {
      bool ok = true;
      for (int k = 0; k < kKeys; ++k) {
        const std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
        ok = os_WritePrivateProfileString("S", key.c_str(), "1", file_.c_str()) && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  char buffer[8192];
  std::uint32_t n = os_GetPrivateProfileString("S", nullptr, "", buffer, sizeof buffer, file_.c_str());
  int keys = 0;
  for (std::uint32_t i = 0; i < n; ++i) keys += buffer[i] == '\0';
  EXPECT_EQ(keys, kWriters * kKeys);
}

TEST_F(IniTest, WriteIntoMissingFolderFails) {
  const std::string path = (dir_ / "no" / "x.ini").string();
  EXPECT_FALSE(os_WritePrivateProfileString("A", "x", "1", path.c_str()));
}

TEST_F(IniTest, LookupTellsMissingSectionFromMissingKey) {
  Put(file_, "[A]\nx=\n");
  std::string value = "old";
  EXPECT_EQ(os_IniLookup(file_, "a", "X", &value), 0);
  EXPECT_EQ(value, "");
  EXPECT_EQ(os_IniLookup(file_, "A", "y", &value), ENODATA);
  EXPECT_EQ(os_IniLookup(file_, "B", "x", &value), ENOENT);
  EXPECT_EQ(os_IniLookup(file_ + ".no", "A", "x", &value), ENOENT);
}

// Two processes writing to the same file at once lose no key.
TEST_F(IniTest, ConcurrentWritersLoseNothing) {
  constexpr int kKeys = 40;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      bool ok = true;
      for (int k = 0; k < kKeys; ++k) {
        const std::string key = "c" + std::to_string(c) + "k" + std::to_string(k);
        ok = os_WritePrivateProfileString("S", key.c_str(), "v", file_.c_str()) && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  char buffer[4096];
  std::uint32_t n = os_GetPrivateProfileString("S", nullptr, "", buffer, sizeof buffer, file_.c_str());
  int count = 0;
  for (std::uint32_t i = 0; i < n; ++i) count += buffer[i] == '\0';
  EXPECT_EQ(count, 2 * kKeys);
}

}  // namespace
