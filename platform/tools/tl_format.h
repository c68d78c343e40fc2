// printf-style formatting in the C locale ("." as decimal sign), whatever
// locale the process has set for itself (the GUI library sets the user's).
#pragma once

#include <cstdarg>
#include <cstddef>

// vsnprintf in the C locale: writes at most size bytes including the
// terminator; returns the length the full text would have, or -1 on a
// format error.
int tl_VFormatC(char* buffer, std::size_t size, const char* format, va_list args);
int tl_FormatC(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
