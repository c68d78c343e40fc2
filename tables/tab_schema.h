// Schema creation from the table definitions: the same definitions that
// generate the access modules create the tables, so schema and code agree.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

// Creates every defined table of one database, "customer" (the
// installation's own data) or "reference" (the supplier's data), on the
// given connection, in table-name order. Runs in the caller's transaction
// (each statement on its own when none is open); stops at the first failure
// and returns its result. An unknown database name gives RC_PARAM.
RC tab_CreateSchema(std::int32_t connection, const char* database);

// Creates the defined table `table` (KVRRKXLG ...) on the connection when the
// database lacks it: a table that a later release added to an installation
// made before. RC_OK when it exists or was made; RC_PARAM for a name that is
// not defined.
RC tab_CreateTableIfMissing(std::int32_t connection, const char* table);
