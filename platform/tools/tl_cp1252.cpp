#include "platform/tools/tl_cp1252.h"

#include <cctype>
#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace {

// Unicode of the bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

std::size_t tl_DecodeUtf8(std::string_view text, std::size_t i, char32_t* u) {
  if (i >= text.size()) return 0;
  unsigned char b = Byte(text[i]);
  std::size_t len;
  char32_t v;
  char32_t min;
  if (b < 0x80) {
    *u = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    len = 2, v = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3, v = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4, v = b & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - i < len) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    unsigned char c = Byte(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    v = (v << 6) | (c & 0x3F);
  }
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *u = v;
  return len;
}

char32_t cp1252_ToUnicode(char c) {
  unsigned char b = Byte(c);
  return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b;
}

bool cp1252_FromUnicode(char32_t u, char* c) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
    *c = static_cast<char>(u);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == u) {
      *c = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

std::string cp1252_ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) AppendUtf8(out, cp1252_ToUnicode(c));
  return out;
}

std::string cp1252_ToTerminal(std::string_view text) {
  static const bool keepBytes = [] {
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return false;
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    for (char& c : codeset) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return codeset == "CP1252" || codeset == "WINDOWS-1252";
  }();
  return keepBytes ? std::string(text) : cp1252_ToUtf8(text);
}

bool cp1252_FromUtf8(std::string_view utf8, std::string* out, std::size_t* badOffset) {
  out->clear();
  out->reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t u = 0;
    char c = 0;
    std::size_t len = tl_DecodeUtf8(utf8, i, &u);
    if (len == 0 || !cp1252_FromUnicode(u, &c)) {
      if (badOffset) *badOffset = i;
      return false;
    }
    *out += c;
    i += len;
  }
  return true;
}

std::string cp1252_FromUtf8Shown(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t u = 0;
    char c = 0;
    std::size_t len = tl_DecodeUtf8(utf8, i, &u);
    out += len != 0 && cp1252_FromUnicode(u, &c) ? c : '?';
    i += len != 0 ? len : 1;
  }
  return out;
}

char cp1252_ToUpper(char c) {
  unsigned char b = Byte(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  if (b >= 0xE0 && b != 0xF7 && b != 0xFF) return static_cast<char>(b - 32);
  switch (b) {
    case 0x9A: return '\x8A';  // s caron
    case 0x9C: return '\x8C';  // oe
    case 0x9E: return '\x8E';  // z caron
    case 0xFF: return '\x9F';  // y diaeresis
    default: return c;
  }
}

char cp1252_ToLower(char c) {
  unsigned char b = Byte(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
  switch (b) {
    case 0x8A: return '\x9A';
    case 0x8C: return '\x9C';
    case 0x8E: return '\x9E';
    case 0x9F: return '\xFF';
    default: return c;
  }
}
