// Country formats of a run: the reference country's row, the currency and
// number formats, the country constants of the equipment codes and the
// calculation country; and the program information as text-block variables.
#pragma once

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;

// The separators of a country (three characters, "D  "): decimal sign and
// thousands sign of its printed numbers. Unknown countries print as Germany.
struct t_SklCountryFormat {
  char decimalSign;
  char thousandsSign;
};
t_SklCountryFormat skl_CountryFormat(const char* country);

// Fills the settings of the run from the case's calculation settings (first
// KVRRKAIS row of the tree), the reference country's KVRRXLAN row and the
// country constants 25 and 88. 0; 10 no case number or settings row; 100 a
// constant without value; or the failing read's result.
RC skl_LandFormate(const char* az, const t_NdKVRRKAKT* tree);
// The program's version information as text-block variables.
RC skl_ProgrammInfoInTba();
