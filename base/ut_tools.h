// Small helpers used all over the program: DATETIME and BITS values of the
// database client, in-place operations on C text buffers, decimal rounding, a
// random number, a date-text normaliser, the retry question and the texts of
// numbered error codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/tl_datetime.h"

// ---- DATETIME ------------------------------------------------------------

// The value's year down to millisecond into a toolkit date-time
// (milliseconds / 10 as hundredths).
void ut_Tb2Sv_DateTime(DateTime& out, const t_DateTime& value);
// A toolkit date-time as DATETIME[YY:MS] (hundredths * 10 as milliseconds);
// true when the value is a valid date and time.
bool ut_Sv2Tb_DateTime(const DateTime& in, t_DateTime& value);
// The same moment in the system's local time (hundredths kept).
DateTime ut_UtcToLocal(const DateTime& utc);

// ---- BITS ----------------------------------------------------------------
// Bit n lives in byte n / 8 at the position 7 - n % 8. A null value or a bit
// number outside the value's storage (0 to BITS_MAX - 1) is a parameter error.

// 0 or 1.
std::int16_t ut_IsBit(std::int32_t bit, const t_Bits* value);
// Sets the bit and raises the bit count in steps of 8 until it covers the
// bit. Returns 1, or 0 after a parameter error.
std::int16_t ut_SetBit(std::int32_t bit, t_Bits* value);
// Clears the bit; the bit count stays.
void ut_ClearBit(std::int32_t bit, t_Bits* value);

// ---- C text buffers ------------------------------------------------------

// Replaces every occurrence of search in the buffer (bufferSize bytes with the
// terminator); the search goes on behind each inserted replacement. RC_PARAM
// for a null argument, RC_FAIL (buffer unchanged) when the result does not
// fit; an empty search text changes nothing.
RC ut_StrRplStr(char* buffer, std::size_t bufferSize, const char* search, const char* replacement);
// Removes trailing blanks, but never the first character. Returns text.
char* ut_StrTrimRight(char* text);
// Removes leading blanks. Returns text.
char* ut_StrTrimLeft(char* text);
// Remove the leading run, the trailing run or every character of set; return
// how many were removed (0 for a null argument).
std::size_t ut_StrStripLeading(char* text, const char* set);
std::size_t ut_StrStripTrailing(char* text, const char* set);
std::size_t ut_StrRemoveChars(char* text, const char* set);
// Replaces every c by replacement. Returns text.
char* ut_StrCharRepl(char* text, char c, char replacement);

// ---- Numbers -------------------------------------------------------------

// The value rounded half away from zero to that many decimals (negative:
// tens, hundreds, ...), as it is written in decimal: 1.005 gives 1.01 and
// -1.005 gives -1.01, though their binary values lie just below.
double ut_Round(double value, std::int16_t decimals);
// A 32-bit pseudo-random number from several draws of the C library's
// generator (seeded by the caller with srand).
std::uint32_t ut_Random32();

// ---- Texts and questions -------------------------------------------------

// Normalises a date text that ends in a four-digit year, read from the end:
// "15.12.2026" gives the whole date, "12/2026" month and year, "2026" the
// year, each in the program's locale form. RC_FAIL (empty destination) when
// the text does not end in a four-digit year; RC_PARAM for null arguments or
// a destination too small for the text.
RC ut_DateTextNormalize(const char* source, char* destination, std::size_t destinationSize);

// Error box with the message (list, item) followed by further text (or
// none), with Retry and Cancel; true when the user asks to repeat.
bool ut_RetryBox(std::uint16_t list, std::uint16_t item, const char* furtherText);

// The message for an error code: 0 empty; 1 to 10 items 250 to 259 of list
// 19400; 12 and 13 items 260 and 261; every other code item 262.
void ut_ErrorCodeText(std::string& text, std::int32_t code);

// The item's text in a static buffer of 1,000 bytes (cut to fit), valid until
// the next call.
const char* ut_ResTextBuf(std::uint16_t list, std::uint16_t item);
