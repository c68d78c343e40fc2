// The toolkit string: a Windows-1252 byte string with 16-bit lengths and
// positions. A text never holds more than STRING_MAXLEN characters; an
// operation that would make it longer keeps the first STRING_MAXLEN. Texts
// that may grow beyond that (files, logs) belong in std::string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

using xub_StrLen = std::uint16_t;

constexpr xub_StrLen STRING_NOTFOUND = 0xFFFF;  // result of a failed search
constexpr xub_StrLen STRING_LEN = 0xFFFF;       // "to the end" as a count
constexpr xub_StrLen STRING_MAXLEN = 0xFFFE;    // longest text a String holds

// The toolkit's string-compare codes.
enum StringCompare : int { COMPARE_LESS = -1, COMPARE_EQUAL = 0, COMPARE_GREATER = 1 };

class String {
 public:
  String() = default;
  String(const char* text);  // null gives the empty string
  String(const char* text, xub_StrLen len);
  String(const std::string& text);
  String(std::string_view text);
  String(const String& text, xub_StrLen pos, xub_StrLen count);
  explicit String(char c);  // character 0 gives the empty string
  // Decimal texts of numbers.
  explicit String(std::int16_t value);
  explicit String(std::uint16_t value);
  explicit String(std::int32_t value);
  explicit String(std::uint32_t value);
  String(const String&) = default;
  String(String&&) noexcept = default;
  String& operator=(const String&) = default;
  String& operator=(String&&) noexcept = default;
  String& operator=(const char* text);
  String& operator=(char c);
  ~String() = default;

  xub_StrLen Len() const { return static_cast<xub_StrLen>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  // The characters, always terminated by a zero byte.
  const char* GetStr() const { return m_text.c_str(); }
  const std::string& Std() const { return m_text; }
  std::string_view View() const { return m_text; }

  // Character at pos; 0 when pos is at or beyond the end.
  char GetChar(xub_StrLen pos) const;
  char operator[](xub_StrLen pos) const { return GetChar(pos); }
  // Replaces the character at pos; nothing when pos is beyond the end.
  void SetChar(xub_StrLen pos, char c);

  String& Assign(const String& text) { return *this = text; }
  String& Append(const String& text);
  String& Append(const char* text);
  String& Append(const char* text, xub_StrLen len);
  String& Append(char c);
  String& AppendNumber(std::int32_t value);  // decimal
  String& operator+=(const String& text) { return Append(text); }
  String& operator+=(const char* text) { return Append(text); }
  String& operator+=(char c) { return Append(c); }

  // Inserts at pos (pos beyond the end appends).
  String& Insert(const String& text, xub_StrLen pos);
  String& Insert(char c, xub_StrLen pos);
  // Removes count characters from pos (STRING_LEN: to the end).
  String& Erase(xub_StrLen pos = 0, xub_StrLen count = STRING_LEN);
  // Replaces count characters from pos by text.
  String& Replace(xub_StrLen pos, xub_StrLen count, const String& text);
  // The part of count characters from pos, cut at the end.
  String Copy(xub_StrLen pos = 0, xub_StrLen count = STRING_LEN) const;
  // Cuts the text to len characters, or pads it with c up to len.
  String& Expand(xub_StrLen len, char c = ' ');
  String& Cut(xub_StrLen len);

  String& EraseLeadingChars(char c = ' ');
  String& EraseTrailingChars(char c = ' ');
  String& EraseAllChars(char c = ' ');

  // First position of c or text at or after start, or STRING_NOTFOUND.
  xub_StrLen Search(char c, xub_StrLen start = 0) const;
  xub_StrLen Search(const String& text, xub_StrLen start = 0) const;
  xub_StrLen Search(const char* text, xub_StrLen start = 0) const;
  // Last position of c at or before start (cut to the last character).
  xub_StrLen SearchBackward(char c, xub_StrLen start = STRING_LEN) const;
  // Replaces the first occurrence of search at or after start; returns its
  // position or STRING_NOTFOUND.
  xub_StrLen SearchAndReplace(const String& search, const String& repl, xub_StrLen start = 0);
  // Replaces every occurrence; the search continues behind each inserted
  // replacement. Returns the number of replacements.
  xub_StrLen SearchAndReplaceAll(const String& search, const String& repl);
  xub_StrLen SearchAndReplaceAll(char search, char repl);

  // Tokens separated by sep: count and the n-th (0-based; empty past the end).
  xub_StrLen GetTokenCount(char sep = ';') const;
  String GetToken(xub_StrLen n, char sep = ';') const;

  // Case conversion of the Windows-1252 letters (accented letters included,
  // the sharp s stays).
  String& Upper();
  String& Lower();

  // Byte-wise comparison (unsigned characters).
  StringCompare CompareTo(const String& other) const;
  StringCompare CompareIgnoreCaseToAscii(const String& other) const;
  bool Equals(const String& other) const { return m_text == other.m_text; }
  bool Equals(const char* text) const;
  bool EqualsIgnoreCaseAscii(const String& other) const;

  // Number readings in the C runtime's manner: leading blanks, a sign, then
  // digits up to the first other character; 0 when there are none. Values
  // beyond the type's range are clamped to it.
  std::int32_t ToInt32() const;
  std::uint32_t ToUInt32() const;
  double ToDoubleC() const;  // "." as decimal sign, exponent allowed
  // True when the text is an optional sign followed by one or more digits.
  bool IsNumeric() const;

  // Pre-sizes the buffer (no change of the text).
  void Reserve(xub_StrLen len) { m_text.reserve(len); }

 private:
  void Clip();
  std::string m_text;
};

String operator+(const String& a, const String& b);
String operator+(const String& a, const char* b);
String operator+(const char* a, const String& b);
String operator+(const String& a, char b);
String operator+(char a, const String& b);

inline bool operator==(const String& a, const String& b) { return a.Equals(b); }
inline bool operator==(const String& a, const char* b) { return a.Equals(b); }
inline bool operator!=(const String& a, const String& b) { return !a.Equals(b); }
inline bool operator!=(const String& a, const char* b) { return !a.Equals(b); }
inline bool operator<(const String& a, const String& b) { return a.CompareTo(b) == COMPARE_LESS; }
inline bool operator>(const String& a, const String& b) { return a.CompareTo(b) == COMPARE_GREATER; }
inline bool operator<=(const String& a, const String& b) { return a.CompareTo(b) != COMPARE_GREATER; }
inline bool operator>=(const String& a, const String& b) { return a.CompareTo(b) != COMPARE_LESS; }
