// Construction time and build year: the catalogue counts construction
// periods in tenths of a month since 1970 (((year - 1970) * 12 + month) * 10
// + tenth, days 1-3 tenth 0 ... days 28-31 tenth 9) and stores build years
// as 3000 minus the year.
#pragma once

#include <cstdint>

#include "platform/tools/tl_date.h"

// The construction time of a date; -1 for an invalid date.
std::int16_t ut_Date2ConstructionTime(const Date& date);
// The first day of the construction time's tenth; the empty date for 0 or less.
Date ut_ConstructionTime2Date(std::int16_t time);
// The stored build year of a year (below 50: 2000 + year, 50 to 99: 1900 +
// year); for stored values from 100 on its own inverse.
std::int16_t ut_Year2BuildYear(std::int16_t year);
