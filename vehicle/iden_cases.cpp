#include "vehicle/iden_cases.h"

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "tables/kvrrkafh.h"

RC iden_CaseNumbersWhere(const std::string& clause, int listed, String* list) {
  *list = String();
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  t_KVRRKAFH row;
  (void)sql_KVRRKAFH_Init(&row);
  int count = 0;
  for (rc = sql_KVRRKAFH_CRead(cv2_lDbIdDisk, clause.c_str(), &row); rc == RC_OK;
       rc = sql_KVRRKAFH_CRead(cv2_lDbIdDisk, nullptr, &row)) {
    ++count;
    if (listed > 0 && count > listed) {
      list->Append(", ...");
      break;
    }
    String az(row.KAFH_AZ);
    az.EraseLeadingChars(' ');
    az.EraseTrailingChars(' ');
    if (!list->IsEmpty()) list->Append(", ");
    list->Append(az);
  }
  (void)sql_KVRRKAFH_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  return rc_NoRowIsOk(rc);
}
