#include "platform/report/rpt_project.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/report/rpt_job.h"

namespace {

std::string Fixture(const char* name) {
  std::ifstream in(std::string(KX_TEST_DATA) + "/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(RptProject, ReadAndWrittenBackByteEqual) {
  struct Case {
    const char* id;
    std::string text;
  } const cases[] = {
      {"fixture", Fixture("list.lst")},
      {"empty", ""},
      {"no last line end", "[A]\n{\nX=1\n}"},
      {"crlf", "[A]\r\n {\r\n Key=Wert mit = darin\r\n }\r\n"},
      {"blank lines with blanks", "\n \t\nA=\n\n"},
      {"blanks after header and braces", "[Frame]  \n\t\t{ \n\t\t  Default=True\n\t\t} \t\n"},
      {"keys with slash and dot", " DefaultFont/FaceName=\"Courier New\"\n\t\tBkColor.Alpha=50\n"},
      {"windows-1252 and long line", "Text=\xAB" + std::string(5000, 'x') + "\xBB\n"},
      {"nested", "[T]\n{\n[B]\n {\n [L]\n  {\n  }\n }\n}\n"},
  };
  for (const Case& c : cases) {
    rpt_Project project;
    std::string error;
    ASSERT_EQ(rpt_ParseProject(c.text, &project, &error), 0) << c.id << ": " << error;
    EXPECT_EQ(rpt_FormatProject(project), c.text) << c.id;
  }
}

TEST(RptProject, MalformedTextsNameTheirLine) {
  struct Case {
    const char* id;
    const char* text;
    const char* error;
  } const cases[] = {
      {"stray close", "A=1\n}\n", "Zeile 2: \"}\" ohne offenen Block"},
      {"open without header", "{\n", "Zeile 1: \"{\" ohne Blockkopf"},
      {"header without brace", "[A]\nX=1\n", "Zeile 2: \"{\" nach dem Blockkopf [A] erwartet"},
      {"header at end", "X=1\n[A]", "Zeile 3: \"{\" nach dem Blockkopf [A] erwartet"},
      {"unclosed", "[A]\n{\nX=1\n", "Zeile 1: Block [A] wird nicht geschlossen"},
      {"no equals", "[A]\n{\nNur Text\n}\n", "Zeile 3: \"Name=Wert\" erwartet"},
      {"empty key", "=1\n", "Zeile 1: \"Name=Wert\" erwartet"},
      {"empty name", "[]\n{\n}\n", "Zeile 1: Blockkopf ohne Namen oder \"]\""},
      {"text after header", "[A] x\n{\n}\n", "Zeile 1: Text hinter dem Blockkopf"},
      {"mixed line ends", "A=1\r\nB=2\n", "Zeile 2: gemischte Zeilenenden"},
  };
  for (const Case& c : cases) {
    rpt_Project project;
    std::string error;
    EXPECT_EQ(rpt_ParseProject(c.text, &project, &error), RPT_ERR_SYNTAX) << c.id;
    EXPECT_EQ(error, c.error) << c.id;
    EXPECT_TRUE(project.nodes.empty()) << c.id;
  }
  std::string nul("A=1\nB=\0\n", 8);
  rpt_Project project;
  std::string error;
  EXPECT_EQ(rpt_ParseProject(nul, &project, &error), RPT_ERR_SYNTAX);
  EXPECT_EQ(error, "Zeile 2: Nullzeichen in der Zeile");

  std::string deep;
  for (int i = 0; i <= RPT_PROJECT_MAX_DEPTH; ++i) deep += "[A]\n{\n";
  EXPECT_EQ(rpt_ParseProject(deep, &project, &error), RPT_ERR_SYNTAX);
  EXPECT_NE(error.find("zu tief"), std::string::npos) << error;
}

TEST(RptProject, PropertiesAreFoundAndNewNodesWrittenIndented) {
  rpt_Project project;
  std::string error;
  ASSERT_EQ(rpt_ParseProject(Fixture("list.lst"), &project, &error), 0) << error;
  const rpt_Node* table = project.FindBlock("Table");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Get("Identifier"), "<StammdatenTemplate>");
  EXPECT_EQ(table->GetNumber("Width", 0), 170000);
  EXPECT_EQ(table->GetNumber("Missing", -5), -5);
  EXPECT_EQ(table->Get("DefaultFont/FaceName"), "\"Arial\"");
  EXPECT_EQ(table->FindBlock("Body")->Blocks("Line").size(), 1u);

  rpt_Project made;
  rpt_Node block = rpt_Node::Block("Text");
  block.Set("X", "1000");
  block.Set("X", "2000");
  block.children.push_back(rpt_Node::Block("Font"));
  made.nodes.push_back(block);
  EXPECT_EQ(rpt_FormatProject(made), "[Text]\n{\n X=2000\n [Font]\n {\n }\n}\n");
}

TEST(RptProject, FilesAreWrittenWholeAndReadBack) {
  const std::string dir = ::testing::TempDir() + "rpt_project_files";
  std::system(("mkdir -p " + dir).c_str());
  rpt_Project project;
  std::string error;
  ASSERT_EQ(rpt_ParseProject(Fixture("list.lst"), &project, &error), 0);
  ASSERT_EQ(rpt_SaveProject(dir + "/a.lst", project, &error), 0) << error;
  rpt_Project back;
  ASSERT_EQ(rpt_LoadProject(dir + "/a.lst", &back, &error), 0) << error;
  EXPECT_EQ(rpt_FormatProject(back), Fixture("list.lst"));
  EXPECT_EQ(rpt_LoadProject(dir + "/missing.lst", &back, &error), RPT_ERR_NOPROJECT);
  EXPECT_EQ(rpt_LoadProject(dir, &back, &error), RPT_ERR_NOPROJECT);
  // A folder that does not exist: the write fails and says so.
  EXPECT_EQ(rpt_SaveProject(dir + "/no/such/a.lst", project, &error), RPT_ERR_WRITE);
  EXPECT_NE(error.find("kann nicht geschrieben werden"), std::string::npos);
  std::system(("rm -rf " + dir).c_str());
}

// Bounded fuzz run of the reader: mutated projects either parse and write
// back to the same bytes, or are refused with a line number.
TEST(RptProject, FuzzedProjectsRoundTripOrAreRefused) {
  const std::string seed = Fixture("list.lst");
  ASSERT_FALSE(seed.empty());
  std::mt19937 rng(4711);
  const char alphabet[] = "[]{}=\n\r\t x\0\xAB";
  for (int i = 0; i < 3000; ++i) {
    std::string text = seed;
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0: text[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
        case 1: text.erase(at, 1 + rng() % 40); break;
        case 2: text.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
        default: text.insert(at, text.substr(rng() % text.size(), rng() % 80)); break;
      }
    }
    rpt_Project project;
    std::string error;
    const std::int32_t rc = rpt_ParseProject(text, &project, &error);
    if (rc == 0) {
      ASSERT_EQ(rpt_FormatProject(project), text) << "case " << i;
    } else {
      ASSERT_EQ(rc, RPT_ERR_SYNTAX) << "case " << i;
      ASSERT_EQ(error.rfind("Zeile ", 0), 0u) << "case " << i << ": " << error;
    }
  }
}

}  // namespace
