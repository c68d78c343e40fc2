#include "vehicle/fzmarestrict.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/gem02.h"

namespace {

int FullYear(int year) { return year < 50 ? 2000 + year : year < 100 ? 1900 + year : year; }

}  // namespace

void c_MARestriction::setMAKEY(const char* text) {
  if (text == nullptr) return;
  long parts[5] = {0, 0, 0, 0, 0};
  const char* p = text;
  for (int i = 0; i < 5; ++i) {
    parts[i] = std::strtol(p, nullptr, 10);
    const char* slash = std::strchr(p, '/');
    if (slash == nullptr) break;
    p = slash + 1;
  }
  m_fzaMa = static_cast<std::uint8_t>(parts[0]);
  m_hst = static_cast<std::int16_t>(parts[1]);
  m_htMa = static_cast<std::int16_t>(parts[2]);
  m_utRefTx = static_cast<std::int16_t>(parts[4]);
  SetYear(static_cast<int>(parts[3]));
}

void c_MARestriction::SetYear(int year) { m_bj = static_cast<std::int16_t>(3000 - FullYear(year)); }

int c_MARestriction::GetYear() const { return 3000 - FullYear(m_bj); }

std::string c_MARestriction::MduvWhere() const {
  char text[160];
  std::snprintf(text, sizeof text, " AND MDUV_FZA_MA=%d AND MDUV_HST=%d AND MDUV_HT_MA=%d AND MDUV_UT_REF_TX=%d AND MDUV_BJ=%d  ",
                m_fzaMa, m_hst, m_htMa, m_utRefTx, m_bj);
  return text;
}

c_SQLFragment c_MARestriction::Joined(const char* join) const {
  c_SQLFragment f;
  f.sFrom = ",KVRRMDUV ";
  f.sWhere = std::string(join) + MduvWhere();
  return f;
}

c_SQLFragment c_MARestriction::getSQLForHHFA() const { return Joined(" AND MDUV_FZA=HHFA_FZA "); }
c_SQLFragment c_MARestriction::getSQLForHHHF(int) const { return Joined(" AND MDUV_FZA=HHHF_FZA AND MDUV_HST=HHHF_HST "); }
c_SQLFragment c_MARestriction::getSQLForHTHT(int, int) const {
  return Joined(" AND MDUV_FZA=HTHT_FZA AND MDUV_HST=HTHT_HST AND MDUV_HT=HTHT_HT ");
}
c_SQLFragment c_MARestriction::getSQLForHTUT(int, int, int) const {
  return Joined(" AND MDUV_FZA=HTUT_FZA AND MDUV_HST=HTUT_HST AND MDUV_HT=HTUT_HT AND MDUV_UT=HTUT_UT ");
}
c_SQLFragment c_MARestriction::getSQLForHTUV(int, int, int, int) const {
  return Joined(" AND MDUV_FZA=HTUV_FZA AND MDUV_HST=HTUV_HST AND MDUV_HT=HTUV_HT AND MDUV_UT=HTUV_UT AND MDUV_UTV=HTUV_UTV ");
}
c_SQLFragment c_MARestriction::getSQLForMDUV(int, int, int, int, int) const {
  c_SQLFragment f;
  f.sWhere = MduvWhere();
  return f;
}

bool c_MARestriction::isMAKEYValid() const {
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdCd1) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return false;
  char sql[256];
  std::snprintf(sql, sizeof sql,
                "select MDUV_UTV from KVRRMDUV WHERE MDUV_FZA_MA=%d AND MDUV_HST=%d AND MDUV_HT_MA=%d AND "
                "MDUV_UT_REF_TX=%d AND MDUV_BJ=%d",
                m_fzaMa, m_hst, m_htMa, m_utRefTx, m_bj);
  c_SQL_DBCdRom cursor(0);
  const bool found = cursor.CRead(sql, 0) == RC_OK;
  (void)cursor.CRead(nullptr, 1);
  (void)sql_TaAbort(ta);
  return found;
}
