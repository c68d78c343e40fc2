#include "casestore/kxg_bilder.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "base/utc_string.h"
#include "casestore/c_qefnode.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_aufruf.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrktav.h"
#include "tables/kvrrktvi.h"
#include "tables/kvrrktvl.h"

namespace {

bool InList(const t_NdKVRRTab* head, const t_NdKVRRTab* node) {
  for (const t_NdKVRRTab* n = head; n; n = n->pNext)
    if (n == node) return true;
  return false;
}

void Report(c_StringList* messages, const char* format, const char* name, const t_NdKVRRKAKT* tree,
            const std::string& reason) {
  if (!messages || !format) return;
  utc_String text;
  text.Printf(format, name, tree->pData ? tree->pData->KAKT_AZ : "", reason.c_str());
  (void)messages->Insert(text.GetStr());
}

std::string Reason(std::uint16_t item, std::int32_t number) {
  utc_String text;
  text.PrintfRes(4400, item, static_cast<int>(number));
  return text.Std();
}

// Walks the picture list and removes every picture the rule selects
// (counted from 1); the walk goes on with the node that followed it.
template <class Rule>
void RemovePictures(t_NdKVRRKAKT* tree, c_StringList* messages, const char* format, const std::string& reason,
                    Rule rule) {
  if (!tree) return;
  std::int32_t count = 0;
  t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKTVI];
  while (n) {
    t_NdKVRRTab* next = n->pNext;
    const t_KVRRKTVI* vi = gz_Row<t_KVRRKTVI>(n);
    ++count;
    if (vi && rule(*vi, count)) {
      Report(messages, format, vi->KTVI_NAME, tree, reason);
      Kxg_BildZuordnungenLoeschen(tree, vi->KTVI_LNR);
      if (!InList(tree->pHeads[GZ_KVRRKTVI], next)) next = nullptr;
    }
    n = next;
  }
}

void SwapRows(t_NdKVRRTab* a, t_NdKVRRTab* b) { std::swap(a->pData, b->pData); }

char LinkKind(const t_NdKVRRTab* n) {
  const t_KVRRKTVL* vl = gz_Row<t_KVRRKTVL>(n);
  return vl ? vl->KTVL_LFELD[0] : '\0';
}

}  // namespace

bool Kxg_BildZuordnungLoeschen(t_NdKVRRKAKT* tree, t_NdKVRRTab* assignment) {
  if (!tree || !InList(tree->pHeads[GZ_KVRRKTAV], assignment)) return false;
  const t_KVRRKTAV* av = gz_Row<t_KVRRKTAV>(assignment);
  const std::int32_t picture = av ? av->KTAV_KTVI_LNR : 0;
  int sharing = 0;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKTAV]; n; n = n->pNext)
    if (const t_KVRRKTAV* r = gz_Row<t_KVRRKTAV>(n); r && r->KTAV_KTVI_LNR == picture) ++sharing;
  (void)Kxg_AzAusKetteLoeschen(&tree->pHeads[GZ_KVRRKTAV], assignment);
  if (sharing == 1) {
    for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKTVI]; n;) {
      t_NdKVRRTab* next = n->pNext;
      if (const t_KVRRKTVI* r = gz_Row<t_KVRRKTVI>(n); r && r->KTVI_LNR == picture)
        (void)Kxg_AzAusKetteLoeschen(&tree->pHeads[GZ_KVRRKTVI], n);
      n = next;
    }
    for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKTVL]; n;) {
      t_NdKVRRTab* next = n->pNext;
      if (const t_KVRRKTVL* r = gz_Row<t_KVRRKTVL>(n); r && r->KTVL_KTVI_LNR == picture)
        (void)Kxg_AzAusKetteLoeschen(&tree->pHeads[GZ_KVRRKTVL], n);
      n = next;
    }
  }
  return true;
}

void Kxg_BildZuordnungenLoeschen(t_NdKVRRKAKT* tree, std::int32_t picture) {
  if (!tree) return;
  for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKTAV]; n;) {
    t_NdKVRRTab* next = n->pNext;
    if (const t_KVRRKTAV* r = gz_Row<t_KVRRKTAV>(n); r && r->KTAV_KTVI_LNR == picture) {
      (void)Kxg_BildZuordnungLoeschen(tree, n);
      if (!InList(tree->pHeads[GZ_KVRRKTAV], next)) next = tree->pHeads[GZ_KVRRKTAV];
    }
    n = next;
  }
}

