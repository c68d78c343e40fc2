#include "repair/c_kxilnbas.h"

#include "base/sb_sql.h"
#include "platform/tools/resstr.h"
#include "repair/skl_select.h"
#include "tables/kvrrddrc.h"
#include "tables/kvrrdghg.h"

namespace {

std::string Trimmed(const char* text) {
  std::string s(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

constexpr std::uint16_t kTexts = 4973;
constexpr std::uint16_t kItemAll = 75;
constexpr std::uint16_t kItemFree = 76;

// Runs `read` in a short read transaction that is aborted afterwards.
template <class F>
RC InReadTransaction(F read) {
  std::int32_t ta = -1;
  RC rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  rc = read();
  (void)sql_TaAbort(ta);
  return rc;
}

}  // namespace

RC c_kxilnDDRC_Liste::Load(std::int32_t db) {
  m_codes.clear();
  return InReadTransaction([&] {
    t_KVRRDDRC row;
    return skl_Select(db, tab_KVRRDDRC, "ORDER BY DDRC_RC", {}, &row, [&]() -> RC {
      m_codes.push_back({row.DDRC_RC[0], Trimmed(row.DDRC_BENN), Trimmed(row.DDRC_BENN_S)});
      return RC_OK;
    });
  });
}

std::string c_kxilnDDRC_Liste::GetCodeText(char rc, bool shortName) const {
  for (const t_Code& c : m_codes)
    if (c.rc == rc) return shortName ? c.shortName : c.name;
  return {};
}

char c_kxilnDDRC_Liste::GetCodeForText(const std::string& name, bool shortName) const {
  const std::string wanted = Trimmed(name);
  for (const t_Code& c : m_codes)
    if ((shortName ? c.shortName : c.name) == wanted) return c.rc;
  return 0;
}

RC c_kxilnDGHG_Liste::Load(std::int32_t db, std::int8_t fza) {
  m_groups.clear();
  m_groups.push_back({0, SORT_ALL, Trimmed(res_String(kTexts, kItemAll).substr(0, 50))});
  m_groups.push_back({0, SORT_FREE, Trimmed(res_String(kTexts, kItemFree).substr(0, 50))});
  const std::int16_t kind = fza;
  return InReadTransaction([&] {
    t_KVRRDGHG row;
    return skl_Select(db, tab_KVRRDGHG, "WHERE DGHG_FZA = %s ORDER BY DGHG_LNR_SORT", {skl_BindShort(&kind)}, &row,
                      [&]() -> RC {
                        m_groups.push_back({row.DGHG_DVN_HGR, row.DGHG_LNR_SORT, Trimmed(row.DGHG_BENN)});
                        return RC_OK;
                      });
  });
}

std::int16_t c_kxilnDGHG_Liste::SortOfGroupName(const std::string& name) const {
  if (m_groups.size() >= 2) {
    if (name == m_groups[0].name) return 0;
    if (name == m_groups[1].name) return SORT_ALL;
  }
  for (std::size_t i = 2; i < m_groups.size(); ++i)
    if (m_groups[i].name == name) return m_groups[i].sort;
  return -1;
}

std::int16_t c_kxilnDGHG_Liste::GetSortForGroup(std::int16_t mainGroup) const {
  if (mainGroup == 0) return SORT_ALL;
  std::int16_t sort = 0;
  for (std::size_t i = 2; i < m_groups.size(); ++i)
    if (m_groups[i].mainGroup == mainGroup) sort = m_groups[i].sort;
  return sort;
}
