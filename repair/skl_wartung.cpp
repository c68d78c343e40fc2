#include "repair/skl_wartung.h"

#include <algorithm>
#include <vector>

#include "base/sb_sql.h"
#include "casestore/kxg_mwst.h"
#include "repair/skl_select.h"
#include "tables/kvrrdllp.h"
#include "tables/kvrrdwht.h"
#include "tables/kvrrdwty.h"
#include "tables/kvrrhtut.h"
#include "tables/kvrrxlko.h"

namespace {

// Sub-positions of a paint batch that cost the higher surcharge.
constexpr std::int32_t kSpecial[] = {107, 108, 109, 110, 120, 123, 500, 1310, 44210, 92003, 92100, 92103, 92233};

}  // namespace

RC skl_EffektiverUt(std::int32_t db, std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut,
                    std::int16_t* effective) {
  *effective = ut;
  t_KVRRXLKO constant;
  bool copies = false;
  const std::int16_t number = 159;
  RC rc = skl_Select(db, tab_KVRRXLKO, "WHERE XLKO_LNR = %s", {skl_BindShort(&number)}, &constant, [&]() -> RC {
    copies = constant.XLKO_WERT_ind == 0 && static_cast<int>(constant.XLKO_WERT) == 1;
    return RC_OK;
  });
  if (rc != RC_OK || !copies) return rc;
  const std::int16_t kind = fza;
  t_KVRRHTUT row;
  return skl_Select(db, tab_KVRRHTUT, "WHERE HTUT_FZA = %s AND HTUT_HST = %s AND HTUT_HT = %s AND HTUT_UT = %s",
                    {skl_BindShort(&kind), skl_BindShort(&hst), skl_BindShort(&ht), skl_BindShort(&ut)}, &row,
                    [&]() -> RC {
                      if (row.HTUT_UT_KOPIE_ind == 0) *effective = row.HTUT_UT_KOPIE;
                      return RC_OK;
                    });
}

RC skl_WartungstypDa(std::int32_t db, std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut,
                     std::int16_t buildPeriod) {
  std::int32_t ta = -1;
  RC rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  std::int16_t effective = ut;
  rc = skl_EffektiverUt(db, fza, hst, ht, ut, &effective);
  const std::int16_t kind = fza;
  struct t_Type {
    std::int16_t ht;
    std::int16_t lnr;
  };
  std::vector<t_Type> types;
  t_KVRRDWHT link;
  if (rc == RC_OK)
    rc = skl_Select(db, tab_KVRRDWHT,
                    "WHERE DWHT_FZA = %s AND DWHT_HST = %s AND DWHT_HT = %s ORDER BY DWHT_DWTY_HT, DWHT_DWTY_LNR",
                    {skl_BindShort(&kind), skl_BindShort(&hst), skl_BindShort(&ht)}, &link, [&]() -> RC {
                      types.push_back({link.DWHT_DWTY_HT, link.DWHT_DWTY_LNR});
                      return RC_OK;
                    });
  bool found = false;
  std::string bit;
  Kxg_BitKlausel(bit, "DWTY_UT_KO", effective);  // bits counted from 1
  for (const t_Type& t : types) {
    if (rc != RC_OK || found) break;
    t_KVRRDWTY type;
    rc = skl_Select(db, tab_KVRRDWTY,
                    "WHERE DWTY_FZA = %s AND DWTY_HST = %s AND DWTY_HT = %s AND DWTY_LNR = %s AND DWTY_BZ_VON <= %s "
                    "AND " + bit,
                    {skl_BindShort(&kind), skl_BindShort(&hst), skl_BindShort(&t.ht), skl_BindShort(&t.lnr),
                     skl_BindShort(&buildPeriod)},
                    &type, [&]() -> RC {
                      found = true;
                      return RC_NOROW;  // the first row is enough
                    });
  }
  (void)sql_TaAbort(ta);
  if (rc != RC_OK) return rc;
  return found ? RC_OK : RC_NOROW;
}

RC skl_ErschwernisLack(std::int32_t db, std::int32_t batchDvn, std::int8_t fza, const t_KVRRXLKO* constant,
                       char* marker, double* amount) {
  if (batchDvn <= 0 || !constant || constant->XLKO_WERT_MIN_ind != 0 || constant->XLKO_WERT_MAX_ind != 0 ||
      !marker || !amount)
    return RC_PARAM;
  *marker = ' ';
  *amount = 0;
  // Every sub-position counts: the list grows with the batch.
  std::vector<std::int32_t> subs;
  const std::int16_t kind = fza;
  t_KVRRDLLP row;
  const RC rc = skl_Select(db, tab_KVRRDLLP, "WHERE DLLP_FZA = %s AND DLLP_PARTIE_DVN = %s ORDER BY DLLP_UNTER_DVN",
                           {skl_BindShort(&kind), skl_BindInt(&batchDvn)}, &row, [&]() -> RC {
                             subs.push_back(row.DLLP_UNTER_DVN);
                             return RC_OK;
                           });
  if (!subs.empty()) *marker = 'P';
  if (rc != RC_OK) return rc;
  double sum = 0;
  for (std::int32_t sub : subs)
    sum += std::find(std::begin(kSpecial), std::end(kSpecial), sub) != std::end(kSpecial) ? constant->XLKO_WERT_MAX
                                                                                        : constant->XLKO_WERT_MIN;
  *amount = sum;
  return RC_OK;
}
