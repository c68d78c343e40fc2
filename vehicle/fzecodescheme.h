// The new E-code scheme: whether a case keeps its E-code, construction
// period and container key in the columns of its second vehicle-data row
// (KVRRKAF2) besides the remark rows. Decided once per program run by the
// reference data's country table (XLAN_BE_KEIN_E, remainder 2 or 3 of 4),
// else by "39BCON" = "1" in section "ECODE" of the main INI file for an
// installation number up to 1000000.
#pragma once

#include <cstdint>

// taArg -100: the read runs in a transaction of its own; any other value:
// the caller's transaction is open.
bool qef_IsNewECodeActive(std::int32_t taArg);
// Forgets the decision (tests and a new reference database).
void qef_ResetNewECodeActive();
