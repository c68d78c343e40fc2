// The case numbers of the vehicle-data rows a condition selects, for the
// duplicate checks of VIN and plate.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"

// Reads the KVRRKAFH rows of `clause` (values in it quoted with sql_Quote)
// in a read transaction of its own and joins their trimmed case numbers
// with ", " into *list; with `listed` > 0 only that many, followed once by
// ", ..." when there are more. 0, or the code of the failed start or read
// (*list then holds what was read before).
RC iden_CaseNumbersWhere(const std::string& clause, int listed, String* list);
