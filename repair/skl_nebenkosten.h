// Incidental costs of a run: the fixed incidental lines the case's
// parts-pricing row carries (rent and procurement of the straightening
// bench, procurement of the parts; in the optimised run its own
// procurement), each a print row of block 25 with the texts of the
// reference data's numbered constants, and their total NEB_SUM_GES.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

// The first text of a numbered constant (KVRRXLKO), trailing blanks cut.
// 0; RC_NOROW (reported) when the constant or its text is missing; else the
// read's result.
RC skl_XlkoText(std::int16_t number, std::string* text);

// Writes the incidental lines of the context's run and their total (the
// glass run has none). *sum the total. 0 or the first failure.
RC skl_Nebenkosten(double* sum);
