#include "platform/tools/tl_string.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/tools/tl_cp1252.h"

namespace {

std::string Decimal(long long value) { return std::to_string(value); }

// Clamps a request of count characters from pos to what the text holds.
std::size_t Avail(const std::string& s, xub_StrLen pos, xub_StrLen count) {
  if (pos >= s.size()) return 0;
  return std::min<std::size_t>(count, s.size() - pos);
}

}  // namespace

String::String(const char* text) {
  if (text) m_text = text;
  Clip();
}

String::String(const char* text, xub_StrLen len) {
  if (text) m_text.assign(text, strnlen(text, len));
  Clip();
}

String::String(const std::string& text) : m_text(text) { Clip(); }

String::String(std::string_view text) : m_text(text) { Clip(); }

String::String(const String& text, xub_StrLen pos, xub_StrLen count)
    : m_text(text.m_text, std::min<std::size_t>(pos, text.m_text.size()), Avail(text.m_text, pos, count)) {}

String::String(char c) {
  if (c) m_text.assign(1, c);
}

String::String(std::int16_t value) : m_text(Decimal(value)) {}
String::String(std::uint16_t value) : m_text(Decimal(value)) {}
String::String(std::int32_t value) : m_text(Decimal(value)) {}
String::String(std::uint32_t value) : m_text(Decimal(value)) {}

String& String::operator=(const char* text) {
  if (!text) {
    m_text.clear();
  } else {
    m_text = text;
    Clip();
  }
  return *this;
}

String& String::operator=(char c) {
  m_text.clear();
  if (c) m_text.assign(1, c);
  return *this;
}

void String::Clip() {
  if (m_text.size() > STRING_MAXLEN) m_text.resize(STRING_MAXLEN);
}

char String::GetChar(xub_StrLen pos) const { return pos < m_text.size() ? m_text[pos] : '\0'; }

void String::SetChar(xub_StrLen pos, char c) {
  if (pos < m_text.size()) m_text[pos] = c;
}

String& String::Append(const String& text) {
  m_text += text.m_text;
  Clip();
  return *this;
}

String& String::Append(const char* text) {
  if (text) {
    m_text.append(text, strnlen(text, STRING_MAXLEN));
    Clip();
  }
  return *this;
}

String& String::Append(const char* text, xub_StrLen len) {
  if (text) {
    m_text.append(text, strnlen(text, len));
    Clip();
  }
  return *this;
}

String& String::Append(char c) {
  if (c && m_text.size() < STRING_MAXLEN) m_text += c;
  return *this;
}

String& String::AppendNumber(std::int32_t value) { return Append(String(value)); }

String& String::Insert(const String& text, xub_StrLen pos) {
  m_text.insert(std::min<std::size_t>(pos, m_text.size()), text.m_text);
  Clip();
  return *this;
}

String& String::Insert(char c, xub_StrLen pos) {
  if (c && m_text.size() < STRING_MAXLEN) m_text.insert(std::min<std::size_t>(pos, m_text.size()), 1, c);
  return *this;
}

String& String::Erase(xub_StrLen pos, xub_StrLen count) {
  if (pos < m_text.size()) m_text.erase(pos, Avail(m_text, pos, count));
  return *this;
}

String& String::Replace(xub_StrLen pos, xub_StrLen count, const String& text) {
  if (pos >= m_text.size()) {
    m_text += text.m_text;
  } else {
    m_text.replace(pos, Avail(m_text, pos, count), text.m_text);
  }
  Clip();
  return *this;
}

String String::Copy(xub_StrLen pos, xub_StrLen count) const { return String(*this, pos, count); }

String& String::Expand(xub_StrLen len, char c) {
  if (len > STRING_MAXLEN) len = STRING_MAXLEN;
  if (m_text.size() < len && c) m_text.append(len - m_text.size(), c);
  return *this;
}

String& String::Cut(xub_StrLen len) {
  if (m_text.size() > len) m_text.resize(len);
  return *this;
}

String& String::EraseLeadingChars(char c) {
  std::size_t n = 0;
  while (n < m_text.size() && m_text[n] == c) ++n;
  m_text.erase(0, n);
  return *this;
}

String& String::EraseTrailingChars(char c) {
  std::size_t n = m_text.size();
  while (n > 0 && m_text[n - 1] == c) --n;
  m_text.resize(n);
  return *this;
}

String& String::EraseAllChars(char c) {
  std::erase(m_text, c);
  return *this;
}

xub_StrLen String::Search(char c, xub_StrLen start) const {
  std::size_t p = m_text.find(c, start);
  return p == std::string::npos ? STRING_NOTFOUND : static_cast<xub_StrLen>(p);
}

xub_StrLen String::Search(const String& text, xub_StrLen start) const {
  if (text.m_text.empty()) return STRING_NOTFOUND;
  std::size_t p = m_text.find(text.m_text, start);
  return p == std::string::npos ? STRING_NOTFOUND : static_cast<xub_StrLen>(p);
}

