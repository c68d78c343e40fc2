#include "base/ut_tools.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/c_international.h"
#include "base/ut_error.h"
#include "base/utc_string.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"

namespace {

constexpr std::uint16_t kBaseList = 19400;     // messages of the base library
constexpr std::uint16_t kTitleList = 16403;    // box titles
constexpr std::uint16_t kErrorTitle = 1;
constexpr std::size_t kResTextSize = 1000;

bool BitInStorage(std::int32_t bit) { return bit >= 0 && bit < BITS_MAX; }

bool InSet(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

}  // namespace

// ---- DATETIME ------------------------------------------------------------

void ut_Tb2Sv_DateTime(DateTime& out, const t_DateTime& value) {
  auto field = [&](int unit) { return static_cast<std::uint16_t>(sqlt_DtGet(value, unit)); };
  out = DateTime(Date(field(DT_DD), field(DT_MO), field(DT_YY)),
                 Time(field(DT_HH), field(DT_MI), field(DT_SS), static_cast<std::uint16_t>(field(DT_MS) / 10)));
}

bool ut_Sv2Tb_DateTime(const DateTime& in, t_DateTime& value) {
  sqlt_DtInit(value, DT_RANGE_YYMS);
  sqlt_DtSet(value, DT_MS, static_cast<std::int16_t>(in.Get100Sec() * 10));
  sqlt_DtSet(value, DT_SS, static_cast<std::int16_t>(in.GetSec()));
  sqlt_DtSet(value, DT_MI, static_cast<std::int16_t>(in.GetMin()));
  sqlt_DtSet(value, DT_HH, static_cast<std::int16_t>(in.GetHour()));
  sqlt_DtSet(value, DT_DD, static_cast<std::int16_t>(in.GetDay()));
  sqlt_DtSet(value, DT_MO, static_cast<std::int16_t>(in.GetMonth()));
  sqlt_DtSet(value, DT_YY, static_cast<std::int16_t>(in.GetYear()));
  return sqlt_DtValid(value);
}

DateTime ut_UtcToLocal(const DateTime& utc) {
  std::tm tm{};
  tm.tm_year = utc.GetYear() - 1900;
  tm.tm_mon = utc.GetMonth() - 1;
  tm.tm_mday = utc.GetDay();
  tm.tm_hour = utc.GetHour();
  tm.tm_min = utc.GetMin();
  tm.tm_sec = utc.GetSec();
  std::time_t moment = timegm(&tm);
  std::tm local{};
  localtime_r(&moment, &local);
  return DateTime(Date(static_cast<std::uint16_t>(local.tm_mday), static_cast<std::uint16_t>(local.tm_mon + 1),
                       static_cast<std::uint16_t>(local.tm_year + 1900)),
                  Time(static_cast<std::uint16_t>(local.tm_hour), static_cast<std::uint16_t>(local.tm_min),
                       static_cast<std::uint16_t>(local.tm_sec), utc.Get100Sec()));
}

// ---- BITS ----------------------------------------------------------------

std::int16_t ut_IsBit(std::int32_t bit, const t_Bits* value) {
  if (value == nullptr || !BitInStorage(bit)) {
    UT_PARAMETER_ERROR("ut_IsBit");
    return 0;
  }
  return (value->bits[bit / 8] >> (7 - bit % 8)) & 1;
}

std::int16_t ut_SetBit(std::int32_t bit, t_Bits* value) {
  if (value == nullptr || !BitInStorage(bit)) {
    UT_PARAMETER_ERROR("ut_SetBit");
    return 0;
  }
  value->bits[bit / 8] = static_cast<std::uint8_t>(value->bits[bit / 8] | (0x80u >> (bit % 8)));
  while (value->count <= bit) value->count += 8;
  return 1;
}

void ut_ClearBit(std::int32_t bit, t_Bits* value) {
  if (value == nullptr || !BitInStorage(bit)) {
    UT_PARAMETER_ERROR("ut_ClearBit");
    return;
  }
  value->bits[bit / 8] = static_cast<std::uint8_t>(value->bits[bit / 8] & ~(0x80u >> (bit % 8)));
}

// ---- C text buffers ------------------------------------------------------

RC ut_StrRplStr(char* buffer, std::size_t bufferSize, const char* search, const char* replacement) {
  std::size_t len = buffer != nullptr ? strnlen(buffer, bufferSize) : 0;
  if (buffer == nullptr || search == nullptr || replacement == nullptr || len == bufferSize) {
    UT_PARAMETER_ERROR("ut_StrRplStr");
    return RC_PARAM;
  }
  std::size_t searchLen = std::strlen(search);
  if (searchLen == 0) return RC_OK;
  std::string result;
  const char* rest = buffer;
  for (const char* hit; (hit = std::strstr(rest, search)) != nullptr; rest = hit + searchLen) {
    result.append(rest, hit);
    result += replacement;
  }
  result += rest;
  if (result.size() >= bufferSize) return RC_FAIL;
  std::memcpy(buffer, result.c_str(), result.size() + 1);
  return RC_OK;
}

char* ut_StrTrimRight(char* text) {
  if (text == nullptr) return text;
  std::size_t len = std::strlen(text);
  while (len > 1 && text[len - 1] == ' ') --len;
  text[len] = '\0';
  return text;
}

char* ut_StrTrimLeft(char* text) {
  if (text == nullptr) return text;
  std::size_t n = std::strspn(text, " ");
  if (n > 0) std::memmove(text, text + n, std::strlen(text + n) + 1);
  return text;
}

std::size_t ut_StrStripLeading(char* text, const char* set) {
  if (text == nullptr || set == nullptr) return 0;
  std::size_t n = std::strspn(text, set);
  if (n > 0) std::memmove(text, text + n, std::strlen(text + n) + 1);
  return n;
}

std::size_t ut_StrStripTrailing(char* text, const char* set) {
  if (text == nullptr || set == nullptr) return 0;
  std::size_t len = std::strlen(text);
  std::size_t end = len;
  while (end > 0 && InSet(text[end - 1], set)) --end;
  text[end] = '\0';
  return len - end;
}

std::size_t ut_StrRemoveChars(char* text, const char* set) {
  if (text == nullptr || set == nullptr) return 0;
  char* to = text;
  std::size_t removed = 0;
  for (const char* from = text; *from != '\0'; ++from) {
    if (InSet(*from, set)) ++removed;
    else *to++ = *from;
  }
  *to = '\0';
  return removed;
}

char* ut_StrCharRepl(char* text, char c, char replacement) {
  if (text == nullptr || c == '\0') return text;
  for (char* p = text; *p != '\0'; ++p) {
    if (*p == c) *p = replacement;
  }
  return text;
}

// ---- Numbers -------------------------------------------------------------

double ut_Round(double value, std::int16_t decimals) {
  if (value == 0.0) return value;
  // Negative decimals round to tens, hundreds, ...: scale the value down
  // first; the decimal rounding below absorbs the binary noise of the division.
  double factor = 1.0;
  for (int d = decimals; d < 0; ++d) factor *= 10.0;
  int scale = decimals > 0 ? decimals : 0;
  t_Numeric rounded{};
  // A value whose units at this scale overflow has more digits before the
  // rounding place than a double holds: there is nothing to round.
  if (scale > 18 || sqlt_DoubleToNumeric(value / factor, scale, &rounded) != 0) return value;
  return sqlt_NumericToDouble(rounded) * factor;
}

std::uint32_t ut_Random32() {
  // Draws of 15 bits (the range of the generator the format was made for),
  // weighted so that the sum covers 32 bits.
  double factor = 4294967295.0;
  double sum = 0.0;
  while (factor > 1.0) {
    factor /= 32767.0;
    sum += static_cast<double>(std::rand() % 32768) * factor;
  }
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(sum));
}

