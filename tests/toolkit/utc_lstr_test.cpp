#include "toolkit/utc_lstr.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/tools/tl_string.h"

namespace {

std::string S(const utc_LString& s) { return std::string(s.GetStr(), s.Len()); }

TEST(UtcLString, CopiesShareUntilOneChanges) {
  utc_LString a("abcdef");
  utc_LString b(a);
  utc_LString c;
  c = b;
  EXPECT_TRUE(a.SharesWith(b) && b.SharesWith(c));
  EXPECT_TRUE(a.IsShared());
  b.Erase(1, 2);
  EXPECT_EQ(S(b), "adef");
  EXPECT_EQ(S(a), "abcdef");
  EXPECT_EQ(S(c), "abcdef");
  c.EraseAllChars('c');
  EXPECT_EQ(S(c), "abdef");
  EXPECT_EQ(S(a), "abcdef");
  EXPECT_FALSE(a.IsShared());
  // Equal texts in different blocks are equal.
  EXPECT_TRUE(a == utc_LString("abcdef"));
  EXPECT_FALSE(a == b);
}

TEST(UtcLString, EditingSearchAndTokens) {
  utc_LString s("abcde");
  EXPECT_EQ(S(s.Cut(1, 2)), "bc");
  EXPECT_EQ(S(s), "ade");
  EXPECT_EQ(S(s.Copy(1, 99)), "de");
  EXPECT_EQ(S(s.Copy(3, 1)), "");
  s.Insert("XY", 1);
  EXPECT_EQ(S(s), "aXYde");
  s.Insert("!", 99);
  EXPECT_EQ(S(s), "aXYde!");
  s.Insert(s, 0);
  EXPECT_EQ(S(s), "aXYde!aXYde!");
  EXPECT_EQ(utc_LString("xyabxy").Search("xy", 3), 4u);
  EXPECT_EQ(utc_LString("xyabxy").Search("xy", 6), utc_LString::NOTFOUND);
  EXPECT_EQ(utc_LString("xyabxy").Search("", 0), utc_LString::NOTFOUND);
  EXPECT_EQ(utc_LString("xyabxy").Search('b'), 3u);
  utc_LString tokens("A|B|C");
  EXPECT_EQ(tokens.GetTokenCount('|'), 3u);
  EXPECT_EQ(S(tokens.GetToken(1, '|')), "B");
  EXPECT_EQ(S(tokens.GetToken(2, '|')), "C");
  EXPECT_EQ(S(tokens.GetToken(3, '|')), "");
  EXPECT_EQ(utc_LString().GetTokenCount('|'), 0u);
  EXPECT_EQ(S(utc_LString().GetToken(0, '|')), "");
  utc_LString blanks("ab  ");
  EXPECT_EQ(S(blanks.EraseTrailingChars(' ')), "ab");
  utc_LString dots("1.2.3");
  EXPECT_EQ(S(dots.EraseAllChars('.')), "123");
}

TEST(UtcLString, ConstructionAppendingAndNumbers) {
  EXPECT_EQ(S(utc_LString(nullptr)), "");
  EXPECT_EQ(S(utc_LString("abcdef", 3)), "abc");
  EXPECT_EQ(S(utc_LString("abc", utc_LString::TO_NUL)), "abc");
  EXPECT_EQ(S(utc_LString('q')), "q");
  EXPECT_EQ(S(utc_LString('\0')), "");
  EXPECT_EQ(S(utc_LString(std::uint16_t{65535})), "65535");
  utc_LString x("x");
  x += std::int16_t{-5};
  EXPECT_EQ(S(x), "x-5");
  x += 'y';
  x += String("Z");
  x += static_cast<const char*>(nullptr);
  EXPECT_EQ(S(x), "x-5yZ");
  utc_LString empty;
  empty += x;
  EXPECT_TRUE(empty.SharesWith(x));
  EXPECT_EQ(utc_LString("  -42abc").ToInt(), -42);
  EXPECT_EQ(utc_LString("-42").ToUIntAbs(), 42u);
  EXPECT_EQ(utc_LString("-7.9").ToULongFromDouble(), 7u);
  EXPECT_EQ(utc_LString("abc").ToLong(), 0);
  utc_LString f;
  EXPECT_EQ(f.Printf("%s-%03d", "n", 7), 5);
  EXPECT_EQ(S(f), "n-007");
  EXPECT_EQ(f.VPrintf(nullptr, nullptr), 0);
  EXPECT_EQ(S(f), "n-007");
  // Longer than the format's length plus 8192: a failure, the text empties.
  EXPECT_LT(f.Printf("%9000d", 1), 0);
  EXPECT_EQ(f.Len(), 0u);
}

}  // namespace
