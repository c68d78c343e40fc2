// The operations of KVRRKFFB that move the password columns: each one runs
// the pattern's operation and protects or recovers the two passwords on the
// way (see kvrrkffb_password.h).
#include "tables/kvrrkffb_password.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include <zlib.h>

#include "base/ut_error.h"
#include "tables/kvrrkffb.h"
#include "tables/tab_module.h"

namespace {

constexpr const char* kPrefix = "{C}";
constexpr std::size_t kPrefixLength = 3;
constexpr std::size_t kNonceLength = 12;
constexpr std::size_t kCheckLength = 4;
constexpr std::size_t kPasswordWidth = 500;

// The default key; an installation sets its own through the main INI file.
std::uint8_t g_key[32] = {0x3a, 0x91, 0x5c, 0x07, 0xe2, 0x48, 0xbd, 0x16, 0x7f, 0xc4, 0x29, 0x8e, 0x53, 0xa0, 0x6b, 0xf1,
                          0x04, 0xd7, 0x9a, 0x35, 0xee, 0x62, 0x1b, 0xc8, 0x87, 0x4d, 0xf0, 0x26, 0xb9, 0x13, 0x5e, 0xa4};

std::uint32_t Rotl(std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

void QuarterRound(std::uint32_t* s, int a, int b, int c, int d) {
  s[a] += s[b]; s[d] ^= s[a]; s[d] = Rotl(s[d], 16);
  s[c] += s[d]; s[b] ^= s[c]; s[b] = Rotl(s[b], 12);
  s[a] += s[b]; s[d] ^= s[a]; s[d] = Rotl(s[d], 8);
  s[c] += s[d]; s[b] ^= s[c]; s[b] = Rotl(s[b], 7);
}

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool FromHex(const std::string& text, std::size_t from, std::vector<std::uint8_t>& bytes) {
  if ((text.size() - from) % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = from; i < text.size(); i += 2) {
    int hi = HexDigit(text[i]);
    int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
  }
  return true;
}

void ToHex(const std::uint8_t* bytes, std::size_t size, std::string& text) {
  static const char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
}

struct Password {
  char* member;
  std::int16_t* indicator;
};

// The two password columns of a record.
void Passwords(t_KVRRKFFB& r, Password out[2]) {
  out[0] = {r.KFFB_PASSWORT, &r.KFFB_PASSWORT_ind};
  out[1] = {r.KFFB_PASSWORT_2, &r.KFFB_PASSWORT_2_ind};
}

// A copy of the record with both passwords protected; false (reported as a
// bad argument of the operation) when one of them is too long.
bool ProtectedCopy(const t_KVRRKFFB& record, t_KVRRKFFB& copy, const char* operation) {
  copy = record;
  Password p[2];
  Passwords(copy, p);
  for (const Password& pw : p) {
    if (*pw.indicator == -1) continue;
    std::string stored;
    if (!kvrrkffb_Protect(std::string(pw.member, strnlen(pw.member, kPasswordWidth)), stored)) {
      ut_ParameterError("kvrrkffb", operation, __LINE__);
      return false;
    }
    std::memset(pw.member, 0, kPasswordWidth + 1);
    std::memcpy(pw.member, stored.data(), stored.size());
  }
  return true;
}

void RecoverInRecord(t_KVRRKFFB& record) {
  Password p[2];
  Passwords(record, p);
  for (const Password& pw : p) {
    if (*pw.indicator == -1) continue;
    std::string plain = kvrrkffb_Recover(std::string(pw.member, strnlen(pw.member, kPasswordWidth)));
    std::memset(pw.member, 0, kPasswordWidth + 1);
    std::memcpy(pw.member, plain.data(), plain.size());
  }
}

}  // namespace

void kvrrkffb_ChaCha20(const std::uint8_t key[32], const std::uint8_t nonce[12], std::uint32_t counter,
                       std::uint8_t* data, std::size_t size) {
  std::uint32_t input[16] = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};
  for (int i = 0; i < 8; ++i) input[4 + i] = Le32(key + 4 * i);
  input[12] = counter;
  for (int i = 0; i < 3; ++i) input[13 + i] = Le32(nonce + 4 * i);
  for (std::size_t done = 0; done < size; done += 64) {
    std::uint32_t s[16];
    std::memcpy(s, input, sizeof s);
    for (int round = 0; round < 10; ++round) {
      QuarterRound(s, 0, 4, 8, 12);
      QuarterRound(s, 1, 5, 9, 13);
      QuarterRound(s, 2, 6, 10, 14);
      QuarterRound(s, 3, 7, 11, 15);
      QuarterRound(s, 0, 5, 10, 15);
      QuarterRound(s, 1, 6, 11, 12);
      QuarterRound(s, 2, 7, 8, 13);
      QuarterRound(s, 3, 4, 9, 14);
    }
    for (std::size_t i = 0; i < 64 && done + i < size; ++i) {
      std::uint32_t word = s[i / 4] + input[i / 4];
      data[done + i] ^= static_cast<std::uint8_t>(word >> (8 * (i % 4)));
    }
    ++input[12];
  }
}

RC kvrrkffb_SetPasswordKey(const char* hexKey) {
  if (!hexKey) {
    ut_ParameterError("kvrrkffb", "kvrrkffb_SetPasswordKey", __LINE__);
    return RC_PARAM;
  }
  std::vector<std::uint8_t> bytes;
  std::string text(hexKey);
  if (text.size() != 2 * sizeof g_key || !FromHex(text, 0, bytes)) return RC_FAIL;
  std::memcpy(g_key, bytes.data(), sizeof g_key);
  return RC_OK;
}