// ---- Texts and questions -------------------------------------------------

RC ut_DateTextNormalize(const char* source, char* destination, std::size_t destinationSize) {
  if (source == nullptr || destination == nullptr || destinationSize == 0) {
    UT_PARAMETER_ERROR("ut_DateTextNormalize");
    return RC_PARAM;
  }
  destination[0] = '\0';
  // The run of digits that ends at `end`: its length, and its start in *start.
  auto run = [source](std::size_t end, std::size_t* start) {
    std::size_t begin = end;
    while (begin > 0 && source[begin - 1] >= '0' && source[begin - 1] <= '9') --begin;
    *start = begin;
    return end - begin;
  };
  auto value = [source](std::size_t start, std::size_t len) {
    return static_cast<std::uint16_t>(std::atoi(std::string(source + start, len).c_str()));
  };
  std::size_t yearStart;
  if (run(std::strlen(source), &yearStart) != 4) return RC_FAIL;
  std::uint16_t year = value(yearStart, 4);
  // A separator, then two digits for the month; again for the day.
  std::uint16_t month = 1;
  std::uint16_t day = 1;
  std::uint16_t kind = 1;
  std::size_t monthStart;
  if (yearStart > 1 && run(yearStart - 1, &monthStart) == 2) {
    month = value(monthStart, 2);
    kind = 2;
    std::size_t dayStart;
    if (monthStart > 1 && run(monthStart - 1, &dayStart) == 2) {
      day = value(dayStart, 2);
      kind = 3;
    }
  }
  utc_String text(Date(day, month, year), kind, cv2_pInternational);
  if (text.Len() >= destinationSize) {
    UT_PARAMETER_ERROR("ut_DateTextNormalize");
    return RC_PARAM;
  }
  std::memcpy(destination, text.GetStr(), text.Len() + 1u);
  return RC_OK;
}

bool ut_RetryBox(std::uint16_t list, std::uint16_t item, const char* furtherText) {
  std::string message;
  if (list > 255 && item >= 1 && item <= 255) message = res_String(list, item);
  if (furtherText != nullptr) message += furtherText;
  return ui_ShowBox(BoxKind::Error, BOX_RETRY_CANCEL, res_String(kTitleList, kErrorTitle), message) == BOXRET_RETRY;
}

void ut_ErrorCodeText(std::string& text, std::int32_t code) {
  std::uint16_t item = 262;
  if (code == 0) {
    text.clear();
    return;
  }
  if (code >= 1 && code <= 10) item = static_cast<std::uint16_t>(249 + code);
  else if (code == 12 || code == 13) item = static_cast<std::uint16_t>(248 + code);
  text = res_String(kBaseList, item);
}

const char* ut_ResTextBuf(std::uint16_t list, std::uint16_t item) {
  static char buffer[kResTextSize];
  std::string text = res_String(list, item);
  std::size_t len = text.size() < kResTextSize ? text.size() : kResTextSize - 1;
  std::memcpy(buffer, text.data(), len);
  buffer[len] = '\0';
  return buffer;
}
