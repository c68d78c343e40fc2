// Parameter errors, the program-wide last error, the quiet flag and the busy
// guard. sql_CheckError (database status to result code) lives with the SQL
// layer in sql_check.h.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

// Reports a bad argument: trace line (bit 1), last error text 19400/4 and,
// unless quiet, an error box. The caller then returns RC_PARAM or null.
void ut_ParameterError(const char* file, const char* function, unsigned line);

// Shorthand used by every function that checks its arguments.
#define UT_PARAMETER_ERROR(function) ut_ParameterError(__FILE__, function, __LINE__)

// Text and number of the last reported error.
const std::string& ut_GetLastErrorText();
void ut_SetLastErrorText(const std::string& text);
std::int32_t ut_GetLastErrorNumber();
void ut_SetLastErrorNumber(std::int32_t number);

// Non-zero: parameter and database errors show no message boxes.
extern std::int16_t ut_QuietFlag;

// Busy guard against re-entry through the event loop.
RC ut_BusyEnter(std::int32_t timeoutSeconds);
RC ut_BusyLeave();