xub_StrLen String::Search(const char* text, xub_StrLen start) const {
  if (!text || !*text) return STRING_NOTFOUND;
  std::size_t p = m_text.find(text, start);
  return p == std::string::npos ? STRING_NOTFOUND : static_cast<xub_StrLen>(p);
}

xub_StrLen String::SearchBackward(char c, xub_StrLen start) const {
  if (m_text.empty()) return STRING_NOTFOUND;
  std::size_t p = m_text.rfind(c, std::min<std::size_t>(start, m_text.size() - 1));
  return p == std::string::npos ? STRING_NOTFOUND : static_cast<xub_StrLen>(p);
}

xub_StrLen String::SearchAndReplace(const String& search, const String& repl, xub_StrLen start) {
  xub_StrLen p = Search(search, start);
  if (p != STRING_NOTFOUND) Replace(p, search.Len(), repl);
  return p;
}

xub_StrLen String::SearchAndReplaceAll(const String& search, const String& repl) {
  if (search.m_text.empty()) return 0;
  std::string out;
  xub_StrLen n = 0;
  std::size_t from = 0;
  for (std::size_t p; (p = m_text.find(search.m_text, from)) != std::string::npos; from = p + search.m_text.size()) {
    out.append(m_text, from, p - from);
    out += repl.m_text;
    ++n;
  }
  if (n) {
    out.append(m_text, from, std::string::npos);
    m_text.swap(out);
    Clip();
  }
  return n;
}

xub_StrLen String::SearchAndReplaceAll(char search, char repl) {
  xub_StrLen n = 0;
  for (char& c : m_text) {
    if (c == search) {
      c = repl;
      ++n;
    }
  }
  return n;
}

xub_StrLen String::GetTokenCount(char sep) const {
  if (m_text.empty()) return 0;
  return static_cast<xub_StrLen>(std::count(m_text.begin(), m_text.end(), sep) + 1);
}

String String::GetToken(xub_StrLen n, char sep) const {
  std::size_t from = 0;
  for (xub_StrLen i = 0; i < n; ++i) {
    std::size_t p = m_text.find(sep, from);
    if (p == std::string::npos) return String();
    from = p + 1;
  }
  std::size_t end = m_text.find(sep, from);
  return String(std::string_view(m_text).substr(from, end == std::string::npos ? std::string::npos : end - from));
}

String& String::Upper() {
  for (char& c : m_text) c = cp1252_ToUpper(c);
  return *this;
}

String& String::Lower() {
  for (char& c : m_text) c = cp1252_ToLower(c);
  return *this;
}

StringCompare String::CompareTo(const String& other) const {
  int r = m_text.compare(other.m_text);  // char_traits<char> compares as unsigned char
  return r < 0 ? COMPARE_LESS : (r > 0 ? COMPARE_GREATER : COMPARE_EQUAL);
}

StringCompare String::CompareIgnoreCaseToAscii(const String& other) const {
  std::size_t n = std::min(m_text.size(), other.m_text.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char a = static_cast<unsigned char>(m_text[i]);
    unsigned char b = static_cast<unsigned char>(other.m_text[i]);
    if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a + 32);
    if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + 32);
    if (a != b) return a < b ? COMPARE_LESS : COMPARE_GREATER;
  }
  if (m_text.size() == other.m_text.size()) return COMPARE_EQUAL;
  return m_text.size() < other.m_text.size() ? COMPARE_LESS : COMPARE_GREATER;
}

bool String::Equals(const char* text) const { return text ? m_text == text : m_text.empty(); }

bool String::EqualsIgnoreCaseAscii(const String& other) const {
  return CompareIgnoreCaseToAscii(other) == COMPARE_EQUAL;
}

// Values beyond the 32-bit range are clamped to it, as a 32-bit C runtime does.
std::int32_t String::ToInt32() const {
  long long v = std::strtoll(m_text.c_str(), nullptr, 10);
  return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

std::uint32_t String::ToUInt32() const {
  unsigned long long v = std::strtoull(m_text.c_str(), nullptr, 10);
  return static_cast<std::uint32_t>(std::min<unsigned long long>(v, UINT32_MAX));
}

double String::ToDoubleC() const {
  std::size_t i = m_text.find_first_not_of(" \t");
  if (i == std::string::npos) return 0.0;
  if (m_text[i] == '+') ++i;
  double value = 0.0;
  std::from_chars(m_text.data() + i, m_text.data() + m_text.size(), value);  // C rules, any process locale
  return value;
}

bool String::IsNumeric() const {
  std::size_t i = (!m_text.empty() && (m_text[0] == '-' || m_text[0] == '+')) ? 1 : 0;
  if (i == m_text.size()) return false;
  for (; i < m_text.size(); ++i) {
    if (m_text[i] < '0' || m_text[i] > '9') return false;
  }
  return true;
}

String operator+(const String& a, const String& b) { return String(a).Append(b); }
String operator+(const String& a, const char* b) { return String(a).Append(b); }
String operator+(const char* a, const String& b) { return String(a).Append(b); }
String operator+(const String& a, char b) { return String(a).Append(b); }
String operator+(char a, const String& b) { return String(a).Append(b); }
