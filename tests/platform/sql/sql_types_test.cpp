#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/sql/sql_quote.h"
#include "platform/sql/sql_types.h"

namespace {

t_DateTime Dt(std::uint32_t range, int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  t_DateTime dt;
  sqlt_DtInit(dt, range);
  sqlt_DtSet(dt, DT_YY, static_cast<std::int16_t>(y));
  sqlt_DtSet(dt, DT_MO, static_cast<std::int16_t>(mo));
  sqlt_DtSet(dt, DT_DD, static_cast<std::int16_t>(d));
  sqlt_DtSet(dt, DT_HH, static_cast<std::int16_t>(h));
  sqlt_DtSet(dt, DT_MI, static_cast<std::int16_t>(mi));
  sqlt_DtSet(dt, DT_SS, static_cast<std::int16_t>(s));
  sqlt_DtSet(dt, DT_MS, static_cast<std::int16_t>(ms));
  return dt;
}

TEST(SqlDateTime, RecordFormLowestUnitFirst) {
  t_DateTime ms = Dt(DT_RANGE_YYMS, 2024, 2, 29, 13, 14, 15, 16);
  EXPECT_EQ(ms.range, 0x460u);
  const std::int16_t msFields[7] = {16, 15, 14, 13, 29, 2, 2024};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ms.field[i], msFields[i]) << i;
  t_DateTime dd = Dt(DT_RANGE_YYDD, 2024, 2, 29, 13);
  EXPECT_EQ(dd.range, 0x464u);
  EXPECT_EQ(dd.field[0], 29);
  EXPECT_EQ(dd.field[1], 2);
  EXPECT_EQ(dd.field[2], 2024);
  EXPECT_EQ(dd.field[3], 0);  // the hour is outside [YY:DD]
  EXPECT_EQ(sqlt_DtGet(dd, DT_HH), 0);

  t_DateTime init;
  sqlt_DtInit(init, DT_RANGE_YYMS);
  EXPECT_EQ(sqlt_DtToText(init), "0001-01-01 00:00:00.000");
}

TEST(SqlDateTime, TextFormsAndPatterns) {
  t_DateTime dt = Dt(DT_RANGE_YYMS, 2024, 1, 5, 7, 8, 9, 45);
  EXPECT_EQ(sqlt_DtToText(dt), "2024-01-05 07:08:09.045");
  EXPECT_EQ(sqlt_DtToText(Dt(DT_RANGE_YYDD, 999, 12, 31)), "0999-12-31");
  char buf[64];
  ASSERT_EQ(sqlt_DtFormat(buf, sizeof buf, "%d.%m.%y %H:%M:%S.%F 100%%", dt), 0);
  EXPECT_STREQ(buf, "05.01.2024 07:08:09.045 100%");
  char small[8];
  EXPECT_EQ(sqlt_DtFormat(small, sizeof small, "%y-%m-%d", dt), -1);
  EXPECT_STREQ(small, "");
}

