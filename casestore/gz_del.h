// Deleting a case or one of its parts, with its pictures, and registering
// the deletion for the branch exchange. Runs in the caller's transaction; the
// caller commits on 0 and aborts otherwise. Every value goes into the clauses
// through sql_AppendQuoted.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

// Kind: 1 every part, 8 used-vehicle, 3 exhaust-emission test, 2 repair
// calculation; the general part goes with the last registration. `force`
// skips the rights test (callers from outside must not pass it); `keepLock`
// leaves a surviving case locked; `withPictures` 1 deletes the pictures of
// each deleted part. 0; 7 a part refused for lack of the right (the rest
// done, no log record); 3 a protected emission test; 123/124 lock not held;
// or a database failure.
RC sql_AZDel(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, std::int16_t kind, const char* az,
             std::int16_t force, std::int16_t keepLock, std::int16_t withPictures);
RC sql_AZDelKX(std::int32_t connection, const char* az, std::int16_t userNo, std::int16_t force);
RC sql_AZDelFI(std::int32_t connection, const char* az, std::int16_t userNo, std::int16_t force);
RC sql_AZDelFU(std::int32_t connection, const char* az);
RC sql_AZDelAllgem(std::int32_t connection, const char* az);
RC sql_AZDelMMA(std::int32_t connection, const char* az);
RC sql_AZDelMMB(std::int32_t connection, const char* az);
RC sql_AZDelMMG(std::int32_t connection, const char* az);
// The case's pictures for one application code.
RC sql_AZDelVI(std::int32_t connection, const char* az, const char* app);
// One picture out of a case (application null: "    "); the picture goes
// with its last assignment; the assignments of a case without registrations
// move to the blank case number.
RC sql_AZDelPic(const char* az, const char* masterNumber, std::int32_t pictureNo, const char* app);
RC sql_RegDelAZ(std::int32_t connection, const char* az);
