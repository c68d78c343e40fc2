// Texts of the printouts' column values: CHAR columns come padded with
// blanks, the printouts take them without the padding.
#pragma once

#include <string>

// The text without its trailing blanks (leading blanks are kept: names such
// as the templates' " GFB" begin with one).
inline std::string dru_TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
