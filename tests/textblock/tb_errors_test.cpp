// Failures of templates: syntax errors with line and column, the limits that
// end a run, and the folders and rights a template cannot leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tb_fixture.h"

namespace {

struct ErrorCase {
  const char* id;
  std::string text;
  RC rc;
  std::uint16_t item;  // the message shown
  std::int32_t line, column;
};

std::string Nested(int depth) { return "[!" + std::string(depth, '(') + "1" + std::string(depth, ')') + "]"; }

TEST(TextBlockErrors, EndTheRunWithAMessageWhereTheyHappen) {
  const ErrorCase cases[] = {
      {"missing operand", "abc\n  [!1+]", RC_TV_COMMAND, 24, 2, 7},
      {"word read as input kind", "[.gibtsnicht]", RC_TV_COMMAND, 30, 1, 2},
      {"command over lines", "x\n[!1\n+\n*2]", RC_TV_COMMAND, 24, 4, 1},
      {"end without start", "[.kopfende]", RC_TV_COMMAND, 66, 1, 2},
      {"header without end", "[.kopf]abc", RC_TV_COMMAND, 66, 1, 7},
      {"parser stack", Nested(200), RC_TV_COMMAND, 72, 1, 0},
      {"token too long", "[!" + std::string(300, 'a') + "]", RC_TV_COMMAND, 71, 1, 0},
      {"endless jump", "[.marke a][#a 1]", RC_TV_COMMAND, 73, 1, 0},
      {"missing label", "[#b 1]", RC_TV_COMMAND, 78, 1, 0},
      {"endless include", "[.baustein loop]", RC_NOMEM, 35, 0, 0},
      {"endless macro", "[:m=\"[.makro $m]\"][.makro $m]", RC_NOMEM, 35, 0, 0},
      {"division by zero", "[!1/0]", RC_TV_DIVZERO, 41, 1, 0},
      {"read-only system variable", "[:druckseite=3]", RC_TV_REFUSED, 36, 1, 0},
      {"protected variable", "[:p=1][.schuetzen p][:p=2]", RC_TV_VARIABLE, 23, 1, 0},
      {"protocol outside its folder", "[.protokoll \"../x.log\"]", RC_TV_COMMAND, 74, 1, 0},
      {"bitmap outside the picture folder", "[.bild 0,0,1,1 \"/etc/passwd\"]", RC_PARAM, 69, 1, 0},
      {"include of a case without right", "[.baustein B9 inc]", RC_TV_COMMAND, 75, 1, 0},
  };
  for (const ErrorCase& c : cases) {
    TbFixture f;
    f.blocks[{"LOOP", ""}] = "x[.baustein loop]";
    f.blocks[{"INC", "B9"}] = "secret";
    const TbResult r = f.Run(c.text);
    EXPECT_EQ(r.rc, c.rc) << c.id;
    ASSERT_FALSE(r.messages.empty()) << c.id;
    EXPECT_EQ(r.messages.front().item, c.item) << c.id << ": " << r.messages.front().text;
    if (c.line > 0) {
      EXPECT_EQ(r.messages.front().line, c.line) << c.id;
    }
    if (c.column > 0) {
      EXPECT_EQ(r.messages.front().column, c.column) << c.id;
    }
    EXPECT_EQ(TbJoin(r.lines).find("secret"), std::string::npos) << c.id;
  }
}

TEST(TextBlockErrors, SyntaxCheckParsesWithoutPrinting) {
  TbFixture f;
  EXPECT_EQ(f.Check("[:x=$y+1][#1 $x>2]\n[.baustein fehlt][!$x]").rc, RC_OK);
  const TbResult bad = f.Check("ok\n[!(1]");
  EXPECT_EQ(bad.rc, RC_TV_COMMAND);
  ASSERT_FALSE(bad.messages.empty());
  EXPECT_EQ(bad.messages.front().line, 2);
  // A check covers header bodies, where a page feed is refused.
  const TbResult feed = f.Check("[.kopf][.neueseite][.kopfende]");
  EXPECT_EQ(feed.rc, RC_TV_COMMAND);
  ASSERT_FALSE(feed.messages.empty());
  EXPECT_EQ(feed.messages.front().item, 21);
}

TEST(TextBlockErrors, IncludeOfAllowedCaseAndProtocolInLogFolder) {
  TbFixture f;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kx_tb_log";
  std::filesystem::create_directories(dir);
  TvEnvironment env = tv_Environment();
  env.logFolder = dir.string();
  tv_SetEnvironment(env);
  f.allowedCases = {"B9"};
  f.blocks[{"INC", "B9"}] = "fremd";
  const TbResult r = f.Run("[.protokoll \"lauf.log\"][:x=4][.baustein B9 inc][.protokollende]");
  EXPECT_EQ(r.rc, RC_OK) << (r.messages.empty() ? "" : r.messages[0].text);
  EXPECT_EQ(TbJoin(r.lines), "fremd");
  std::ifstream log(dir / "lauf.log");
  std::string first;
  std::getline(log, first);
  EXPECT_EQ(first, "Protokoll begonnen");
  std::filesystem::remove_all(dir);
}

TEST(TextBlockErrors, PageRangePrintsOnlyTheChosenPages) {
  TbFixture f;
  const TbResult r = f.Run("1[.neueseite]2[.neueseite]3[.neueseite]4", 2, 3);
  EXPECT_EQ(r.rc, RC_OK);
  EXPECT_EQ(TbJoin(r.lines), "2|--- page 2 ---|3");
}

TEST(TextBlockErrors, LongWordIsSplitAndLinesWrapAtTheMargin) {
  TbFixture f;
  // 170 mm of line at 2 mm per character: 85 characters.
  const TbResult r = f.Run(std::string(100, 'x'));
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0].size(), 85u);
  const TbResult words = f.Run(std::string(80, 'a') + " bbbbbbbbbb");
  EXPECT_EQ(TbJoin(words.lines), std::string(80, 'a') + "|bbbbbbbbbb");
}

