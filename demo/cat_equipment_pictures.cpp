// Rim pictures of the made-up catalogue: small grey-scale PNGs drawn in
// code (a rim with as many spokes as the picture number plus four), stored
// without compression so that no image library is needed to make them.
#include <cmath>
#include <cstdint>
#include <string>

#include "demo/cat_equipment.h"
#include "demo/cat_vehicles.h"
#include "demo/demo_util.h"
#include "tables/kvrrdtav.h"
#include "tables/kvrrdtht.h"
#include "tables/kvrrxgrc.h"
#include "tables/kvrrxgrh.h"

namespace {

constexpr int kSide = 24;

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char byte : bytes) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

void Put32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  png += body;
  Put32(png, Crc32(body));
}

// The zlib stream of `raw` in one stored (uncompressed) block.
std::string Stored(const std::string& raw) {
  std::string z = "\x78\x01";
  z.push_back('\x01');  // final block, stored
  const auto length = static_cast<std::uint16_t>(raw.size());
  z.push_back(static_cast<char>(length & 0xFF));
  z.push_back(static_cast<char>(length >> 8));
  z.push_back(static_cast<char>(~length & 0xFF));
  z.push_back(static_cast<char>((~length >> 8) & 0xFF));
  z += raw;
  std::uint32_t a = 1, b = 0;
  for (const unsigned char byte : raw) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  Put32(z, (b << 16) | a);
  return z;
}

std::string RimPng(int spokes) {
  std::string raw;
  const double centre = (kSide - 1) / 2.0;
  for (int y = 0; y < kSide; ++y) {
    raw.push_back('\0');  // no filter
    for (int x = 0; x < kSide; ++x) {
      const double dx = x - centre, dy = y - centre;
      const double r = std::sqrt(dx * dx + dy * dy);
      const double angle = std::atan2(dy, dx) * spokes / (2 * M_PI);
      const bool spoke = r < 9 && std::fabs(angle - std::round(angle)) < 0.12;
      unsigned char grey = 250;
      if (r >= 9 && r < 11.5)
        grey = 40;  // the rim
      else if (r < 2.5)
        grey = 110;  // the hub
      else if (spoke)
        grey = 90;
      raw.push_back(static_cast<char>(grey));
    }
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, kSide);
  Put32(header, kSide);
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Stored(raw));
  Chunk(png, "IEND", "");
  return png;
}

t_BlobValue Blob(const std::string& bytes) {
  t_BlobValue blob{};
  blob.mode = BLOB_MEMORY;
  blob.length = static_cast<std::int32_t>(bytes.size());
  blob.pieces = 1;
  blob.buffer = const_cast<char*>(bytes.data());
  return blob;
}

}  // namespace

std::string demo_CatRimPictureBytes(const t_CatRimPicture& picture) {
  const std::string png = RimPng(picture.number + 4);
  // The malformed one announces a header chunk and breaks off in it.
  return picture.valid ? png : png.substr(0, 20);
}

RC demo_FillRimPictures(std::int32_t db, CatSize size) {
  const t_CatDescription& cat = demo_CatalogueDescription(size);
  for (const t_CatRimPicture& picture : cat.rimPictures) {
    const std::string bytes = demo_CatRimPictureBytes(picture);
    if (picture.table == "XGRH") {
      t_KVRRXGRH row;
      DEMO_TRY(sql_KVRRXGRH_Init(&row));
      row.XGRH_HST = picture.make;
      row.XGRH_GRA = picture.number;
      DEMO_SET(row.XGRH_DATEN, Blob(bytes));
      DEMO_TRY(sql_KVRRXGRH_Insert(db, &row));
    } else {
      t_KVRRXGRC row;
      DEMO_TRY(sql_KVRRXGRC_Init(&row));
      row.XGRC_HST = picture.make;
      row.XGRC_GRA = picture.number;
      DEMO_SET(row.XGRC_DATEN, Blob(bytes));
      DEMO_TRY(sql_KVRRXGRC_Insert(db, &row));
    }
  }
  // Main types of cars show their rims; the archive flag picks the table.
  for (const t_CatMainType& main : cat.mainTypes) {
    if (main.kind != kCatKindCar) continue;
    t_KVRRDTHT archive;
    DEMO_TRY(sql_KVRRDTHT_Init(&archive));
    archive.DTHT_FZA = main.kind;
    archive.DTHT_HST = main.make;
    archive.DTHT_HT = main.number;
    demo_Text(archive.DTHT_KZ_ARCHIV, demo_CatArchiveFlag(main));
    DEMO_TRY(sql_KVRRDTHT_Insert(db, &archive));
    for (const t_CatRimPicture& picture : cat.rimPictures) {
      if (picture.make != main.make || picture.table != demo_CatPictureTable(main)) continue;
      t_KVRRDTAV row;
      DEMO_TRY(sql_KVRRDTAV_Init(&row));
      row.DTAV_FZA = main.kind;
      row.DTAV_HST = main.make;
      row.DTAV_HT = main.number;
      row.DTAV_AV = picture.code;
      DEMO_SET(row.DTAV_GRA, static_cast<double>(picture.number));
      DEMO_TRY(sql_KVRRDTAV_Insert(db, &row));
    }
  }
  return RC_OK;
}
