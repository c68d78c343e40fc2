// The workstation number of this installation, kept in the registry store
// under "CorvaneII\WorkStationId" (default value).
#pragma once

#include "base/ut_rc.h"

// Reads the number into ProgInfo.nStation: 0, or RC_FAIL when the key is
// missing (the number keeps its value), when the value is missing, or when it
// is not a decimal number from 0 to 32767 (the number is then 0; the last
// error text names the value).
RC SB_ReadRegStation();
