#include "repair/skl_depr.h"

#include <cstring>

#include "tables/kvrrdepr.h"

namespace {

// The value and indicator of column n of a set. The record is packed: the
// members are copied, never referenced.
bool Column(const t_KVRRDEPR& r, SklPriceSet set, int n, double* value) {
  double v = 0;
  std::int16_t ind = -1;
#define SKL_COL(k, col) \
  case k: v = r.col; ind = r.col##_ind; break;
  if (set == SklPriceSet::Normal) {
    switch (n) {
      SKL_COL(1, DEPR_PREIS_1) SKL_COL(2, DEPR_PREIS_2) SKL_COL(3, DEPR_PREIS_3) SKL_COL(4, DEPR_PREIS_4)
      SKL_COL(5, DEPR_PREIS_5) SKL_COL(6, DEPR_PREIS_6) SKL_COL(7, DEPR_PREIS_7) SKL_COL(8, DEPR_PREIS_8)
      SKL_COL(9, DEPR_PREIS_9) SKL_COL(10, DEPR_PREIS_10)
      default: break;
    }
  } else {
    switch (n) {
      SKL_COL(1, DEPR_PREIS_GT_1) SKL_COL(2, DEPR_PREIS_GT_2) SKL_COL(3, DEPR_PREIS_GT_3)
      SKL_COL(4, DEPR_PREIS_GT_4) SKL_COL(5, DEPR_PREIS_GT_5) SKL_COL(6, DEPR_PREIS_GT_6)
      SKL_COL(7, DEPR_PREIS_GT_7) SKL_COL(8, DEPR_PREIS_GT_8) SKL_COL(9, DEPR_PREIS_GT_9)
      SKL_COL(10, DEPR_PREIS_GT10)
      default: break;
    }
  }
#undef SKL_COL
  if (ind != 0) return false;
  *value = v;
  return true;
}

}  // namespace

RC skl_HoleDeprPreisFeld(const t_KVRRDEPR* row, SklPriceSet set, int n, double* price) {
  if (!row || !price || n < 1 || n > 10) return RC_PARAM;
  *price = 0;
  for (int k = n; k >= 1; --k)
    if (Column(*row, set, k, price)) return RC_OK;
  for (int k = n + 1; k <= 10; ++k)
    if (Column(*row, set, k, price)) return RC_OK;
  *price = 0;
  return RC_NOROW;
}
