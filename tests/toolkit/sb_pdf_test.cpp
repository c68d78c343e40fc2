#include "toolkit/sb_pdf.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_pdf.h"
#include "platform/ui/ui_printer.h"
#include "platform/ui/ui_window.h"
#include "tests/platform/ui/pdf_check.h"
#include "tests/toolkit/tk_fixture.h"
#include "toolkit/sb_prn.h"

namespace {

namespace fs = std::filesystem;

RC Company(String* name) {
  *name = "Autohaus M\xFCller";
  return RC_OK;
}
String Login() { return String("meier"); }

class SbPdf : public TkGui {
 public:
  void SetUp() override {
    TkGui::SetUp();
    dir = fs::temp_directory_path() / ("kxsbpdf_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ui_ClearBoxScript();
    ui_ClearBoxLog();
    savedIni = cv2_sIniFile;
    cv2_sIniFile = String((dir / "KVRCV2.INI").string());
    SetPasswordFile("pdf.kennwort", "aus-der-einstellung\n", 0600);
    sb_WirePdfSeams(sb_PdfSeams{&Company, &Login});
    ASSERT_TRUE(sb_InitPdf(1, 1));
  }
  void TearDown() override {
    sb_DeInitPdf();
    sb_WirePdfSeams(sb_PdfSeams{});
    cv2_sIniFile = savedIni;
    ui_ClearBoxScript();
    fs::remove_all(dir);
    TkGui::TearDown();
  }
  // Prints one page with the text through a print handler on the PDF printer.
  void PrintPage(const char* text) {
    utc_PrintHandler handler(&parent, 0, 0);
    ASSERT_TRUE(handler.ChangePrinter(String(UI_PDF_PRINTER)));
    ASSERT_NE(handler.StartPrinting(String("t"), String("job"), 0), nullptr);
    Printer* printer = handler.GetPrinter();
    ASSERT_TRUE(printer->StartPage());
    printer->SetFont(Font{}, Size{50, 50});
    printer->DrawText(Point{100, 100}, String(text));
    ASSERT_TRUE(printer->EndPage());
    handler.FinishPrinting();
  }
  // Names the password file in the main INI (nothing for a null name) and
  // writes it with the content and mode (nothing for a null content).
  void SetPasswordFile(const char* name, const char* content, fs::perms mode) {
    ASSERT_TRUE(IN_WritePrivateProfileString("PDF", "OwnerPasswordFile", name, cv2_sIniFile.GetStr()));
    if (name == nullptr || content == nullptr) return;
    const fs::path file = fs::path(name).is_absolute() ? fs::path(name) : dir / name;
    std::ofstream(file, std::ios::trunc) << content;
    fs::permissions(file, mode);
  }
  void SetPasswordFile(const char* name, const char* content, int mode) {
    SetPasswordFile(name, content, static_cast<fs::perms>(mode));
  }
  // Prints a page into the file and gives it the application's properties.
  std::string PrintProtected(const char* name) {
    const String path((dir / name).string());
    c_sbPDF pdf(&parent, &path);
    EXPECT_EQ(pdf.SetzePdfStandard(2), RC_OK);
    PrintPage("Text");
    EXPECT_EQ(pdf.SetzeAppDokumentEigenschaften(nullptr), RC_OK);
    return path.Std();
  }
  fs::path dir;
  String savedIni;
  Window parent{nullptr};
};

TEST_F(SbPdf, FileNamesWithAndWithoutAGivenPath) {
  c_sbPDF first(&parent, nullptr);
  c_sbPDF second(&parent, nullptr);
  const std::string name = fs::path(first.GetPdfFilePath().Std()).filename().string();
  EXPECT_EQ(name.substr(0, 2), "UQ");
  EXPECT_EQ(fs::path(name).extension(), ".pdf");
  EXPECT_NE(first.GetPdfFilePath(), second.GetPdfFilePath());

  const String given((dir / "angebot.pdf").string());
  c_sbPDF withPath(&parent, &given);
  EXPECT_EQ(withPath.GetPdfFilePath(), given);
  EXPECT_EQ(withPath.GetFolder().Std(), dir.string());
}

TEST_F(SbPdf, APrintedFileGetsTheApplicationsPropertiesAndPrintOnlyProtection) {
  const String path((dir / "angebot.pdf").string());
  {
    c_sbPDF pdf(&parent, &path);
    ASSERT_EQ(pdf.SetzePdfStandard(0), RC_OK);
    EXPECT_EQ(ui_PdfPrinterSettings().options, 103u);
    EXPECT_EQ(ui_PdfPrinterSettings().fileName, path.Std());
    PrintPage("Angebot Nr. 17");
    ASSERT_TRUE(fs::exists(path.Std()));
    EXPECT_EQ(pdf.SetzeAppDokumentEigenschaften(nullptr), RC_OK);
  }
  EXPECT_EQ(ui_PdfPrinterSettings().options, 0u);  // the destructor resets the options
  EXPECT_TRUE(ui_BoxLog().empty());

  const std::string info = pdf_check::Captured("pdfinfo", {path.Std()});
  EXPECT_EQ(pdf_check::InfoField(info, "Title"), res_String(16408, 9)) << info;
  EXPECT_EQ(pdf_check::InfoField(info, "Subject"), "Dokument der Anwendung UQ");
  EXPECT_EQ(pdf_check::InfoField(info, "Author"), "Autohaus M\xC3\xBCller - meier");
  EXPECT_EQ(pdf_check::InfoField(info, "Creator"), "Anwendung UQ, PDF300");
  EXPECT_EQ(pdf_check::InfoField(info, "Encrypted"), "yes (print:yes copy:no change:no addNotes:no algorithm:AES-256)");
  EXPECT_EQ(pdf_check::CheckProblems(path.Std()), "");
  EXPECT_NE(pdf_check::PdfText(path.Std()).find("Angebot Nr. 17"), std::string::npos);
  // The watermark of the default options is on the page.
  EXPECT_NE(pdf_check::PdfText(path.Std()).find(res_String(16408, 8)), std::string::npos);
  // The owner password of the installation opens the file's permissions.
  const std::string owner = pdf_check::Captured("qpdf", {"--show-encryption", "--password=aus-der-einstellung", path.Std()});
  EXPECT_NE(owner.find("Supplied password is owner password"), std::string::npos) << owner;
}

TEST_F(SbPdf, MissingFileAndMissingPrinterFail) {
  const String missing((dir / "fehlt.pdf").string());
  c_sbPDF pdf(&parent, &missing);
  EXPECT_EQ(pdf.SetzeDokumentEigenschaften(String("t"), String("s"), String("a"), String("c"), 4, nullptr, true),
            RC_RENAME);
  EXPECT_TRUE(ui_BoxLog().empty());

  sb_DeInitPdf();
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(pdf.SetzePdfStandard(3), RC_FAIL);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text, res_String(16408, 12));
  EXPECT_EQ(pdf.LoeschePdfStandard(), RC_FAIL);

