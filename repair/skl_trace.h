// Kernel trace, error report, message texts and progress.
//
// Every kernel function reports its failure once through skl_LogErr: the
// first report of a run is kept as the run's error text and clears
// g_sklRunOk, so the run driver skips the remaining stages; later reports of
// the same run change nothing. The text stays readable for the caller after
// the run (skl_GetErrText), so that a refused or failed run can be shown.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

// Entry and exit lines of a kernel function (trace bit 8).
void skl_TraceEnter(const char* file, unsigned line, const char* function);
void skl_TraceExit(const char* file, unsigned line, const char* function, RC rc);

// The error report: for a result other than 0 while the run is still good,
// keeps message 11 with result, function and line as the run's error text
// and stops the run. Returns the result.
RC skl_LogErr(RC rc, const char* function, unsigned line);
// The database status of the last statement as a result; a database error
// (not 0, not 100) is reported like skl_LogErr with the database's text.
RC skl_CheckSqlError(const char* function);
// The error text of the first report of the last run; empty when none.
const std::string& skl_GetErrText();
// Forgets the error text (the start of a run).
void skl_ClearErrText();

// The kernel's log line (kept, not written to a file; the last one is
// readable for tests and the debug print). 10 without a format.
RC skl_Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
const std::string& skl_GetLog();

// Kernel message text `number` of the run's reference country and language:
// list 7410, for Switzerland 7471 (German), 7472 (French), 7473 (Italian);
// empty for another Swiss language or a missing item.
std::string skl_GetMsgText(int number);
// The list of kernel messages for a country and language (0: none).
std::uint16_t skl_MsgList(const char* country, const char* language);

// A progress display of a caller: shows a text and a percentage and tells
// whether the user asked to cancel.
struct t_SklProgress {
  virtual ~t_SklProgress() = default;
  virtual void Show(const std::string& text, int percent) = 0;
  virtual bool Cancelled() = 0;
};

// The progress protocol, by kind of call: 0 a report from `from` to `to`
// percent; 1 registers `window`; 2 forgets it; 3 sets the percentage to 0;
// 4 and 5 change nothing here. 2 (and the run stopped and marked
// cancelled) when the user cancelled, else 0.
RC skl_ShowProgress(int kind, int from = 0, int to = 0, t_SklProgress* window = nullptr);
// The current percentage of the progress protocol.
int skl_ProgressPercent();
