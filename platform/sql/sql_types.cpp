// Type library: DATETIME and NUMERIC values.
#include "platform/sql/sql_types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <sys/time.h>

namespace {

constexpr std::int64_t kPow10[19] = {1,
                                     10,
                                     100,
                                     1000,
                                     10000,
                                     100000,
                                     1000000,
                                     10000000,
                                     100000000,
                                     1000000000,
                                     10000000000,
                                     100000000000,
                                     1000000000000,
                                     10000000000000,
                                     100000000000000,
                                     1000000000000000,
                                     10000000000000000,
                                     100000000000000000,
                                     1000000000000000000};

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

// Index of a unit in the field array, or -1 outside the range.
int FieldIndex(const t_DateTime& dt, int unit) {
  int lowest = sqlt_DtLowest(dt);
  if (unit < lowest || unit > sqlt_DtHighest(dt) || unit - lowest > 6) return -1;
  return unit - lowest;
}

// Reads an unsigned decimal number at text[pos]; false when there is none or
// it has more than `maxDigits` digits.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, int* value) {
  std::size_t start = pos;
  int v = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    if (static_cast<int>(pos - start) == maxDigits) return false;
    v = v * 10 + (text[pos] - '0');
    ++pos;
  }
  if (pos == start) return false;
  *value = v;
  return true;
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

}  // namespace

std::int16_t sqlt_DtGet(const t_DateTime& dt, int unit) {
  int i = FieldIndex(dt, unit);
  return i < 0 ? 0 : dt.field[i];
}

void sqlt_DtSet(t_DateTime& dt, int unit, std::int16_t value) {
  int i = FieldIndex(dt, unit);
  if (i >= 0) dt.field[i] = value;
}

void sqlt_DtInit(t_DateTime& dt, std::uint32_t range) {
  dt.range = range;
  for (int i = 0; i < 7; ++i) dt.field[i] = 0;
  sqlt_DtSet(dt, DT_YY, 1);
  sqlt_DtSet(dt, DT_MO, 1);
  sqlt_DtSet(dt, DT_DD, 1);
}

void sqlt_DtNow(t_DateTime& dt, std::uint32_t range) {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  tm local{};
  time_t seconds = tv.tv_sec;
  localtime_r(&seconds, &local);
  sqlt_DtInit(dt, range);
  sqlt_DtSet(dt, DT_YY, static_cast<std::int16_t>(local.tm_year + 1900));
  sqlt_DtSet(dt, DT_MO, static_cast<std::int16_t>(local.tm_mon + 1));
  sqlt_DtSet(dt, DT_DD, static_cast<std::int16_t>(local.tm_mday));
  sqlt_DtSet(dt, DT_HH, static_cast<std::int16_t>(local.tm_hour));
  sqlt_DtSet(dt, DT_MI, static_cast<std::int16_t>(local.tm_min));
  sqlt_DtSet(dt, DT_SS, static_cast<std::int16_t>(local.tm_sec));
  sqlt_DtSet(dt, DT_MS, static_cast<std::int16_t>(tv.tv_usec / 1000));
}

bool sqlt_DtValid(const t_DateTime& dt) {
  if (sqlt_DtHighest(dt) != DT_YY || sqlt_DtLowest(dt) > DT_DD || (dt.range & ~0xFFFu) != 0) return false;
  int y = sqlt_DtGet(dt, DT_YY), m = sqlt_DtGet(dt, DT_MO), d = sqlt_DtGet(dt, DT_DD);
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
  int hh = sqlt_DtGet(dt, DT_HH), mi = sqlt_DtGet(dt, DT_MI), ss = sqlt_DtGet(dt, DT_SS),
      ms = sqlt_DtGet(dt, DT_MS);
  return hh >= 0 && hh < 24 && mi >= 0 && mi < 60 && ss >= 0 && ss < 60 && ms >= 0 && ms < 1000;
}

int sqlt_DtCompare(const t_DateTime& a, const t_DateTime& b) {
  int high = std::min(sqlt_DtHighest(a), sqlt_DtHighest(b));
  int low = std::max(sqlt_DtLowest(a), sqlt_DtLowest(b));
  for (int unit = high; unit >= low; --unit) {
    int d = sqlt_DtGet(a, unit) - sqlt_DtGet(b, unit);
    if (d != 0) return d < 0 ? -1 : 1;
  }
  return 0;
}

