// Transaction bracket of the user functions: an operation that runs inside
// its caller's transaction uses it as it is; otherwise it begins one of its
// own on the customer database and ends it: committed by Commit, aborted when
// the bracket goes out of scope uncommitted.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

class bv_Ta {
 public:
  // Makes the connection current; unless inCaller, begins a transaction at
  // the level. Started() is the outcome (always 0 in the caller's).
  bv_Ta(std::int32_t db, std::int16_t level, bool inCaller);
  ~bv_Ta();
  bv_Ta(const bv_Ta&) = delete;
  bv_Ta& operator=(const bv_Ta&) = delete;

  RC Started() const { return m_start; }
  // Commits an own transaction (no-op in the caller's); its result.
  RC Commit(const char* text);
  // Aborts an own transaction now.
  void Abort();

 private:
  std::int32_t m_taId = -1;
  RC m_start = RC_OK;
};
