#include "repair/skl_rcmap.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/sb_sql.h"
#include "repair/skl_context.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrddrc.h"

namespace {

struct t_RcEntry {
  char code[2];
  std::string name;
};
// Grows with the table: a supplier table with more codes than the original
// fixed 257 entries loses none of them.
std::vector<t_RcEntry> g_map;

std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

RC skl_Lese_RC_Mapping() {
  g_map.clear();
  const t_SklContext* c = g_pSklContext;
  const std::int32_t db = c ? c->dbRef : -1;
  const bool french = c && std::strncmp(c->refSpr, "F  ", 3) == 0;
  std::int32_t ta = -1;
  RC rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return skl_LogErr(rc, "skl_Lese_RC_Mapping", __LINE__);
  t_KVRRDDRC row;
  rc = skl_Select(db, tab_KVRRDDRC, "ORDER BY DDRC_RC", {}, &row, [&]() -> RC {
    t_RcEntry e{{row.DDRC_RC[0], '\0'}, std::string()};
    if (french && row.DDRC_BENN_ALT_ind == 0) e.name = Trimmed(row.DDRC_BENN_ALT).substr(0, 30);
    else e.name = std::string(1, row.DDRC_RC_KUERZEL[0]);
    g_map.push_back(e);
    return RC_OK;
  });
  (void)sql_TaAbort(ta);
  return skl_LogErr(rc, "skl_Lese_RC_Mapping", __LINE__);
}

const char* skl_GetTechnischeRC(const char* name) {
  if (!name) return nullptr;
  for (const t_RcEntry& e : g_map)
    if (e.name == name) return e.code;
  return nullptr;
}

const char* skl_GetRCBenennung(char code) {
  for (const t_RcEntry& e : g_map)
    if (e.code[0] == code) return e.name.c_str();
  return " ";
}

int skl_RCMappingCount() { return static_cast<int>(g_map.size()); }
