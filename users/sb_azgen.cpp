#include "users/sb_azgen.h"

#include <cstdlib>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/in_install.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_quote.h"
#include "store/sb_parm.h"
#include "tables/kvrrkaan.h"
#include "tables/kvrrktpa.h"
#include "users/bv_seams.h"
#include "users/bv_ta.h"
#include "users/cv2_user.h"

namespace {

constexpr const char kApplication[] = "AL  ";
constexpr const char kGroup[] = "AZGen";
constexpr const char kOff[] = "[!] ";
constexpr std::size_t kOffLength = 4;
constexpr const char kAllowed[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-\xF6\xE4\xFC\xD6\xC4\xDC\xDF #+.<>()/$%&\xA7!\xD1";

bool IsOff(const std::string& value) { return value.compare(0, kOffLength, kOff) == 0; }

// A counter the generator can advance: four characters "0".."9"/"A".."Z".
bool IsCounter(const std::string& counter) {
  if (counter.size() != 4) return false;
  for (char c : counter)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

std::string Allowed(std::string text) {
  for (char& c : text)
    if (c == '\0' || std::strchr(kAllowed, c) == nullptr) c = '_';
  return text;
}

// The client number of the branch state store; "00" when it cannot be read.
std::string ClientDigits() {
  std::string text;
  if (bv_CallMfsReadText(&text, "CLIENT", "CLIENT_ID", nullptr) != RC_OK || text.empty()) return "00";
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || n < 0 || n > 32767) return "00";
  return sb_ClientDigits(static_cast<std::int16_t>(n));
}

// RC_OK when a register row of KVRRKAAN holds the case number, RC_NOROW
// when none does, anything else is a failure.
RC CaseNumberTaken(const std::string& candidate) {
  const std::string clause = "WHERE KAAN_AZ = " + sql_Quote(candidate);
  t_KVRRKAAN row;
  const RC rc = sql_KVRRKAAN_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
  (void)sql_KVRRKAAN_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  return rc;
}

}  // namespace

std::string sb_ClientDigits(std::int16_t client) {
  const int n = client < 0 ? 0 : client;
  auto digit = [](int v) { return static_cast<char>(v < 10 ? '0' + v : 55 + v); };
  return std::string(1, digit(n / 36)) + digit(n % 36);
}

void sb_IncAlnumCounter(std::string& counter) {
  if (counter == "ZZZZ" || counter.empty()) return;
  for (std::size_t p = counter.size(); p-- > 0;) {
    char& c = counter[p];
    if (c == 'Z') {
      c = '0';
      if (p == 0) return;  // never past the first position
      continue;
    }
    c = c == '9' ? 'A' : static_cast<char>(c + 1);
    return;
  }
}

bool SbReadAzGen(std::int16_t userNo, std::string* value, utc_ApplParameter* parameter) {
  if (value == nullptr) return false;
  const std::string key = std::to_string(userNo);
  String text;
  bool ok = false;
  if (parameter != nullptr) {
    ok = parameter->Read(&text, kGroup, key.c_str());
  } else {
    utc_ApplParameter own(cv2_lDbIdDisk, userNo, kApplication);
    ok = own.Read(&text, kGroup, key.c_str());
  }
  if (ok) *value = text.Std();
  return ok;
}

bool SbWriteAzGen(std::int16_t userNo, const std::string& value, utc_ApplParameter* parameter) {
  const std::string key = std::to_string(userNo);
  if (parameter != nullptr) return parameter->Write(String(value), kGroup, key.c_str());
  utc_ApplParameter own(cv2_lDbIdDisk, userNo, kApplication);
  return own.Write(String(value), kGroup, key.c_str());
}

bool SbIsAzGenOn(std::int16_t userNo) {
  std::string value;
  return SbReadAzGen(userNo, &value, nullptr) && !IsOff(value);
}

bool SbSetAzGenOn(std::int16_t userNo, bool on) {
  utc_ApplParameter parameter(cv2_lDbIdDisk, userNo, kApplication);
  std::string value;
  bool ok = SbReadAzGen(userNo, &value, &parameter);
  if (ok && !value.empty()) {
    if (on && IsOff(value)) ok = SbWriteAzGen(userNo, value.substr(kOffLength), &parameter);
    else if (!on && !IsOff(value)) ok = SbWriteAzGen(userNo, kOff + value, &parameter);
  } else {
    ok = SbWriteAzGen(userNo, on ? "0000" : std::string(kOff) + "0000", &parameter);
  }
  return ok;
}

std::string& SbGenAzn(std::string& result) {
  result.clear();
  const cv2_USER user(cv2_nCurrentUser, 0);
  bool generate = true;
  if (IN_IsFsActive(0)) {
    std::int32_t version = 0;
    if (bv_CallGetSystemVersion(nullptr, &version) != RC_OK || version < 2000) generate = false;
  }
  if (generate && !SbIsAzGenOn(cv2_nCurrentUser)) generate = false;
  if (generate) {
    std::string prefix = std::string(user.GetShortName()).substr(0, 6);
    prefix.resize(6, '_');
    prefix += ClientDigits();
    // One transaction from the counter read to its write, the counter rows
    // locked against every other workstation.
    bv_Ta ta(cv2_lDbIdDisk, 3, false);
    RC rc = ta.Started();
    if (rc == RC_OK) rc = sql_KVRRKTPA_Lock(cv2_lDbIdDisk, 3);
    if (rc == RC_OK) {
      utc_ApplParameter parameter(cv2_lDbIdDisk, cv2_nCurrentUser, kApplication, 1);
      std::string counter;
      bool ok = SbReadAzGen(cv2_nCurrentUser, &counter, &parameter) && IsCounter(counter);
      std::string found;
      while (ok) {
        const std::string candidate = Allowed(prefix + counter);
        const RC taken = CaseNumberTaken(candidate);
        if (taken == RC_NOROW) {
          found = candidate;
          sb_IncAlnumCounter(counter);
          break;
        }
        if (taken != RC_OK) ok = false;  // a failing test is no free number
        else if (counter == "ZZZZ") break;
        else sb_IncAlnumCounter(counter);
      }
      if (ok) ok = SbWriteAzGen(cv2_nCurrentUser, counter, &parameter);
      if (ok && ta.Commit("SbGenAzn") == RC_OK) result = found;
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "SbGenAzn Aktenzeichen: %s", result.c_str());
  return result;
}
