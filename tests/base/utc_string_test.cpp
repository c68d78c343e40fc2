#include "base/utc_string.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/c_international.h"
#include "base/ut_error.h"
#include "base/ut_parsenumber.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_datetime.h"
#include "platform/tools/tl_list.h"

namespace {

// Loads the German resources, makes a German program locale and keeps
// parameter errors quiet; restores the absent locale afterwards.
class UtcString : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    m_oldQuiet = ut_QuietFlag;
    ut_QuietFlag = 1;
    cv2_pInternational = &m_german;
  }
  void TearDown() override {
    cv2_pInternational = nullptr;
    ut_QuietFlag = m_oldQuiet;
  }
  // True when the last parameter error named function (and the source).
  static bool Reported(const char* function) {
    const std::string& text = ut_GetLastErrorText();
    return text.find(function) != std::string::npos && text.find("utc_str") != std::string::npos;
  }
  c_International m_german{LANGUAGE_GERMAN};
  std::int16_t m_oldQuiet = 0;
};

}  // namespace

TEST_F(UtcString, ResourceTextsAndTheirRanges) {
  EXPECT_EQ(utc_String(16403, 1), res_String(16403, 1));
  EXPECT_FALSE(utc_String(16403, 1).IsEmpty());
  EXPECT_EQ(utc_String(16403, 32000), "");  // missing item: empty, no error

  struct Case {
    std::uint16_t list, item;
    const char* text;
  } bad[] = {{19400, 0, "19400,0"}, {256, 1, "256,1"}, {19400, 32767, "19400,32767"}};
  for (const Case& c : bad) {
    ut_SetLastErrorText("");
    EXPECT_EQ(utc_String(c.list, c.item), c.text);
    EXPECT_TRUE(Reported("utc_String::utc_String")) << c.text;
  }
  utc_String s;
  s.LoadRes(16403, 1);
  EXPECT_EQ(s, res_String(16403, 1));
  ut_SetLastErrorText("");
  s.LoadRes(16403, 256);  // LoadRes takes items up to 255 only
  EXPECT_EQ(s, "16403,256");
  EXPECT_TRUE(Reported("utc_String::LoadRes"));
  EXPECT_EQ(std::string(ut_ResText(16403, 1)), res_String(16403, 1));
}

