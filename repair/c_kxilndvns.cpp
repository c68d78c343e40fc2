#include "repair/c_kxilndvns.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "base/sb_sql.h"
#include "casestore/kxg_mwst.h"
#include "repair/skl_select.h"
#include "tables/kvrrddrh.h"
#include "tables/kvrrddud.h"
#include "tables/kvrrdghg.h"

namespace {

std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Padded(const std::string& text, std::size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

int GroupOf(const std::string& key) { return std::atoi(key.substr(0, 2).c_str()); }

}  // namespace

c_kxilnDVNs_Liste::c_kxilnDVNs_Liste(std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut,
                                     std::int16_t buildPeriod)
    : m_fza(fza), m_hst(hst), m_ht(ht), m_ut(ut), m_buildPeriod(buildPeriod) {}

std::string c_kxilnDVNs_Liste::MakeKey(const Ut_DVN_Struktur& e) {
  return Padded(std::to_string(e.groupSort), 2) + Padded(std::to_string(e.posSort), 6) +
         Padded(std::to_string(e.mainGroup), 2) + Padded(std::to_string(e.dvn), 6) + std::string(1, e.rc);
}

bool c_kxilnDVNs_Liste::ParseKey(const std::string& key, Ut_DVN_Struktur* e) {
  if (!e || key.size() < 17) return false;
  e->groupSort = static_cast<std::int16_t>(std::atoi(key.substr(0, 2).c_str()));
  e->posSort = std::atoi(key.substr(2, 6).c_str());
  e->mainGroup = static_cast<std::int16_t>(std::atoi(key.substr(8, 2).c_str()));
  e->dvn = std::atoi(key.substr(10, 6).c_str());
  e->rc = key[16];
  return true;
}

void c_kxilnDVNs_Liste::AddCode(char code) {
  std::size_t at = 0;
  while (at < m_codes.size() && static_cast<signed char>(m_codes[at]) < static_cast<signed char>(code)) ++at;
  if (at < m_codes.size() && m_codes[at] == code) return;
  m_codes.insert(at, 1, code);
}

// Inserts by group, then by the first 15 key characters; a key that is there
// already (a position offered by two logics) is listed once.
void c_kxilnDVNs_Liste::Add(const Ut_DVN_Struktur& entry) {
  AddCode(entry.rc);
  const std::string key = MakeKey(entry);
  std::size_t at = 0;
  for (; at < m_keys.size(); ++at) {
    if (m_keys[at] == key) return;
    const int g = GroupOf(key), h = GroupOf(m_keys[at]);
    if (g < h || (g == h && key.compare(0, 15, m_keys[at], 0, 15) < 0)) break;
  }
  m_keys.insert(m_keys.begin() + static_cast<std::ptrdiff_t>(at), key);
  m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

RC c_kxilnDVNs_Liste::Load(std::int32_t db) {
  m_entries.clear();
  m_keys.clear();
  m_codes.clear();
  m_inclusions.clear();
  std::int32_t ta = -1;
  RC rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  const std::int16_t fza = m_fza;
  std::map<std::int16_t, std::int16_t> groupSort;
  t_KVRRDGHG group;
  rc = skl_Select(db, tab_KVRRDGHG, "WHERE DGHG_FZA = %s", {skl_BindShort(&fza)}, &group, [&]() -> RC {
    groupSort[group.DGHG_DVN_HGR] = group.DGHG_LNR_SORT;
    return RC_OK;
  });
  t_KVRRDDRH row;
  const auto take = [&]() -> RC {
    Ut_DVN_Struktur e;
    e.mainGroup = row.DDRH_DVN_HGR_ind == 0 ? row.DDRH_DVN_HGR : 0;
    e.groupSort = groupSort.count(e.mainGroup) ? groupSort[e.mainGroup] : 0;
    e.posSort = row.DDRH_LNR_SORT;
    e.dvn = row.DDRH_DVN;
    e.rc = row.DDRH_RC[0];
    e.name = row.DDRH_DVN_BENN_I_ind == 0 ? Trimmed(row.DDRH_DVN_BENN_I) : std::string();
    e.selectable = row.DDRH_KZ_I_LI[0];
    if (e.dvn < 0) {
      if (Included(e.dvn, e.rc).empty()) return RC_OK;
      e.selectable = 'J';
    }
    Add(e);
    return RC_OK;
  };
  // Positions that the type's logic offers, valid for the sub type (its bit)
  // and the build period.
  const struct {
    const char* table;
    const char* p;
    const char* rcCondition;
  } logics[] = {{"KVRRLEHB", "LEHB", "h.DDRH_RC = x.LEHB_RC"},
                {"KVRRLAHB", "LAHB", "h.DDRH_RC = x.LAHB_RC"},
                {"KVRRLLHB", "LLHB", "h.DDRH_RC = 'L'"}};
  const std::int16_t period = m_buildPeriod > 0 ? m_buildPeriod : 0;
  for (const auto& l : logics) {
    if (rc != RC_OK) break;
    const std::string p = std::string("x.") + l.p;
    std::string bit;
    Kxg_BitKlausel(bit, (p + "_UT_KO").c_str(), m_ut);  // bits counted from 1
    const std::string clause =
        std::string("h, ") + l.table + " x WHERE " + p + "_FZA = %s AND " + p + "_HST = %s AND " + p +
        "_HT = %s AND " + (m_buildPeriod > 0 ? p + "_BZ_VON <= %s AND " + p + "_BZ_BIS >= %s AND " : "") +
        "h.DDRH_FZA = %s AND h.DDRH_HST = %s AND h.DDRH_KZ_I_LI IN ('X', 'J') AND h.DDRH_DVN > 0 AND " + p +
        "_DVN = h.DDRH_DVN AND " + l.rcCondition + " AND " + bit +
        " ORDER BY h.DDRH_DVN_HGR, h.DDRH_LNR_SORT, h.DDRH_RC";
    std::vector<t_HostVar> in{skl_BindShort(&fza), skl_BindShort(&m_hst), skl_BindShort(&m_ht)};
    if (m_buildPeriod > 0) {
      in.push_back(skl_BindShort(&period));
      in.push_back(skl_BindShort(&period));
    }
    in.push_back(skl_BindShort(&fza));
    in.push_back(skl_BindShort(&m_hst));
    rc = skl_Select(db, tab_KVRRDDRH, clause, in, &row, take);
  }
  t_KVRRDDUD inclusion;
  if (rc == RC_OK)
    rc = skl_Select(db, tab_KVRRDDUD, "WHERE DDUD_FZA = %s AND DDUD_HST = %s",
                    {skl_BindShort(&fza), skl_BindShort(&m_hst)}, &inclusion, [&]() -> RC {
                      m_inclusions.push_back({inclusion.DDUD_DVN, inclusion.DDUD_RC[0], inclusion.DDUD_DVN_UMF,
                                              inclusion.DDUD_RC_UMF[0]});
                      return RC_OK;
                    });
  if (rc == RC_OK)
    rc = skl_Select(db, tab_KVRRDDRH,
                    "h WHERE h.DDRH_FZA = %s AND h.DDRH_HST = %s AND h.DDRH_KZ_I_LI = 'J' AND h.DDRH_DVN < 0 "
                    "ORDER BY h.DDRH_DVN_HGR, h.DDRH_LNR_SORT, h.DDRH_RC",
                    {skl_BindShort(&fza), skl_BindShort(&m_hst)}, &row, take);
  AddCode('I');
  (void)sql_TaAbort(ta);
  return rc;
}

const Ut_DVN_Struktur* c_kxilnDVNs_Liste::FindByNumber(std::int32_t dvn, char rc) const {
  for (const Ut_DVN_Struktur& e : m_entries)
    if (e.dvn == dvn && e.rc == rc) return &e;
  return nullptr;
}

std::vector<const Ut_DVN_Struktur*> c_kxilnDVNs_Liste::Included(std::int32_t package, char rc) const {
  std::vector<const Ut_DVN_Struktur*> found;
  if (package >= 0) return found;
  for (const t_Inclusion& i : m_inclusions)
    if (i.dvn == package && i.rc == rc)
      if (const Ut_DVN_Struktur* e = FindByNumber(i.included, i.includedRc)) found.push_back(e);
  return found;
}
