// The format switch and the creation-time memos.
#include "exchange/qef_switches.h"

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/sb_sql.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkvaa.h"

namespace {

constexpr std::time_t kKeep = 30 * 24 * 60 * 60;

// Whether a time lies 30 days or more before now.
bool IsOld(const t_DateTime& dt) {
  std::tm tm{};
  tm.tm_year = sqlt_DtGet(dt, DT_YY) - 1900;
  tm.tm_mon = sqlt_DtGet(dt, DT_MO) - 1;
  tm.tm_mday = sqlt_DtGet(dt, DT_DD);
  tm.tm_hour = sqlt_DtGet(dt, DT_HH);
  tm.tm_min = sqlt_DtGet(dt, DT_MI);
  tm.tm_sec = sqlt_DtGet(dt, DT_SS);
  tm.tm_isdst = -1;
  return std::mktime(&tm) + kKeep <= std::time(nullptr);
}

void Key(t_KVRRKVAA* row, const char* az) {
  (void)sql_KVRRKVAA_Init(row);
  std::snprintf(row->KVAA_AZ, sizeof row->KVAA_AZ, "%s", az);
  std::strcpy(row->KVAA_KZ_AEA, "X");
  std::memset(row->KVAA_KVR_STAMM, 0, sizeof row->KVAA_KVR_STAMM);
}

}  // namespace

bool qef_IsFmt2SwitchOn() {
  std::string value;
  (void)IN_GetPrivateProfileString("CV2_AUTO_IMP_EXP", "KXT2SWT", value, cv2_sIniFile.Std().c_str());
  return value == "3";
}

RC qef_SaveCreationMemo(const char* az, const t_DateTime& created) {
  if (!az || IsOld(created)) return RC_OK;
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  t_KVRRKVAA row;
  Key(&row, az);
  row.KVAA_ZP_AEA = created;
  rc = sql_KVRRKVAA_Insert(cv2_lDbIdDisk, &row);
  if (rc == RC_OK) return sql_TaCommit(ta, "qef_SaveCreationMemo");
  (void)sql_TaAbort(ta);
  return rc;
}

bool qef_ReadCreationMemo(const char* az, t_DateTime* created) {
  if (!az || !created) return false;
  t_KVRRKVAA row;
  Key(&row, az);
  if (sql_KVRRKVAA_Read(cv2_lDbIdDisk, &row) != RC_OK) return false;
  *created = row.KVAA_ZP_AEA;
  return true;
}

void qef_DeleteCreationMemo(const char* az) {
  if (!az) return;
  t_KVRRKVAA row;
  Key(&row, az);
  (void)sql_KVRRKVAA_Delete(cv2_lDbIdDisk, &row);
}

void qef_PurgeCreationMemos() {
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return;
  // The old memos first, then their deletion: no statement runs while the
  // cursor is open.
  std::vector<std::string> old;
  t_KVRRKVAA row;
  (void)sql_KVRRKVAA_Init(&row);
  RC rc = sql_KVRRKVAA_CRead(cv2_lDbIdDisk, " where KVAA_KZ_AEA = 'X' order by KVAA_ZP_AEA asc", &row);
  int fetched = 0;
  for (; rc == RC_OK; rc = sql_KVRRKVAA_CRead(cv2_lDbIdDisk, nullptr, &row)) {
    ++fetched;
    if (IsOld(row.KVAA_ZP_AEA)) old.emplace_back(row.KVAA_AZ);
  }
  (void)sql_KVRRKVAA_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  if (rc == RC_NOROW && fetched > 0) rc = RC_OK;
  for (const std::string& az : old) qef_DeleteCreationMemo(az.c_str());
  if (rc == RC_OK) (void)sql_TaCommit(ta, "qef_PurgeCreationMemos");
  else (void)sql_TaAbort(ta);
}

bool qef_SettleCreationTime(t_NdKVRRKAKT* tree, t_DateTime* remember) {
  t_NdKVRRTab* node = tree ? tree->pHeads[GZ_KVRRKAIS] : nullptr;
  auto* kais = node ? static_cast<t_KVRRKAIS*>(node->pData) : nullptr;
  if (!kais || !remember) return false;
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return false;
  t_KVRRKAIS stored;
  (void)sql_KVRRKAIS_Init(&stored);
  std::memcpy(stored.KAIS_AZ, kais->KAIS_AZ, sizeof stored.KAIS_AZ);
  t_DateTime memo;
  const bool hasMemo = qef_ReadCreationMemo(kais->KAIS_AZ, &memo);
  bool write = false;
  if (sql_KVRRKAIS_Read(cv2_lDbIdDisk, &stored) == RC_OK) {
    kais->KAIS_ZP_ERST_2 = stored.KAIS_ZP_ERST_2;
    write = !hasMemo;
  } else if (hasMemo) {
    kais->KAIS_ZP_ERST_2 = memo;
  } else {
    t_DateTime now;
    sqlt_DtNow(now, kais->KAIS_ZP_ERST_2.range ? kais->KAIS_ZP_ERST_2.range : DT_RANGE_YYMS);
    if (sqlt_DtCompare(kais->KAIS_ZP_ERST_2, now) > 0) kais->KAIS_ZP_ERST_2 = now;
    write = true;
  }
  (void)sql_TaAbort(ta);
  if (write) *remember = kais->KAIS_ZP_ERST_2;
  return write;
}
