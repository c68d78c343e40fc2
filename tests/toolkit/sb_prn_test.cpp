#include "toolkit/sb_prn.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_pdf.h"
#include "platform/ui/ui_printer.h"
#include "platform/ui/ui_window.h"
#include "tests/platform/ui/pdf_check.h"
#include "tests/toolkit/tk_fixture.h"
#include "toolkit/sb_prnline.h"

namespace {

namespace fs = std::filesystem;

// Hands out numbered lines "Zeile 001" ..., then answers 3; can cancel the
// job through the abort dialog after a given line.
struct LineSource {
  std::vector<String> lines;
  std::size_t next = 0;
  utc_PrintHandler* handler = nullptr;
  std::size_t cancelAfter = 0;
  std::int32_t Next(cv2_LinePrinter* printer) {
    if (cancelAfter != 0 && next == cancelAfter) {
      EXPECT_NE(handler->GetAbortDialog(), nullptr);
      handler->GetAbortDialog()->CancelHdl(nullptr);
    }
    if (next == lines.size()) return 3;
    printer->SetLineText(lines[next++]);
    return 0;
  }
  static LineSource Numbered(std::size_t count) {
    LineSource s;
    char buf[16];
    for (std::size_t i = 1; i <= count; ++i) {
      std::snprintf(buf, sizeof buf, "Zeile %03zu", i);
      s.lines.emplace_back(buf);
    }
    return s;
  }
};

class SbPrn : public TkGui {
 public:
  void SetUp() override {
    TkGui::SetUp();
    dir = fs::temp_directory_path() / ("kxsbprn_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ui_PdfPrinterSettings() = ui_PdfSettings{};
    ui_PdfPrinterSettings().directory = dir.string();
    ui_ClearBoxScript();
    ui_ClearBoxLog();
    ui_ClearPrintDialogScript();
    PrintJobState = 0;
  }
  void TearDown() override {
    ui_ClearBoxScript();
    ui_ClearPrintDialogScript();
    fs::remove_all(dir);
    TkGui::TearDown();
  }
  // Prints the source's lines on the PDF printer: the line printer's result.
  std::uint16_t PrintLines(LineSource* source, bool dialog = false) {
    utc_PrintHandler handler(&parent, 0, 0);
    EXPECT_TRUE(handler.ChangePrinter(String(UI_PDF_PRINTER)));
    source->handler = &handler;
    auto* printer = new cv2_LinePrinter(&handler, String("Bestandsliste"), String("liste"), true, true,
                                        tl_MakeLink<&LineSource::Next>(source));
    printer->SetPageSize(90, 72);
    printer->SetPrintArea(10, 90, 4, 68);
    const std::uint16_t rc = printer->Execute(dialog, 0);
    delete printer;
    return rc;
  }
  std::vector<std::string> Pages() const {
    const std::string text = pdf_check::PdfText((dir / "liste.pdf").string());
    std::vector<std::string> pages;
    std::size_t from = 0;
    for (std::size_t ff = text.find('\f'); ff != std::string::npos; ff = text.find('\f', from)) {
      pages.push_back(text.substr(from, ff - from));
      from = ff + 1;
    }
    return pages;
  }
  fs::path dir;
  Window parent{nullptr};
};

TEST_F(SbPrn, LinePrinterPrintsHeaderLinesAndFooterInOrderWith63LinesAPage) {
  LineSource source = LineSource::Numbered(70);
  EXPECT_EQ(PrintLines(&source), 3);  // the link's end value
  const std::vector<std::string> pages = Pages();
  ASSERT_EQ(pages.size(), 2u);
  const std::string& first = pages[0];
  const auto title = first.find("Bestandsliste");
  const auto line1 = first.find("Zeile 001");
  const auto line63 = first.find("Zeile 063");
  const auto footer = first.find("Seite 1");
  ASSERT_NE(title, std::string::npos) << first;
  ASSERT_NE(line1, std::string::npos);
  ASSERT_NE(line63, std::string::npos);
  ASSERT_NE(footer, std::string::npos);
  EXPECT_LT(title, line1);
  EXPECT_LT(line63, footer);
  EXPECT_EQ(first.find("Zeile 064"), std::string::npos);
  EXPECT_NE(pages[1].find("Zeile 064"), std::string::npos);
  EXPECT_NE(pages[1].find("Zeile 070"), std::string::npos);
  EXPECT_NE(pages[1].find("Seite 2"), std::string::npos);
}

TEST_F(SbPrn, FormFeedEndsThePageAndBoxBytesAreDrawnNotPrinted) {
  LineSource source;
  source.lines = {String("vorher"), String("\x0C"), String("A\x84" "B\x88" "C"), String("nachher")};
  EXPECT_EQ(PrintLines(&source), 3);
  const std::vector<std::string> pages = Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("vorher"), std::string::npos);
  EXPECT_NE(pages[1].find("nachher"), std::string::npos);
  // 0x84 is a box corner, 0x88 is dropped without a gap: only the letters come back as text.
  EXPECT_NE(pages[1].find("A B"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("BC"), std::string::npos) << pages[1];
}

TEST_F(SbPrn, CancelThroughTheAbortDialogReportsTheCancelAndLeavesNoFile) {
  LineSource source = LineSource::Numbered(200);
  source.cancelAfter = 10;
  EXPECT_EQ(PrintLines(&source), RC_CANCEL);
  EXPECT_EQ(PrintJobState, PRINTJOB_CANCELLED);
  EXPECT_EQ(source.next, 11u);  // the line handed out with the cancel is the last one asked for
  EXPECT_FALSE(fs::exists(dir / "liste.pdf"));
}

TEST_F(SbPrn, PrintDialogPageRangeLimitsThePrintedPages) {
  ui_ScriptPrintDialog(ui_PrintDialogAnswer{true, 2, 2, 1});
  LineSource source = LineSource::Numbered(200);
  EXPECT_EQ(PrintLines(&source, true), RC_CANCEL);  // stopped at the end of the chosen range
  const std::vector<std::string> pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("Zeile 064"), std::string::npos);
  EXPECT_NE(pages[0].find("Seite 2"), std::string::npos);

