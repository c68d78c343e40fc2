#include "repair/skl_logik.h"

#include <functional>

#include "base/ut_tools.h"
#include "platform/sql/sql_types.h"
#include "repair/skl_avbed.h"
#include "repair/skl_context.h"
#include "repair/skl_depr.h"
#include "repair/skl_dvn.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrddvn.h"
#include "tables/kvrrdepr.h"
#include "tables/kvrrdete.h"
#include "tables/kvrrlahb.h"
#include "tables/kvrrlahd.h"
#include "tables/kvrrlehb.h"
#include "tables/kvrrlehd.h"
#include "tables/kvrrllhb.h"
#include "tables/kvrrllpo.h"

namespace {

std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A header applies when its sub-type bit is set, the vehicle's build
// period (when known) lies in its range and the vehicle's equipment meets
// its condition.
bool Applies(const t_Bits& bits, std::int16_t from, std::int16_t to, std::int32_t av, int anzAv, const char* avKo,
             std::int16_t avKoInd, const t_SklAvMinus* minus = nullptr) {
  const t_SklContext& c = *g_pSklContext;
  if (!skl_BitGesetzt(&bits, c.ut)) return false;
  if (c.buildPeriod > 0 && (from > c.buildPeriod || c.buildPeriod > to)) return false;
  return skl_AVsOK(av, anzAv, avKoInd == 0 ? avKo : "", minus);
}

// One header row as the resolution needs it.
struct t_Head {
  std::int32_t dvn;
  char rc;          // ' ' for paint headers, which have none
  std::int32_t hua2;
  bool applies;
  char glass;
  char keep;
  std::int32_t glassDvn;
};

bool Wanted(const t_SklDvn& p, char step) {
  if (p.hua2 >= 0 || p.removal == '#') return false;
  if (step == 'L') return p.rc == 'L';
  if (step == 'E') return p.rc == 'E' || p.rc == 'R' || p.rc == 'K';
  return p.rc != 'L';
}

// Reads the headers of one batch of positions and hands each valid row to
// the positions of the batch it names (the first valid header wins).
RC ResolveBatch(t_SklDvnArray* array, char step, const std::vector<std::size_t>& batch) {
  t_SklContext& c = *g_pSklContext;
  const std::int16_t fza = c.fza;
  std::vector<std::int32_t> dvns;
  for (std::size_t i : batch) dvns.push_back(array->items[i].dvn);
  std::vector<t_HostVar> in{skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindShort(&c.ht)};
  for (const std::int32_t& d : dvns) in.push_back(skl_BindInt(&d));
  const char* prefix = step == 'E' ? "LEHB" : step == 'A' ? "LAHB" : "LLHB";
  const std::string p = prefix;
  const std::string clause = "WHERE " + p + "_FZA = %s AND " + p + "_HST = %s AND " + p + "_HT = %s AND " +
                             skl_InList((p + "_DVN").c_str(), dvns.size()) + " ORDER BY " + p + "_DVN, " +
                             (step == 'L' ? "" : p + "_RC, ") + p + "_AV ASC, " + p + "_ANZ_AV DESC, " + p +
                             "_BZ_VON DESC, " + p + "_HUA_1, " + p + "_HUA_2";
  const auto take = [&](const t_Head& h) -> RC {
    if (!h.applies) return RC_OK;
    for (std::size_t i : batch) {
      t_SklDvn& pos = array->items[i];
      if (pos.dvn != h.dvn || pos.hua2 >= 0 || (step != 'L' && pos.rc != h.rc)) continue;
      pos.hua2 = h.hua2;
      if (step == 'E') {
        pos.glass = h.glass;
        pos.keep = h.keep;
        pos.glassDvn = h.glassDvn;
      }
    }
    return RC_OK;
  };
  if (step == 'E') {
    t_KVRRLEHB h;
    return skl_Select(c.dbRef, tab_KVRRLEHB, clause, in, &h, [&]() {
      const t_SklAvMinus minus = skl_AvMinusParse(h.LEHB_AV_KO_MI_ind == 0 ? h.LEHB_AV_KO_MI : nullptr);
      return take({h.LEHB_DVN, h.LEHB_RC[0], h.LEHB_HUA_2,
                   Applies(h.LEHB_UT_KO, h.LEHB_BZ_VON, h.LEHB_BZ_BIS, h.LEHB_AV, h.LEHB_ANZ_AV, h.LEHB_AV_KO,
                           h.LEHB_AV_KO_ind, &minus),
                   h.LEHB_GLAS[0] == 'N' ? ' ' : h.LEHB_GLAS[0], h.LEHB_KZ_UEB[0],
                   h.LEHB_GLAS_DVN_ind == 0 ? h.LEHB_GLAS_DVN : 0});
    });
  }
  if (step == 'A') {
    t_KVRRLAHB h;
    return skl_Select(c.dbRef, tab_KVRRLAHB, clause, in, &h, [&]() {
      return take({h.LAHB_DVN, h.LAHB_RC[0], h.LAHB_HUA_2,
                   Applies(h.LAHB_UT_KO, h.LAHB_BZ_VON, h.LAHB_BZ_BIS, h.LAHB_AV, h.LAHB_ANZ_AV, h.LAHB_AV_KO,
                           h.LAHB_AV_KO_ind),
                   ' ', 'N', 0});
    });
  }
  t_KVRRLLHB h;
  return skl_Select(c.dbRef, tab_KVRRLLHB, clause, in, &h, [&]() {
    return take({h.LLHB_DVN, ' ', h.LLHB_HUA_2,
                 Applies(h.LLHB_UT_KO, h.LLHB_BZ_VON, h.LLHB_BZ_BIS, h.LLHB_AV, h.LLHB_ANZ_AV, h.LLHB_AV_KO,
                         h.LLHB_AV_KO_ind),
                 ' ', 'N', 0});
  });
}

RC PartPrice(t_SklPart* part) {
  const t_SklContext& c = *g_pSklContext;
  const std::int16_t fza = c.fza;
  t_KVRRDEPR price;
  RC rc = skl_Select(c.dbRef, tab_KVRRDEPR, "WHERE DEPR_FZA = %s AND DEPR_HST = %s AND DEPR_ET = %s AND DEPR_MERK = %s",
                     {skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindText(part->number.c_str()),
                      skl_BindText(part->mark.c_str())},
                     &price, [&]() -> RC {
                       double value = 0;
                       if (skl_HoleDeprPreisFeld(&price, SklPriceSet::Normal, 1, &value) == RC_OK) {
                         part->price = value;
                         part->hasPrice = true;
                       }
                       return RC_OK;
                     });
  if (rc != RC_OK) return rc;
  t_KVRRDETE text;
  return skl_Select(c.dbRef, tab_KVRRDETE, "WHERE DETE_HST = %s AND DETE_ET = %s AND DETE_MERK = %s",
                    {skl_BindShort(&c.hst), skl_BindText(part->number.c_str()), skl_BindText(part->mark.c_str())},
                    &text, [&]() -> RC {
                      part->text = Trimmed(text.DETE_BENN);
                      return RC_OK;
                    });
}

// Reads the items of a work item once per run.
template <class Item>
RC Cached(std::map<std::int32_t, std::vector<Item>>& cache, std::int32_t hua2, std::vector<Item>* items,
          const std::function<RC(std::int16_t, std::vector<Item>*)>& read) {
  items->clear();
  if (hua2 < 0) return RC_OK;
  if (const auto it = cache.find(hua2); it != cache.end()) {
    *items = it->second;
    return RC_OK;
  }
  const RC rc = read(skl_Hua1(), items);
  if (rc == RC_OK) cache[hua2] = *items;
  return rc;
}

}  // namespace

