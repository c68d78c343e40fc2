// The calculation collectors: one record of every figure a calculation
// screen or printout shows about a case, gathered from a price model
// (c_kalkulation.h), in three variants: the commercial calculation (gross
// yield), its cost-system view (net yield after one-off and recurring
// costs) and the calculative calculation (surplus after VAT and its ratio
// to purchase price plus fixed costs). The "Auto" forms own their bundle
// and price model.
#pragma once

#include <cstdint>
#include <string>

#include "valuation/c_kalkulation.h"

// A figure with two decimals, thousands points and a decimal comma.
std::string Kalk_Zahl(double value);
// Percent of a base; 0 for a base of 0.
double Kalk_Prozent(double a, double b);

class c_KalkulationCollector {
 public:
  explicit c_KalkulationCollector(c_KalkulationStandtage* kalkulation) : m_pKalkulation(kalkulation) {}
  virtual ~c_KalkulationCollector() = default;
  c_KalkulationCollector(const c_KalkulationCollector&) = delete;
  c_KalkulationCollector& operator=(const c_KalkulationCollector&) = delete;

  // Collects every figure from the price model.
  virtual void Sammle();
  // Collects, computes the variant's result into the amount (net when the
  // bundle answers net, else gross) and keeps it as the result.
  virtual bool Berechne(c_Betrag* out) = 0;
  double GetErgebnis() const { return dErgebnis; }
  bool GetKostenGesamt(c_Betrag* out) const;
  // A text explanation of the computation, for the trace.
  virtual std::string GetRechenweg() = 0;

  c_KalkulationStandtage* GetKalkulation() const { return m_pKalkulation; }
  std::int16_t GetStandtage() const { return nStandtage; }
  std::int16_t GetMaxStandtage() const { return nTageBisKeinErtrag; }

  // The record, in the order of the calculation screens.
  std::int16_t nStandtage = 0;
  std::int16_t nTageBisKeinErtrag = 0;
  double dKostenSoll = 0;
  double dKostenIst = 0;
  double dKostenGesamt = 0;
  double dErgebnis = 0;
  double dErgebnisProzentVk = 0;
  double dErgebnisProzentEk = 0;
  double dDifferenzVkEk = 0;
  double dDifferenzNachSteuer = 0;
  double dIKostenAnrechenbar = 0;
  double dIKostenAbzug = 0;
  double dIKostenNetto = 0;
  double dEinmaligeFaktoren = 0;
  double dWhFaktoren = 0;
  double dEinmaligeGewinne = 0;
  double dWhGewinne = 0;
  double dEinmaligeGarantiekosten = 0;
  double dProvision = 0;
  double dZusatzbetrag = 0;  // filled by no collection; the dialog adds it to the commission
  double dWhKosten = 0;
  double dWhWertverlust = 0;
  double dEinmaligeKosten = 0;
  double dVerhaeltnis = 0;
  double dZusatzaufwand = 0;

 protected:
  // Writes a figure into an amount, net or gross as the bundle answers.
  void Schreibe(double value, c_Betrag* out) const;

 private:
  c_KalkulationStandtage* m_pKalkulation;
};

class c_KalkulationKaufmaennisch : public c_KalkulationCollector {
 public:
  using c_KalkulationCollector::c_KalkulationCollector;
  bool Berechne(c_Betrag* out) override;
  std::string GetRechenweg() override;
};

class c_KalkulationKaufmaennischRUDU : public c_KalkulationKaufmaennisch {
 public:
  using c_KalkulationKaufmaennisch::c_KalkulationKaufmaennisch;
  void Sammle() override;
  bool Berechne(c_Betrag* out) override;
  std::string GetRechenweg() override;

  double dEinmaligeKostenGesamt = 0;
  double dErtragOhneWh = 0;
};

class c_KalkulationKalkulatorisch : public c_KalkulationCollector {
 public:
  using c_KalkulationCollector::c_KalkulationCollector;
  void Sammle() override;
  bool Berechne(c_Betrag* out) override;
  // The result with the recurring factors and the additional expense given.
  bool BerechneMit(c_Betrag* out, double whFaktoren, double zusatzaufwand);
  bool BerechneMitZusatzaufwand(c_Betrag* out, double zusatzaufwand);
  // Searches the sale price that gives the target ratio (percent); false
  // when a step leaves the bracket or the search takes too many steps. The
  // model keeps the last price tried.
  bool SucheVkFuerVerhaeltnis(double ziel);
  // Sets the purchase price that gives the target ratio.
  void BerechneEkFuerVerhaeltnis(double ziel);
  std::string GetRechenweg() override;

  double dUeberschussVorWh = 0;
  double dUeberschussNachWh = 0;

 private:
  void BerechneVerhaeltnis(c_Betrag* out);
};

// The self-contained forms: bundle first, then the price model on it.
class c_KalkulationKaufmaennischAuto : public c_KalkulationKaufmaennisch {
 public:
  c_KalkulationKaufmaennischAuto(t_NdKVRRKAKT* tree, std::int8_t group, int stockDayMode);

 private:
  c_KalkulationHS m_hs;
  c_KalkulationStandtage m_kalk;
};

class c_KalkulationKaufmaennischRUDUAuto : public c_KalkulationKaufmaennischRUDU {
 public:
  c_KalkulationKaufmaennischRUDUAuto(t_NdKVRRKAKT* tree, std::int8_t group, int stockDayMode);

 private:
  c_KalkulationHS m_hs;
  c_KalkulationStandtage m_kalk;
};

class c_KalkulationKalkulatorischAuto : public c_KalkulationKalkulatorisch {
 public:
  c_KalkulationKalkulatorischAuto(t_NdKVRRKAKT* tree, std::int8_t group);

 private:
  c_KalkulationHS m_hs;  // net mode
  c_KalkulationStandtageAuto m_kalk;
};
