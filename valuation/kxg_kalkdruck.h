// The calculation figures of a case for the printouts and evaluation
// lists: two commercial calculations (target and actual stock days) of
// factor group 1, and the value texts that the calculation and commission
// print variables prepare.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;

// The print figures of the commercial calculation of one case.
struct t_KalkDruck {
  // Amounts 1 to 16 (index 0 unused): 1 one-off costs, commission and
  // warranty; 2 one-off costs; 3 commission; 4 one-off warranty; 5 one-off
  // profit; 6 and 7 amount 1 plus the planned and the actual repair share;
  // 8 recurring costs (actual days); 9 and 10 recurring costs (target
  // days); 11 the collector's extra figure (0); 12 total costs; 13 yield
  // with the actual stock days; 14 and 15 amount 13 in percent of the
  // purchase and of the sale price; 16 yield with the target stock days.
  double betrag[17] = {};
  std::int16_t standtage = 0;  // actual stock days
  std::int16_t differenz = 0;  // maximum less actual stock days; -9999 when not determinable
};

// Fills the print figures of the case. The factor calculator may fill the
// case's NULL stock-day figures in the tree, as every calculation does.
RC kxg_KalkulationFuerDruck(t_KalkDruck* out, const t_NdKVRRKAKT* tree);

// The value texts of the calculation sheets: the calculative calculation
// of the case (index order in kxg_kalkdruck.cpp).
RC Kalk_BildeWerteKalkulation(const t_NdKVRRKAKT* tree, std::vector<std::string>* werte);
// The value texts of the commission printout: bases, rule and commission.
RC Kalk_BildeWerteProvision(const t_NdKVRRKAKT* tree, std::vector<std::string>* werte);
