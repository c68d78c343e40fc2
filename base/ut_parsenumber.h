// The locale-aware number parser of the program's number fields and number
// texts.
#pragma once

#include <cstdint>

#include "platform/tools/tl_intl.h"
#include "platform/tools/tl_string.h"

// Reads text as a number of the locale. Blanks anywhere are ignored; one
// sign, only in front; the locale's thousands separators before the decimal
// sign are skipped; one decimal sign, only when decimals is not 0. The scan
// stops behind the first decimals + 1 decimals; when that many were read, the
// value is rounded to decimals as written (half up; for a negative value
// toward positive infinity, as floor(x * 10^d + 0.5) / 10^d does).
// *value gets the value of what was read so far, also for an invalid text;
// returns true when the text is a number (at least one digit, nothing
// rejected).
bool ut_ParseNumber(const String& text, const International& intl, std::uint16_t decimals, double* value);
