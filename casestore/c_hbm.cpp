#include "casestore/c_hbm.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/gem02.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_mwst.h"
#include "platform/tools/tl_date.h"
#include "tables/kvrrhtah.h"
#include "tables/kvrrhtax.h"
#include "tables/kvrrhtbu.h"
#include "tables/kvrrhtbx.h"
#include "tables/kvrrmbab.h"
#include "tables/kvrrmbax.h"
#include "tables/kvrrmbmk.h"
#include "tables/kvrrmbmp.h"
#include "tables/kvrrmbmx.h"
#include "tables/kvrrmbmy.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmduf.h"
#include "tables/kvrrmdux.h"
#include "tables/kvrrmduy.h"
#include "tables/kvrrmsfg.h"
#include "tables/kvrrmsfn.h"
#include "tables/kvrrmsfx.h"
#include "tables/kvrrmsfy.h"
#include "toolkit/utc_comb.h"
#include "users/bv_ta.h"

namespace {

constexpr const char* kSource = "kxglob07";

struct t_Pair {
  const char* base;
  const char* month;
};
constexpr t_Pair kPairs[9] = {{"MSFN", "MSFX"}, {"MSFG", "MSFY"}, {"MDUF", "MDUY"}, {"MDUB", "MDUX"}, {"MBMP", "MBMY"},
                              {"MBMK", "MBMX"}, {"MBAB", "MBAX"}, {"HTBU", "HTBX"}, {"HTAH", "HTAX"}};

std::uint8_t g_cVerfuegbar = 0;
std::uint8_t g_cAktiv = 0;
std::int32_t g_lMonat = 0;
std::vector<std::int32_t> g_months;
std::int16_t g_nDatenstandJahr = 0;
std::int16_t g_nDatenstandMonat = 0;

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}

std::size_t FindEither(const std::string& s, const char* upper, const char* lower) {
  const std::size_t p = s.find(upper);
  return p != std::string::npos ? p : s.find(lower);
}

// The read wrappers of one base table and its month table: the month row is
// the year-month followed by the base row, byte for byte.
template <class Base, class Month>
struct t_HbmTable {
  RC (*read)(std::int32_t, Base*);
  RC (*cread)(std::int32_t, const char*, Base*);
  RC (*monthInit)(Month*);
  RC (*monthRead)(std::int32_t, Month*);
  RC (*monthCRead)(std::int32_t, const char*, Month*);
};

template <class Base, class Month>
RC HbmRead(const t_HbmTable<Base, Month>& t, std::int32_t connection, Base* record) {
  static_assert(sizeof(Month) >= sizeof(Base) + 4 && sizeof(Month) < sizeof(Base) + 8,
                "month row: the year-month, then the base row (4-byte packing keeps its layout)");
  if (!g_cAktiv || !record) return t.read(connection, record);
  Month m;
  (void)t.monthInit(&m);
  char* bytes = reinterpret_cast<char*>(&m);
  std::memcpy(bytes + 4, record, sizeof(Base));
  std::memcpy(bytes, &g_lMonat, 4);
  const RC rc = t.monthRead(connection, &m);
  if (rc == RC_OK) std::memcpy(record, bytes + 4, sizeof(Base));
  return rc;
}

template <class Base, class Month>
RC HbmCRead(const t_HbmTable<Base, Month>& t, std::int32_t connection, const char* clause, Base* record) {
  if (!g_cAktiv) return t.cread(connection, clause, record);
  Month m;
  (void)t.monthInit(&m);
  RC rc;
  if (clause) {
    const std::string q = c_HBM::PrepareQry(clause, true);
    rc = t.monthCRead(connection, q.c_str(), record ? &m : nullptr);
  } else {
    rc = t.monthCRead(connection, nullptr, record ? &m : nullptr);
  }
  if (rc == RC_OK && record) std::memcpy(record, reinterpret_cast<char*>(&m) + 4, sizeof(Base));
  return rc;
}

}  // namespace

// ---- c_HBM -------------------------------------------------------------------------------

c_HBM::c_HBM() {
  if (std::strcmp(cv2_szKdbCountry, "D  ") != 0) return;
  g_cVerfuegbar = 1;
  const std::int16_t quiet = ut_QuietFlag;
  ut_QuietFlag = 1;
  {
    bv_Ta ta(cv2_lDbIdCd1, 3, false);
    const Date today = Date::Today();
    char month[16];
    std::snprintf(month, sizeof month, "%04d%02d", today.GetYear(), today.GetMonth());
    std::string lkz;
    Kxg_LkzWhereKlausel(lkz, false, true, false, {"MDUX"});
    const std::string clause =
        std::string("where MDUX_FZA_MA = 5 and MDUX_HST = 905 and MDUX_JAHR_MONAT = ") + month + lkz;
    t_KVRRMDUX row;
    (void)sql_KVRRMDUX_Init(&row);
    if (ta.Started() != RC_OK || sql_KVRRMDUX_CRead(cv2_lDbIdCd1, clause.c_str(), &row) != RC_OK) {
      g_cVerfuegbar = 0;
    } else {
      (void)sql_KVRRMDUX_CRead(cv2_lDbIdCd1, nullptr, nullptr);
      c_SQL_DBCdRom cursor(0);
      const std::string query =
          "select distinct MDUX_JAHR_MONAT from KVRRMDUX where MDUX_JAHR_MONAT > 0" + lkz + " order by MDUX_JAHR_MONAT";
      g_months.clear();
      for (RC rc = cursor.CRead(query.c_str(), 0); rc == RC_OK && g_months.size() < 100;
           rc = cursor.CRead(nullptr, 0)) {
        std::int32_t value = 0;
        if (cursor.GetLong(-1, &value) == RC_OK) g_months.push_back(value);
      }
    }
  }
  (void)sql_KVRRMDUX_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  ut_QuietFlag = quiet;
  if (!g_months.empty()) g_lMonat = g_months.back();
}

