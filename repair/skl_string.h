// String services of the kernel: decimal-sign exchange with the Italian
// thousands points, cutting trailing blanks, formatting numbers for print
// rows.
#pragma once

#include <cstddef>
#include <string>

// Replaces every `from` by `to` in the text (buffer of `length` bytes). When
// the calculation country is Italy, `from` is '.', `to` is the run's
// decimal sign and `thousands` is set, thousands points are inserted too.
void skl_TauschChar(char* text, std::size_t length, char from, char to, bool thousands);
// Inserts thousands points into the integer part of a number text whose
// decimal sign is `decimalSign` (buffer of `length` bytes, cut to fit). A
// leading sign gets no point behind it.
void skl_InsertTPunkte(char* text, std::size_t length, char decimalSign);
// Removes trailing white space in place; the first character stays.
void skl_CutTrSpace(char* text);
// Removes trailing repetitions of `c` in place; the first character stays.
void skl_CutTrChars(char* text, char c);

// A number in the run's print form: `decimals` places, the run's decimal
// sign, thousands points for Italy when `thousands`.
std::string skl_FormatNumber(double value, int decimals, bool thousands);
// The leading decimal number of a text with '.' as decimal point; 0 for a
// text without one.
double skl_TextValue(const char* text);
