#include "base/utc_string.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/c_international.h"
#include "base/ut_error.h"
#include "base/ut_parsenumber.h"
#include "base/ut_tools.h"
#include "base/ut_trace.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_datetime.h"
#include "platform/tools/tl_format.h"
#include "platform/tools/tl_list.h"
#include "platform/ui/ui_window.h"

namespace {

constexpr const char* kSource = "utc_str";
constexpr std::uint16_t kFirstList = 257;
constexpr std::uint16_t kCaseFlags = 9;

void ParamError(const char* function, unsigned line) { ut_ParameterError(kSource, function, line); }

// The resource text of (list, item), or "list,item" and a parameter error
// when either is out of range.
String ResourceText(std::uint16_t list, std::uint16_t item, std::uint16_t maxItem, const char* function,
                    unsigned line) {
  if (list < kFirstList || item < 1 || item > maxItem) {
    ParamError(function, line);
    String text(static_cast<std::uint32_t>(list));
    text.Append(',');
    text.AppendNumber(item);
    return text;
  }
  const std::string* text = res_FindString(list, item);
  return text ? String(*text) : String();
}

// Cuts a whole date text to the year (kind 1) or month and year (kind 2) by
// the locale's date order; a missing separator leaves the text as it is.
String CutDate(const String& whole, std::uint16_t kind, const International& intl) {
  char sep = intl.GetDateSep();
  xub_StrLen first = whole.Search(sep);
  xub_StrLen second = first == STRING_NOTFOUND ? STRING_NOTFOUND : whole.Search(sep, static_cast<xub_StrLen>(first + 1));
  String text(whole);
  switch (intl.GetDateFormat()) {
    case MDY:
      if (kind == 1 && second != STRING_NOTFOUND) text.Erase(0, static_cast<xub_StrLen>(second + 1));
      if (kind == 2 && second != STRING_NOTFOUND) text.Erase(first, static_cast<xub_StrLen>(second - first));
      break;
    case DMY:
      if (kind == 1 && second != STRING_NOTFOUND) text.Erase(0, static_cast<xub_StrLen>(second + 1));
      if (kind == 2 && first != STRING_NOTFOUND) text.Erase(0, static_cast<xub_StrLen>(first + 1));
      break;
    case YMD:
      if (kind == 1 && first != STRING_NOTFOUND) text.Erase(first);
      if (kind == 2 && second != STRING_NOTFOUND) text.Erase(second);
      break;
  }
  return text;
}

String DateText(const Date& date, std::uint16_t kind, const International& intl) {
  String whole = intl.GetDate(date);
  return (kind == 1 || kind == 2) ? CutDate(whole, kind, intl) : whole;
}

// Inserts sep into the integer digits (right to left, after each group of
// three, only in front of a digit).
String Grouped(const String& integer, char sep) {
  String out;
  unsigned inGroup = 0;
  for (xub_StrLen i = integer.Len(); i > 0; --i) {
    char c = integer.GetChar(static_cast<xub_StrLen>(i - 1));
    if (inGroup == 3 && c >= '0' && c <= '9') {
      out.Insert(sep, 0);
      inGroup = 0;
    }
    out.Insert(c, 0);
    ++inGroup;
  }
  return out;
}

// The formatted text cut to the formatting buffer; its length.
int FormatInto(String& text, const char* format, va_list args) {
  if (!format) {
    text = String();
    return 0;
  }
  char buffer[UTC_FORMAT_BUFFER];
  int n = tl_VFormatC(buffer, sizeof buffer, format, args);
  text = n < 0 ? String() : String(buffer);
  return text.Len();
}

}  // namespace

utc_String::utc_String(std::uint16_t list, std::uint16_t item)
    : String(ResourceText(list, item, 32766, "utc_String::utc_String", __LINE__)) {}

