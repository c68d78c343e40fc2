#include "valuation/c_reifenliste.h"

#include <cstdio>
#include <string>

#include "base/cv2_globals.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_mwst.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkafh.h"
#include "toolkit/in_wait.h"

namespace {

// String list and item of the placeholder's text.
constexpr std::uint16_t kTexts = 4400;
constexpr std::uint16_t kNoTyreText = 61;

}  // namespace

// The entries' texts stay empty; the text field is 3 characters wide (4
// with its end) so that the row behind the key and the text starts on an
// 8-byte boundary: callers use the rows in place.
c_KVRRMREI_LIST::c_KVRRMREI_LIST(const t_NdKVRRKAKT* root)
    : c_KeyLong_Text(3, static_cast<std::int32_t>(sizeof(t_KVRRMREI))) {
  const t_KVRRKAFH* kafh = root != nullptr ? gz_Row<t_KVRRKAFH>(root->pHeads[GZ_KVRRKAFH]) : nullptr;
  if (kafh != nullptr) {
    m_kind = kafh->KAFH_FZA_MA;
    m_kind2 = kafh->KAFH_FZA_MA_2;
  }
  (void)Load(true);
}

t_KVRRMREI* c_KVRRMREI_LIST::Row(std::uint32_t index) const {
  void* entry = GetAt(index);
  return entry != nullptr ? static_cast<t_KVRRMREI*>(ExtraOf(entry)) : nullptr;
}

RC c_KVRRMREI_LIST::SqlRead() {
  const InAutoWait wait;
  t_KVRRMREI row;
  (void)sql_KVRRMREI_Init(&row);
  std::snprintf(row.MREI_GROESSE, sizeof row.MREI_GROESSE, "%.20s", res_String(kTexts, kNoTyreText).c_str());
  RC rc = Add(row.MREI_LNR, "", &row);
  if (rc != RC_OK) return rc;
  std::string country;
  Kxg_LkzWhereKlausel(country, false, false, true, {"MREI", "MRRF"});
  char clause[512];
  std::snprintf(clause, sizeof clause,
                ", KVRRMRRF where %s MRRF_MREI_LNR=MREI_LNR AND((MRRF_FZA_MA=%d) or (MRRF_FZA_MA=%d))  order by "
                "MREI_GROESSE, MREI_GESCHW, MREI_TRAGFAEHIG, MREI_TRAGFAEH_2, MREI_ART, MREI_PROFILTIEF, MREI_DPREIS",
                country.c_str(), m_kind, m_kind2);
  const std::int32_t from = Kxg_GetCdWaehrung();
  const std::int32_t to = Kxg_GetWaehrungModus();
  (void)sql_KVRRMREI_Init(&row);
  rc = sql_KVRRMREI_CRead(cv2_lDbIdCd1, clause, &row);
  while (rc == RC_OK) {
    if (row.MREI_DPREIS_ind == 0) {
      double converted = row.MREI_DPREIS;
      if (Kxg_UmrechnenWaehrung(row.MREI_DPREIS, &converted, from, to) == RC_OK) row.MREI_DPREIS = converted;
    }
    rc = Add(row.MREI_LNR, "", &row);
    if (rc != RC_OK) {
      (void)sql_KVRRMREI_CRead(cv2_lDbIdCd1, nullptr, nullptr);
      return rc;
    }
    (void)sql_KVRRMREI_Init(&row);
    rc = sql_KVRRMREI_CRead(cv2_lDbIdCd1, nullptr, &row);
  }
  return rc;
}
