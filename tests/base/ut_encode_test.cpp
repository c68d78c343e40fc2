#include "base/ut_encode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/ut_error.h"
#include "base/ut_trace.h"

namespace {

std::string ToUtf8(const std::string& ansi, std::int32_t room = 64) {
  std::vector<char> out(static_cast<std::size_t>(room), '\x7F');
  std::int32_t n = ut_AnsiToUtf8(out.data(), ansi.c_str(), room, static_cast<std::int32_t>(ansi.size()));
  return std::string(out.data(), static_cast<std::size_t>(n));
}

std::string ToAnsi(const std::string& utf8, std::int32_t room = 64) {
  std::vector<char> out(static_cast<std::size_t>(room), '\x7F');
  std::int32_t n = ut_Utf8ToAnsi(out.data(), utf8.c_str(), room);
  EXPECT_EQ(out[static_cast<std::size_t>(n)], '\0');
  return std::string(out.data(), static_cast<std::size_t>(n));
}

TEST(Utf8, Cp1252Table) {
  struct Case {
    const char* ansi;
    const char* utf8;
  } cases[] = {
      {"A", "A"},
      {"\xFC", "\xC3\xBC"},          // u with diaeresis
      {"\x80", "\xE2\x82\xAC"},      // euro sign
      {"\x9F", "\xC5\xB8"},          // Y with diaeresis
      {"\x81", "\xC2\x81"},          // undefined byte keeps its C1 control
      {"\xA0", "\xC2\xA0"},          // no-break space
      {"Stra\xDF" "e", "Stra\xC3\x9F" "e"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(c.ansi), c.utf8) << c.ansi;
    EXPECT_EQ(ToAnsi(c.utf8), c.ansi) << c.ansi;
  }
}

TEST(Utf8, EveryByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(ToAnsi(ToUtf8(all, 1024), 1024), all);
}

TEST(Utf8, AnsiRoomLimits) {
  // A character that does not fit is skipped; the terminator needs room too.
  std::vector<char> out(4, '\x7F');
  EXPECT_EQ(ut_AnsiToUtf8(out.data(), "\xFC", 1, 0), 0);
  EXPECT_EQ(out[0], '\0');
  EXPECT_EQ(ToUtf8("\x80" "a", 2), "a");
  EXPECT_EQ(ut_AnsiToUtf8(out.data(), "\xFC", 2, 0), 2);
  EXPECT_EQ(out[2], '\x7F');  // no room left for the terminator
}

TEST(Utf8, AnsiStopsAtBadInput) {
  EXPECT_EQ(ToAnsi("ab\x80" "cd"), "ab");           // continuation byte as lead
  EXPECT_EQ(ToAnsi("a\xC3"), "a");                  // cut short at the terminator
  EXPECT_EQ(ToAnsi("a\xC3" "b"), "a");              // continuation missing
  EXPECT_EQ(ToAnsi("x\xE4\xB8\xAD" "y"), "x?y");    // no Windows-1252 character
  EXPECT_EQ(ToAnsi("abcdef", 4), "abc");
  EXPECT_EQ(ToAnsi("\xC3\xBC\xC3\xBC\xC3\xBC", 4), "\xFC\xFC");  // input consumed reaches the size
}

TEST(Utf8, PutAndGetEveryLength) {
  const std::int32_t values[] = {0x41, 0x7FF, 0xFFFF, 0x10FFFF};
  for (std::int32_t len = 1; len <= 4; ++len) {
    char buffer[8] = {};
    char* pos = buffer;
    std::int32_t v = values[len - 1];
    EXPECT_EQ(ut_Utf8PutChar(&pos, v, len - 1), 0) << len;
    EXPECT_EQ(pos, buffer);
    EXPECT_EQ(ut_Utf8PutChar(&pos, v, len), len) << len;
    const char* in = buffer;
    std::int32_t back = -1;
    EXPECT_TRUE(ut_Utf8GetChar(&back, &in));
    EXPECT_EQ(back, v);
    EXPECT_EQ(in, buffer + len);
  }
  // No encoding for what is no scalar value.
  for (std::int32_t v : {-1, 0xD800, 0xDFFF, 0x110000, 0x7FFFFFFF}) {
    char buffer[8];
    char* pos = buffer;
    EXPECT_EQ(ut_Utf8PutChar(&pos, v, 8), 0) << v;
  }
}

TEST(Utf8, DecoderRefusesMalformedSequences) {
  struct Case {
    const char* id;
    const char* bytes;
    std::int32_t value;  // -1: refused
  };
  const Case cases[] = {
      {"ascii", "A", 0x41},
      {"two bytes", "\xC3\xBC", 0xFC},
      {"three bytes", "\xE2\x82\xAC", 0x20AC},
      {"four bytes, last scalar", "\xF4\x8F\xBF\xBF", 0x10FFFF},
      {"last before the surrogates", "\xED\x9F\xBF", 0xD7FF},
      {"overlong slash", "\xC0\xAF", -1},
      {"overlong zero", "\xC0\x80", -1},
      {"overlong two-byte lead", "\xC1\xBF", -1},
      {"overlong three bytes", "\xE0\x80\xAF", -1},
      {"overlong four bytes", "\xF0\x80\x80\xAF", -1},
      {"high surrogate", "\xED\xA0\x80", -1},
      {"low surrogate", "\xED\xBF\xBF", -1},
      {"past U+10FFFF", "\xF4\x90\x80\x80", -1},
      {"lead past U+10FFFF", "\xF5\x80\x80\x80", -1},
      {"old five-byte form", "\xF8\x88\x80\x80\x80", -1},
      {"old six-byte form", "\xFC\x84\x80\x80\x80\x80", -1},
      {"lone continuation", "\x80", -1},
      {"truncated at the end", "\xE2\x82", -1},
      {"truncated by a new lead", "\xE2\x82" "A", -1},
      {"byte 0xFF", "\xFF", -1},
  };
  for (const Case& c : cases) {
    const char* pos = c.bytes;
    std::int32_t value = -7;
    const bool ok = ut_Utf8GetChar(&value, &pos);
    EXPECT_EQ(ok, c.value >= 0) << c.id;
    if (ok) {
      EXPECT_EQ(value, c.value) << c.id;
      EXPECT_EQ(pos, c.bytes + std::strlen(c.bytes)) << c.id;
    } else {
      EXPECT_EQ(pos, c.bytes) << c.id;  // nothing consumed
    }
  }
  EXPECT_EQ(ToAnsi("a\xC0\xAF" "b"), "a");  // the conversion stops there too
}

std::string Encode(const std::string& in, bool breaks) {
  std::size_t len = 99;
  char* out = nullptr;
  EXPECT_TRUE(ut_Base64Encode(in.size(), &len, reinterpret_cast<const unsigned char*>(in.data()), &out, breaks));
  std::string text(out, len);
  EXPECT_EQ(out[len], '\0');
  ut_RemoveMallocBlock(out);
  return text;
}

bool Decode(const std::string& in, std::string* bytes) {
  std::size_t len = 99;
  unsigned char* out = nullptr;
  bool ok = ut_Base64Decode(in.size(), &len, in.data(), &out);
  if (!ok) {
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(len, 0u);
    return false;
  }
  bytes->assign(reinterpret_cast<const char*>(out), len);
  ut_RemoveMallocBlock(out);
  return true;
}

TEST(Base64, Table) {
  struct Case {
    const char* bytes;
    const char* text;
  } cases[] = {{"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Encode(c.bytes, false), c.text);
    std::string back;
    EXPECT_TRUE(Decode(c.text, &back));
    EXPECT_EQ(back, c.bytes);
  }
}

TEST(Base64, LineBreaks) {
  EXPECT_EQ(Encode(std::string(57, 'x'), true).size(), 76u);
  std::string two = Encode(std::string(58, 'x'), true);
  ASSERT_EQ(two.size(), 82u);
  EXPECT_EQ(two.substr(76, 2), "\r\n");
  EXPECT_EQ(two.find('\r', 78), std::string::npos);
}

TEST(Base64, RoundTripAllBytesWithBreaks) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7 % 256);
  std::string back;
  ASSERT_TRUE(Decode(Encode(bytes, true), &back));
  EXPECT_EQ(back, bytes);
}

