// Queued writes of a whole-case save. A case is written in one transaction
// that fails whole, so most of its writes need no answer of their own: in a
// gz_QueuedWrites scope they go to the server without waiting for it
// (sqlc_QueueWrites; on PostgreSQL one pipeline instead of a round trip a
// statement; SQLite answers at once as always). Statements whose answer the
// save uses (a duplicate key taken as "exists already", a row count) run in
// a gz_AnsweredWrites scope inside it. A queued write that failed loses the
// transaction: the save's result is the first failure, so the whole-case
// save syncs before its own result is decided.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

class gz_QueuedWrites {
 public:
  // Queues the writes that follow on `connection`'s current transaction.
  explicit gz_QueuedWrites(std::int32_t connection);
  // Stops queuing; what is still queued goes with the next call that waits
  // for an answer (the caller's commit or abort at the latest).
  ~gz_QueuedWrites();
  gz_QueuedWrites(const gz_QueuedWrites&) = delete;
  gz_QueuedWrites& operator=(const gz_QueuedWrites&) = delete;

  // `rc` when it is a failure already; else waits for what is queued: 0, or
  // the result code of the first queued write that failed.
  RC Sync(RC rc);
  std::int32_t Connection() const { return m_connection; }

 private:
  std::int32_t m_connection;
  gz_QueuedWrites* m_outer;
};

// Inside an open gz_QueuedWrites (else nothing), the writes of this scope
// answer at once. With `rc` given and 0, the queue is waited for first and
// its outcome stored there, so that a queued failure is never taken for the
// answer of a statement of this scope. Without, the statements carry the
// queue: a queued failure they meet stays the transaction's and is the
// result of the next Sync.
class gz_AnsweredWrites {
 public:
  explicit gz_AnsweredWrites(RC* rc = nullptr);
  ~gz_AnsweredWrites();
  gz_AnsweredWrites(const gz_AnsweredWrites&) = delete;
  gz_AnsweredWrites& operator=(const gz_AnsweredWrites&) = delete;

 private:
  gz_QueuedWrites* m_queued;  // the scope whose queuing this one pauses, or null
};
