#include "platform/tools/tl_format.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace {

// The C locale object, made once and kept for the whole run.
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

}  // namespace

int tl_VFormatC(char* buffer, std::size_t size, const char* format, va_list args) {
  locale_t c = CLocale();
  locale_t old = c ? uselocale(c) : nullptr;
  int n = std::vsnprintf(buffer, size, format, args);
  if (c) uselocale(old);
  return n;
}

int tl_FormatC(char* buffer, std::size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = tl_VFormatC(buffer, size, format, args);
  va_end(args);
  return n;
}

namespace {

// The kind that a conversion letter takes with its length modifier; 0 for
// one that takes none ('%'), '?' for one that is refused.
char ConversionKind(char conversion, std::string_view length) {
  const bool wide = length == "l" || length == "ll" || length == "q" || length == "j" || length == "z" ||
                    length == "Z" || length == "t";
  const bool narrow = length.empty() || length == "h" || length == "hh";
  switch (conversion) {
    case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
      return wide ? 'l' : narrow ? 'i' : '?';
    case 'c':
      return narrow || length == "l" ? 'i' : '?';
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
      return length.empty() || length == "l" ? 'f' : '?';
    case 's':
      return length.empty() ? 's' : '?';
    case 'p':
      return length.empty() ? 'p' : '?';
    default:
      return '?';
  }
}

bool Refuse(std::string* why, std::string text) {
  if (why != nullptr) *why = std::move(text);
  return false;
}

}  // namespace

bool tl_FormatFits(std::string_view format, std::string_view kinds, std::string* why) {
  std::size_t next = 0;  // the argument that the next conversion takes
  auto take = [&](char kind, std::size_t at) {
    if (next >= kinds.size()) return Refuse(why, "conversion at " + std::to_string(at) + " has no argument");
    const char given = kinds[next++];
    // Any pointer may be shown as an address.
    if (given == kind || (kind == 'p' && given == 's')) return true;
    return Refuse(why, "conversion at " + std::to_string(at) + " takes '" + kind + "', argument " +
                           std::to_string(next) + " is '" + given + "'");
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    const std::size_t at = i++;
    if (i < format.size() && format[i] == '%') continue;
    while (i < format.size() && std::string_view("-+ #0'I").find(format[i]) != std::string_view::npos) ++i;
    for (int part = 0; part < 2; ++part) {  // width, then precision
      if (part == 1) {
        if (i >= format.size() || format[i] != '.') break;
        ++i;
      }
      if (i < format.size() && format[i] == '*') {
        if (!take('i', at)) return false;
        ++i;
      }
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
      if (i < format.size() && format[i] == '$') return Refuse(why, "conversion at " + std::to_string(at) + " picks its argument by number");
    }
    const std::size_t lengthStart = i;
    while (i < format.size() && std::string_view("hlqjzZtL").find(format[i]) != std::string_view::npos) ++i;
    if (i >= format.size()) return Refuse(why, "conversion at " + std::to_string(at) + " is cut off");
    const std::string_view length = format.substr(lengthStart, i - lengthStart);
    if (format[i] == 'n') return Refuse(why, "conversion at " + std::to_string(at) + " writes to its argument");
    const char kind = ConversionKind(format[i], length);
    if (kind == '?') return Refuse(why, "conversion at " + std::to_string(at) + " is unknown");
    if (!take(kind, at)) return false;
  }
  return true;
}
