// The valuation printout of one case: the valuation figures, the vehicle
// and its condition, the price with its VAT wording by country and taxation,
// and the case's equipment as a table, printed through a stored form layout
// of the form printer's query.
//
// The printout reads the case tree it is given and never writes it.
// Amounts reach the layout as texts in the program's locale (two decimals,
// thousands separators), since the report engine prints a value as its text.
#pragma once

#include <cstdint>
#include <string>

#include "print/c_kxform01.h"

struct t_NdKVRRKAKT;
struct t_NdKVRRTab;

// The eight amounts of the report: net and gross purchase value, net and
// gross forecast purchase value, net and gross sales value, net and gross
// forecast sales value.
struct c_BewPreise {
  double dEkNetto = 0, dEkBrutto = 0, dP4Netto = 0, dP4Brutto = 0;
  double dVkNetto = 0, dVkBrutto = 0, dP1Netto = 0, dP1Brutto = 0;
  // From the case's valuation row and the two forecast values.
  void Fill(const t_NdKVRRKAKT* tree, double forecastP4, double forecastP1);
};

class c_KXBEWD01 : public c_KXFORM01 {
 public:
  c_KXBEWD01(Window* parent, const t_NdKVRRKAKT* tree);

  void SetDruckArt(std::int16_t kind) { m_nDruckArt = kind; }
  void SetPreisBasis(std::int32_t basis) { m_nPreisBasis = basis; }
  void SetSteuerModus(std::int32_t mode) { m_nSteuerModus = mode; }
  // Option flags 1 to 8 of the print dialog.
  void SetOption(int flag, bool on) {
    if (flag >= 1 && flag <= 8) m_options[flag - 1] = on ? 1 : 0;
  }

  // Prints or exports the layout (print target of the print layer; a PDF
  // file target writes `exportPath`). False when the printout has no case
  // (message 4485/9) or the print failed.
  bool PrintFormular(const String& layout, enPrintTarget target, std::int32_t copies, const String& exportPath);

  // The shown price and its VAT for the document (forecast value for the
  // forecast documents).
  void CalcPriceAndVat(double forecast);
  double GetShownPrice() const { return m_dPreis; }
  double GetShownVat() const { return m_dMwst; }
  // The VAT wording of the price and the VAT note under it.
  std::string VatText() const;
  std::string VatNote() const;

  std::int32_t GetVarSet() override;
  std::int32_t GetFieldSet(const String& table) override;
  std::uint16_t ProjectHook(String) override { return 0; }

 private:
  bool IsRegular() const;
  bool IsPoland() const;

  const t_NdKVRRKAKT* m_pTree;
  std::int16_t m_nDruckArt = 0;
  std::int32_t m_nPreisBasis = 0;
  std::int32_t m_nSteuerModus = 0;
  std::uint8_t m_options[8] = {};
  double m_dPreis = 0;
  double m_dMwst = 0;
  const t_NdKVRRTab* m_pAusstattung = nullptr;  // next equipment row of the table
};
