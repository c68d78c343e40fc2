#include "base/in_escape.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsSpecial(char c) { return c != '\0' && std::strchr("<> .,/:;", c) != nullptr; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

int IN_EscapeName(const char* source, char* target, std::size_t size, int mode) {
  if (source == nullptr || target == nullptr || size == 0) return 0;
  int count = 0;
  std::size_t pos = 0;
  bool full = false;  // once something does not fit, the rest is cut
  auto put = [&](const char* text, std::size_t n) {
    if (full || pos + n > size - 1) {
      full = true;
      return;
    }
    std::memcpy(target + pos, text, n);
    pos += n;
  };
  for (const char* p = source; *p != '\0'; ++p) {
    if (!IsSpecial(*p) || mode < 1 || mode > 3) {
      put(p, 1);
      continue;
    }
    ++count;
    if (mode == 1) {
      char code[4];
      std::snprintf(code, sizeof code, "$%02X", static_cast<unsigned char>(*p));
      put(code, 3);
    } else if (mode == 2) {
      put("_", 1);
    }
  }
  target[pos] = '\0';
  return count;
}

int IN_UnescapeName(const char* source, char* target) {
  if (source == nullptr || target == nullptr || std::strchr(source, '$') == nullptr) return 0;
  int count = 0;
  std::size_t pos = 0;
  for (const char* p = source; *p != '\0' && pos < IN_UNESCAPE_MAX;) {
    if (*p == '$' && HexValue(p[1]) >= 0 && HexValue(p[2]) >= 0) {
      target[pos++] = static_cast<char>(HexValue(p[1]) * 16 + HexValue(p[2]));
      ++count;
      p += 3;
    } else {
      target[pos++] = *p++;
    }
  }
  target[pos] = '\0';
  return count;
}
