#include "platform/ui/ui_printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/os/os_process.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_pdf.h"
#include "tests/platform/ui/pdf_check.h"

namespace {

namespace fs = std::filesystem;
using pdf_check::Captured;
using pdf_check::InfoField;
using pdf_check::PdfText;

class UiPrinter : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    static char name[] = "kx_test_platform_ui";
    static char* argv[] = {name, nullptr};
    app = new Application(1, argv);
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
  }
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kxprn_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ui_PdfPrinterSettings() = ui_PdfSettings{};
    ui_PdfPrinterSettings().directory = dir.string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // Prints the pages (one text each) as a job on the PDF printer; the file written.
  std::string PrintPages(const std::vector<std::string>& pages, const char* jobName = "Liste") {
    Printer printer{String(UI_PDF_PRINTER)};
    EXPECT_TRUE(printer.IsValid());
    EXPECT_TRUE(printer.StartJob(String(jobName)));
    printer.SetFont(Font{}, Size{50, 50});
    for (const std::string& text : pages) {
      EXPECT_TRUE(printer.StartPage());
      printer.DrawText(Point{100, 100}, String(text));
      EXPECT_TRUE(printer.EndPage());
    }
    EXPECT_TRUE(printer.EndJob());
    return printer.GetJobFile();
  }

  static inline Application* app = nullptr;
  fs::path dir;
};

TEST_F(UiPrinter, AJobOnThePdfPrinterWritesItsPagesIntoTheNextFile) {
  const std::string file = PrintPages({"Erste Seite", "Zweite Seite"}, "Bestandsliste");
  EXPECT_EQ(file, (dir / "Bestandsliste.pdf").string());
  const std::string text = PdfText(file);
  const auto formFeed = text.find('\f');
  ASSERT_NE(formFeed, std::string::npos) << text;
  EXPECT_NE(text.substr(0, formFeed).find("Erste Seite"), std::string::npos);
  EXPECT_NE(text.substr(formFeed).find("Zweite Seite"), std::string::npos);

  // With the default file name option the same job goes to the named file.
  ui_PdfPrinterSettings().options = PDF_OPT_USEFILENAME;
  ui_PdfPrinterSettings().fileName = (dir / "fest.pdf").string();
  EXPECT_EQ(PrintPages({"x"}), (dir / "fest.pdf").string());
}

TEST_F(UiPrinter, AConcatenatingJobAppendsItsPagesToTheExistingFile) {
  ui_PdfPrinterSettings().options = PDF_OPT_USEFILENAME | PDF_OPT_CONCATENATE;
  ui_PdfPrinterSettings().fileName = (dir / "sammel.pdf").string();
  PrintPages({"erster Teil"});
  EXPECT_EQ(PrintPages({"zweiter Teil"}), (dir / "sammel.pdf").string());
  const std::string text = PdfText((dir / "sammel.pdf").string());
  const auto first = text.find("erster Teil");
  const auto second = text.find("zweiter Teil");
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_LT(first, second);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(UiPrinter, AnAbortedJobLeavesNoFileAndEndsWithTheFollowingEndJob) {
  Printer printer{String(UI_PDF_PRINTER)};
  int ends = 0;
  struct Counter {
    int* n;
    std::int32_t End(Printer*) { return ++*n; }
  } counter{&ends};
  printer.SetEndPrintHdl(tl_MakeLink<&Counter::End>(&counter));
  ASSERT_TRUE(printer.StartJob(String("Abbruch")));
  ASSERT_TRUE(printer.StartPage());
  printer.DrawText(Point{0, 0}, String("halb"));
  EXPECT_TRUE(printer.AbortJob());
  EXPECT_FALSE(fs::exists(dir / "Abbruch.pdf"));
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(printer.StartPage());
  EXPECT_FALSE(printer.EndJob());
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(printer.IsJobActive());
  EXPECT_FALSE(fs::exists(dir / "Abbruch.pdf"));
}

TEST_F(UiPrinter, JobSetupRoundTripsAndRefusesBadBlocks) {
  Printer pdf{String(UI_PDF_PRINTER)};
  pdf.SetCopyCount(3, true);
  const std::vector<std::uint8_t> block = pdf.GetJobSetup();
  ASSERT_GT(block.size(), 836u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 4)), UI_PDF_PRINTER);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 804)), UI_PDF_PRINTER);

  Printer other{String("kein solcher Drucker")};
  EXPECT_FALSE(other.IsValid());
  ASSERT_TRUE(other.SetJobSetup(block));
  EXPECT_EQ(other.GetName(), String(UI_PDF_PRINTER));
  EXPECT_EQ(other.GetCopyCount(), 3);
  EXPECT_TRUE(other.IsCollateCopy());

  std::vector<std::uint8_t> unknown = block;
  unknown[4] = 'X';
  Printer third{String(UI_PDF_PRINTER)};
  EXPECT_FALSE(third.SetJobSetup(unknown));
  EXPECT_FALSE(third.SetJobSetup(std::vector<std::uint8_t>(100, 0)));
  EXPECT_EQ(third.GetCopyCount(), 1);
}