utc_String::utc_String(double value, std::int8_t precision, const c_International* intl, bool thousands,
                       std::uint16_t minLength) {
  if (!intl) intl = cv2_pInternational;
  char buffer[UTC_FORMAT_BUFFER];
  if (precision < 0) {
    tl_FormatC(buffer, sizeof buffer, "%f", value);
  } else {
    // The amount shown is the amount computed: the decimal rounding of
    // ut_Round (halves away from zero, 8.075 -> 8.08, -2.5 -> -3).
    if (std::isfinite(value)) value = ut_Round(value, precision);
    tl_FormatC(buffer, sizeof buffer, "%.*f", static_cast<int>(precision), value);
  }
  String formatted(buffer);
  if (!intl) {
    Assign(formatted);
  } else {
    const International& settings = intl->Settings();
    xub_StrLen dot = formatted.Search('.');
    String decimals;
    if (precision < 0) {
      if (dot != STRING_NOTFOUND) decimals = formatted.Copy(static_cast<xub_StrLen>(dot + 1));
    } else if (dot != STRING_NOTFOUND) {
      decimals = formatted.Copy(static_cast<xub_StrLen>(dot + 1), static_cast<xub_StrLen>(precision));
    } else if (precision > 0) {
      decimals.Expand(static_cast<xub_StrLen>(precision), '0');
    }
    String integer = formatted.Copy(0, dot);
    if (thousands && settings.IsNumThousandSep()) integer = Grouped(integer, settings.GetNumThousandSep());
    Assign(integer);
    if (!decimals.IsEmpty()) {
      Append(settings.GetNumDecimalSep());
      Append(decimals);
    }
  }
  // Leading zeros go behind a minus sign, so that -7 with length 4 reads -007.
  xub_StrLen at = GetChar(0) == '-' ? 1 : 0;
  while (Len() < minLength && Len() < STRING_MAXLEN) Insert('0', at);
}

utc_String::utc_String(const Date& date, std::uint16_t kind, const c_International* intl) {
  if (intl) Assign(DateText(date, kind, intl->Settings()));
}

utc_String::utc_String(const DateTime& dateTime, std::uint16_t kind, const c_International* intl) {
  if (!intl || kind < 1 || kind > 7) return;
  const Date& date = dateTime.GetDatePart();
  const Time& time = dateTime.GetTimePart();
  switch (kind) {
    case 1:
    case 2:
    case 3: Assign(DateText(date, kind, intl->Settings())); break;
    case 4:
    case 5: Assign(ut_TimeString(time, intl, kind == 5)); break;
    default:
      Assign(DateText(date, 3, intl->Settings()));
      Append(' ');
      Append(ut_TimeString(time, intl, kind == 7));
      break;
  }
}

utc_String::utc_String(std::uint64_t value) : String(std::to_string(value)) {}

utc_String::utc_String(std::int64_t value) : String(std::to_string(value)) {}

void utc_String::LoadRes(std::uint16_t list, std::uint16_t item) {
  Assign(ResourceText(list, item, 255, "utc_String::LoadRes", __LINE__));
}

int utc_String::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = FormatInto(*this, format, args);
  va_end(args);
  return n;
}

int utc_String::VPrintf(const char* format, va_list args) { return FormatInto(*this, format, args); }

int utc_String::VPrintfChecked(const char* format, const char* kinds, va_list args) {
  std::string why;
  if (format == nullptr || tl_FormatFits(format, kinds, &why)) return FormatInto(*this, format, args);
  // Never formatted: a conversion without its argument would read what the
  // caller did not give.
  const std::string report = std::string("Formattext passt nicht zu seinen Argumenten (") + why + "): " + format;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s", report.c_str());
  ut_SetLastErrorText(report);
  std::fprintf(stderr, "kx: %s\n", report.c_str());
  Assign(String(format).Copy(0, static_cast<xub_StrLen>(UTC_FORMAT_BUFFER - 1)));
  return Len();
}

int utc_String::PrintfChecked(const char* format, const char* kinds, ...) {
  va_list args;
  va_start(args, kinds);
  int n = VPrintfChecked(format, kinds, args);
  va_end(args);
  return n;
}

int utc_String::PrintfResChecked(unsigned list, unsigned item, const char* kinds, ...) {
  const utc_String format(static_cast<std::uint16_t>(list), static_cast<std::uint16_t>(item));
  va_list args;
  va_start(args, kinds);
  int n = VPrintfChecked(format.GetStr(), kinds, args);
  va_end(args);
  return n;
}

double utc_String::ToDouble() const {
  double value = 0.0;
  International fallback;
  (void)ut_ParseNumber(*this, cv2_pInternational ? cv2_pInternational->Settings() : fallback, 99, &value);
  return value;
}

bool utc_String::IsNumber() const {
  double value = 0.0;
  International fallback;
  return ut_ParseNumber(*this, cv2_pInternational ? cv2_pInternational->Settings() : fallback, 99, &value);
}

