// Helpers of the exchange tests: files as texts, and a line added to an
// exchange text with the root END's checksum made to cover it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "exchange/qef.h"

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void Spill(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// `text` (one case in the file form) with the line "word TAB value" after
// the first line holding `after`.
inline std::string WithLine(const std::string& text, const std::string& after, const std::string& word,
                            const std::string& value) {
  std::string t = text;
  t.insert(t.find('\n', t.find(after)) + 1, "\t" + word + "\t" + value + "\n");
  const std::size_t end = t.find("KVRRKAKT-END\t");
  const std::size_t nl = t.find('\n', end);
  const auto old = static_cast<std::uint32_t>(std::stoul(t.substr(end + 13, nl - end - 13), nullptr, 16));
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", old ^ (qef_FieldSum(value, 0, true) + qef_FieldSum(word, 0, true)));
  return t.replace(end + 13, nl - end - 13, hex);
}