c_HBM::~c_HBM() = default;

std::string c_HBM::PrepareQry(const std::string& query, bool addMonth) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "c_HBM::PrepareQry Before: %s", query.c_str());
  std::string result = query;
  if (g_cAktiv) {
    const std::size_t orderPos = FindEither(query, "ORDER", "order");
    std::size_t wherePos = FindEither(query, "WHERE", "where");
    if (wherePos != std::string::npos && orderPos != std::string::npos && wherePos > orderPos) wherePos = std::string::npos;
    const std::size_t headEnd = wherePos != std::string::npos ? wherePos : (orderPos != std::string::npos ? orderPos : query.size());
    std::string head = query.substr(0, headEnd);
    std::string where = wherePos != std::string::npos
                            ? query.substr(wherePos, (orderPos != std::string::npos ? orderPos : query.size()) - wherePos)
                            : std::string();
    std::string order = orderPos != std::string::npos ? query.substr(orderPos) : std::string();
    bool marked[9] = {};
    for (int i = 0; i < 9; ++i) {
      const std::string base = kPairs[i].base;
      if (where.find(base) == std::string::npos && head.find(base) == std::string::npos &&
          order.find(base) == std::string::npos)
        continue;
      marked[i] = true;
      ReplaceAll(where, base, kPairs[i].month);
      ReplaceAll(head, base, kPairs[i].month);
      ReplaceAll(order, base, kPairs[i].month);
    }
    if (addMonth) {
      for (int i = 0; i < 9; ++i) {
        if (!marked[i]) continue;
        const std::string cond =
            std::string(" ") + kPairs[i].month + "_JAHR_MONAT = " + std::to_string(g_lMonat) + " ";
        where += (where.empty() ? " where " : " AND ") + cond;
      }
    }
    result = head + where + order;
  }
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "c_HBM::PrepareQry After: %s", result.c_str());
  return result;
}

std::string c_HBM::PrepareQryExt(const std::string& query, std::initializer_list<const char*>) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "c_HBM::PrepareQryExt Before: %s", query.c_str());
  const std::string result = PrepareQry(query, false);
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "c_HBM::PrepareQryExt After: %s", result.c_str());
  return result;
}

// ---- state ---------------------------------------------------------------------------------------

std::uint8_t Kxg_HbmVerfuegbar() { return g_cVerfuegbar; }
std::uint8_t Kxg_HbmAktiv() { return g_cAktiv; }
void Kxg_SetHbmAktiv(std::uint8_t flag) { g_cAktiv = flag; }
std::int32_t Kxg_GetHbmMonat() { return g_lMonat; }
void Kxg_SetHbmMonat(std::int32_t yearMonth) { g_lMonat = yearMonth; }
const std::vector<std::int32_t>& Kxg_GetHbmMonate() { return g_months; }

void Kxg_FuelleHbmMonate(utc_ComboBox* combo) {
  if (!combo) return;
  for (std::int32_t m : g_months) (void)combo->InsertEntry(String(std::to_string(m)), -1);
  combo->SelectEntry(String(std::to_string(g_lMonat)));
}

void Kxg_SetDatenstand(std::int16_t year, std::int16_t month) {
  g_nDatenstandJahr = year;
  g_nDatenstandMonat = month;
}

Date& Kxg_GetAbrechnungsMonat(Date& out) {
  if (g_cAktiv) {
    out = Date(1, static_cast<std::uint16_t>(g_lMonat % 100), static_cast<std::uint16_t>(g_lMonat / 100));
    return out;
  }
  out = Date::Today();
  if (g_nDatenstandJahr > 0 && g_nDatenstandMonat >= 1 && g_nDatenstandMonat <= 12) {
    const auto y = static_cast<std::uint16_t>(g_nDatenstandJahr);
    const auto m = static_cast<std::uint16_t>(g_nDatenstandMonat);
    const Date first(1, m, y);
    const Date last(Date::GetDaysInMonth(m, y), m, y);
    if (out.GetDate() < first.GetDate()) out = first;
    if (!Kxg_GetSchalterNvx() && out.GetDate() > last.GetDate()) out = last;
  }
  return out;
}

// ---- read wrappers ------------------------------------------------------------------------------------

#define KXG_HBM_DEFINE(B, M)                                                                              \
  namespace {                                                                                             \
  const t_HbmTable<t_##B, t_##M> k##B{sql_##B##_Read, sql_##B##_CRead, sql_##M##_Init, sql_##M##_Read,    \
                                      sql_##M##_CRead};                                                   \
  }                                                                                                       \
  RC hbm_##B##_Read(std::int32_t connection, t_##B* record) { return HbmRead(k##B, connection, record); } \
  RC hbm_##B##_CRead(std::int32_t connection, const char* clause, t_##B* record) {                        \
    return HbmCRead(k##B, connection, clause, record);                                                    \
  }
KXG_HBM_DEFINE(KVRRMSFN, KVRRMSFX)
KXG_HBM_DEFINE(KVRRMSFG, KVRRMSFY)
KXG_HBM_DEFINE(KVRRMDUF, KVRRMDUY)
KXG_HBM_DEFINE(KVRRMDUB, KVRRMDUX)
KXG_HBM_DEFINE(KVRRMBMP, KVRRMBMY)
KXG_HBM_DEFINE(KVRRMBMK, KVRRMBMX)
KXG_HBM_DEFINE(KVRRMBAB, KVRRMBAX)
KXG_HBM_DEFINE(KVRRHTBU, KVRRHTBX)
KXG_HBM_DEFINE(KVRRHTAH, KVRRHTAX)
#undef KXG_HBM_DEFINE
