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
//   the process-wide calculation VAT rate (c_Betrag).
#pragma once

#include <cstdint>

#include "valuation/c_betrag.h"
#include "valuation/c_wbf.h"

struct t_NdKVRRKAKT;
struct t_KVRRKAWF;

bool IstBestandOderVerkauft(int status);
bool IstVerkauft(int status);

// The cost bundle: the cost items of the case's value factors of one
// factor group (costs, profit, commission, warranty, depreciation, all) on
// one price basis. Mode 0 answers as stored, 1 net, 2 gross.
class c_KalkulationHS {
 public:
  c_KalkulationHS(t_NdKVRRKAKT* tree, std::int8_t group, int mode);
  c_KalkulationHS(const c_KalkulationHS&) = delete;
  c_KalkulationHS& operator=(const c_KalkulationHS&) = delete;

  void SetBasis(double x);
  double GetBasis() const { return m_alle.GetBasis(); }
  int GetModus() const { return mode_; }

  double GetEinmaligeFaktoren() const;
  double GetEinmaligeKosten() const { return ByMode(m_kosten, true, 0); }
  double GetEinmaligeGewinne() const { return ByMode(m_gewinn, true, 0); }
  double GetEinmaligeGarantiekosten() const { return ByMode(m_garantie, true, 0); }
  double GetProvisionHS() const;
  double GetWHFaktoren(std::uint16_t days) const;
  double GetWHKosten(std::uint16_t days) const { return ByMode(m_kosten, false, days); }
  double GetWHGewinne(std::uint16_t days) const { return ByMode(m_gewinn, false, days); }
  double GetWHGarantiekosten(std::uint16_t days) const { return ByMode(m_garantie, false, days); }
  double GetWHWertverlust(std::uint16_t days) const { return ByMode(m_wertverlust, false, days); }
  double GetMaxHandelsspanne();
  bool IstNettoHS() const;
  double GetFaktor(const t_KVRRKAWF& row, std::uint16_t days) const;

  // The case's net-price rule, whatever the mode.
  bool IstNettoFall() const { return m_wbf.IstNetto(); }
  // Stock days of the all-categories item: target for the price basis,
  // actual, and maximum (-9999 when not determinable).
  std::int16_t GetSollStandtage() const { return m_alle.GetSollStandtage(); }
  std::int16_t GetIstStandtage() const { return m_alle.GetIstStandtage(); }
  std::int16_t GetMaxStandtage() const { return m_alle.GetMaxStandtage(); }
  int GetStatus() const { return status_; }
  c_Wbf& GetWbf() { return m_wbf; }
  const c_WbfAlle& GetAlle() const { return m_alle; }

 private:
  double ByMode(const c_WbfNachKosten& item, bool once, std::uint16_t days) const;

  int mode_;
  int status_ = 1;
  c_Wbf m_wbf;
  c_WbfAlle m_alle;
  c_Provision m_provision;
  c_Gewinn m_gewinn;
  c_Kosten m_kosten;
  c_GarantieKosten m_garantie;
  c_Wertverlust m_wertverlust;
};

// The price model of a case on a cost bundle it does not own.
class c_Kalkulation {
 public:
  c_Kalkulation(t_NdKVRRKAKT* tree, c_KalkulationHS* hs);
  virtual ~c_Kalkulation() = default;
  c_Kalkulation(const c_Kalkulation&) = delete;
  c_Kalkulation& operator=(const c_Kalkulation&) = delete;

  virtual std::int16_t GetStandtage() const = 0;

  double GetVk() const { return netto_ ? vk_.GetNetto() : vk_.GetBrutto(); }
  double GetEk() const { return netto_ ? ek_.GetNetto() : ek_.GetBrutto(); }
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
  double GetMwstVk() const { return vk_.GetMwst(); }
  double GetMwstEk() const { return ek_.GetMwst(); }
  double GetVkNettoBetrag() const { return vk_.GetNetto(); }
  double GetEkNetto() const { return ek_.GetNetto(); }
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
  c_Betrag vk_{0, false};
  c_Betrag ek_{0, false};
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
