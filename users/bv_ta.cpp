#include "users/bv_ta.h"

#include "base/sb_sql.h"

bv_Ta::bv_Ta(std::int32_t db, std::int16_t level, bool inCaller) {
  m_start = sql_UseDb(db);
  if (m_start != RC_OK || inCaller) return;
  std::int32_t id = -1;
  m_start = sql_TaStartLevel(&id, level);
  if (m_start == RC_OK) m_taId = id;
}

bv_Ta::~bv_Ta() { Abort(); }

RC bv_Ta::Commit(const char* text) {
  if (m_taId < 0) return RC_OK;
  const RC rc = sql_TaCommit(m_taId, text);
  if (rc == RC_OK) m_taId = -1;
  return rc;
}

void bv_Ta::Abort() {
  if (m_taId < 0) return;
  (void)sql_TaAbort(m_taId);
  m_taId = -1;
}
