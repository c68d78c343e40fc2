// The order's vehicle and the persons of the case as text-block variables of
// the repair prints' header: vehicle names, licence and identification
// numbers, insurance, every party's address and telephone numbers, mileage,
// registration and inspection dates (block 99). The same step settles the
// order's vehicle keys and whether the case is a phantom case (its vehicle
// names are not the catalogue's).
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_KVRRKAFH;

// The order's vehicle keys.
struct t_SklInpFa {
  char az[13] = {};
  std::int16_t fza = 0, hst = 0, ht = 0, ut = 0;
  std::int16_t buildPeriod = -1;   // KAFH_BAUZEIT_KW; -1 when not given
  char paintKind[3] = {};          // KAFH_LACKART; empty when NULL
  char ident[22] = {};             // KAFH_FZ_IDENT; empty when NULL
  std::int16_t buildPeriodGiven = 0;
};

// Fills the vehicle keys from the vehicle row. 0 or 10.
RC skl_CopyFaHostInStru(t_SklInpFa* fa, const t_KVRRKAFH* fh);

// Reads vehicle row, persons, calculation settings and remark 1 from the
// run's case tree, fills the vehicle keys (and the run's vehicle), writes
// the variables and sets *phantom to 1 for a phantom case (else leaves it).
// 0; 10 for a missing argument or case row; 100 when remark 1 exists but
// constant 81 has no text; else the failing step's result.
RC skl_SelFa(t_SklInpFa* fa, std::int16_t* phantom);
