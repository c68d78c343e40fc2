// Paint material of the single positions under the manufacturer's method:
// the paint-value read (KVRRDLWE) with its currency conversion, the
// material quantity and price group of a position, the count of painted
// installed and removed parts, and the paint-kind lookups (KVRRDLAR rows
// held for the run).
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

struct t_KVRRDLWE;
struct t_SklLackKalk;
struct t_SklLackMat;

// Reads the paint value of a combination number and main type: mode 1 with
// part construction kind and paint level, mode 2 with the paint level, mode
// 3 with the maker paint level, mode 4 with none. A row with the run's
// paint-addition letter wins over the first row without letter. The row's
// amounts are converted into the case currency. 0; 10; 100 when no row
// qualifies (reported in modes 2 to 4); a read's result.
RC skl_HoleDlweDS(t_KVRRDLWE* row, char laKo, const char* eba, const char* ls, const char* hstLs, std::int16_t ht);
// Converts the row's amounts from the reference currency kind to the case's
// ("L" national, "E" euro). 0; 10; the conversion's result.
RC skl_WaehrEuDLWE(const char* von, const char* nach, t_KVRRDLWE* row);

// Material of a position: quantity from the logic row (or the given
// material, or for make 650 the time), the price group by the cost method,
// the group's quantity and the element's material amount. texts: the
// designations of groups 1, 2 and of the three-coat case.
void skl_RechneDVNLackMat(t_SklLackMat* mat, t_SklLackKalk* k, double betrag, const char* text1, const char* text2,
                          const char* text3);
// Counts a position as painted installed (*out 1) or removed (*out 2).
void skl_ZaehleEinAusTeile(std::int16_t* ein, std::int16_t* aus, const t_SklLackKalk* k, std::int16_t* out);

// Paint-kind lookups over the run's paint kinds: the type letter (blank
// when unknown), the number of coats as a character (blank when unknown),
// as a number (-1 unknown, 10 missing key) and whether the kind is
// metallic, pearl or of more than one coat (1; 0; 10 missing key).
char skl_GetLackTyp(const char* la);
char skl_GetLackSchicht(const char* la);
std::int16_t skl_HoleAnzSchichten(const char* la);
std::int16_t skl_IstMetallicOr2Sch(const char* la);
