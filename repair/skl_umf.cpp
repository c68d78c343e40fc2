#include "repair/skl_umf.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "repair/skl_context.h"
#include "repair/skl_dvn.h"
#include "repair/skl_hinweis.h"
#include "repair/skl_logik.h"
#include "repair/skl_rcmap.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrland.h"
#include "tables/kvrrlaud.h"
#include "tables/kvrrlend.h"
#include "tables/kvrrleud.h"
#include "tables/kvrrllnd.h"
#include "tables/kvrrllud.h"

namespace {

bool Has(const std::vector<std::int32_t>& v, std::int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// A position's work still stands: it has a work item and was not removed.
bool Stands(const t_SklDvn& p) { return p.hua2 >= 0 && p.removal != '#'; }

RC RemovedHint(const t_SklDvn& p, char step) {
  std::string text;
  if (g_pSklContext) (void)skl_DvnText(p.dvn, &text);
  RC rc = skl_InsertHinweisParam(SKL_HINT_REMOVED, 1, 0, 2, "%c", step);
  if (rc == RC_OK)
    rc = skl_InsertHinweisParam(SKL_HINT_REMOVED, 2, 0, 1, "%05ld/%s %.27s  ", static_cast<long>(p.dvn),
                                skl_GetRCBenennung(step == 'L' ? p.inputRc : p.rc), text.c_str());
  return rc;
}

// Removes position i: labour marks it, a kept spare part loses its work
// item, everything else leaves the array. True when it left.
bool Remove(t_SklDvnArray* array, std::size_t i, char step) {
  t_SklDvn& p = array->items[i];
  if (step == 'A') {
    p.removal = '#';
    return false;
  }
  if (step == 'E' && p.keep == 'J') {
    p.hua2 = -1;
    return false;
  }
  array->items.erase(array->items.begin() + static_cast<long>(i));
  return true;
}

// The batches of work items of the branch's positions that `wanted` picks.
template <class Fn>
std::vector<std::vector<std::int32_t>> Batches(const t_SklDvnArray& array, Fn wanted) {
  std::vector<std::vector<std::int32_t>> batches(1);
  for (std::size_t i = array.branchStart; i < array.items.size(); ++i) {
    const t_SklDvn& p = array.items[i];
    if (p.hua2 < 0 || !wanted(p) || Has(batches.back(), p.hua2)) continue;
    if (batches.back().size() == SKL_HUA_BATCH) batches.emplace_back();
    batches.back().push_back(p.hua2);
  }
  if (batches.back().empty()) batches.pop_back();
  return batches;
}

// Reads the rows of one of the four inclusion tables for the work items.
RC ReadRows(char step, bool included, const std::vector<std::int32_t>& items, std::vector<t_SklUmfRow>* rows) {
  const t_SklContext& c = *g_pSklContext;
  const std::int16_t hua1 = skl_Hua1();
  std::vector<t_HostVar> in{skl_BindShort(&hua1)};
  for (const std::int32_t& h : items) in.push_back(skl_BindInt(&h));
  const std::string p = step == 'E'   ? (included ? "LEUD" : "LEND")
                        : step == 'L' ? (included ? "LLUD" : "LLND")
                                      : (included ? "LAUD" : "LAND");
  const std::string clause = "WHERE " + p + "_HUA_1 = %s AND " + skl_InList((p + "_HUA_2").c_str(), items.size()) +
                             " ORDER BY " + p + "_HUA_2, " + p + "_DVN, " + p + "_RC";
  // Only rows of the batch's own work items are taken.
  const auto add = [&](std::int32_t hua2, std::int32_t dvn, char rc) -> RC {
    if (Has(items, hua2)) rows->push_back({hua2, dvn, rc});
    return RC_OK;
  };
  if (p == "LEUD") {
    t_KVRRLEUD r;
    return skl_Select(c.dbRef, tab_KVRRLEUD, clause, in, &r, [&]() { return add(r.LEUD_HUA_2, r.LEUD_DVN, r.LEUD_RC[0]); });
  }
  if (p == "LEND") {
    t_KVRRLEND r;
    return skl_Select(c.dbRef, tab_KVRRLEND, clause, in, &r, [&]() { return add(r.LEND_HUA_2, r.LEND_DVN, r.LEND_RC[0]); });
  }
  if (p == "LLUD") {
    t_KVRRLLUD r;
    return skl_Select(c.dbRef, tab_KVRRLLUD, clause, in, &r, [&]() { return add(r.LLUD_HUA_2, r.LLUD_DVN, r.LLUD_RC[0]); });
  }
  if (p == "LLND") {
    t_KVRRLLND r;
    return skl_Select(c.dbRef, tab_KVRRLLND, clause, in, &r, [&]() { return add(r.LLND_HUA_2, r.LLND_DVN, r.LLND_RC[0]); });
  }
  if (p == "LAUD") {
    t_KVRRLAUD r;
    return skl_Select(c.dbRef, tab_KVRRLAUD, clause, in, &r, [&]() { return add(r.LAUD_HUA_2, r.LAUD_DVN, r.LAUD_RC[0]); });
  }
  t_KVRRLAND r;
  return skl_Select(c.dbRef, tab_KVRRLAND, clause, in, &r, [&]() { return add(r.LAND_HUA_2, r.LAND_DVN, r.LAND_RC[0]); });
}

}  // namespace

RC skl_UmfEintragen(t_SklDvnArray* array, t_SklUmfList* list, const t_SklUmfRow& row, char runKind) {
  if (!array || !list) return RC_PARAM;
  const long father = skl_SucheHUA(*array, row.hua2);
  // A work item never includes its own position.
  if (father >= 0 && array->items[static_cast<std::size_t>(father)].dvn == row.dvn &&
      array->items[static_cast<std::size_t>(father)].rc == row.rc)
    return RC_OK;
  if (runKind == 'G' && father >= 0 && array->items[static_cast<std::size_t>(father)].glass == 'U') {
    const long at = skl_SucheDVN(*array, row.dvn, row.rc, false);
    if (at >= 0) {
      array->items[static_cast<std::size_t>(at)].inclusion = ' ';
      return RC_OK;
    }
    t_SklDvn added;
    added.dvn = row.dvn;
    added.rc = added.inputRc = row.rc;
    added.origin = 'E';
    return skl_AppendDVN(array, added);
  }
  std::vector<std::int32_t>& fathers = list->entries[{row.dvn, row.rc}];
  if (!Has(fathers, row.hua2)) fathers.push_back(row.hua2);
  for (std::size_t i = array->branchStart; i < array->items.size(); ++i) {
    t_SklDvn& p = array->items[i];
    if (p.dvn == row.dvn && p.rc == row.rc) p.inclusion = '*';
  }
  return RC_OK;
}

RC skl_NumfEintragen(t_SklDvnArray* array, const t_SklUmfRow& row) {
  if (!array) return RC_PARAM;
  long at = skl_SucheDVN(*array, row.dvn, row.rc, false);
  if (at < 0) {
    t_SklDvn added;
    added.dvn = row.dvn;
    added.rc = added.inputRc = row.rc;
    added.origin = 'N';
    added.hintFlag = false;
    if (const RC rc = skl_AppendDVN(array, added); rc != RC_OK) return rc;
    at = static_cast<long>(array->items.size() - 1);
  }
  std::vector<std::int32_t>& fathers = array->items[static_cast<std::size_t>(at)].fathers;
  if (!Has(fathers, row.hua2)) fathers.push_back(row.hua2);
  return RC_OK;
}

int skl_PruefeKreuzUMF(const t_SklDvnArray& array, const t_SklUmfList& list, const t_SklDvn& position) {
  const auto own = list.entries.find({position.dvn, position.rc});
  if (own == list.entries.end()) return 1;
  int notCross = 0;
  bool partner = false;
  for (std::int32_t father : own->second) {
    const long at = skl_SucheHUA(array, father);
    if (at < 0) continue;
    const t_SklDvn& f = array.items[static_cast<std::size_t>(at)];
    if (Stands(f)) notCross = 1;
    if (!partner && f.inclusion == '*') {
      const auto theirs = list.entries.find({f.dvn, f.rc});
      partner = theirs != list.entries.end() && position.hua2 >= 0 && Has(theirs->second, position.hua2);
    }
  }
  return partner ? notCross : 1;
}

int skl_AbmagCheck(const t_SklDvnArray& array, const t_SklUmfList& list, char step, char includingRc,
                   const t_SklDvn& position) {
  if (position.dvn == 0) return 0;
  const bool specialRepair = position.rc == 'I' && position.specialWork > 0;
  switch (step) {
    case 'E':
      if (specialRepair) return 0;
      if (position.rc == includingRc) return 1;
      if (includingRc == 'E' && position.rc != '\0' && std::strchr("IKPRZ", position.rc)) return 1;
      if ((includingRc == 'P' || includingRc == 'T' || includingRc == 'V') && position.rc == 'P') return 1;
      return includingRc == 'M' && position.rc == 'L' ? 1 : 0;
    case 'L':
      return position.rc == includingRc ? 1 : 0;
    case 'A':
      if (position.removal == '#' || specialRepair || position.rc != includingRc) return 0;
      return skl_PruefeKreuzUMF(array, list, position);
    default:
      return 0;
  }
}

RC skl_Abmagern(t_SklDvnArray* array, const t_SklUmfList& list, char step) {
  if (!array) return RC_PARAM;
  auto& items = array->items;
  const auto first = items.begin() + static_cast<long>(array->branchStart);
  std::stable_sort(first, items.end(), [](const t_SklDvn& a, const t_SklDvn& b) { return skl_VglDVNAbmag(a, b) < 0; });
  RC rc = RC_OK;
  for (const auto& [key, fathers] : list.entries) {
    (void)fathers;
    for (std::size_t i = array->branchStart; i < items.size();) {
      t_SklDvn& p = items[i];
      if (p.dvn != key.first) {
        ++i;
        continue;
      }
      if (!skl_AbmagCheck(*array, list, step, key.second, p)) {
        if (p.removal != '#') p.inclusion = ' ';
        ++i;
        continue;
      }
      if (p.hintFlag && p.removal != '#' && rc == RC_OK) rc = RemovedHint(p, step);
      if (!Remove(array, i, step)) ++i;
    }
  }
  if (step != 'E') return rc;
  // A replaced part includes the other work on the same position.
  for (std::size_t i = array->branchStart; i < items.size(); ++i) {
    if (items[i].rc != 'E' || items[i].removal == '#') continue;
    const std::int32_t dvn = items[i].dvn;
    std::size_t j = i + 1;
    while (j < items.size() && items[j].dvn == dvn) {
      if (!skl_AbmagCheck(*array, list, 'E', 'E', items[j])) {
        ++j;
        continue;
      }
      if (items[j].keep == 'J') {
        items[j].hua2 = -1;
        ++j;
        continue;
      }
      if (items[j].hintFlag && rc == RC_OK) rc = RemovedHint(items[j], step);
      items.erase(items.begin() + static_cast<long>(j));
    }
  }
  return rc;
}

RC skl_UMFSammeln(t_SklDvnArray* array, t_SklUmfList* list, char step) {
  if (!g_pSklContext || !array || !list) return skl_LogErr(RC_PARAM, "skl_UMFSammeln", __LINE__);
  const auto batches = Batches(*array, [&](const t_SklDvn& p) { return p.aw < 0 && (step != 'E' || p.rc == 'E'); });
  RC rc = RC_OK;
  for (const auto& batch : batches) {
    std::vector<t_SklUmfRow> rows;
    if ((rc = ReadRows(step, true, batch, &rows)) != RC_OK) break;
    for (const t_SklUmfRow& row : rows)
      if ((rc = skl_UmfEintragen(array, list, row, g_pSklContext->runKind)) != RC_OK) break;
    if (rc != RC_OK) break;
  }
  return skl_LogErr(rc, "skl_UMFSammeln", __LINE__);
}

RC skl_NUMFSammeln(t_SklDvnArray* array, char step) {
  if (!g_pSklContext || !array) return skl_LogErr(RC_PARAM, "skl_NUMFSammeln", __LINE__);
  const auto batches = Batches(*array, [&](const t_SklDvn& p) {
    return p.aw < 0 && p.removal != '#' && (step != 'E' || p.rc == 'E' || p.rc == 'R');
  });
  RC rc = RC_OK;
  for (const auto& batch : batches) {
    std::vector<t_SklUmfRow> rows;
    if ((rc = ReadRows(step, false, batch, &rows)) != RC_OK) break;
    for (const t_SklUmfRow& row : rows)
      if ((rc = skl_NumfEintragen(array, row)) != RC_OK) break;
    if (rc != RC_OK) break;
  }
  return skl_LogErr(rc, "skl_NUMFSammeln", __LINE__);
}
