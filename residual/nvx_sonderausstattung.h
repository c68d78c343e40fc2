// The special equipment of a forecast's vehicle: one item per valid
// equipment block of the case text (kind, depreciation letters, new price
// gross and net in both currencies; a package may carry its price as a
// percentage of the list price) and eight running sums of the prices by
// depreciation kind, R (loses value like the vehicle) and T (follows a
// depreciation table).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "residual/nvx_qefparser.h"

namespace nvx {

// An amount in both currencies.
struct SBetrag {
  double euro = 0;
  double dm = 0;
  void SetEuro(double x);
  void SetDm(double x);
  // EUR when the marker starts with 'E', else DM.
  double Get(const std::string& marker) const;
};

class CSonderAusstattung {
 public:
  // Throws CNvxException (reason 30) when a mandatory token is missing.
  CSonderAusstattung(CQefSATokens& tokens, double vat, const std::string& currency);
  virtual ~CSonderAusstattung() = default;

  // 1 when the block that filled the tokens can become an item.
  static int Check(const CQefSATokens& tokens);
  void SetzePreis(double gross);
  // The depreciation letter for valuation and sums.
  char GetAbwertungsKz() const;
  char Art() const { return art_; }
  char AbwertungsKz() const { return abwertung_; }
  char AbwertungsKz2() const { return abwertung2_; }
  const std::string& PreisKz() const { return preisKz_; }
  const SBetrag& Brutto() const { return brutto_; }
  const SBetrag& Netto() const { return netto_; }

 protected:
  int SetzeWert(const std::string& value, int index);

  double vat_;
  std::string currency_;
  char abwertung_ = 0;
  char art_ = 0;
  char abwertung2_ = 0;
  std::string preisKz_;
  SBetrag brutto_;
  SBetrag netto_;
};

class CSonderAusstattungAlsPaket : public CSonderAusstattung {
 public:
  CSonderAusstattungAlsPaket(CQefSATokens& tokens, double vat, const std::string& currency, double listPrice);
  double Prozent() const { return prozent_; }

 private:
  double listPrice_;
  double prozent_ = 0;
};

class CSonderAusstattungListe {
 public:
  virtual ~CSonderAusstattungListe();
  // Index of the appended item; -1 for a null item.
  int Add(std::unique_ptr<CSonderAusstattung> item);
  int Anzahl() const { return static_cast<int>(items_.size()); }
  // The item at i, or null outside the list.
  const CSonderAusstattung* Item(int i) const;

  double TNettoDm() const { return tNettoDm_; }
  double TBruttoDm() const { return tBruttoDm_; }
  double TNettoEuro() const { return tNettoEuro_; }
  double TBruttoEuro() const { return tBruttoEuro_; }
  double RNettoDm() const { return rNettoDm_; }
  double RBruttoDm() const { return rBruttoDm_; }
  double RNettoEuro() const { return rNettoEuro_; }
  double RBruttoEuro() const { return rBruttoEuro_; }

 private:
  std::vector<std::unique_ptr<CSonderAusstattung>> items_;
  double tNettoDm_ = 0, tBruttoDm_ = 0, tNettoEuro_ = 0, tBruttoEuro_ = 0;
  double rNettoDm_ = 0, rBruttoDm_ = 0, rNettoEuro_ = 0, rBruttoEuro_ = 0;
};

class CQEFSonderAusstattungen : public CSonderAusstattungListe {
 public:
  // Drops the invalid blocks, then builds one item per block; 1.
  int CreateSonderausstattungen(CQefParser& parser, double vat, const std::string& currency, double listPrice);

 private:
  int ZaehleGueltigeBloecke(CQefParser& parser);
  CQefSATokens tokens_;
};

}  // namespace nvx
