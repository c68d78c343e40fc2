// The calculation of a variant in its plain form: every input position
// resolved through the spare-part, labour and paint logic of the vehicle
// into elements of the calculation list, and the list written as print rows
// (parts block 20, labour block 30, paint block 35) with the end sums as
// text-block variables.
#pragma once

#include "base/ut_rc.h"

// Resolves the input positions of the context into its calculation list.
// Positions without any work for the vehicle, and parts without a price,
// raise hints. 0 or the failing lookup's result.
RC skl_NormalKalk();
// Writes the calculation list of the run kind as print rows and the sums.
RC skl_KalkList();
