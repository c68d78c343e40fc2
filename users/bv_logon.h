// The logon protocol: login name and password checked against the user table
// KVRRKBKB or the built-in technical users, the ticket that marks a user as
// logged on, the release of the case locks of a ticket, logoff, new users,
// user lists; and taking over the user that the calling program hands over.
//
// Invariants: a user row is logged off (KBKB_ZUG_SCHL = -1) or logged on
// (KBKB_ZUG_SCHL = its ticket, the user number). Logon and logoff each run in
// one level-3 transaction, so the test of the ticket and the write that sets
// it cannot be separated; a failed logon writes nothing. A logon and a logoff
// free every case whose KAKT_ZUG_SCHL holds the user's ticket. No password
// reaches a trace: the trace shows one "*" per character.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "tables/kvrrkbkb.h"

class cv2_USER;
class Window;

// Logon of name and password inside the caller's transaction: 0 logged on,
// RC_NOUSER, RC_BADPWD, RC_INACTIVE, RC_USERREAD, RC_LOGGEDON, or a database
// result. On success *ticket is the ticket and record->KBKB_BENU the user.
RC BvlLogonUser(std::int32_t* ticket, t_KVRRKBKB* record, const char* loginName, const char* password,
                const char* newPassword);

// True on a terminal server or when KVRRKVDP does not hold exactly one row.
bool IsMultiUser();

// Logoff inside the caller's transaction: the user's ticket -1, every case
// lock of the ticket freed and the user's open logons closed (a built-in user:
// only the open logons). On success both variables become -1.
RC BvlLogoffUser(std::int32_t* ticket, std::int16_t* userNo);

// Frees every case lock of the ticket (KAKT_ZUG_SCHL = -1), in the caller's
// transaction; no case locked counts as success.
RC bv_FreeCaseLocks(std::int32_t ticket);

// Inserts the user with the next free user number (2 on an empty table, never
// 32700 or above) in the caller's transaction; the record receives it.
RC BvlAddUser(t_KVRRKBKB* record);

// Every user row ordered by the column (a name from the program, never from
// input), in an own level-1 transaction when *ownTa is set. RC_PARAM without
// a list.
RC BV_GetUserList(std::vector<std::unique_ptr<t_KVRRKBKB>>* list, const std::int16_t* ownTa,
                  const char* sortColumn);

// 0, or RC_FAIL at the first character outside the allowed set.
RC BV_CheckUserID(const char* loginName);

// 0 when a user with the record's login name, short name or personnel number
// exists; otherwise RC_FAIL when the personnel number was tested, else
// RC_NOROW.
RC sql_CheckForNew(const t_KVRRKBKB* record);

// Item of string list 22410 for a logon result; an unknown name and a wrong
// password share one.
std::uint16_t bv_LogonTextItem(RC rc);

// The user globals of a logged-on user: cv2_sLogonUser, cv2_lCurrentTicket,
// cv2_nCurrentUser, cv2_nCurrentUserGroup from the user (built-in users:
// their name, ticket and number, group 0), then master number and dealer
// number from the dealer row of the user group. Inside the caller's
// transaction.
void bv_SetUserGlobals(const cv2_USER& user);

// Makes the user handed over by the calling program the current user. The
// handed-over user number, ticket and logon secret are accepted only when:
// - an ordinary user: its row exists, is active ("A") and its KBKB_ZUG_SCHL
//   is not -1 and equals the handed-over ticket (the calling program logged
//   it on and handed over that logon's ticket);
// - a built-in user: the ticket equals its ticket and its logon is configured
//   for the installation (bv_IsSystemUserConfigured);
// - and in both cases the secret belongs to an open logon of that user
//   (bv_openlogon.h).
// Otherwise RC_TICKET (RC_NOUSER for an unknown number), and no user becomes
// current. On success *current owns the new user object (registered with the
// memory trace) and the globals are set; the level-3 transaction is
// committed, its result returned.
RC BvlLogonHandedOver(std::unique_ptr<cv2_USER>* current, std::int16_t userNo, std::int32_t ticket,
                      const std::string& secret);

// True when a user with that login name (quoted) exists, is not retired and
// is logged on.
bool sb_CheckUserLogin(const char* loginName, std::int16_t inTransaction);

// Makes the named user current after checking its password (the same rules
// as the logon, without taking a ticket): RC_NOUSER, RC_INACTIVE, RC_BADPWD,
// a database result, or RC_OK and *current replaced and the globals set.
RC sb_SwitchUser(std::unique_ptr<cv2_USER>* current, const char* loginName, const char* password);
