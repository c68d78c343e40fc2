// The build period a run searches the logic tables with (the one entered
// with the order, else the open end 9999), the sub type's optimisation
// positions with their thresholds in the case's currency, and the input
// filter of the repair codes: a repair code entered for a position makes
// some other repair codes of the same position meaningless, and those
// entries are dropped before the position logic sees them.
#pragma once

#include <cstdint>
#include <vector>

#include "base/ut_rc.h"

struct t_SklInpFa;
struct t_SklInpDvn;
struct t_KVRRHTUT;

// The build period of the order (hint 4 and AP_BAUZEIT, or 9999 with
// hint 5) and the optimisation sets. 0, 10, or the failing step's result.
RC skl_MkBauzeit(t_SklInpFa* fa);
// Reads the sub type's row (a missing row is 100) and fills the run's
// optimisation sets. 0, 10, RC_SKL_NOTHRESHOLD, or the read's result.
RC skl_SelBz(const t_SklInpFa* fa);
// Converts the four thresholds between "E" (euro) and "L" (local currency)
// with the country's euro factor. 0; 10 for other codes; RC_ZEROFACTOR.
RC skl_WaehrEuHTUT(const char* from, const char* to, t_KVRRHTUT* row);

// The repair codes that an entry of `rc` drops from its position; empty
// when none.
const char* skl_GenDvnRegel(char rc);
// Applies the rules of the active entries in array order (hint 10 for each
// dropped entry). 0, 10 for a missing array.
RC skl_FilterDvn(std::vector<t_SklInpDvn>* positions);
