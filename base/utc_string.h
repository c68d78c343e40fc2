// The program's string: the toolkit String with constructors from resource
// texts, numbers and dates, printf-style formatting, locale-aware number
// readings and case conversion, and character and text replacement. Next to
// it the free helpers of the same unit: resource text accessor, time text,
// thousands grouping and the column formatter.
//
// Formatting goes through a buffer of UTC_FORMAT_BUFFER bytes: a formatted
// text is cut to UTC_FORMAT_BUFFER - 1 characters.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <vector>

#include "platform/tools/tl_format.h"
#include "platform/tools/tl_string.h"

class c_International;
class Date;
class DateTime;
class List;
class Time;
class Window;

constexpr std::size_t UTC_FORMAT_BUFFER = 4096;

class utc_String : public String {
 public:
  using String::String;
  using String::operator=;
  utc_String() = default;
  utc_String(const String& text) : String(text) {}

  // Item `item` (1 to 32766) of string list `list` (257 or more); outside
  // those ranges the text "list,item" and a parameter error.
  utc_String(std::uint16_t list, std::uint16_t item);
  // The value rounded half up to `precision` decimals (a negative precision:
  // "%f" unrounded), with the locale's separators (null: the program's
  // locale), thousands separators when wanted and the locale uses them, then
  // "0" in front up to minLength.
  utc_String(double value, std::int8_t precision, const c_International* intl, bool thousands,
             std::uint16_t minLength);
  // The date in the locale's form: kind 1 the year, kind 2 month and year,
  // any other kind the whole date. No locale: empty.
  utc_String(const Date& date, std::uint16_t kind, const c_International* intl);
  // Kinds 1 to 3 the date (3 = whole), 4 the time, 5 the time with seconds,
  // 6 and 7 whole date, a blank and the time of 4 or 5. Another kind or no
  // locale: empty.
  utc_String(const DateTime& dateTime, std::uint16_t kind, const c_International* intl);
  explicit utc_String(std::uint64_t value);
  explicit utc_String(std::int64_t value);

  // Replaces the text by item (1 to 255) of list (257 or more); else as the
  // resource constructor.
  void LoadRes(std::uint16_t list, std::uint16_t item);

  // Replace the text by the formatted text; return its length. A null format
  // gives the empty text.
  int Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int VPrintf(const char* format, va_list args);
  // A format that comes from outside the code (a resource text, a template
  // of the user) is checked against the kinds of its arguments first: one
  // that does not fit them (a conversion too many, of another kind, %n)
  // becomes the text as it stands, unformatted, and is reported (trace, last
  // error text, standard error).
  template <class... A>
  int PrintfText(const char* format, A... args) {
    return PrintfChecked(format, tl_FormatKinds<A...>(), args...);
  }
  // The same with item `item` of string list `list` as the format.
  template <class... A>
  int PrintfRes(unsigned list, unsigned item, A... args) {
    return PrintfResChecked(list, item, tl_FormatKinds<A...>(), args...);
  }

  // Number by the program's locale (up to 99 decimals): the value of the
  // valid part before the first rejected character (0 when none).
  double ToDouble() const;
  bool IsNumber() const;
  // Digit by digit: every character multiplies by 10, digits add themselves
  // ("1a2" gives 102). ToInt64 takes a leading "-" as the sign.
  std::uint64_t ToUInt64() const;
  std::int64_t ToInt64() const;

  // Upper case by the program's locale with the Greek rule; lower case by the
  // program's locale.
  utc_String& ToUpper();
  utc_String& ToLower();

  // Replace every `from` by `to`, or the run of `from` at the end or at the
  // start. A zero `from` is a parameter error.
  void CharRepl(char from, char to);
  void CharReplTrailing(char from, char to);
  void CharReplLeading(char from, char to);
  // Replaces the first occurrence of search, or all; the search continues
  // behind each replacement. An empty search is a parameter error.
  void StringRepl(const String& search, const String& replacement, bool all);
  // Last position of c at or before start (cut to the last character), or
  // STRING_NOTFOUND; a zero c is a parameter error.
  xub_StrLen rSearch(char c, xub_StrLen start) const;

  // A size in bytes as "n KB" / "n MB" ("0 KB", "< 1 KB"); nothing unless the
  // text is a number of 0 or more.
  void FormatKB();
  void FormatMB();

 private:
  // kinds: the argument kinds (tl_FormatKinds) of the arguments that follow.
  int PrintfChecked(const char* format, const char* kinds, ...);
  int PrintfResChecked(unsigned list, unsigned item, const char* kinds, ...);
  int VPrintfChecked(const char* format, const char* kinds, va_list args);
};

// Item of a string list in one static text, valid until the next call.
const char* ut_ResText(std::uint16_t list, std::uint16_t item);

// "hh:mm" or "hh:mm:ss" with the locale's time separator (null: the
// program's locale, without one ":"); hours modulo 12 without a 24-hour clock.
utc_String ut_TimeString(const Time& time, const c_International* intl, bool seconds);

// The digits with the program's thousands separator after every third digit
// from the right.
utc_String ut_GroupThousands(const String& digits);

// Column formatter: writes the values into the columns of a template (each
// run of non-blank characters is a column, blanks are copied). Template kinds:
// 1 resource id (cached by id), 2 toolkit string, 3 C text, 4 window text
// (cached by window). `values` holds const char* entries. For kind 1 the
// source is the id itself, cast to a pointer; the fixed-kind forms below hide
// that.
constexpr std::uint16_t EXPAND_TEMPLATE_RES = 1;
constexpr std::uint16_t EXPAND_TEMPLATE_STRING = 2;
constexpr std::uint16_t EXPAND_TEMPLATE_TEXT = 3;
constexpr std::uint16_t EXPAND_TEMPLATE_WINDOW = 4;
void ExpandTabbedString(const List& values, const void* source, String& output, std::uint16_t kind);
void ExpandTabbedString(const std::vector<String>& values, const void* source, String& output, std::uint16_t kind);
// The same with the kind fixed.
void ExpandTabbedStringRes(const List& values, std::uint16_t resId, String& output);
void ExpandTabbedStringStr(const List& values, const String& text, String& output);
void ExpandTabbedStringTxt(const List& values, const char* text, String& output);
void ExpandTabbedStringWin(const List& values, const Window* window, String& output);
void ExpandTabbedStringRes(const std::vector<String>& values, std::uint16_t resId, String& output);
void ExpandTabbedStringStr(const std::vector<String>& values, const String& text, String& output);
void ExpandTabbedStringTxt(const std::vector<String>& values, const char* text, String& output);
void ExpandTabbedStringWin(const std::vector<String>& values, const Window* window, String& output);
