#include "platform/tools/tl_cp1252.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string back;
  ASSERT_TRUE(cp1252_FromUtf8(cp1252_ToUtf8(all), &back));
  EXPECT_EQ(back, all);
}

TEST(Cp1252, KnownCharacters) {
  EXPECT_EQ(cp1252_ToUtf8("\x80"), "\u20AC");
  EXPECT_EQ(cp1252_ToUtf8("Gr\xFC\xDF"), "Gr\u00FC\u00DF");
  EXPECT_EQ(cp1252_ToUtf8("\x84\x93\x96"), "\u201E\u201C\u2013");
  EXPECT_EQ(cp1252_ToUnicode('\x9F'), U'\u0178');
  char c = 0;
  EXPECT_TRUE(cp1252_FromUnicode(U'\u0152', &c));
  EXPECT_EQ(c, '\x8C');
  EXPECT_FALSE(cp1252_FromUnicode(U'\u0394', &c));  // Greek capital delta
  EXPECT_FALSE(cp1252_FromUnicode(U'\u0080', &c));  // 0x80 is the euro sign
}

TEST(Cp1252, BadUtf8IsRefusedAtItsOffset) {
  struct Case {
    const char* name;
    std::string utf8;
    std::size_t offset;
    std::string prefix;
  } cases[] = {
      {"outside code page", "ab\xCE\x94z", 2, "ab"},
      {"lone continuation", "a\x80", 1, "a"},
      {"cut short", "xy\xC3", 2, "xy"},
      {"overlong slash", "\xC0\xAF", 0, ""},
      {"overlong in three bytes", "a\xE0\x80\xAF", 1, "a"},
      {"overlong in four bytes", "\xF0\x80\x80\xAF", 0, ""},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, ""},
      {"no lead byte", "\xFF", 0, ""},
      {"surrogate", "\xED\xA0\x80", 0, ""},
      {"emoji", "ok\xF0\x9F\x98\x80", 2, "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "old";
    std::size_t offset = 999;
    EXPECT_FALSE(cp1252_FromUtf8(c.utf8, &out, &offset));
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(out, c.prefix);
  }
}

TEST(Cp1252, CaseOfLetters) {
  for (int b = 0; b < 256; ++b) {
    char c = static_cast<char>(b);
    char up = cp1252_ToUpper(c);
    // Upper then lower gives the letter back, except for letters with no
    // lower-case form of their own.
    if (up != c) {
      EXPECT_EQ(cp1252_ToLower(up), c) << b;
    }
  }
  EXPECT_EQ(cp1252_ToUpper('\xDF'), '\xDF');  // sharp s
  EXPECT_EQ(cp1252_ToLower('\xD7'), '\xD7');  // multiplication sign
  EXPECT_EQ(cp1252_ToUpper('\xF7'), '\xF7');  // division sign
}

// Messages for a terminal or log go out in the locale's encoding: UTF-8
// here (the locale is read once, at the first message).
TEST(Cp1252, TerminalTextsInTheLocalesEncoding) {
  ::setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(cp1252_ToTerminal("Gr\xFC\xDF \x80"), "Gr\u00FC\u00DF \u20AC");
  EXPECT_EQ(cp1252_ToTerminal("plain"), "plain");
}

TEST(Cp1252, ShownTextMarksWhatItCannotShow) {
  EXPECT_EQ(cp1252_FromUtf8Shown("Gr\u00FC\u00DFe \u20AC"), "Gr\xFC\xDF" "e \x80");
  EXPECT_EQ(cp1252_FromUtf8Shown("a\xCE\x94" "b"), "a?b");        // a character outside the code page
  EXPECT_EQ(cp1252_FromUtf8Shown("a\xC0\xAF" "b"), "a??b");    // an overlong form, byte by byte
  EXPECT_EQ(cp1252_FromUtf8Shown("cut\xE2\x82"), "cut??");
}
