#include "valuation/kxwhi01.h"

#include <algorithm>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "base/utc_string.h"
#include "platform/tools/tl_date.h"
#include "casestore/kxg_modes.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"

namespace {

RC ReadRows(const char* caseNo, std::vector<t_KVRRKAWH>* rows) {
  char az[13] = {};
  if (caseNo != nullptr) std::strncpy(az, caseNo, 12);
  const t_HostVar in[] = {{az, HT_CHAR, -12, 0, nullptr}};
  static std::int32_t cursor = 0;
  constexpr const char* kName = "KXWHI01";
  const char* text = caseNo != nullptr
                         ? "SELECT KAWH_AZ , KAWH_ZP_WEITER , KAWH_KZ_ANNAHME , KAWH_SACHBEARB , KAWH_KB_KUE_SB , "
                           "KAWH_KZ_ABG_STO , KAWH_WE_END , KAWH_HAENDL_NR , KAWH_KZ_WAE FROM KVRRKAWH WHERE "
                           "KAWH_AZ = %s ORDER BY KAWH_ZP_WEITER "
                         : "SELECT KAWH_AZ , KAWH_ZP_WEITER , KAWH_KZ_ANNAHME , KAWH_SACHBEARB , KAWH_KB_KUE_SB , "
                           "KAWH_KZ_ABG_STO , KAWH_WE_END , KAWH_HAENDL_NR , KAWH_KZ_WAE FROM KVRRKAWH ORDER BY "
                           "KAWH_AZ , KAWH_ZP_WEITER ";
  std::int32_t st = sqlc_OpenCursor(&cursor, kName, text, caseNo != nullptr ? 1 : 0, in);
  while (st == 0) {
    t_KVRRKAWH r;
    (void)sql_KVRRKAWH_Init(&r);
    double value = 0;
    const t_HostVar out[] = {
        {r.KAWH_AZ, HT_CHAR, -12, 0, nullptr},
        {&r.KAWH_ZP_WEITER, HT_DATETIME, DT_YY, DT_MS, nullptr},
        {r.KAWH_KZ_ANNAHME, HT_CHAR, -1, 0, nullptr},
        {&r.KAWH_SACHBEARB, HT_SMALLINT, 0, 0, nullptr},
        {r.KAWH_KB_KUE_SB, HT_CHAR, -6, 0, nullptr},
        {r.KAWH_KZ_ABG_STO, HT_CHAR, -1, 0, nullptr},
        {&value, HT_DOUBLE, 0, 0, &r.KAWH_WE_END_ind},
        {r.KAWH_HAENDL_NR, HT_CHAR, -30, 0, &r.KAWH_HAENDL_NR_ind},
        {r.KAWH_KZ_WAE, HT_CHAR, -1, 0, nullptr},
    };
    st = sqlc_Fetch(cursor, kName, static_cast<int>(std::size(out)), out);
    if (st != 0) break;
    r.KAWH_WE_END = value;
    rows->push_back(r);
  }
  const RC rc = st == 100 ? RC_OK : sql_CheckError();
  (void)sqlc_CloseCursor(&cursor, kName);
  return rc;
}

}  // namespace

RC Kx_LeseWeiterleitungen(const std::vector<std::string>& cases, std::vector<t_KVRRKAWH>* rows) {
  rows->clear();
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  if (cases.empty()) {
    rc = ReadRows(nullptr, rows);
  } else {
    for (std::size_t i = 0; rc == RC_OK && i < cases.size(); ++i) rc = ReadRows(cases[i].c_str(), rows);
  }
  (void)sql_TaAbort(ta);
  return rc;
}

std::string Kx_WhiSpaltenText(const t_KVRRKAWH& r, std::uint16_t column) {
  switch (column) {
    case WHI_AZ:
      return r.KAWH_AZ;
    case WHI_WEITER: {
      const Date d(static_cast<std::uint16_t>(sqlt_DtGet(r.KAWH_ZP_WEITER, DT_DD)),
                   static_cast<std::uint16_t>(sqlt_DtGet(r.KAWH_ZP_WEITER, DT_MO)),
                   static_cast<std::uint16_t>(sqlt_DtGet(r.KAWH_ZP_WEITER, DT_YY)));
      return utc_String(d, 3, nullptr).Std();
    }
    case WHI_ANNAHME:
      return res_String(4902, std::strcmp(r.KAWH_KZ_ANNAHME, "J") == 0 ? 31 : 30);
    case WHI_SACHBEARB:
      return r.KAWH_KB_KUE_SB;
    case WHI_ABG_STO:
      if (std::strcmp(r.KAWH_KZ_ABG_STO, "J") == 0) return res_String(4902, 33);
      if (std::strcmp(r.KAWH_KZ_ABG_STO, "N") == 0) return res_String(4902, 32);
      return std::string();
    case WHI_WE_END: {
      if (r.KAWH_WE_END_ind != 0) return std::string();
      const std::int32_t mode = std::strcmp(r.KAWH_KZ_WAE, "E") == 0 ? 1 : 2;
      std::string currency;
      Kxg_GetWaehrungText(currency, mode);
      if (currency.size() < 3) currency.resize(3, ' ');
      return utc_String(r.KAWH_WE_END, static_cast<std::int8_t>(Kxg_GetNachkommastellen(mode)), nullptr, true, 0)
                 .Std() +
             " " + currency;
    }
    case WHI_HAENDLER:
      return r.KAWH_HAENDL_NR_ind == 0 ? std::string(r.KAWH_HAENDL_NR) : std::string();
    default:
      return std::string();
  }
}

void Kx_WhiSortieren(std::vector<t_KVRRKAWH>& rows, std::uint16_t column, bool descending) {
  // -1, 0, 1 ascending; a missing end value after every present one in
  // either direction.
  const auto before = [column, descending](const t_KVRRKAWH& a, const t_KVRRKAWH& b) {
    if (column == WHI_WEITER) {
      const int c = sqlt_DtCompare(a.KAWH_ZP_WEITER, b.KAWH_ZP_WEITER);
      return descending ? c > 0 : c < 0;
    }
    if (column == WHI_WE_END) {
      const bool ma = a.KAWH_WE_END_ind != 0, mb = b.KAWH_WE_END_ind != 0;
      if (ma || mb) return !ma && mb;
      return descending ? a.KAWH_WE_END > b.KAWH_WE_END : a.KAWH_WE_END < b.KAWH_WE_END;
    }
    if (column < WHI_AZ || column > WHI_HAENDLER) return false;
    const int c = Kx_WhiSpaltenText(a, column).compare(Kx_WhiSpaltenText(b, column));
    return descending ? c > 0 : c < 0;
  };
  std::stable_sort(rows.begin(), rows.end(), before);
}
