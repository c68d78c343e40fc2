#include "platform/ui/ui_printer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/os/os_process.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_pdf.h"
#include "tests/kxt_app.h"
#include "tests/platform/ui/pdf_check.h"

namespace {

namespace fs = std::filesystem;
using pdf_check::Bytes;
using pdf_check::Captured;
using pdf_check::FileSizeLimit;
using pdf_check::InfoField;
using pdf_check::PdfText;

class UiPrinter : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    kxt_StartApp();
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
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
  const std::string file = (dir / "sammel.pdf").string();
  ui_PdfPrinterSettings().fileName = file;
  PrintPages({"erster Teil"});
  // The collected file's properties survive the appending.
  ui_PdfDocument doc;
  ASSERT_TRUE(doc.Open(file));
  doc.SetTitle(String("Sammlung"));
  ASSERT_TRUE(doc.Save(file)) << doc.GetError();
  EXPECT_EQ(PrintPages({"zweiter Teil", "dritter Teil"}), file);
  EXPECT_EQ(PrintPages({"vierter Teil"}), file);

  EXPECT_EQ(pdf_check::CheckProblems(file), "");
  const std::string info = Captured("pdfinfo", {file});
  EXPECT_EQ(InfoField(info, "Pages"), "4") << info;
  EXPECT_EQ(InfoField(info, "Title"), "Sammlung");
  const std::string trailer = Captured("qpdf", {"--show-object=trailer", file});
  EXPECT_NE(trailer.find("/Size "), std::string::npos) << trailer;
  std::vector<std::string> order;
  for (const pdf_check::Word& w : pdf_check::Words(file))
    if (w.text != "Teil") order.push_back(std::to_string(w.page) + w.text);
  EXPECT_EQ(order, (std::vector<std::string>{"1erster", "2zweiter", "3dritter", "4vierter"}));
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
  EXPECT_EQ(pdf_check::CheckProblems(file), "");
  const std::string enc = Captured("qpdf", {"--show-encryption", file});
  EXPECT_NE(enc.find("print low resolution: allowed"), std::string::npos) << enc;
  EXPECT_NE(enc.find("extract for any purpose: not allowed"), std::string::npos) << enc;
  EXPECT_NE(enc.find("modify other: not allowed"), std::string::npos) << enc;
  EXPECT_NE(PdfText(file).find("Vertrag"), std::string::npos);
  const std::string owner = Captured("qpdf", {"--show-encryption", "--password=geheim-owner", file});
  EXPECT_NE(owner.find("Supplied password is owner password"), std::string::npos) << owner;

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
  const std::string file = PrintPages({"eins", "zwei"}, "wz");
  // The word's box is as high as the font's size in points (it was 62 when
  // the size was scaled twice).
  int marks = 0;
  for (const pdf_check::Word& w : pdf_check::Words(file)) {
    if (w.text != "Kopie") continue;
    ++marks;
    EXPECT_NEAR(w.yMax - w.yMin, 13.0, 1.0) << "page " << w.page;
  }
  EXPECT_EQ(marks, 2);
  const std::string text = PdfText(file);
  const auto formFeed = text.find('\f');
  ASSERT_NE(formFeed, std::string::npos);
  EXPECT_NE(text.substr(0, formFeed).find("Kopie"), std::string::npos) << text;
  EXPECT_NE(text.substr(formFeed).find("Kopie"), std::string::npos) << text;
}

bool SaysWhy(const std::string& error, const char* reason) {
  return error.find("konnte nicht geschrieben werden") != std::string::npos &&
         error.find(reason) != std::string::npos;
}

// Writes into a folder that cannot be written: a document save and an
// append both fail with the reason. The number of unexpected outcomes.
int ReadOnlyFolderFailures(const std::string& file, const std::string& part) {
  int failures = 0;
  ui_PdfDocument doc;
  if (!doc.Open(file)) return 100;
  doc.SetTitle(String("neu"));
  if (doc.Save(file) || !SaysWhy(doc.GetError(), "Keine Berechtigung")) ++failures;
  std::string error;
  if (ui_PdfAppend(file, part, &error) || !SaysWhy(error, "Keine Berechtigung")) ++failures;
  return failures;
}

