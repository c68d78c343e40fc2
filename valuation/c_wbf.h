// The cost items of a price calculation: one per cost kind (costs, profit,
// commission, warranty costs, depreciation, all kinds), each summing the
// matching value factors of the case for a price basis, once for the
// one-off factors and once for the recurring ones over a number of stock
// days, as stored (net in a net case, gross otherwise), net or gross. All
// items of one calculation share one value-factor handle, which binds the
// case tree to its factor calculator.
//
// Nothing here reports an error: without a factor calculator amounts are
// -1e38, actual and target stock days 0, maximum stock days -9999 and the
// maximum trade margin's result RC_FAIL. Every figure is computed afresh
// from the case tree at the call.
#pragma once

#include <cstdint>
#include <memory>

#include "base/ut_rc.h"
#include "valuation/c_kxsdwbf.h"

class c_CalcWbf;
class c_kxgKVRRKFFZ_List;
struct t_NdKVRRKAKT;
struct t_KVRRKAWF;

constexpr double WBF_KEIN_BETRAG = -1e38;
constexpr std::int16_t WBF_KEINE_TAGE = -9999;

class c_Wbf {
 public:
  c_Wbf(t_NdKVRRKAKT* tree, std::uint8_t group);
  virtual ~c_Wbf();
  c_Wbf(const c_Wbf&) = delete;
  c_Wbf& operator=(const c_Wbf&) = delete;

  // The case's prices are net prices.
  bool IstNetto() const;
  double SummeFaktoren(bool once, double basis, std::uint16_t days, std::int8_t kind) const;
  double SummeFaktorenNetto(bool once, double basis, std::uint16_t days, std::int8_t kind) const;
  double SummeFaktorenBrutto(bool once, double basis, std::uint16_t days, std::int8_t kind) const;
  double BerechneFaktor(const t_KVRRKAWF* row, double basis, std::uint16_t days) const;
  double BerechneFaktorNetto(const t_KVRRKAWF* row, double basis, std::uint16_t days) const;
  double BerechneFaktorBrutto(const t_KVRRKAWF* row, double basis, std::uint16_t days) const;
  std::int16_t GetIstStandtage() const;
  std::int16_t GetSollStandtage(double basis);
  // The days after which the recurring factors have used up the margin;
  // the basis is not used (the calculator works on the case's prices).
  std::int16_t GetMaxStandtage(double basis) const;
  RC GetMaxHandelsspanne(double basis, double* result, bool flag);

  t_NdKVRRKAKT* GetAz() const { return m_pAz; }
  std::uint8_t GetFaktorGruppe() const { return m_nGruppe; }
  std::uint8_t GetFzgArt() const { return m_nFzgArt; }

 private:
  double Netto(double amount) const;
  double Brutto(double amount) const;

  t_NdKVRRKAKT* m_pAz;
  std::uint8_t m_nFzgArt = 5;
  std::uint8_t m_nGruppe;
  std::unique_ptr<c_CalcWbf> m_pCalc;
};

// A cost item: the factors of one cost kind (99 every kind) on a basis.
class c_WbfNachKosten {
 public:
  explicit c_WbfNachKosten(c_Wbf* wbf, std::int8_t kind = WBF_ALLE) : m_pWbf(wbf), m_nKosten(kind) {}
  virtual ~c_WbfNachKosten() = default;

  virtual double GetBetrag(bool once, std::uint16_t days) const;
  virtual double GetEinmalig() const { return GetBetrag(true, 0); }
  virtual double GetWiederkehrend(std::uint16_t days) const { return GetBetrag(false, days); }
  virtual double GetBetragNetto(bool once, std::uint16_t days) const;
  virtual double GetEinmaligNetto() const { return GetBetragNetto(true, 0); }
  virtual double GetWiederkehrendNetto(std::uint16_t days) const { return GetBetragNetto(false, days); }
  virtual double GetBetragBrutto(bool once, std::uint16_t days) const;
  virtual double GetEinmaligBrutto() const { return GetBetragBrutto(true, 0); }
  virtual double GetWiederkehrendBrutto(std::uint16_t days) const { return GetBetragBrutto(false, days); }

  void SetBasis(double basis) { m_dBasis = basis; }
  double GetBasis() const { return m_dBasis; }
  c_Wbf* GetWbf() const { return m_pWbf; }
  std::int8_t GetKosten() const { return m_nKosten; }
  std::int16_t GetIstStandtage() const { return m_pWbf->GetIstStandtage(); }
  std::int16_t GetSollStandtage() const { return m_pWbf->GetSollStandtage(m_dBasis); }
  std::int16_t GetMaxStandtage() const { return m_pWbf->GetMaxStandtage(m_dBasis); }

 protected:
  c_Wbf* m_pWbf;
  std::int8_t m_nKosten;
  double m_dBasis = 0;
};

class c_Kosten : public c_WbfNachKosten {
 public:
  explicit c_Kosten(c_Wbf* wbf) : c_WbfNachKosten(wbf, WBF_KOSTEN) {}
};

class c_Gewinn : public c_WbfNachKosten {
 public:
  explicit c_Gewinn(c_Wbf* wbf) : c_WbfNachKosten(wbf, WBF_GEWINN) {}
};

class c_GarantieKosten : public c_WbfNachKosten {
 public:
  explicit c_GarantieKosten(c_Wbf* wbf) : c_WbfNachKosten(wbf, WBF_GARANTIE) {}
};

class c_Wertverlust : public c_WbfNachKosten {
 public:
  explicit c_Wertverlust(c_Wbf* wbf) : c_WbfNachKosten(wbf, WBF_WERTVERLUST) {}
};

// Every kind; the commission is taken off apart, because the calculations
// may take it from another source.
class c_WbfAlle : public c_WbfNachKosten {
 public:
  explicit c_WbfAlle(c_Wbf* wbf) : c_WbfNachKosten(wbf, WBF_ALLE) {}
  virtual double GetEinmaligOhneProvision() const;
  virtual double GetWiederkehrendOhneProvision(std::uint16_t days) const;
  virtual double GetEinmaligOhneProvisionNetto() const;
  virtual double GetWiederkehrendOhneProvisionNetto(std::uint16_t days) const;
};

// The commission: for the user who sold the vehicle (or a holder of right
// 8029) from the case's commission records or the commission rules; for
// everyone else the planned commission of the value factors.
class c_Provision : public c_WbfNachKosten {
 public:
  explicit c_Provision(c_Wbf* wbf);
  ~c_Provision() override;
  virtual double GetProvisionNetto() const;
  virtual double GetProvisionBrutto() const;
  virtual double GetProvision() const;

 private:
  std::unique_ptr<c_kxgKVRRKFFZ_List> m_pKlassen;
  std::int8_t m_nStatus = 0;
};
