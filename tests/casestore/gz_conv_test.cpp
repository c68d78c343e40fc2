// Exchange-text converters, blob text forms and side-file names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/ut_trace.h"
#include "casestore/gz_conv.h"
#include "platform/sql/sql_types.h"

namespace fs = std::filesystem;

namespace {

std::string Write(gz_Converter conv, const void* column, int size, RC expect = RC_OK) {
  std::string out;
  EXPECT_EQ(conv(column, &out, size, 2, nullptr), expect);
  return out;
}

void FreeBlob(t_BlobValue& v) {
  if (v.buffer) ut_RemoveMallocBlock(v.buffer);
  v.buffer = nullptr;
}

}  // namespace

TEST(ExchangeConverters, Texts) {
  char column[41] = {};
  // Quoted values keep their inner blanks; unquoted ones lose leading blanks.
  EXPECT_EQ(gz_ConvString("   \"  ab  \"  ", column, sizeof column, 1, nullptr), RC_OK);
  EXPECT_STREQ(column, "  ab  ");
  EXPECT_EQ(gz_ConvString("   ab  ", column, sizeof column, 1, nullptr), RC_OK);
  EXPECT_STREQ(column, "ab  ");
  // Line breaks travel as 0xAE / 0x9F; the row keeps its own.
  const char remark[] = "a\r\nb";
  EXPECT_EQ(Write(gz_ConvString, remark, 41), "\"a\xAE\x9F" "b\"");
  EXPECT_STREQ(remark, "a\r\nb");
  EXPECT_EQ(gz_ConvString("\"a\xAE\x9F" "b\"", column, sizeof column, 1, nullptr), RC_OK);
  EXPECT_STREQ(column, "a\r\nb");
  // No value: no line, the column untouched.
  EXPECT_EQ(Write(gz_ConvString, "", 41, RC_NOVALUE), "");
  EXPECT_EQ(gz_ConvString(nullptr, column, sizeof column, 1, nullptr), RC_NOVALUE);
  EXPECT_EQ(gz_ConvString("", column, sizeof column, 1, nullptr), RC_NOVALUE);
  EXPECT_STREQ(column, "a\r\nb");
  // CHAR(3): padded or cut to its width.
  char code[4];
  EXPECT_EQ(gz_ConvChar("\"DE\"", code, 4, 1, nullptr), RC_OK);
  EXPECT_STREQ(code, "DE ");
  EXPECT_EQ(gz_ConvChar("\"ABCDE\"", code, 4, 1, nullptr), RC_OK);
  EXPECT_STREQ(code, "ABC");
}

TEST(ExchangeConverters, NumbersDatesAndBits) {
  const double amount = 1234.5;
  EXPECT_EQ(Write(gz_ConvNumeric, &amount, 8), "1234.500000");
  const std::int8_t byte = static_cast<std::int8_t>(200);
  EXPECT_EQ(Write(gz_ConvByte, &byte, 1), "-56");
  std::int8_t back = 0;
  EXPECT_EQ(gz_ConvByte("-56", &back, 1, 1, nullptr), RC_OK);
  EXPECT_EQ(back, byte);
  std::int16_t s = 5;
  EXPECT_EQ(gz_ConvShort(nullptr, &s, 2, 1, nullptr), RC_NOVALUE);
  EXPECT_EQ(s, 0);

  t_DateTime dt;
  sqlt_DtInit(dt, DT_RANGE_YYMS);
  EXPECT_EQ(gz_ConvDateTime("2024 05 06 07 08 09", &dt, 18, 1, nullptr), RC_OK);
  EXPECT_EQ(Write(gz_ConvDateTime, &dt, 18), "20240506070809");
  EXPECT_EQ(gz_ConvDateTime("2024050607", &dt, 18, 1, nullptr), RC_PARAM);
  sqlt_DtInit(dt, DT_RANGE_YYMS);
  // A date the calendar refuses is an error and leaves no value.
  EXPECT_EQ(gz_ConvDateTime("20230231000000", &dt, 18, 1, nullptr), RC_PARAM);
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(&dt)[0], 0);
  // Milliseconds of a time stamp travel and come back exactly.
  sqlt_DtInit(dt, DT_RANGE_YYMS);
  EXPECT_EQ(gz_ConvDateTime("20241231235959007", &dt, 18, 1, nullptr), RC_OK);
  EXPECT_EQ(sqlt_DtGet(dt, DT_MS), 7);
  EXPECT_EQ(Write(gz_ConvDateTime, &dt, 18), "20241231235959007");
  EXPECT_EQ(gz_ConvDateTime("202412312359590071", &dt, 18, 1, nullptr), RC_PARAM);
}

