// The shared transaction scope: operations that must run in one transaction
// are called both from code that holds one and from code that holds none. A
// scope works in the transaction its caller hands over, or in the program's
// one shared transaction, which the first scope that finds none opens.
//
// Only the scope that opened the shared transaction ends it: scopes made
// while it exists work in it and leave it open when they end, so an outer
// scope's later work stays in the same transaction. When the opening scope
// ends, the shared transaction is committed if its result is RC_OK and aborted
// otherwise (a failure stored by any scope aborts it).
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

// The program's one shared transaction (at most one exists).
struct c_SharedTa {
  std::int32_t taId = -1;
  std::int16_t level = 1;
  std::int16_t result = 3;
};
// The shared transaction, or null.
c_SharedTa* kxg_GetSharedTa();

class c_TaScope {
 public:
  // givenTa >= 0: work in the caller's transaction. Otherwise work in the
  // shared transaction, opening it at `level` when none exists.
  c_TaScope(std::int32_t givenTa, std::int16_t level);
  ~c_TaScope();
  c_TaScope(const c_TaScope&) = delete;
  c_TaScope& operator=(const c_TaScope&) = delete;

  // True when work can go on: a transaction to work in exists.
  bool IsOk() const;
  // The shared transaction's result; RC_CANCEL without one.
  std::int16_t GetResult() const;
  // Stores the result in the shared transaction; returns GetResult().
  std::int16_t SetResult(std::int16_t result);
  // The transaction to work in, -1 when none.
  std::int32_t GetTaId() const;

 private:
  std::int32_t m_lGivenTa = -1;
  bool m_bOwner = false;  // this scope opened the shared transaction
};
