// The delta-update lock of a calculation: while the supplier's data of a make
// is replaced by a delta update, no calculation reads it, and no update
// starts while a calculation of the make runs. Both sides meet in the shared
// busy-number lists (base/ut_idlist.h): the update in "DUPD", calculations
// in "KALK".
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;

// Enters the make of the case's vehicle (first KVRRKAFH row of the tree) in
// the calculation list, waiting up to five times one second while it is
// under delta update. *locked is 1 when entered (and *lockCount counts it),
// 0 when the make stayed under update or the entry could not be written.
// 0, or 10 for a bad argument.
RC skl_SetDeltaUpdate(const t_NdKVRRKAKT* tree, std::int16_t* locked, std::int16_t* make,
                      std::int16_t* lockCount);
// Removes the make from the calculation list.
void skl_ReleaseDeltaUpdate(std::int16_t make);
// The wait between two tests (one second); tests put a counter in its place.
using t_SklWait = void (*)();
t_SklWait skl_SetDupdWait(t_SklWait wait);