TEST(ExchangeConverters, BitsKeepTheirExactCount) {
  struct Case {
    const char* id;
    std::int32_t count;
    std::vector<std::uint8_t> bytes;
    const char* text;
  };
  const Case cases[] = {
      {"whole bytes", 16, {0xAB, 0xCD}, "0xabcd"},
      {"partial last byte", 12, {0xAB, 0xC0}, "0xabc0/12"},
      {"one bit", 1, {0x80}, "0x80/1"},
      {"no bits", 0, {}, "0x/0"},
  };
  for (const Case& c : cases) {
    t_Bits bits{};
    bits.count = c.count;
    std::copy(c.bytes.begin(), c.bytes.end(), bits.bits);
    EXPECT_EQ(Write(gz_ConvBits, &bits, 4096), c.text) << c.id;
    t_Bits back{};
    back.count = -5;
    EXPECT_EQ(gz_ConvBits(c.text, &back, 4096, 1, nullptr), RC_OK) << c.id;
    EXPECT_EQ(back.count, c.count) << c.id;
    EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), back.bits)) << c.id;
  }
  // The older forms: eight bits for every pair, a single last digit too.
  struct Old {
    const char* text;
    std::int32_t count;
    std::uint8_t first;
  };
  for (const Old& o : {Old{"0X1F", 8, 0x1F}, Old{"0x0000", 16, 0}, Old{"0x1f2", 16, 0x1F}}) {
    t_Bits read{};
    EXPECT_EQ(gz_ConvBits(o.text, &read, 4096, 1, nullptr), RC_OK) << o.text;
    EXPECT_EQ(read.count, o.count) << o.text;
    EXPECT_EQ(read.bits[0], o.first) << o.text;
  }
  // Counts the bytes cannot hold, or bad digits, are refused; the column keeps its value.
  for (const char* bad : {"0xab/9", "0xabcd/8", "0xab/", "0xab/x", "0xab/-1", "0xzz"}) {
    t_Bits read{};
    read.count = 3;
    EXPECT_EQ(gz_ConvBits(bad, &read, 4096, 1, nullptr), RC_PARAM) << bad;
    EXPECT_EQ(read.count, 3) << bad;
  }
  t_Bits none{};
  EXPECT_EQ(gz_ConvBits(nullptr, &none, 4096, 1, nullptr), RC_NOVALUE);
}

