#include "casestore/c_tascope.h"

#include <new>

#include "base/sb_sql.h"
#include "base/ut_trace.h"

namespace {
c_SharedTa* g_pSharedTa = nullptr;
}  // namespace

c_SharedTa* kxg_GetSharedTa() { return g_pSharedTa; }

c_TaScope::c_TaScope(std::int32_t givenTa, std::int16_t level) {
  if (g_pSharedTa) return;
  m_lGivenTa = givenTa;
  if (givenTa >= 0) return;
  auto* shared = new (std::nothrow) c_SharedTa;
  if (!shared) return;
  shared->level = level;
  const RC rc = sql_TaStartLevel(&shared->taId, level);
  shared->result = static_cast<std::int16_t>(rc);
  if (rc != RC_OK) shared->taId = -1;
  g_pSharedTa = ut_New(shared, __FILE__, __LINE__);
  m_bOwner = true;
}

c_TaScope::~c_TaScope() {
  if (!m_bOwner || !g_pSharedTa) return;
  c_SharedTa* shared = static_cast<c_SharedTa*>(ut_RemoveNewBlock(g_pSharedTa));
  if (shared->taId >= 0) {
    if (shared->result != 0) {
      (void)sql_TaAbort(shared->taId);
    } else if (sql_TaCommit(shared->taId, nullptr) != RC_OK) {
      // A commit that stays failed leaves the transaction open: end it.
      (void)sql_TaAbort(shared->taId);
    }
    shared->taId = -1;
  }
  delete shared;
  g_pSharedTa = nullptr;
}

bool c_TaScope::IsOk() const { return g_pSharedTa ? g_pSharedTa->taId >= 0 : m_lGivenTa >= 0; }

std::int16_t c_TaScope::GetResult() const { return g_pSharedTa ? g_pSharedTa->result : 2; }

std::int16_t c_TaScope::SetResult(std::int16_t result) {
  if (g_pSharedTa) g_pSharedTa->result = result;
  return GetResult();
}

std::int32_t c_TaScope::GetTaId() const {
  if (g_pSharedTa) return g_pSharedTa->taId;
  return m_lGivenTa >= 0 ? m_lGivenTa : -1;
}
