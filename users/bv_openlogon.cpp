#include "users/bv_openlogon.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <cstring>

#include "base/cv2_globals.h"
#include "tables/kvrrkxlg.h"
#include "tables/tab_schema.h"
#include "users/cv2_user.h"

namespace {

constexpr std::size_t kSecretBytes = BV_LOGON_SECRET_LENGTH / 2;

std::string Hex(const unsigned char* bytes, std::size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

bool IsSecret(const std::string& text) {
  if (text.size() != BV_LOGON_SECRET_LENGTH) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::string bv_LogonSecretHash(const std::string& secret) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(secret.data(), secret.size(), digest, &size, EVP_sha256(), nullptr) != 1) return std::string();
  return Hex(digest, size);
}

RC bv_OpenLogon(std::int16_t userNo, std::string* secret) {
  if (secret == nullptr) return RC_PARAM;
  unsigned char raw[kSecretBytes];
  if (RAND_bytes(raw, sizeof raw) != 1) return RC_FAIL;
  const std::string made = Hex(raw, sizeof raw);
  OPENSSL_cleanse(raw, sizeof raw);
  t_KVRRKXLG row;
  RC rc = sql_KVRRKXLG_Init(&row);
  if (rc != RC_OK) return rc;
  bv_SetText(row.KXLG_HASH, bv_LogonSecretHash(made));
  row.KXLG_BENU = userNo;
  // An installation made before open logons were kept gets their table now.
  rc = tab_CreateTableIfMissing(cv2_lDbIdDisk, "KVRRKXLG");
  if (rc == RC_OK) rc = sql_KVRRKXLG_Insert(cv2_lDbIdDisk, &row);
  if (rc == RC_OK) *secret = made;
  return rc;
}

RC bv_CheckOpenLogon(std::int16_t userNo, const std::string& secret) {
  if (!IsSecret(secret)) return RC_TICKET;
  t_KVRRKXLG row;
  RC rc = sql_KVRRKXLG_Init(&row);
  if (rc != RC_OK) return rc;
  const std::string hash = bv_LogonSecretHash(secret);
  bv_SetText(row.KXLG_HASH, hash);
  rc = sql_KVRRKXLG_Read(cv2_lDbIdDisk, &row);
  if (rc == RC_NOROW) return RC_TICKET;
  if (rc != RC_OK) return rc;
  // The key matched already; the stored hash is compared once more in
  // constant time, and it must be this user's logon.
  const bool same = std::strlen(row.KXLG_HASH) == hash.size() &&
                    CRYPTO_memcmp(row.KXLG_HASH, hash.data(), hash.size()) == 0;
  return same && row.KXLG_BENU == userNo ? RC_OK : RC_TICKET;
}

RC bv_CloseLogons(std::int16_t userNo) {
  char clause[64] = "";
  if (userNo != -1) std::snprintf(clause, sizeof clause, "WHERE KXLG_BENU=%d", userNo);
  const RC rc = sql_KVRRKXLG_CDelete(cv2_lDbIdDisk, clause);
  return rc_NoRowIsOk(rc);
}
