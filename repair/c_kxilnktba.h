// The outside calculation of a repair list: its cost estimate kept as a PDF
// in the case (text block "$$FI_ÜBERNAHME*PDF$$"), its net repair cost
// taken from the calculation's print rows in the currency of the list, and
// showing the PDF in the configured viewer.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;
struct t_NdKVRRTab;

// The name of the take-over text block (Windows-1252 bytes).
extern const char* const KXILN_TAKEOVER_NAME;

class c_kxilnKTBA {
 public:
  // Binds the case tree and takes its take-over row, when there is one.
  explicit c_kxilnKTBA(t_NdKVRRKAKT* tree);

  bool HasPdf() const { return !m_pdf.empty(); }
  const std::string& Pdf() const { return m_pdf; }
  // Reads the PDF file into the object and deletes the file in every case.
  // 0; 3 when the file cannot be read (the object then holds no PDF).
  RC TakeOverFile(const std::string& path);
  // Writes the object into the case tree: the take-over row is created or
  // replaced, or removed when the object holds no PDF. 0; 3 no tree; 9.
  RC WriteBack();
  // The net repair cost of the outside calculation from the print rows of
  // the case tree (block-99 variables), in the currency mode `currencyMode`:
  // amounts in the other currency are converted. 0 with *net; 100 when the
  // rows give no net cost; 3 when the currency is unknown or cannot be
  // converted (*error says so, nothing is taken).
  RC ReadSums(std::int32_t currencyMode, double* net, std::string* error) const;
  // Shows the PDF in the viewer named in the INI file and waits until it is
  // closed; the temporary file is private and deleted afterwards. 0; 3 with
  // the viewer's error text.
  RC ShowPdf(const std::string& iniFile, std::string* error) const;
  // Printing the PDF and making it from the case's cost estimate belong to
  // the print layer, which this build does not wire yet (RC_NOTWIRED).
  RC PrintPdf() const;
  RC MakePdf(std::string* path) const;

 private:
  t_NdKVRRTab* FindTakeOverRow() const;

  t_NdKVRRKAKT* m_tree;
  std::string m_pdf;
};