int sqlt_DtFormat(char* out, std::size_t outSize, const char* pattern, const t_DateTime& dt) {
  if (out == nullptr || outSize == 0) return -1;
  std::size_t n = 0;
  auto put = [&](const char* s, std::size_t len) {
    if (n + len >= outSize) return false;
    for (std::size_t i = 0; i < len; ++i) out[n++] = s[i];
    return true;
  };
  bool ok = true;
  for (const char* p = pattern; ok && p != nullptr && *p != '\0'; ++p) {
    if (*p != '%' || p[1] == '\0') {
      ok = put(p, 1);
      continue;
    }
    ++p;
    char buf[8];
    int len;
    switch (*p) {
      case 'y': len = std::snprintf(buf, sizeof buf, "%04d", sqlt_DtGet(dt, DT_YY)); break;
      case 'm': len = std::snprintf(buf, sizeof buf, "%02d", sqlt_DtGet(dt, DT_MO)); break;
      case 'd': len = std::snprintf(buf, sizeof buf, "%02d", sqlt_DtGet(dt, DT_DD)); break;
      case 'H': len = std::snprintf(buf, sizeof buf, "%02d", sqlt_DtGet(dt, DT_HH)); break;
      case 'M': len = std::snprintf(buf, sizeof buf, "%02d", sqlt_DtGet(dt, DT_MI)); break;
      case 'S': len = std::snprintf(buf, sizeof buf, "%02d", sqlt_DtGet(dt, DT_SS)); break;
      case 'F': len = std::snprintf(buf, sizeof buf, "%03d", sqlt_DtGet(dt, DT_MS)); break;
      default: buf[0] = *p; len = 1; break;  // "%%" and unknown letters as they stand
    }
    ok = len > 0 && put(buf, static_cast<std::size_t>(len));
  }
  if (!ok) {
    out[0] = '\0';
    return -1;
  }
  out[n] = '\0';
  return 0;
}

std::string sqlt_DtToText(const t_DateTime& dt) {
  char buf[32];
  const char* pattern = sqlt_DtLowest(dt) >= DT_DD ? "%y-%m-%d" : "%y-%m-%d %H:%M:%S.%F";
  sqlt_DtFormat(buf, sizeof buf, pattern, dt);
  return buf;
}

std::string sqlt_DtToSqlText(const t_DateTime& dt) {
  std::string text = sqlt_DtToText(dt);
  if (text.size() > 10 && text.compare(10, std::string::npos, " 00:00:00.000") == 0) text.resize(10);
  return text;
}

bool sqlt_DtFromText(std::string_view text, std::uint32_t range, t_DateTime* dt) {
  if (dt == nullptr) return false;
  t_DateTime v;
  sqlt_DtInit(v, range);
  std::size_t pos = 0;
  SkipBlanks(text, pos);
  int y, m, d;
  if (!ReadNumber(text, pos, 4, &y) || pos >= text.size() || text[pos++] != '-' ||
      !ReadNumber(text, pos, 2, &m) || pos >= text.size() || text[pos++] != '-' ||
      !ReadNumber(text, pos, 2, &d))
    return false;
  int hh = 0, mi = 0, ss = 0, ms = 0;
  if (pos < text.size() && text[pos] == ' ') {
    SkipBlanks(text, pos);
    if (pos < text.size()) {
      if (!ReadNumber(text, pos, 2, &hh) || pos >= text.size() || text[pos++] != ':' ||
          !ReadNumber(text, pos, 2, &mi))
        return false;
      if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!ReadNumber(text, pos, 2, &ss)) return false;
        if (pos < text.size() && text[pos] == '.') {
          ++pos;
          std::size_t start = pos;
          int digits = 0;
          while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (digits < 3) ms = ms * 10 + (text[pos] - '0'), ++digits;
            ++pos;
          }
          if (pos == start) return false;
          for (; digits < 3; ++digits) ms *= 10;
        }
      }
    }
  }
  SkipBlanks(text, pos);
  if (pos != text.size()) return false;
  sqlt_DtSet(v, DT_YY, static_cast<std::int16_t>(y));
  sqlt_DtSet(v, DT_MO, static_cast<std::int16_t>(m));
  sqlt_DtSet(v, DT_DD, static_cast<std::int16_t>(d));
  sqlt_DtSet(v, DT_HH, static_cast<std::int16_t>(hh));
  sqlt_DtSet(v, DT_MI, static_cast<std::int16_t>(mi));
  sqlt_DtSet(v, DT_SS, static_cast<std::int16_t>(ss));
  sqlt_DtSet(v, DT_MS, static_cast<std::int16_t>(ms));
  if (!sqlt_DtValid(v)) return false;
  *dt = v;
  return true;
}

