#include "base/c_infoini.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "trace_testutil.h"

namespace fs = std::filesystem;

namespace {

class InfoIniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldTbwin = cv2_sTbwinIni;
    std::memcpy(m_oldCountry, cv2_szResCountry, sizeof m_oldCountry);
    std::memcpy(m_oldLanguage, cv2_szResLanguage, sizeof m_oldLanguage);
    m_tbwin = (m_folder.Dir() / "TBWIN.INI").string();
    cv2_sTbwinIni = m_tbwin;
  }
  void TearDown() override {
    cv2_sTbwinIni = m_oldTbwin;
    std::memcpy(cv2_szResCountry, m_oldCountry, sizeof m_oldCountry);
    std::memcpy(cv2_szResLanguage, m_oldLanguage, sizeof m_oldLanguage);
  }
  void WriteTbwin(const std::string& text) { std::ofstream(m_tbwin, std::ios::trunc) << text; }
  std::string Source(const char* key) {
    std::string value;
    IN_GetPrivateProfileString("TBCV2", key, value, m_tbwin.c_str());
    return value;
  }
  std::string Fixture() {
    const fs::path copy = m_folder.Dir() / "info_D.ini";
    fs::copy_file(KX_TEST_DATA "/info_D.ini", copy);
    return copy.string();
  }

  TraceFolder m_folder;
  std::string m_tbwin;
  String m_oldTbwin;
  char m_oldCountry[4], m_oldLanguage[4];
};

