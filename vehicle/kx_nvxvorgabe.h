// What the program asks of the residual-value library for one case: the
// option record that crosses the library boundary and the lists of
// durations and annual mileages, with the defaults, the repair of
// out-of-range codes before a run, and a one-line text form (format 4) that
// the store of earlier forecasts keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "residual/nvx_api.h"

class c_KX_Nvx_Vorgabe {
 public:
  c_KX_Nvx_Vorgabe();

  // Copies date and settings from another option object, or sets the
  // defaults (today; EUR under a euro installation, else DM; dealer
  // purchase; without VAT; supplier curve; special equipment by item; km).
  void SetzeOptionen(const c_KX_Nvx_Vorgabe* vorlage);
  // Repairs codes outside their range and drops durations and mileages not
  // above 0.
  void Normalisiere();
  // Both lists become the durations and mileages of the result rows, in
  // order of first appearance.
  void UebernehmeErgebnis(const std::vector<t_NvxErgebnis>& rows);
  // "4;<date>;<unit>;<basis>;<vat>;<curve>;<sa>;<km unit>;<n>;<m>;<durations...>;<mileages...>"
  std::string ToString() const;
  // Reads the text form; another format number leaves the defaults and
  // empty lists.
  void FrString(const std::string& text);

  t_NvxVorgabe& Optionen() { return optionen_; }
  const t_NvxVorgabe& Optionen() const { return optionen_; }
  std::vector<std::int16_t>& Laufzeiten() { return laufzeiten_; }
  std::vector<std::int32_t>& Laufleistungen() { return laufleistungen_; }
  const std::vector<std::int16_t>& Laufzeiten() const { return laufzeiten_; }
  const std::vector<std::int32_t>& Laufleistungen() const { return laufleistungen_; }

  // The installation counts in euro (result unit 2 by default); the new
  // E-code scheme is active. Set by the program at start.
  static bool s_euro;
  static bool s_newECode;

 private:
  t_NvxVorgabe optionen_{};
  std::vector<std::int16_t> laufzeiten_;
  std::vector<std::int32_t> laufleistungen_;
};
