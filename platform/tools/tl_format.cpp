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