TEST(SqlDateTime, FromText) {
  struct Case {
    const char* text;
    std::uint32_t range;
    const char* expected;  // null: refused
  } cases[] = {
      {"2024-01-05 07:08:09.045", DT_RANGE_YYMS, "2024-01-05 07:08:09.045"},
      {"2024-1-5", DT_RANGE_YYMS, "2024-01-05 00:00:00.000"},
      {"2024-1-5 7:8", DT_RANGE_YYMS, "2024-01-05 07:08:00.000"},
      {"2024-01-05 07:08:09.5", DT_RANGE_YYMS, "2024-01-05 07:08:09.500"},
      {"2024-01-05 07:08:09.1239", DT_RANGE_YYMS, "2024-01-05 07:08:09.123"},
      {"2024-01-05 07:08:09.045", DT_RANGE_YYDD, "2024-01-05"},
      {"2024-02-29", DT_RANGE_YYDD, "2024-02-29"},
      {"2023-02-29", DT_RANGE_YYDD, nullptr},
      {"1900-02-29", DT_RANGE_YYDD, nullptr},
      {"2000-02-29", DT_RANGE_YYDD, "2000-02-29"},
      {"2024-13-01", DT_RANGE_YYDD, nullptr},
      {"2024-01-05 24:00", DT_RANGE_YYMS, nullptr},
      {"2024-01-05x", DT_RANGE_YYDD, nullptr},
      {"", DT_RANGE_YYDD, nullptr},
      {"20245-01-01", DT_RANGE_YYDD, nullptr},
  };
  for (const Case& c : cases) {
    t_DateTime dt = Dt(DT_RANGE_YYDD, 1999, 9, 9);
    bool ok = sqlt_DtFromText(c.text, c.range, &dt);
    EXPECT_EQ(ok, c.expected != nullptr) << c.text;
    EXPECT_EQ(sqlt_DtToText(dt), ok ? c.expected : "1999-09-09") << c.text;  // unchanged when refused
  }
}

TEST(SqlDateTime, CompareAndValid) {
  EXPECT_LT(sqlt_DtCompare(Dt(DT_RANGE_YYMS, 2024, 1, 1, 0, 0, 0, 1), Dt(DT_RANGE_YYMS, 2024, 1, 1, 0, 0, 0, 2)), 0);
  EXPECT_GT(sqlt_DtCompare(Dt(DT_RANGE_YYMS, 2025, 1, 1), Dt(DT_RANGE_YYMS, 2024, 12, 31, 23, 59, 59, 999)), 0);
  // Different ranges compare over the units both hold.
  EXPECT_EQ(sqlt_DtCompare(Dt(DT_RANGE_YYMS, 2024, 3, 1, 12), Dt(DT_RANGE_YYDD, 2024, 3, 1)), 0);
  EXPECT_TRUE(sqlt_DtValid(Dt(DT_RANGE_YYMS, 2024, 3, 1, 23, 59, 59, 999)));
  EXPECT_FALSE(sqlt_DtValid(Dt(DT_RANGE_YYMS, 2024, 4, 31)));
  t_DateTime bad = Dt(DT_RANGE_YYDD, 2024, 1, 1);
  bad.range = sqlt_DtRange(DT_MO, DT_DD);  // does not start at the year
  EXPECT_FALSE(sqlt_DtValid(bad));
  t_DateTime now;
  sqlt_DtNow(now, DT_RANGE_YYMS);
  EXPECT_TRUE(sqlt_DtValid(now));
  EXPECT_GE(sqlt_DtGet(now, DT_YY), 2024);
}

TEST(SqlNumeric, DoubleRoundTripsAtEachScale) {
  struct Case {
    double value;
    int scale;
    std::int64_t units;
    const char* text;
  } cases[] = {
      {1.005, 2, 101, "1.01"},       // decimal rounding, not the binary neighbour
      {2.675, 2, 268, "2.68"},
      {-1.005, 2, -101, "-1.01"},    // half away from zero
      {0.5, 0, 1, "1"},
      {-0.5, 0, -1, "-1"},
      {12345678901.23, 2, 1234567890123, "12345678901.23"},
      {0.0001, 4, 1, "0.0001"},
      {0.05, 1, 1, "0.1"},
      {-0.04, 1, 0, "0.0"},
      {19.99, 3, 19990, "19.990"},
      {1e-12, 10, 0, "0.0000000000"},
      {123.0, 0, 123, "123"},
  };
  for (const Case& c : cases) {
    t_Numeric n{};
    ASSERT_EQ(sqlt_DoubleToNumeric(c.value, c.scale, &n), 0) << c.value;
    EXPECT_EQ(n.units, c.units) << c.value;
    EXPECT_EQ(n.scale, c.scale) << c.value;
    EXPECT_EQ(sqlt_NumericToText(n), c.text) << c.value;
    t_Numeric back{};
    ASSERT_TRUE(sqlt_NumericFromText(c.text, c.scale, &back)) << c.text;
    EXPECT_EQ(back.units, n.units) << c.text;
    EXPECT_DOUBLE_EQ(sqlt_NumericToDouble(n), static_cast<double>(c.units) / std::pow(10.0, c.scale)) << c.value;
  }
  t_Numeric n{7, 2};
  EXPECT_EQ(sqlt_DoubleToNumeric(1e300, 2, &n), -1);
  EXPECT_EQ(sqlt_DoubleToNumeric(1.0, 19, &n), -1);
  EXPECT_EQ(n.units, 7);  // unchanged after a refusal
}

