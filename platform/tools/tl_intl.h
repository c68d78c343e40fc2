// The toolkit locale settings: separators, date order, clock, case conversion
// and collation of one language. Texts are single-byte texts of the
// language's Windows code page: 1253 for Greek, 1251 for Russian, 1252 for
// the others (the program's texts are Windows-1252).
#pragma once

#include <cstdint>

#include "platform/tools/tl_string.h"

class Date;

enum Language : std::uint16_t {
  LANGUAGE_GERMAN,
  LANGUAGE_GERMAN_SWISS,
  LANGUAGE_FRENCH,
  LANGUAGE_FRENCH_SWISS,
  LANGUAGE_ITALIAN,
  LANGUAGE_ITALIAN_SWISS,
  LANGUAGE_GREEK,
  LANGUAGE_ENGLISH_US,
  LANGUAGE_ENGLISH_UK,
  LANGUAGE_SPANISH,
  LANGUAGE_DUTCH,
  LANGUAGE_PORTUGUESE,
  LANGUAGE_HUNGARIAN,
  LANGUAGE_POLISH,
  LANGUAGE_CZECH,
  LANGUAGE_GERMAN_AUSTRIA,
  LANGUAGE_RUSSIAN,
  LANGUAGE_ROMANIAN,
  LANGUAGE_TURKISH,
  LANGUAGE_SLOVAK,
};

// Order of day, month and year in a date text.
enum DateFormat : std::uint16_t { MDY = 0, DMY = 1, YMD = 2 };

// Comparison flags: bit value 1 ignores the case. Other bits are accepted and
// change nothing (the program passes 9).
constexpr std::uint16_t INTN_COMPARE_IGNORECASE = 0x0001;

class International {
 public:
  International() : International(LANGUAGE_GERMAN) {}
  explicit International(Language language) : International(language, language) {}
  // Collation and case of language, separators, dates and clock of format.
  International(Language language, Language format);

  Language GetLanguage() const { return m_language; }
  Language GetFormatLanguage() const { return m_format; }
  std::uint16_t GetCodePage() const { return m_codePage; }

  char GetNumDecimalSep() const { return m_decimalSep; }
  char GetNumThousandSep() const { return m_thousandSep; }
  bool IsNumThousandSep() const { return m_useThousandSep; }
  char GetDateSep() const { return m_dateSep; }
  DateFormat GetDateFormat() const { return m_dateFormat; }
  char GetTimeSep() const { return m_timeSep; }
  bool IsTime24Hour() const { return m_time24; }

  void SetNumDecimalSep(char c) { m_decimalSep = c; }
  void SetNumThousandSep(char c) { m_thousandSep = c; }
  void EnableNumThousandSep(bool on) { m_useThousandSep = on; }
  void SetDateSep(char c) { m_dateSep = c; }
  void SetDateFormat(DateFormat f) { m_dateFormat = f; }
  void SetTimeSep(char c) { m_timeSep = c; }
  void SetTime24Hour(bool on) { m_time24 = on; }

  // The whole date: day and month with two digits, the year with four, in
  // the date order, joined by the date separator.
  String GetDate(const Date& date) const;

  // Case conversion by the language's code page.
  void ToUpper(String& text) const;
  void ToLower(String& text) const;
  char Upper(char c) const;
  char Lower(char c) const;
  // Collation: letters by their base letter first (an accented letter next to
  // its plain one), then by accents, then (unless ignored) by case.
  // Returns COMPARE_LESS, COMPARE_EQUAL or COMPARE_GREATER.
  StringCompare Compare(const String& a, const String& b, std::uint16_t flags = 0) const;

 private:
  Language m_language;
  Language m_format;
  std::uint16_t m_codePage = 1252;
  char m_decimalSep = ',';
  char m_thousandSep = '.';
  bool m_useThousandSep = true;
  char m_dateSep = '.';
  DateFormat m_dateFormat = DMY;
  char m_timeSep = ':';
  bool m_time24 = true;
};
