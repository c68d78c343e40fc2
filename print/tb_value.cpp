// Template values: constructors, readings, comparison and the five operators.
#include "print/tb_value.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/c_international.h"
#include "base/utc_string.h"
#include "print/tb_run.h"

namespace {

// The program's locale, or the same default its number readings fall back on,
// so that a number written here always reads back.
const c_International* Intl() {
  static const c_International fallback;
  return cv2_pInternational != nullptr ? cv2_pInternational : &fallback;
}

// Error boxes of this unit and the code their Cancel sets.
constexpr std::uint16_t kBoxKind = 40, kBoxNumber = 39, kBoxConcat = 45, kBoxDivZero = 41, kBoxRange = 65;

bool Numeric(std::int32_t kind) { return kind == TV_INT || kind == TV_LONG || kind == TV_REAL; }

void Report(TvRunState& run, std::uint16_t item, std::int32_t code) {
  if (!run.Box(item, "", true)) run.Fail(code);
}

// Branch kind of a numeric operation on two prepared operands.
std::int32_t Branch(const TvValue& a, const TvValue& b) {
  if (a.kind == TV_REAL || b.kind == TV_REAL) return TV_REAL;
  if (a.kind == TV_LONG || b.kind == TV_LONG) return TV_LONG;
  return TV_INT;
}

// Texts of an arithmetic operand become numbers: with "." a real, else a long.
void Rekind(TvValue& v) {
  if (v.kind == TV_TEXT) v.kind = v.text.find('.') != std::string::npos ? TV_REAL : TV_LONG;
}

// The operands as doubles for the branch, in tenths of a millimetre when the
// units differ (truncated to 32-bit integers outside the real branch).
void Operands(TvRunState& run, const TvValue& a, const TvValue& b, std::int32_t branch, double* x, double* y) {
  if (a.unit == b.unit) {
    if (branch == TV_REAL) {
      *x = a.RealReading();
      *y = b.RealReading();
    } else {
      *x = a.IntReading();
      *y = b.IntReading();
    }
    return;
  }
  *x = TvValueInMM10(run, a, 0);
  *y = TvValueInMM10(run, b, 0);
  if (branch != TV_REAL) {
    *x = static_cast<double>(static_cast<std::int32_t>(std::trunc(std::clamp(*x, -2147483648.0, 2147483647.0))));
    *y = static_cast<double>(static_cast<std::int32_t>(std::trunc(std::clamp(*y, -2147483648.0, 2147483647.0))));
  }
}

std::int16_t ResultUnit(const TvValue& a, const TvValue& b) { return a.unit == b.unit ? a.unit : TV_UNIT_MM10; }

TvValue Make(std::int32_t branch, double r, std::int64_t i, std::int16_t unit) {
  TvValue v = branch == TV_REAL ? TvValue::Real(r)
              : branch == TV_LONG ? TvValue::Long(static_cast<std::int32_t>(static_cast<std::uint32_t>(i)))
                                  : TvValue::Int(static_cast<std::int32_t>(static_cast<std::uint32_t>(i)));
  v.unit = unit;
  return v;
}

bool OutOfRange(double a, double b, bool divide) {
  if (a == 0 || (!divide && b == 0)) return false;
  const double m = divide ? std::log10(std::fabs(a)) - std::log10(std::fabs(b))
                          : std::log10(std::fabs(a)) + std::log10(std::fabs(b));
  return m >= 308 || m <= -307;
}

enum class Op { Sub, Mul, Div };

TvValue Arith(TvRunState& run, TvValue a, TvValue b, Op op) {
  Rekind(a);
  Rekind(b);
  if (!Numeric(a.kind) || !Numeric(b.kind)) {
    Report(run, kBoxKind, 132);
    return TvValue();
  }
  const std::int32_t branch = Branch(a, b);
  if (op == Op::Div && branch != TV_REAL && b.IntReading() == 0) {
    Report(run, kBoxDivZero, 135);
    return TvValue::Long(2147483647);
  }
  if (op == Op::Div && branch == TV_REAL && b.RealReading() == 0) {
    Report(run, kBoxDivZero, 135);
    return TvValue::Real(std::numeric_limits<double>::max());
  }
  double x = 0, y = 0;
  Operands(run, a, b, branch, &x, &y);
  const std::int16_t unit = ResultUnit(a, b);
  if (branch == TV_REAL) {
    if (op != Op::Sub && OutOfRange(x, y, op == Op::Div)) {
      Report(run, kBoxRange, 134);
      return a;
    }
    if (op == Op::Div && y == 0) {  // a unit conversion gave 0
      Report(run, kBoxDivZero, 135);
      return TvValue::Real(std::numeric_limits<double>::max());
    }
    return Make(branch, op == Op::Sub ? x - y : op == Op::Mul ? x * y : x / y, 0, unit);
  }
  const auto xi = static_cast<std::int32_t>(x), yi = static_cast<std::int32_t>(y);
  if (op == Op::Div) {
    if (yi == 0) {
      Report(run, kBoxDivZero, 135);
      return TvValue::Long(2147483647);
    }
    // The one quotient that does not fit wraps like the other operations.
    if (xi == std::numeric_limits<std::int32_t>::min() && yi == -1) return Make(branch, 0, xi, unit);
    return Make(branch, 0, xi / yi, unit);
  }
  const auto ux = static_cast<std::uint32_t>(xi), uy = static_cast<std::uint32_t>(yi);
  return Make(branch, 0, static_cast<std::int32_t>(op == Op::Sub ? ux - uy : ux * uy), unit);
}

}  // namespace

