// The printable calculation of a variant: the calculation list written as
// print rows (parts block 20, labour block 30, paint block 35) of the run
// kind, with the end sums as text-block variables (suffix "_G" for the
// glass run).
#pragma once

#include "base/ut_rc.h"

// Writes the calculation list of the run kind as print rows and the sums.
RC skl_KalkList();
