#include "print/cllprojectpatcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/report/rpt_project.h"

namespace {

namespace fs = std::filesystem;

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

TEST(CllFont, Ll12FontStringsGiveTheirTwelveLines) {
  struct Case {
    const char* id;
    const char* font;
    std::vector<std::string> lines;  // after the prefix
  } const cases[] = {
      {"courier", "{(0,0,0),8,-11,0,0,0,400,0,0,0,0,3,2,1,18,Courier New}",
       {"Default=False", "FaceName=\"Courier New\"", "GdiCharSet=0", "Size=8.0", "Width=0", "Bold=False",
        "Italic=False", "Underline=False", "Strikeout=False", "Color=RGB(0,0,0)", "PitchAndFamily=18",
        "OutPrecision=3"}},
      {"bold italic red", "{(255,0,0),10,-13,0,0,0,700,1,0,0,0,3,2,1,34,Arial}",
       {"Default=False", "FaceName=\"Arial\"", "GdiCharSet=0", "Size=10.0", "Width=0", "Bold=True",
        "Italic=True", "Underline=False", "Strikeout=False", "Color=RGB(255,0,0)", "PitchAndFamily=34",
        "OutPrecision=3"}},
      {"weight 600, italic 2, width -5", "{(1,2,3),9,-11,-5,0,0,600,2,1,1,0,3,2,1,18,A(b),c}",
       {"Default=False", "FaceName=\"Ab\"", "GdiCharSet=0", "Size=9.0", "Width=65531", "Bold=False",
        "Italic=False", "Underline=True", "Strikeout=True", "Color=RGB(1,2,3)", "PitchAndFamily=18",
        "OutPrecision=3"}},
      {"empty", "",
       {"Default=False", "FaceName=\"\"", "GdiCharSet=0", "Size=0.0", "Width=0", "Bold=False", "Italic=False",
        "Underline=False", "Strikeout=False", "Color=RGB(0,0,0)", "PitchAndFamily=0", "OutPrecision=0"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> asDefault, asLine;
    for (const std::string& l : c.lines) {
      asDefault.push_back(" DefaultFont/" + l);
      asLine.push_back("\t\t " + l);
    }
    EXPECT_EQ(cLLFont(String(c.font)).GetProjectString(true).Std(), Lines(asDefault)) << c.id;
    EXPECT_EQ(cLLFont(String(c.font)).GetProjectString(false).Std(), Lines(asLine)) << c.id;
  }
  const std::string plain = cLLFont().GetProjectString(false).Std();
  EXPECT_NE(plain.find("FaceName=\"Times New Roman\"\n"), std::string::npos);
  EXPECT_NE(plain.find("Size=9.0\n"), std::string::npos);
  EXPECT_NE(plain.find("Color=LL.Color.Black\n"), std::string::npos);
}

TEST(CllFrame, SidesAndTheDefaultFlag) {
  cLLFrame frame;
  frame.SetDefault(1);
  frame.SetLine(LL_FRAME_BOTTOM, 1, 150, 500);
  frame.SetLine(4, 1, 1, 1);  // no such side: only the Default flag goes
  const std::string text = frame.GetProjectString().Std();
  EXPECT_EQ(text.rfind("\t\t [Frame]\n\t\t  {\n\t\t  Default=False\n\t\t  Layout=1\n\t\t  [Left]\n", 0), 0u);
  EXPECT_NE(text.find("\t\t  [Bottom]\n\t\t   {\n\t\t   Spacing=500\n\t\t   Line=True\n\t\t   [Line]\n\t\t\t{\n"
                      "\t\t\tColor=LL.Color.Black\n\t\t\tLineType=0\n\t\t\t}\n\t\t   LineWidth=150\n\t\t   }\n"),
            std::string::npos);
  EXPECT_NE(text.find("\t\t  [Left]\n\t\t   {\n\t\t   Spacing=1000\n\t\t   Line=False\n"), std::string::npos);
  // Init resets the Default flag and the names only.
  frame.GetTop().SetName("X");
  frame.Init();
  EXPECT_NE(frame.GetProjectString().Std().find("[Top]"), std::string::npos);
  EXPECT_NE(frame.GetProjectString().Std().find("LineWidth=150"), std::string::npos);
}

TEST(CllTable, CellsAreWrittenWithTheAreaFrameAndTheLineFont) {
  const std::string cell = cLLTableCell().GetProjectString().Std();
  EXPECT_EQ(cell.rfind("\t\t[Column]\n\t\t {\n\t\t Identifier=\n\t\t OutputFormatter=\n\t\t Text=\n\t\t Width=30000\n", 0), 0u);
  for (const char* line : {"\t\t FixedHeight=0\n", "\t\t PlainTextFormat=True\n", "\t\t AlignDecPosition=-10000\n",
                           "\t\t SpaceOptimization=False\n", "\t\t  Default=True\n", "\t\t Condition=True\n\t\t }\n"})
    EXPECT_NE(cell.find(line), std::string::npos) << line;
  EXPECT_EQ(cell.find("Height="), cell.find("FixedHeight=") + 5);  // no Height line of its own

  cLLTableCell rtf(String("x"), 100);
  rtf.SetHeight(1);
  rtf.SetRtf(1, String("{\\rtf1}"));
  const std::string r = rtf.GetProjectString().Std();
  EXPECT_NE(r.find("\t\t [RTF]\n\t\t  {\n\t\t  bWYSIWYGDialog=TRUE\n\t\t  bFormatFromVar=FALSE\n\t\t  Contents=\xAB{\\rtf1}\xBB\n\t\t  }\n"),
            std::string::npos);
  EXPECT_EQ(r.find("\t\t Text="), std::string::npos);
  EXPECT_NE(r.find("\t\t Height=1\n"), std::string::npos);
  EXPECT_NE(r.find("PlainTextFormat=False"), std::string::npos);
  rtf.SetRtf(2, String());
  EXPECT_NE(rtf.GetProjectString().Std().find("\t\t Text=x\n"), std::string::npos);

  cLLTableArea area;
  EXPECT_EQ(area.GetCellListProjectString().Std(), "");
  area.SetCellSpace(1, 1, 1, 1);  // no cells yet: nothing changes
  area.SetBottomShow(1);
  area.SetBottomWidth(150);
  cLLTableCell temp(String("Nummer"), 20000);
  temp.GetFrame().SetLine(LL_FRAME_TOP, 1, 99, 99);  // replaced by the area's frame
  temp.SetAlign(2);
  area.AddCell(&temp);
  area.SetBottomWidth(7);  // reaches no cell already added
  area.AddCell(&temp);
  area.SetCellSpace(-1, -1, 0, 0);
  area.SetFont(String("{(0,0,0),7,-11,0,0,0,700,0,0,0,0,3,2,1,18,Microsoft Sans Serif}"));
  area.GetCell(2)->SetText(String("nie geschrieben"));
  ASSERT_EQ(area.GetCellCount(), 2u);
  const std::string text = area.GetProjectString().Std();
  EXPECT_EQ(text.find("nie geschrieben"), std::string::npos);
  EXPECT_EQ(text.find("LineWidth=99"), std::string::npos);
  EXPECT_NE(text.find("LineWidth=150"), std::string::npos);
  EXPECT_NE(text.find("LineWidth=7"), std::string::npos);
  EXPECT_NE(text.find("\t\t   Spacing=0\n"), std::string::npos);
  EXPECT_NE(text.find("\t\t Align=2\n"), std::string::npos);
  const std::string tail =
      "\t\t}\n\t   [Options]\n\t\t{\n\t\tDescription=\n\t\t[LFont]\n\t\t {\n\t\t Default=False\n"
      "\t\t FaceName=\"Microsoft Sans Serif\"\n\t\t GdiCharSet=0\n\t\t Size=7.0\n\t\t Width=0\n\t\t Bold=True\n"
      "\t\t Italic=False\n\t\t Underline=False\n\t\t Strikeout=False\n\t\t Color=RGB(0,0,0)\n"
      "\t\t PitchAndFamily=18\n\t\t OutPrecision=3\n\t\t }\n";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

class CllPatcher : public ::testing::Test {
 public:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kxpatch_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    patcher.GetBody().AddCell(std::make_unique<cLLTableCell>(String("BODY"), 1000).get());
  }
  void TearDown() override { fs::remove_all(dir); }

  // Patches the text as LIST.LST; the text the project then holds.
  std::string Patch(const std::string& text) {
    const std::string path = (dir / "LIST.LST").string();
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_TRUE(patcher.PatchProject(String(path)));
    EXPECT_FALSE(fs::exists(dir / "LIST.plf"));
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path dir;
  cLLProjectPatcher patcher;
};

// Template lines: "L<n>" for line n unless given.
std::vector<std::string> Template(std::size_t count, const std::vector<std::pair<std::size_t, std::string>>& at) {
  std::vector<std::string> lines;
  for (std::size_t n = 1; n <= count; ++n) lines.push_back("L" + std::to_string(n));
  for (const auto& [n, text] : at) lines[n - 1] = text;
  return lines;
}

TEST_F(CllPatcher, SplicesAsTablesOfCases) {
  const std::string body = patcher.GetBody().GetProjectString().Std();
  const std::string font = "{(0,0,0),8,-11,0,0,0,400,0,0,0,0,3,2,1,18,Courier New}";
  patcher.SetDefaultFont(String(font));
  const std::string fontText = cLLFont(String(font)).GetProjectString(true).Std();
  // The lines of the template from..to (1-based, inclusive).
  const auto range = [](const std::vector<std::string>& t, std::size_t from, std::size_t to) {
    return Lines(std::vector<std::string>(t.begin() + static_cast<long>(from - 1), t.begin() + static_cast<long>(to)));
  };

  {  // the worked example: identifier, default font, body section, condition
    std::vector<std::pair<std::size_t, std::string>> marks = {
        {20, "Identifier=<StammdatenTemplate>"}, {31, " DefaultFont/Default=True"}, {100, "[Body]"},
        {140, "LCondition=True"}};
    for (std::size_t n = 32; n <= 42; ++n) marks.emplace_back(n, " DefaultFont/X" + std::to_string(n));
    const auto t = Template(160, marks);
    EXPECT_EQ(Patch(Lines(t)), range(t, 1, 30) + fontText + range(t, 43, 107) + body + range(t, 141, 160));
    EXPECT_EQ(patcher.GetPatchLevel(), PL_DATA);
  }
  struct Case {
    const char* id;
    std::vector<std::string> lines;
    std::string expected;
  };
  const auto plain = Template(30, {{5, "[Body]"}, {6, " DefaultFont/Default=True"}, {20, "LCondition=True"}});
  const auto beforeId = Template(30, {{3, "[Body]"}, {4, "DefaultFont/Default"}, {10, "Identifier=<StammdatenTemplate>"}});
  const auto early = Template(30, {{1, "Identifier=<StammdatenTemplate>"}, {3, "[Body]"}, {7, "LCondition=1"}});
  const auto shortFile = Template(8, {{1, "Identifier=<StammdatenTemplate>"}, {3, "[Body]"}});
  const auto noCondition = Template(30, {{1, "Identifier=<StammdatenTemplate>"}, {3, "[Body]"}});
  const auto longLine = Template(30, {{1, "Identifier=<StammdatenTemplate>"}, {3, "[Body]"},
                                      {5, std::string(1500, 'x')}, {20, "LCondition=True"}});
  const auto twoMarkers = Template(40, {{1, "Identifier=<StammdatenTemplate>"}, {3, "[Body]"}, {6, "[Body]"},
                                        {20, "LCondition=True"}});
  const auto emptyArea = Template(30, {{1, "Identifier=<StammdatenTemplate>"}, {3, "[Header]"}, {20, "LCondition=True"}});
  const Case cases[] = {
      {"no identifier: a copy", plain, Lines(plain)},
      {"markers before the identifier are copied", beforeId, Lines(beforeId)},
      {"LCondition within the kept lines: nothing dropped", early, Lines(early)},
      {"file ends before n+8", shortFile, Lines(shortFile)},
      {"no LCondition after the section: nothing lost", noCondition, Lines(noCondition)},
      {"a long line is one line", longLine, range(longLine, 1, 10) + body + range(longLine, 21, 30)},
      {"a second marker in the kept lines wins", twoMarkers, range(twoMarkers, 1, 13) + body + range(twoMarkers, 21, 40)},
      {"a section without cells is copied", emptyArea, Lines(emptyArea)},
  };
  for (const Case& c : cases) EXPECT_EQ(Patch(Lines(c.lines)), c.expected) << c.id;

  // The same template without a last line end keeps that.
  std::string open = Lines(plain);
  open.pop_back();
  EXPECT_EQ(Patch(open), open);
}

TEST_F(CllPatcher, AMissingProjectOrAnUnwritableFolderLeavesEverythingAsItWas) {
  EXPECT_FALSE(patcher.PatchProject(String((dir / "missing.lst").string())));
  EXPECT_FALSE(fs::exists(dir / "missing.plf"));
  const std::string path = (dir / "LIST.LST").string();
  std::ofstream(path) << "Identifier=<StammdatenTemplate>\n[Body]\n";
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(dir.c_str(), W_OK) != 0) {  // not as root
    EXPECT_FALSE(patcher.PatchProject(String(path)));
  }
  fs::permissions(dir, fs::perms::owner_all);
  std::ifstream in(path);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            "Identifier=<StammdatenTemplate>\n[Body]\n");
}

TEST_F(CllPatcher, TheShippedListTemplateStaysAProjectWhenPatched) {
  patcher.GetHeader().AddCell(std::make_unique<cLLTableCell>(String("Nummer"), 40000).get());
  patcher.GetFooter().AddCell(std::make_unique<cLLTableCell>(String("Ende"), 40000).get());
  patcher.SetDefaultFont(String("{(0,0,0),8,-11,0,0,0,400,0,0,0,0,3,2,1,18,Courier New}"));
  std::ifstream in(std::string(KX_SOURCE_DIR) + "/resources/layouts/stammliste.lst", std::ios::binary);
  const std::string patched = Patch(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  rpt_Project project;
  std::string error;
  ASSERT_EQ(rpt_ParseProject(patched, &project, &error), 0) << error << "\n" << patched;
  const rpt_Node* table = project.FindBlock("Table");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Get("DefaultFont/FaceName"), "\"Courier New\"");
  for (const char* section : {"Header", "Body", "Footer"}) {
    const rpt_Node* columns = table->FindBlock(section)->FindBlock("Line")->FindBlock("Columns");
    ASSERT_NE(columns, nullptr) << section;
    ASSERT_EQ(columns->Blocks("Column").size(), 1u) << section;
  }
  EXPECT_EQ(table->FindBlock("Body")->FindBlock("Line")->FindBlock("Columns")->FindBlock("Column")->Get("Text"), "BODY");
  EXPECT_NE(table->FindBlock("Body")->FindBlock("Line")->FindBlock("Options")->FindBlock("LFont"), nullptr);
}

}  // namespace
