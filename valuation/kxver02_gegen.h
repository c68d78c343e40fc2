// The cases a counter-business vehicle can be taken from: the other cases
// of this program in status 4 or 2.
#pragma once

#include <string>
#include <vector>

#include "base/ut_rc.h"

// The case numbers (trimmed, in order) of the other used-vehicle cases in
// status 4 or 2; the own case number goes into the query as a bound value.
// 0, or the database's result (the list then empty).
RC Kx_ReadAllAz(const char* ownCase, std::vector<std::string>* cases);
