// The point method of the paint costing: the paint block of a run priced
// by material points, areas and time formulas. It owns the parameter
// record and the position values for the call and runs, in order: the
// record and its reference rows, the position values and factors, the
// special preparations, the position rows, the spot-repair rows, the title
// variables and the totals.
#pragma once

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRKADK;

// Writes the paint block of the list (spot-repair elements at its end; the
// paint state's sAnzSpot counts them) with the prepared paint row. 0; 3 the
// paint kind is not in the paint-kind table; else the first failure.
RC skl_PunktList(const t_SklLackListe& list, short count, t_KVRRKADK* row);
