// Queued writes of a whole-case save.
#include "casestore/gz_queue.h"

#include "base/sql_check.h"
#include "platform/sql/sql_client.h"

namespace {

gz_QueuedWrites* g_open = nullptr;  // the innermost open scope

// Sets the queuing of `connection`'s current transaction, leaving the current
// connection and the status record of the caller's last statement as they were.
void SetQueuing(std::int32_t connection, bool on) {
  const t_SqlStatus status = *sqlc_GetStatus();
  (void)sqlc_UseDb(connection);
  (void)sqlc_QueueWrites(on);
  if (status.dbId >= 0) (void)sqlc_UseDb(status.dbId);
  *sqlc_GetStatus() = status;
}

}  // namespace

gz_QueuedWrites::gz_QueuedWrites(std::int32_t connection) : m_connection(connection), m_outer(g_open) {
  g_open = this;
  SetQueuing(connection, true);
}

gz_QueuedWrites::~gz_QueuedWrites() {
  g_open = m_outer;
  // An inner scope on the same connection leaves the outer one queuing.
  if (m_outer == nullptr || m_outer->m_connection != m_connection) SetQueuing(m_connection, false);
}

RC gz_QueuedWrites::Sync(RC rc) {
  if (rc != RC_OK) return rc;
  (void)sqlc_UseDb(m_connection);
  (void)sqlc_SyncWrites();
  return sql_CheckError();
}

gz_AnsweredWrites::gz_AnsweredWrites(RC* rc) : m_queued(g_open) {
  if (m_queued == nullptr) return;
  if (rc != nullptr) *rc = m_queued->Sync(*rc);
  SetQueuing(m_queued->Connection(), false);
}

gz_AnsweredWrites::~gz_AnsweredWrites() {
  if (m_queued != nullptr) SetQueuing(m_queued->Connection(), true);
}
