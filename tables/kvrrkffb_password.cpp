// The operations of KVRRKFFB that move the password columns: each one runs
// the pattern's operation and encrypts or decrypts the two passwords on the
// way (see kvrrkffb_password.h).
#include "tables/kvrrkffb_password.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "base/ut_error.h"
#include "tables/kvrrkffb.h"
#include "tables/tab_module.h"

namespace {

constexpr const char* kPrefix = "{G}";
constexpr const char* kOlderPrefix = "{C}";
constexpr std::size_t kPrefixLength = 3;
constexpr std::size_t kNonceLength = 12;
constexpr std::size_t kTagLength = 16;
constexpr std::size_t kCheckLength = 4;
constexpr std::size_t kPasswordWidth = 500;
constexpr std::size_t kKeyLength = 32;

// The installation's key (new rows); none until one is set.
std::uint8_t g_key[kKeyLength] = {};
bool g_haveKey = false;
// The key an older installation set in its main INI file, for "{C}" rows.
std::uint8_t g_olderKey[kKeyLength] = {};
bool g_haveOlderKey = false;
// The compiled-in key of "{C}" rows written without a key of their own.
constexpr std::uint8_t kBuiltInKey[kKeyLength] = {0x3a, 0x91, 0x5c, 0x07, 0xe2, 0x48, 0xbd, 0x16, 0x7f, 0xc4, 0x29, 0x8e, 0x53, 0xa0, 0x6b, 0xf1,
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

namespace {

RC SetKey(const char* hexKey, const char* operation, std::uint8_t (&key)[kKeyLength], bool* have) {
  if (!hexKey) {
    ut_ParameterError("kvrrkffb", operation, __LINE__);
    return RC_PARAM;
  }
  std::vector<std::uint8_t> bytes;
  std::string text(hexKey);
  if (text.size() != 2 * kKeyLength || !FromHex(text, 0, bytes)) return RC_FAIL;
  std::memcpy(key, bytes.data(), kKeyLength);
  *have = true;
  OPENSSL_cleanse(bytes.data(), bytes.size());
  return RC_OK;
}

// AES-256-GCM of the data in place; the tag goes to `tag`.
bool Seal(const std::uint8_t* nonce, std::uint8_t* data, std::size_t size, std::uint8_t* tag) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0;
  bool ok = ctx != nullptr && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, g_key, nonce) == 1 &&
            EVP_EncryptUpdate(ctx, data, &n, data, static_cast<int>(size)) == 1 &&
            EVP_EncryptFinal_ex(ctx, data + n, &n) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagLength), tag) == 1;
  EVP_CIPHER_CTX_free(ctx);
  return ok;
}

// Decrypts in place; false when the tag does not match (wrong key or a
// changed value).
bool Open(const std::uint8_t* nonce, std::uint8_t* data, std::size_t size, const std::uint8_t* tag) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  std::uint8_t tagCopy[kTagLength];
  std::memcpy(tagCopy, tag, kTagLength);
  int n = 0;
  bool ok = ctx != nullptr && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, g_key, nonce) == 1 &&
            EVP_DecryptUpdate(ctx, data, &n, data, static_cast<int>(size)) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagLength), tagCopy) == 1 &&
            EVP_DecryptFinal_ex(ctx, data + n, &n) == 1;
  EVP_CIPHER_CTX_free(ctx);
  return ok;
}

// The password of a deflated text; false when it is none.
bool Inflate(const std::uint8_t* data, std::size_t size, std::string* text) {
  std::vector<char> plain(kPasswordWidth + 1);
  uLongf length = static_cast<uLongf>(plain.size());
  if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &length, data, static_cast<uLong>(size)) != Z_OK ||
      length > kPasswordWidth)
    return false;
  text->assign(plain.data(), length);
  // A password never holds a zero byte: such a result is no password of ours.
  return text->find('\0') == std::string::npos;
}

