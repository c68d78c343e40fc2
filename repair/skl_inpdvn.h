// Input positions of the order: the case's KVRRKADV rows read into
// t_SklInpDvn records (work step split, defaults, entered values), checked
// against the repair codes of the run.
#pragma once

#include <vector>

#include "base/ut_rc.h"
#include "repair/skl_context.h"

struct t_KVRRKADV;

// The largest number of input positions of a run.
constexpr std::size_t SKL_MAX_INPUT = 5000;

// Splits a combined work step: with no work kind and a work step of 10 or
// more (but not 43 with repair code I) the tens become the work kind and the
// units the work step (none for 0).
void skl_KzRsAufteilen(t_KVRRKADV* row);
// Appends one position built from the row. 0; 10 no row; 702 array full.
RC skl_CopyDvn(std::vector<t_SklInpDvn>* positions, const t_KVRRKADV& row);
// Reads the positions of the case tree's KVRRKADV list in list order. 0; 3
// when the order has no position or names a repair code that the run does
// not know; 10 bad argument; 702 too many positions.
RC skl_SelDvn(const t_NdKVRRKAKT* tree, std::vector<t_SklInpDvn>* positions);
