// The one value type of the text-block template language: a kind, the content
// as text, a length unit and an attribute word. Numbers are held as their
// decimal text and read back when an operation needs them, so every value can
// be printed as it stands.
//
// Operators and the comparison report failures through the run (tb_run.h):
// an error box with OK and Cancel; only Cancel sets the run's result code, OK
// goes on with the operator's fallback result.
#pragma once

#include <cstdint>
#include <string>

class TvRunState;

// Kinds of a value.
constexpr std::int32_t TV_INT = 1;
constexpr std::int32_t TV_LONG = 2;
constexpr std::int32_t TV_REAL = 3;
constexpr std::int32_t TV_TEXT = 4;
constexpr std::int32_t TV_EQONLY = 5;  // compares for equality only
constexpr std::int32_t TV_FORMAT = 6;  // a number with a type letter in the attribute word

// Unit codes: the token numbers of the unit keywords.
constexpr std::int16_t TV_UNIT_CM = 310;
constexpr std::int16_t TV_UNIT_MM = 311;
constexpr std::int16_t TV_UNIT_MM10 = 312;
constexpr std::int16_t TV_UNIT_PT = 313;
constexpr std::int16_t TV_UNIT_CHAR = 314;

struct TvValue {
  std::int32_t kind = TV_INT;
  std::string text;
  std::int16_t unit = 0;
  std::int16_t attr = 0;

  static TvValue Int(std::int32_t v);
  static TvValue Long(std::int32_t v);
  // A real printed with six decimals in the program's locale.
  static TvValue Real(double v);
  static TvValue Text(std::string t);

  // The toolkit's readings: leading blanks, a sign and digits (32-bit, wrapping).
  std::int32_t IntReading() const;
  // The number by the program's locale (0 when there is none).
  double RealReading() const;
};

// True when the text is empty or reads as a number in the program's locale.
bool TvIsNumeric(const std::string& text);
// A real with as many decimals as needed, in the program's locale.
std::string TvFormatReal(double v, int decimals);

// 0 equal, 1 left less, 2 left greater.
std::int16_t TvValCompare(TvRunState& run, const TvValue& a, const TvValue& b);

TvValue TvAdd(TvRunState& run, TvValue a, TvValue b);
TvValue TvSub(TvRunState& run, TvValue a, TvValue b);
TvValue TvMul(TvRunState& run, TvValue a, TvValue b);
TvValue TvDiv(TvRunState& run, TvValue a, TvValue b);
// Percentage: left percent of right.
TvValue TvPercent(TvRunState& run, TvValue a, TvValue b);

// Truth: numbers not 0, texts not empty; other kinds are an error (box 39).
bool TvValueIsTrue(TvRunState& run, const TvValue& v);
// Length in tenths of a millimetre; a value without unit takes defaultUnit
// (0: the number unchanged). Kinds 5 and 6 and non-numeric texts: box 39, 0.
double TvValueInMM10(TvRunState& run, const TvValue& v, std::int16_t defaultUnit);

// The three character tests over the whole text: letters, digits, blanks.
bool TvTextIsAlpha(const std::string& t);
bool TvTextIsDigits(const std::string& t);
bool TvTextIsBlank(const std::string& t);
