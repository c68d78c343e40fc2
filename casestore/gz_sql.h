// The case lock in the case header row (KAKT_ZUG_SCHL: the holder's ticket,
// -1 when free), the document count of a case, and the case delete entry.
// Taking and releasing run in a level-3 transaction of their own behind
// "LOCK KVRRKAKT UPDATE", so test and change are one step for every
// workstation; the tests run in the caller's transaction. Every value goes
// to the database as a bound host value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

class Window;

// 0 taken; 123 held (also by the same ticket); 3 free but not taken; 100 no
// such case; or the code of a failed step.
RC sql_AZLock(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, const char* az);
// 0 released; 124 not locked; 123 held by another ticket (user 32767
// releases whoever holds it); 100 no such case; or a failed step's code.
RC sql_AZUnlock(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, const char* az);
// Takes every free case of the list in one transaction (a block reader
// takes a block's cases at once, with one commit instead of one per case):
// taken[i] is 1 for each case taken here. 0 also when some cases are held
// or missing (they stay 0); on a failed step none is taken and its code is
// returned.
RC sql_AZLockMany(std::int32_t connection, std::int32_t ticket, const std::vector<std::string>& azs,
                  std::vector<char>* taken);
// Releases the ticket's hold on every case of the list in one transaction;
// when that fails, case by case, so that one case never keeps another held.
void sql_AZUnlockMany(std::int32_t connection, std::int16_t userNo, std::int32_t ticket,
                      const std::vector<std::string>& azs);
// 0 the ticket holds the case, 123 another does, 124 free, or a failed
// step's code.
RC sql_AZCheckLock(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, const char* az);
// The holder's ticket (16-bit), -1 when free or unreadable; the holder's
// logon name into `name` (bounded by `size`) when given.
std::int16_t sql_AZGetLock(std::int32_t connection, const char* az, char* name, std::size_t size);
// The dealer number of the case without trailing blanks: 0, 100 when there
// is no such case, or the database's code.
RC sql_AZGetHaendler(std::int32_t connection, const char* az, std::string* dealer);
// Tells the user who holds the case (box 20500/3): 0 the current user, 123
// another, 124 free (no box). `taId` null: a level-1 transaction of its own.
RC gz_AZCheckLock(Window* parent, const char* az, char* name, std::int32_t* taId);
// Document rows (type D, names FA... or AP_...) of the case in that country
// and language; 0 when the query fails.
std::int32_t sql_AZCountDokumente(std::int32_t connection, const char* az, const char* country,
                                  const char* language);
