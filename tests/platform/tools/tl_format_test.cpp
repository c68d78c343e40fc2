#include "platform/tools/tl_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FormatCheck, ArgumentKinds) {
  EXPECT_STREQ((tl_FormatKinds<int, unsigned, short, char, bool>()), "iiiii");
  EXPECT_STREQ((tl_FormatKinds<long, unsigned long long, std::size_t>()), "lll");
  EXPECT_STREQ((tl_FormatKinds<float, double, const char*, char*, void*, int*, std::nullptr_t>()), "ffssppp");
  EXPECT_STREQ((tl_FormatKinds<std::string, long double>()), "??");
  EXPECT_STREQ(tl_FormatKinds<>(), "");
}

TEST(FormatCheck, FormatsAgainstTheirArguments) {
  struct Case {
    const char* format;
    const char* kinds;
    bool fits;
  } cases[] = {
      {"plain text", "", true},
      {"100%% sicher", "", true},
      {"%d von %d", "ii", true},
      {"%s fehlt", "s", true},
      {"%-10.3s|%+05d|%#x|% i|%'d", "siiii", true},
      {"%ld %lu %zu %lld %jd", "lllll", true},
      {"%hd %hhu %c %lc", "iiii", true},
      {"%.2f %e %G %lf", "ffff", true},
      {"%*d %.*s", "iiis", true},
      {"%p %p", "ps", true},
      {"%d", "iis", true},          // further arguments stay unused
      {"%s %s", "s", false},        // a conversion too many
      {"%s", "", false},
      {"%d", "s", false},           // a text for a number
      {"%s", "i", false},           // a number for a text
      {"%ld", "i", false},          // a 32-bit value for a 64-bit one
      {"%d", "l", false},
      {"%f", "i", false},
      {"%d", "f", false},
      {"%s", "p", false},           // an address is no text
      {"%n", "p", false},           // writes
      {"%1$s", "s", false},         // by number
      {"%*d", "i", false},          // the width takes the only argument
      {"%Lf", "f", false},
      {"%ls", "s", false},
      {"%y", "i", false},           // unknown
      {"ends in %", "", false},
      {"ends in %l", "l", false},
      {"%d", "?", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(tl_FormatFits(c.format, c.kinds, &why), c.fits) << c.format << " with " << c.kinds;
    EXPECT_EQ(why.empty(), c.fits) << c.format;
  }
  EXPECT_FALSE(tl_FormatFits("%s", "", nullptr));
}

}  // namespace