  cv2_bNoPDF = true;
  EXPECT_FALSE(sb_InitPdf(1, 1));
  cv2_bNoPDF = false;
}

// The owner password is the installation's or none: a file that others
// could read is no secret, and no password is made up.
TEST_F(SbPdf, TheOwnerPasswordComesFromTheInstallationsProtectedFile) {
  struct Case {
    const char* id;
    const char* name;     // INI value (null: no key)
    const char* content;  // file content (null: no file)
    int mode;
    const char* password;  // the owner password of the file, or null: not encrypted
  };
  const std::string absolute = (dir / "absolut.kennwort").string();
  const Case cases[] = {
      {"relative name, first line", "k1", "erstes\r\nzweites\n", 0600, "erstes"},
      {"absolute name, group may read", absolute.c_str(), "geheim", 0640, "geheim"},
      {"no key", nullptr, nullptr, 0, nullptr},
      {"missing file", "fehlt.kennwort", nullptr, 0, nullptr},
      {"others may read", "k2", "offen", 0644, nullptr},
      {"group may change", "k3", "offen", 0660, nullptr},
      {"empty file", "k4", "", 0600, nullptr},
  };
  for (const Case& c : cases) {
    SetPasswordFile(c.name, c.content, c.mode);
    sb_WirePdfSeams(sb_PdfSeams{&Company, &Login});  // read the setting again
    const std::string file = PrintProtected("k.pdf");
    const std::string info = pdf_check::Captured("pdfinfo", {file});
    EXPECT_EQ(pdf_check::InfoField(info, "Author"), "Autohaus M\xC3\xBCller - meier") << c.id;
    if (c.password == nullptr) {
      EXPECT_EQ(pdf_check::InfoField(info, "Encrypted"), "no") << c.id;
      continue;
    }
    const std::string owner =
        pdf_check::Captured("qpdf", {"--show-encryption", std::string("--password=") + c.password, file});
    EXPECT_NE(owner.find("Supplied password is owner password"), std::string::npos) << c.id << owner;
  }
}

TEST_F(SbPdf, AFailedWriteShowsWhyAndKeepsTheFile) {
  const String path((dir / "bleibt.pdf").string());
  c_sbPDF pdf(&parent, &path);
  ASSERT_EQ(pdf.SetzePdfStandard(2), RC_OK);
  PrintPage("Text");
  const std::string before = pdf_check::Bytes(path.Std());
  ui_ScriptBoxAnswer(BOXRET_OK);
  {
    pdf_check::FileSizeLimit full(1000);
    EXPECT_EQ(pdf.SetzeAppDokumentEigenschaften(nullptr), RC_FAIL);
  }
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_NE(ui_BoxLog()[0].text.find("konnte nicht geschrieben werden"), std::string::npos) << ui_BoxLog()[0].text;
  EXPECT_EQ(pdf_check::Bytes(path.Std()), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);  // INI, password, PDF
}

}  // namespace
