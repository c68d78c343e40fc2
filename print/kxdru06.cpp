#include "print/kxdru06.h"

#include <cstdlib>
#include <strings.h>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "store/sb_parm.h"
#include "tables/kvrrkdal.h"

bool IsFormulardruckTV() {
  utc_ApplParameter parameters(cv2_lDbIdDisk, 0, "UQ  ", 0);
  String value;
  if (!parameters.Read(&value, "FORMULARDRUCK", "AUSGABE")) return false;
  std::string text = value.Std();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return strcasecmp(text.c_str(), "TV") == 0;
}

bool ExistiertLayoutInDb(String layout, String query) {
  if (layout.Std() == res_String(4400, 154)) query = String(res_String(4977, 59));
  std::int32_t ta = 0;
  if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return false;
  t_KVRRKDAL row;
  (void)sql_KVRRKDAL_Init(&row);
  std::string clause = "WHERE KDAL_LAYOUT = ";
  sql_AppendQuoted(clause, layout.Std());
  clause += " AND KDAL_ABFRAGE = ";
  sql_AppendQuoted(clause, query.Std());
  const RC rc = sql_KVRRKDAL_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
  (void)sql_KVRRKDAL_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  std::free(row.KDAL_DATEN.buffer);
  return rc == RC_OK;
}
