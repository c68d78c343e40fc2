#include "app/kx_dealers.h"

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
  return rc == RC_NOROW ? RC_OK : rc;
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
