// The one way a text value enters an SQL text as a literal.
#pragma once

#include <string>
#include <string_view>

// The text between apostrophes, every apostrophe inside doubled:
// O'Neil -> 'O''Neil'. A zero byte ends the text (SQL texts are C strings).
std::string sql_Quote(std::string_view text);
// The same, appended to `out`.
void sql_AppendQuoted(std::string& out, std::string_view text);
