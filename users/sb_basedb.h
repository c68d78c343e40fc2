// The base library's small services that read the databases (the INI-only
// ones are in base/sb_base.h): database version, local currency and euro,
// the makes' euro flags, removing a workstation, platform or application from
// the installation's version tables, the count of other logged-on users,
// feature switches, user-group texts, the dealer date and the mail
// disclaimer.
//
// A transaction argument is the caller's open transaction id or null; with
// null the function reads in a level-1 transaction of its own that it aborts.
// Values found once are kept for the program run (see each function).
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

class Date;

// The database version number ("QEFM"/"VERSION"/"LNR" of user 0), kept once
// found; 0 when it cannot be read (then asked again on the next call).
std::int16_t gz_GetDbVersionNumber();

// Converts between "L" (local currency) and "E" (euro): 0, RC_FAIL for a pair
// that is neither, RC_PARAM for missing or unknown codes, RC_ZEROFACTOR for a
// factor of 0, or a database result of the factor's read.
RC IN_ConvertCurrency(double amount, double* out, const char* from, const char* to, std::int32_t* taId);
RC IN_ConvertCurrencyEx(double amount, double* out, const char* from, const char* to, std::int32_t* taId,
                        std::int16_t caching);
// Forgets the euro factor (a new installation or test).
void IN_ResetCurrencyCache();

// The make's euro flag as a one-character text: 0, RC_NOROW for an unknown
// make, RC_PARAM without a buffer. The makes are read once per run.
RC sb_GetMakeEuroFlag(std::int16_t make, char* buffer, std::size_t size, std::int32_t* taId);

struct t_WorkstationKey {
  std::int16_t nStation;
  std::int16_t nPlattform;
};
struct t_ApplicationKey {
  char szAnwKurz[5];
  std::int16_t nPlattform;
  std::int16_t nStation;
};

// Delete the rows of the workstation / platform / application in the
// caller's transaction: 0 (no rows is no failure) or the first failure.
RC IN_LoescheWorkstation(const t_WorkstationKey* key);
RC IN_LoeschePlattform(std::int16_t platform);
RC IN_LoescheApplication(const t_ApplicationKey* key);

// Number of other logged-on users (never below 0); 1 when it cannot look,
// 0 without a customer database.
std::int16_t IN_CountLoggedUsers(std::int32_t ownTicket);

// Feature switches read once from the parameters of "AL  ".
bool sb_IsDecEnabled(bool callerHasTa);
bool sb_IsVinActive(bool callerHasTa);
void sb_ResetFeatureSwitches();

// Text about the user groups (empty with at most one group).
std::string sb_GetUserGroupInfo(std::int32_t* taId);
// The user's group name for a dealer's master number, or "-".
std::string sb_GetUserGroupName(std::int16_t userNo, const char* stammNr, std::int32_t* taId, bool reload);

// The dealer date kept in the reference data for the dealer number (null:
// the installation's master number): true and the date set when found.
bool sb_GetDealerDate(Date* date, const char* dealerNo, std::int32_t* taId);

// Appends the installation's mail disclaimer to the mail text when the main
// INI file switches it on ([MAIL] KvrSmtp = 1).
void sb_AppendMailDisclaimer(std::string& mailText);
