#include "base/ut_bitmap.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

ut_Dib MakeDib(std::int32_t width, std::int32_t height, std::uint16_t bits, std::size_t paletteEntries) {
  ut_Dib dib;
  dib.width = width;
  dib.height = height;
  dib.bitsPerPixel = bits;
  dib.rowSize = static_cast<std::int32_t>((bits * width + 31) / 32 * 4);
  dib.pixels.resize(static_cast<std::size_t>(dib.rowSize) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < dib.pixels.size(); ++i) dib.pixels[i] = static_cast<std::uint8_t>(i * 13 + 7);
  for (std::size_t i = 0; i < paletteEntries; ++i) {
    dib.palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i / 2), 0});
  }
  return dib;
}

std::string Write(const ut_Dib& dib) {
  std::ostringstream out;
  EXPECT_TRUE(ut_WriteBmp(dib, out).good());
  return out.str();
}

bool Read(const std::string& file, ut_Dib& dib) {
  std::istringstream in(file);
  return !ut_ReadBmp(in, dib).fail();
}

std::uint32_t Get32(const std::string& s, std::size_t at) {
  return static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8 |
         static_cast<std::uint8_t>(s[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 3])) << 24;
}

void Set32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void ExpectSame(const ut_Dib& a, const ut_Dib& b) {
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.rowSize, b.rowSize);
  EXPECT_EQ(a.bitsPerPixel, b.bitsPerPixel);
  EXPECT_EQ(a.compression, b.compression);
  EXPECT_EQ(a.palette, b.palette);
  EXPECT_EQ(a.pixels, b.pixels);
}

TEST(Bmp, RoundTripEveryDepth) {
  struct Case {
    std::int32_t width, height;
    std::uint16_t bits;
    std::size_t palette;
  } cases[] = {{13, 5, 1, 2}, {7, 3, 4, 16}, {5, 4, 8, 256}, {3, 3, 24, 0}, {2, 2, 32, 0}, {9, 2, 16, 0}};
  for (const Case& c : cases) {
    ut_Dib dib = MakeDib(c.width, c.height, c.bits, c.palette);
    ut_Dib back;
    ASSERT_TRUE(Read(Write(dib), back)) << c.bits;
    ExpectSame(back, dib);
  }
}

TEST(Bmp, HeaderOf256Colours) {
  ut_Dib dib = MakeDib(5, 4, 8, 256);
  std::string file = Write(dib);
  EXPECT_EQ(file.substr(0, 2), "BM");
  EXPECT_EQ(Get32(file, 10), 1078u);
  EXPECT_EQ(Get32(file, 2), dib.pixels.size() + 1078);
  EXPECT_EQ(file.size(), dib.pixels.size() + 1078);
  EXPECT_EQ(Get32(file, 34), 0u);   // no size for uncompressed data
  EXPECT_EQ(Get32(file, 46), 256u);
}

TEST(Bmp, BitmapArray) {
  ut_Dib dib = MakeDib(4, 4, 8, 16);
  std::string array = "BA" + std::string(12, '\x01') + Write(dib);
  ut_Dib back;
  ASSERT_TRUE(Read(array, back));
  ExpectSame(back, dib);
  EXPECT_FALSE(Read("BA" + std::string(12, '\x01') + "XX", back));
}

TEST(Bmp, PixelDataBehindAGap) {
  for (std::uint16_t bits : {24, 8}) {
    ut_Dib dib = MakeDib(3, 2, bits, bits == 8 ? 16 : 0);
    std::string file = Write(dib);
    std::uint32_t offset = Get32(file, 10);
    file.insert(offset, "\xEE\xEE");
    Set32(file, 10, offset + 2);
    ut_Dib back;
    ASSERT_TRUE(Read(file, back)) << bits;
    ExpectSame(back, dib);
  }
}

TEST(Bmp, PaletteSizeFromColoursUsed) {
  ut_Dib sixteen = MakeDib(4, 2, 8, 16);
  ut_Dib back;
  ASSERT_TRUE(Read(Write(sixteen), back));
  EXPECT_EQ(back.palette.size(), 16u);

  std::string file = Write(MakeDib(4, 2, 8, 256));
  Set32(file, 46, 0);
  ASSERT_TRUE(Read(file, back));
  EXPECT_EQ(back.palette.size(), 256u);
}

TEST(Bmp, WrongSizeOfUncompressedData) {
  ut_Dib dib = MakeDib(6, 3, 24, 0);
  std::string file = Write(dib);
  Set32(file, 34, 12345);
  ut_Dib back;
  ASSERT_TRUE(Read(file, back));
  ExpectSame(back, dib);
}

TEST(Bmp, CoreHeader) {
  // 1 bit per pixel, 9 x 2, palette of two 3-byte entries.
  std::string file = "BM" + std::string(8, '\0');
  file += std::string("\x20\x00\x00\x00", 4);        // pixel data at 14 + 12 + 6
  file += std::string("\x0C\x00\x00\x00", 4);        // core header
  file += std::string("\x09\x00\x02\x00\x01\x00\x01\x00", 8);
  file += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
  file += std::string("\xAA\x80\x00\x00\x55\x00\x00\x00", 8);
  ut_Dib back;
  ASSERT_TRUE(Read(file, back));
  EXPECT_EQ(back.width, 9);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rowSize, 4);
  ASSERT_EQ(back.palette.size(), 2u);
  EXPECT_EQ(back.palette[1], (std::array<std::uint8_t, 4>{255, 255, 255, 0}));
  EXPECT_EQ(back.pixels[4], 0x55);
}

TEST(Bmp, ReadDibWithHeightOfTheCaller) {
  std::string file = Write(MakeDib(4, 4, 24, 0));
  std::istringstream in(file.substr(14));
  ut_Dib back;
  ASSERT_FALSE(ut_ReadDib(in, back, 2, 0).fail());
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels.size(), 2u * 12);
}

TEST(Bmp, BadFilesFail) {
  std::string good = Write(MakeDib(4, 4, 8, 16));
  ut_Dib kept = MakeDib(1, 1, 24, 0);
  ut_Dib back = kept;
  EXPECT_FALSE(Read("GIF89a", back));
  EXPECT_FALSE(Read(good.substr(0, good.size() - 1), back));
  std::string huge = good;
  Set32(huge, 18, 0x7FFFFFF0);  // width
  EXPECT_FALSE(Read(huge, back));
  std::string badDepth = good;
  badDepth[28] = 7;
  EXPECT_FALSE(Read(badDepth, back));
  ExpectSame(back, kept);  // failures leave the bitmap alone
}

TEST(Bmp, UnusableBitmapWritesNothing) {
  ut_Dib empty;
  std::ostringstream out;
  EXPECT_TRUE(ut_WriteBmp(empty, out).fail());
  EXPECT_EQ(out.str(), "");
  ut_Dib shortData = MakeDib(4, 4, 24, 0);
  shortData.pixels.pop_back();
  std::ostringstream out2;
  EXPECT_TRUE(ut_WriteBmp(shortData, out2).fail());
}

}  // namespace
