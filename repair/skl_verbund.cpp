#include "repair/skl_verbund.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "repair/skl_context.h"
#include "repair/skl_dvn.h"
#include "repair/skl_logik.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrlavb.h"
#include "tables/kvrrlavd.h"

namespace {

std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool Candidate(const t_SklDvn& p) {
  return p.hua2 >= 0 && p.removal != '#' && p.inclusion != '*' && p.aw < 0 && p.rc != 'L';
}

// Some other main work stands beside the work item.
bool MainWork(const t_SklDvnArray& array, std::int32_t hua2) {
  for (std::size_t i = array.branchStart; i < array.items.size(); ++i) {
    const t_SklDvn& p = array.items[i];
    if (p.hua2 >= 0 && p.hua2 != hua2 && p.removal != '#' && p.inclusion != '*' && p.prelim != 'V') return true;
  }
  return false;
}

bool Stands(const t_SklDvnArray& array, const t_SklVa& va, const t_SklVaBed& b) {
  if (b.dvn == 1 && b.rc == 'E') return MainWork(array, va.hua2);
  for (std::size_t i = array.branchStart; i < array.items.size(); ++i) {
    const t_SklDvn& p = array.items[i];
    if (p.dvn == b.dvn && p.rc == b.rc && p.inclusion != '*' && p.removal != '#' && p.hua2 >= 0 &&
        p.hua2 != va.hua2)
      return true;
  }
  return false;
}

}  // namespace

bool skl_VglProVA(const t_SklVa& a, const t_SklVa& b) {
  const long long awA = std::llround(a.aw * 1000), awB = std::llround(b.aw * 1000);
  const std::size_t nA = a.conditions.size(), nB = b.conditions.size();
  return std::tie(a.hua2, awA, nB, a.number, a.group) < std::tie(b.hua2, awB, nA, b.number, b.group);
}

void skl_VAWaehlen(t_SklDvnArray* array, std::vector<t_SklVa>* candidates) {
  std::sort(candidates->begin(), candidates->end(), skl_VglProVA);
  for (std::size_t i = array->branchStart; i < array->items.size(); ++i) {
    t_SklDvn& p = array->items[i];
    if (!Candidate(p) || p.prelim == 'V') continue;
    if (!MainWork(*array, p.hua2)) continue;
    for (t_SklVa& va : *candidates) {
      if (va.hua2 != p.hua2) continue;
      bool all = true;
      for (const t_SklVaBed& b : va.conditions) all = all && Stands(*array, va, b);
      if (!all) continue;
      va.accepted = true;
      p.prelim = 'V';
      p.prelimAw = va.aw;
      break;
    }
  }
}

RC skl_VAMain(t_SklDvnArray* array, std::int16_t optiStep) {
  if (!g_pSklContext || !array) return skl_LogErr(RC_PARAM, "skl_VAMain", __LINE__);
  const t_SklContext& c = *g_pSklContext;
  const std::int16_t hua1 = skl_Hua1();
  std::vector<std::int32_t> items;
  for (std::size_t i = array->branchStart; i < array->items.size(); ++i) {
    const t_SklDvn& p = array->items[i];
    if (Candidate(p) && std::find(items.begin(), items.end(), p.hua2) == items.end()) items.push_back(p.hua2);
  }
  std::vector<t_SklVa> candidates;
  RC rc = RC_OK;
  for (std::size_t from = 0; from < items.size() && rc == RC_OK; from += SKL_HUA_BATCH) {
    const std::size_t n = std::min(SKL_HUA_BATCH, items.size() - from);
    std::vector<t_HostVar> in{skl_BindShort(&hua1)};
    for (std::size_t k = 0; k < n; ++k) in.push_back(skl_BindInt(&items[from + k]));
    t_KVRRLAVD row;
    rc = skl_Select(c.dbRef, tab_KVRRLAVD,
                    "WHERE LAVD_HUA_1 = %s AND " + skl_InList("LAVD_HUA_2", n) +
                        " ORDER BY LAVD_HUA_2, LAVD_LNR_AW, LAVD_LNR_DVN, LAVD_DVN DESC",
                    in, &row, [&]() -> RC {
                      if (std::find(items.begin() + static_cast<long>(from),
                                    items.begin() + static_cast<long>(from + n), row.LAVD_HUA_2) ==
                          items.begin() + static_cast<long>(from + n))
                        return RC_OK;
                      if (candidates.empty() || candidates.back().hua2 != row.LAVD_HUA_2 ||
                          candidates.back().number != row.LAVD_LNR_AW || candidates.back().group != row.LAVD_LNR_DVN) {
                        t_SklVa va;
                        va.hua2 = row.LAVD_HUA_2;
                        va.number = row.LAVD_LNR_AW;
                        va.group = row.LAVD_LNR_DVN;
                        va.aw = row.LAVD_AW;
                        candidates.push_back(va);
                      }
                      candidates.back().conditions.push_back({row.LAVD_DVN, row.LAVD_RC[0]});
                      return RC_OK;
                    });
  }
  if (rc != RC_OK || candidates.empty()) return skl_LogErr(rc, "skl_VAMain", __LINE__);
  skl_VAWaehlen(array, &candidates);
  for (const t_SklVa& va : candidates) {
    if (!va.accepted || rc != RC_OK) continue;
    const std::int16_t number = va.number;
    t_KVRRLAVB row;
    rc = skl_Select(c.dbRef, tab_KVRRLAVB, "WHERE LAVB_HUA_1 = %s AND LAVB_HUA_2 = %s AND LAVB_LNR_AW = %s",
                    {skl_BindShort(&hua1), skl_BindInt(&va.hua2), skl_BindShort(&number)}, &row, [&]() -> RC {
                      const char opti = optiStep == 0 ? row.LAVB_KZ_OPTI_1[0] : optiStep == 1 ? row.LAVB_KZ_OPTI_2[0] : ' ';
                      for (std::size_t i = array->branchStart; i < array->items.size(); ++i) {
                        t_SklDvn& p = array->items[i];
                        if (p.hua2 != va.hua2 || p.prelim != 'V') continue;
                        if (opti != ' ' && opti != 'N' && opti != '\0') {
                          // The compound does not hold for this optimisation step.
                          p.hua2 = -1;
                          continue;
                        }
                        p.prelimAp = Trimmed(row.LAVB_AP);
                        p.prelimKind = row.LAVB_KZ_ARBA;
                      }
                      return RC_OK;
                    });
  }
  return skl_LogErr(rc, "skl_VAMain", __LINE__);
}
