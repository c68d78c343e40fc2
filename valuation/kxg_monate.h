// Month arithmetic of valuation dates (packed yyyymmdd dates).
#pragma once

#include <cstdint>

// Months from d1 to d2, days ignored; negative when d2 is earlier.
std::int16_t Kxg_MonatsDifferenz(std::int32_t d1, std::int32_t d2);
// The reference-period code of a date for a year: ((year - 1970) x 12 + m) x 10
// with m the date's month in that year, 1 before it, 12 after it; 0 for an
// invalid date before 1970.
std::int16_t Kxg_Bezugszeitraum(std::int32_t date, std::int32_t year);
