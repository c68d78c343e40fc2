// Month arithmetic on packed toolkit dates (year * 10000 + month * 100 +
// day) and the texts of build-period codes, for the case dialog.
#pragma once

#include <cstdint>

#include "platform/tools/tl_date.h"
#include "platform/tools/tl_string.h"

// Whole months from one date's month to the other's (days ignored).
std::uint16_t ut_MonthsBetween(const Date& from, const Date& to);
std::int32_t ut_YearsBetween(const Date& from, const Date& to);
// The date n months later; a day the month lacks moves back to its last day.
Date ut_AddMonths(const Date& date, std::int32_t months);
// "MM/YYYY" of a build-period code ((year - 1970) * 12 + month) * 10 + t;
// empty for 0 or less.
String ut_MonthCodeText(std::int32_t code);