  ui_ScriptPrintDialog(ui_PrintDialogAnswer{false});
  LineSource none = LineSource::Numbered(5);
  EXPECT_EQ(PrintLines(&none, true), RC_CANCEL);
  EXPECT_EQ(none.next, 0u);
}

TEST_F(SbPrn, WithoutHandlerOrLinkTheLinePrinterReturns3) {
  LineSource source;
  cv2_LinePrinter noHandler(nullptr, String("t"), String("j"), true, true, tl_MakeLink<&LineSource::Next>(&source));
  EXPECT_EQ(noHandler.IsInitOk(), 0);
  EXPECT_EQ(noHandler.Execute(false, 1), RC_FAIL);
}

TEST_F(SbPrn, ASecondJobIsRefusedWithoutTouchingTheRunningOne) {
  utc_PrintHandler handler(&parent, 0, 0);
  ASSERT_TRUE(handler.ChangePrinter(String(UI_PDF_PRINTER)));
  utc_AbortDialog** job = handler.StartPrinting(String("Titel"), String("erster"), 0);
  ASSERT_NE(job, nullptr);
  ASSERT_NE(*job, nullptr);  // the abort dialog exists when StartPrinting returns
  EXPECT_FALSE(parent.IsEnabled());
  EXPECT_FALSE(handler.ChangePrinter(String(UI_PDF_PRINTER)));

  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(handler.StartPrinting(String("Titel"), String("zweiter"), 0), nullptr);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text, res_String(19406, 6));
  EXPECT_EQ(PrintJobState, PRINTJOB_RUNNING);
  EXPECT_TRUE(handler.IsPrinting());

  Printer* printer = handler.GetPrinter();
  ASSERT_TRUE(printer->StartPage());
  printer->DrawText(Point{0, 0}, String("erster Auftrag"));
  ASSERT_TRUE(printer->EndPage());
  handler.FinishPrinting();
  EXPECT_FALSE(handler.IsPrinting());
  EXPECT_EQ(handler.GetAbortDialog(), nullptr);
  EXPECT_TRUE(parent.IsEnabled());
  EXPECT_NE(pdf_check::PdfText((dir / "erster.pdf").string()).find("erster Auftrag"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "zweiter.pdf"));
}