TEST_F(InfoIniTest, PathLiesAtTheRootOfTheMedium) {
  struct Case {
    const char* country;
    const char* language;
    const char* tbwin;
    const char* path;
  } cases[] = {
      {"CH ", "F  ", "[TBCV2]\nCDROMPATH=E:\\REFDATA\\\n", "E:\\info_chF.ini"},
      {"D  ", "D  ", "[TBCV2]\nCDROMPATH=e:/\n", "e:/info_D.ini"},
      // On Linux the medium's root is the mount point that holds the path.
      {"D  ", "D  ", "[TBCV2]\nCDROMPATH=/proc/refdata/\n", "/proc/info_D.ini"},
      {"A  ", "D  ", "[TBCV2]\nCDROMPATH=/\n", "/info_A.ini"},
      {"D  ", "D  ", "[TBCV2]\nOTHER=E:\\\n", ""},
      {"D  ", "D  ", "[TBCV2]\nCDROMPATH=refdata\\\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tbwin);
    std::memcpy(cv2_szResCountry, c.country, 4);
    std::memcpy(cv2_szResLanguage, c.language, 4);
    WriteTbwin(c.tbwin);
    std::string path = "old";
    GetInfoIniPath(path, false);
    EXPECT_EQ(path, c.path);
  }
}

TEST_F(InfoIniTest, EntriesAreParsedFieldByField) {
  struct Case {
    const char* entry;
    std::int16_t fileNr;
    std::int32_t size;
    std::uint32_t date;  // packed, 0 = empty
    std::uint32_t time;
    const char* name;
    std::int16_t number;
  } cases[] = {
      {"3 | 104857600 | 05.11.2012 14:30:00 | DATA\\DB1.ROM | 1", 3, 104857600, 20121105, 14300000,
       "DATA\\DB1.ROM", 1},
      {"4|2048|31.10.2012 08:05:09|X.ROM|0", 4, 2048, 20121031, 8050900, "X.ROM", 0},
      // A short or malformed time stamp gives an empty one.
      {"5 | 10 | 05.11.12 | A.ROM | 2", 5, 10, 0, 0, "A.ROM", 2},
      {"5 | 10 | 05.11.2012 14:3x:00 | A.ROM | 2", 5, 10, 0, 0, "A.ROM", 2},
      // Fields are taken only while another "|" follows; the rest is the number.
      {"6 | 20 | 7", 6, 20, 0, 0, "", 7},
      {"8", 0, 0, 0, 0, "", 8},
      {"", 0, 0, 0, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    t_InfoRomFile file;
    IN_ParseInfoRomFile(c.entry, file);
    EXPECT_EQ(file.nFileNr, c.fileNr);
    EXPECT_EQ(file.lSize, c.size);
    EXPECT_EQ(file.dtStamp.GetDate(), c.date);
    EXPECT_EQ(file.dtStamp.GetTime(), c.time);
    EXPECT_EQ(file.sFileName.Std(), c.name);
    EXPECT_EQ(file.nNumber, c.number);
  }
}

TEST_F(InfoIniTest, ReadsTheFileAndMovesTheSourcePaths) {
  WriteTbwin(
      "[TBCV2]\n"
      "rfile000_source=F:\\OLD\\DB1.ROM\n"
      "rfile001_source=/proc/old/DB2.ROM\n"
      "rfile003_source=G:\\KEEP\\LOST.ROM\n");
  const std::string path = Fixture();
  c_InfoIni info(path.c_str());
  EXPECT_TRUE(info.IsValid());
  EXPECT_EQ(info.GetPath().Std(), path);
  EXPECT_EQ(info.GetSystem().Std(), "KX");
  EXPECT_EQ(info.GetName().Std(), "Referenzdaten November 2012");
  EXPECT_EQ(info.GetCountry().Std(), "D");
  EXPECT_EQ(info.GetLanguage().Std(), "D");
  EXPECT_EQ(info.GetCdNr(), 117);
  EXPECT_EQ(info.GetYear(), 2012);
  EXPECT_EQ(info.GetMonth(), 11);
  EXPECT_EQ(info.GetTechNr(), 42);
  EXPECT_EQ(info.GetDataNr(), 7);
  EXPECT_EQ(info.GetMediaType().Std(), "CD");  // no "Typ"

  // Entries 0 and 1; 2 is missing, so 3 is not read.
  EXPECT_EQ(info.GetFileCount(), 2);
  EXPECT_EQ(info.GetFileNr(0), 3);
  EXPECT_EQ(info.GetFileSize(0), 104857600);
  EXPECT_EQ(info.GetFileDateTime(0).GetDate(), 20121105u);
  EXPECT_EQ(info.GetFileName(1).Std(), "DATA\\SUB\\DB2.ROM");
  EXPECT_EQ(info.GetFile(1)->nIndex, 1);
  EXPECT_EQ(info.GetFileNr(2), -1);
  EXPECT_EQ(info.GetFileSize(2), 0);
  EXPECT_EQ(info.GetFileName(2).Std(), "");
  EXPECT_EQ(info.GetFile(2), nullptr);

  EXPECT_EQ(info.GetTextCount(), 2);
  EXPECT_EQ(info.GetText(1).Std(), "Zweite Zeile");
  EXPECT_EQ(info.GetText(2).Std(), "");
  EXPECT_EQ(info.GetValue("MEDIA_INFO", "4").Std(), "nicht gelesen");
  EXPECT_EQ(info.GetValue("MEDIA_INFO", "9").Std(), "");

  EXPECT_EQ(Source("rfile000_source"), "F:\\DATA");
  EXPECT_EQ(Source("rfile001_source"), "/proc/DATA/SUB");
  EXPECT_EQ(Source("rfile002_source"), "");  // not created
  EXPECT_EQ(Source("rfile003_source"), "G:\\KEEP\\LOST.ROM");
}

TEST_F(InfoIniTest, ValidOnlyWithEveryReleaseKey) {
  const fs::path path = m_folder.Dir() / "info.ini";
  struct Case {
    const char* text;
    bool valid;
    std::int16_t files;
    const char* kind;
  } cases[] = {
      {"[CD_INFO]\nSystem=a\nName=b\nLand=D\nSprache=D\nCdNr=1\nJahr=2012\nMonat=1\nTechNr=1\nDatenNr=1\n"
       "[MEDIA_INFO]\nTyp=DVD\n",
       true, 0, "DVD"},
      {"[CD_INFO]\nSystem=a\nName=b\nLand=D\nSprache=D\nCdNr=1\nJahr=2012\nMonat=1\nTechNr=1\nDatenNr=\n"
       "[CD_ROMFILES]\n0=1 | 2 | 01.01.2012 00:00:00 | A.ROM | 0\n",
       false, 1, "CD"},
      {"", false, 0, "CD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(path, std::ios::trunc) << c.text;
    c_InfoIni info(path.c_str());
    EXPECT_EQ(info.IsValid(), c.valid);
    EXPECT_EQ(info.GetFileCount(), c.files);
    EXPECT_EQ(info.GetMediaType().Std(), c.kind);
  }
  c_InfoIni none("");
  EXPECT_FALSE(none.IsValid());
  EXPECT_EQ(none.GetFileCount(), 0);
  c_InfoIni missing((m_folder.Dir() / "absent.ini").c_str());
  EXPECT_FALSE(missing.IsValid());
}

TEST_F(InfoIniTest, TracesTheContentsInOneText) {
  WriteTbwin("");
  const std::string path = Fixture();
  ut_TraceWord = 1 | 8;
  c_InfoIni info(path.c_str());
  EXPECT_EQ(ut_TraceWord, 1 | 8);
  ut_TraceWord = 0;
  std::vector<std::string> raw = TraceFolder::RawLines(m_folder.TraceFile());
  ASSERT_EQ(raw.size(), 6u);  // one trace text of six lines: nothing else was traced
  EXPECT_NE(raw[0].find(":  c_InfoIni::ReadData"), std::string::npos) << raw[0];
  EXPECT_EQ(raw[1], "   " + path + " | Referenzdaten November 2012 | D-D | 11/2012 | 42 | DatenNr: 7");
  EXPECT_EQ(raw[2], "   3 |  104857600 | 05-11-2012 14:30:00 | DATA\\DB1.ROM");
  EXPECT_EQ(raw[3], "   4 |       2048 | 31-10-2012 08:05:09 | DATA\\SUB\\DB2.ROM");
  EXPECT_EQ(raw[4], "   Erste Zeile");
  EXPECT_EQ(raw[5], "   Zweite Zeile");
}

TEST_F(InfoIniTest, AFullMediumHoldsAtMost32767EntriesOfEachKind) {
  const fs::path path = m_folder.Dir() / "info_full.ini";
  {
    std::ofstream out(path);
    out << "[CD_INFO]\nSystem=KX\nName=N\nLand=D\nSprache=D\nCdNr=1\nJahr=2026\nMonat=1\nTechNr=1\nDatenNr=1\n"
           "[CD_ROMFILES]\n";
    for (int i = 0; i <= 32767; ++i) out << i << "=" << i % 7 << " | " << i << " | 01.01.2026 00:00:00 | D" << i << " | 0\n";
    out << "[MEDIA_INFO]\n";
    for (int i = 1; i <= 32768; ++i) out << i << "=T" << i << "\n";
  }
  WriteTbwin("[TBCV2]\nrfile32766_source=/proc/old/\n");
  c_InfoIni info(path.c_str());
  EXPECT_TRUE(info.IsValid());
  EXPECT_EQ(info.GetFileCount(), 32767);  // a count that fits its 16 bits
  EXPECT_EQ(info.GetTextCount(), 32767);
  EXPECT_EQ(info.GetFileSize(32766), 32766);
  EXPECT_EQ(info.GetFileName(32767).Std(), "");
  EXPECT_EQ(info.GetText(32766).Std(), "T32767");
  EXPECT_EQ(Source("rfile32766_source"), "/proc/");  // moved to the medium's root, no folder part
}

// Mutated information files: reading never faults and the counts stay in range.
TEST_F(InfoIniTest, ReaderFuzz) {
  WriteTbwin("[TBCV2]\nrfile000_source=E:\\OLD\\\nrfile001_source=/proc/x/\n");
  std::ifstream in(KX_TEST_DATA "/info_D.ini", std::ios::binary);
  const std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string alphabet = "[]=|:.\\/ \r\n0123456789;\"'\xFF\x00";
  const fs::path path = m_folder.Dir() / "info_fuzz.ini";
  std::uint32_t state = 4711;
  auto next = [&state]() { return state = state * 1103515245u + 12345u; };
  for (int round = 0; round < 1500; ++round) {
    std::string text = seed;
    for (int edits = 1 + next() % 8; edits > 0; --edits) {
      const std::size_t at = next() % (text.size() + 1);
      const char c = alphabet[next() % alphabet.size()];
      switch (next() % 4) {
        case 0: text.insert(at, 1, c); break;
        case 1: if (at < text.size()) text.erase(at, 1 + next() % 12); break;
        case 2: if (at < text.size()) text[at] = static_cast<char>(next()); break;
        default: text.insert(at, text.substr(next() % text.size(), next() % 40)); break;
      }
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    c_InfoIni info(path.c_str());
    ASSERT_GE(info.GetFileCount(), 0);
    ASSERT_GE(info.GetTextCount(), 0);
    for (std::int16_t i = 0; i <= info.GetFileCount(); ++i) {
      (void)info.GetFileDateTime(static_cast<std::uint32_t>(i));
      (void)info.GetFileName(static_cast<std::uint32_t>(i));
    }
  }
}

}  // namespace
