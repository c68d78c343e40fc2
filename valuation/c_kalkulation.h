// The price calculation of a case: its cost bundle (the case's value
// factors summed per cost kind, as stored, net or gross) and the price
// model on top of it (sale and purchase price as net/gross amounts, tax
// kind, repair shares, additional expense, stock days).
//
// What always holds:
// - Every figure is computed afresh from the case tree at the time of the
//   call; nothing is cached but the prices, which the setters change.
// - The only writes into the case tree are the factor calculator's
//   stock-day figures KAFZ_TAGE_FKL and KAFZ_TAGE_KVR, filled when NULL.
// - In a net case (the net-price rule) prices and factor sums are net
//   amounts, otherwise gross; a bundle in net or gross mode converts at
//   the process-wide calculation VAT rate.
#pragma once

#include <cstdint>

struct t_NdKVRRKAKT;
struct t_KVRRKAWF;
class c_CalcWbf;

// The process-wide calculation VAT rate, a fraction: 0.16 until the
// calculation dialog sets it from the case.
void SetMwstSatzKalkulation(double rate);
double GetMwstSatzKalkulation();

// A money value held net and gross at a VAT rate (a fraction).
struct t_KalkBetrag {
  double satz = 0;
  double netto = 0;
  double brutto = 0;
  bool bruttoGegeben = false;

  void SetNetto(double x) { netto = x, brutto = (satz + 1) * x, bruttoGegeben = false; }
  void SetBrutto(double x) { brutto = x, netto = x / (satz + 1), bruttoGegeben = true; }
  void Set(double x, bool netCase) { netCase ? SetNetto(x) : SetBrutto(x); }
  double Primaer() const { return bruttoGegeben ? brutto : netto; }
  double Mwst() const { return brutto - netto; }
};

bool IstBestandOderVerkauft(int status);
bool IstVerkauft(int status);

// The cost bundle: the case's value factors of one factor group per cost
// kind (0 costs, 1 profit, 2 commission, 3 warranty, 4 depreciation, 99
// all) on one price basis. Mode 0 answers as stored, 1 net, 2 gross.
class c_KalkulationHS {
 public:
  c_KalkulationHS(t_NdKVRRKAKT* tree, std::int8_t group, int mode);
  c_KalkulationHS(const c_KalkulationHS&) = delete;
  c_KalkulationHS& operator=(const c_KalkulationHS&) = delete;
  ~c_KalkulationHS();

  void SetBasis(double x) { basis_ = x; }
  double GetBasis() const { return basis_; }
  int GetModus() const { return mode_; }

  double GetEinmaligeFaktoren() const;
  double GetEinmaligeKosten() const { return ByMode(Summe(true, 0, 0)); }
  double GetEinmaligeGewinne() const { return ByMode(Summe(true, 0, 1)); }
  double GetEinmaligeGarantiekosten() const { return ByMode(Summe(true, 0, 3)); }
  double GetProvisionHS() const;
  double GetWHFaktoren(std::uint16_t days) const;
  double GetWHKosten(std::uint16_t days) const { return ByMode(Summe(false, days, 0)); }
  double GetWHGewinne(std::uint16_t days) const { return ByMode(Summe(false, days, 1)); }
  double GetWHGarantiekosten(std::uint16_t days) const { return ByMode(Summe(false, days, 3)); }
  double GetWHWertverlust(std::uint16_t days) const { return ByMode(Summe(false, days, 4)); }
  double GetMaxHandelsspanne() const;
  bool IstNettoHS() const;
  double GetFaktor(const t_KVRRKAWF& row, std::uint16_t days) const;

  // The case's net-price rule, whatever the mode.
  bool IstNettoFall() const;
  // Stock days of the all-categories item: target for the price basis,
  // actual, and maximum (-9999 when not determinable).
  std::int16_t GetSollStandtage() const;
  std::int16_t GetIstStandtage() const;
  std::int16_t GetMaxStandtage() const;
  // The commission as a net amount: the seller's own (records or rules)
  // for the seller of a sold case or a holder of right 8029, else the
  // planned commission of the value factors.
  double GetProvisionNetto() const;
  int GetStatus() const { return status_; }
  t_NdKVRRKAKT* GetTree() const { return tree_; }

 private:
  // The sum of the matching factor rows as stored; -1e38 without a case.
  double Summe(bool einmalig, std::uint16_t days, int kind) const;
  double Netto(double stored) const;
  double Brutto(double stored) const;
  double ByMode(double stored) const;

  t_NdKVRRKAKT* tree_;
  std::int8_t group_;
  int mode_;
  int status_ = 1;
  double basis_ = 0;
  c_CalcWbf* calc_ = nullptr;
};

