// The outcome of every database statement as a result code: reads the
// client's status record after the statement, classifies it and reports
// errors and warnings.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

// Called for reported database errors and warnings with the error number and
// the message; true shows the error box, false suppresses it.
using sql_ErrorCallback = bool (*)(std::int32_t errorNumber, const std::string& message);

// The result code of the last statement: 0, RC_NOROW (status 100), RC_DBERR,
// RC_DBWARN, RC_DBCLASS1 to RC_DBCLASS3. Clears the last error text and sets
// the last error number (the negated status code) on every call; for
// RC_DBERR and RC_DBWARN (unless the status code is -1) stores the message as
// the last error text, asks the callback and, unless quiet or refused, shows
// the message in an error box.
RC sql_CheckError();

// Installs the callback (null removes it); returns the previous one.
sql_ErrorCallback sql_SetErrorCallback(sql_ErrorCallback callback);
