// The CO2 registration tax of installations in country "E  ": vehicles
// first registered on or after 1 January 2008 pay a percentage of the net
// list price by CO2 band, which is folded into the case's list new price
// together with VAT and a transport amount.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;

class c_CO2RegistrationTax {
 public:
  // The tax percentage of a CO2 value (g/km): up to 120 0, below 160 4.75,
  // below 200 9.75, from 200 14.75.
  static double Rate(double co2);
  // Country "E  " and a first registration on or after 1 January 2008.
  static bool Applies(const t_NdKVRRKAKT* tree);

  // Works out CO2, VAT rate and transport amount; *changed tells whether
  // the CO2 value changed. 0, or the code of a failed CO2 lookup.
  RC Determine(const t_NdKVRRKAKT* tree, bool force, bool* changed);
  // After the dialog is built: the amount the list price holds beyond the
  // net price with VAT and tax.
  void SaveAmount(const t_NdKVRRKAKT* tree);
  // Writes transport amount, CO2, total percentage and list new price.
  void Apply(t_NdKVRRKAKT* tree) const;

  double GetCO2() const { return m_dCO2; }
  double GetTransport() const { return m_dTransport; }
  bool IsComputed() const { return m_bComputed != 0; }
  // Tax percentage of the CO2 value plus the VAT rate.
  double TotalPercent() const { return Rate(m_dCO2) + m_dVatRate; }

 private:
  std::int32_t m_bComputed = 0;
  double m_dTransport = -1.0;
  double m_dSaved = -1.0;
  double m_dCO2 = -1.0;
  double m_dVatRate = 0;
};
