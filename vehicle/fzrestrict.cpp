#include "vehicle/fzrestrict.h"

#include <cstdarg>
#include <cstdio>

#include "platform/sql/sql_quote.h"
#include "vehicle/fzconstime.h"

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

c_SQLFragment Where(std::string where, std::string orderBy = {}) {
  c_SQLFragment f;
  f.sWhere = std::move(where);
  f.sOrderBy = std::move(orderBy);
  return f;
}

}  // namespace

c_SQLFragment& c_SQLFragment::operator+=(const c_SQLFragment& other) {
  sFrom += other.sFrom;
  sWhere += other.sWhere;
  sOrderBy += other.sOrderBy;
  return *this;
}

c_SQLFragment c_IdentRestriction::getSQLForHHFA() const { return Where(" "); }

c_SQLFragment c_IdentRestriction::getSQLForHHHF(int kind) const { return Where(Format(" AND HHHF_FZA= %d ", kind)); }

c_SQLFragment c_IdentRestriction::getSQLForHTHT(int kind, int maker) const {
  return Where(Format(" AND HTHT_FZA = %d AND HTHT_HST = %d ", kind, maker));
}

c_SQLFragment c_IdentRestriction::getSQLForHTUT(int kind, int maker, int mainType) const {
  return Where(Format(" HTUT_FZA=%d AND HTUT_HST=%d AND HTUT_HT=%d ", kind, maker, mainType),
               "HTUT_SORT DESC, HTUT_BENN DESC");
}

c_SQLFragment c_IdentRestriction::getSQLForHTUV(int kind, int maker, int mainType, int subType) const {
  return Where(Format(" HTUV_FZA=%d AND HTUV_HST=%d AND HTUV_HT=%d AND HTUV_UT=%d ", kind, maker, mainType, subType),
               "HTUV_UTV DESC");
}

c_SQLFragment c_IdentRestriction::getSQLForMDUV(int kind, int maker, int mainType, int subType, int variant) const {
  return Where(Format(" AND MDUV_FZA=%d AND MDUV_HST=%d AND MDUV_HT=%d AND MDUV_UT=%d AND MDUV_UTV=%d ", kind, maker,
                      mainType, subType, variant),
               "MDUV_UTV_CNR DESC");
}

c_SQLFragment c_KVRECodeRestriction::getSQLForHHFA() const { return Where(" AND HHFA_KZ_FREI subrange(18) = 1 "); }
c_SQLFragment c_KVRECodeRestriction::getSQLForHHHF(int) const { return Where(" AND HHHF_KZ_FREI subrange(18) = 1 "); }
c_SQLFragment c_KVRECodeRestriction::getSQLForHTHT(int, int) const {
  return Where(" AND HTHT_KZ_FREI subrange(18) = 1 ");
}
c_SQLFragment c_KVRECodeRestriction::getSQLForHTUT(int, int, int) const {
  return Where(" AND HTUT_KZ_FREI subrange(18) = 1 ");
}
c_SQLFragment c_KVRECodeRestriction::getSQLForHTUV(int, int, int, int) const {
  return Where(" AND NOT HTUV_KZ_DEAKTIV='J' ");
}
c_SQLFragment c_KVRECodeRestriction::getSQLForMDUV(int, int, int, int, int) const { return {}; }

void c_KBARestriction::setKBA(const char* maker, const char* type) {
  m_maker = maker ? maker : "";
  m_type = type ? type : "";
}

std::string c_KBARestriction::getKBAWhere() const {
  std::string w =
      "  MDUV_FZA_MA=MDKB_FZA_MA AND MDUV_HST=MDKB_HST AND MDUV_HT_MA=MDKB_HT_MA AND MDUV_UT_REF_TX=MDKB_UT_REF_TX "
      "AND MDUV_BJ=MDKB_BJ  AND MDKB_KBA_HST_SC=" +
      sql_Quote(m_maker) + " AND MDKB_KBA_TYP_SC=" + sql_Quote(m_type) + " ";
  if (m_time > 0) w += Format(" AND MDKB_BJ=%d", 3000 - ut_ConstructionTime2Date(m_time).GetYear());
  return w;
}

std::string ut_SQLBitTest(const char* column, int bit) {
  return "(" + std::string(column) + " SUBRANGE(" + std::to_string(bit) + ") = 1)";
}

std::string ut_KVRECodeText(int kind, int maker, int mainType, int subType, int variant) {
  return Format("%02d%03d%03d%03d%04d", static_cast<std::int8_t>(kind), static_cast<std::int16_t>(maker),
                static_cast<std::int16_t>(mainType), static_cast<std::int16_t>(subType),
                static_cast<std::int16_t>(variant));
}

c_RestrictionList::c_RestrictionList() { m_items.push_back(std::make_unique<c_IdentRestriction>()); }

void c_RestrictionList::SetAllActive(bool active) {
  for (const auto& r : m_items) r->SetActive(active);
}
