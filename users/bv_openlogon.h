// Open logons: the secret that proves a logon when it is handed over to the
// program.
//
// The integer ticket of a user row (KBKB_ZUG_SCHL) equals the user number and
// marks the user's case locks; anyone can guess it. What the calling program
// hands over besides it is a secret made at random at the logon: 32 bytes
// from the operating system's random source, written as 64 hexadecimal
// digits. The database keeps only its SHA-256 hash, in KVRRKXLG beside the
// user number, from the logon to the user's logoff. Built-in users get such
// a secret as well; their numbers alone prove nothing.
//
// Invariants: a KVRRKXLG row exists only for a user who is logged on; a
// logoff, an unlock and the single-user logon remove the rows of the users
// they log off, in the same transaction.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

constexpr std::size_t BV_LOGON_SECRET_LENGTH = 64;

// Makes a new secret for the user and stores its hash, inside the caller's
// transaction: 0 and *secret, RC_FAIL when the random source fails, or a
// database result.
RC bv_OpenLogon(std::int16_t userNo, std::string* secret);

// 0 when the secret belongs to an open logon of the user, RC_TICKET when it
// does not (also for a text that is no secret at all), or a database result.
// Inside the caller's transaction.
RC bv_CheckOpenLogon(std::int16_t userNo, const std::string& secret);

// Removes the open logons of one user, or of every user for userNo -1, inside
// the caller's transaction; none counts as success.
RC bv_CloseLogons(std::int16_t userNo);

// SHA-256 of the secret as 64 lower-case hexadecimal digits.
std::string bv_LogonSecretHash(const std::string& secret);
