// printf-style formatting in the C locale ("." as decimal sign), whatever
// locale the process has set for itself (the GUI library sets the user's),
// and the check of a format text that does not come from the code itself (a
// resource text) against the arguments it is given.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// vsnprintf in the C locale: writes at most size bytes including the
// terminator; returns the length the full text would have, or -1 on a
// format error.
int tl_VFormatC(char* buffer, std::size_t size, const char* format, va_list args);
int tl_FormatC(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The kind of one argument as a variadic call passes it: 'i' an integer of
// int's size or smaller (and bool, char, enumerations), 'l' a 64-bit
// integer, 'f' a floating value, 's' a text (char pointer), 'p' another
// pointer, '?' anything a format cannot take.
template <class T>
constexpr char tl_FormatKind() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, char*> || std::is_same_v<U, const char*>) return 's';
  else if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>) return 'p';
  else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) return 'f';
  else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) return sizeof(U) <= sizeof(int) ? 'i' : sizeof(U) == 8 ? 'l' : '?';
  else return '?';
}

// The kinds of an argument list as a terminated text ("si" for a text and an int).
template <class... A>
const char* tl_FormatKinds() {
  static constexpr char kinds[] = {tl_FormatKind<std::decay_t<A>>()..., '\0'};
  return kinds;
}

// True when format may be given arguments of these kinds: every conversion
// (and every '*' width or precision) takes the argument of its kind at its
// place, and there are no more conversions than arguments (further arguments
// are left unused, as printf does). A conversion that writes (%n), picks its
// argument by number (%1$s) or is unknown never fits. Otherwise false, with
// what does not fit in *why (may be null).
bool tl_FormatFits(std::string_view format, std::string_view kinds, std::string* why);
