// Text columns of the kernel's row records: a text cut to its column with
// the column's NULL indicator set to "has a value", or an empty column
// marked NULL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

template <std::size_t N>
inline void skl_PutText(char (&member)[N], std::int16_t& ind, const std::string& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(member, text.data(), n);
  member[n] = '\0';
  ind = 0;
}

template <std::size_t N>
inline void skl_BlankText(char (&member)[N], std::int16_t& ind) {
  member[0] = '\0';
  ind = -1;
}