TEST_F(UiPrinter, AFailedWriteLeavesTheOldFileAsItWasAndSaysWhy) {
  ui_PdfPrinterSettings().options = PDF_OPT_USEFILENAME;
  const std::string file = (dir / "alt.pdf").string();
  ui_PdfPrinterSettings().fileName = file;
  PrintPages({"alter Inhalt"});
  const fs::path partDir = dir.string() + "_teil";
  fs::create_directories(partDir);
  const std::string part = (partDir / "teil.pdf").string();
  fs::copy_file(file, part);
  const std::string before = Bytes(file);
  ASSERT_GT(before.size(), 2000u);

  {
    // The disk is "full" after 1,000 bytes: a job replacing the file, a job
    // appending to it and a document save all fail.
    struct Job {
      const char* name;
      std::uint32_t options;
    };
    const Job jobs[] = {{"replace", PDF_OPT_USEFILENAME}, {"append", PDF_OPT_USEFILENAME | PDF_OPT_CONCATENATE}};
    for (const Job& job : jobs) {
      ui_PdfPrinterSettings().options = job.options;
      Printer printer{String(UI_PDF_PRINTER)};
      ASSERT_TRUE(printer.StartJob(String("x"))) << job.name;
      ASSERT_TRUE(printer.StartPage());
      printer.SetFont(Font{}, Size{50, 50});
      printer.DrawText(Point{100, 100}, String("neuer Inhalt"));
      ASSERT_TRUE(printer.EndPage());
      {
        FileSizeLimit full(1000);
        EXPECT_FALSE(printer.EndJob()) << job.name;
      }
      EXPECT_TRUE(printer.GetErrorText().find("konnte nicht geschrieben werden") != std::string::npos)
          << job.name << ": " << printer.GetErrorText();
      EXPECT_EQ(Bytes(file), before) << job.name;
    }
    ui_PdfDocument doc;
    ASSERT_TRUE(doc.Open(file));
    doc.SetTitle(String("neu"));
    {
      FileSizeLimit full(1000);
      EXPECT_FALSE(doc.Save(file));
    }
    EXPECT_TRUE(SaysWhy(doc.GetError(), "gr\xF6\xDF" "er als erlaubt")) << doc.GetError();
    EXPECT_EQ(Bytes(file), before);
  }

  // A folder that cannot be written. Root may write anywhere, so as root
  // the writes run in a child process as an ordinary user.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  if (::geteuid() != 0) {
    EXPECT_EQ(ReadOnlyFolderFailures(file, part), 0);
  } else {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
      ::_exit(ReadOnlyFolderFailures(file, part));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(Bytes(file), before);
  // Nothing but the old file is left in its folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(partDir);
}

TEST_F(UiPrinter, ACutFileIsNotWhole) {
  const std::string file = PrintPages({"ganz"}, "ganz");
  int pages = 0;
  std::string error;
  EXPECT_TRUE(ui_PdfCheck(file, &pages, &error)) << error;
  EXPECT_EQ(pages, 1);
  const std::string bytes = Bytes(file);
  std::ofstream((dir / "halb.pdf").string(), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  EXPECT_FALSE(ui_PdfCheck((dir / "halb.pdf").string(), &pages, &error));
  EXPECT_NE(error.find("keine vollst\xE4ndige PDF-Datei"), std::string::npos) << error;
}

// Damaged files given to the PDF readers (a file to append to, a document
// to change, a part to append): each is refused with a reason or handled,
// and the file that would be written stays whole.
TEST_F(UiPrinter, DamagedFilesAreRefusedOrHandledAndNeverCutTheTarget) {
  const std::string base = Bytes(PrintPages({"eins", "zwei"}, "basis"));
  const std::string mutated = (dir / "m.pdf").string();
  const std::string target = (dir / "t.pdf").string();
  std::mt19937 random(7);
  auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  for (int round = 0; round < 300; ++round) {
    std::string bytes = base;
    switch (round % 4) {
      case 0:
        for (std::size_t n = 1 + pick(8); n > 0; --n) bytes[pick(bytes.size())] = static_cast<char>(pick(256));
        break;
      case 1: bytes.resize(pick(bytes.size())); break;
      case 2: bytes.insert(pick(bytes.size()), bytes.substr(pick(bytes.size()), 1 + pick(64))); break;
      default: bytes.erase(pick(bytes.size()), 1 + pick(64)); break;
    }
    std::ofstream(mutated, std::ios::binary | std::ios::trunc) << bytes;
    std::ofstream(target, std::ios::binary | std::ios::trunc) << base;
    std::string error;
    int pages = 0;
    if (!ui_PdfCheck(mutated, &pages, &error)) EXPECT_FALSE(error.empty()) << round;

    // As a part appended to a whole file, and as the file appended to.
    if (ui_PdfAppend(target, mutated, &error)) EXPECT_TRUE(ui_PdfCheck(target, nullptr, &error)) << round << error;
    else EXPECT_EQ(Bytes(target), base) << round;
    const std::string before = Bytes(mutated);
    if (!ui_PdfAppend(mutated, (dir / "basis.pdf").string(), &error)) EXPECT_EQ(Bytes(mutated), before) << round;

    ui_PdfDocument doc;
    std::ofstream(mutated, std::ios::binary | std::ios::trunc) << bytes;
    if (!doc.Open(mutated)) continue;
    doc.SetTitle(String("Titel"));
    if (doc.Save(mutated)) EXPECT_TRUE(ui_PdfCheck(mutated, nullptr, &error)) << round << error;
    else EXPECT_EQ(Bytes(mutated), bytes) << round;
  }
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

}  // namespace
