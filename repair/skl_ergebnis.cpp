#include "repair/skl_ergebnis.h"

#include <cstdlib>
#include <cstring>

#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrktba.h"

namespace {

t_NdKVRRTab* Last(t_NdKVRRTab* n) {
  while (n && n->pNext) n = n->pNext;
  return n;
}

// Detaches the nodes after `last` (all of the list when null).
t_NdKVRRTab* Detach(t_NdKVRRTab** head, t_NdKVRRTab* last) {
  t_NdKVRRTab* first = last ? last->pNext : *head;
  if (!first) return nullptr;
  if (last) last->pNext = nullptr;
  else *head = nullptr;
  first->pPrev = nullptr;
  return first;
}

}  // namespace

t_SklErgebnisMarke skl_ErgebnisMarke(t_NdKVRRKAKT* tree) {
  t_SklErgebnisMarke mark;
  if (!tree) return mark;
  mark.tree = tree;
  mark.lastKadk = Last(tree->pHeads[GZ_KVRRKADK]);
  mark.lastKtba = Last(tree->pHeads[GZ_KVRRKTBA]);
  return mark;
}

void skl_ErgebnisZurueck(const t_SklErgebnisMarke& mark) {
  if (!mark.tree) return;
  if (t_NdKVRRTab* rows = Detach(&mark.tree->pHeads[GZ_KVRRKADK], mark.lastKadk)) gz_AZDelTree(rows);
  t_NdKVRRTab* blocks = Detach(&mark.tree->pHeads[GZ_KVRRKTBA], mark.lastKtba);
  for (t_NdKVRRTab* n = blocks; n; n = n->pNext) {
    if (!n->pData) continue;
    auto* row = static_cast<t_KVRRKTBA*>(n->pData);
    t_BlobValue v;
    std::memcpy(&v, &row->KTBA_TE, sizeof v);
    if (v.mode == BLOB_MEMORY && v.buffer) std::free(v.buffer);
  }
  if (blocks) gz_AZDelTree(blocks);
}
