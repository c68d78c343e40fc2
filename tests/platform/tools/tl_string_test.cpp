#include "platform/tools/tl_string.h"

#include <gtest/gtest.h>

TEST(String, ConstructionAndLength) {
  EXPECT_EQ(String().Len(), 0);
  EXPECT_EQ(String(static_cast<const char*>(nullptr)).Len(), 0);
  EXPECT_EQ(String("abc").Len(), 3);
  EXPECT_EQ(String("abcdef", 3), "abc");
  EXPECT_EQ(String("ab", 10), "ab");  // stops at the terminator
  EXPECT_EQ(String('x'), "x");
  EXPECT_EQ(String('\0').Len(), 0);
  EXPECT_EQ(String(static_cast<std::int16_t>(-32768)), "-32768");
  EXPECT_EQ(String(static_cast<std::uint16_t>(65535)), "65535");
  EXPECT_EQ(String(static_cast<std::int32_t>(-2147483647 - 1)), "-2147483648");
  EXPECT_EQ(String(static_cast<std::uint32_t>(4294967295u)), "4294967295");
  EXPECT_EQ(String(String("abcdef"), 2, 3), "cde");
  EXPECT_EQ(String(String("abc"), 5, 3), "");
}

TEST(String, LengthIsCappedAtMaximum) {
  std::string big(70000, 'a');
  String s(big);
  EXPECT_EQ(s.Len(), STRING_MAXLEN);
  s.Append('b');
  EXPECT_EQ(s.Len(), STRING_MAXLEN);
  s.Append("more");
  EXPECT_EQ(s.Len(), STRING_MAXLEN);
  EXPECT_EQ(s.Std().size(), STRING_MAXLEN);
}

TEST(String, CharacterAccess) {
  String s("abc");
  EXPECT_EQ(s[1], 'b');
  EXPECT_EQ(s.GetChar(3), '\0');
  EXPECT_EQ(s.GetChar(STRING_LEN), '\0');
  s.SetChar(0, 'X');
  s.SetChar(9, 'Y');  // beyond the end: nothing
  EXPECT_EQ(s, "Xbc");
}

TEST(String, AppendInsertEraseReplace) {
  String s("ab");
  s.Append("cd").Append('e').Append(String("f")).AppendNumber(-12);
  EXPECT_EQ(s, "abcdef-12");
  s = "abc";
  s += 'd';
  s += "e";
  EXPECT_EQ(s + "f", "abcdef");
  EXPECT_EQ("x" + s, "xabcde");
  EXPECT_EQ(s + 'z', "abcdez");
  s.Insert(String("XY"), 1);
  EXPECT_EQ(s, "aXYbcde");
  s.Insert('!', 100);
  EXPECT_EQ(s, "aXYbcde!");
  s.Erase(1, 2);
  EXPECT_EQ(s, "abcde!");
  s.Erase(4);
  EXPECT_EQ(s, "abcd");
  s.Erase(10, 2);
  EXPECT_EQ(s, "abcd");
  s.Replace(1, 2, String("1234"));
  EXPECT_EQ(s, "a1234d");
  s.Replace(5, STRING_LEN, String("D"));
  EXPECT_EQ(s, "a1234D");
  EXPECT_EQ(s.Copy(1, 3), "123");
  EXPECT_EQ(s.Copy(4), "4D");
  EXPECT_EQ(s.Copy(9), "");
}

TEST(String, ExpandCutAndStrip) {
  String s("ab");
  EXPECT_EQ(s.Expand(5), "ab   ");
  EXPECT_EQ(s.Expand(3, '*'), "ab   ");  // a longer string stays unchanged
  EXPECT_EQ(s.Cut(1), "a");
  s = "  a b  ";
  EXPECT_EQ(String(s).EraseLeadingChars(), "a b  ");
  EXPECT_EQ(String(s).EraseTrailingChars(), "  a b");
  EXPECT_EQ(String(s).EraseAllChars(), "ab");
  EXPECT_EQ(String("xxx").EraseTrailingChars('x'), "");
}

