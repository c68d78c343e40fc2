#include "base/in_ini.h"

#include <unistd.h>

#include <cctype>
#include <string>

#include "base/cv2_globals.h"
#include "base/in_tracefiles.h"
#include "base/ut_trace.h"
#include "platform/os/os_ini.h"

namespace {

constexpr std::uint32_t kValueSize = 4097;

void TraceNothingFound(const std::string& path) {
  if (!ut_Trace(8)) return;
  IN_TraceToSlot3(__FILE__, __LINE__,
                  ("IN_GetPrivateProfileString Nichts gefunden in " + path).c_str());
}

}  // namespace

std::uint32_t IN_GetPrivateProfileString(const char* section, const char* key,
                                         std::string& target, const char* file) {
  const char* fileText = file != nullptr ? file : "";
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "IN_GetPrivateProfileString [%s], %s, %s",
                   section != nullptr ? section : "", key != nullptr ? key : "", fileText);
  char* value = static_cast<char*>(ut_AddMallocBlock(kValueSize, __FILE__, __LINE__));
  if (value == nullptr) return 0;
  value[0] = '\0';
  if (!cv2_sPathExe.IsEmpty() && ::chdir(cv2_sPathExe.GetStr()) != 0 && ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "IN_GetPrivateProfileString chdir <%s> failed",
                   cv2_sPathExe.GetStr());
  std::uint32_t count = 0;
  if (fileText[0] != '/') {
    if (ut_Trace(8))
      IN_TraceToSlot3(__FILE__, __LINE__,
                      (std::string("IN_GetPrivateProfileString Inifile <") + fileText +
                       "> ohne Pfad!").c_str());
    std::string inProgramFolder = cv2_sPathExe.Std();
    if (!inProgramFolder.empty() && inProgramFolder.back() != '/') inProgramFolder += '/';
    inProgramFolder += fileText;
    count = os_GetPrivateProfileString(section, key, "", value, kValueSize,
                                       inProgramFolder.c_str());
    if (count == 0) TraceNothingFound(inProgramFolder);
  }
  if (value[0] == '\0' && file != nullptr)
    count = os_GetPrivateProfileString(section, key, "", value, kValueSize, file);
  if (value[0] != '\0')
    target = value;
  else
    TraceNothingFound(os_IniPath(fileText));
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "IN_GetPrivateProfileString Exit, <%s> aus Datei <%s>, dwRC=%u",
                   ut_IsSecretKey(key) ? ut_Starred(target).c_str() : target.c_str(),
                   fileText, count);
  ut_RemoveMallocBlock(value);
  return count;
}

bool IN_WritePrivateProfileString(const char* section, const char* key, const char* value,
                                  const char* file) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_WritePrivateProfileString() Entry");
  const bool ok = os_WritePrivateProfileString(
      section, key, value != nullptr && *value != '\0' ? value : nullptr, file);
  os_WritePrivateProfileString(nullptr, nullptr, nullptr, file);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_WritePrivateProfileString() Exit");
  return ok;
}
