#include "base/ut_parsenumber.h"

#include <charconv>
#include <string>

namespace {

// Rounds the digits "digits[.digits]" of a magnitude whose fraction has one
// digit more than wanted, on the decimal digits themselves, so that 1.235
// becomes 1.24 although the double nearest to it lies below. floor(x * 10^d +
// 0.5) rounds a positive value up from 5 on and a negative one away from zero
// only above 5.
double RoundCollected(std::string digits, bool negative) {
  const char last = digits.back();
  digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  if (negative ? last > '5' : last >= '5') {
    std::size_t i = digits.size();
    bool carry = true;
    while (carry && i > 0) {
      char& c = digits[--i];
      if (c == '.') continue;
      carry = c == '9';
      c = carry ? '0' : static_cast<char>(c + 1);
    }
    if (carry) digits.insert(0, 1, '1');
  }
  double v = 0.0;
  std::from_chars(digits.data(), digits.data() + digits.size(), v);
  return negative ? -v : v;
}

}  // namespace

bool ut_ParseNumber(const String& text, const International& intl, std::uint16_t decimals, double* value) {
  std::string number;  // the normalized digits and '.', without the sign
  bool negative = false, sign = false, fraction = false, anyDigit = false, valid = true;
  unsigned fractionDigits = 0;
  for (char c : text.View()) {
    if (c == ' ') continue;
    if (c == '+' || c == '-') {
      if (sign || anyDigit || fraction) {
        valid = false;
        break;
      }
      sign = true;
      negative = c == '-';
    } else if (c == intl.GetNumThousandSep()) {
      if (fraction) {
        valid = false;
        break;
      }
    } else if (c == intl.GetNumDecimalSep()) {
      if (fraction || decimals == 0) {
        valid = false;
        break;
      }
      fraction = true;
      number += '.';
    } else if (c >= '0' && c <= '9') {
      if (fraction && fractionDigits == decimals + 1u) break;  // the rest is not examined
      number += c;
      anyDigit = true;
      if (fraction) ++fractionDigits;
    } else {
      valid = false;
      break;
    }
  }

  double v = 0.0;
  if (anyDigit) {
    if (fractionDigits > decimals) {
      v = RoundCollected(number, negative);
    } else {
      std::from_chars(number.data(), number.data() + number.size(), v);
      if (negative) v = -v;
    }
  }
  *value = v;
  return valid && anyDigit;
}