TvValue TvValue::Int(std::int32_t v) {
  TvValue r;
  r.kind = TV_INT;
  r.text = std::to_string(v);
  return r;
}

TvValue TvValue::Long(std::int32_t v) {
  TvValue r = Int(v);
  r.kind = TV_LONG;
  return r;
}

TvValue TvValue::Real(double v) {
  TvValue r;
  r.kind = TV_REAL;
  r.text = utc_String(v, -1, Intl(), true, 0).Std();
  return r;
}

TvValue TvValue::Text(std::string t) {
  TvValue r;
  r.kind = TV_TEXT;
  r.text = std::move(t);
  return r;
}

std::int32_t TvValue::IntReading() const {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool neg = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  std::uint32_t v = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0)
    v = v * 10u + static_cast<std::uint32_t>(text[i++] - '0');
  return static_cast<std::int32_t>(neg ? 0u - v : v);
}

double TvValue::RealReading() const { return utc_String(text).ToDouble(); }

bool TvIsNumeric(const std::string& text) { return text.empty() || utc_String(text).IsNumber(); }

std::string TvFormatReal(double v, int decimals) {
  if (decimals >= 0) return utc_String(v, static_cast<std::int8_t>(std::min(decimals, 99)), Intl(), true, 0).Std();
  // As many decimals as needed: the shortest of up to six that reads back.
  for (int d = 0; d < 6; ++d) {
    const double scaled = v * std::pow(10.0, d);
    if (std::fabs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, std::fabs(scaled)))
      return utc_String(v, static_cast<std::int8_t>(d), Intl(), true, 0).Std();
  }
  return utc_String(v, 6, Intl(), true, 0).Std();
}

std::int16_t TvValCompare(TvRunState& run, const TvValue& a, const TvValue& b) {
  if (a.kind == TV_FORMAT || b.kind == TV_FORMAT) {
    Report(run, kBoxKind, 132);
    return 0;
  }
  if ((a.kind == TV_TEXT && b.kind == TV_TEXT) || !TvIsNumeric(a.text) || !TvIsNumeric(b.text)) {
    if (a.text.empty() && b.text.empty()) return 0;
    const int c = a.text.compare(b.text);
    return c == 0 ? 0 : c < 0 ? 1 : 2;
  }
  if (a.kind == TV_EQONLY || b.kind == TV_EQONLY) return a.IntReading() == b.IntReading() ? 0 : 2;
  const double d = a.unit == b.unit ? a.RealReading() - b.RealReading()
                                    : TvValueInMM10(run, a, 0) - TvValueInMM10(run, b, 0);
  return d < -0.0000001 ? 1 : d > 0.0000001 ? 2 : 0;
}

