// The tool's small rules: message filling, version rules, LAND lists, disk
// names, command kinds and path resolution, as tables of cases.
#include <gtest/gtest.h>

#include <string>

#include "tool/tv_command.h"
#include "tool/tv_config.h"
#include "tool/tv_service.h"
#include "tool/tv_texts.h"

TEST(TvFill, PlaceholdersAreReplacedNeverInterpreted) {
  struct Case {
    const char* id;
    const char* text;
    std::string expected;
  } cases[] = {
      {"two texts", "%s nach %s", "a nach b"},
      {"number and letter", "%d x %c", "a x b"},
      {"width and flags", "[%-10s|%05d]", "[a|b]"},
      {"percent", "100%% %s", "100% a"},
      {"missing value", "%s %s %s", "a b "},
      {"hostile conversions stay text", "%n%p%x %s", "%n%p%x a"},
      {"trailing percent", "end %", "end %"},
  };
  for (const Case& c : cases) EXPECT_EQ(tv_Fill(c.text, {"a", "b"}), c.expected) << c.id;
}

TEST(TvVersionRule, ModesAndBounds) {
  struct Case {
    const char* rule;
    int version;
    bool passes;
  } cases[] = {
      {"7-9", 6, false}, {"7-9", 7, true},  {"7-9", 9, true},  {"7-9", 10, false},
      {">7", 7, false},  {">7", 8, true},   {"<7", 6, true},   {"<7", 7, false},
      {"7", 7, true},    {"7", 8, false},   {"", 0, true},     {"", 1, false},
      {"8abc", 8, true}, {"99999999999", 2147483647, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TvVersionRule::Parse(c.rule).Passes(c.version), c.passes) << c.rule << " v" << c.version;
}

TEST(TvLand, PairsDiskNamesAndKinds) {
  const auto pairs = tv_ParseLand("d-d,CH-f,X");
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0], (TvVariant{"D", "D"}));
  EXPECT_EQ(pairs[1], (TvVariant{"CH", "F"}));
  EXPECT_EQ(pairs[2], (TvVariant{"", "X"}));
  EXPECT_EQ(tv_DiskName("D"), "D__DISK");
  EXPECT_EQ(tv_DiskName("CH"), "CH_DISK");
  EXPECT_EQ(tv_DiskName("RUS"), "RUSDISK");
  EXPECT_EQ(tv_CommandKind("copy_exe"), TvKind::Copy);
  EXPECT_EQ(tv_CommandKind("XCOPY"), TvKind::None);
  EXPECT_EQ(tv_CommandKind("Pause1"), TvKind::Pause);
}

TEST(TvCommandLine, ResolvesKeepsCaseAndRefusesEscapes) {
  TvPathSymbols symbols;
  symbols.variant.exe = "/D/D/EXE.W95";
  symbols.variant.transbas = "/TRANSBAS";
  symbols.variant.disk = "/D/D__DISK";
  symbols.temp = "/tmp";
  struct Case {
    const char* id;
    TvKind kind;
    const char* line;
    bool ok;
    const char* first;
    const char* second;
    bool secondAbsolute;
    bool replace;
  } cases[] = {
      {"copy with switch", TvKind::Copy, "\\exe.w95\\a.dll \\exe.w95\\B.dll -d", true, "/D/D/EXE.W95/a.dll",
       "/D/D/EXE.W95/B.dll", false, true},
      {"one argument", TvKind::Copy, "JW.exe", true, "", "/D/D/EXE.W95/JW.exe", false, false},
      {"dash-d inside a name", TvKind::Delete, "\\exe.w95\\kvr-data.dll", true, "", "/D/D/EXE.W95/kvr-data.dll",
       false, false},
      {"dash-d inside a folder", TvKind::Delete, "/opt/my-data/a.txt", true, "", "/opt/my-data/a.txt", true, false},
      {"symbol any case", TvKind::Delete, "\\DISK\\x.db", true, "", "/D/D__DISK/x.db", false, false},
      {"temporary folder", TvKind::Copy, "\\wintmp\\a.txt", true, "", "/tmp/a.txt", true, false},
      {"upward", TvKind::Delete, "\\exe.w95\\..\\..\\x", false, "", "", false, false},
      {"root itself", TvKind::Delete, "\\transbas\\..", false, "", "", false, false},
      {"folder only", TvKind::Delete, "\\exe.w95\\", false, "", "", false, false},
      {"switch alone", TvKind::Delete, "-d", false, "", "", false, false},
      {"drive letter", TvKind::Delete, "c:\\windows\\x.dll", false, "", "", false, false},
      {"absolute path is no symbol", TvKind::Delete, "/tmp/x/a.txt", true, "", "/tmp/x/a.txt", true, false},
      {"three paths", TvKind::Ren, "a b c", false, "", "", false, false},
      {"unknown system folder", TvKind::Copy, "\\windir\\x.ini", false, "", "", false, false},
  };
  for (const Case& c : cases) {
    TvCommandEntry entry;
    std::string error;
    ASSERT_EQ(tv_ParseCommandLine(c.line, c.kind, symbols, &entry, &error), c.ok) << c.id << ": " << error;
    if (!c.ok) continue;
    EXPECT_EQ(entry.first.path, c.first) << c.id;
    EXPECT_EQ(entry.second.path, c.second) << c.id;
    EXPECT_EQ(entry.second.absolute, c.secondAbsolute) << c.id;
    EXPECT_EQ(entry.replace, c.replace) << c.id;
  }
}

TEST(TvCommandLine, StartKeepsArgumentsAsWords) {
  TvPathSymbols symbols;
  symbols.variant.exe = "/D/D/EXE.W95";
  TvCommandEntry entry;
  std::string error;
  ASSERT_TRUE(tv_ParseCommandLine("\\exe.w95\\Setup.sh /S \"a b\";rm", TvKind::Start, symbols, &entry, &error));
  EXPECT_EQ(entry.second.path, "/D/D/EXE.W95/Setup.sh");
  EXPECT_EQ(entry.args, (std::vector<std::string>{"/S", "a b;rm"}));
}

TEST(TvTexts, ShippedLanguageFileHasEveryMessage) {
  TvService service;
  TvTexts texts(service, std::string(KX_SOURCE_DIR) + "/resources/tolvik/Sprache.ini");
  ASSERT_EQ(texts.Languages(), (std::vector<std::string>{"Deutsch", "English"}));
  for (int language : {1, 2}) {
    ASSERT_TRUE(texts.SetLanguage(language));
    for (int key = 1; key <= 48; ++key) {
      if (key != 40) {
        EXPECT_FALSE(texts.Message(key).empty()) << "language " << language << " message " << key;
      }
    }
  }
  EXPECT_EQ(texts.Message(31), "Command: ");
  EXPECT_FALSE(texts.SetLanguage(3));
  EXPECT_EQ(texts.LanguageNumber(), 2);
}
