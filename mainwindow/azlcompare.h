// The case list's sort comparison by up to three columns, and the check
// whether a case can be opened now.
#pragma once

#include <cstdint>

#include "mainwindow/azl_row.h"

// The sort settings AzListCompare uses from now on (the main window's
// options; the record must outlive its use). Null puts back the settings of
// a user without stored options: case number ascending on every level.
void AzListSetSortSettings(const t_AzlSortSettings* settings);

// Compare function of the case-list sort (ut_qsortList): two t_AzlRow,
// -1 when a comes first, 1 when b does, 0 when equal. AzListCompareLevel at
// level 0.
int AzListCompare(const void* a, const void* b);

// Compares by the column of the sort level (inverted once when the level is
// descending); a tie goes on to the next level whose column differs from the
// one before it, and past level 2 to the case numbers. Level 3 or more
// compares the case numbers alone.
int AzListCompareLevel(const t_AzlRow* a, const t_AzlRow* b, std::int16_t level);

// True when the indicator is 0 (a value) and bit `bit` of value is set.
bool ut_TestFlagBit(std::int16_t bit, std::int32_t value, std::int16_t indicator);

// 1 when the case cannot be opened now: its header row cannot be read (no
// such case, a database error) or a user holds its lock ticket; else 0.
std::int16_t AzIsBusy(const char* az);
