// The paint preparation of makes 720 and 194 where the preparation table
// KVRRDLVV does not apply: rows of KVRRDLVR graded by part group (H, V, W)
// and number of parts, for the preparation parts of the paint list (kind O)
// and for the positions of paint work kind S (kind Z).
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRKADK;
struct t_SklLackSumme;

// The preparation rows: at most one H, one V and one W row per kind. 0
// (also without table rows); 10; a reader's or writer's result.
RC skl_GenLackReVorbDaten(t_SklLackSumme* summe, const t_SklLackListe& list, std::int16_t count, t_KVRRKADK* row);
// The preparation parts of the paint list: features of 10 or more count
// tenfold parts, the optimisation position adds 5. *ueber10 the parts with
// such a feature, *opti whether the optimisation position was met.
std::int16_t skl_ReVorbTeile(const t_SklLackListe& list, std::int16_t count, std::int16_t* ueber10, bool* opti);
