#include "repair/skl_lackinsel.h"

#include <algorithm>
#include <tuple>

#include "repair/skl_context.h"
#include "repair/skl_logik.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrllad.h"

namespace {

// Weight of a construction kind: parts that are harder to paint carry the
// main work sooner.
int Weight(char bauart) {
  switch (bauart) {
    case '0': case 'E': case 'H': return 10;
    case '2': return 20;
    case '3': case '6': case '7': return 40;
    case '4': case '5': return 30;
    case '8': return 80;
    case '9': return 90;
    default: return 0;
  }
}

// Priority of a position for a role: weight (construction kind and paint
// stage), then labour value, then material; compared as a whole.
struct t_Prio {
  int weight = 0;
  double aw = 0;
  std::int32_t material = 0;
  bool operator>(const t_Prio& o) const { return std::tie(weight, aw, material) > std::tie(o.weight, o.aw, o.material); }
};

t_Prio Prio(const t_SklLackPos& p, char kind, const std::string& lsHier) {
  t_Prio prio;
  if (p.apa == '4' || p.apa == '6') {
    prio.material = 1;
    return prio;
  }
  prio.weight = Weight(p.bauart);
  if (const auto at = lsHier.find(p.rc); at != std::string::npos) prio.weight += 13056 - static_cast<int>(at);
  prio.aw = kind == 'H' ? p.awHa : kind == 'A' ? p.awVa : p.awVn;
  prio.material = kind == 'H' ? p.material : 0;
  return prio;
}

bool Adjoins(const std::vector<t_SklAgrPaar>& pairs, std::int32_t hua2, std::int32_t dvn) {
  return std::any_of(pairs.begin(), pairs.end(), [&](const t_SklAgrPaar& a) { return a.hua2 == hua2 && a.dvn == dvn; });
}

struct t_Pass {
  std::vector<t_SklLackPos>& pos;
  const std::vector<t_SklAgrPaar>& pairs;
  const std::string& lsHier;
  t_Prio bestMain;
  long bestMainAt = -1;
  int bestMainIsland = -1;
  long bestMainRep = -1;
  t_Prio islandBest;
  long islandRep = -1;

  void Grow(std::size_t i, int island) {
    t_SklLackPos& p = pos[i];
    const t_Prio main = Prio(p, 'H', lsHier);
    if (main > bestMain || bestMainAt < 0) {
      bestMain = main;
      bestMainAt = static_cast<long>(i);
      bestMainIsland = island;
    }
    const t_Prio rep = Prio(p, 'N', lsHier);
    if (rep > islandBest || islandRep < 0) {
      islandBest = rep;
      islandRep = static_cast<long>(i);
    }
    p.role = 'A';
    for (const t_SklAgrPaar& a : pairs) {
      if (a.hua2 != p.hua2) continue;
      for (std::size_t j = 0; j < pos.size(); ++j) {
        t_SklLackPos& q = pos[j];
        if (q.dvn != a.dvn || q.island >= 0 || q.hua2 < 0) continue;
        // Adjacency must hold both ways.
        if (!Adjoins(pairs, q.hua2, p.dvn)) continue;
        q.island = island;
        Grow(j, island);
      }
    }
  }
};

}  // namespace

int skl_AGRLogik(std::vector<t_SklLackPos>* positions, const std::vector<t_SklAgrPaar>& pairs,
                 const std::string& lsHier) {
  std::stable_sort(positions->begin(), positions->end(),
                   [](const t_SklLackPos& a, const t_SklLackPos& b) { return std::tie(a.dvn, a.rc) < std::tie(b.dvn, b.rc); });
  t_Pass pass{*positions, pairs, lsHier, {}, -1, -1, -1, {}, -1};
  int islands = 0;
  for (std::size_t i = 0; i < positions->size(); ++i) {
    t_SklLackPos& p = (*positions)[i];
    if (p.hua2 < 0 || p.island >= 0) continue;
    p.island = ++islands;
    pass.islandBest = t_Prio();
    pass.islandRep = -1;
    pass.Grow(i, islands);
    if (pass.islandRep >= 0) (*positions)[static_cast<std::size_t>(pass.islandRep)].role = 'N';
    if (pass.bestMainIsland == islands) pass.bestMainRep = pass.islandRep;
  }
  if (pass.bestMainRep >= 0) (*positions)[static_cast<std::size_t>(pass.bestMainRep)].role = 'A';
  if (pass.bestMainAt >= 0) (*positions)[static_cast<std::size_t>(pass.bestMainAt)].role = 'H';
  return islands;
}

RC skl_AGRSammeln(const std::vector<std::int32_t>& items, std::vector<t_SklAgrPaar>* pairs) {
  if (!g_pSklContext || !pairs) return skl_LogErr(RC_PARAM, "skl_AGRSammeln", __LINE__);
  const std::int16_t hua1 = skl_Hua1();
  RC rc = RC_OK;
  for (std::size_t from = 0; from < items.size() && rc == RC_OK; from += SKL_HUA_BATCH) {
    const std::size_t n = std::min(SKL_HUA_BATCH, items.size() - from);
    std::vector<t_HostVar> in{skl_BindShort(&hua1)};
    for (std::size_t k = 0; k < n; ++k) in.push_back(skl_BindInt(&items[from + k]));
    t_KVRRLLAD row;
    rc = skl_Select(g_pSklContext->dbRef, tab_KVRRLLAD,
                    "WHERE LLAD_HUA_1 = %s AND " + skl_InList("LLAD_HUA_2", n) + " ORDER BY LLAD_HUA_2, LLAD_DVN", in,
                    &row, [&]() -> RC {
                      if (pairs->size() >= SKL_AGR_MAX) return RC_SKL_AGRFULL;
                      pairs->push_back({row.LLAD_HUA_2, row.LLAD_DVN});
                      return RC_OK;
                    });
  }
  return skl_LogErr(rc, "skl_AGRSammeln", __LINE__);
}
