#include "valuation/kxver02_gegen.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "platform/sql/sql_client.h"

RC Kx_ReadAllAz(const char* ownCase, std::vector<std::string>* cases) {
  cases->clear();
  char az[13] = {};
  std::strncpy(az, ownCase != nullptr ? ownCase : "", 12);
  const t_HostVar in[] = {{az, HT_CHAR, -12, 0, nullptr}};
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  static std::int32_t cursor = 0;
  constexpr const char* kName = "KXVER02AZ";
  std::int32_t st = sqlc_OpenCursor(&cursor, kName,
                                    "SELECT KAAN_AZ FROM KVRRKAAN WHERE KAAN_AZ <> %s AND KAAN_ANW_KURZ = 'UQ  ' AND "
                                    "KAAN_AZ IN ( SELECT KAIB_AZ FROM KVRRKAIB WHERE KAIB_STATUS_KX IN ( 4 , 2 ) ) "
                                    "ORDER BY KAAN_AZ ",
                                    1, in);
  std::vector<std::string> found;
  while (st == 0) {
    char row[13] = {};
    const t_HostVar out[] = {{row, HT_CHAR, -12, 0, nullptr}};
    st = sqlc_Fetch(cursor, kName, 1, out);
    if (st != 0) break;
    std::string s(row);
    s.erase(s.find_last_not_of(' ') + 1);
    found.push_back(s);
  }
  rc = st == 100 ? RC_OK : sql_CheckError();
  (void)sqlc_CloseCursor(&cursor, kName);
  (void)sql_TaAbort(ta);
  if (rc == RC_OK) *cases = std::move(found);
  return rc;
}