// The price model of a case on a cost bundle it does not own.
class c_Kalkulation {
 public:
  c_Kalkulation(t_NdKVRRKAKT* tree, c_KalkulationHS* hs);
  virtual ~c_Kalkulation() = default;
  c_Kalkulation(const c_Kalkulation&) = delete;
  c_Kalkulation& operator=(const c_Kalkulation&) = delete;

  virtual std::int16_t GetStandtage() const = 0;

  double GetVk() const { return netto_ ? vk_.netto : vk_.brutto; }
  double GetEk() const { return netto_ ? ek_.netto : ek_.brutto; }
  // Sets a price as net in a net case, else gross; -1 as indicator gives 0.
  void SetVk(double value, std::int16_t ind);
  void SetEk(double value, std::int16_t ind);
  bool IstNetto() const { return netto_; }
  int GetStatus() const { return status_; }
  char GetSteuerArt() const { return steuerArt_; }
  void SetSteuerArt(char c) { steuerArt_ = c == 'D' ? 'D' : 'R'; }
  bool IstIKostenAufHS() const { return iKostenAufHS_; }
  c_KalkulationHS* GetHS() const { return hs_; }
  double GetZusatzaufwand() const { return zusatzaufwand_; }

  // Repair shares (value times percentage / 100) with and without the
  // trade-margin condition, and the planned-repair flag.
  double GetIKostenSoll() const { return iKostenAufHS_ ? AnteilSoll() : 0; }
  double GetIKostenIst() const { return iKostenAufHS_ ? AnteilIst() : 0; }
  double AnteilSoll() const { return insWeS_ * prInsWe_ / 100; }
  double AnteilIst() const { return insWeI_ * prInsWe_ / 100; }
  bool IstSollBasis() const { return sollBasis_; }

  // Sale price as stored less the repair share (actual when sold).
  double GetVkAbzglIKosten() const;
  double GetVkNetto() const;
  double GetMargeNachSteuer() const;
  double GetMwstVk() const { return vk_.Mwst(); }
  double GetMwstEk() const { return ek_.Mwst(); }
  double GetVkNettoBetrag() const { return vk_.netto; }
  double GetEkNetto() const { return ek_.netto; }
  double GetDifferenzVkEk() const { return GetVk() - GetEk(); }

  double GetWHFaktoren(std::uint16_t days) const;
  double GetWHKosten(std::uint16_t days) const { return hs_->GetWHKosten(days); }
  double GetWHGewinne(std::uint16_t days) const { return hs_->GetWHGewinne(days); }
  double GetWHGarantiekosten(std::uint16_t days) const { return hs_->GetWHGarantiekosten(days); }
  double GetWHWertverlust(std::uint16_t days) const { return hs_->GetWHWertverlust(days); }
  // The same for the model's own stock days.
  double GetWHFaktoren() const { return GetWHFaktoren(Tage()); }
  double GetWHKosten() const { return GetWHKosten(Tage()); }
  double GetWHGewinne() const { return GetWHGewinne(Tage()); }
  double GetWHGarantiekosten() const { return GetWHGarantiekosten(Tage()); }
  double GetWHWertverlust() const { return GetWHWertverlust(Tage()); }
  double GetFaktor(const t_KVRRKAWF& row) const { return hs_->GetFaktor(row, Tage()); }

 protected:
  // The stock days as the bundle takes them: -9999 becomes a large
  // unsigned count, as the recurring factors are still asked.
  std::uint16_t Tage() const { return static_cast<std::uint16_t>(GetStandtage()); }

 private:
  void LadeFallwerte(t_NdKVRRKAKT* tree);
  void GibBasis();

  c_KalkulationHS* hs_;
  bool netto_ = false;
  int kind_ = 0;
  int status_ = 1;
  char steuerArt_ = 'R';
  bool iKostenAufHS_ = false;
  t_KalkBetrag vk_;
  t_KalkBetrag ek_;
  double insWeS_ = 0, insWeI_ = 0, prInsWe_ = 0;
  bool sollBasis_ = true;
  double zusatzaufwand_ = 0;
};

// A price model whose stock days follow a mode: 0 target, 1 actual,
// 2 maximum (any other gives 0).
class c_KalkulationStandtage : public c_Kalkulation {
 public:
  c_KalkulationStandtage(t_NdKVRRKAKT* tree, c_KalkulationHS* hs, int mode);
  std::int16_t GetStandtage() const override;
  int GetStandtageArt() const { return mode_; }
  void SetStandtageArt(int mode) { mode_ = mode; }

 private:
  int mode_;
};

// Target stock days, or actual ones for a vehicle in stock or sold.
class c_KalkulationStandtageAuto : public c_KalkulationStandtage {
 public:
  c_KalkulationStandtageAuto(t_NdKVRRKAKT* tree, c_KalkulationHS* hs);
};
