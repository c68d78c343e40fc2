// The export targets' passwords (KFFB_PASSWORT, KFFB_PASSWORT_2) are stored
// encrypted: the module encrypts them on the way into a statement or a value
// list and decrypts them on the way into a record, so that records always
// hold the plain password.
//
// Stored form: "{G}" followed by the hexadecimal digits of a random 12-byte
// nonce, of the AES-256-GCM encryption of the deflated password and of the
// 16-byte tag, under the installation's own key. The key is made at random
// when an installation is created and kept in a file that only the
// installation's account can read (kvrrkffb_MakeKeyFile); without a key no
// password is stored.
//
// Rows of older installations hold the form "{C}" (ChaCha20 of the deflated
// password and four zero bytes, without a tag), encrypted under a key of the
// main INI file or the compiled-in key; they are still read, and take the new
// form when they are written again. A stored value of any other form, such as
// a password stored in the clear, or one that no key opens, is read as it
// stands. The stored form must fit the column's 500 characters: a password
// whose deflated form exceeds KFFB_DEFLATED_MAX bytes is refused; every
// password of up to KFFB_PASSWORD_FITS characters fits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/ut_rc.h"

constexpr const char* KFFB_KEY_SECTION = "TBCV2";
constexpr const char* KFFB_KEY_ENTRY = "PasswordKey";
constexpr const char* KFFB_KEY_FILE = "kx_password.key";
constexpr std::size_t KFFB_DEFLATED_MAX = 220;
constexpr std::size_t KFFB_PASSWORD_FITS = 200;

// Sets the installation's key from 64 hexadecimal digits (32 bytes, first
// byte first): new rows are encrypted under it. RC_FAIL for any other text
// (the key stays); RC_PARAM for null.
RC kvrrkffb_SetPasswordKey(const char* hexKey);

// Sets the key that an older installation configured in its main INI file
// (KFFB_KEY_ENTRY of KFFB_KEY_SECTION), for reading its rows of the older
// form; the same text rules as kvrrkffb_SetPasswordKey.
RC kvrrkffb_SetOlderPasswordKey(const char* hexKey);

// Makes a new random key and writes it as 64 hexadecimal digits into a new
// file that only its owner may read (created exclusively, never through a
// symbolic link): RC_OK; RC_FAIL when the file exists already, the random
// source fails or the file cannot be written (a half-written file is
// removed).
RC kvrrkffb_MakeKeyFile(const char* path);

// Reads the key of a key file into *hexKey: RC_OK; RC_NOROW when there is no
// such file; RC_FAIL when it is a symbolic link, no regular file, open to
// other accounts, or holds no key.
RC kvrrkffb_ReadKeyFile(const char* path, std::string* hexKey);

// The stored form of a plain password; false when it is too long or no
// installation key is set.
bool kvrrkffb_Protect(const std::string& plain, std::string& stored);
// The plain password of a stored value: a stored form is decrypted; any other
// value, and a stored form that no key opens, stays as it is.
std::string kvrrkffb_Recover(const std::string& stored);

// ChaCha20 of RFC 8439: XORs `data` with the key stream from block `counter`.
void kvrrkffb_ChaCha20(const std::uint8_t key[32], const std::uint8_t nonce[12], std::uint32_t counter,
                       std::uint8_t* data, std::size_t size);
