#include "platform/tools/resstr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A resource library folder in the temporary folder, removed afterwards.
class ResLib : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("kx_res_test_" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root / "strings");
  }
  void TearDown() override { fs::remove_all(m_root); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(m_root / "strings" / name) << text; }
  std::string Root() const { return m_root.string(); }
  fs::path m_root;
};

}  // namespace

TEST_F(ResLib, LoadsTheGermanLibraryOfTheTestData) {
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_TEST_DATA "/reslib", &error)) << error;
  EXPECT_EQ(res_String(19400, 1), "Nicht gen\xFCgend Speicher.");
  EXPECT_EQ(res_String(19400, 4), "Parameterfehler in %s,\n%s, Zeile %d");
  EXPECT_EQ(res_String(19400, 5), "Tab:\tEnde \\n bleibt \\x");
  EXPECT_EQ(res_String(16403, 1), "Fehler \x80");
  EXPECT_EQ(res_String(16403, 2), "");
  EXPECT_EQ(res_FindString(16403, 2), nullptr);
  EXPECT_NE(res_FindString(16403, 3), nullptr);  // an empty text is a text
  EXPECT_EQ(*res_FindString(16403, 3), "");
}

TEST_F(ResLib, BadFilesNameFileAndLineAndKeepTheLoadedLists) {
  std::string error;
  Write("100.txt", "1\tgut\n");
  ASSERT_TRUE(res_LoadResourceLibrary(Root(), &error)) << error;
  ASSERT_EQ(res_String(100, 1), "gut");

  struct Case {
    const char* file;
    std::string text;
    const char* message;
  } cases[] = {
      {"200.txt", "# c\n\n1\tok\n2 no tab\n", "200.txt:4: no TAB"},
      {"201.txt", "x1\ttext\n", "201.txt:1: item is no number"},
      {"202.txt", "65536\ttext\n", "202.txt:1: item is no number"},
      {"203.txt", "1\ta\n1\tb\n", "203.txt:2: item given twice"},
      {"204.txt", "1\t\xCE\x94\n", "204.txt:1: text is no UTF-8 or has a character outside"},
      {"205.txt", "1\t\xFC\n", "205.txt:1: text is no UTF-8"},
      {"abc.txt", "1\tx\n", "abc.txt: file name is no list id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file, c.text);
    EXPECT_FALSE(res_LoadResourceLibrary(Root(), &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(res_String(100, 1), "gut");
    fs::remove(m_root / "strings" / c.file);
  }
  EXPECT_FALSE(res_LoadResourceLibrary(Root() + "/missing", &error));
  EXPECT_NE(error.find("strings: no such folder"), std::string::npos) << error;
  EXPECT_EQ(res_String(100, 1), "gut");
}

TEST_F(ResLib, ReloadReplacesEveryList) {
  std::string error;
  Write("100.txt", "1\talt\n2\tweg\n");
  ASSERT_TRUE(res_LoadResourceLibrary(Root(), &error)) << error;
  Write("100.txt", "1\tneu\r\n");  // CR LF lines are fine
  ASSERT_TRUE(res_LoadResourceLibrary(Root(), &error)) << error;
  EXPECT_EQ(res_String(100, 1), "neu");
  EXPECT_EQ(res_FindString(100, 2), nullptr);
}
