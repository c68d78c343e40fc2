// The maker's option codes (table KVRRHHAC) of equipment numbers of a
// vehicle type and build period: rows of the sub type, of the main type
// (sub type 0) and of the make (main type 0) all count, codes as the table
// lists them, comma-separated.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

// `numbers` is a comma-separated list of decimal equipment numbers; they go
// into the statement only after that check. With inTransaction the
// caller's transaction is used, else a read transaction of its own. 0 (also
// when no row matches); RC_PARAM for a key part or period of 0, an empty or
// malformed number list or no result; else the database's result (the
// codes read so far stay in *result).
RC GetPRCodes(std::uint8_t kind, std::int16_t maker, std::int16_t mainType, std::int16_t subType,
              std::int16_t buildPeriod, const std::string& numbers, std::string* result, bool inTransaction);
