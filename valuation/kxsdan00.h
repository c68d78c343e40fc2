// The residual-value equipment list (table KVRRKORA of the customer
// database): equipment numbers that every valuation marks with devaluation
// class 'R', per repair-side kind and make (0: all). Read whole, and written
// back whole in one transaction: either every row lands or none does.
#pragma once

#include <cstdint>
#include <vector>

#include "base/ut_rc.h"
#include "tables/kvrrkora.h"

// How a search row S relates to a row E of the list with the same number
// and text.
enum class t_SdanKonflikt : std::int8_t {
  Keiner = -1,   // no row relates
  Gleich = 0,    // same kind and make
  Gedeckt = 1,   // E applies to S's kind and make already
  Deckt = 2,     // S applies wider than E
};

// The first row of `list` (in its order) that relates to `row`, and how;
// *at receives its position (-1 for none).
t_SdanKonflikt Kx_SdanPruefeErgebnis(const t_KVRRKORA& row, const std::vector<t_KVRRKORA>& list, int* at);

// Every row of the table, in database order: RC_OK or the database result
// (the rows read before a failure stay).
RC Kx_SdanLeseKora(std::int32_t db, std::vector<t_KVRRKORA>* list);

// Replaces the table's rows by the list in one transaction: RC_OK after the
// commit; the first failing delete, insert or commit aborts the transaction
// and is returned, and the table stays as it was.
RC Kx_SdanSchreibeKora(std::int32_t db, std::vector<t_KVRRKORA> list);
