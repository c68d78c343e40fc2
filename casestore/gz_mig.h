// A case tree brought into shape in memory: its case number in every row,
// its user references resolved against the installation's users, and the
// repair-calculation amounts converted between local currency and euro.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkbkb.h"

using gz_UserList = std::vector<std::unique_ptr<t_KVRRKBKB>>;

// Puts the first 12 characters of `newAz` (when given) into the header, trims
// the header's case number and writes it into the case-number column of
// every row of the tree (a nullable one gets its indicator set). Always 0.
RC sql_AZMigrate(t_NdKVRRKAKT* root, const char* newAz);
// Writes `az` into the case-number column of a row of list `head` (nothing
// for tables without one).
void gz_SetRowAz(std::uint16_t head, void* row, const char* az);

// Resolves the user references of the tree against the users (read in a
// level-1 transaction of its own).
RC AZ_MigrateBvID(t_NdKVRRKAKT* root);
// Resolves the two references of the case header against `users`, in the
// caller's transaction.
RC gz_MigrateHeaderUsers(t_NdKVRRKAKT* root, const gz_UserList& users);
// Resolves one pair in place. The indicators may be null.
RC MigrateBvId(const gz_UserList& users, std::int16_t* number, std::int16_t* numberInd, char* shortName,
               std::int16_t* shortInd, const char* masterNumber, bool inCallerTa);
// Whether the master number belongs to the installation: 1 yes, 0 no, -1
// unknown (the test could not run).
std::int16_t AZ_IsOwnMasterNumber(const char* masterNumber, bool inCallerTa);

// Converts the money columns of the repair-calculation rows: direction 1
// local currency to euro, else euro to local currency. The calculation row's
// currency marker KAIS_KZ_WAE tells the amounts' currency: amounts already
// in the target currency are not converted again, and a failure leaves every
// amount as it was. *changed (when given) is 1 when an amount changed.
RC mem_AZMigrateEuro_FI(t_NdKVRRKAKT* root, std::int32_t direction, std::int16_t* changed);
