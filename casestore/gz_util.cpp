// Marks, changed lists, nesting of the comparison-vehicle equipment rows, the
// case clause and the case store's log records.
#include "casestore/gz_util.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_seams.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkaaa.h"
#include "tables/kvrrkaab.h"

std::string gz_CaseClause(std::uint16_t head) {
  if (head == GZ_KVRRKFFF) return "WHERE KFFF_AZ_FZ_OBJ = %s AND KFFF_ANW_KURZ like 'UQ%' ";
  return std::string("WHERE ") + gz_HeadOf(head).azColumn + " = %s ";
}

void gz_AZSetMark(t_NdKVRRTab* first, std::int16_t mark) {
  for (t_NdKVRRTab* n = first; n; n = n->pNext) {
    for (std::uint16_t i = 0; i < n->nHeads && i < 1; ++i) gz_AZSetMark(n->pHeads[i], mark);
    n->sMark = mark;
  }
}

std::int16_t gz_AZListChanged(const t_NdKVRRTab* first) {
  if (!first) return 1;
  for (const t_NdKVRRTab* n = first; n; n = n->pNext)
    if (n->sState != GZ_STATE_CLEAN) return 1;
  return 0;
}

void KAABKAAA_2_Az(t_NdKVRRKAKT* root) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "KAABKAAA_2_Az Entry");
  if (root) {
    // Rows that belong to no comparison vehicle stay in the flat list (see
    // Az_KAAA_2_KAABKAAA); the nested rows go behind them.
    t_NdKVRRTab* tail = root->pHeads[GZ_KVRRKAAA];
    while (tail && tail->pNext) tail = tail->pNext;
    for (t_NdKVRRTab* b = root->pHeads[GZ_KVRRKAAB]; b; b = b->pNext) {
      if (b->nHeads < 1 || !b->pHeads[0]) continue;
      t_NdKVRRTab* first = b->pHeads[0];
      if (!tail) {
        root->pHeads[GZ_KVRRKAAA] = first;
        first->pPrev = nullptr;
      } else {
        tail->pNext = first;
        first->pPrev = tail;
      }
      tail = first;
      while (tail->pNext) tail = tail->pNext;
      b->pHeads[0] = nullptr;
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "KAABKAAA_2_Az Exit");
}

void Az_KAAA_2_KAABKAAA(t_NdKVRRKAKT* root) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Az_KAAA_2_KAABKAAA Entry");
  if (root) {
    t_NdKVRRTab*& flat = root->pHeads[GZ_KVRRKAAA];
    for (t_NdKVRRTab* b = root->pHeads[GZ_KVRRKAAB]; b; b = b->pNext) {
      const auto* ab = static_cast<const t_KVRRKAAB*>(b->pData);
      if (!ab || b->nHeads < 1) continue;
      t_NdKVRRTab* last = b->pHeads[0];
      while (last && last->pNext) last = last->pNext;
      for (t_NdKVRRTab* a = flat; a;) {
        t_NdKVRRTab* next = a->pNext;
        const auto* aa = static_cast<const t_KVRRKAAA*>(a->pData);
        if (aa && std::strcmp(aa->KAAA_AZ_ZUSATZ, ab->KAAB_AZ_ZUSATZ) == 0) {
          if (flat == a) flat = next;
          if (a->pPrev) a->pPrev->pNext = next;
          if (next) next->pPrev = a->pPrev;
          a->pPrev = last;
          a->pNext = nullptr;
          if (last) last->pNext = a;
          else b->pHeads[0] = a;
          last = a;
        }
        a = next;
      }
    }
    // Rows that match no comparison vehicle stay in the flat list, so that a
    // save writes them back instead of losing them.
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Az_KAAA_2_KAABKAAA Exit");
}

RC GemazLogText(std::int16_t type, const char* az, const std::string& text) {
  const RC rc = gz_CallSysLog(type, az ? az : "", text);
  if (rc != RC_OK && ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "GemazLog Folgende Syslog-Meldung konnte nicht geschrieben werden: %s",
                   text.c_str());
  return rc;
}
