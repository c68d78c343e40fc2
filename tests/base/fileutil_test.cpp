#include "base/sb_fileutil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "base/cv2_globals.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "trace_testutil.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return s;
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& p, const std::string& data) { std::ofstream(p, std::ios::binary) << data; }

// Progress records as the copy hands them out; optionally truncates the
// source after the first block.
struct ProgressSink {
  std::vector<IN_CopyProgress> records;
  std::string truncateSource;
  static std::int32_t OnBlock(void* self, void* arg) {
    auto* sink = static_cast<ProgressSink*>(self);
    sink->records.push_back(*static_cast<IN_CopyProgress*>(arg));
    if (!sink->truncateSource.empty() && sink->records.size() == 1) {
      if (truncate(sink->truncateSource.c_str(), 1000) != 0) ADD_FAILURE() << "truncate";
    }
    return 0;
  }
};

class FileUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ui_ClearBoxLog();
  }
  fs::path Dir() const { return m_folder.Dir(); }
  TraceFolder m_folder;
};

TEST_F(FileUtilTest, CopyBlockByBlock) {
  struct Case {
    std::size_t size;
    std::size_t blocks;
  } cases[] = {{0, 0}, {1, 1}, {IN_COPY_BLOCK, 1}, {IN_COPY_BLOCK + 1u, 2}, {200000, 4}};
  for (const Case& c : cases) {
    fs::path src = Dir() / "src.bin", dst = Dir() / "dst.bin";
    const std::string data = Bytes(c.size);
    Write(src, data);
    Write(dst, "old content that must go");
    ProgressSink sink;
    Link link(&sink, &ProgressSink::OnBlock);
    EXPECT_EQ(RC_OK, IN_CopyFile(src.c_str(), dst.c_str(), &link)) << c.size;
    EXPECT_TRUE(Slurp(dst) == data) << c.size;
    ASSERT_EQ(c.blocks, sink.records.size()) << c.size;
    if (c.blocks > 0) {
      EXPECT_EQ(static_cast<std::int64_t>(c.size), sink.records.back().nCopied);
      EXPECT_EQ(static_cast<std::int64_t>(c.size), sink.records.back().nTotal);
      EXPECT_EQ(src.string(), sink.records.back().sSource.Std());
    }
  }
  EXPECT_TRUE(ui_BoxLog().empty());
}

TEST_F(FileUtilTest, CopyFailures) {
  fs::path src = Dir() / "src.bin";
  const std::string data = Bytes(5000);
  Write(src, data);
  EXPECT_EQ(RC_FAIL, IN_CopyFile((Dir() / "missing").c_str(), (Dir() / "t1").c_str(), nullptr));
  EXPECT_FALSE(fs::exists(Dir() / "t1"));
  EXPECT_EQ(RC_FAIL, IN_CopyFile(src.c_str(), (Dir() / "no" / "t2").c_str(), nullptr));
  // The source as its own target (also by another spelling) stays whole.
  EXPECT_EQ(RC_FAIL, IN_CopyFile(src.c_str(), src.c_str(), nullptr));
  EXPECT_EQ(RC_FAIL, IN_CopyFile(src.c_str(), (Dir() / "." / "src.bin").c_str(), nullptr));
  EXPECT_TRUE(Slurp(src) == data);
  EXPECT_TRUE(ui_BoxLog().empty()) << "only an early end is shown";
}

TEST_F(FileUtilTest, SourceThatShrinksWhileCopiedDeletesTheTarget) {
  fs::path src = Dir() / "big.bin", dst = Dir() / "copy.bin";
  Write(src, Bytes(200000));
  ProgressSink sink;
  sink.truncateSource = src.string();
  Link link(&sink, &ProgressSink::OnBlock);
  EXPECT_EQ(RC_FAIL, IN_CopyFile(src.c_str(), dst.c_str(), &link));
  EXPECT_FALSE(fs::exists(dst));
  ASSERT_EQ(1u, ui_BoxLog().size());
  EXPECT_EQ("Die Datei big.bin konnte nicht vollst\xE4ndig kopiert werden.\nQuelle: " + src.string() +
                "\nZiel: " + dst.string(),
            ui_BoxLog()[0].text);
}

