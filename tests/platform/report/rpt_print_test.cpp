#include "platform/report/rpt_print.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/report/rpt_job.h"
#include "platform/tools/tl_link.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_preview.h"
#include "platform/ui/ui_printer.h"
#include "tests/kxt_app.h"
#include "tests/platform/ui/pdf_check.h"

namespace {

namespace fs = std::filesystem;

class RptPrint : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    kxt_StartApp();
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
  }
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kxrpt_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    job = rpt_JobOpen(1);
  }
  void TearDown() override {
    rpt_JobClose(job);
    fs::remove_all(dir);
  }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The page loop of a list print: rows rows of the fixture's table, each
  // row given again after a page-full answer. The pages laid out.
  std::int32_t PrintList(int rows) {
    EXPECT_EQ(rpt_PrintStart(job, RPT_PROJECT_LIST, std::string(KX_TEST_DATA) + "/list.lst", RPT_PRINT_EXPORT), 0);
    rpt_DefineVariable(job, "Firma", "Autohaus M\xFCller", RPT_TYPE_TEXT);
    EXPECT_EQ(rpt_Print(job), 0);
    for (int r = 1; r <= rows; ++r) {
      rpt_DefineField(job, "Nr", "N" + std::to_string(r), RPT_TYPE_TEXT);
      rpt_DefineField(job, "Typ", "Typ " + std::to_string(r), RPT_TYPE_TEXT);
      std::int32_t rc = rpt_PrintFields(job);
      if (rc == RPT_WRN_PAGEFULL) {
        EXPECT_EQ(rpt_Print(job), 0);
        rc = rpt_PrintFields(job);
      }
      EXPECT_EQ(rc, 0) << r;
    }
    rpt_DefineVariable(job, "Anzahl", std::to_string(rows), RPT_TYPE_NUMBER);
    std::int32_t rc;
    while ((rc = rpt_PrintFieldsEnd(job)) == RPT_WRN_PAGEFULL) {
    }
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(rpt_PrintEnd(job), 0);
    return rpt_GetPageCount(job);
  }

  fs::path dir;
  std::int32_t job = -1;
};

TEST_F(RptPrint, AMultiPageTableGoesToPdfWithHeadersOnEveryPageAndRowsInOrder) {
  const std::int32_t pages = PrintList(150);
  ASSERT_GE(pages, 3);
  const std::string pdf = (dir / "liste.pdf").string();
  ASSERT_EQ(rpt_PrintToPdf(job, pdf, "Bestandsliste"), 0) << rpt_PrintGetError(job);
  EXPECT_EQ(pdf_check::CheckProblems(pdf), "");
  EXPECT_EQ(pdf_check::InfoField(pdf_check::Captured("pdfinfo", {pdf}), "Pages"), std::to_string(pages));

  const std::string text = pdf_check::PdfText(pdf);
  std::vector<std::string> pageTexts;
  for (std::size_t from = 0, ff; (ff = text.find('\f', from)) != std::string::npos; from = ff + 1)
    pageTexts.push_back(text.substr(from, ff - from));
  ASSERT_EQ(pageTexts.size(), static_cast<std::size_t>(pages));
  std::size_t lastRow = 0;
  for (std::size_t p = 0; p < pageTexts.size(); ++p) {
    const std::string& page = pageTexts[p];
    EXPECT_NE(page.find("Bestand Autohaus M\xC3\xBCller"), std::string::npos) << p;
    EXPECT_NE(page.find("Nummer"), std::string::npos) << "header on page " << p + 1;
    EXPECT_NE(page.find("Seite " + std::to_string(p + 1)), std::string::npos);
    // Rows go on in order across the pages, none lost, none twice.
    for (std::size_t at = 0; (at = page.find("Typ ", at)) != std::string::npos; at += 4) {
      const std::size_t row = std::stoul(page.substr(at + 4));
      EXPECT_EQ(row, lastRow + 1) << "page " << p + 1;
      lastRow = row;
    }
  }
  EXPECT_EQ(lastRow, 150u);
  EXPECT_EQ(pageTexts.back().find("Summe 150") != std::string::npos, true);
  EXPECT_EQ(pageTexts.front().find("Summe"), std::string::npos);
}

