// PDF output: the program's PDF printer (platform/ui/ui_pdf.h) set up for
// one job, and the written file given its document properties and
// protection. A caller constructs a c_sbPDF (with the file's path or a new
// temporary name), calls SetzePdfStandard, prints on the printer named
// UI_PDF_PRINTER, calls SetzeAppDokumentEigenschaften (or
// SetzeDokumentEigenschaften) and destroys the object, which resets the
// printer's file-name options.
//
// Also the start-up and shut-down of the PDF printer (sb_InitPdf,
// sb_DeInitPdf), wired into the base initialisation by sb_WirePdfInit.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"

class Window;

// The version our PDF printer reports (the creator text ends ", PDF" and it).
constexpr std::uint16_t SB_PDF_VERSION = 300;

class c_sbPDF {
 public:
  c_sbPDF(Window* parent, const String* sPdfFilePath);
  virtual ~c_sbPDF();
  c_sbPDF(const c_sbPDF&) = delete;
  c_sbPDF& operator=(const c_sbPDF&) = delete;

  std::uint16_t SetzePdfStandard(std::int32_t lOptions);
  std::uint16_t LoeschePdfStandard();
  std::uint16_t SetzeDokumentEigenschaften(String sTitle, String sSubject, String sAuthor, String sCreator,
                                           std::int32_t lOptions, const String* psDocPath, bool encrypt);
  std::uint16_t SetzeAppDokumentEigenschaften(const String* psDocPath);
  String SQL_Read_KVHE();
  String GetPdfFilePath() const { return m_sFilePath; }
  const String& GetFolder() const { return m_sFolder; }

 private:
  void InitPdfVars();
  void ShowError(const std::string& text);

  String m_sGivenPath;
  String m_sFolder;
  String m_sFilePath;
  std::uint8_t m_bJpegCompression = 0;
  std::uint16_t m_nJpegLevel = 0;
  std::int32_t m_lResolution = 0;
  std::uint8_t m_bPageCompression = 0;
  std::uint8_t m_bFontEmbedding = 0;
  String m_sWatermarkText;
  String m_sWatermarkFont;
  std::uint16_t m_nWatermarkSize = 0;
  std::uint16_t m_nWatermarkOrientation = 0;
  std::uint32_t m_lWatermarkColor = 0;
  std::int32_t m_lWatermarkX = 0;
  std::int32_t m_lWatermarkY = 0;
  std::uint8_t m_bWatermarkForeground = 0;
  Window* m_parent;
};

// Start-up and shut-down of the PDF printer: sb_InitPdf (quiet flag, COM
// flag) is true when the printer is ready; with "-NoPDF" it does nothing
// and is false. sb_ReInitPdfDocPtr and sb_GetPrinterVersion as the print
// services call them.
bool sb_InitPdf(int quiet, int com);
void sb_DeInitPdf();
bool sb_ReInitPdfDocPtr();
std::uint16_t sb_GetPrinterVersion();
// Wires sb_InitPdf and sb_DeInitPdf into the base initialisation (ut_WirePdf).
void sb_WirePdfInit();

// Seams to the parts that know the installation: the company name of the
// logged-on user's dealer (table KVRRKVHE) and the login name. Until wired,
// each call reports RC_NOTWIRED once (ut_NotWired) and the name is empty.
//
// The owner password of the written files is the installation's: the main
// INI's [PDF] OwnerPasswordFile names a file (a relative name is taken from
// the INI's folder) whose first line it is; the file must be a regular file
// that others cannot read and the group cannot change. Without a usable one
// the files get their properties but no protection. Wiring the seams or
// shutting the printer down makes the next job read the password again.
struct sb_PdfSeams {
  RC (*readCompany)(String* name) = nullptr;
  String (*loginName)() = nullptr;
};
void sb_WirePdfSeams(const sb_PdfSeams& seams);
