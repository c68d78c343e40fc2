#include "base/ut_bitmap.h"

#include <cstring>
#include <istream>
#include <ostream>

namespace {

constexpr std::uint16_t kSignatureBM = 0x4D42;  // "BM"
constexpr std::uint16_t kSignatureBA = 0x4142;  // "BA"
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoFieldsSize = 36;  // the information header behind its size field
constexpr std::size_t kMaxPalette = 0xFFFF;
// Refuse pixel data beyond this size (256 MiB): a damaged header must not
// make the reader allocate gigabytes.
constexpr std::uint64_t kMaxPixelBytes = 256u << 20;
constexpr std::size_t kReadChunk = 1u << 20;

std::uint64_t RowSize(std::uint16_t bitsPerPixel, std::int32_t width) {
  return (static_cast<std::uint64_t>(bitsPerPixel) * static_cast<std::uint64_t>(width) + 31) / 32 * 4;
}

std::uint64_t Rows(std::int32_t height) {
  return height < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(height))
                    : static_cast<std::uint64_t>(height);
}

// Palette entries implied by the bit depth when a header gives none.
std::uint32_t DefaultPaletteSize(std::uint16_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

// Reads little-endian numbers and counts the bytes taken from the stream.
class Reader {
 public:
  Reader(std::istream& in, std::uint64_t consumed) : m_in(in), m_consumed(consumed) {}

  bool Bytes(void* to, std::size_t count) {
    m_in.read(static_cast<char*>(to), static_cast<std::streamsize>(count));
    m_consumed += static_cast<std::uint64_t>(m_in.gcount());
    return static_cast<std::size_t>(m_in.gcount()) == count;
  }
  bool Skip(std::uint64_t count) {
    while (count > 0) {
      std::size_t step = count < kReadChunk ? static_cast<std::size_t>(count) : kReadChunk;
      m_in.ignore(static_cast<std::streamsize>(step));
      m_consumed += static_cast<std::uint64_t>(m_in.gcount());
      if (static_cast<std::size_t>(m_in.gcount()) != step) return false;
      count -= step;
    }
    return true;
  }
  bool U16(std::uint16_t& v) {
    std::uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    v = static_cast<std::uint16_t>(b[0] | b[1] << 8);
    return true;
  }
  bool U32(std::uint32_t& v) {
    std::uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return true;
  }
  std::uint64_t Consumed() const { return m_consumed; }
  void Recount(std::uint64_t consumed) { m_consumed = consumed; }

 private:
  std::istream& m_in;
  std::uint64_t m_consumed;
};

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void Put16(std::ostream& out, std::uint32_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
  out.write(b, 2);
}
void Put32(std::ostream& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
  out.write(b, 4);
}

// The information header, palette and pixels; `reader` counts from the start
// of the file header.
bool ReadDib(Reader& reader, ut_Dib& dib, std::int32_t height, std::uint32_t pixelOffset) {
  ut_Dib read;
  std::uint32_t headerSize = 0;
  if (!reader.U32(headerSize)) return false;
  std::uint32_t paletteSize = 0;
  std::size_t entryBytes = 4;
  std::uint32_t dataSize = 0;
  if (headerSize == kCoreHeaderSize) {
    std::uint16_t w, h, planes, bits;
    if (!reader.U16(w) || !reader.U16(h) || !reader.U16(planes) || !reader.U16(bits)) return false;
    read.width = w;
    read.height = h;
    read.bitsPerPixel = bits;
    paletteSize = DefaultPaletteSize(bits);
    entryBytes = 3;
  } else {
    // Width, height, planes and bits per pixel at least.
    if (headerSize < 16) return false;
    std::uint8_t fields[kInfoFieldsSize] = {};
    std::uint32_t fieldBytes = headerSize - 4 < kInfoFieldsSize ? headerSize - 4 : kInfoFieldsSize;
    if (!reader.Bytes(fields, fieldBytes)) return false;
    if (headerSize > kInfoHeaderSize && !reader.Skip(headerSize - kInfoHeaderSize)) return false;
    read.width = static_cast<std::int32_t>(Le32(fields));
    read.height = static_cast<std::int32_t>(Le32(fields + 4));
    read.bitsPerPixel = Le16(fields + 10);
    read.compression = Le32(fields + 12);
    dataSize = Le32(fields + 16);
    std::uint32_t coloursUsed = Le32(fields + 28);
    paletteSize = coloursUsed != 0 ? coloursUsed : DefaultPaletteSize(read.bitsPerPixel);
  }
  if (height != 0) read.height = height;
  if (paletteSize > kMaxPalette) return false;

  read.palette.resize(paletteSize);
  for (auto& entry : read.palette) {
    entry = {0, 0, 0, 0};
    if (!reader.Bytes(entry.data(), entryBytes)) return false;
  }

  std::uint64_t rowSize = RowSize(read.bitsPerPixel, read.width);
  std::uint64_t pixelBytes = read.compression == 0 ? rowSize * Rows(read.height) : dataSize;
  if (rowSize > 0x7FFFFFFF || pixelBytes == 0 || pixelBytes > kMaxPixelBytes) return false;
  read.rowSize = static_cast<std::int32_t>(rowSize);

  // Pixel data that starts further on (alignment, a gap behind the palette).
  if (pixelOffset != 0 && pixelOffset > reader.Consumed() && !reader.Skip(pixelOffset - reader.Consumed())) {
    return false;
  }
  // In chunks, so that a short file fails before a large allocation.
  while (read.pixels.size() < pixelBytes) {
    std::size_t have = read.pixels.size();
    std::size_t step = pixelBytes - have < kReadChunk ? static_cast<std::size_t>(pixelBytes - have) : kReadChunk;
    read.pixels.resize(have + step);
    if (!reader.Bytes(read.pixels.data() + have, step)) return false;
  }
  if (!ut_DibUsable(read)) return false;
  dib = std::move(read);
  return true;
}

}  // namespace

