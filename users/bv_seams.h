// Calls of the user functions into parts of the program that are wired in by
// their owners (the system log, the branch state store). Until a part is
// wired, its call fails loudly: RC_NOTWIRED, the last error text names the
// missing part, one trace line (bit 1) and, once per run, a line on standard
// error.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

struct bv_Calls {
  // IN_SysLogNoAz (record type, string list, item, no line link, no
  // transaction) with the arguments right number, login name, logon user.
  RC (*sysLogRight)(std::int16_t type, std::uint16_t list, std::uint16_t item, std::int16_t right,
                    const char* userId, const char* logonUser);
  // MfsReadData (text output only, group, key, caller's transaction or null).
  RC (*mfsReadText)(std::string* text, const char* group, const char* key, std::int32_t* taId);
  // IN_GetSystemVersion (caller's transaction or null).
  std::int32_t (*getSystemVersion)(std::int32_t* taId);
};

// Wires the parts in (null members unwire them).
void bv_Wire(const bv_Calls& calls);

RC bv_CallSysLogRight(std::int16_t type, std::uint16_t list, std::uint16_t item, std::int16_t right,
                      const char* userId, const char* logonUser);
RC bv_CallMfsReadText(std::string* text, const char* group, const char* key, std::int32_t* taId);
// RC_NOTWIRED when unwired; the version in *version otherwise.
RC bv_CallGetSystemVersion(std::int32_t* taId, std::int32_t* version);