bool skl_BitGesetzt(const void* bits, int u) {
  return u >= 1 && ut_IsBit(u - 1, static_cast<const t_Bits*>(bits)) == 1;
}

std::int16_t skl_Hua1() {
  const t_SklContext& c = *g_pSklContext;
  return static_cast<std::int16_t>((c.fza & 31) * 1024 + (c.hst & 1023));
}

RC skl_GetHUA(t_SklDvnArray* array, char step) {
  if (!g_pSklContext || !array) return skl_LogErr(RC_PARAM, "skl_GetHUA", __LINE__);
  std::vector<std::size_t> batch;
  RC rc = RC_OK;
  for (std::size_t i = array->branchStart; i < array->items.size() && rc == RC_OK; ++i) {
    if (!Wanted(array->items[i], step) || array->items[i].dvn <= 0) continue;
    batch.push_back(i);
    if (batch.size() == SKL_HUA_BATCH) {
      rc = ResolveBatch(array, step, batch);
      batch.clear();
    }
  }
  if (rc == RC_OK && !batch.empty()) rc = ResolveBatch(array, step, batch);
  return skl_LogErr(rc, "skl_GetHUA", __LINE__);
}

RC skl_HoleTeile(std::int32_t hua2, std::vector<t_SklPart>* parts) {
  if (!g_pSklContext || !parts) return skl_LogErr(RC_PARAM, "skl_HoleTeile", __LINE__);
  const RC rc = Cached<t_SklPart>(g_pSklContext->logik->parts, hua2, parts, [&](std::int16_t hua1, auto* out) {
    t_KVRRLEHD item;
    RC r = skl_Select(g_pSklContext->dbRef, tab_KVRRLEHD, "WHERE LEHD_HUA_1 = %s AND LEHD_HUA_2 = %s",
                      {skl_BindShort(&hua1), skl_BindInt(&hua2)}, &item, [&]() -> RC {
                        if (item.LEHD_ET_ind != 0) return RC_OK;
                        t_SklPart p;
                        p.number = Trimmed(item.LEHD_ET);
                        p.mark = item.LEHD_MERK_ind == 0 ? std::string(item.LEHD_MERK) : std::string("  ");
                        p.multiplier = item.LEHD_MULT;
                        out->push_back(p);
                        return RC_OK;
                      });
    for (t_SklPart& p : *out)
      if (r == RC_OK) r = PartPrice(&p);
    return r;
  });
  return skl_LogErr(rc, "skl_HoleTeile", __LINE__);
}

