// The program's locale object: the toolkit locale settings plus the Greek
// case rule. One program-wide instance lives from the base initialisation to
// the base exit; while it is absent, operations that need the program's
// locale fall back as each of them says.
#pragma once

#include <cstdint>

#include "platform/tools/tl_intl.h"
#include "platform/tools/tl_string.h"

class c_International {
 public:
  c_International() = default;
  explicit c_International(const International& settings) : m_intl(settings) {}
  explicit c_International(Language language) : m_intl(language) {}
  c_International(Language language, Language format) : m_intl(language, format) {}
  virtual ~c_International() = default;

  const International& Settings() const { return m_intl; }
  International& Settings() { return m_intl; }

  // Upper case by the locale, the Greek rule applied first. Flags are the
  // toolkit's (the program passes 9).
  void ToUpper(String& text, std::uint16_t flags) const;
  String Upper(const String& text, std::uint16_t flags) const;
  // Collation of the locale; COMPARE_LESS, COMPARE_EQUAL or COMPARE_GREATER.
  StringCompare Compare(const String& a, const String& b, std::uint16_t flags) const;

  // True when the program's country is Greece: then the accented lower-case
  // Greek vowels (code page 1253) become plain vowels before upper-casing.
  static bool IsGreekRule();

 private:
  International m_intl;
};

// The program-wide locale object; null outside ut_Init .. ut_Exit.
extern c_International* cv2_pInternational;

// Upper case as the program writes case numbers and logon names: by the
// program's locale (flags 9), by the toolkit's rule while there is none.
void cv2_ToUpper(String& text);

// Comparisons by the program's locale (-1 a first, 1 b first, 0 equal).
// Intl: both texts upper-cased with the Greek rule, then collated; Coll: only
// collated; the Trim forms remove trailing blanks first. Without the program's
// locale the texts are compared byte by byte.
int ut_StrCompareIntl(const String& a, const String& b);
int ut_StrCompareColl(const String& a, const String& b);
int ut_StrCompareIntlTrim(const String& a, const String& b);
int ut_StrCompareCollTrim(const String& a, const String& b);