void Kxg_BilderFremderAnwendungEntfernen(t_NdKVRRKAKT* tree, c_StringList* messages, const char* format) {
  if (!tree) return;
  const std::string reason = res_String(4400, 109);
  const t_NdKVRRTab* vi = tree->pHeads[GZ_KVRRKTVI];
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKTAV]; n; n = n->pNext) {
    const t_KVRRKTAV* r = gz_Row<t_KVRRKTAV>(n);
    if (r && std::strcmp(r->KTAV_ANW_KURZ, "UQ  ") != 0) {
      const t_KVRRKTVI* pic = gz_Row<t_KVRRKTVI>(vi);
      Report(messages, format, pic ? pic->KTVI_NAME : "?", tree, reason);
    }
    if (vi) vi = vi->pNext;
  }
  for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKTAV]; n;) {
    t_NdKVRRTab* next = n->pNext;
    const t_KVRRKTAV* r = gz_Row<t_KVRRKTAV>(n);
    if (r && std::strcmp(r->KTAV_ANW_KURZ, "UQ  ") != 0) (void)Kxg_BildZuordnungLoeschen(tree, n);
    n = next;
  }
}

void Kxg_BilderUeberGroesseEntfernen(t_NdKVRRKAKT* tree, std::int32_t limit, c_StringList* messages,
                                     const char* format) {
  RemovePictures(tree, messages, format, Reason(110, limit),
                 [&](const t_KVRRKTVI& vi, std::int32_t) { return vi.KTVI_ANZ_BYTES > limit; });
}

void Kxg_BilderUeberAnzahlEntfernen(t_NdKVRRKAKT* tree, std::int32_t maximum, c_StringList* messages,
                                    const char* format) {
  RemovePictures(tree, messages, format, Reason(111, maximum),
                 [&](const t_KVRRKTVI&, std::int32_t count) { return count > maximum; });
}

void Kxg_BilderFalschesFormatEntfernen(t_NdKVRRKAKT* tree, c_StringList* messages, const char* format) {
  RemovePictures(tree, messages, format, res_String(4400, 112),
                 [&](const t_KVRRKTVI& vi, std::int32_t) { return vi.KTVI_FORMAT != 3; });
}

void Kxg_BilderSortieren(t_NdKVRRKAKT* tree) {
  if (!tree) return;
  t_NdKVRRTab* first = tree->pHeads[GZ_KVRRKTVL];
  if (!first) return;
  if (LinkKind(first) != 'H')
    for (t_NdKVRRTab* n = first->pNext; n; n = n->pNext)
      if (LinkKind(n) == 'H') SwapRows(first, n);
  for (t_NdKVRRTab* pos = first; pos && pos->pNext; pos = pos->pNext) {
    const char kind = LinkKind(pos);
    if (kind == 'H' || kind == 'N') continue;
    for (t_NdKVRRTab* n = pos->pNext; n; n = n->pNext)
      if (LinkKind(n) == 'N') {
        SwapRows(pos, n);
        break;
      }
  }
  t_NdKVRRTab* cursor = tree->pHeads[GZ_KVRRKTVI];
  std::int32_t i = 0;
  for (const t_NdKVRRTab* link = first; link; link = link->pNext) {
    ++i;
    const t_KVRRKTVL* vl = gz_Row<t_KVRRKTVL>(link);
    if (!vl) continue;
    std::int32_t j = 0;
    for (t_NdKVRRTab* pic = tree->pHeads[GZ_KVRRKTVI]; pic && cursor; pic = pic->pNext) {
      ++j;
      const t_KVRRKTVI* vi = gz_Row<t_KVRRKTVI>(pic);
      if (!vi || vi->KTVI_LNR != vl->KTVL_KTVI_LNR) continue;
      if (j > i) {
        SwapRows(pic, cursor);
        cursor = cursor->pNext;
      } else if (j == i) {
        cursor = cursor->pNext;
      }
    }
  }
}
