#include "base/ut_parsenumber.h"

#include <charconv>
#include <cmath>
#include <string>

bool ut_ParseNumber(const String& text, const International& intl, std::uint16_t maxDecimals, double* value) {
  std::string_view s = text.View();
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';

  std::string number;  // the accepted digits in C form
  bool fraction = false;
  bool anyDigit = false;
  bool valid = true;
  unsigned decimals = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      number += c;
      anyDigit = true;
      if (fraction) ++decimals;
    } else if (c == intl.GetNumThousandSep() && !fraction) {
      continue;
    } else if (c == intl.GetNumDecimalSep() && !fraction && maxDecimals > 0) {
      fraction = true;
      number += '.';
    } else {
      valid = false;
      break;
    }
  }

  double v = 0.0;
  if (anyDigit) std::from_chars(number.data(), number.data() + number.size(), v);
  if (decimals > maxDecimals) {
    double scale = std::pow(10.0, maxDecimals);
    if (std::isfinite(v * scale)) v = std::round(v * scale) / scale;
  }
  *value = negative ? -v : v;
  return valid && anyDigit;
}
