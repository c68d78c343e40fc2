#include "platform/tools/tl_intl.h"

#include <cstdio>
#include <string>

#include "platform/tools/tl_cp1252.h"
#include "platform/tools/tl_date.h"

namespace {

struct Settings {
  char decimalSep;
  char thousandSep;
  char dateSep;
  DateFormat dateFormat;
  char timeSep;
  bool time24;
};

// Indexed by Language.
constexpr Settings kSettings[] = {
    {',', '.', '.', DMY, ':', true},   // German
    {'.', '\'', '.', DMY, ':', true},  // German (Switzerland)
    {',', ' ', '/', DMY, ':', true},   // French
    {'.', '\'', '.', DMY, ':', true},  // French (Switzerland)
    {',', '.', '/', DMY, ':', true},   // Italian
    {'.', '\'', '.', DMY, ':', true},  // Italian (Switzerland)
    {',', '.', '/', DMY, ':', true},   // Greek
    {'.', ',', '/', MDY, ':', false},  // English (USA)
    {'.', ',', '/', DMY, ':', true},   // English (United Kingdom)
    {',', '.', '/', DMY, ':', true},   // Spanish
    {',', '.', '-', DMY, ':', true},   // Dutch
    {',', '.', '/', DMY, ':', true},   // Portuguese
    {',', ' ', '.', YMD, ':', true},   // Hungarian
    {',', ' ', '.', DMY, ':', true},   // Polish
    {',', ' ', '.', DMY, ':', true},   // Czech
    {',', '.', '.', DMY, ':', true},   // German (Austria)
    {',', ' ', '.', DMY, ':', true},   // Russian
    {',', '.', '.', DMY, ':', true},   // Romanian
    {',', '.', '.', DMY, ':', true},   // Turkish
    {',', ' ', '.', DMY, ':', true},   // Slovak
};
constexpr std::size_t kLanguages = sizeof(kSettings) / sizeof(kSettings[0]);
static_assert(kLanguages == LANGUAGE_SLOVAK + 1);

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Greek (code page 1253) letters: capitals with their accents kept.
char GreekUpper(char c) {
  unsigned char b = Byte(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  if ((b >= 0xE1 && b <= 0xF1) || (b >= 0xF3 && b <= 0xFB)) return static_cast<char>(b - 32);
  switch (b) {
    case 0xF2: return '\xD3';  // final sigma
    case 0xDC: return '\xA2';
    case 0xDD: return '\xB8';
    case 0xDE: return '\xB9';
    case 0xDF: return '\xBA';
    case 0xFC: return '\xBC';
    case 0xFD: return '\xBE';
    case 0xFE: return '\xBF';
    default: return c;
  }
}

char GreekLower(char c) {
  unsigned char b = Byte(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if ((b >= 0xC1 && b <= 0xD1) || (b >= 0xD3 && b <= 0xDB)) return static_cast<char>(b + 32);
  switch (b) {
    case 0xA2: return '\xDC';
    case 0xB8: return '\xDD';
    case 0xB9: return '\xDE';
    case 0xBA: return '\xDF';
    case 0xBC: return '\xFC';
    case 0xBE: return '\xFD';
    case 0xBF: return '\xFE';
    default: return c;
  }
}

// Cyrillic (code page 1251): the basic alphabet and yo.
char CyrillicUpper(char c) {
  unsigned char b = Byte(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  if (b >= 0xE0) return static_cast<char>(b - 32);
  return b == 0xB8 ? '\xA8' : c;
}

char CyrillicLower(char c) {
  unsigned char b = Byte(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b >= 0xC0 && b <= 0xDF) return static_cast<char>(b + 32);
  return b == 0xA8 ? '\xB8' : c;
}

// Base letter of a Greek capital (accents and diaeresis removed).
char GreekBase(char upper) {
  switch (Byte(upper)) {
    case 0xA2: return '\xC1';
    case 0xB8: return '\xC5';
    case 0xB9: return '\xC7';
    case 0xBA: case 0xDA: case 0xC0: return '\xC9';
    case 0xBC: return '\xCF';
    case 0xBE: case 0xDB: case 0xE0: return '\xD5';
    case 0xBF: return '\xD9';
    default: return upper;
  }
}

// Primary key of one Windows-1252 character: its base letter in capitals,
// two letters for the ligatures and the sharp s.
void Latin1Base(char c, std::string& key) {
  unsigned char b = Byte(cp1252_ToUpper(c));
  const char* two = nullptr;
  char one = static_cast<char>(b);
  if (b >= 0xC0 && b <= 0xC5) one = 'A';
  else if (b == 0xC6) two = "AE";
  else if (b == 0xC7) one = 'C';
  else if (b >= 0xC8 && b <= 0xCB) one = 'E';
  else if (b >= 0xCC && b <= 0xCF) one = 'I';
  else if (b == 0xD0) one = 'D';
  else if (b == 0xD1) one = 'N';
  else if ((b >= 0xD2 && b <= 0xD6) || b == 0xD8) one = 'O';
  else if (b >= 0xD9 && b <= 0xDC) one = 'U';
  else if (b == 0xDD || b == 0x9F) one = 'Y';
  else if (b == 0xDE) two = "TH";
  else if (b == 0xDF) two = "SS";
  else if (b == 0x8A) one = 'S';
  else if (b == 0x8E) one = 'Z';
  else if (b == 0x8C) two = "OE";
  if (two) key += two;
  else key += one;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

International::International(Language language, Language format)
    : m_language(language),
      m_format(format),
      m_codePage(language == LANGUAGE_GREEK ? 1253 : (language == LANGUAGE_RUSSIAN ? 1251 : 1252)) {
  const Settings& s = kSettings[format < kLanguages ? format : LANGUAGE_GERMAN];
  m_decimalSep = s.decimalSep;
  m_thousandSep = s.thousandSep;
  m_dateSep = s.dateSep;
  m_dateFormat = s.dateFormat;
  m_timeSep = s.timeSep;
  m_time24 = s.time24;
}

String International::GetDate(const Date& date) const {
  char buf[32];
  unsigned d = date.GetDay(), m = date.GetMonth(), y = date.GetYear();
  char sep = m_dateSep;
  switch (m_dateFormat) {
    case MDY: std::snprintf(buf, sizeof buf, "%02u%c%02u%c%04u", m, sep, d, sep, y); break;
    case YMD: std::snprintf(buf, sizeof buf, "%04u%c%02u%c%02u", y, sep, m, sep, d); break;
    default: std::snprintf(buf, sizeof buf, "%02u%c%02u%c%04u", d, sep, m, sep, y); break;
  }
  return String(buf);
}

char International::Upper(char c) const {
  switch (m_codePage) {
    case 1253: return GreekUpper(c);
    case 1251: return CyrillicUpper(c);
    default: return cp1252_ToUpper(c);
  }
}

char International::Lower(char c) const {
  switch (m_codePage) {
    case 1253: return GreekLower(c);
    case 1251: return CyrillicLower(c);
    default: return cp1252_ToLower(c);
  }
}

void International::ToUpper(String& text) const {
  for (xub_StrLen i = 0; i < text.Len(); ++i) text.SetChar(i, Upper(text.GetChar(i)));
}

void International::ToLower(String& text) const {
  for (xub_StrLen i = 0; i < text.Len(); ++i) text.SetChar(i, Lower(text.GetChar(i)));
}

StringCompare International::Compare(const String& a, const String& b, std::uint16_t flags) const {
  auto primary = [this](const String& s) {
    std::string key;
    key.reserve(s.Len());
    for (char c : s.View()) {
      switch (m_codePage) {
        case 1253: key += GreekBase(GreekUpper(c)); break;
        case 1251: key += CyrillicUpper(c); break;
        default: Latin1Base(c, key); break;
      }
    }
    return key;
  };
  auto folded = [this](const String& s) {
    String low(s);
    ToLower(low);
    return low;
  };
  int r = Sign(primary(a).compare(primary(b)));
  if (r == 0) r = folded(a).CompareTo(folded(b));
  if (r == 0 && !(flags & INTN_COMPARE_IGNORECASE)) r = a.CompareTo(b);
  return static_cast<StringCompare>(r);
}
