// Stored passwords and the passwords of the built-in technical users.
//
// A password is stored in KBKB_PASSWORT as a salted one-way hash:
//   "$K1$" <iterations> "$" <salt> "$" <hash>
// with PBKDF2-HMAC-SHA256, a random 16-byte salt and a 32-byte hash, both in
// Base64 without padding (77 characters with 600000 iterations). A hash with
// fewer iterations than new ones get, and older rows that hold the password
// in clear or in the scrambled, time-stamped form (32, 48, 64 or 80 letters
// "A".."P"), are still accepted and are replaced by a new hash at the next
// successful logon. A hash whose iteration count is above
// BV_PBKDF2_MAX_ITERATIONS matches no password. Passwords are compared
// exactly.
//
// Installation settings in section "TBCV2" of the database client's INI file
// (cv2_sTbwinIni):
//   "SysUserPwd_<NAME>"  the hash of a built-in user's password; without it
//                        that user cannot log on;
//   "RootBaseText"       the base text from which the date-and-hour password
//                        of "ROOT" is derived; without it "ROOT" cannot log on.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

constexpr int BV_PBKDF2_ITERATIONS = 600000;
constexpr long BV_PBKDF2_MAX_ITERATIONS = 10000000;

enum class bv_PwdForm { Hashed, Scrambled, Clear };

// The form of a stored password text.
bv_PwdForm bv_StoredPasswordForm(const std::string& stored);

// A new salted hash of the password.
std::string bv_HashPassword(const std::string& password);

// True when the password matches the stored text in any of its forms.
bool bv_VerifyPassword(const std::string& stored, const std::string& password);

// True when a stored password should be replaced by a new hash at the next
// successful logon: it is no hash, or one with fewer iterations than new ones.
bool bv_NeedsRehash(const std::string& stored);

// Spends the time of one password check, so that a logon of an unknown user
// takes as long as one with a wrong password.
void bv_SpendVerifyTime(const std::string& password);

// The text to store for a record's password: a hash or a scrambled text stays
// as it is (a scrambled one is replaced at the next logon), a clear text is
// hashed.
std::string bv_PasswordForStorage(const std::string& recordText);

// The password of the built-in user "ROOT": 0 when it equals the password
// derived from the configured base text and the current local date and hour,
// else RC_BADPWD (also when no base text is configured).
RC BvlCheckRootPassword(const char* password);
// The derivation: character i of the base text raised by digit i of
// "%02d%02d%02d%02d" (year % 100, month, day, hour).
std::string bv_RootPassword(const std::string& baseText, int year, int month, int day, int hour);

// Built-in users other than "ROOT" (index of sb_SystemUsers): 0 when the
// password matches the configured hash, RC_BADPWD otherwise or when none is
// configured.
RC bv_CheckSystemUserPassword(int index, const char* password);
// True when the built-in user can log on at all: a hash is configured, or for
// "ROOT" a base text.
bool bv_IsSystemUserConfigured(int index);
// Stores the hash of a built-in user's password (not "ROOT"); an empty
// password removes it. True when written.
bool bv_SetSystemUserPassword(int index, const char* password);
