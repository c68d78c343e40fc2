#include "base/ut_tools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "base/c_international.h"
#include "base/ut_error.h"
#include "platform/tools/resstr.h"

namespace {

// Quiet flag on for the duration of a test that provokes parameter errors.
struct Quiet {
  Quiet() : m_old(ut_QuietFlag) { ut_QuietFlag = 1; }
  ~Quiet() { ut_QuietFlag = m_old; }
  std::int16_t m_old;
};

TEST(Round, Table) {
  struct Case {
    int id;
    double value;
    std::int16_t decimals;
    double expected;
  } cases[] = {
      {1, 2.5, 0, 3.0},           {2, -2.5, 0, -3.0},          {3, 1.005, 2, 1.01},
      {4, -1.005, 2, -1.01},      {5, 2.675, 2, 2.68},         {6, -2.675, 2, -2.68},
      {7, 1.004, 2, 1.0},         {8, 0.125, 2, 0.13},         {9, 1234.5678, 2, 1234.57},
      {10, 0.1 + 0.2, 2, 0.3},    {11, 0.0, 2, 0.0},           {12, 0.49999, 0, 0.0},
      {13, -0.5, 0, -1.0},        {14, 123456.785, 2, 123456.79},
      {15, 1999999.995, 2, 2000000.0},                         {16, 15.0, -1, 20.0},
      {17, -1250.0, -2, -1300.0}, {18, 1e300, 2, 1e300},       {19, 7.0, 20, 7.0},
      {20, 4294967296.125, 2, 4294967296.13},                  {21, 0.0049, 2, 0.0},
  };
  for (const Case& c : cases) EXPECT_EQ(ut_Round(c.value, c.decimals), c.expected) << "case " << c.id;
}

TEST(Bits, ReadSetClear) {
  t_Bits bits{};
  bits.count = 8;
  bits.bits[0] = 0x80;
  EXPECT_EQ(ut_IsBit(0, &bits), 1);
  EXPECT_EQ(ut_IsBit(1, &bits), 0);
  EXPECT_EQ(ut_SetBit(9, &bits), 1);
  EXPECT_EQ(bits.bits[1], 0x40);
  EXPECT_EQ(bits.count, 16);
  EXPECT_EQ(ut_IsBit(9, &bits), 1);
  ut_ClearBit(0, &bits);
  EXPECT_EQ(bits.bits[0], 0x00);
  EXPECT_EQ(bits.count, 16);
  EXPECT_EQ(ut_SetBit(BITS_MAX - 1, &bits), 1);
  EXPECT_EQ(bits.count, BITS_MAX);
  EXPECT_EQ(bits.bits[BITS_MAX / 8 - 1], 0x01);
}

TEST(Bits, BadArguments) {
  Quiet quiet;
  t_Bits bits{};
  EXPECT_EQ(ut_IsBit(0, nullptr), 0);
  EXPECT_EQ(ut_SetBit(0, nullptr), 0);
  ut_ClearBit(0, nullptr);
  EXPECT_EQ(ut_SetBit(BITS_MAX, &bits), 0);  // beyond the value's storage
  EXPECT_EQ(ut_SetBit(-1, &bits), 0);
  EXPECT_EQ(bits.count, 0);
}

TEST(Text, TrimAndStrip) {
  struct Case {
    const char* in;
    const char* trimRight;
    const char* trimLeft;
  } cases[] = {{" ", " ", ""}, {"ab  ", "ab", "ab  "}, {"  ab", "  ab", "ab"}, {"", "", ""}, {" a ", " a", "a "}};
  for (const Case& c : cases) {
    char a[16];
    char b[16];
    std::strcpy(a, c.in);
    std::strcpy(b, c.in);
    EXPECT_STREQ(ut_StrTrimRight(a), c.trimRight) << '"' << c.in << '"';
    EXPECT_STREQ(ut_StrTrimLeft(b), c.trimLeft) << '"' << c.in << '"';
  }

  char text[] = "00120-0";
  EXPECT_EQ(ut_StrStripLeading(text, "0"), 2u);
  EXPECT_STREQ(text, "120-0");
  EXPECT_EQ(ut_StrStripLeading(text, "0"), 0u);
  EXPECT_EQ(ut_StrStripTrailing(text, "0-"), 3u);
  EXPECT_STREQ(text, "12");
  char all[] = "xxx";
  EXPECT_EQ(ut_StrStripTrailing(all, "x"), 3u);  // unlike TrimRight, the whole run
  EXPECT_STREQ(all, "");
  char dashes[] = "12-34 56";
  EXPECT_EQ(ut_StrRemoveChars(dashes, "- "), 2u);
  EXPECT_STREQ(dashes, "123456");
  EXPECT_STREQ(ut_StrCharRepl(dashes, '3', '#'), "12#456");
  EXPECT_EQ(ut_StrStripLeading(nullptr, "x"), 0u);
  EXPECT_EQ(ut_StrRemoveChars(dashes, nullptr), 0u);
  EXPECT_EQ(ut_StrCharRepl(nullptr, 'a', 'b'), nullptr);
}

TEST(Text, ReplaceInBuffer) {
  char text[16] = "aba";
  EXPECT_EQ(ut_StrRplStr(text, sizeof text, "a", "aa"), RC_OK);
  EXPECT_STREQ(text, "aabaa");  // replacements are not searched again
  EXPECT_EQ(ut_StrRplStr(text, sizeof text, "", "x"), RC_OK);
  EXPECT_STREQ(text, "aabaa");
  EXPECT_EQ(ut_StrRplStr(text, sizeof text, "aa", ""), RC_OK);
  EXPECT_STREQ(text, "b");

  char small[8] = "a-b-c";
  EXPECT_EQ(ut_StrRplStr(small, sizeof small, "-", ":::"), RC_FAIL);  // 9 characters + terminator
  EXPECT_STREQ(small, "a-b-c");
  EXPECT_EQ(ut_StrRplStr(small, sizeof small, "-", ":"), RC_OK);
  EXPECT_STREQ(small, "a:b:c");

  Quiet quiet;
  EXPECT_EQ(ut_StrRplStr(nullptr, 8, "a", "b"), RC_PARAM);
  EXPECT_EQ(ut_StrRplStr(small, sizeof small, nullptr, "b"), RC_PARAM);
  EXPECT_EQ(ut_StrRplStr(small, 3, "a", "b"), RC_PARAM);  // no terminator within the size
  EXPECT_STREQ(small, "a:b:c");
}

TEST(Random, CoversThirtyTwoBits) {
  std::srand(42);
  std::uint32_t high = 0;
  std::uint32_t low = 0;
  for (int i = 0; i < 200; ++i) {
    std::uint32_t r = ut_Random32();
    high |= r & 0xFFFF0000u;
    low |= r & 0x0000FFFFu;
  }
  EXPECT_EQ(high >> 28, 0xFu);
  EXPECT_NE(low, 0u);
}

class Resources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
};

