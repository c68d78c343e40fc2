// Parameter errors, last error and busy guard.
//
// Invariants: the busy flag is set from a successful ut_BusyEnter until the
// next ut_BusyLeave; the waiter count is the number of ut_BusyEnter calls
// currently inside their wait loop (nested through the event loop), at most 5.
#include "base/ut_error.h"

#include <chrono>
#include <cstdio>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/tools/tl_cp1252.h"
#include "platform/ui/ui_box.h"

std::int16_t ut_QuietFlag = 0;

namespace {

constexpr std::uint16_t kMsgList = 19400;
constexpr std::uint16_t kMsgParameter = 4;
constexpr std::uint16_t kMsgBusyTimeout = 12;
constexpr std::uint16_t kMsgBusyTooMany = 13;
constexpr std::uint16_t kMaxWaiters = 5;

std::int32_t g_lastErrorNumber = 0;
std::int16_t g_busy = 0;
std::uint16_t g_waiters = 0;
ut_EventPump g_pump = &ui_ProcessPendingEvents;

}  // namespace

void ut_ParameterError(const char* file, const char* function, unsigned line) {
  if (!file || !function) {
    file = "ut_tools";
    function = "ut_ParameterError";
    line = __LINE__;
  }
  if (ut_Trace(1)) ut_TracePrintf(file, __LINE__, "%s ut_ParameterError in Line %u", function, line);
  utc_String message;
  message.PrintfRes(kMsgList, kMsgParameter, file, function, line);
  sql_sLastError = message;
  if (ut_QuietFlag == 0) IN_ErrorBox(BOX_OK, sql_sLastError.Std());
}

const std::string& ut_GetLastErrorText() { return sql_sLastError.Std(); }

void ut_SetLastErrorText(const std::string& text) { sql_sLastError = text; }

std::int32_t ut_GetLastErrorNumber() { return g_lastErrorNumber; }

void ut_SetLastErrorNumber(std::int32_t number) { g_lastErrorNumber = number; }

RC ut_BusyEnter(std::int32_t timeoutSeconds) {
  if (g_waiters >= kMaxWaiters) {
    IN_ErrorBox(BOX_OK, kMsgList, kMsgBusyTooMany);
    return RC_NOMEM;
  }
  ++g_waiters;
  const auto start = std::chrono::steady_clock::now();
  const auto timeout = std::chrono::seconds(timeoutSeconds);
  for (;;) {
    if (g_busy == 0) {
      g_busy = 1;
      --g_waiters;
      return RC_OK;
    }
    if (timeoutSeconds > 0 && std::chrono::steady_clock::now() - start >= timeout) {
      --g_waiters;
      IN_ErrorBox(BOX_OK, kMsgList, kMsgBusyTimeout);
      return RC_FAIL;
    }
    // No sleep: the waiting caller keeps the user interface alive.
    g_pump();
  }
}

RC ut_BusyLeave() {
  g_busy = 0;
  return RC_OK;
}

std::uint16_t ut_BusyWaiters() { return g_waiters; }

ut_EventPump ut_SetBusyEventPump(ut_EventPump pump) {
  ut_EventPump old = g_pump;
  g_pump = pump ? pump : &ui_ProcessPendingEvents;
  return old;
}

RC ut_NotWired(const char* call, bool* reported) {
  const std::string text = std::string(call) + " ist nicht angebunden.";
  ut_SetLastErrorText(text);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s", text.c_str());
  if (!*reported) {
    std::fprintf(stderr, "kx: %s\n", cp1252_ToTerminal(text).c_str());
    *reported = true;
  }
  return RC_NOTWIRED;
}