TEST_F(RptPrint, PageRangeAndFailedOutputAreReported) {
  const std::int32_t pages = PrintList(150);
  ASSERT_GE(pages, 3);
  ASSERT_EQ(rpt_PrintSetOption(job, RPT_PRNOPT_FIRSTPAGE, 2), 0);
  ASSERT_EQ(rpt_PrintSetOption(job, RPT_PRNOPT_LASTPAGE, 2), 0);
  const std::string pdf = (dir / "seite2.pdf").string();
  ASSERT_EQ(rpt_PrintToPdf(job, pdf, "x"), 0);
  EXPECT_EQ(pdf_check::InfoField(pdf_check::Captured("pdfinfo", {pdf}), "Pages"), "1");
  EXPECT_NE(pdf_check::PdfText(pdf).find("Seite 2"), std::string::npos);

  // A folder that is not there: the print says so and leaves no file.
  const std::string lost = (dir / "fehlt" / "x.pdf").string();
  EXPECT_EQ(rpt_PrintToPdf(job, lost, "x"), RPT_ERR_PRINTER);
  EXPECT_FALSE(rpt_PrintGetError(job).empty());
  EXPECT_FALSE(fs::exists(lost));

  // A range behind the last page prints nothing and says so.
  rpt_PrintSetOption(job, RPT_PRNOPT_FIRSTPAGE, pages + 1);
  rpt_PrintSetOption(job, RPT_PRNOPT_LASTPAGE, 9999);
  EXPECT_EQ(rpt_PrintToPdf(job, pdf, "x"), RPT_ERR_NOTHINGPRINTED);
}

TEST_F(RptPrint, TheLoopAnswersOutOfOrderCallsEmptyRunsAndTableChanges) {
  const std::string two = Write("zwei.lst",
                                "[Table]\n{\nName=A\nY=10000\nHeight=50000\n[Body]\n{\n[Line]\n{\n[Columns]\n{\n"
                                "[Column]\n{\nText=a{X}\n}\n}\n}\n}\n}\n"
                                "[Table]\n{\nName=B\nY=80000\n[Body]\n{\n[Line]\n{\n[Columns]\n{\n"
                                "[Column]\n{\nText=b{X}\n}\n}\n}\n}\n}\n");
  EXPECT_EQ(rpt_Print(job), RPT_ERR_NOPRINTJOB);
  ASSERT_EQ(rpt_PrintStart(job, RPT_PROJECT_LIST, two, RPT_PRINT_PREVIEW), 0);
  EXPECT_EQ(rpt_IsFieldUsed(job, "X"), 1);
  EXPECT_EQ(rpt_PrintFields(job), RPT_ERR_NOPRINTJOB) << "a row before the first page";
  // A loop that made no page reports it.
  EXPECT_EQ(rpt_PrintEnd(job), RPT_ERR_NOTHINGPRINTED);
  EXPECT_FALSE(rpt_PrintGetError(job).empty());

  ASSERT_EQ(rpt_PrintStart(job, RPT_PROJECT_LIST, two, RPT_PRINT_PREVIEW), 0);
  ASSERT_EQ(rpt_Print(job), 0);
  std::string table;
  rpt_PrintGetCurrentTable(job, &table);
  EXPECT_EQ(table, "A");
  rpt_DefineField(job, "X", "1", RPT_TYPE_TEXT);
  EXPECT_EQ(rpt_PrintFields(job), 0);
  EXPECT_EQ(rpt_PrintFieldsEnd(job), RPT_WRN_TABLECHANGE);
  rpt_PrintGetCurrentTable(job, &table);
  EXPECT_EQ(table, "B");
  EXPECT_EQ(rpt_PrintFields(job), 0);
  EXPECT_EQ(rpt_PrintFieldsEnd(job), 0);
  EXPECT_EQ(rpt_PrintEnd(job), 0);
  EXPECT_EQ(rpt_GetPageCount(job), 1);

  EXPECT_EQ(rpt_PrintStart(job, RPT_PROJECT_LIST, (dir / "fehlt.lst").string(), RPT_PRINT_PREVIEW),
            RPT_ERR_NOPROJECT);
  EXPECT_EQ(rpt_PrintStart(job, RPT_PROJECT_LIST, Write("kaputt.lst", "[A]\n"), RPT_PRINT_PREVIEW),
            RPT_ERR_SYNTAX);
  EXPECT_NE(rpt_PrintGetError(job).find("Zeile 2"), std::string::npos);
  EXPECT_EQ(rpt_PrintStart(job + 1000, RPT_PROJECT_LIST, two, RPT_PRINT_PREVIEW), RPT_ERR_BADJOB);
}

struct PreviewSource {
  std::int32_t job;
  std::int32_t Draw(PrintPreviewWindow* window) { return rpt_DrawPage(job, window->GetCurPage(), window->GetPrinter()); }
};

