#include "users/bv_password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/sb_scramble.h"
#include "base/ut_trace.h"
#include "users/cv2_user.h"

namespace {

constexpr const char kPrefix[] = "$K1$";
// New hashes take kIterations rounds; a stored count below it is rehashed at
// the next logon, one above kMaxIterations is refused (a crafted row must not
// make a logon compute for minutes).
constexpr int kIterations = BV_PBKDF2_ITERATIONS;
constexpr long kMaxIterations = BV_PBKDF2_MAX_ITERATIONS;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr const char kSection[] = "TBCV2";
constexpr const char kRootBaseKey[] = "RootBaseText";
constexpr std::size_t kRootBaseLength = 8;

std::string Base64(const unsigned char* bytes, int count) {
  std::string out(4 * ((count + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, count);
  out.resize(static_cast<std::size_t>(n));
  while (!out.empty() && out.back() == '=') out.pop_back();
  return out;
}

// Base64 of the PBKDF2 hash; the salt text itself is the salt input.
std::string Derive(const std::string& password, const std::string& salt, int iterations) {
  unsigned char hash[kHashBytes];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), kHashBytes, hash) != 1)
    return std::string();
  return Base64(hash, kHashBytes);
}

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Splits "$K1$<iter>$<salt>$<hash>"; false when the text has another shape
// or an iteration count above the bound.
bool SplitHash(const std::string& stored, int* iterations, std::string* salt, std::string* hash) {
  if (stored.compare(0, sizeof kPrefix - 1, kPrefix) != 0) return false;
  const std::size_t a = sizeof kPrefix - 1;
  const std::size_t b = stored.find('$', a);
  if (b == std::string::npos || b == a) return false;
  const std::size_t c = stored.find('$', b + 1);
  if (c == std::string::npos || c == b + 1 || c + 1 >= stored.size()) return false;
  for (std::size_t i = a; i < b; ++i)
    if (!std::isdigit(static_cast<unsigned char>(stored[i]))) return false;
  const long n = std::strtol(stored.substr(a, b - a).c_str(), nullptr, 10);
  if (b - a > 9 || n < 1 || n > kMaxIterations) return false;
  *iterations = static_cast<int>(n);
  *salt = stored.substr(b + 1, c - b - 1);
  *hash = stored.substr(c + 1);
  return true;
}

// The clear text of a scrambled, time-stamped password; false when the text
// is not one: 32 to 80 letters "A".."P" in steps of 16 whose first eight
// unscrambled characters are a hexadecimal stamp.
bool Unscrambled(const std::string& stored, std::string* clear) {
  const std::size_t n = stored.size();
  if (n < 32 || n > 80 || n % 16 != 0) return false;
  for (char c : stored)
    if (c < 'A' || c > 'P') return false;
  std::string text = stored;
  sb_Scramble(text, 0);
  if (text.size() < 8) return false;
  for (std::size_t i = 0; i < 8; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  *clear = text.substr(8);
  return true;
}

std::string SystemUserKey(int index) { return std::string("SysUserPwd_") + sb_SystemUsers[index].name; }

std::string ReadSetting(const std::string& key) {
  std::string value;
  IN_GetPrivateProfileString(kSection, key.c_str(), value, cv2_sTbwinIni.GetStr());
  return value;
}

}  // namespace

bv_PwdForm bv_StoredPasswordForm(const std::string& stored) {
  std::string clear;
  // A text with the hash prefix is a hash, also when it is malformed or its
  // count is out of bounds: it then matches no password, and is never taken
  // for a clear one.
  if (stored.compare(0, sizeof kPrefix - 1, kPrefix) == 0) return bv_PwdForm::Hashed;
  if (Unscrambled(stored, &clear)) return bv_PwdForm::Scrambled;
  return bv_PwdForm::Clear;
}

std::string bv_HashPassword(const std::string& password) {
  unsigned char raw[kSaltBytes];
  if (RAND_bytes(raw, kSaltBytes) != 1) return std::string();
  const std::string salt = Base64(raw, kSaltBytes);
  const std::string hash = Derive(password, salt, kIterations);
  if (hash.empty()) return std::string();
  return std::string(kPrefix) + std::to_string(kIterations) + "$" + salt + "$" + hash;
}

bool bv_VerifyPassword(const std::string& stored, const std::string& password) {
  int iterations = 0;
  std::string salt, hash, clear;
  if (bv_StoredPasswordForm(stored) == bv_PwdForm::Hashed) {
    if (!SplitHash(stored, &iterations, &salt, &hash)) return false;
    const std::string derived = Derive(password, salt, iterations);
    return !derived.empty() && SameText(derived, hash);
  }
  if (Unscrambled(stored, &clear)) return SameText(clear, password);
  return SameText(stored, password);
}

bool bv_NeedsRehash(const std::string& stored) {
  int iterations = 0;
  std::string salt, hash;
  return !SplitHash(stored, &iterations, &salt, &hash) || iterations < kIterations;
}

void bv_SpendVerifyTime(const std::string& password) {
  // A fixed salt: the result is thrown away, only the time counts.
  (void)Derive(password, "kx-no-such-user", kIterations);
}

std::string bv_PasswordForStorage(const std::string& recordText) {
  if (bv_StoredPasswordForm(recordText) != bv_PwdForm::Clear) return recordText;
  return bv_HashPassword(recordText);
}

std::string bv_RootPassword(const std::string& baseText, int year, int month, int day, int hour) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d%02d%02d%02d", year % 100, month % 100, day % 100, hour % 100);
  std::string expected;
  for (std::size_t i = 0; i < kRootBaseLength && i < baseText.size(); ++i)
    expected += static_cast<char>(baseText[i] + (digits[i] - '0'));
  return expected;
}

RC BvlCheckRootPassword(const char* password) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "BvlCheckRootPassword Entry");
  RC rc = RC_BADPWD;
  const std::string base = ReadSetting(kRootBaseKey);
  if (password != nullptr && base.size() >= kRootBaseLength) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string expected =
        bv_RootPassword(base, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour);
    if (SameText(expected, password)) rc = RC_OK;
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "BvlCheckRootPassword Exit, RC=%d", static_cast<int>(rc));
  return rc;
}

RC bv_CheckSystemUserPassword(int index, const char* password) {
  if (index <= SB_SYSTEM_USER_ROOT || index >= SB_SYSTEM_USER_COUNT || password == nullptr) return RC_BADPWD;
  const std::string stored = ReadSetting(SystemUserKey(index));
  // Only a hash is accepted here: a clear text in the INI file is no setting.
  if (bv_StoredPasswordForm(stored) != bv_PwdForm::Hashed) return RC_BADPWD;
  return bv_VerifyPassword(stored, password) ? RC_OK : RC_BADPWD;
}

bool bv_IsSystemUserConfigured(int index) {
  if (index == SB_SYSTEM_USER_ROOT) return ReadSetting(kRootBaseKey).size() >= kRootBaseLength;
  if (index < 0 || index >= SB_SYSTEM_USER_COUNT) return false;
  return bv_StoredPasswordForm(ReadSetting(SystemUserKey(index))) == bv_PwdForm::Hashed;
}

bool bv_SetSystemUserPassword(int index, const char* password) {
  if (index <= SB_SYSTEM_USER_ROOT || index >= SB_SYSTEM_USER_COUNT) return false;
  std::string value;
  if (password != nullptr && *password != '\0') {
    value = bv_HashPassword(password);
    if (value.empty()) return false;
  }
  return IN_WritePrivateProfileString(kSection, SystemUserKey(index).c_str(), value.c_str(),
                                      cv2_sTbwinIni.GetStr());
}
