// The locale-aware number parser of the program's number fields and number
// texts.
#pragma once

#include <cstdint>

#include "platform/tools/tl_intl.h"
#include "platform/tools/tl_string.h"

// Reads text as a number of the locale: leading blanks, one sign, digits,
// the locale's thousands separator before the decimal separator and one
// decimal separator (only when maxDecimals is not 0). More decimals than
// maxDecimals are rounded to maxDecimals. *value gets the value of the
// characters accepted so far (0 when none); returns true when the whole text
// was a number (at least one digit, nothing rejected).
bool ut_ParseNumber(const String& text, const International& intl, std::uint16_t maxDecimals, double* value);
