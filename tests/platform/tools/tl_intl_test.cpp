#include "platform/tools/tl_intl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "platform/tools/tl_date.h"
#include "platform/tools/tl_format.h"

TEST(International, SettingsAndDateTextsByLanguage) {
  struct Case {
    Language language;
    char decimal, thousand;
    const char* date;
  } cases[] = {
      {LANGUAGE_GERMAN, ',', '.', "05.03.2026"},      {LANGUAGE_GERMAN_SWISS, '.', '\'', "05.03.2026"},
      {LANGUAGE_ENGLISH_US, '.', ',', "03/05/2026"},  {LANGUAGE_HUNGARIAN, ',', ' ', "2026.03.05"},
      {LANGUAGE_FRENCH, ',', ' ', "05/03/2026"},
  };
  for (const Case& c : cases) {
    International intl(c.language);
    EXPECT_EQ(intl.GetNumDecimalSep(), c.decimal) << c.language;
    EXPECT_EQ(intl.GetNumThousandSep(), c.thousand) << c.language;
    EXPECT_EQ(intl.GetDate(Date(5, 3, 2026)), c.date) << c.language;
  }
  // Collation of one language, formats of another.
  International mixed(LANGUAGE_GREEK, LANGUAGE_ENGLISH_US);
  EXPECT_EQ(mixed.GetCodePage(), 1253);
  EXPECT_EQ(mixed.GetDateFormat(), MDY);
  EXPECT_FALSE(mixed.IsTime24Hour());
}

TEST(International, GermanCollationSortsUmlautsWithTheirLetters) {
  International intl(LANGUAGE_GERMAN);
  std::vector<String> names = {String("Zander"), String("\xC4rger"), String("abel"), String("Abel"),
                               String("Ober"),   String("\xD6" "ffner"), String("Strau\xDF"), String("Strauss")};
  std::sort(names.begin(), names.end(),
            [&](const String& a, const String& b) { return intl.Compare(a, b) == COMPARE_LESS; });
  std::vector<std::string> sorted;
  for (const String& n : names) sorted.push_back(n.Std());
  EXPECT_EQ(sorted, (std::vector<std::string>{"Abel", "abel", "\xC4rger", "Ober", "\xD6" "ffner", "Strauss",
                                              "Strau\xDF", "Zander"}));
  EXPECT_EQ(intl.Compare(String("abel"), String("ABEL"), INTN_COMPARE_IGNORECASE), COMPARE_EQUAL);
  EXPECT_EQ(intl.Compare(String("abel"), String("ABEL"), 0), COMPARE_GREATER);
}

TEST(International, CyrillicCase) {
  International ru(LANGUAGE_RUSSIAN);
  String text("\xE0\xFF\xB8z");
  ru.ToUpper(text);
  EXPECT_EQ(text, "\xC0\xDF\xA8Z");
  ru.ToLower(text);
  EXPECT_EQ(text, "\xE0\xFF\xB8z");
}

TEST(FormatC, PointWhateverTheProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE")) {
    GTEST_SKIP() << "no German locale installed";
  }
  char buffer[32];
  EXPECT_EQ(tl_FormatC(buffer, sizeof buffer, "%.2f", 1.5), 4);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_STREQ(buffer, "1.50");
}