bool ut_DibUsable(const ut_Dib& dib) {
  switch (dib.bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (dib.width <= 0 || dib.height == 0 || dib.pixels.empty() || dib.pixels.size() > kMaxPixelBytes ||
      dib.palette.size() > kMaxPalette) {
    return false;
  }
  if (dib.compression != 0) return true;
  std::uint64_t rowSize = RowSize(dib.bitsPerPixel, dib.width);
  return static_cast<std::uint64_t>(dib.rowSize) == rowSize && dib.pixels.size() == rowSize * Rows(dib.height);
}

std::ostream& ut_WriteBmp(const ut_Dib& dib, std::ostream& out) {
  if (!ut_DibUsable(dib)) {
    out.setstate(std::ios::failbit);
    return out;
  }
  auto entries = static_cast<std::uint32_t>(dib.palette.size());
  auto dataSize = static_cast<std::uint32_t>(dib.pixels.size());
  std::uint32_t pixelOffset = entries * 4 + kFileHeaderSize + kInfoHeaderSize;
  Put16(out, kSignatureBM);
  Put32(out, dataSize + pixelOffset);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, pixelOffset);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(dib.width));
  Put32(out, static_cast<std::uint32_t>(dib.height));
  Put16(out, 1);
  Put16(out, dib.bitsPerPixel);
  Put32(out, dib.compression);
  Put32(out, dib.compression != 0 ? dataSize : 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, entries);
  Put32(out, 0);
  for (const auto& entry : dib.palette) out.write(reinterpret_cast<const char*>(entry.data()), 4);
  out.write(reinterpret_cast<const char*>(dib.pixels.data()), static_cast<std::streamsize>(dib.pixels.size()));
  return out;
}

std::istream& ut_ReadBmp(std::istream& in, ut_Dib& dib) {
  Reader reader(in, 0);
  std::uint16_t signature = 0;
  bool ok = reader.U16(signature);
  if (ok && signature == kSignatureBA) {
    // Bitmap array: skip its header and take the first bitmap, which is
    // counted from its own "BM".
    ok = reader.Skip(4 + 4 + 2 + 2) && reader.U16(signature);
    reader.Recount(2);
  }
  std::uint32_t fileSize, pixelOffset;
  std::uint16_t reserved1, reserved2;
  ok = ok && signature == kSignatureBM && reader.U32(fileSize) && reader.U16(reserved1) &&
       reader.U16(reserved2) && reader.U32(pixelOffset) && ReadDib(reader, dib, 0, pixelOffset);
  if (!ok) in.setstate(std::ios::failbit);
  return in;
}

std::istream& ut_ReadDib(std::istream& in, ut_Dib& dib, std::int32_t height, std::uint32_t pixelOffset) {
  Reader reader(in, kFileHeaderSize);
  if (!ReadDib(reader, dib, height, pixelOffset)) in.setstate(std::ios::failbit);
  return in;
}