TEST_F(UiPrinter, DocumentPropertiesAndEncryptionWithPermissions) {
  const std::string file = PrintPages({"Vertrag"});
  ui_PdfDocument doc;
  ASSERT_TRUE(doc.Open(file));
  doc.SetTitle(String("Ausdruck"));
  doc.SetSubject(String("Dokument der Anwendung UQ"));
  doc.SetAuthor(String("Autohaus M\xFCller - meier"));
  doc.SetCreator(String("Anwendung UQ, PDF300"));
  ASSERT_TRUE(doc.Encrypt("geheim-owner", "", -60)) << doc.GetError();
  ASSERT_TRUE(doc.Save(file)) << doc.GetError();

  const std::string info = Captured("pdfinfo", {file});
  EXPECT_EQ(InfoField(info, "Title"), "Ausdruck") << info;
  EXPECT_EQ(InfoField(info, "Subject"), "Dokument der Anwendung UQ");
  EXPECT_EQ(InfoField(info, "Author"), "Autohaus M\xC3\xBCller - meier");
  EXPECT_EQ(InfoField(info, "Creator"), "Anwendung UQ, PDF300");
  EXPECT_EQ(InfoField(info, "Encrypted"), "yes (print:yes copy:no change:no addNotes:no algorithm:AES-256)");
  const std::string enc = Captured("qpdf", {"--show-encryption", file});
  EXPECT_NE(enc.find("print low resolution: allowed"), std::string::npos) << enc;
  EXPECT_NE(enc.find("extract for any purpose: not allowed"), std::string::npos) << enc;
  EXPECT_NE(enc.find("modify other: not allowed"), std::string::npos) << enc;
  EXPECT_NE(PdfText(file).find("Vertrag"), std::string::npos);

  // Without an owner password nothing is protected and the file stays as it was.
  ui_PdfDocument none;
  ASSERT_TRUE(none.Open(file));
  EXPECT_FALSE(none.Encrypt("", "", -60));
  EXPECT_FALSE(ui_PdfDocument().Open((dir / "fehlt.pdf").string()));
}

TEST_F(UiPrinter, OverlayLaysTheOtherFilesFirstPageOverEveryPage) {
  const std::string base = PrintPages({"Seite eins", "Seite zwei"}, "basis");
  const std::string stamp = PrintPages({"ENTWURF"}, "stempel");
  ui_PdfDocument doc;
  ASSERT_TRUE(doc.Open(base));
  ASSERT_TRUE(doc.Overlay(stamp));
  ASSERT_TRUE(doc.Save(base)) << doc.GetError();
  const std::string text = PdfText(base);
  const auto formFeed = text.find('\f');
  ASSERT_NE(formFeed, std::string::npos);
  EXPECT_NE(text.substr(0, formFeed).find("ENTWURF"), std::string::npos) << text;
  EXPECT_NE(text.substr(formFeed).find("ENTWURF"), std::string::npos) << text;
  EXPECT_FALSE(doc.Overlay((dir / "fehlt.pdf").string()));
}

TEST_F(UiPrinter, TheWatermarkIsDrawnOnEveryPageWhenItsOptionIsSet) {
  ui_PdfPrinterSettings().watermark.text = String("Kopie");
  ui_PdfPrinterSettings().watermark.size = 13;
  ui_PdfPrinterSettings().options = PDF_OPT_WATERMARK;
  const std::string text = PdfText(PrintPages({"eins", "zwei"}, "wz"));
  const auto formFeed = text.find('\f');
  ASSERT_NE(formFeed, std::string::npos);
  EXPECT_NE(text.substr(0, formFeed).find("Kopie"), std::string::npos) << text;
  EXPECT_NE(text.substr(formFeed).find("Kopie"), std::string::npos) << text;
}

}  // namespace