TEST_F(Resources, ErrorCodeText) {
  std::string text = "old";
  ut_ErrorCodeText(text, 0);
  EXPECT_EQ(text, "");
  struct Case {
    std::int32_t code;
    std::uint16_t item;
  } cases[] = {{1, 250}, {10, 259}, {11, 262}, {12, 260}, {13, 261}, {14, 262}, {-5, 262}, {500, 262}};
  for (const Case& c : cases) {
    ut_ErrorCodeText(text, c.code);
    EXPECT_EQ(text, res_String(19400, c.item)) << c.code;
    EXPECT_FALSE(text.empty()) << c.code;
  }
}

TEST_F(Resources, ResTextBufAndRetryBox) {
  EXPECT_EQ(std::string(ut_ResTextBuf(19400, 262)), res_String(19400, 262));
  EXPECT_STREQ(ut_ResTextBuf(19400, 9999), "");
  // Without a display the box answers Cancel.
  EXPECT_FALSE(ut_RetryBox(19400, 32, nullptr));
}

TEST(DateTime, ToAndFromTheClientValue) {
  DateTime in(Date(15, 12, 2026), Time(13, 45, 30, 67));
  t_DateTime value{};
  ASSERT_TRUE(ut_Sv2Tb_DateTime(in, value));
  EXPECT_EQ(value.range & 0xFF, 0x60u);  // year down to millisecond
  EXPECT_EQ(sqlt_DtGet(value, DT_MS), 670);
  EXPECT_EQ(sqlt_DtGet(value, DT_YY), 2026);
  DateTime back;
  ut_Tb2Sv_DateTime(back, value);
  EXPECT_EQ(back, in);

  EXPECT_FALSE(ut_Sv2Tb_DateTime(DateTime(Date(31, 2, 2026), Time(0, 0)), value));

  t_DateTime dateOnly{};
  ASSERT_TRUE(sqlt_DtFromText("2026-03-01", DT_RANGE_YYDD, &dateOnly));
  ut_Tb2Sv_DateTime(back, dateOnly);
  EXPECT_EQ(back, DateTime(Date(1, 3, 2026), Time(0, 0)));
}

TEST(DateTime, UtcToLocal) {
  const char* old = std::getenv("TZ");
  std::string saved = old ? old : "";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  EXPECT_EQ(ut_UtcToLocal(DateTime(Date(15, 7, 2026), Time(22, 30, 0, 45))),
            DateTime(Date(16, 7, 2026), Time(0, 30, 0, 45)));
  EXPECT_EQ(ut_UtcToLocal(DateTime(Date(15, 1, 2026), Time(10, 0))), DateTime(Date(15, 1, 2026), Time(11, 0)));
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace

namespace {

TEST(DateText, Normalize) {
  c_International german(LANGUAGE_GERMAN);
  c_International* old = cv2_pInternational;
  cv2_pInternational = &german;
  struct Case {
    const char* in;
    RC rc;
    const char* out;
  } cases[] = {
      {"15.12.2026", RC_OK, "15.12.2026"}, {"15/12/2026", RC_OK, "15.12.2026"}, {"12/2026", RC_OK, "12.2026"},
      {"2026", RC_OK, "2026"},             {"1.2026", RC_OK, "2026"},          {"5.12.2026", RC_OK, "12.2026"},
      {"26", RC_FAIL, ""},                 {"12026", RC_FAIL, ""},             {"2026 ", RC_FAIL, ""},
      {"", RC_FAIL, ""},
  };
  for (const Case& c : cases) {
    char out[32] = "junk";
    EXPECT_EQ(ut_DateTextNormalize(c.in, out, sizeof out), c.rc) << c.in;
    EXPECT_STREQ(out, c.out) << c.in;
  }
  german.Settings().SetDateFormat(MDY);
  german.Settings().SetDateSep('/');
  char out[32];
  EXPECT_EQ(ut_DateTextNormalize("15.12.2026", out, sizeof out), RC_OK);
  EXPECT_STREQ(out, "12/15/2026");
  {
    Quiet quiet;
    char small[6];
    EXPECT_EQ(ut_DateTextNormalize("15.12.2026", small, sizeof small), RC_PARAM);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(ut_DateTextNormalize(nullptr, out, sizeof out), RC_PARAM);
  }
  cv2_pInternational = old;
}

}  // namespace
