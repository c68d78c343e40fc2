#include "base/sb_scramble.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <ctime>

#include "base/ut_error.h"
#include "base/ut_trace.h"

namespace {

constexpr std::size_t kKeyLength = 8;
constexpr std::size_t kStampLength = 8;
constexpr std::size_t kCrcBlock = 65535;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads exactly 2 * N hexadecimal digits into N bytes.
template <std::size_t N>
bool ParseHex(const char* text, std::array<unsigned char, N>& bytes) {
  for (std::size_t i = 0; i < N; ++i) {
    int hi = HexDigit(text[2 * i]);
    int lo = hi < 0 ? -1 : HexDigit(text[2 * i + 1]);
    if (lo < 0) return false;
    bytes[i] = static_cast<unsigned char>(hi * 16 + lo);
  }
  return text[2 * N] == '\0';
}

std::array<unsigned char, kKeyLength> DefaultKey() {
  std::array<unsigned char, kKeyLength> key{};
  ParseHex(SB_SCRAMBLE_KEY_DEFAULT, key);
  return key;
}

std::array<unsigned char, kKeyLength> g_key = DefaultKey();

}  // namespace

RC sb_SetScrambleKey(const char* hexKey) {
  if (hexKey == nullptr) {
    UT_PARAMETER_ERROR("sb_SetScrambleKey");
    return RC_PARAM;
  }
  std::array<unsigned char, kKeyLength> key{};
  if (!ParseHex(hexKey, key)) return RC_FAIL;
  g_key = key;
  return RC_OK;
}

void sb_LetterPairEncode(const unsigned char* bytes, std::size_t count, std::string& text) {
  text.clear();
  text.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    text += static_cast<char>('A' + (bytes[i] >> 4));
    text += static_cast<char>('A' + (bytes[i] & 0x0F));
  }
}

void sb_LetterPairDecode(const std::string& text, std::vector<unsigned char>& bytes) {
  bytes.assign(text.size() / 2, 0);
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    unsigned hi = (static_cast<unsigned char>(text[2 * k]) - 1u) & 0x0F;
    unsigned lo = (static_cast<unsigned char>(text[2 * k + 1]) - 1u) & 0x0F;
    bytes[k] = static_cast<unsigned char>(hi * 16 + lo);
  }
}

void sb_Scramble(std::string& text, std::int16_t mode) {
  if (mode != 0) {
    // The terminator is part of the buffer, so n is a multiple of 8 above L.
    std::size_t n = (text.size() + 1 + kKeyLength - 1) / kKeyLength * kKeyLength;
    std::vector<unsigned char> buffer(n, 0);
    for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<unsigned char>(text[i]);
    for (std::size_t i = 0; i < n; ++i) buffer[i] ^= g_key[i % kKeyLength];
    sb_LetterPairEncode(buffer.data(), n, text);
    return;
  }
  std::vector<unsigned char> buffer;
  sb_LetterPairDecode(text, buffer);
  std::size_t len = 0;
  for (std::size_t k = 0; k < buffer.size(); ++k) buffer[k] ^= g_key[k % kKeyLength];
  while (len < buffer.size() && buffer[len] != 0) ++len;
  text.assign(reinterpret_cast<const char*>(buffer.data()), len);
}

std::uint32_t sb_TickCount() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  auto ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(ms);
}

void sb_ScrambleStamped(std::string& text) {
  char stamp[kStampLength + 1];
  std::snprintf(stamp, sizeof stamp, "%08x", static_cast<unsigned>(sb_TickCount()));
  text.insert(0, stamp);
  sb_Scramble(text, 1);
}

bool sb_StampExpired(const std::string& stamp, std::uint32_t now, std::uint32_t maxAge) {
  std::array<unsigned char, 4> bytes{};
  if (stamp.size() != kStampLength || !ParseHex(stamp.c_str(), bytes)) return true;
  std::uint32_t then = static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
                       static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
  return static_cast<std::uint32_t>(now - then) > maxAge;
}

void sb_Unscramble(std::string& text, std::int16_t noAgeCheck, std::uint32_t maxAge) {
  sb_Scramble(text, 0);
  if (text.size() < kStampLength) {
    text.clear();
    return;
  }
  std::string stamp = text.substr(0, kStampLength);
  text.erase(0, kStampLength);
  if (noAgeCheck == 0 && sb_StampExpired(stamp, sb_TickCount(), maxAge)) text.clear();
}

std::string IN_CRCFile(const std::string& fileName) {
  uLong crc = crc32(0L, Z_NULL, 0);
  int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0 && flock(fd, LOCK_SH | LOCK_NB) != 0) {
    close(fd);
    fd = -1;
  }
  if (fd >= 0) {
    std::vector<unsigned char> block(kCrcBlock);
    for (;;) {
      ssize_t got = read(fd, block.data(), block.size());
      if (got <= 0) break;
      crc = crc32(crc, block.data(), static_cast<uInt>(got));
    }
    close(fd);  // also releases the lock
  }
  char text[16];
  std::snprintf(text, sizeof text, "%lX", static_cast<unsigned long>(crc));
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "IN_CRCFile Exit CRC-Wert=%lu, CRC-String=%s",
                   static_cast<unsigned long>(crc), text);
  }
  return text;
}
