// The export targets' passwords (KFFB_PASSWORT, KFFB_PASSWORT_2) are stored
// protected: the module protects them on the way into a statement or a value
// list and recovers them on the way into a record, so that records always hold
// the plain password.
//
// Protected form: "{C}" followed by the hexadecimal digits of a random 12-byte
// nonce and of the ChaCha20 encryption of the deflated password followed by
// four zero bytes (the check that the key fits). A stored value of any other
// form, such as a password that an earlier installation stored in the clear,
// is read as it stands. The protected form must fit the column's 500
// characters: a password whose deflated form exceeds KFFB_DEFLATED_MAX bytes
// is refused; every password of up to KFFB_PASSWORD_FITS characters fits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/ut_rc.h"

constexpr const char* KFFB_KEY_SECTION = "TBCV2";
constexpr const char* KFFB_KEY_ENTRY = "PasswordKey";
constexpr std::size_t KFFB_DEFLATED_MAX = 232;
constexpr std::size_t KFFB_PASSWORD_FITS = 200;

// Sets the protection key from 64 hexadecimal digits (32 bytes, first byte
// first), as the installation's main INI file gives it under KFFB_KEY_ENTRY of
// section KFFB_KEY_SECTION. RC_FAIL for any other text (the key stays);
// RC_PARAM for null. Until it is called the module works with its default key.
RC kvrrkffb_SetPasswordKey(const char* hexKey);

// The protected form of a plain password; false when it is too long.
bool kvrrkffb_Protect(const std::string& plain, std::string& stored);
// The plain password of a stored value: a protected form is decrypted; any
// other value, and a protected form that the key does not open, stays as it is.
std::string kvrrkffb_Recover(const std::string& stored);

// ChaCha20 of RFC 8439: XORs `data` with the key stream from block `counter`.
void kvrrkffb_ChaCha20(const std::uint8_t key[32], const std::uint8_t nonce[12], std::uint32_t counter,
                       std::uint8_t* data, std::size_t size);
