// Values and operators: kinds, units and the fallbacks of the error paths.
#include <gtest/gtest.h>

#include <limits>

#include "tb_fixture.h"

namespace {

TvValue Unit(TvValue v, std::int16_t unit) {
  v.unit = unit;
  return v;
}

TEST(TextBlockValues, OperatorsKeepKindsAndUnits) {
  TbFixture fixture;
  TvRunState r;
  struct Row {
    const char* id;
    TvValue result;
    std::int32_t kind;
    std::int16_t unit;
    double number;
  };
  const Row rows[] = {
      {"long plus long", TvAdd(r, TvValue::Long(2), TvValue::Long(3)), TV_LONG, 0, 5},
      {"int plus int", TvAdd(r, TvValue::Int(2), TvValue::Int(3)), TV_INT, 0, 5},
      {"real wins", TvAdd(r, TvValue::Long(2), TvValue::Real(0.5)), TV_REAL, 0, 2.5},
      {"mm times plain", TvMul(r, Unit(TvValue::Real(2), TV_UNIT_MM), TvValue::Long(3)), TV_REAL, TV_UNIT_MM10, 60},
      {"mm times mm", TvMul(r, Unit(TvValue::Real(2), TV_UNIT_MM), Unit(TvValue::Real(3), TV_UNIT_MM)), TV_REAL,
       TV_UNIT_MM, 6},
      {"cm plus mm", TvAdd(r, Unit(TvValue::Real(1), TV_UNIT_CM), Unit(TvValue::Real(5), TV_UNIT_MM)), TV_REAL,
       TV_UNIT_MM10, 150},
      {"text with dot times", TvMul(r, TvValue::Text("2"), TvValue::Long(4)), TV_LONG, 0, 8},
      {"wraps at 32 bits", TvAdd(r, TvValue::Long(2147483647), TvValue::Long(1)), TV_LONG, 0, -2147483648.0},
      {"minimum divided by -1", TvDiv(r, TvValue::Long(-2147483647 - 1), TvValue::Long(-1)), TV_LONG, 0,
       -2147483648.0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.result.kind, row.kind) << row.id;
    EXPECT_EQ(row.result.unit, row.unit) << row.id;
    const double n = row.kind == TV_REAL ? row.result.RealReading() : row.result.IntReading();
    EXPECT_DOUBLE_EQ(n, row.number) << row.id;
  }
  EXPECT_EQ(r.resultCode, 0);
}

TEST(TextBlockValues, ComparisonsAndTruth) {
  TbFixture fixture;
  TvRunState r;
  EXPECT_EQ(TvValCompare(r, TvValue::Text("10"), TvValue::Text("9")), 1);
  EXPECT_EQ(TvValCompare(r, TvValue::Long(10), TvValue::Text("9")), 2);
  EXPECT_EQ(TvValCompare(r, TvValue::Long(3), TvValue::Real(3.0)), 0);
  EXPECT_EQ(TvValCompare(r, TvValue::Text(""), TvValue::Text("")), 0);
  TvValue a = TvValue::Long(1), b = TvValue::Long(2);
  a.kind = b.kind = TV_EQONLY;
  EXPECT_EQ(TvValCompare(r, a, b), 2);
  EXPECT_EQ(TvValCompare(r, b, a), 2);
  EXPECT_TRUE(TvValueIsTrue(r, TvValue::Text("x")));
  EXPECT_FALSE(TvValueIsTrue(r, TvValue::Real(0)));
}

TEST(TextBlockValues, ErrorPathsGiveTheirFallbackOnOk) {
  TbFixture fixture;
  fixture.answerOk = true;
  TvRunState r;
  r.boxHook = tv_Environment().boxHook;
  r.boxContext = tv_Environment().boxContext;
  EXPECT_EQ(TvDiv(r, TvValue::Long(1), TvValue::Long(0)).IntReading(), 2147483647);
  EXPECT_DOUBLE_EQ(TvDiv(r, TvValue::Real(1), TvValue::Long(0)).RealReading(), std::numeric_limits<double>::max());
  const TvValue big = TvValue::Real(1e200);
  EXPECT_EQ(TvMul(r, big, big).text, big.text);
  // A text in arithmetic reads as a number ("a" as 0), without a message.
  EXPECT_EQ(TvSub(r, TvValue::Text("a"), TvValue::Long(1)).IntReading(), -1);
  const std::string half(32764, 'x');
  EXPECT_EQ(TvAdd(r, TvValue::Text(half), TvValue::Text(half + "x")).text.size(), 32764u);
  EXPECT_EQ(TvAdd(r, TvValue::Text(half), TvValue::Text(half)).text.size(), 65528u);
  EXPECT_EQ(r.resultCode, 0);
  EXPECT_EQ(r.messages.size(), 4u);
}

}  // namespace