bool kvrrkffb_Protect(const std::string& plain, std::string& stored) {
  uLongf packed = compressBound(static_cast<uLong>(plain.size()));
  std::vector<std::uint8_t> data(packed + kCheckLength, 0);
  if (compress2(data.data(), &packed, reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()),
                Z_BEST_COMPRESSION) != Z_OK ||
      packed > KFFB_DEFLATED_MAX)
    return false;
  data.resize(packed + kCheckLength);
  std::fill(data.begin() + static_cast<std::ptrdiff_t>(packed), data.end(), 0);
  std::uint8_t nonce[kNonceLength];
  std::random_device random;
  for (std::uint8_t& b : nonce) b = static_cast<std::uint8_t>(random());
  kvrrkffb_ChaCha20(g_key, nonce, 1, data.data(), data.size());
  stored = kPrefix;
  ToHex(nonce, sizeof nonce, stored);
  ToHex(data.data(), data.size(), stored);
  return true;
}

std::string kvrrkffb_Recover(const std::string& stored) {
  std::vector<std::uint8_t> bytes;
  if (stored.compare(0, kPrefixLength, kPrefix) != 0 || !FromHex(stored, kPrefixLength, bytes) ||
      bytes.size() < kNonceLength + kCheckLength)
    return stored;
  std::uint8_t* data = bytes.data() + kNonceLength;
  std::size_t size = bytes.size() - kNonceLength;
  kvrrkffb_ChaCha20(g_key, bytes.data(), 1, data, size);
  for (std::size_t i = size - kCheckLength; i < size; ++i)
    if (data[i] != 0) return stored;
  std::vector<char> plain(kPasswordWidth + 1);
  uLongf length = static_cast<uLongf>(plain.size());
  if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &length, data, static_cast<uLong>(size - kCheckLength)) !=
          Z_OK ||
      length > kPasswordWidth)
    return stored;
  std::string text(plain.data(), length);
  // A password never holds a zero byte: such a result is no password of ours.
  if (text.find('\0') != std::string::npos) return stored;
  return text;
}

RC sql_KVRRKFFB_Read(std::int32_t connection, t_KVRRKFFB* record) {
  RC rc = tab_Read(tab_KVRRKFFB, connection, record);
  if (rc == RC_OK) RecoverInRecord(*record);
  return rc;
}

RC sql_KVRRKFFB_Var2Mem(t_KVRRKFFB* record) {
  RC rc = tab_Var2Mem(tab_KVRRKFFB, record);
  if (rc == RC_OK) RecoverInRecord(*record);
  return rc;
}

RC sql_KVRRKFFB_Var2MemBl1(t_KVRRKFFB* record) {
  RC rc = tab_Var2MemBl1(tab_KVRRKFFB, record);
  if (rc == RC_OK) RecoverInRecord(*record);
  return rc;
}

RC sql_KVRRKFFB_Var2MemBl2(t_KVRRKFFB* record) {
  RC rc = tab_Var2MemBl2(tab_KVRRKFFB, record);
  if (rc == RC_OK) RecoverInRecord(*record);
  return rc;
}

RC sql_KVRRKFFB_CRead(std::int32_t connection, const char* clause, t_KVRRKFFB* record) {
  RC rc = tab_CRead(tab_KVRRKFFB, connection, clause, record);
  if (rc == RC_OK && record) RecoverInRecord(*record);
  return rc;
}

RC sql_KVRRKFFB_CReadU(std::int32_t connection, const char* clause, t_KVRRKFFB* record) {
  RC rc = tab_CReadU(tab_KVRRKFFB, connection, clause, record);
  if (rc == RC_OK && record) RecoverInRecord(*record);
  return rc;
}

RC sql_KVRRKFFB_Mem2Var(t_KVRRKFFB* record) {
  if (!record) return tab_Mem2Var(tab_KVRRKFFB, record);
  t_KVRRKFFB copy;
  if (!ProtectedCopy(*record, copy, "sql_KVRRKFFB_Mem2Var")) return RC_PARAM;
  return tab_Mem2Var(tab_KVRRKFFB, &copy);
}

RC sql_KVRRKFFB_Insert(std::int32_t connection, t_KVRRKFFB* record) {
  if (!record) return tab_Insert(tab_KVRRKFFB, connection, record);
  t_KVRRKFFB copy;
  if (!ProtectedCopy(*record, copy, "sql_KVRRKFFB_Insert")) return RC_PARAM;
  return tab_Insert(tab_KVRRKFFB, connection, &copy);
}

RC sql_KVRRKFFB_Update(std::int32_t connection, t_KVRRKFFB* record) {
  if (!record) return tab_Update(tab_KVRRKFFB, connection, record);
  t_KVRRKFFB copy;
  if (!ProtectedCopy(*record, copy, "sql_KVRRKFFB_Update")) return RC_PARAM;
  return tab_Update(tab_KVRRKFFB, connection, &copy);
}

RC sql_KVRRKFFB_MakeTupel(const t_KVRRKFFB* record, char* buffer, std::int32_t size) {
  if (!record) return tab_MakeTupel(tab_KVRRKFFB, record, buffer, size);
  t_KVRRKFFB copy;
  if (!ProtectedCopy(*record, copy, "sql_KVRRKFFB_MakeTupel")) return RC_PARAM;
  return tab_MakeTupel(tab_KVRRKFFB, &copy, buffer, size);
}
