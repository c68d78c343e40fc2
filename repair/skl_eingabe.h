// The input check of the order: the case rows the run needs, the vehicle
// and time-unit variables, the make's units, the labour and paint rates, and
// the input positions. A refused order stops the run with its result.
#pragma once

#include "base/ut_rc.h"

// 0; 10 missing case rows; 3 no usable position or a make without labour
// units; 100 no make header; or the failing step's result.
RC skl_Eingabepruefung(const char* az);