TvValue TvAdd(TvRunState& run, TvValue a, TvValue b) {
  if (a.kind == TV_TEXT || b.kind == TV_TEXT) {
    if (a.text.size() + b.text.size() >= 65529) {
      Report(run, kBoxConcat, 9);
      return a;
    }
    return TvValue::Text(a.text + b.text);
  }
  if (!Numeric(a.kind) || !Numeric(b.kind)) {
    Report(run, kBoxKind, 132);
    return TvValue();
  }
  const std::int32_t branch = Branch(a, b);
  double x = 0, y = 0;
  Operands(run, a, b, branch, &x, &y);
  const std::int16_t unit = ResultUnit(a, b);
  if (branch == TV_REAL) return Make(branch, x + y, 0, unit);
  return Make(branch, 0,
              static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(x)) +
                                        static_cast<std::uint32_t>(static_cast<std::int32_t>(y))),
              unit);
}

TvValue TvSub(TvRunState& run, TvValue a, TvValue b) { return Arith(run, std::move(a), std::move(b), Op::Sub); }
TvValue TvMul(TvRunState& run, TvValue a, TvValue b) { return Arith(run, std::move(a), std::move(b), Op::Mul); }
TvValue TvDiv(TvRunState& run, TvValue a, TvValue b) { return Arith(run, std::move(a), std::move(b), Op::Div); }

TvValue TvPercent(TvRunState& run, TvValue a, TvValue b) {
  Rekind(a);
  Rekind(b);
  if (!Numeric(a.kind) || !Numeric(b.kind)) {
    Report(run, kBoxKind, 132);
    return TvValue();
  }
  const double p = a.unit == b.unit ? a.RealReading() / 100.0 * b.RealReading()
                                    : TvValueInMM10(run, a, 0) / 100.0 * TvValueInMM10(run, b, 0);
  const std::int32_t branch = Branch(a, b);
  const double t = std::trunc(std::clamp(p, -2147483648.0, 2147483647.0));
  return Make(branch, p, static_cast<std::int64_t>(t), ResultUnit(a, b));
}

bool TvValueIsTrue(TvRunState& run, const TvValue& v) {
  switch (v.kind) {
    case TV_INT:
    case TV_LONG:
      return v.IntReading() != 0;
    case TV_EQONLY:
      return v.IntReading() != 0;
    case TV_REAL:
      return v.RealReading() != 0;
    case TV_TEXT:
      return !v.text.empty();
    default:
      Report(run, kBoxNumber, 132);
      return false;
  }
}

double TvValueInMM10(TvRunState& run, const TvValue& v, std::int16_t defaultUnit) {
  if (v.kind == TV_EQONLY || v.kind == TV_FORMAT || !TvIsNumeric(v.text)) {
    Report(run, kBoxNumber, 132);
    return 0;
  }
  const double n = v.kind == TV_REAL || v.kind == TV_TEXT ? v.RealReading() : v.IntReading();
  switch (v.unit != 0 ? v.unit : defaultUnit) {
    case TV_UNIT_CM:
      return n * 100;
    case TV_UNIT_MM:
      return n * 10;
    case TV_UNIT_PT:
      return TvPageModel::PointsToMM10(static_cast<std::int16_t>(std::clamp(n, -32768.0, 32767.0)));
    case TV_UNIT_CHAR:
      return n * run.eWidth;
    default:
      return n;
  }
}

bool TvTextIsAlpha(const std::string& t) {
  for (char c : t)
    if (std::isalpha(static_cast<unsigned char>(c)) == 0 && static_cast<unsigned char>(c) < 0xC0) return false;
  return true;
}

bool TvTextIsDigits(const std::string& t) {
  for (char c : t)
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
  return true;
}

bool TvTextIsBlank(const std::string& t) {
  for (char c : t)
    if (c != ' ' && c != '\t') return false;
  return true;
}
