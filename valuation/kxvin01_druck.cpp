#include "valuation/kxvin01_druck.h"

#include <algorithm>

#include "base/ut_error.h"

namespace {
Kx_TbLiteralFn g_literal = nullptr;
}

void Kx_SetTbLiteral(Kx_TbLiteralFn fn) { g_literal = fn; }

RC Kx_TbLiteral(const std::string& text, std::string* out) {
  if (g_literal == nullptr) {
    static bool reported = false;
    return ut_NotWired("Textbaustein-Literal", &reported);
  }
  *out = g_literal(text);
  return RC_OK;
}

RC Kx_DatenblattZeile(const std::string& rowStart, const std::vector<std::string>& values, std::string* line) {
  std::string out = rowStart;
  for (const std::string& value : values) {
    std::string literal;
    const RC rc = Kx_TbLiteral(value, &literal);
    if (rc != RC_OK) return rc;
    out += "~" + literal;
  }
  *line = out;
  return RC_OK;
}

RC Kx_AusstattungsZeile(const std::string& rowStart, const std::string& heading, const std::string& label,
                        std::vector<std::string> names, std::string* line) {
  for (std::string& n : names) n.erase(n.find_last_not_of(' ') + 1);
  names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  line->clear();
  if (names.empty()) return RC_OK;
  std::string out;
  std::string literal;
  RC rc = Kx_TbLiteral(heading, &literal);
  if (rc == RC_OK) out = rowStart + "[.SETZE_XY 0, $LESE_Y + $schrhoehe/3][.fett][:schrhoehe=4mm]" + literal + "~";
  if (rc == RC_OK) rc = Kx_TbLiteral(label, &literal);
  if (rc == RC_OK) out += literal + "\n[:schrhoehe=3.5mm][.faus]";
  for (std::size_t i = 0; rc == RC_OK && i < names.size(); i += 2) {
    rc = Kx_TbLiteral(names[i], &literal);
    out += "~" + literal;
    if (rc == RC_OK && i + 1 < names.size()) {
      rc = Kx_TbLiteral(names[i + 1], &literal);
      out += "~" + literal + "\n";
    }
  }
  if (rc != RC_OK) return rc;
  *line = out + "[.endtab]";
  return RC_OK;
}
