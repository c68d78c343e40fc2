#include "valuation/kxsdan00.h"

#include <cstring>

#include "base/sb_sql.h"
#include "base/ut_error.h"

t_SdanKonflikt Kx_SdanPruefeErgebnis(const t_KVRRKORA& s, const std::vector<t_KVRRKORA>& list, int* at) {
  *at = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const t_KVRRKORA& e = list[i];
    if (e.KORA_RESTW_AV != s.KORA_RESTW_AV || std::strncmp(e.KORA_BENN, s.KORA_BENN, 120) != 0) continue;
    const int kE = e.KORA_FZA, mE = e.KORA_HST, kS = s.KORA_FZA, mS = s.KORA_HST;
    t_SdanKonflikt result = t_SdanKonflikt::Keiner;
    if (kE == 0 && mE == 0)
      result = t_SdanKonflikt::Gedeckt;
    else if (kS == 0 && mS == 0)
      result = t_SdanKonflikt::Deckt;
    else if (kE == 0 && mE == mS)
      result = t_SdanKonflikt::Gedeckt;
    else if (kS == 0 && mE == mS)
      result = t_SdanKonflikt::Deckt;
    else if (mE == 0 && kE == kS)
      result = t_SdanKonflikt::Gedeckt;
    else if (mS == 0 && kE == kS)
      result = t_SdanKonflikt::Deckt;
    else if (kE == kS && mE == mS)
      result = t_SdanKonflikt::Gleich;
    if (result != t_SdanKonflikt::Keiner) {
      *at = static_cast<int>(i);
      return result;
    }
  }
  return t_SdanKonflikt::Keiner;
}

RC Kx_SdanLeseKora(std::int32_t db, std::vector<t_KVRRKORA>* list) {
  t_KVRRKORA row;
  (void)sql_KVRRKORA_Init(&row);
  RC rc = sql_KVRRKORA_CRead(db, "", &row);
  for (; rc == RC_OK; rc = sql_KVRRKORA_CRead(db, nullptr, &row)) list->push_back(row);
  (void)sql_KVRRKORA_CRead(db, nullptr, nullptr);
  return rc_NoRowIsOk(rc);
}

RC Kx_SdanSchreibeKora(std::int32_t db, std::vector<t_KVRRKORA> list) {
  std::int32_t ta = -1;
  RC rc = sql_UseDb(db);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  rc = ut_BusyEnter(0);
  if (rc != RC_OK) {
    (void)sql_TaAbort(ta);
    return rc;
  }
  rc = rc_NoRowIsOk(sql_KVRRKORA_CDelete(db, ""));  // an empty table has nothing to delete
  for (std::size_t i = 0; i < list.size() && rc == RC_OK; ++i) rc = sql_KVRRKORA_Insert(db, &list[i]);
  (void)ut_BusyLeave();
  if (rc == RC_OK) rc = sql_TaCommit(ta, nullptr);
  // A failed commit leaves the transaction open: end it without the rows.
  if (rc != RC_OK) (void)sql_TaAbort(ta);
  return rc;
}
