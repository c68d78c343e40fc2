// The program's PDF printer and PDF documents.
//
// The PDF printer (UI_PDF_PRINTER of ui_printer.h) is our own: a job printed
// on it is written by Qt's PDF writer into the file that the driver settings
// below name. The settings are process-wide, like those of a printer driver:
// every job on the PDF printer uses them until they are changed.
//
// A PDF document opens a written file, takes new document properties,
// another file laid over its pages, and encryption with permissions, and
// saves it. The work is done in-process by libqpdf, so no password ever
// stands on a command line.
//
// Every file written here is written whole or not at all: the output goes
// into a new temporary file in the target's folder (created exclusively),
// is read back, synced and then renamed over the target. A failure leaves
// the target as it was and gives a German text that says why.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tools/tl_string.h"

class QPDF;

// File-name option bits of the PDF printer.
constexpr std::uint32_t PDF_OPT_NOPROMPT = 1;
constexpr std::uint32_t PDF_OPT_USEFILENAME = 2;     // write to the default file name
constexpr std::uint32_t PDF_OPT_CONCATENATE = 4;     // append to an existing file
constexpr std::uint32_t PDF_OPT_WATERMARK = 32;      // draw the watermark on every page
constexpr std::uint32_t PDF_OPT_BROADCAST = 64;

struct ui_PdfWatermark {
  String text;
  String font;
  std::uint16_t size = 0;         // points
  std::uint16_t orientation = 0;  // degrees
  std::uint32_t color = 0;        // 0x00BBGGRR
  std::int32_t x = 0;             // position, tenths of a millimetre; negative counts from the right or bottom
  std::int32_t y = 0;
  bool foreground = true;
};

struct ui_PdfSettings {
  std::string directory;   // folder of the written files
  std::string fileName;    // full path of the next file (with PDF_OPT_USEFILENAME)
  std::uint32_t options = 0;
  bool jpegCompression = true;
  std::uint16_t jpegLevel = 5;
  std::uint32_t resolution = 300;
  bool pageCompression = true;
  bool fontEmbedding = false;
  ui_PdfWatermark watermark;
};

// The PDF printer's settings; SetDefaultConfig makes the current ones the
// ones every later job uses (they take effect at once as well).
ui_PdfSettings& ui_PdfPrinterSettings();
// The file the next job on the PDF printer writes: the default file name
// with PDF_OPT_USEFILENAME, else the job name (characters that cannot be in
// a file name replaced by "_") with ".pdf" in the default folder.
std::string ui_PdfNextFile(const String& jobName);

// A new empty temporary file in the folder of path (so that a rename can
// replace path), created exclusively. 0 with *temp, or an errno.
int ui_PdfTempBeside(const std::string& path, std::string* temp);
// Puts the finished temporary file in place of path: it takes the mode of
// the file it replaces (a new file: 0666 less the umask), is synced and
// renamed. 0, or an errno; the temporary file is gone either way.
int ui_PdfCommit(const std::string& temp, const std::string& path);
// The German text of a failed write of path (errno err).
std::string ui_PdfWriteError(const std::string& path, int err);
// True when path is a whole PDF file: read without repairs, every page
// found. *pages (may be null) is its page count; *error the German reason
// otherwise.
bool ui_PdfCheck(const std::string& path, int* pages, std::string* error);
// Appends the pages of the file part to the file path; path keeps its
// document properties and is replaced only by a whole joined file.
bool ui_PdfAppend(const std::string& path, const std::string& part, std::string* error);

// A written PDF file to change. Every operation returns false on failure
// and then leaves the German error text in GetError; Save writes the file
// only when every step succeeded (the original stays as it was otherwise).
class ui_PdfDocument {
 public:
  ui_PdfDocument();
  ~ui_PdfDocument();
  ui_PdfDocument(const ui_PdfDocument&) = delete;
  ui_PdfDocument& operator=(const ui_PdfDocument&) = delete;

  bool Open(const std::string& path);
  void SetTitle(const String& text) { m_title = text; m_hasInfo = true; }
  void SetSubject(const String& text) { m_subject = text; m_hasInfo = true; }
  void SetAuthor(const String& text) { m_author = text; m_hasInfo = true; }
  void SetCreator(const String& text) { m_creator = text; m_hasInfo = true; }
  // Lays the first page of the other file over every page.
  bool Overlay(const std::string& otherPath);
  // Encrypts with AES-256; permissions is the standard security handler's
  // permission word (bit values 4 print, 8 modify, 16 copy, 32 annotate,
  // 256 fill in forms, 512 extract for accessibility, 1024 assemble,
  // 2048 print in high quality). An empty owner password is refused: it
  // would let every reader lift the permissions.
  bool Encrypt(const std::string& ownerPassword, const std::string& userPassword, std::int32_t permissions);
  bool Save(const std::string& path);
  const std::string& GetError() const { return m_error; }

 private:
  std::unique_ptr<QPDF> m_pdf;
  std::unique_ptr<QPDF> m_overlayPdf;
  std::string m_path;
  String m_title, m_subject, m_author, m_creator;
  bool m_hasInfo = false;
  std::string m_overlay;
  bool m_encrypt = false;
  std::string m_owner, m_user;
  std::int32_t m_permissions = 0;
  std::string m_error;

  bool ApplyInfo();
  bool ApplyOverlay();
};