TEST(ExchangeConverters, BlobsInlineBase64AndSideFiles) {
  const fs::path dir = fs::temp_directory_path() / ("kx_conv_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Inline form: length line, bytes, line end.
  const std::string stream = std::string("ab\0c", 4) + "\n\r";
  std::FILE* f = fmemopen(const_cast<char*>(stream.data()), stream.size(), "rb");
  t_BlobValue blob{};
  ASSERT_EQ(gz_ConvBlob(" 4 ", &blob, 148, 1, f), RC_OK);
  EXPECT_EQ(blob.length, 4);
  EXPECT_EQ(std::memcmp(blob.buffer, "ab\0c", 4), 0);
  std::fclose(f);

  std::string text;
  ASSERT_EQ(gz_WriteBlobWrite(&blob, &text, true), RC_OK);
  EXPECT_EQ(text.substr(0, text.find('\n')), "42");  // 8 encoded characters + 34
  f = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  char line[32];
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  t_BlobValue decoded{};
  ASSERT_EQ(gz_WriteBlobRead(line, &decoded, std::atoi(line), f), RC_OK);
  EXPECT_EQ(decoded.length, 4);
  EXPECT_EQ(std::memcmp(decoded.buffer, "ab\0c", 4), 0);
  std::fclose(f);
  FreeBlob(decoded);

  // Side file next to the exchange file, read back from its folder.
  std::string code;
  ASSERT_EQ(gz_NextBlobFileName(nullptr, &code, true, 1), RC_OK);
  std::string target = (dir / "case.qef").string();
  ASSERT_EQ(gz_ConvBlob(&blob, &target, 148, 2, nullptr), RC_OK);
  EXPECT_EQ(fs::path(target).extension(), ".001");
  gz_SetSideFileFolder(dir.string());
  t_BlobValue side{};
  ASSERT_EQ(gz_ConvBlob(("\"" + target + "\"").c_str(), &side, 148, 1, nullptr), RC_OK);
  EXPECT_EQ(side.length, 4);
  FreeBlob(side);
  // A name from an exchange file cannot reach files outside its folder.
  EXPECT_EQ(gz_ConvBlob("/etc/passwd", &side, 148, 1, nullptr), RC_SIDEREAD);
  EXPECT_EQ(gz_ConvBlob("../../etc/passwd", &side, 148, 1, nullptr), RC_SIDEREAD);
  gz_SetSideFileFolder("");
  EXPECT_EQ(gz_ConvBlob("/etc/passwd", &side, 148, 1, nullptr), RC_SIDEREAD);
  FreeBlob(blob);

  // Names: 36th code is 010; reserved codes are skipped; a taken name is not
  // handed out.
  EXPECT_EQ(gz_BlobFileCode(1), "001");
  EXPECT_EQ(gz_BlobFileCode(36), "010");
  EXPECT_EQ(gz_BlobFileCode(39999), "UV3");
  EXPECT_EQ(gz_BlobFileCode(16670), "CV3");  // CV2 is never given out
  std::string path = (dir / "case.qef").string();
  ASSERT_EQ(gz_NextBlobFileName(nullptr, &code, true, 1), RC_OK);
  ASSERT_EQ(gz_NextBlobFileName(&path, &code, false, 0), RC_OK);
  EXPECT_EQ(code, "002");  // 001 exists
  fs::remove_all(dir);
}

// Mutated value texts from exchange files: the DATETIME and BITS readers
// never touch memory outside the column, and what they accept writes back
// to a text they read to the same value.
TEST(ExchangeConverters, MutatedTextsAreReadSafely) {
  std::mt19937 random(20261217);
  const std::string seeds[] = {"20241231235959007", "20240506070809", "0xabc0/12", "0x/0", "0x1f", "0xabcd"};
  const char alphabet[] = "0123456789abcdefxX/ -+\x80\xff";
  for (int round = 0; round < 20000; ++round) {
    std::string text = seeds[random() % std::size(seeds)];
    for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
      const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
      const char c = alphabet[random() % (sizeof alphabet - 1)];
      switch (random() % 3) {
        case 0: text.insert(at, 1, c); break;
        case 1: if (at < text.size()) text.erase(at, 1); break;
        default: if (at < text.size()) text[at] = c; break;
      }
    }
    t_DateTime dt;
    sqlt_DtInit(dt, DT_RANGE_YYMS);
    if (gz_ConvDateTime(text.c_str(), &dt, 18, 1, nullptr) == RC_OK) {
      t_DateTime again;
      sqlt_DtInit(again, DT_RANGE_YYMS);
      ASSERT_EQ(gz_ConvDateTime(Write(gz_ConvDateTime, &dt, 18).c_str(), &again, 18, 1, nullptr), RC_OK) << text;
      ASSERT_EQ(sqlt_DtCompare(dt, again), 0) << text;
    }
    auto bits = std::make_unique<t_Bits>();
    if (gz_ConvBits(text.c_str(), bits.get(), 64, 1, nullptr) == RC_OK && text.size() > 2) {
      ASSERT_LE(bits->count, 60 * 8) << text;
      auto again = std::make_unique<t_Bits>();
      ASSERT_EQ(gz_ConvBits(Write(gz_ConvBits, bits.get(), 64).c_str(), again.get(), 64, 1, nullptr), RC_OK) << text;
      ASSERT_EQ(again->count, bits->count) << text;
    }
  }
}