TEST_F(RptPrint, ThePreviewShowsTheValuesConditionsAndDatesOfACardPage) {
  const std::string card = Write("karte.crd",
                                 "[Project]\n{\nType=Card\n}\n"
                                 "[Text]\n{\nText=Kennzeichen {Kz}\n}\n"
                                 "[Text]\n{\nText=Erstzulassung {EZ}\n}\n"
                                 "[Text]\n{\nText=leer[{Leer}]\n}\n"
                                 "[Text]\n{\nText={{w\xF6rtlich}}\n}\n"
                                 "[Text]\n{\nText=nur mit Kz\nCondition=Kz\n}\n"
                                 "[Text]\n{\nText=nie\nCondition=False\n}\n"
                                 "[Text]\n{\nText=nicht ohne Leer\nCondition=!Leer\n}\n"
                                 "[Text]\n{\nText=gleich\nCondition=Kz=\"M-AB 1\"\n}\n"
                                 "[Text]\n{\nText=ungleich\nCondition=Kz<>M-AB 1\n}\n"
                                 "[Text]\n{\nText=Seite {Page}\nCondition=Page=2\n}\n");
  ASSERT_EQ(rpt_PrintStart(job, RPT_PROJECT_CARD, card, RPT_PRINT_PREVIEW), 0);
  rpt_DefineVariable(job, "Kz", "M-AB 1", RPT_TYPE_TEXT);
  rpt_DefineVariable(job, "Leer", "", RPT_TYPE_TEXT);
  rpt_DefineVariable(job, "EZ", "2457098", RPT_TYPE_DATE);  // the day number of 2015-03-17
  ASSERT_EQ(rpt_Print(job), 0);
  ASSERT_EQ(rpt_Print(job), 0);  // a card project: every call a page
  ASSERT_EQ(rpt_PrintEnd(job), 0);
  ASSERT_EQ(rpt_GetPageCount(job), 2);

  PrintPreviewWindow preview(nullptr);
  PreviewSource source{job};
  preview.SetRequestPageHdl(tl_MakeLink<&PreviewSource::Draw>(&source));
  preview.SetCurPage(1);
  preview.RequestPage();
  std::vector<std::string> drawn;
  for (const String& s : preview.GetDrawnTexts()) drawn.emplace_back(s.Std());
  EXPECT_EQ(drawn, (std::vector<std::string>{"Kennzeichen M-AB 1", "Erstzulassung 17.03.2015", "leer[]",
                                             "{w\xF6rtlich}", "nur mit Kz", "nicht ohne Leer", "gleich"}));
  preview.SetCurPage(2);
  preview.RequestPage();
  EXPECT_EQ(std::string(preview.GetDrawnTexts().back().Std()), "Seite 2");
  EXPECT_EQ(rpt_DrawPage(job, 3, preview.GetPrinter()), RPT_ERR_BADPAGE);
}

// Bounded fuzz run of the engine on mutated layouts: every project that
// reads lays out a short list without a crash and with pages that end.
TEST_F(RptPrint, FuzzedLayoutsPrintOrAreRefused) {
  std::ifstream in(std::string(KX_TEST_DATA) + "/list.lst", std::ios::binary);
  const std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::mt19937 rng(815);
  const std::string digits = "0123456789-=";
  int printed = 0;
  for (int i = 0; i < 300; ++i) {
    std::string text = seed;
    for (int e = 0; e < 4; ++e) {
      const std::size_t at = rng() % text.size();
      if (rng() % 2) text[at] = digits[rng() % digits.size()];
      else text.insert(at, std::to_string(static_cast<int>(rng())));
    }
    const std::string path = Write("fuzz.lst", text);
    if (rpt_PrintStart(job, RPT_PROJECT_LIST, path, RPT_PRINT_PREVIEW) != 0) continue;
    ASSERT_EQ(rpt_Print(job), 0);
    for (int r = 0; r < 5; ++r) {
      rpt_DefineField(job, "Nr", "N" + std::to_string(r), RPT_TYPE_TEXT);
      std::int32_t rc = rpt_PrintFields(job);
      if (rc == RPT_WRN_PAGEFULL) {
        ASSERT_EQ(rpt_Print(job), 0);
        rc = rpt_PrintFields(job);
      }
      ASSERT_TRUE(rc == 0 || rc == RPT_ERR_NOTABLE) << i;
    }
    int ends = 0;
    while (rpt_PrintFieldsEnd(job) == RPT_WRN_PAGEFULL) ASSERT_LT(++ends, 10) << i;
    EXPECT_EQ(rpt_PrintEnd(job), 0) << i;
    EXPECT_LE(rpt_GetPageCount(job), 20) << i;
    ++printed;
  }
  EXPECT_GT(printed, 30);
}

}  // namespace
