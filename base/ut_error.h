// Parameter errors, the program-wide last error, the quiet flag and the busy
// guard. sql_CheckError (database status to result code) lives with the SQL
// layer in sql_check.h.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

// Reports a bad argument: trace line (bit 1), last error text 19400/4 with
// file, function and line and, unless quiet, an error box. The caller then
// returns RC_PARAM or null. A null file or function is itself reported as a
// parameter error of ut_ParameterError.
void ut_ParameterError(const char* file, const char* function, unsigned line);

// Shorthand used by every function that checks its arguments.
#define UT_PARAMETER_ERROR(function) ut_ParameterError(__FILE__, function, __LINE__)

// Text and number of the last reported error. The text is the program-wide
// sql_sLastError (cv2_globals.h).
const std::string& ut_GetLastErrorText();
void ut_SetLastErrorText(const std::string& text);
std::int32_t ut_GetLastErrorNumber();
void ut_SetLastErrorNumber(std::int32_t number);

// Non-zero: parameter and database errors show no message boxes. Callers set
// it around background work and restore the old value afterwards.
extern std::int16_t ut_QuietFlag;

// A call into a part of the program that is not wired into this build yet:
// sets the last error text "<call> ist nicht angebunden.", writes it to the
// trace (bit 1) and, the first time for *reported, to standard error; returns
// RC_NOTWIRED for the caller to hand on.
RC ut_NotWired(const char* call, bool* reported);

// Busy guard against re-entry through the event loop. ut_BusyEnter waits,
// processing pending events, until the busy section is free: 0 when the
// caller owns it, RC_FAIL after the time-out in seconds (0 or less waits
// without limit; box 19400/12), RC_NOMEM when 5 callers already wait (box
// 19400/13). ut_BusyLeave frees the section, whoever owns it, and returns 0.
RC ut_BusyEnter(std::int32_t timeoutSeconds);
RC ut_BusyLeave();
// Number of callers waiting in ut_BusyEnter.
std::uint16_t ut_BusyWaiters();

// What ut_BusyEnter calls while it waits: ui_ProcessPendingEvents unless
// replaced (tests replace it to play events that re-enter the guard). Null
// restores the default; returns the previous pump.
using ut_EventPump = void (*)();
ut_EventPump ut_SetBusyEventPump(ut_EventPump pump);
