// A template printed into the page model goes to paper through the report
// layer: here into a PDF file, read back with pdftotext.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/ui_app.h"
#include "platform/ui/ui_printer.h"
#include "tb_fixture.h"
#include "tests/kxt_app.h"
#include "tests/platform/ui/pdf_check.h"

namespace {

class TextBlockPdf : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kxt_StartApp();
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
  }
};

TEST_F(TextBlockPdf, TheTemplatesPagesArePrintedWithTheirTexts) {
  TbFixture f;
  TvPageModel model;  // the report layer's fonts
  const std::string text = "[.kopf]Angebot [!$seite][.kopfende]Sehr geehrte Damen und Herren,[.neueseite]Summe [!12*3]";
  TvRunRequest q;
  q.text = &text;
  q.name = "PDF";
  q.caseNo = "A1";
  q.area.device = &model;
  ASSERT_EQ(TvProcessText(q), RC_OK);
  ASSERT_EQ(model.Pages().size(), 2u);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kx_tb_pdf_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string pdf = (dir / "brief.pdf").string();
  Printer printer{String(UI_PDF_PRINTER)};
  printer.SetPrintFile(pdf);
  ASSERT_TRUE(model.Print(&printer, "Brief"));
  EXPECT_EQ(pdf_check::InfoField(pdf_check::Captured("pdfinfo", {pdf}), "Pages"), "2");
  const std::string printed = pdf_check::PdfText(pdf);
  EXPECT_NE(printed.find("Angebot 1"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Sehr geehrte Damen und Herren,"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Angebot 2"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Summe 36"), std::string::npos) << printed;
  std::filesystem::remove_all(dir);
}

}  // namespace
