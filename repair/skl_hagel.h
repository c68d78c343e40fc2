// The firm's own hail-damage rates: set-up times, surcharge, finishing and,
// for three dent sizes, times by number of dents. Stored as one text of the
// firm's master data (KVRRKFTE kind 15, application "FI  "), numbers
// separated by '|'.
#pragma once

#include "base/ut_rc.h"

struct t_SklHagel {
  double general[6] = {};     // RUEST1, RUEST2, RUEST3, RUEST4, ZUSCHLAG, FINISH
  // Per size class: pair 0 the class's size (both members), pairs 1 to 15
  // the number of dents and the time.
  double size[3][16][2] = {};
};

// Reads the rates from the customer database `db` (in a level-1
// transaction of its own when `ownTa`). 0; 18 (RC_SKL_NOHAIL) when the firm has no rates
// (no row or an empty text); a database error as its result. The rates
// stay 0 unless 0 is returned.
RC leseHageldaten(std::int32_t db, t_SklHagel* rates, bool ownTa);
// The rates parsed from a stored text (missing tokens stay 0).
void skl_ParseHageldaten(const char* text, t_SklHagel* rates);
// The rates of the run: a firm without own rates runs with all rates 0; a
// failed read stops the run.
RC skl_LeseEigenHageldaten(std::int32_t db, t_SklHagel* rates);