TEST_F(SbPrn, CopiesGoToThePrinterOnlyWithWin7InTheMainIni) {
  const String savedIni = cv2_sIniFile;
  cv2_sIniFile = String((dir / "KVRCV2.INI").string());
  struct Case {
    const char* value;
    std::uint16_t handlerCopies;  // GetCopyCount after a dialog that chose 4 copies
    std::uint16_t printerCopies;
  };
  const Case cases[] = {{"WIN7", 4, 4}, {"WIN07", 4, 4}, {"win7", 4, 1}, {"", 4, 1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(IN_WritePrivateProfileString("WINDOWS", "BetriebSystem", c.value, cv2_sIniFile.GetStr()));
    utc_PrintHandler handler(&parent, 0, 0);
    ASSERT_TRUE(handler.ChangePrinter(String(UI_PDF_PRINTER)));
    EXPECT_EQ(handler.GetCopyCount(), 1) << c.value;
    ui_ScriptPrintDialog(ui_PrintDialogAnswer{true, 2, 5, 4});
    ASSERT_TRUE(handler.ShowPrinterDialog(String("x"), 0, 1, 1)) << c.value;
    EXPECT_EQ(handler.GetCopyCount(), c.handlerCopies) << c.value;
    EXPECT_EQ(handler.GetPrinter()->GetCopyCount(), c.printerCopies) << c.value;
    EXPECT_EQ(handler.GetFirstPage(), 2);
    EXPECT_EQ(handler.GetLastPage(), 5);
  }
  // A dialog that is not confirmed changes nothing.
  utc_PrintHandler handler(&parent, 0, 0);
  ASSERT_TRUE(handler.ChangePrinter(String(UI_PDF_PRINTER)));
  ui_ScriptPrintDialog(ui_PrintDialogAnswer{false});
  EXPECT_FALSE(handler.ShowPrinterDialog(String("x"), 3, 1, 1));
  EXPECT_EQ(handler.GetLastPage(), 0);
  cv2_sIniFile = savedIni;
}

TEST_F(SbPrn, WithoutParentTheHandlerHasNoPrinterAndStartsNothing) {
  utc_PrintHandler handler(nullptr, 0, 0);
  EXPECT_EQ(handler.GetPrinter(), nullptr);
  EXPECT_FALSE(handler.ChangePrinter(String(UI_PDF_PRINTER)));
  EXPECT_FALSE(handler.ShowPrinterDialog(String("x"), 0, 1, 1));
  EXPECT_FALSE(handler.DoSetup());
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(handler.StartPrinting(String("t"), String("j"), 0), nullptr);
  EXPECT_EQ(PrintJobState, PRINTJOB_PREPARING);
}

TEST_F(SbPrn, PaddedColumnsLineUpInTheLinePrintersFixedPitch) {
  LineSource source;
  source.lines = {String("Marke     Preis"), String("WWWWWWWWW 12345"), String("iiiiiiiii 67890")};
  EXPECT_EQ(PrintLines(&source), 3);
  std::map<std::string, pdf_check::Word> words;
  for (const pdf_check::Word& w : pdf_check::Words((dir / "liste.pdf").string())) words[w.text] = w;
  ASSERT_EQ(words.count("Preis") + words.count("12345") + words.count("67890"), 3u);
  EXPECT_NEAR(words["12345"].xMin, words["Preis"].xMin, 0.3);
  EXPECT_NEAR(words["67890"].xMin, words["Preis"].xMin, 0.3);
  // Nine wide and nine narrow letters take the same nine cells.
  const double wide = words["WWWWWWWWW"].xMax - words["WWWWWWWWW"].xMin;
  const double narrow = words["iiiiiiiii"].xMax - words["iiiiiiiii"].xMin;
  EXPECT_NEAR(wide, narrow, 0.5);
  // A cell is a ninetieth of the printable width: ten cells from the line's start to its second column.
  const double cell = (words["Preis"].xMin - words["Marke"].xMin) / 10;
  Printer pdf{String(UI_PDF_PRINTER)};
  EXPECT_NEAR(cell, (pdf.GetOutputSize().width / 90) * 72.0 / 254.0, 0.1);
}

TEST_F(SbPrn, WithoutASystemPrinterListsPrintOnThePdfPrinter) {
  if (Printer::GetPrinterNames().size() > 1) GTEST_SKIP() << "this machine has a system printer";
  utc_PrintHandler handler(&parent, 0, 0);
  ASSERT_NE(handler.GetPrinter(), nullptr);
  EXPECT_EQ(handler.GetPrinter()->GetName(), String(UI_PDF_PRINTER));
  ui_ScriptPrintDialog(ui_PrintDialogAnswer{true, 1, 9999, 1});
  EXPECT_TRUE(handler.ShowPrinterDialog(String("Liste"), 0, 1, 1));
  ASSERT_NE(handler.StartPrinting(String("Liste"), String("liste"), 0), nullptr);
  Printer* printer = handler.GetPrinter();
  ASSERT_TRUE(printer->StartPage());
  printer->DrawText(Point{0, 0}, String("ohne Drucker"));
  ASSERT_TRUE(printer->EndPage());
  handler.FinishPrinting();
  EXPECT_NE(pdf_check::PdfText((dir / "liste.pdf").string()).find("ohne Drucker"), std::string::npos);
}

TEST_F(SbPrn, AJobWhoseFileCannotBeWrittenSaysWhy) {
  LineSource first = LineSource::Numbered(3);
  EXPECT_EQ(PrintLines(&first), 3);
  const std::string before = pdf_check::Bytes((dir / "liste.pdf").string());
  ui_ScriptBoxAnswer(BOXRET_OK);
  {
    LineSource second = LineSource::Numbered(5);
    pdf_check::FileSizeLimit full(1000);
    (void)PrintLines(&second);
  }
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_NE(ui_BoxLog()[0].text.find("konnte nicht geschrieben werden"), std::string::npos) << ui_BoxLog()[0].text;
  EXPECT_EQ(pdf_check::Bytes((dir / "liste.pdf").string()), before);

  // A job into a folder that does not exist is not started, and the box says why.
  ui_PdfPrinterSettings().directory = (dir / "fehlt").string();
  ui_ScriptBoxAnswer(BOXRET_OK);
  LineSource third = LineSource::Numbered(2);
  EXPECT_EQ(PrintLines(&third), RC_CANCEL);
  ASSERT_EQ(ui_BoxLog().size(), 2u);
  EXPECT_NE(ui_BoxLog()[1].text.find("Der Ordner existiert nicht"), std::string::npos) << ui_BoxLog()[1].text;
}

}  // namespace
