#include "base/c_international.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/cv2_globals.h"
#include "base/utc_string.h"

namespace {

// Sets the program's country for one test and the program locale.
class Intl : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(m_oldCountry, cv2_szResCountry, sizeof m_oldCountry);
    cv2_pInternational = &m_german;
  }
  void TearDown() override {
    std::memcpy(cv2_szResCountry, m_oldCountry, sizeof m_oldCountry);
    cv2_pInternational = nullptr;
  }
  static void SetCountry(const char* code) { std::memcpy(cv2_szResCountry, code, 4); }
  char m_oldCountry[4] = {};
  c_International m_german{LANGUAGE_GERMAN};
};

// The accented lower-case Greek vowels of code page 1253 in the order of
// the rule's table, and the capitals they become.
const char kGreekAccented[] = "\xC0\xDF\xDC\xDD\xDE\xE0\xFD\xFC\xFE";
const char kGreekPlainCaps[] = "\xC9\xC9\xC1\xC5\xC7\xD5\xD5\xCF\xD9";

}  // namespace

TEST_F(Intl, GreekRuleOnlyForGreece) {
  c_International greek{LANGUAGE_GREEK};
  SetCountry("GR ");
  EXPECT_TRUE(c_International::IsGreekRule());
  EXPECT_EQ(greek.Upper(String(kGreekAccented), 9), kGreekPlainCaps);
  cv2_pInternational = &greek;
  EXPECT_EQ(utc_String(kGreekAccented).ToUpper(), kGreekPlainCaps);
  // Lower case keeps no rule: the capitals come back as plain vowels.
  EXPECT_EQ(utc_String(kGreekPlainCaps).ToLower(), "\xE9\xE9\xE1\xE5\xE7\xF5\xF5\xEF\xF9");

  SetCountry("D  ");
  EXPECT_FALSE(c_International::IsGreekRule());
  // Without the rule the bytes go to the locale's upper-casing as they are:
  // in Windows-1252 they are Latin letters.
  String plain(kGreekAccented);
  String expected(plain);
  m_german.Settings().ToUpper(expected);
  EXPECT_EQ(m_german.Upper(plain, 9), expected);
  EXPECT_EQ(m_german.Upper(String("stra\xDF" "e m\xFC" "ller"), 9), "STRA\xDF" "E M\xDC" "LLER");
}

TEST_F(Intl, GreekLocaleUpperCasing) {
  c_International greek{LANGUAGE_GREEK};
  SetCountry("GR ");
  // Final sigma becomes sigma, chi (0xF7) is a letter here.
  EXPECT_EQ(greek.Upper(String("\xE1\xE2\xF2\xF7"), 9), "\xC1\xC2\xD3\xD7");
}

TEST_F(Intl, ComparisonUpperCasesAndCollates) {
  struct Case {
    const char* a;
    const char* b;
    int intl;
    int coll;
  } cases[] = {
      {"abc", "ABC", 0, 0},            // flags 9 ignore the case
      {"M\xFCller", "Mueller", 1, 1},  // u umlaut sorts as u: "Mul" > "Mue"
      {"M\xFCller", "Mutter", -1, -1},
      {"\xC4pfel", "Birne", -1, -1},   // A umlaut next to A, not behind Z
      {"Muller", "M\xFCller", -1, -1},  // plain before accented
      {"a", "b", -1, -1},
      {"", "a", -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ut_StrCompareIntl(String(c.a), String(c.b)), c.intl) << c.a << " / " << c.b;
    EXPECT_EQ(ut_StrCompareColl(String(c.a), String(c.b)), c.coll) << c.a << " / " << c.b;
    EXPECT_EQ(ut_StrCompareIntl(String(c.b), String(c.a)), -c.intl) << c.b << " / " << c.a;
  }
  EXPECT_EQ(ut_StrCompareIntlTrim(String("abc  "), String("ABC")), 0);
  EXPECT_EQ(ut_StrCompareCollTrim(String("abc  "), String("abc")), 0);
  EXPECT_EQ(ut_StrCompareColl(String("abc  "), String("abc")), 1);
  cv2_pInternational = nullptr;  // without the locale: byte order
  EXPECT_EQ(ut_StrCompareIntl(String("\xC4"), String("B")), 1);
}
