// Kernel entry and run driver.
//
// A run turns the repair list of one case into result rows. In list mode
// (the only mode of this program) the order is read from the in-memory case
// tree and every result (print rows, text-block variables, hint text blocks)
// is appended to the same tree; nothing is written to the database.
//
// Stages, each skipped once an error was reported (g_sklRunOk 0): work
// context, delta-update lock of the make, repair codes, country formats,
// input check, normal calculation and its calculation list, hints, storing.
// The result is the first failure's, 2 after a cancel, 0 only when every
// stage ran: a run that was stopped never answers 0, and its error text is
// kept for the caller (skl_GetErrText).
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;
struct t_KVRRKOAS;

// The entry of the repair list and the nested runs: checks the case tree
// (header row, vehicle, labour rates, paint settings, incidental-cost
// settings and calculation settings) and the options row, then runs the
// driver. 10 when one is missing, else the driver's result.
RC skl_IListe_Main(t_NdKVRRKAKT* tree, const t_KVRRKOAS* options, std::int16_t mode);
// The run driver (list mode: tree and options given).
RC skl_Main(t_NdKVRRKAKT* tree, const t_KVRRKOAS* options, std::int16_t mode);