TEST(Base64, DecodeEdges) {
  std::string back;
  EXPECT_TRUE(Decode("YW\r\nJj", &back));  // breaks inside a group
  EXPECT_EQ(back, "abc");
  EXPECT_FALSE(Decode("YWJjY", &back));    // a group of one character
  EXPECT_TRUE(Decode("YQ==YWJj", &back));  // padding ends the decoding
  EXPECT_EQ(back, "a");
}

TEST(Url, Encode) {
  struct Case {
    const char* text;
    const char* url;
  } cases[] = {
      {"a b/c", "a%20b%2Fc"}, {"~", "%7E"},      {"\xE4", "%E4"},
      {"AZaz09-._", "AZaz09-._"}, {"a+b=c&d", "a%2Bb%3Dc%26d"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(ut_UrlEncode(c.text).Get(), c.url) << c.text;
  EXPECT_STREQ(ut_UrlEncode(nullptr).Get(), "");
}

TEST(Url, HexByte) {
  EXPECT_EQ(ut_HexByte(5, 16), "05");
  EXPECT_EQ(ut_HexByte(0xAB, 16), "AB");
  EXPECT_EQ(ut_HexByte(7, 10), "07");
  EXPECT_EQ(ut_HexByte(255, 2), "11111111");
  EXPECT_EQ(ut_HexByte(35, 36), "0Z");
  ut_QuietFlag = 1;
  EXPECT_EQ(ut_HexByte(1, 1), "");
  ut_QuietFlag = 0;
}

std::string XmlEncode(const std::string& text, std::size_t* size = nullptr) {
  char* out = nullptr;
  std::size_t n = ut_XmlEncode(&out, text.data(), text.size());
  if (size) *size = n;
  std::string result = out;
  ut_RemoveMallocBlock(out);
  return result;
}

std::string XmlDecode(const std::string& text) {
  char* out = nullptr;
  std::size_t n = ut_XmlDecode(&out, text.data(), text.size());
  std::string result(out, n);
  ut_RemoveMallocBlock(out);
  return result;
}

TEST(Xml, Encode) {
  std::size_t size = 0;
  EXPECT_EQ(XmlEncode("a<b & c", &size), "a&#60;b &#38; c");
  EXPECT_EQ(size, 7u + 2 * 8);
  EXPECT_EQ(XmlEncode("a\nb"), "a\nb");
  EXPECT_EQ(XmlEncode("\t"), "&#9;");
  EXPECT_EQ(XmlEncode("\xFC"), "&#252;");
  EXPECT_EQ(XmlEncode("\x7F'\""), "&#127;&#39;&#34;");
  EXPECT_EQ(XmlEncode(std::string("a\0b", 3)), "a b");

  char held = 0;
  char* out = &held;  // the buffer must be none on entry
  ut_QuietFlag = 1;
  EXPECT_EQ(ut_XmlEncode(&out, "x", 1), 0u);
  EXPECT_EQ(ut_XmlDecode(&out, "x", 1), 0u);
  ut_QuietFlag = 0;
  EXPECT_EQ(out, &held);
}

TEST(Xml, Decode) {
  struct Case {
    const char* xml;
    const char* text;
  } cases[] = {
      {"&lt;x&gt;", "<x>"},   {"&#x41;", "A"},         {"&#65;&#252;", "A\xFC"},
      {"&#300;", "&"},        {"&auml;", "\xE4"},      {"&szlig;", "&"},
      {"&nbsp;x", "\xA0x"},   {"&copy;", "\xA9"},      {"&quot;&apos;&amp;", "\"'&"},
      {"&#1234;z", "&z"},     {"&bogus;z", "&z"},      {"a&", "a&"},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlDecode(c.xml), c.text) << c.xml;
  EXPECT_EQ(ut_XmlEntityChar("&Uuml;"), '\xDC');
  EXPECT_EQ(ut_XmlEntityChar("&eacute;"), '&');  // longer than six characters
}

TEST(Xml, EveryByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(XmlDecode(XmlEncode(all)), all);
}

}  // namespace