TEST_F(FileUtilTest, DiskFreeSpace) {
  EXPECT_GT(IN_GetDiskFreeSpace(Dir().c_str()), 0.0);
  EXPECT_GT(IN_GetDiskFreeSpace((Dir() / "not" / "there").c_str()), 0.0);
}

TEST(FileDateTime, SystemTimeDayOfWeek) {
  struct Case {
    Date date;
    std::uint16_t dayOfWeek;
  } cases[] = {{Date(3, 3, 2024), 0}, {Date(4, 3, 2024), 1}, {Date(9, 3, 2024), 6}, {Date(1, 1, 1970), 4}};
  for (const Case& c : cases) {
    OsSystemTime st{};
    st.milliseconds = 77;
    IN_DateTime2SystemTime(DateTime(c.date, Time(13, 14, 15, 16)), &st);
    EXPECT_EQ(c.dayOfWeek, st.dayOfWeek) << c.date.GetDate();
    EXPECT_EQ(c.date.GetYear(), st.year);
    EXPECT_EQ(13, st.hour);
    EXPECT_EQ(15, st.second);
    EXPECT_EQ(0, st.milliseconds);
  }
}

TEST(FileDateTime, UniversalToLocal) {
  const char* old = std::getenv("TZ");
  std::string saved = old ? old : "";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  DateTime local;
  IN_FileDateTimeToLocalDateTime(DateTime(Date(31, 12, 2023), Time(23, 30, 5)), &local);
  EXPECT_EQ(DateTime(Date(1, 1, 2024), Time(0, 30, 5)), local);
  IN_FileDateTimeToLocalDateTime(DateTime(Date(15, 7, 2024), Time(10, 0)), &local);
  EXPECT_EQ(DateTime(Date(15, 7, 2024), Time(12, 0)), local);
  DateTime untouched(Date(1, 2, 2003), Time(4, 5));
  IN_FileDateTimeToLocalDateTime(DateTime(Date(30, 2, 2024), Time(10, 0)), &untouched);
  EXPECT_EQ(DateTime(Date(1, 2, 2003), Time(4, 5)), untouched);
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST_F(FileUtilTest, ModificationTime) {
  fs::path f = Dir() / "stamp.txt";
  Write(f, "x");
  ASSERT_EQ(RC_OK, IN_SetFileModificationDateTime(f.c_str(), DateTime(Date(17, 5, 2019), Time(8, 30, 15))));
  struct stat st;
  ASSERT_EQ(0, stat(f.c_str(), &st));
  tm want{};
  want.tm_year = 119;
  want.tm_mon = 4;
  want.tm_mday = 17;
  want.tm_hour = 8;
  want.tm_min = 30;
  want.tm_sec = 15;
  EXPECT_EQ(timegm(&want), st.st_mtim.tv_sec) << "taken as universal time";
  EXPECT_EQ(RC_FILEOPEN, IN_SetFileModificationDateTime((Dir() / "missing").c_str(), DateTime::Now()));
  EXPECT_EQ(RC_FAIL, IN_SetFileModificationDateTime(f.c_str(), DateTime(Date(30, 2, 2019), Time(1, 0))));
}

TEST_F(FileUtilTest, TempFiles) {
  String savedTmp = cv2_sPathTmp;
  cv2_sPathTmp = Dir().string() + "/";
  String a, b;
  ASSERT_EQ(RC_OK, IN_FileCreateTempFile("log", &a));
  ASSERT_EQ(RC_OK, IN_FileCreateTempFile("log", &b));
  EXPECT_NE(a, b);
  for (const String& p : {a, b}) {
    fs::path path(p.Std());
    EXPECT_EQ(Dir(), path.parent_path());
    EXPECT_EQ("cv2", path.filename().string().substr(0, 3));
    EXPECT_EQ(".log", path.extension().string());
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(0u, fs::file_size(path));
  }
  EXPECT_EQ(RC_OK, IN_FileCreateTempFile("log", nullptr));
  cv2_sPathTmp = (Dir() / "missing").string();
  String c = "unchanged";
  EXPECT_EQ(RC_FAIL, IN_FileCreateTempFile("tmp", &c));
  EXPECT_EQ("unchanged", c.Std());
  cv2_sPathTmp = savedTmp;
}

TEST_F(FileUtilTest, FindFiles) {
  fs::create_directories(Dir() / "sub.txt" / "deeper.txt");
  fs::create_directories(Dir() / "other");
  for (const char* name : {"a.txt", "B.TXT", "c.log", "noext", "sub.txt/d.txt", "sub.txt/deeper.txt/e.txt",
                           "other/f.txt"}) {
    Write(Dir() / name, "x");
  }
  fs::create_directory_symlink("..", Dir() / "sub.txt" / "loop.txt");
  auto find = [&](const char* pattern, bool recurse) {
    PtrList<String> list;
    std::uint32_t n = sb_FindFiles(Dir().c_str(), pattern, &list, recurse);
    EXPECT_EQ(n, list.Count());
    std::vector<std::string> names;
    while (list.Count() > 0) {
      std::unique_ptr<String> s(list.Remove(static_cast<std::uint32_t>(0)));
      names.push_back(fs::path(s->Std()).lexically_relative(Dir()).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ((V{"B.TXT", "a.txt", "sub.txt/d.txt", "sub.txt/deeper.txt/e.txt"}), find("*.txt", true));
  EXPECT_EQ((V{"B.TXT", "a.txt"}), find("*.txt", false));
  EXPECT_EQ((V{"B.TXT", "a.txt", "c.log", "noext"}), find("*.*", false));
  EXPECT_EQ((V{"noext"}), find("noext.*", false));
  EXPECT_EQ((V{"c.log"}), find("?.LOG", false));
  EXPECT_EQ(V{}, find("*.none", true));

  PtrList<String> list;
  list.Insert(new String("kept"));
  EXPECT_EQ(2u, sb_FindFiles(Dir().c_str(), "c.log", &list, false)) << "appends to what is there";
  while (list.Count() > 0) delete list.Remove(static_cast<std::uint32_t>(0));
}

TEST_F(FileUtilTest, LogPath) {
  const char* oldTemp = std::getenv("TEMP");
  const char* oldTmp = std::getenv("TMP");
  std::string savedTemp = oldTemp ? oldTemp : "", savedTmp = oldTmp ? oldTmp : "";
  fs::create_directories(Dir() / "t1");
  fs::create_directories(Dir() / "t2");
  setenv("TEMP", (Dir() / "t1").c_str(), 1);
  setenv("TMP", (Dir() / "t2").c_str(), 1);
  EXPECT_EQ((Dir() / "t2").string() + "/", IN_GetLogPath().Std()) << "TMP wins";
  unsetenv("TMP");
  EXPECT_EQ((Dir() / "t1").string() + "/", IN_GetLogPath().Std());
  setenv("TEMP", (Dir() / "missing").c_str(), 1);
  EXPECT_EQ("", IN_GetLogPath().Std());
  unsetenv("TEMP");
  EXPECT_EQ("/tmp/", IN_GetLogPath().Std());
  EXPECT_TRUE(fs::is_empty(Dir() / "t1")) << "the probe file is deleted again";
  if (oldTemp) setenv("TEMP", savedTemp.c_str(), 1);
  if (oldTmp) setenv("TMP", savedTmp.c_str(), 1);
}

TEST(IniFileName, IsACopyOfTheClientsIniPath) {
  String saved = cv2_sTbwinIni;
  cv2_sTbwinIni = "/opt/kx/TBWIN.INI";
  EXPECT_EQ("/opt/kx/TBWIN.INI", sb_GetIniFileName().Std());
  cv2_sTbwinIni = saved;
}

}  // namespace
