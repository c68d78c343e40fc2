// Price columns of a part-price row (KVRRDEPR): the price of column n, or of
// the nearest filled column when n is empty (lower columns first).
#pragma once

#include "base/ut_rc.h"

struct t_KVRRDEPR;

// Which of the row's two price sets: the normal prices DEPR_PREIS_1..10 or
// the second set DEPR_PREIS_GT_1..GT10. A lookup never falls into the other
// set.
enum class SklPriceSet { Normal, Second };

// Column n (1 to 10) of the set, falling back to n-1 .. 1, then n+1 .. 10.
// 0 with the price; 100 when every column of the set is NULL (price 0); 10
// for a missing row or price or a column outside 1 to 10 (price untouched).
RC skl_HoleDeprPreisFeld(const t_KVRRDEPR* row, SklPriceSet set, int n, double* price);