TEST(String, Search) {
  String s("abcabc");
  EXPECT_EQ(s.Search('c'), 2);
  EXPECT_EQ(s.Search('c', 3), 5);
  EXPECT_EQ(s.Search('z'), STRING_NOTFOUND);
  EXPECT_EQ(s.Search('a', 100), STRING_NOTFOUND);
  EXPECT_EQ(s.Search("bc", 2), 4);
  EXPECT_EQ(s.Search(String("ca")), 2);
  EXPECT_EQ(s.Search(""), STRING_NOTFOUND);
  EXPECT_EQ(s.SearchBackward('a'), 3);
  EXPECT_EQ(s.SearchBackward('a', 2), 0);
  EXPECT_EQ(s.SearchBackward('c', 60000), 5);
  EXPECT_EQ(String().SearchBackward('c'), STRING_NOTFOUND);
}

TEST(String, SearchAndReplace) {
  String s("aba");
  EXPECT_EQ(s.SearchAndReplaceAll(String("a"), String("aa")), 2);
  EXPECT_EQ(s, "aabaa");
  EXPECT_EQ(s.SearchAndReplace(String("b"), String(""), 0), 2);
  EXPECT_EQ(s, "aaaa");
  EXPECT_EQ(s.SearchAndReplace(String("x"), String("y")), STRING_NOTFOUND);
  EXPECT_EQ(s.SearchAndReplaceAll(String(""), String("y")), 0);
  EXPECT_EQ(s.SearchAndReplaceAll('a', 'b'), 4);
  EXPECT_EQ(s, "bbbb");
}

TEST(String, Tokens) {
  String s("a;bb;;c");
  EXPECT_EQ(s.GetTokenCount(), 4);
  EXPECT_EQ(s.GetToken(1), "bb");
  EXPECT_EQ(s.GetToken(2), "");
  EXPECT_EQ(s.GetToken(3), "c");
  EXPECT_EQ(s.GetToken(4), "");
  EXPECT_EQ(String().GetTokenCount(), 0);
  EXPECT_EQ(String("x y").GetToken(1, ' '), "y");
}

TEST(String, CaseConversionOfWindows1252) {
  EXPECT_EQ(String("abz\xE4\xF6\xFC\xDF\xE9\x9A\xFF\xF7").Upper(), "ABZ\xC4\xD6\xDC\xDF\xC9\x8A\x9F\xF7");
  EXPECT_EQ(String("ABZ\xC4\xD6\xDC\xC9\x8A\x9F\xD7").Lower(), "abz\xE4\xF6\xFC\xE9\x9A\xFF\xD7");
  EXPECT_EQ(String("1-2 \xB5").Upper(), "1-2 \xB5");
}

TEST(String, Comparison) {
  EXPECT_EQ(String("a").CompareTo(String("b")), COMPARE_LESS);
  EXPECT_EQ(String("b").CompareTo(String("a")), COMPARE_GREATER);
  EXPECT_EQ(String("a").CompareTo(String("a")), COMPARE_EQUAL);
  EXPECT_EQ(String("a").CompareTo(String("ab")), COMPARE_LESS);
  // Bytes compare unsigned: an accented letter sorts after z.
  EXPECT_EQ(String("\xE4").CompareTo(String("z")), COMPARE_GREATER);
  EXPECT_EQ(String("Abc").CompareIgnoreCaseToAscii(String("aBC")), COMPARE_EQUAL);
  EXPECT_EQ(String("Abc").CompareIgnoreCaseToAscii(String("aBCd")), COMPARE_LESS);
  EXPECT_TRUE(String("Abc").EqualsIgnoreCaseAscii(String("ABC")));
  EXPECT_TRUE(String("x") == "x");
  EXPECT_TRUE("x" == String("x"));
  EXPECT_TRUE(String("x") != String("y"));
  EXPECT_TRUE(String().Equals(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(String("a") < String("b"));
}

TEST(String, NumberReadings) {
  struct Case {
    const char* text;
    std::int32_t i32;
    bool numeric;
  } cases[] = {
      {"", 0, false},       {"123", 123, true}, {"  42x", 42, false}, {"-17", -17, true},
      {"+5", 5, true},      {"-", 0, false},    {"abc", 0, false},    {"1a2", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(String(c.text).ToInt32(), c.i32);
    EXPECT_EQ(String(c.text).IsNumeric(), c.numeric);
  }
  EXPECT_EQ(String("4000000000").ToUInt32(), 4000000000u);
  EXPECT_EQ(String("99999999999").ToInt32(), 2147483647);
  EXPECT_EQ(String("-99999999999").ToInt32(), -2147483647 - 1);
  EXPECT_EQ(String("99999999999").ToUInt32(), 4294967295u);
  EXPECT_DOUBLE_EQ(String("1.5e2").ToDoubleC(), 150.0);
}
