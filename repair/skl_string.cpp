#include "repair/skl_string.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "repair/skl_context.h"

namespace {

char DecimalSign() { return g_pSklContext ? g_pSklContext->set.decimalSign : ','; }
bool Italy() { return g_pSklContext && std::strncmp(g_pSklContext->kalkLand, "I  ", 3) == 0; }

}  // namespace

void skl_TauschChar(char* text, std::size_t length, char from, char to, bool thousands) {
  if (!text || !*text) return;
  for (char* p = text; *p; ++p)
    if (*p == from) *p = to;
  if (Italy() && from == '.' && to == DecimalSign() && thousands) skl_InsertTPunkte(text, length, to);
}

void skl_InsertTPunkte(char* text, std::size_t length, char decimalSign) {
  if (!text || length == 0) return;
  const std::size_t n = std::strlen(text);
  const std::size_t signs = (n > 0 && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  std::string reversed;
  bool integerPart = std::strchr(text, decimalSign) == nullptr;
  int counter = 0;
  for (std::size_t i = n; i-- > 0;) {
    reversed += text[i];
    if (integerPart) {
      ++counter;
      if (counter == 3 && i > signs) {
        reversed += '.';
        counter = 0;
      }
    } else if (text[i] == decimalSign) {
      integerPart = true;
    }
  }
  const std::string out(reversed.rbegin(), reversed.rend());
  const std::size_t keep = out.size() < length - 1 ? out.size() : length - 1;
  std::memcpy(text, out.data(), keep);
  text[keep] = '\0';
}

void skl_CutTrSpace(char* text) {
  if (!text || !*text) return;
  for (std::size_t i = std::strlen(text); i-- > 1;) {
    if (!std::isspace(static_cast<unsigned char>(text[i]))) break;
    text[i] = '\0';
  }
}

void skl_CutTrChars(char* text, char c) {
  if (!text || !*text) return;
  for (std::size_t i = std::strlen(text); i-- > 1;) {
    if (text[i] != c) break;
    text[i] = '\0';
  }
}

std::string skl_FormatNumber(double value, int decimals, bool thousands) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  skl_TauschChar(buffer, sizeof buffer, '.', DecimalSign(), thousands);
  return buffer;
}

double skl_TextValue(const char* text) {
  if (!text) return 0;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  return end == text ? 0 : v;
}