// Values on a step of their scale take a shortcut past the text form; both
// must agree for stored steps and for the values next to them.
TEST(SqlNumeric, StepsAgreeWithTheTextForm) {
  std::uint64_t seed = 88172645463325252ull;
  const auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  for (int i = 0; i < 20000; ++i) {
    const int scale = static_cast<int>(next() % 7);
    const std::int64_t units = static_cast<std::int64_t>(next() % 2000000000000ull) - 1000000000000;
    double value = static_cast<double>(units) / std::pow(10.0, scale);
    if (i % 3 == 1) value = std::nextafter(value, 1e300);
    if (i % 3 == 2) value += 0.4 / std::pow(10.0, scale);
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    t_Numeric expected{}, n{};
    ASSERT_TRUE(sqlt_NumericFromText(text, scale, &expected)) << text;
    ASSERT_EQ(sqlt_DoubleToNumeric(value, scale, &n), 0) << text;
    ASSERT_EQ(n.units, expected.units) << text << " at scale " << scale;
  }
}

TEST(SqlNumeric, TextPrecisionAndCompare) {
  t_Numeric n{};
  EXPECT_TRUE(sqlt_NumericFromText(" +12.345e1 ", 2, &n));
  EXPECT_EQ(n.units, 12345);
  EXPECT_FALSE(sqlt_NumericFromText("12,5", 2, &n));
  EXPECT_FALSE(sqlt_NumericFromText("abc", 2, &n));
  EXPECT_FALSE(sqlt_NumericFromText("99999999999999999999", 0, &n));
  ASSERT_TRUE(sqlt_NumericFromText("99999999999.99", 2, &n));
  EXPECT_TRUE(sqlt_NumericFits(n, 13));
  EXPECT_FALSE(sqlt_NumericFits(n, 12));
  t_Numeric a{150, 2}, b{15, 1}, c{151, 2};
  EXPECT_EQ(sqlt_NumericCompare(a, b), 0);
  EXPECT_LT(sqlt_NumericCompare(b, c), 0);
  EXPECT_GT(sqlt_NumericCompare(c, a), 0);
}

TEST(SqlQuote, DoublesEveryApostrophe) {
  EXPECT_EQ(sql_Quote("O'Neil"), "'O''Neil'");
  EXPECT_EQ(sql_Quote(""), "''");
  EXPECT_EQ(sql_Quote("''"), "''''''");
  EXPECT_EQ(sql_Quote("'; DROP TABLE X; --"), "'''; DROP TABLE X; --'");
  EXPECT_EQ(sql_Quote(std::string_view("a\0b", 3)), "'a'");
  EXPECT_EQ(sql_Quote("M\xFCller"), "'M\xFCller'");
}

TEST(SqlRecordLayout, SizesOfTheClientValues) {
  EXPECT_EQ(sizeof(t_DateTime), 18u);
  EXPECT_EQ(sizeof(t_BlobValue), 148u);
  EXPECT_EQ(offsetof(t_BlobValue, length), 4u);
  EXPECT_EQ(offsetof(t_BlobValue, pieces), 8u);
  EXPECT_EQ(offsetof(t_BlobValue, buffer), 14u);
  EXPECT_EQ(sizeof(t_Bits), 4096u);
}

}  // namespace
