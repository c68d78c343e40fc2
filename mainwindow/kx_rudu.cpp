#include "mainwindow/kx_rudu.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_types.h"
#include "store/sb_parm.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkfff.h"

namespace {

constexpr const char* kGroup = "RUDU-MIGRATION";
constexpr const char* kKey = "RUDU-EXPORT 10-2004";

// Marks the sold cases in the open transaction; RC_OK or the first failure.
RC MarkSoldCases(std::int32_t db) {
  t_KVRRKAVE kave;
  (void)sql_KVRRKAVE_Init(&kave);
  RC rc = sql_KVRRKAVE_CRead(db, ", KVRRKAIB  where KAIB_AZ = KAVE_AZ AND KAIB_STATUS_KX = 3 ", &kave);
  std::vector<t_KVRRKFFF> rows;
  while (rc == RC_OK) {
    if (kave.KAVE_DATUM_VK_ind == 0) {
      t_KVRRKFFF f;
      (void)sql_KVRRKFFF_Init(&f);
      std::memcpy(f.KFFF_ANW_KURZ, "UQ  ", 5);
      std::strcpy(f.KFFF_KZ_OBJ_TYP, "K");
      // The case number as the case store keys the table (its deletion of a
      // case finds the row by the number itself, without padding).
      std::string az = kave.KAVE_AZ;
      while (!az.empty() && az.back() == ' ') az.pop_back();
      std::snprintf(f.KFFF_AZ_FZ_OBJ, sizeof f.KFFF_AZ_FZ_OBJ, "%s", az.c_str());
      f.KFFF_KFFB_LNR = KX_RUDU_TARGET;
      sqlt_DtInit(f.KFFF_ZP_VERSAND, DT_RANGE_YYMS);
      for (int unit : {DT_YY, DT_MO, DT_DD}) sqlt_DtSet(f.KFFF_ZP_VERSAND, unit, sqlt_DtGet(kave.KAVE_DATUM_VK, unit));
      f.KFFF_ZP_VERSAND_ind = 0;
      f.KFFF_BENU_GRP = 0;
      rows.push_back(f);
    }
    (void)sql_KVRRKAVE_Init(&kave);
    rc = sql_KVRRKAVE_CRead(db, nullptr, &kave);
  }
  (void)sql_KVRRKAVE_CRead(db, nullptr, nullptr);
  if (rc != RC_NOROW) return rc;
  // A case marked before gets the sale date as its sending time.
  for (t_KVRRKFFF& f : rows) {
    rc = sql_KVRRKFFF_Insert(db, &f);
    if (rc != RC_OK) rc = sql_KVRRKFFF_Update(db, &f);
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}

}  // namespace

RC Kx_RuduMigration() {
  std::int32_t done = 0;
  {
    utc_ApplParameter par(cv2_lDbIdDisk, 0, "UQ  ", 0);
    if (par.Read(&done, kGroup, kKey) && done != 0) return RC_OK;
  }
  const std::int32_t db = cv2_lDbIdDisk;
  RC rc = sql_UseDb(db);
  if (rc != RC_OK) return rc;
  std::int32_t ta = -1;
  rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  rc = MarkSoldCases(db);
  if (rc == RC_OK) rc = sql_TaCommit(ta, nullptr);
  if (rc != RC_OK) {
    (void)sql_TaAbort(ta);
    return rc;
  }
  utc_ApplParameter par(cv2_lDbIdDisk, 0, "UQ  ", 0);
  return par.Write(std::int32_t{1}, kGroup, kKey) ? RC_OK : RC_FAIL;
}
