#include "users/bv_seams.h"

#include "base/ut_error.h"
#include "base/ut_trace.h"

namespace {

bv_Calls g_calls{};

bool g_reportedSysLog = false;
bool g_reportedMfs = false;
bool g_reportedVersion = false;

}  // namespace

void bv_Wire(const bv_Calls& calls) { g_calls = calls; }

RC bv_CallSysLogRight(std::int16_t type, std::uint16_t list, std::uint16_t item, std::int16_t right,
                      const char* userId, const char* logonUser) {
  if (g_calls.sysLogRight == nullptr) return ut_NotWired("IN_SysLogNoAz", &g_reportedSysLog);
  return g_calls.sysLogRight(type, list, item, right, userId, logonUser);
}

RC bv_CallMfsReadText(std::string* text, const char* group, const char* key, std::int32_t* taId) {
  if (g_calls.mfsReadText == nullptr) return ut_NotWired("MfsReadData", &g_reportedMfs);
  return g_calls.mfsReadText(text, group, key, taId);
}

RC bv_CallGetSystemVersion(std::int32_t* taId, std::int32_t* version) {
  if (g_calls.getSystemVersion == nullptr) return ut_NotWired("IN_GetSystemVersion", &g_reportedVersion);
  *version = g_calls.getSystemVersion(taId);
  return RC_OK;
}