RC skl_HoleArbeit(std::int32_t hua2, std::vector<t_SklWork>* items) {
  if (!g_pSklContext || !items) return skl_LogErr(RC_PARAM, "skl_HoleArbeit", __LINE__);
  const RC rc = Cached<t_SklWork>(g_pSklContext->logik->labour, hua2, items, [&](std::int16_t hua1, auto* out) {
    t_KVRRLAHD item;
    return skl_Select(g_pSklContext->dbRef, tab_KVRRLAHD, "WHERE LAHD_HUA_1 = %s AND LAHD_HUA_2 = %s",
                      {skl_BindShort(&hua1), skl_BindInt(&hua2)}, &item, [&]() -> RC {
                        t_SklWork w;
                        w.position = Trimmed(item.LAHD_AP);
                        w.units = item.LAHD_AW;
                        w.kind = item.LAHD_KZ_ARBA;
                        out->push_back(w);
                        return RC_OK;
                      });
  });
  return skl_LogErr(rc, "skl_HoleArbeit", __LINE__);
}

RC skl_HoleLack(std::int32_t hua2, std::vector<t_SklWork>* items) {
  if (!g_pSklContext || !items) return skl_LogErr(RC_PARAM, "skl_HoleLack", __LINE__);
  const RC rc = Cached<t_SklWork>(g_pSklContext->logik->paint, hua2, items, [&](std::int16_t hua1, auto* out) {
    t_KVRRLLPO item;
    return skl_Select(g_pSklContext->dbRef, tab_KVRRLLPO,
                      "WHERE LLPO_HUA_1 = %s AND LLPO_HUA_2 = %s AND LLPO_KZ_AUSGEBA = 'N'",
                      {skl_BindShort(&hua1), skl_BindInt(&hua2)}, &item, [&]() -> RC {
                        t_SklWork w;
                        w.position = Trimmed(item.LLPO_AP_HA);
                        w.units = item.LLPO_AW_HA_L;
                        w.unitsVa = item.LLPO_AW_VA_L_ind == 0 ? item.LLPO_AW_VA_L : item.LLPO_AW_HA_L;
                        w.unitsVn = item.LLPO_AW_VN_L_ind == 0 ? item.LLPO_AW_VN_L : item.LLPO_AW_HA_L;
                        w.positionVa = item.LLPO_AP_VA_ind == 0 ? Trimmed(item.LLPO_AP_VA) : w.position;
                        w.positionVn = item.LLPO_AP_VN_ind == 0 ? Trimmed(item.LLPO_AP_VN) : w.position;
                        w.bauart = item.LLPO_ET_BAUART[0];
                        w.apa = item.LLPO_APA_HA_L[0];
                        w.material = item.LLPO_MAT_HA_L;
                        w.row = std::make_shared<t_KVRRLLPO>(item);
                        out->push_back(w);
                        return RC_OK;
                      });
  });
  return skl_LogErr(rc, "skl_HoleLack", __LINE__);
}

RC skl_DvnText(std::int32_t dvn, std::string* text) {
  if (!g_pSklContext || !text) return skl_LogErr(RC_PARAM, "skl_DvnText", __LINE__);
  auto& cache = g_pSklContext->logik->texts;
  if (const auto it = cache.find(dvn); it != cache.end()) {
    *text = it->second;
    return RC_OK;
  }
  text->clear();
  const std::int16_t fza = g_pSklContext->fza;
  t_KVRRDDVN row;
  const RC rc = skl_Select(g_pSklContext->dbRef, tab_KVRRDDVN, "WHERE DDVN_FZA = %s AND DDVN_DVN = %s",
                           {skl_BindShort(&fza), skl_BindInt(&dvn)}, &row, [&]() -> RC {
                             *text = Trimmed(row.DDVN_BENN);
                             return RC_OK;
                           });
  if (rc == RC_OK) cache[dvn] = *text;
  return rc;
}
