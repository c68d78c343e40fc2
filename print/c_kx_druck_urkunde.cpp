// The copy of a certificate printed to PDF: the watermark document of the
// reference data laid over the printed certificate, so that the file kept
// for the customer is marked as the program's copy.
#include <filesystem>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/utc_string.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_pdf.h"
#include "platform/ui/ui_printer.h"
#include "print/c_kx_druck.h"
#include "tables/kvrrxlai.h"

RC c_KX_Druck::LeseWasserzeichenAusDB(const std::string& path) {
  std::int32_t ta = -1;
  RC rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  t_KVRRXLAI row{};
  row.XLAI_TEXT.mode = BLOB_FILE;
  row.XLAI_TEXT.fileName = path.c_str();
  rc = sql_KVRRXLAI_CRead(cv2_lDbIdCd1, " where XLAI_ANW_KURZ = 'DRU '", &row);
  (void)sql_KVRRXLAI_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  return rc;
}

void c_KX_Druck::MakeUrkundenkopie() {
  const std::int16_t kind = GetDokumentArt();
  if (kind < 30 || kind > 41 || m_bOhneUrkundenNr || m_bWiederholung || !m_bPdf || m_pPrinter == nullptr) return;
  const std::string certificate = m_pPrinter->GetPrintFile();
  if (certificate.empty() || !std::filesystem::exists(certificate)) return;
  // The watermark goes into a file of its own beside the certificate; a
  // missing watermark row leaves the certificate as it is, without message.
  std::string watermark;
  if (ui_PdfTempBeside(certificate, &watermark) != 0) return;
  if (LeseWasserzeichenAusDB(watermark) == RC_OK && std::filesystem::file_size(watermark) > 0) {
    ui_PdfDocument doc;
    if (!(doc.Open(certificate) && doc.Overlay(watermark) && doc.Save(certificate))) {
      utc_String text;
      (void)text.PrintfRes(4473, 63, doc.GetError().c_str());
      (void)ErrorBox(m_pParent, BOX_OK, text).Execute();
    }
  }
  std::error_code ec;
  std::filesystem::remove(watermark, ec);
}