TEST_F(UtcString, NumbersByLocale) {
  c_International swiss{LANGUAGE_GERMAN_SWISS};
  struct Case {
    const char* id;
    double value;
    std::int8_t precision;
    const c_International* intl;
    bool thousands;
    std::uint16_t minLength;
    const char* text;
  } cases[] = {
      {"grouped", 1234567.891, 2, nullptr, true, 0, "1.234.567,89"},
      {"no minus separator", -1234, 0, nullptr, true, 0, "-1.234"},
      {"three digits negative", -123, 0, nullptr, true, 0, "-123"},
      {"half up", 0.5, 0, nullptr, false, 0, "1"},
      {"2.5", 2.5, 0, nullptr, false, 0, "3"},
      {"-2.5 away from zero, as ut_Round", -2.5, 0, nullptr, false, 0, "-3"},
      {"8.075 as the decimal typed", 8.075, 2, nullptr, false, 0, "8,08"},
      {"1.005 as the decimal typed", 1.005, 2, nullptr, false, 0, "1,01"},
      {"-1.005", -1.005, 2, nullptr, false, 0, "-1,01"},
      {"small negative shows no minus", -0.001, 2, nullptr, false, 0, "0,00"},
      {"min length", 7, 2, nullptr, false, 6, "007,00"},
      {"min length negative", -7, 0, nullptr, false, 4, "-007"},
      {"not grouped", 1234567.891, 2, nullptr, false, 0, "1234567,89"},
      {"unrounded", 1.23456789, -1, nullptr, true, 0, "1,234568"},
      {"other locale", 1234.5, 1, &swiss, true, 0, "1'234.5"},
      {"huge", 1e20, 2, nullptr, true, 0, "100.000.000.000.000.000.000,00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utc_String(c.value, c.precision, c.intl, c.thousands, c.minLength), c.text) << c.id;
  }
  m_german.Settings().EnableNumThousandSep(false);
  EXPECT_EQ(utc_String(1234.0, 0, nullptr, true, 0), "1234");
  cv2_pInternational = nullptr;  // no locale at all: plain C formatting
  EXPECT_EQ(utc_String(1234.5, 2, nullptr, true, 0), "1234.50");
}

TEST_F(UtcString, IntegersAndDigitReadings) {
  EXPECT_EQ(utc_String(std::uint64_t{18446744073709551615u}), "18446744073709551615");
  EXPECT_EQ(utc_String(std::int64_t{-9223372036854775807 - 1}), "-9223372036854775808");
  EXPECT_EQ(utc_String("1a2").ToUInt64(), 102u);
  EXPECT_EQ(utc_String("-1a2").ToInt64(), -102);
  EXPECT_EQ(utc_String("").ToInt64(), 0);
  EXPECT_EQ(utc_String("-9223372036854775808").ToInt64(), std::int64_t{-9223372036854775807 - 1});
  EXPECT_EQ(utc_String("12345678901234").ToInt64(), 12345678901234);
}

TEST_F(UtcString, DatesAndTimes) {
  Date d(15, 12, 2026);
  EXPECT_EQ(utc_String(d, 3, &m_german), "15.12.2026");
  EXPECT_EQ(utc_String(d, 1, &m_german), "2026");
  EXPECT_EQ(utc_String(d, 2, &m_german), "12.2026");
  EXPECT_EQ(utc_String(d, 2, nullptr), "");

  c_International us{LANGUAGE_ENGLISH_US};
  EXPECT_EQ(utc_String(d, 3, &us), "12/15/2026");
  EXPECT_EQ(utc_String(d, 1, &us), "2026");
  EXPECT_EQ(utc_String(d, 2, &us), "12/2026");
  c_International hu{LANGUAGE_HUNGARIAN};
  EXPECT_EQ(utc_String(d, 3, &hu), "2026.12.15");
  EXPECT_EQ(utc_String(d, 1, &hu), "2026");
  EXPECT_EQ(utc_String(d, 2, &hu), "2026.12");
  c_International noSep{LANGUAGE_GERMAN};
  noSep.Settings().SetDateSep('\0');  // a cut that finds no separator keeps the text
  EXPECT_EQ(utc_String(d, 1, &noSep), utc_String(d, 3, &noSep));

  const DateTime dt(d, Time(21, 5, 9, 50));
  const char* expected[] = {"", "2026", "12.2026", "15.12.2026", "21:05", "21:05:09", "15.12.2026 21:05",
                            "15.12.2026 21:05:09", ""};
  for (std::uint16_t kind = 0; kind <= 8; ++kind) EXPECT_EQ(utc_String(dt, kind, &m_german), expected[kind]) << kind;
  EXPECT_EQ(utc_String(dt, 6, nullptr), "");
  EXPECT_EQ(ut_TimeString(Time(21, 5, 9), &us, true), "09:05:09");  // 12-hour clock, no marker
  EXPECT_EQ(ut_TimeString(Time(12, 0), &us, false), "00:00");
  cv2_pInternational = nullptr;
  EXPECT_EQ(ut_TimeString(Time(7, 8, 9), nullptr, true), "07:08:09");
}

TEST_F(UtcString, PrintfAndItsBuffer) {
  utc_String s("old");
  EXPECT_EQ(s.Printf("%s-%d-%.2f", "a", 7, 1.5), 8);
  EXPECT_EQ(s, "a-7-1.50");
  EXPECT_EQ(s.Printf(nullptr), 0);
  EXPECT_EQ(s, "");
  std::string big(5000, 'x');
  EXPECT_EQ(s.Printf("%s", big.c_str()), 4095);
  EXPECT_EQ(s.Len(), 4095);
  s.PrintfRes(16403, 1);
  EXPECT_EQ(s, res_String(16403, 1));
}

TEST_F(UtcString, NumberParsing) {
  struct Case {
    const char* text;
    double value;
    bool number;
  } cases[] = {
      {"1.234,56", 1234.56, true}, {"  -12,5", -12.5, true}, {"12,5x", 12.5, false}, {"x", 0, false},
      {"", 0, false},              {"-", 0, false},          {"1,2,3", 1.2, false}, {"+7", 7, true},
      {"12 ", 12, true},          {"1 234,5", 1234.5, true},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(utc_String(c.text).ToDouble(), c.value) << c.text;
    EXPECT_EQ(utc_String(c.text).IsNumber(), c.number) << c.text;
  }
  // Decimals beyond the field's are rounded as written (1.005 is 1.00499...
  // in binary); the scan stops behind one decimal more than the field has.
  struct Parse {
    const char* text;
    std::uint16_t decimals;
    double value;
    bool valid;
  } parses[] = {
      {"1,005", 2, 1.01, true},    {"2,675", 1, 2.7, true},     {"1,234", 2, 1.23, true},
      {"1,2351", 2, 1.24, true},   {"1,2349", 2, 1.23, true},   {"1,2391x", 2, 1.24, true},
      {"-1,235", 2, -1.23, true},  {"-1,236", 2, -1.24, true},  {"9,995", 2, 10.0, true},
      {"3,5", 0, 3.0, false},      {"1.234,5", 2, 1234.5, true}, {"1,2.3", 2, 1.2, false},
      {"5-", 2, 5.0, false},       {"   ", 2, 0.0, false},
  };
  for (const Parse& p : parses) {
    double v = -1;
    EXPECT_EQ(ut_ParseNumber(String(p.text), m_german.Settings(), p.decimals, &v), p.valid) << p.text;
    EXPECT_DOUBLE_EQ(v, p.value) << p.text;
  }
}

TEST_F(UtcString, Replacements) {
  utc_String s("aba");
  s.StringRepl(String("a"), String("aa"), true);
  EXPECT_EQ(s, "aabaa");
  s.StringRepl(String("aa"), String("x"), false);
  EXPECT_EQ(s, "xbaa");
  ut_SetLastErrorText("");
  s.StringRepl(String(), String("x"), true);
  EXPECT_EQ(s, "xbaa");
  EXPECT_TRUE(Reported("utc_String::StringRepl"));

  s = "--a-b--";
  s.CharReplTrailing('-', '+');
  EXPECT_EQ(s, "--a-b++");
  s.CharReplLeading('-', '*');
  EXPECT_EQ(s, "**a-b++");
  s.CharRepl('*', '.');
  EXPECT_EQ(s, "..a-b++");
  s = "ab   ";
  s.CharReplTrailing(' ', '\0');  // a zero character ends the text
  EXPECT_EQ(s, "ab");

  struct Bad {
    const char* function;
    void (*call)(utc_String&);
  } bad[] = {
      {"CharReplTrailing", [](utc_String& t) { t.CharReplTrailing('\0', 'x'); }},
      {"CharReplLeading", [](utc_String& t) { t.CharReplLeading('\0', 'x'); }},
      {"CharRepl", [](utc_String& t) { t.CharRepl('\0', 'x'); }},
  };
  for (const Bad& b : bad) {
    ut_SetLastErrorText("");
    utc_String t("abc");
    b.call(t);
    EXPECT_EQ(t, "abc");
    EXPECT_TRUE(Reported(b.function)) << b.function;
  }

  utc_String r("abcabc");
  EXPECT_EQ(r.rSearch('b', 60000), 4);
  EXPECT_EQ(r.rSearch('b', 3), 1);
  EXPECT_EQ(r.rSearch('z', 5), STRING_NOTFOUND);
  ut_SetLastErrorText("");
  EXPECT_EQ(r.rSearch('\0', 5), STRING_NOTFOUND);
  EXPECT_TRUE(Reported("rSearch"));
}

TEST_F(UtcString, SizeTexts) {
  struct Case {
    const char* bytes;
    const char* kb;
    const char* mb;
  } cases[] = {
      {"0", "0 KB", "0 MB"},
      {"1023", "< 1 KB", "< 1 MB"},
      {"5120", "5 KB", "< 1 MB"},
      {"3221225472", "3.145.728 KB", "3.072 MB"},
      {"-5", "-5", "-5"},
      {"abc", "abc", "abc"},
  };
  for (const Case& c : cases) {
    utc_String kb(c.bytes), mb(c.bytes);
    kb.FormatKB();
    mb.FormatMB();
    EXPECT_EQ(kb, c.kb) << c.bytes;
    EXPECT_EQ(mb, c.mb) << c.bytes;
  }
  EXPECT_EQ(ut_GroupThousands(String("1234567")), "1.234.567");
  EXPECT_EQ(ut_GroupThousands(String("123")), "123");
}

TEST_F(UtcString, ColumnFormatter) {
  std::vector<String> values = {String("Meier"), String("Hamburg-Altona"), String("X")};
  String out("unchanged");
  ExpandTabbedStringTxt(values, "AAAAAAA  BBBBBBB C", out);
  EXPECT_EQ(out, "Meier    Hamburg X");
  ExpandTabbedStringStr(std::vector<String>{String("1")}, String("  NN  MM"), out);
  EXPECT_EQ(out, "  1 ");

  List list(1024, 16, 16);
  const char* a = "ab";
  list.Insert(const_cast<char*>(a));
  list.Insert(nullptr);
  ExpandTabbedStringTxt(list, "XXX YY Z", out);
  EXPECT_EQ(out, "ab    ");

  // Kind 1 loads the template once per id; item 1 of the list is the template.
  ExpandTabbedStringRes(values, 16403, out);
  utc_String expected;
  ExpandTabbedStringStr(values, utc_String(16403, 1), expected);
  EXPECT_EQ(out, expected);

  out = "kept";
  ut_SetLastErrorText("");
  ExpandTabbedStringTxt(values, nullptr, out);
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(Reported("ExpandTabbedString"));
  ut_SetLastErrorText("");
  ExpandTabbedString(values, "X", out, 9);
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(Reported("ExpandTabbedString"));
}

namespace {

// A resource text is checked against the arguments it is given: one that
// does not fit them is shown as it stands and reported, never formatted.
TEST_F(UtcString, ResourceFormatsThatDoNotFitAreShownAsText) {
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_TEST_DATA "/formats", &error)) << error;
  struct Case {
    const char* name;
    unsigned item;
    std::function<int(utc_String&)> print;
    const char* shown;
    bool reported;
  } cases[] = {
      {"fits", 1, [](utc_String& s) { return s.PrintfRes(30000, 1, 2, 5); }, "Seite 2 von 5", false},
      {"an extra %s", 2, [](utc_String& s) { return s.PrintfRes(30000, 2, "a.txt"); }, "Datei %s fehlt: %s", true},
      {"a number for %s", 2, [](utc_String& s) { return s.PrintfRes(30000, 2, "a.txt", 7); }, "Datei %s fehlt: %s",
       true},
      {"a text for %d", 1, [](utc_String& s) { return s.PrintfRes(30000, 1, "2", 5); }, "Seite %d von %d", true},
      {"%n", 3, [](utc_String& s) { return s.PrintfRes(30000, 3, static_cast<int*>(nullptr)); },
       "Geschrieben: %n", true},
      {"a text of the user", 0, [](utc_String& s) { return s.PrintfText(std::string("%s%s%s").c_str(), 1); },
       "%s%s%s", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ut_SetLastErrorText("");
    utc_String s("old");
    EXPECT_EQ(c.print(s), static_cast<int>(std::string(c.shown).size()));
    EXPECT_EQ(s, c.shown);
    EXPECT_EQ(ut_GetLastErrorText().find("passt nicht") != std::string::npos, c.reported) << ut_GetLastErrorText();
  }
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
}

// Mutated formats given the same three arguments: whatever the checker lets
// through is formatted, and under the sanitizers a conversion that took the
// wrong argument would fault; what it refuses comes back unchanged.
TEST_F(UtcString, FormatCheckerFuzz) {
  const std::string seeds[] = {"%d %s %.2f", "%s: %5d (%-8.3f)", "%c%ld%%%s", "%*d %s", "%p %x %e"};
  const std::string alphabet = "%%%dsfxlcpn*.$-+ 0123hzLq";
  std::uint32_t state = 12345;
  auto next = [&state]() { return state = state * 1103515245u + 12345u; };
  for (int round = 0; round < 20000; ++round) {
    std::string format = seeds[next() % std::size(seeds)];
    for (int edits = 1 + next() % 4; edits > 0; --edits) {
      const std::size_t at = format.empty() ? 0 : next() % (format.size() + 1);
      const char c = alphabet[next() % alphabet.size()];
      switch (next() % 3) {
        case 0: format.insert(format.begin() + static_cast<std::ptrdiff_t>(at), c); break;
        case 1: if (at < format.size()) format.erase(at, 1); break;
        default: if (at < format.size()) format[at] = c; break;
      }
    }
    utc_String s;
    (void)s.PrintfText(format.c_str(), 42, "text", 2.5);
    (void)s.PrintfText(format.c_str(), 42L, 'x', "text", static_cast<void*>(&s));
  }
}

}  // namespace
