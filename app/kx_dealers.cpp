#include "app/kx_dealers.h"

#include <string>

#include "app/cv2_application.h"
#include "base/cv2_globals.h"
#include "base/sb_sql.h"

namespace {

// Reads every row of a table through its cursor; 0 when the end was reached.
template <class Row>
RC ReadAll(RC (*init)(Row*), RC (*cread)(std::int32_t, const char*, Row*), std::vector<Row>* rows) {
  Row row;
  (void)init(&row);
  RC rc = cread(cv2_lDbIdDisk, "", &row);
  while (rc == RC_OK) {
    rows->push_back(row);
    rc = cread(cv2_lDbIdDisk, nullptr, &row);
  }
  return rc_NoRowIsOk(rc);
}

}  // namespace

c_kxgFilialenHaendler::c_kxgFilialenHaendler() {
  std::int32_t taId = -1;
  m_rc = sql_UseDb(cv2_lDbIdDisk);
  if (m_rc == RC_OK) m_rc = sql_TaStartLevel(&taId, 1);
  if (m_rc != RC_OK) return;
  m_rc = ReadAll<t_KVRRKBFI>(&sql_KVRRKBFI_Init, &sql_KVRRKBFI_CRead, &m_branches);
  if (m_rc == RC_OK) m_rc = ReadAll<t_KVRRKVHE>(&sql_KVRRKVHE_Init, &sql_KVRRKVHE_CRead, &m_dealers);
  (void)sql_TaAbort(taId);
}

c_kxgFilialenHaendler::~c_kxgFilialenHaendler() = default;

RC kx_ReadDealerCompany(String* name) {
  *name = String();
  // The group number is the program's own integer, so the clause carries no outside text.
  const std::string clause = cv2_nUserGroups > 1 ? "where KVHE_BENU_GRP=" + std::to_string(cv2_nCurrentUserGroup)
                                                 : std::string("where KVHE_LNR=1");
  std::int32_t taId = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&taId, 1);
  if (rc != RC_OK) return rc;
  t_KVRRKVHE row;
  (void)sql_KVRRKVHE_Init(&row);
  rc = sql_KVRRKVHE_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
  (void)sql_KVRRKVHE_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  (void)sql_TaAbort(taId);
  if (rc == RC_OK && row.KVHE_FIRMA_ind >= 0) {
    *name = String(row.KVHE_FIRMA);
    name->EraseTrailingChars(' ');
  }
  return rc;
}
