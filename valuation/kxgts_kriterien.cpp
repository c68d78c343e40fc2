#include "valuation/kxgts_kriterien.h"

#include <cstring>

#include "casestore/gz_casetree.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "valuation/kxgts_daten.h"

namespace {

// Age limits in months and the mileage limit of the programme.
constexpr std::int32_t kMinMonths = 6;
constexpr std::int32_t kMaxMonths = 72;

bool AccidentMarkAllows(const t_NdKVRRKAKT* tree) {
  const t_KVRRKAFZ* fz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
  if (fz == nullptr) return false;
  const char mark = fz->KAFZ_KZ_UNF[0];
  return mark != '\0' && std::strchr("NRK", mark) != nullptr;
}

}  // namespace

RC c_KXGTS_Kriterien::Kx_PruefeWerte(const t_DateTime& erstzul, std::int16_t kind, std::int32_t km) const {
  if (m_pTree == nullptr || !AccidentMarkAllows(m_pTree)) return RC_FAIL;
  t_DateTime now;
  sqlt_DtNow(now, DT_RANGE_YYDD);
  const std::int32_t months = 12 * sqlt_DtGet(now, DT_YY) + sqlt_DtGet(now, DT_MO) -
                              (12 * sqlt_DtGet(erstzul, DT_YY) + sqlt_DtGet(erstzul, DT_MO));
  if (months < kMinMonths || months > kMaxMonths) return RC_FAIL;
  if (Kx_PruefeKmWert(km) != RC_OK) return RC_FAIL;
  return kind == 5 || kind == 6 || kind == 8 ? RC_OK : RC_FAIL;
}

RC c_KXGTS_Kriterien::Kx_Pruefe() const {
  if (m_pTree == nullptr) return RC_FAIL;
  const t_KVRRKAFH* fh = gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]);
  if (fh == nullptr || fh->KAFH_ERSTZUL_ind == -1 || fh->KAFH_KM_GESCH_ind == -1) return RC_FAIL;
  return Kx_PruefeWerte(fh->KAFH_ERSTZUL, fh->KAFH_FZA_MA_2, fh->KAFH_KM_GESCH);
}

void c_KXGTS_Kriterien::Kx_AktualisiereStufe1() {
  const t_KVRRKAIB* ib = m_pTree != nullptr ? gz_Row<t_KVRRKAIB>(m_pTree->pHeads[GZ_KVRRKAIB]) : nullptr;
  if (ib == nullptr) return;
  const bool meets = Kx_Pruefe() == RC_OK;
  if (!meets && ib->KAIB_SIEGEL_STU_ind == 0) Kxg_SetSiegelStufe(1, m_pTree, false);
  else if (meets && ib->KAIB_SIEGEL_STU_ind == -1 && ib->KAIB_STATUS_KX == 2) Kxg_SetSiegelStufe(1, m_pTree, true);
}

void c_KXGTS_Kriterien::Kx_SetzeStufe1(bool force) {
  if (!force) {
    Kx_AktualisiereStufe1();
    return;
  }
  Kxg_SetSiegelStufe(1, m_pTree, Kx_Pruefe() == RC_OK);
}

RC Kx_GtsSiegelBewerten(t_NdKVRRKAKT* tree) {
  if (tree == nullptr) return RC_BADAZ;
  c_KXGTS_Kriterien criteria;
  criteria.SetAz(tree);
  criteria.Kx_AktualisiereStufe1();
  return RC_OK;
}
