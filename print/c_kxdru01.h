// The print dialog: which documents of the valuation and inspection prints
// are printed for one case or a list of cases, with which options, how many
// copies and on which printer; then print, preview or PDF and mail.
//
// The choices change only through the click handlers, the set-up from the
// cases and the user's defaults (InitAuswahl) and the print run, which
// clears the document choices after a successful run. The number of copies
// is always 1 to 99: a text outside that range is refused where it is typed
// and the last valid number stays.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/c_numfield.h"

class Printer;
class c_KXEVDP01;
class c_KX_Druck;
struct t_NdKVRRKAKT;

// The recorded choices of the dialog.
struct t_DruckOptionen {
  std::array<bool, 90> box{};   // check boxes and radios by control id
  bool bPgfb = false;           // box 29 without box 58
  bool bOhneUrkundenNr = true;  // radio 53
  bool bEinkauf = true;         // radios 55 and 60
  bool bWiederbeschaffung = false;  // radios 60 and 61
  std::int32_t nArtWertangabe = 0;  // radios 49 to 52: 1, 2, 3, 0
  std::int32_t nWaehrung = 1;       // radios 69 (2) and 70 (1)
  std::int16_t nKopien = 1;
  void Init();
};

// One chosen case: the case number and its expert-certificate flag.
struct t_DruckAz {
  std::string az;
  std::string urkunde;
};

// True when the case tree (or, without one, some case of the list) has the
// tax code in KAFZ_KZ_STEU, resp. the vehicle kind in KAFH_FZA_MA_2.
bool Dru_HatSteuerKz(const char* code, const t_NdKVRRKAKT* tree, const std::vector<std::string>& cases);
// The PDF file name of a case number: only letters, digits and "-_[]~'".
std::string Dru_PdfDateiname(const std::string& az);
bool Dru_HatFahrzeugart(std::int32_t kind, const t_NdKVRRKAKT* tree, const std::vector<std::string>& cases);

class c_KXDRU01 : public c_SpinFieldHdl {
 public:
  c_KXDRU01(Window* parent, const std::vector<std::string>& cases, t_NdKVRRKAKT* tree);
  ~c_KXDRU01() override;

  // The set-up's code when it failed (the dialog is not shown), else the
  // code the dialog ended with: 0 closed, or the print run's error.
  RC Run();

  std::int32_t ClickCheckBox(Window* box);
  std::int32_t ClickRadioButton(Window* radio);
  std::int32_t ClickDrucken(Window* button);
  std::int32_t ClickDruckerEinrichten(Window* button);
  std::int32_t KopienVerlassen(Window* field);
  void UpdateButtons();
  void UpdateGfbOptionen();
  RC InitAuswahl(const std::vector<std::string>& cases);
  // The print run: direct (print, PDF) or preview; the PDF/mail dialog or null.
  RC Drucken(bool direct, c_KXEVDP01* pdf);

  const t_DruckOptionen& Optionen() const { return m_opt; }
  std::uint16_t AnzahlDokumente() const { return m_nDokumente; }
  const std::vector<t_DruckAz>& Faelle() const { return m_faelle; }
  bool IsChecked(std::uint16_t id) const;
  bool IsEnabled(std::uint16_t id) const;
  // Folder of the PDF files of a PDF run without the PDF/mail dialog (tests).
  void SetPdfOrdner(const std::string& folder) { m_sPdfOrdner = folder; }

 private:
  void Check(std::uint16_t id, bool on);
  void Enable(std::uint16_t id, bool on);
  void SetzeEinzelAz();
  RC DruckeFall(c_KX_Druck& druck, const std::string& az, bool direct);
  bool Weiter(RC rc) const;

  t_DruckOptionen m_opt;
  std::uint16_t m_nDokumente = 0;
  Window* m_pParent;
  std::vector<t_DruckAz> m_faelle;
  bool m_bRegel = false;
  bool m_bDiff = false;
  t_NdKVRRKAKT* m_pTree;
  std::string m_sEinzelAz;
  std::unique_ptr<Printer> m_pDrucker;
  RC m_nInitRc = RC_OK;
  std::string m_sPdfOrdner;
};