TEST(TextBlockErrors, PagesFlowWithFooterAndLineBlock) {
  TbFixture f;
  std::string text = "[.fuss]Fuss[!$seite][.fussende]";
  for (int i = 0; i < 60; ++i) text += "z" + std::to_string(i) + "\n";
  const TbResult r = f.Run(text);
  EXPECT_EQ(r.rc, RC_OK);
  ASSERT_EQ(r.pages, 2u);
  const auto page1 = f.lastModel->PageLines(1);
  EXPECT_EQ(page1.back(), "Fuss1");
  EXPECT_EQ(f.lastModel->PageLines(2).back(), "Fuss2");
}

}  // namespace

namespace {

std::int32_t TypeAnswer(void*, const TvInputRequest& request, std::string* text) {
  *text = request.name == "name" ? "Meier" : "42";
  return 0;
}

TEST(TextBlockInputs, TypedValuesPrintAndAreWrittenBackIntoTheTemplate) {
  TbFixture f;
  tv_SetInputHook(TypeAnswer, nullptr);
  const std::string text = "Herr [?name][!$name], Alter [n?zahl][!$zahl]";
  TvFixedMetrics metrics;
  TvPageModel model(2100, 2970, &metrics);
  TvRunRequest q;
  q.text = &text;
  q.name = "BRIEF";
  q.caseNo = "A1";
  q.area.device = &model;
  q.storeInputs = true;
  std::string stored;
  q.storedText = &stored;
  ASSERT_EQ(TvProcessText(q), RC_OK);
  EXPECT_EQ(TbJoin(model.AllLines()), "Herr Meier, Alter 42");
  EXPECT_EQ(stored, "[*EINGABEWERTE_ANFANG*]@\r\n[:NAME = \"Meier\"]@\r\n[:ZAHL = 42]@\r\n[*EINGABEWERTE_ENDE*]@\r\n" + text);
  // A second run replaces the stored assignments instead of adding to them.
  const std::string again = stored;
  q.text = &again;
  ASSERT_EQ(TvProcessText(q), RC_OK);
  EXPECT_EQ(stored, again);
  tv_SetInputHook(nullptr, nullptr);
}

}  // namespace

namespace {

TEST(TextBlockErrors, AMissingIncludeSkippedOnOkGoesOnWithTheText) {
  TbFixture f;
  f.answerOk = true;
  const TbResult r = f.Run("a [.baustein fehlt]b");
  EXPECT_EQ(r.rc, RC_OK);
  EXPECT_EQ(TbJoin(r.lines), "a b");
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].item, 59);
}

}  // namespace