// A "{C}" value under one key.
bool OpenOlder(const std::uint8_t* key, std::vector<std::uint8_t> bytes, std::string* text) {
  std::uint8_t* data = bytes.data() + kNonceLength;
  const std::size_t size = bytes.size() - kNonceLength;
  kvrrkffb_ChaCha20(key, bytes.data(), 1, data, size);
  for (std::size_t i = size - kCheckLength; i < size; ++i)
    if (data[i] != 0) return false;
  return Inflate(data, size - kCheckLength, text);
}

}  // namespace

RC kvrrkffb_SetPasswordKey(const char* hexKey) {
  return SetKey(hexKey, "kvrrkffb_SetPasswordKey", g_key, &g_haveKey);
}

RC kvrrkffb_SetOlderPasswordKey(const char* hexKey) {
  return SetKey(hexKey, "kvrrkffb_SetOlderPasswordKey", g_olderKey, &g_haveOlderKey);
}

RC kvrrkffb_MakeKeyFile(const char* path) {
  if (!path) {
    ut_ParameterError("kvrrkffb", "kvrrkffb_MakeKeyFile", __LINE__);
    return RC_PARAM;
  }
  std::uint8_t key[kKeyLength];
  if (RAND_bytes(key, sizeof key) != 1) return RC_FAIL;
  std::string text;
  ToHex(key, sizeof key, text);
  OPENSSL_cleanse(key, sizeof key);
  text += '\n';
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return RC_FAIL;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  OPENSSL_cleanse(text.data(), text.size());
  if (!ok) {
    ::unlink(path);
    return RC_FAIL;
  }
  return RC_OK;
}

RC kvrrkffb_ReadKeyFile(const char* path, std::string* hexKey) {
  if (!path || !hexKey) {
    ut_ParameterError("kvrrkffb", "kvrrkffb_ReadKeyFile", __LINE__);
    return RC_PARAM;
  }
  const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? RC_NOROW : RC_FAIL;
  struct stat st {};
  char buffer[2 * kKeyLength + 2] = {};
  ssize_t n = -1;
  // Only a regular file of the running account, closed to every other one.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0)
    n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  OPENSSL_cleanse(buffer, sizeof buffer);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  std::vector<std::uint8_t> bytes;
  if (text.size() != 2 * kKeyLength || !FromHex(text, 0, bytes)) return RC_FAIL;
  *hexKey = text;
  return RC_OK;
}

bool kvrrkffb_Protect(const std::string& plain, std::string& stored) {
  if (!g_haveKey) return false;
  uLongf packed = compressBound(static_cast<uLong>(plain.size()));
  std::vector<std::uint8_t> data(packed, 0);
  if (compress2(data.data(), &packed, reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()),
                Z_BEST_COMPRESSION) != Z_OK ||
      packed > KFFB_DEFLATED_MAX)
    return false;
  data.resize(packed);
  std::uint8_t nonce[kNonceLength];
  std::uint8_t tag[kTagLength];
  if (RAND_bytes(nonce, sizeof nonce) != 1 || !Seal(nonce, data.data(), data.size(), tag)) return false;
  stored = kPrefix;
  ToHex(nonce, sizeof nonce, stored);
  ToHex(data.data(), data.size(), stored);
  ToHex(tag, sizeof tag, stored);
  return true;
}

std::string kvrrkffb_Recover(const std::string& stored) {
  std::vector<std::uint8_t> bytes;
  std::string text;
  if (stored.compare(0, kPrefixLength, kPrefix) == 0) {
    if (!g_haveKey || !FromHex(stored, kPrefixLength, bytes) || bytes.size() < kNonceLength + kTagLength)
      return stored;
    const std::size_t size = bytes.size() - kNonceLength - kTagLength;
    std::uint8_t* data = bytes.data() + kNonceLength;
    if (!Open(bytes.data(), data, size, data + size) || !Inflate(data, size, &text)) return stored;
    return text;
  }
  if (stored.compare(0, kPrefixLength, kOlderPrefix) == 0) {
    if (!FromHex(stored, kPrefixLength, bytes) || bytes.size() < kNonceLength + kCheckLength) return stored;
    if (g_haveOlderKey && OpenOlder(g_olderKey, bytes, &text)) return text;
    if (OpenOlder(kBuiltInKey, bytes, &text)) return text;
  }
  return stored;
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