std::uint64_t utc_String::ToUInt64() const {
  std::uint64_t value = 0;
  for (char c : View()) value = value * 10 + ((c >= '0' && c <= '9') ? static_cast<std::uint64_t>(c - '0') : 0);
  return value;
}

std::int64_t utc_String::ToInt64() const {
  if (GetChar(0) != '-') return static_cast<std::int64_t>(ToUInt64());
  // Negated in unsigned arithmetic, so that the most negative value (and any
  // overflow) wraps instead of overflowing.
  return static_cast<std::int64_t>(std::uint64_t{0} - utc_String(Copy(1)).ToUInt64());
}

utc_String& utc_String::ToUpper() {
  if (cv2_pInternational) {
    cv2_pInternational->ToUpper(*this, kCaseFlags);
  } else {
    Upper();
  }
  return *this;
}

utc_String& utc_String::ToLower() {
  if (cv2_pInternational) {
    cv2_pInternational->Settings().ToLower(*this);
  } else {
    Lower();
  }
  return *this;
}

// A zero replacement character ends the text there, as it ends a C text.
void utc_String::CharRepl(char from, char to) {
  if (!from) {
    ParamError("CharRepl", __LINE__);
    return;
  }
  if (!to) {
    Erase(Search(from));
    return;
  }
  SearchAndReplaceAll(from, to);
}

void utc_String::CharReplTrailing(char from, char to) {
  if (!from) {
    ParamError("CharReplTrailing", __LINE__);
    return;
  }
  xub_StrLen n = Len();
  while (n > 0 && GetChar(static_cast<xub_StrLen>(n - 1)) == from) --n;
  if (!to) {
    Erase(n);
    return;
  }
  for (xub_StrLen i = n; i < Len(); ++i) SetChar(i, to);
}

void utc_String::CharReplLeading(char from, char to) {
  if (!from) {
    ParamError("CharReplLeading", __LINE__);
    return;
  }
  xub_StrLen n = 0;
  while (n < Len() && GetChar(n) == from) ++n;
  if (!to) {
    Erase(n ? 0 : Len());
    return;
  }
  for (xub_StrLen i = 0; i < n; ++i) SetChar(i, to);
}

void utc_String::StringRepl(const String& search, const String& replacement, bool all) {
  if (search.IsEmpty()) {
    ParamError("utc_String::StringRepl", __LINE__);
    return;
  }
  if (all) {
    SearchAndReplaceAll(search, replacement);
  } else {
    SearchAndReplace(search, replacement);
  }
}

xub_StrLen utc_String::rSearch(char c, xub_StrLen start) const {
  if (!c) {
    ParamError("rSearch", __LINE__);
    return STRING_NOTFOUND;
  }
  return SearchBackward(c, start);
}

namespace {

void FormatSize(utc_String& text, double unit, const char* suffix) {
  if (!text.IsNumber()) return;
  double bytes = text.ToDouble();
  if (bytes < 0) return;
  if (bytes == 0) {
    text = utc_String("0 ") + suffix;
  } else if (bytes < unit) {
    text = utc_String("< 1 ") + suffix;
  } else {
    utc_String units;
    units.Printf("%ld", static_cast<long>(bytes / unit));
    text = ut_GroupThousands(units) + " " + suffix;
  }
}

}  // namespace

void utc_String::FormatKB() { FormatSize(*this, 1024.0, "KB"); }

void utc_String::FormatMB() { FormatSize(*this, 1048576.0, "MB"); }

const char* ut_ResText(std::uint16_t list, std::uint16_t item) {
  static utc_String text;
  text.LoadRes(list, item);
  return text.GetStr();
}

utc_String ut_TimeString(const Time& time, const c_International* intl, bool seconds) {
  if (!intl) intl = cv2_pInternational;
  char sep = intl ? intl->Settings().GetTimeSep() : ':';
  unsigned hours = time.GetHour();
  if (intl && !intl->Settings().IsTime24Hour()) hours %= 12;
  utc_String text;
  if (seconds) {
    text.Printf("%02u%c%02u%c%02u", hours, sep, static_cast<unsigned>(time.GetMin()), sep,
                static_cast<unsigned>(time.GetSec()));
  } else {
    text.Printf("%02u%c%02u", hours, sep, static_cast<unsigned>(time.GetMin()));
  }
  return text;
}

