// Spot repair: the lines that spot-repair positions add to the paint block
// (a heading, the preparation charged in full, reduced or not at all by the
// other paint work of the case, one line per spot-repair position and one
// for its further spots) and the two spot-repair material amounts. The
// figures are the spot-repair constants of the reference data, by the
// number of spots and the part groups (plastic, other) that carry them.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRKADK;
struct t_SklLackSumme;
struct t_SklPunktParam;

// The spot-repair lines of the elements behind the ordinary paint
// elements; the manufacturer's method passes its sums, the point method
// its record. 0; 10; 100 for a constant without a needed column; a reader's
// or writer's result.
RC skl_GenLackSpotRepair(t_SklLackSumme* summe, t_SklPunktParam* param, const t_SklLackListe& list, std::int16_t count,
                         t_KVRRKADK* row);
// The preparation material (*kon4) and spot material (*kon5) of the run in
// the case currency, published as LM_MAT_KON_4 and LM_MAT_KON_5 with their
// texts. 0; 10; 100; a reader's or writer's result.
RC skl_SpotRepairKonstanten(t_SklLackSumme* summe, t_SklPunktParam* param, double* kon4, double* kon5,
                            const char* ext, const t_SklLackListe& list, std::int16_t count);
