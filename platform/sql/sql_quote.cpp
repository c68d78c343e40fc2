#include "platform/sql/sql_quote.h"

void sql_AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('\'');
  for (char c : text) {
    if (c == '\0') break;
    if (c == '\'') out.push_back('\'');
    out.push_back(c);
  }
  out.push_back('\'');
}

std::string sql_Quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  sql_AppendQuoted(out, text);
  return out;
}