utc_String ut_GroupThousands(const String& digits) {
  if (!cv2_pInternational) return digits;
  return Grouped(digits, cv2_pInternational->Settings().GetNumThousandSep());
}

namespace {

// The column formatter's cached template and what it was made from.
struct TemplateCache {
  String text;
  std::uint16_t kind = 0;
  const void* source = nullptr;
  void Clear() {
    text = String();
    kind = 0;
    source = nullptr;
  }
};

TemplateCache g_template;

void ExpandInto(const List& values, const String& templ, String& output) {
  output = String();
  std::uint32_t next = 0;
  xub_StrLen i = 0;
  while (i < templ.Len()) {
    if (templ.GetChar(i) == ' ') {
      output.Append(' ');
      ++i;
      continue;
    }
    if (next >= values.Count()) break;
    const char* value = static_cast<const char*>(values.GetObject(next++));
    if (!value) value = "";
    for (; i < templ.Len() && templ.GetChar(i) != ' '; ++i) output.Append(*value ? *value++ : ' ');
    if (next >= values.Count()) break;
  }
}

}  // namespace

void ExpandTabbedString(const List& values, const void* source, String& output, std::uint16_t kind) {
  if (!source) {
    if (kind == EXPAND_TEMPLATE_RES) g_template.Clear();
    ParamError("ExpandTabbedString", __LINE__);
    return;
  }
  switch (kind) {
    case EXPAND_TEMPLATE_RES:
      if (g_template.kind != kind || g_template.source != source) {
        auto id = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(source));
        g_template.text = utc_String(id, 1);
        g_template.kind = kind;
        g_template.source = source;
      }
      ExpandInto(values, g_template.text, output);
      break;
    case EXPAND_TEMPLATE_STRING: ExpandInto(values, *static_cast<const String*>(source), output); break;
    case EXPAND_TEMPLATE_TEXT: ExpandInto(values, String(static_cast<const char*>(source)), output); break;
    case EXPAND_TEMPLATE_WINDOW:
      if (g_template.kind != kind || g_template.source != source) {
        g_template.text = static_cast<const Window*>(source)->GetText();
        g_template.kind = kind;
        g_template.source = source;
      }
      ExpandInto(values, g_template.text, output);
      break;
    default:
      g_template.Clear();
      ParamError("ExpandTabbedString", __LINE__);
      break;
  }
}

void ExpandTabbedString(const std::vector<String>& values, const void* source, String& output, std::uint16_t kind) {
  List list(1024, 16, 16);
  for (const String& value : values) list.Insert(const_cast<char*>(value.GetStr()));
  ExpandTabbedString(list, source, output, kind);
}

namespace {

const void* ResSource(std::uint16_t id) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(id)); }

}  // namespace

void ExpandTabbedStringRes(const List& values, std::uint16_t resId, String& output) {
  ExpandTabbedString(values, ResSource(resId), output, EXPAND_TEMPLATE_RES);
}
void ExpandTabbedStringStr(const List& values, const String& text, String& output) {
  ExpandTabbedString(values, &text, output, EXPAND_TEMPLATE_STRING);
}
void ExpandTabbedStringTxt(const List& values, const char* text, String& output) {
  ExpandTabbedString(values, text, output, EXPAND_TEMPLATE_TEXT);
}
void ExpandTabbedStringWin(const List& values, const Window* window, String& output) {
  ExpandTabbedString(values, window, output, EXPAND_TEMPLATE_WINDOW);
}
void ExpandTabbedStringRes(const std::vector<String>& values, std::uint16_t resId, String& output) {
  ExpandTabbedString(values, ResSource(resId), output, EXPAND_TEMPLATE_RES);
}
void ExpandTabbedStringStr(const std::vector<String>& values, const String& text, String& output) {
  ExpandTabbedString(values, &text, output, EXPAND_TEMPLATE_STRING);
}
void ExpandTabbedStringTxt(const std::vector<String>& values, const char* text, String& output) {
  ExpandTabbedString(values, text, output, EXPAND_TEMPLATE_TEXT);
}
void ExpandTabbedStringWin(const std::vector<String>& values, const Window* window, String& output) {
  ExpandTabbedString(values, window, output, EXPAND_TEMPLATE_WINDOW);
}
