#include "repair/skl_kadksuche.h"

#include <cstring>
#include <string>

#include "casestore/gz_casetree.h"
#include "tables/kvrrkadk.h"

namespace {

// The node behind the last node examined: where mode 2 goes on.
const t_NdKVRRTab* g_walk = nullptr;

bool SameKey(const char* text, std::int16_t ind, const char* key) {
  if (ind != 0 || !key) return false;
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s == key;
}

}  // namespace

RC sucheKadkZeile(const t_NdKVRRTab* first, std::int8_t kind, std::int8_t block, std::int16_t line,
                  const char* key, t_KVRRKADK* row, std::int16_t mode) {
  if (mode == KADK_FORGET) {
    g_walk = nullptr;
    return RC_OK;
  }
  if (!row) return RC_PARAM;
  (void)sql_KVRRKADK_Init(row);
  for (const t_NdKVRRTab* n = mode == KADK_NEXT ? g_walk : first; n; n = n->pNext) {
    g_walk = n->pNext;
    const auto* r = static_cast<const t_KVRRKADK*>(n->pData);
    if (!r || r->KADK_KZ_TYP != kind || r->KADK_BLOCK != block || (line > 0 && r->KADK_ZEILE != line)) continue;
    if (mode == KADK_BY_NAME && !SameKey(r->KADK_FELD_3, r->KADK_FELD_3_ind, key)) continue;
    if (mode == KADK_BY_KEY && !SameKey(r->KADK_FELD_1, r->KADK_FELD_1_ind, key)) continue;
    *row = *r;
    if (mode == KADK_BY_NAME) {
      g_walk = nullptr;
      if (r->KADK_FELD_4_ind != 0) return RC_NOROW;
    }
    return RC_OK;
  }
  g_walk = nullptr;
  return RC_NOROW;
}
