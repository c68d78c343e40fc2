// Calculation settings of a repair list: the vehicle, the paint kind, the
// rates, the VAT, the units in which the kernel returned times, the hint
// text of the last run and the sums of the lines.
#pragma once

#include <cstdint>
#include <string>

#include "repair/c_kxilnausgabe.h"

struct c_kxilnKalkDaten {
  char listKind = 'R';          // 'R' repair costs, 'I' value-increasing work
  std::int8_t fza = 0;          // vehicle kind, make, main type, sub type
  std::int16_t hst = 0;
  std::int16_t ht = 0;
  std::int16_t ut = 0;
  std::string paintKind;        // two characters
  t_kxilnSaetze rates;
  std::int32_t currencyMode = 1;      // 1 euro, 2 the local currency
  std::int32_t resultCurrency = 1;    // the currency of the kernel's amounts
  char labourTimeUnit = ' ';          // AL_ZEIT_EH
  double labourUnitsPerHour = 0;      // AL_ANZ_EH
  double paintUnitsPerHour = 0;       // LL_ANZ_EH
  int labourDecimals = 0;             // AL_DEZ_EH
  int paintDecimals = 0;              // LL_DEZ_EH
  bool paintPresent = false;          // a position with repair code L was handed over
  bool rating = false;                // lines are rated by classes
  std::string hintText;               // hints of the last run
  t_kxilnSummen sums;
};
