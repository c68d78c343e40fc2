// Exchange-text converters, blob text forms and side-file names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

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
  EXPECT_EQ(Write(gz_ConvString, "", 41, rc_From(GZ_RC_NOVALUE)), "");
  EXPECT_EQ(gz_ConvString(nullptr, column, sizeof column, 1, nullptr), GZ_RC_NOVALUE);
  EXPECT_EQ(gz_ConvString("", column, sizeof column, 1, nullptr), GZ_RC_NOVALUE);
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
  EXPECT_EQ(gz_ConvShort(nullptr, &s, 2, 1, nullptr), GZ_RC_NOVALUE);
  EXPECT_EQ(s, 0);

  t_DateTime dt;
  sqlt_DtInit(dt, DT_RANGE_YYMS);
  EXPECT_EQ(gz_ConvDateTime("2024 05 06 07 08 09", &dt, 18, 1, nullptr), RC_OK);
  EXPECT_EQ(Write(gz_ConvDateTime, &dt, 18), "20240506070809");
  EXPECT_EQ(gz_ConvDateTime("2024050607", &dt, 18, 1, nullptr), RC_PARAM);
  sqlt_DtInit(dt, DT_RANGE_YYMS);
  // A date the calendar refuses is no value (the reader leaves it NULL).
  EXPECT_EQ(gz_ConvDateTime("20230231000000", &dt, 18, 1, nullptr), RC_PARAM);

  t_Bits bits{};
  bits.count = 12;
  bits.bits[0] = 0xAB;
  bits.bits[1] = 0xC0;
  EXPECT_EQ(Write(gz_ConvBits, &bits, 4096), "0xabc0");  // the partial byte is kept
  bits.count = 0;
  EXPECT_EQ(Write(gz_ConvBits, &bits, 4096), "0x0000");
  t_Bits read{};
  EXPECT_EQ(gz_ConvBits("0X1F", &read, 4096, 1, nullptr), RC_OK);
  EXPECT_EQ(read.count, 8);
  EXPECT_EQ(read.bits[0], 0x1F);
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
  EXPECT_EQ(gz_ConvBlob("/etc/passwd", &side, 148, 1, nullptr), GZ_RC_SIDEREAD);
  EXPECT_EQ(gz_ConvBlob("../../etc/passwd", &side, 148, 1, nullptr), GZ_RC_SIDEREAD);
  gz_SetSideFileFolder("");
  EXPECT_EQ(gz_ConvBlob("/etc/passwd", &side, 148, 1, nullptr), GZ_RC_SIDEREAD);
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
