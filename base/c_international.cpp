#include "base/c_international.h"

#include "base/cv2_globals.h"

c_International* cv2_pInternational = nullptr;

namespace {

constexpr std::uint16_t kCompareFlags = 9;

// Accented lower-case Greek vowels (code page 1253) and their plain vowels.
constexpr unsigned char kGreekPlain[][2] = {
    {0xC0, 0xE9}, {0xDF, 0xE9}, {0xDC, 0xE1}, {0xDD, 0xE5}, {0xDE, 0xE7},
    {0xE0, 0xF5}, {0xFD, 0xF5}, {0xFC, 0xEF}, {0xFE, 0xF9},
};

void ApplyGreekRule(String& text) {
  for (const auto& pair : kGreekPlain) {
    text.SearchAndReplaceAll(static_cast<char>(pair[0]), static_cast<char>(pair[1]));
  }
}

String TrimmedRight(const String& text) {
  String copy(text);
  copy.EraseTrailingChars(' ');
  return copy;
}

}  // namespace

// The program's country is the resource country: the Greek code page rule
// only makes sense where the program's own texts are Greek.
bool c_International::IsGreekRule() {
  String country(cv2_szResCountry);
  country.EraseTrailingChars(' ');
  return country == "GR";
}

void c_International::ToUpper(String& text, std::uint16_t /*flags*/) const {
  if (IsGreekRule()) ApplyGreekRule(text);
  m_intl.ToUpper(text);
}

String c_International::Upper(const String& text, std::uint16_t flags) const {
  String copy(text);
  ToUpper(copy, flags);
  return copy;
}

StringCompare c_International::Compare(const String& a, const String& b, std::uint16_t flags) const {
  return m_intl.Compare(a, b, flags);
}

int ut_StrCompareColl(const String& a, const String& b) {
  if (!cv2_pInternational) return a.CompareTo(b);
  return cv2_pInternational->Compare(a, b, kCompareFlags);
}

int ut_StrCompareIntl(const String& a, const String& b) {
  if (!cv2_pInternational) return a.CompareTo(b);
  String ua = cv2_pInternational->Upper(a, kCompareFlags);
  String ub = cv2_pInternational->Upper(b, kCompareFlags);
  return cv2_pInternational->Compare(ua, ub, kCompareFlags);
}

int ut_StrCompareIntlTrim(const String& a, const String& b) { return ut_StrCompareIntl(TrimmedRight(a), TrimmedRight(b)); }

int ut_StrCompareCollTrim(const String& a, const String& b) { return ut_StrCompareColl(TrimmedRight(a), TrimmedRight(b)); }

void cv2_ToUpper(String& text) {
  if (cv2_pInternational != nullptr) {
    cv2_pInternational->ToUpper(text, 9);
  } else {
    text.Upper();
  }
}
