#include "repair/skl_logik.h"

#include "base/ut_tools.h"
#include "platform/sql/sql_types.h"
#include "repair/skl_context.h"
#include "repair/skl_depr.h"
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

// The header condition of the logic tables: vehicle keys, position and
// (where the table has one) repair code, all bound.
std::string HeadClause(const char* prefix, bool withRc) {
  const std::string p = prefix;
  std::string clause = "WHERE " + p + "_FZA = %s AND " + p + "_HST = %s AND " + p + "_HT = %s AND " + p + "_DVN = %s";
  if (withRc) clause += std::string(" AND ") + prefix + "_RC = %s";
  return clause + std::string(" ORDER BY ") + prefix + "_HUA_1, " + prefix + "_HUA_2";
}

// A header applies when its sub-type bit is set and the vehicle's build
// period (when known) lies in its range.
bool Applies(const t_Bits& bits, std::int16_t from, std::int16_t to) {
  const t_SklContext& c = *g_pSklContext;
  if (!skl_BitGesetzt(&bits, c.ut)) return false;
  return c.buildPeriod <= 0 || (from <= c.buildPeriod && c.buildPeriod <= to);
}

struct t_Key {
  std::int16_t hua1;
  std::int32_t hua2;
};

// The work-item keys of the valid headers of a logic table.
template <class Row, class Fn>
RC Heads(tab_Module& m, const char* prefix, std::int32_t dvn, const char* rc, Row& row, Fn keyOf,
         std::vector<t_Key>* keys) {
  const t_SklContext& c = *g_pSklContext;
  const std::int16_t fza = c.fza;
  std::vector<t_HostVar> in{skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindShort(&c.ht),
                            skl_BindInt(&dvn)};
  if (rc) in.push_back(skl_BindText(rc));
  return skl_Select(c.dbRef, m, HeadClause(prefix, rc != nullptr), in, &row, [&]() -> RC {
    t_Key k{};
    if (keyOf(row, &k)) keys->push_back(k);
    return RC_OK;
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

}  // namespace

bool skl_BitGesetzt(const void* bits, int u) {
  return u >= 1 && ut_IsBit(u - 1, static_cast<const t_Bits*>(bits)) == 1;
}

RC skl_ETLogik(std::int32_t dvn, char rc, std::vector<t_SklPart>* parts) {
  if (!g_pSklContext || !parts) return skl_LogErr(RC_PARAM, "skl_ETLogik", __LINE__);
  auto& cache = g_pSklContext->logik->parts;
  if (const auto it = cache.find({dvn, rc}); it != cache.end()) {
    *parts = it->second;
    return RC_OK;
  }
  parts->clear();
  const char code[2] = {rc, '\0'};
  t_KVRRLEHB head;
  std::vector<t_Key> keys;
  RC r = Heads(tab_KVRRLEHB, "LEHB", dvn, code, head,
               [](const t_KVRRLEHB& h, t_Key* k) {
                 *k = {h.LEHB_HUA_1, h.LEHB_HUA_2};
                 return Applies(h.LEHB_UT_KO, h.LEHB_BZ_VON, h.LEHB_BZ_BIS);
               },
               &keys);
  for (const t_Key& k : keys) {
    if (r != RC_OK) break;
    t_KVRRLEHD item;
    std::vector<t_SklPart> found;
    r = skl_Select(g_pSklContext->dbRef, tab_KVRRLEHD, "WHERE LEHD_HUA_1 = %s AND LEHD_HUA_2 = %s",
                   {skl_BindShort(&k.hua1), skl_BindInt(&k.hua2)}, &item, [&]() -> RC {
                     if (item.LEHD_ET_ind != 0) return RC_OK;
                     t_SklPart p;
                     p.number = Trimmed(item.LEHD_ET);
                     p.mark = item.LEHD_MERK_ind == 0 ? std::string(item.LEHD_MERK) : std::string("  ");
                     p.multiplier = item.LEHD_MULT;
                     found.push_back(p);
                     return RC_OK;
                   });
    for (t_SklPart& p : found) {
      if (r == RC_OK) r = PartPrice(&p);
      parts->push_back(p);
    }
  }
  if (r == RC_OK) cache[{dvn, rc}] = *parts;
  return skl_LogErr(r, "skl_ETLogik", __LINE__);
}

RC skl_ALLogik(std::int32_t dvn, char rc, std::vector<t_SklWork>* items) {
  if (!g_pSklContext || !items) return skl_LogErr(RC_PARAM, "skl_ALLogik", __LINE__);
  auto& cache = g_pSklContext->logik->labour;
  if (const auto it = cache.find({dvn, rc}); it != cache.end()) {
    *items = it->second;
    return RC_OK;
  }
  items->clear();
  const char code[2] = {rc, '\0'};
  t_KVRRLAHB head;
  std::vector<t_Key> keys;
  RC r = Heads(tab_KVRRLAHB, "LAHB", dvn, code, head,
               [](const t_KVRRLAHB& h, t_Key* k) {
                 *k = {h.LAHB_HUA_1, h.LAHB_HUA_2};
                 return Applies(h.LAHB_UT_KO, h.LAHB_BZ_VON, h.LAHB_BZ_BIS);
               },
               &keys);
  for (const t_Key& k : keys) {
    if (r != RC_OK) break;
    t_KVRRLAHD item;
    r = skl_Select(g_pSklContext->dbRef, tab_KVRRLAHD, "WHERE LAHD_HUA_1 = %s AND LAHD_HUA_2 = %s",
                   {skl_BindShort(&k.hua1), skl_BindInt(&k.hua2)}, &item, [&]() -> RC {
                     items->push_back({Trimmed(item.LAHD_AP), item.LAHD_AW, item.LAHD_KZ_ARBA});
                     return RC_OK;
                   });
  }
  if (r == RC_OK) cache[{dvn, rc}] = *items;
  return skl_LogErr(r, "skl_ALLogik", __LINE__);
}

RC skl_LLLogik(std::int32_t dvn, std::vector<t_SklWork>* items) {
  if (!g_pSklContext || !items) return skl_LogErr(RC_PARAM, "skl_LLLogik", __LINE__);
  auto& cache = g_pSklContext->logik->paint;
  if (const auto it = cache.find(dvn); it != cache.end()) {
    *items = it->second;
    return RC_OK;
  }
  items->clear();
  t_KVRRLLHB head;
  std::vector<t_Key> keys;
  RC r = Heads(tab_KVRRLLHB, "LLHB", dvn, nullptr, head,
               [](const t_KVRRLLHB& h, t_Key* k) {
                 *k = {h.LLHB_HUA_1, h.LLHB_HUA_2};
                 return Applies(h.LLHB_UT_KO, h.LLHB_BZ_VON, h.LLHB_BZ_BIS);
               },
               &keys);
  for (const t_Key& k : keys) {
    if (r != RC_OK) break;
    t_KVRRLLPO item;
    r = skl_Select(g_pSklContext->dbRef, tab_KVRRLLPO,
                   "WHERE LLPO_HUA_1 = %s AND LLPO_HUA_2 = %s AND LLPO_KZ_AUSGEBA = 'N'",
                   {skl_BindShort(&k.hua1), skl_BindInt(&k.hua2)}, &item, [&]() -> RC {
                     items->push_back({Trimmed(item.LLPO_AP_HA), item.LLPO_AW_HA_L, 0});
                     return RC_OK;
                   });
  }
  if (r == RC_OK) cache[dvn] = *items;
  return skl_LogErr(r, "skl_LLLogik", __LINE__);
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
