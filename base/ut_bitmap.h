// Windows bitmap files (BMP) to and from the device-independent form of a
// toolkit bitmap: a palette and a pixel block. All numbers in the file are
// little-endian. The stream's failure state is the only report.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <vector>

// The device-independent form that the toolkit bitmap hands out and takes.
struct ut_Dib {
  // Palette entries: blue, green, red, 0.
  std::vector<std::array<std::uint8_t, 4>> palette;
  std::int32_t width = 0;
  std::int32_t rowSize = 0;  // bytes per row; ((bits * width + 31) / 32) * 4 when uncompressed
  std::int32_t height = 0;
  std::uint16_t bitsPerPixel = 0;
  std::uint32_t compression = 0;  // 0 = uncompressed
  std::vector<std::uint8_t> pixels;  // the pixel data, pixels.size() bytes
};

// True when a bitmap can take the palette and pixel block: a width and a
// height, a bit depth of 1, 4, 8, 16, 24 or 32, pixel data (for uncompressed
// data exactly rowSize * height bytes with the computed row size) and at most
// 65,535 palette entries.
bool ut_DibUsable(const ut_Dib& dib);

// Writes the bitmap as a BMP file (14-byte file header, 40-byte information
// header, palette, pixels). Marks the stream failed and writes nothing when
// the bitmap is not usable.
std::ostream& ut_WriteBmp(const ut_Dib& dib, std::ostream& out);

// Reads a BMP file ("BM", or a "BA" bitmap array whose first entry is taken).
// Marks the stream failed for an unknown signature, a short read or data that
// gives no usable bitmap; the bitmap is changed only on success.
std::istream& ut_ReadBmp(std::istream& in, ut_Dib& dib);

// Reads what follows the file header: the information header (core or
// Windows form), the palette and the pixel data. height replaces the header's
// height when not 0; pixelOffset, when not 0, is the pixel data's offset from
// the file header's start, and the bytes before it are skipped.
std::istream& ut_ReadDib(std::istream& in, ut_Dib& dib, std::int32_t height, std::uint32_t pixelOffset);
