// Escaping the special characters of a name: "<", ">", blank, ".", ",", "/",
// ":" and ";".
#pragma once

#include <cstddef>

// Copies source into target (size bytes, always terminated, cut when full).
// A special character is written as "$%02X" in mode 1, as "_" in mode 2, left
// out in mode 3 and copied in any other mode. Returns the number of special
// characters met in modes 1 to 3, else 0.
int IN_EscapeName(const char* source, char* target, std::size_t size, int mode);

constexpr std::size_t IN_UNESCAPE_MAX = 14;  // target of IN_UnescapeName: 14 characters + 0

// When source holds "$", copies it into target (at most 14 characters, cut
// beyond), turning "$" and two hexadecimal digits back into the character;
// returns the number of such sequences. Without "$" target is not touched
// and the result is 0.
int IN_UnescapeName(const char* source, char* target);
