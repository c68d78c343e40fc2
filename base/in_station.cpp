#include "base/in_station.h"

#include <string>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/os/os_registry.h"

namespace {

constexpr const char* kStationKey = "CorvaneII\\WorkStationId";

// A workstation number: decimal digits, blanks around them allowed, 0..32767.
bool ParseStation(const std::string& text, std::int16_t* number) {
  const std::size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return false;
  const std::size_t e = text.find_last_not_of(' ');
  long value = 0;
  for (std::size_t i = b; i <= e; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
    if (value > 32767) return false;
  }
  *number = static_cast<std::int16_t>(value);
  return true;
}

}  // namespace

RC SB_ReadRegStation() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "SB_ReadRegStation Entry");
  OsRegKey key;
  const int openError = os_RegOpenKey(OsRegRoot::ClassesRoot, kStationKey, &key);
  if (openError != 0) {
    if (ut_Trace(1))
      ut_TracePrintf(__FILE__, __LINE__, "RegOpenKeyEx failed with %d", openError);
    return RC_FAIL;
  }
  RC rc = RC_FAIL;
  ProgInfo.nStation = 0;
  std::string value;
  const int queryError = os_RegQueryValue(key, nullptr, &value, 100);
  if (queryError != 0) {
    if (ut_Trace(1))
      ut_TracePrintf(__FILE__, __LINE__, "RegQueryValueEx <%s> failed %d", kStationKey, queryError);
  } else if (!ParseStation(value, &ProgInfo.nStation)) {
    const std::string message = "Die Arbeitsplatznummer <" + value + "> unter <" + kStationKey +
                                "> ist keine Zahl von 0 bis 32767.";
    ut_SetLastErrorText(message);
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s", message.c_str());
  } else {
    if (ut_Trace(1))
      ut_TracePrintf(__FILE__, __LINE__, "WorkstationID=<%d>", static_cast<int>(ProgInfo.nStation));
    rc = RC_OK;
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "SB_ReadRegStation Exit, RC=%d", static_cast<int>(rc));
  return rc;
}
