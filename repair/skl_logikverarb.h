// The logic driver: turns the work positions of a run into the
// calculation list, branch by branch (spare parts 'E', paint 'L', labour
// 'A'), and the calculation variants around it (normal 'N', glass 'G').
//
// Invariants:
// - The normal run saves the input positions once (skl_SaveDVNList); the
//   glass run restores them from the saved copy, so both variants start
//   from exactly the same input.
// - Each branch resolves work items, collects inclusions and not-included
//   work, removes overlapping work, and only then turns the positions that
//   still stand into calculation elements; so no work is charged twice.
// - The calculation list is sorted with skl_VglKalk, a strict weak order;
//   elements equal in all keys keep the order they were produced in.
#pragma once

#include "base/ut_rc.h"

struct t_SklKalk;

// Ordering of calculation elements: catalogue positions by DVN, repair code
// and line kind (part, labour, paint); free positions after them by input
// line, the elements of one line equal (a stable sort keeps their order).
// A strict weak order: equal keys answer 0. <0, 0, >0.
int skl_VglKalk(const t_SklKalk& a, const t_SklKalk& b);

// Copies the context's input positions into the saved list, ordered with
// skl_VglDVN. 0 or RC_SKL_POSFULL.
RC skl_SaveDVNList();
// Rebuilds the work array from the saved list for the run kind (the glass
// run leaves out repair positions with a special work). 0 or
// RC_SKL_POSFULL.
RC skl_RestoreDVNList();

// The three branches over the work array and the sort of the list. 0 or the
// first failing step's result.
RC skl_LogikVerarb();
// The normal run: saves the input and runs the logic.
RC skl_NormalKalk();
// The glass run: restores the input and runs the logic with glass rules
// (only parts with a glass mark or glass condition; the labour and paint of
// the positions that have one).
RC skl_GlasKalk();
