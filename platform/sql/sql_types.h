// Value types of the database client and its type library: the DATETIME,
// NUMERIC, bit-field and blob values that records and host values hold, with
// their conversions, comparisons and checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// DATETIME
//
// A 32-bit range word followed by seven signed 16-bit fields, the lowest unit
// of the range first: DATETIME[YY:MS] holds millisecond, second, minute,
// hour, day, month, year; DATETIME[YY:DD] holds day, month, year (the other
// four fields unused). Range word: bits 0-3 the code of the lowest unit, bits
// 4-7 the code of the highest unit, bits 8-11 set to 4. 18 bytes at any
// offset, as records hold it.

enum DtUnit : int { DT_MS = 0, DT_SS = 1, DT_MI = 2, DT_HH = 3, DT_DD = 4, DT_MO = 5, DT_YY = 6 };

constexpr std::uint32_t sqlt_DtRange(int highest, int lowest) {
  return 0x400u | (static_cast<std::uint32_t>(highest) << 4) | static_cast<std::uint32_t>(lowest);
}
constexpr std::uint32_t DT_RANGE_YYMS = sqlt_DtRange(DT_YY, DT_MS);  // time stamps (columns ..._ZP...)
constexpr std::uint32_t DT_RANGE_YYDD = sqlt_DtRange(DT_YY, DT_DD);  // dates (columns ..._DATUM...)

struct __attribute__((packed)) t_DateTime {
  std::uint32_t range;
  std::int16_t field[7];
};
static_assert(sizeof(t_DateTime) == 18 && alignof(t_DateTime) == 1);

// Highest and lowest unit of the value's range.
inline int sqlt_DtHighest(const t_DateTime& dt) { return static_cast<int>((dt.range >> 4) & 0xF); }
inline int sqlt_DtLowest(const t_DateTime& dt) { return static_cast<int>(dt.range & 0xF); }

// Value of one unit; 0 for a unit outside the value's range.
std::int16_t sqlt_DtGet(const t_DateTime& dt, int unit);
// Sets one unit; a unit outside the range is ignored.
void sqlt_DtSet(t_DateTime& dt, int unit, std::int16_t value);

// The initial value of a column: the range, year 1, month 1, day 1, time 0.
void sqlt_DtInit(t_DateTime& dt, std::uint32_t range);
// The current local date and time in the given range (milliseconds included).
void sqlt_DtNow(t_DateTime& dt, std::uint32_t range);
// True when the range runs from the year down to the day or a finer unit and
// every field lies in its calendar range (day within the month, leap years
// counted).
bool sqlt_DtValid(const t_DateTime& dt);
// Compares two values unit by unit from the year down, over the units both
// ranges hold: <0, 0, >0.
int sqlt_DtCompare(const t_DateTime& a, const t_DateTime& b);

// Formats by a pattern of "%y" (four-digit year), "%m", "%d", "%H", "%M",
// "%S" (two digits each) and "%F" (three-digit millisecond); other characters
// are copied, "%%" gives "%". Returns 0, or -1 when the buffer is too small
// (the buffer then holds an empty text).
int sqlt_DtFormat(char* out, std::size_t outSize, const char* pattern, const t_DateTime& dt);
// The text form of the value by its range: "YYYY-MM-DD" when the range ends
// at the day, else "YYYY-MM-DD HH:MM:SS.FFF" (units outside the range 0).
// Texts of this form sort as the values do.
std::string sqlt_DtToText(const t_DateTime& dt);
// The form a value has inside SQL texts and in a database that keeps
// date-times as texts: as sqlt_DtToText, but a value whose time is midnight
// is written as its date alone ("YYYY-MM-DD"). So a date and the same day's
// midnight are one text, and texts compare as a date-time column compares
// with a date (a date counts as its midnight); texts of this form sort as
// the values do.
std::string sqlt_DtToSqlText(const t_DateTime& dt);
// Reads "Y-M-D[ H:M[:S[.F]]]" (numbers with or without leading zeros, the
// fraction as in a decimal number) into a value of the given range; units
// below the text's last one become 0. False for any other text or a value that
// sqlt_DtValid refuses (*dt unchanged then).
bool sqlt_DtFromText(std::string_view text, std::uint32_t range, t_DateTime* dt);

// ---------------------------------------------------------------------------
// NUMERIC
//
// The client's decimal value: an exact integer of units of 10^-scale. Records
// hold NUMERIC columns as doubles; modules convert before a statement and
// after a fetch.

struct t_Numeric {
  std::int64_t units;  // value * 10^scale
  std::int16_t scale;  // 0 to 18
};

// Rounds the double half away from zero to the scale (decimal rounding as
// the value is written: 1.005 at scale 2 gives 1.01). Returns 0, or -1 when
// the scale is outside 0..18 or the value does not fit (*out unchanged).
int sqlt_DoubleToNumeric(double value, int scale, t_Numeric* out);
double sqlt_NumericToDouble(const t_Numeric& value);
// Digits with a "." and exactly `scale` decimals ("-12.50").
std::string sqlt_NumericToText(const t_Numeric& value);
// Reads an optionally signed decimal number, rounding to the scale. False
// for any other text or a value that does not fit.
bool sqlt_NumericFromText(std::string_view text, int scale, t_Numeric* out);
// True when the value has at most `precision` digits in all.
bool sqlt_NumericFits(const t_Numeric& value, int precision);
int sqlt_NumericCompare(const t_Numeric& a, const t_Numeric& b);

// ---------------------------------------------------------------------------
// BITS
//
// The client's bit-field value: a 32-bit count of bits, then the bits, bit 0
// in the most significant bit of the first byte (SQL texts count the same
// bit as 1, see SUBRANGE). 4096 bytes.

constexpr std::int32_t BITS_MAX = 32736;

struct t_Bits {
  std::int32_t count;
  std::uint8_t bits[BITS_MAX / 8];
};
static_assert(sizeof(t_Bits) == 4096);

// ---------------------------------------------------------------------------
// BLOB
//
// The client's blob descriptor as records hold it: 148 bytes without gaps, at
// any offset. File mode (mode 1): the value is read into or written from the
// file named by `fileName`. Allocating mode (BLOB_ALLOCATE, reading only):
// the client allocates a zeroed buffer of the value's size (std::calloc; 4
// bytes for an empty value) and turns the descriptor into memory mode with
// it; the caller frees it; a NULL value leaves the descriptor as it is.
// Memory mode (any other mode): `length` bytes at `buffer`, `pieces` 1. The
// addresses are 64-bit here, so the name has a field of its own instead of
// sharing the bytes of `pieces`.

constexpr std::int32_t BLOB_MEMORY = 0;
constexpr std::int32_t BLOB_FILE = 1;
constexpr std::int32_t BLOB_ALLOCATE = 0x414C4F43;  // far from the small modes that mean memory

struct __attribute__((packed)) t_BlobValue {
  std::int32_t mode;
  std::int32_t length;
  std::int16_t pieces;
  std::uint8_t reserved1[4];
  void* buffer;
  const char* fileName;
  std::uint8_t reserved2[118];
};
static_assert(sizeof(t_BlobValue) == 148 && alignof(t_BlobValue) == 1);