int sqlt_DoubleToNumeric(double value, int scale, t_Numeric* out) {
  if (out == nullptr || scale < 0 || scale > 18 || !std::isfinite(value)) return -1;
  // A value that lies on a step of the scale, as every value stored at that
  // scale does, is that step: below 10^15 steps the text form below gives the
  // same digits (a deviation under 10^-7 of a step leaves the digit after the
  // scale a 0 or a 9, which rounds to the nearest step), without formatting.
  const double steps = value * static_cast<double>(kPow10[scale]);
  if (std::fabs(steps) < 1e15) {
    const double nearest = std::nearbyint(steps);
    if (std::fabs(steps - nearest) < 1e-7) {
      out->units = static_cast<std::int64_t>(nearest);
      out->scale = static_cast<std::int16_t>(scale);
      return 0;
    }
  }
  // The value as written with 15 significant digits, rounded at the scale:
  // the decimal a user typed, not its binary neighbour (1.005 -> 1.01).
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return sqlt_NumericFromText(buf, scale, out) ? 0 : -1;
}

double sqlt_NumericToDouble(const t_Numeric& value) {
  if (value.scale < 0 || value.scale > 18) return 0.0;
  return static_cast<double>(value.units) / static_cast<double>(kPow10[value.scale]);
}

std::string sqlt_NumericToText(const t_Numeric& value) {
  int scale = value.scale < 0 || value.scale > 18 ? 0 : value.scale;
  bool negative = value.units < 0;
  // Magnitude as unsigned so that the smallest int64 has one too.
  std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(value.units)
                               : static_cast<std::uint64_t>(value.units);
  std::string digits = std::to_string(mag);
  if (static_cast<int>(digits.size()) <= scale)
    digits.insert(0, static_cast<std::size_t>(scale + 1) - digits.size(), '0');
  if (scale > 0) digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
  if (negative) digits.insert(0, 1, '-');
  return digits;
}

bool sqlt_NumericFromText(std::string_view text, int scale, t_Numeric* out) {
  if (out == nullptr || scale < 0 || scale > 18) return false;
  std::size_t pos = 0;
  SkipBlanks(text, pos);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  // The digits and the place of the point among them; the value keeps the
  // digits down to `scale` decimals and the next digit decides the rounding.
  std::uint64_t units = 0;
  int roundDigit = 0;
  bool any = false;
  int exponent = 0;
  std::string mantissa;
  int pointAt = -1;
  for (; pos < text.size(); ++pos) {
    char c = text[pos];
    if (c >= '0' && c <= '9') {
      mantissa.push_back(c);
      any = true;
    } else if (c == '.' && pointAt < 0) {
      pointAt = static_cast<int>(mantissa.size());
    } else {
      break;
    }
  }
  if (!any) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool expNegative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) expNegative = text[pos++] == '-';
    int e = 0;
    if (!ReadNumber(text, pos, 3, &e)) return false;
    exponent = expNegative ? -e : e;
  }
  SkipBlanks(text, pos);
  if (pos != text.size()) return false;
  if (pointAt < 0) pointAt = static_cast<int>(mantissa.size());
  pointAt += exponent;
  // Walk the digits by their place relative to the point.
  for (int i = 0; i < static_cast<int>(mantissa.size()); ++i) {
    int place = i - pointAt;  // 0 = first decimal
    int digit = mantissa[static_cast<std::size_t>(i)] - '0';
    if (place < scale) {
      if (units > (UINT64_MAX - 9) / 10) return false;
      units = units * 10 + static_cast<std::uint64_t>(digit);
    } else if (place == scale) {
      roundDigit = digit;
    }
  }
  // Places between the last digit and the scale (the value 12 at scale 2 is 1200 units).
  for (int place = static_cast<int>(mantissa.size()) - pointAt; place < scale; ++place) {
    if (units > UINT64_MAX / 10) return false;
    units *= 10;
  }
  if (roundDigit >= 5) ++units;  // half away from zero
  if (units > static_cast<std::uint64_t>(INT64_MAX)) return false;
  out->units = negative ? -static_cast<std::int64_t>(units) : static_cast<std::int64_t>(units);
  out->scale = static_cast<std::int16_t>(scale);
  return true;
}

bool sqlt_NumericFits(const t_Numeric& value, int precision) {
  if (precision > 18) return true;
  if (precision < 1) return false;
  std::int64_t mag = value.units < 0 ? -value.units : value.units;
  return mag < kPow10[precision];
}

int sqlt_NumericCompare(const t_Numeric& a, const t_Numeric& b) {
  if (a.scale == b.scale) return a.units < b.units ? -1 : a.units > b.units ? 1 : 0;
  // Different scales: long double holds 18 digits exactly enough to order them.
  auto value = [](const t_Numeric& n) {
    return static_cast<long double>(n.units) / kPow10[n.scale < 0 || n.scale > 18 ? 0 : n.scale];
  };
  long double x = value(a), y = value(b);
  return x < y ? -1 : x > y ? 1 : 0;
}
