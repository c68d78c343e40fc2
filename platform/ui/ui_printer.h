// Printers, print jobs and the print dialogs of the windowing layer.
//
// A Printer is one printer of the system, or the program's PDF printer
// (UI_PDF_PRINTER), which writes each job into the PDF file that the PDF
// layer (ui_pdf.h) names next. Drawing happens between StartPage and
// EndPage in tenths of a millimetre, measured from the printable area's top
// left corner. A printer made for a preview page records the drawing instead
// (ui_preview.h).
//
// The job set-up block that GetJobSetup hands out and SetJobSetup takes
// back: bytes 0-1 its length, the printer's name at byte 4 (256 bytes), the
// device name at 260 (256), the port at 516 (32), the driver at 548 (256), the
// driver data at 804: the name again (32 bytes) and the settings as
// "key=value" lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tools/tl_link.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_types.h"

class Window;
struct ui_PrinterImpl;

// The name of the program's PDF printer.
constexpr const char* UI_PDF_PRINTER = "CVII PDF Converter";

// Printer error codes (GetError): 1 the job was aborted by the device, 2 a
// page could not be written, 3 the output could not be opened.
constexpr std::uint16_t PRINTER_ERR_ABORTED = 1;
constexpr std::uint16_t PRINTER_ERR_PAGE = 2;
constexpr std::uint16_t PRINTER_ERR_OPEN = 3;

class Printer {
 public:
  // The system's default printer (no name, so not valid, when there is none).
  Printer();
  // The printer of that name; an unknown name gives a printer without name.
  explicit Printer(const String& name);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // The system's printers and the PDF printer.
  static std::vector<String> GetPrinterNames();
  static String GetDefaultPrinterName();

  const String& GetName() const;
  bool IsValid() const { return !GetName().IsEmpty(); }

  // Job set-up block (layout above). SetJobSetup switches to the block's
  // printer and takes its settings; false (nothing changed) for a block that
  // is malformed or names an unknown printer.
  std::vector<std::uint8_t> GetJobSetup() const;
  bool SetJobSetup(const std::vector<std::uint8_t>& block);
  // Takes the other printer's properties (copies, collate, print file).
  bool SetPrinterProps(const Printer& other);

  void SetCopyCount(std::uint16_t copies, bool collate);
  std::uint16_t GetCopyCount() const;
  bool IsCollateCopy() const;
  // Output into this PDF file instead of the device (empty: the device; the
  // PDF printer then writes the PDF layer's next file).
  void SetPrintFile(const std::string& path);
  const std::string& GetPrintFile() const;

  // The job. StartJob calls the start link inside, EndJob the end link.
  // AbortJob stops the output and removes a file the job was writing; the
  // job then ends (end link) with the EndJob that follows, which gives false.
  bool StartJob(const String& jobName);
  bool EndJob();
  bool AbortJob();
  bool IsJobActive() const;
  // The file the running or last job writes ("" for a device). Its pages go
  // to a temporary file beside it; EndJob puts them in place (appended with
  // PDF_OPT_CONCATENATE), and only when the written file is whole.
  const std::string& GetJobFile() const;
  bool StartPage();
  bool EndPage();
  std::uint16_t GetError() const;
  // Why the last job's file could not be written, in German ("" otherwise).
  const std::string& GetErrorText() const;

  Link SetStartPrintHdl(const Link& link);
  Link SetEndPrintHdl(const Link& link);
  Link SetErrorHdl(const Link& link);
  const Link& GetErrorHdl() const;

  // Page geometry in tenths of a millimetre: the printable area and the paper.
  Size GetOutputSize() const;
  Size GetPaperSize() const;
  Size GetOutputSizePixel() const;
  Size PixelToTenthMM(const Size& pixels) const;

  // Drawing (inside a page): state, text and lines, in tenths of a millimetre.
  void Push();
  void Pop();
  // The font with the character cell height given in tenths of a millimetre.
  void SetFont(const Font& font, const Size& cell);
  void SetPen(const Pen& pen);
  void DrawText(const Point& pos, const String& text);
  void DrawLine(const Point& from, const Point& to);
  std::int32_t GetTextWidth(const String& text) const;
  Size GetTextSize(const String& text) const;

  ui_PrinterImpl* Impl() const { return m_impl.get(); }

 private:
  std::unique_ptr<ui_PrinterImpl> m_impl;
};

// The print dialog: printer, copies and page range.
class PrintDialog {
 public:
  PrintDialog(Window* parent, Printer* printer);
  void SetText(const String& title) { m_title = title; }
  void SetCopyCount(std::uint16_t n) { m_copies = n; }
  void SetFirstPage(std::uint16_t n) { m_first = n; }
  void SetLastPage(std::uint16_t n) { m_last = n; }
  void EnableRange(bool on) { m_range = on; }
  bool IsRangeEnabled() const { return m_range; }
  std::uint16_t GetCopyCount() const { return m_copies; }
  std::uint16_t GetFirstPage() const { return m_first; }
  std::uint16_t GetLastPage() const { return m_last; }
  bool IsCollateChecked() const { return m_collate; }
  // True when confirmed; the printer then is the one chosen.
  bool Execute();

 private:
  Window* m_parent;
  Printer* m_printer;
  String m_title;
  std::uint16_t m_copies = 1;
  std::uint16_t m_first = 1;
  std::uint16_t m_last = 9999;
  bool m_range = true;
  bool m_collate = false;
};

// The printer set-up dialog (page size and orientation of the printer).
class PrinterSetupDialog {
 public:
  PrinterSetupDialog(Window* parent, Printer* printer) : m_parent(parent), m_printer(printer) {}
  void SetText(const String& title) { m_title = title; }
  bool Execute();

 private:
  Window* m_parent;
  Printer* m_printer;
  String m_title;
};

// Test mode for both dialogs, like the box script of ui_box.h: each dialog
// takes the next scripted answer (confirmed or not, and for a confirmed
// print dialog its pages and copies) instead of asking anyone. Without a
// script and without a GUI a dialog is not confirmed.
struct ui_PrintDialogAnswer {
  bool confirm = false;
  std::uint16_t first = 1;
  std::uint16_t last = 9999;
  std::uint16_t copies = 1;
};
void ui_ScriptPrintDialog(const ui_PrintDialogAnswer& answer);
void ui_ClearPrintDialogScript();
