#include "repair/skl_trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/sql_check.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/sql/sql_client.h"
#include "repair/skl_context.h"

namespace {

constexpr std::int16_t kTraceBit = 8;
std::string g_errText;
std::string g_log;
t_SklProgress* g_progress = nullptr;
int g_percent = 0;

// Message `number` with its printf arguments; a template that does not take
// them as given is used as it stands.
std::string Format(const std::string& pattern, RC rc, const char* function, const char* third) {
  char buffer[1000];
  std::string text = pattern;
  // The texts are ours: "%d" then "%s" twice, in this order.
  std::snprintf(buffer, sizeof buffer, "Fehler %d in %s (%s)", static_cast<int>(rc), function, third);
  if (text.empty()) return buffer;
  std::string out;
  const char* args[] = {nullptr, function, third};
  int next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == 's') && next < 3) {
      out += next == 0 ? std::to_string(static_cast<int>(rc)) : std::string(args[next] ? args[next] : "");
      ++next;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void Report(const std::string& text) {
  g_errText = text;
  g_sklRunOk = 0;
}

}  // namespace

void skl_TraceEnter(const char* file, unsigned line, const char* function) {
  if (ut_Trace(kTraceBit)) ut_TracePrintf(file, line, "%s Start RC = %d", function, 0);
}

void skl_TraceExit(const char* file, unsigned line, const char* function, RC rc) {
  if (ut_Trace(kTraceBit)) ut_TracePrintf(file, line, "%s Ende RC = %d", function, static_cast<int>(rc));
}

RC skl_LogErr(RC rc, const char* function, unsigned line) {
  if (rc == RC_OK || g_sklRunOk != 1) return rc;
  Report(Format(skl_GetMsgText(11), rc, function ? function : "", std::to_string(line).c_str()));
  if (ut_Trace(kTraceBit)) ut_TracePrintf(__FILE__, __LINE__, "%s", g_errText.c_str());
  return rc;
}

RC skl_CheckSqlError(const char* function) {
  const RC rc = sql_CheckError();
  if (rc == RC_OK || rc == RC_NOROW || g_sklRunOk != 1) return rc;
  const t_SqlStatus* status = sqlc_GetStatus();
  Report(Format(skl_GetMsgText(17), rc, function ? function : "", status ? status->message : ""));
  return rc;
}

const std::string& skl_GetErrText() { return g_errText; }
void skl_ClearErrText() { g_errText.clear(); }

RC skl_Log(const char* format, ...) {
  if (!format) return skl_LogErr(RC_PARAM, "skl_Log", __LINE__);
  char buffer[10001];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  g_log = buffer;
  return RC_OK;
}

const std::string& skl_GetLog() { return g_log; }

std::uint16_t skl_MsgList(const char* country, const char* language) {
  if (!country || std::strncmp(country, "CH ", 3) != 0) return 7410;
  if (!language) return 0;
  if (std::strncmp(language, "D  ", 3) == 0) return 7471;
  if (std::strncmp(language, "F  ", 3) == 0) return 7472;
  if (std::strncmp(language, "I  ", 3) == 0) return 7473;
  return 0;
}

std::string skl_GetMsgText(int number) {
  const t_SklContext* c = g_pSklContext;
  const std::uint16_t list = skl_MsgList(c ? c->refLkz : "D  ", c ? c->refSpr : "D  ");
  if (list == 0 || number < 0) return std::string();
  std::string text = utc_String(list, static_cast<std::uint16_t>(number)).GetStr();
  if (text.size() > 999) text.resize(999);
  return text;
}

RC skl_ShowProgress(int kind, int from, int to, t_SklProgress* window) {
  switch (kind) {
    case 1: g_progress = window; break;
    case 2: g_progress = nullptr; break;
    case 3: g_percent = 0; break;
    default: break;
  }
  if (!g_progress) return RC_OK;
  RC rc = RC_OK;
  if (g_progress->Cancelled()) {
    g_sklRunOk = 0;
    rc = RC_CANCEL;
    if (g_pSklContext) g_pSklContext->cancelled = true;
  }
  if (to < g_percent) to = g_percent;
  if (g_pSklContext && kind == 0 && from >= 0 && from <= 100 && from <= to && to <= 100) {
    const char run = g_pSklContext->runKind;
    std::string text = skl_GetMsgText(run == 'N' ? 1 : run == 'O' ? 3 : run == 'G' ? 2 : -1);
    const char phase = g_pSklContext->phase;
    text += skl_GetMsgText(phase == 'E' ? 13 : phase == 'L' ? 14 : phase == 'A' ? 15 : phase == 'P' ? 5 : -1);
    g_percent = g_percent < from ? from : (g_percent + 2 > to ? to : g_percent + 2);
    g_progress->Show(text, g_percent);
  }
  return rc;
}

int skl_ProgressPercent() { return g_percent; }
