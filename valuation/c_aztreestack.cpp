#include "valuation/c_aztreestack.h"

#include <utility>

#include "casestore/c_qefnode.h"
#include "casestore/gz_alloc.h"

namespace {

void Reparent(t_NdKVRRKAKT* root, const t_NdKVRRKAKT* former) {
  for (std::uint16_t h = 0; h < root->nHeads && h < GZ_HEADS; ++h) {
    for (t_NdKVRRTab* node = root->pHeads[h]; node != nullptr; node = node->pNext) {
      if (node->pParent == reinterpret_cast<const t_NdKVRRTab*>(former)) {
        node->pParent = reinterpret_cast<t_NdKVRRTab*>(root);
      }
    }
  }
}

}  // namespace

void Kx_AzInhaltTauschen(t_NdKVRRKAKT* a, t_NdKVRRKAKT* b) {
  if (a == nullptr || b == nullptr || a == b) return;
  std::swap(a->pData, b->pData);
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h) std::swap(a->pHeads[h], b->pHeads[h]);
  std::swap(a->nHeads, b->nHeads);
  std::swap(a->sState, b->sState);
  Reparent(a, b);
  Reparent(b, a);
}

RC Kx_AzKopieren(const t_NdKVRRKAKT* tree, t_NdKVRRKAKT** copy) {
  *copy = nullptr;
  if (tree == nullptr) return RC_PARAM;
  c_QEFNODE holder;
  RC rc = sql_AZAllocStruct(copy, 0, 0);
  if (rc != RC_OK) return rc;
  holder.Init(*copy);
  holder.Copy(tree, *copy);
  rc = static_cast<RC>(holder.GetResult());
  if (rc != RC_OK) {
    holder.Release();
    *copy = nullptr;
    return rc;
  }
  (void)holder.Detach();
  return RC_OK;
}

c_AzTreeStack::~c_AzTreeStack() {
  while (!m_aLevels.empty()) (void)Pop(false);
}

RC c_AzTreeStack::Push(t_NdKVRRKAKT* tree) {
  if (tree == nullptr) return RC_OK;
  t_NdKVRRKAKT* copy = nullptr;
  const RC rc = Kx_AzKopieren(tree, &copy);
  if (rc != RC_OK) return rc;
  if (m_aLevels.empty()) m_pBase = tree;
  m_aLevels.push_back(copy);
  return RC_OK;
}

t_NdKVRRKAKT* c_AzTreeStack::Top() const { return m_aLevels.empty() ? m_pBase : m_aLevels.back(); }

t_NdKVRRKAKT* c_AzTreeStack::Pop(bool apply) {
  if (m_aLevels.empty()) return Top();
  t_NdKVRRKAKT* removed = m_aLevels.back();
  m_aLevels.pop_back();
  // The removed level's tree is freed anyway: exchanging it with the tree
  // below puts the changes in place without a copy that could fail.
  if (apply) Kx_AzInhaltTauschen(Top(), removed);
  gz_AZDelAZMemNode(removed, 0);
  return Top();
}

RC c_AzTreeStack::CopyInto(const t_NdKVRRKAKT* source, const std::vector<t_NdKVRRKAKT*>& targets) {
  std::vector<t_NdKVRRKAKT*> copies;
  RC rc = RC_OK;
  for (std::size_t i = 0; i < targets.size() && rc == RC_OK; ++i) {
    t_NdKVRRKAKT* copy = nullptr;
    rc = Kx_AzKopieren(source, &copy);
    if (rc == RC_OK) copies.push_back(copy);
  }
  if (rc == RC_OK) {
    for (std::size_t i = 0; i < targets.size(); ++i) Kx_AzInhaltTauschen(targets[i], copies[i]);
  }
  // After the exchange the copies hold the former contents.
  for (t_NdKVRRKAKT* copy : copies) gz_AZDelAZMemNode(copy, 0);
  return rc;
}

RC c_AzTreeStack::CommitAll() {
  if (m_aLevels.empty()) return RC_OK;
  std::vector<t_NdKVRRKAKT*> targets(m_aLevels.rbegin() + 1, m_aLevels.rend());
  if (m_pBase != nullptr) targets.push_back(m_pBase);
  return CopyInto(m_aLevels.back(), targets);
}

RC c_AzTreeStack::ResetAll() {
  if (m_pBase == nullptr || m_aLevels.empty()) return RC_OK;
  return CopyInto(m_pBase, m_aLevels);
}

c_AzTreeStack& kxg_GetAzTreeStack() {
  static c_AzTreeStack stack;
  return stack;
}
