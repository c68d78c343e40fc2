#include "valuation/kx_zuk03.h"

#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_quote.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrmbmk.h"
#include "tables/kvrrmbmp.h"
#include "tables/kvrrmdub.h"

namespace {

// One reference read: inside the busy section, in a read transaction of
// level 1 that is aborted afterwards.
template <typename Read>
RC ReferenceRead(Read read) {
  if (ut_BusyEnter(0) != RC_OK) return RC_FAIL;
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdCd1);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc == RC_OK) {
    rc = read();
    (void)sql_TaAbort(ta);
  }
  (void)ut_BusyLeave();
  return rc;
}

}  // namespace

c_KXZUK03::c_KXZUK03(const t_NdKVRRKAKT* tree) : tree_(tree) {
  (void)GetKVRRMDUB();
  (void)GetKVRRMBMK();
  std::int16_t step = 0;
  if (SucheStufe(0, &minKmd_, &step) != RC_OK) minKmd_ = 0;
}

RC c_KXZUK03::GetKVRRMDUB() {
  const t_KVRRKAFH* kafh = tree_ ? gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]) : nullptr;
  t_KVRRMDUB dub;
  (void)sql_KVRRMDUB_Init(&dub);
  RC rc = RC_FAIL;
  if (kafh) {
    dub.MDUB_FZA_MA = kafh->KAFH_FZA_MA;
    dub.MDUB_HST = kafh->KAFH_HST;
    dub.MDUB_HT_MA = kafh->KAFH_HT_MA;
    dub.MDUB_UT_REF_TX = kafh->KAFH_UT_REF_TX;
    dub.MDUB_BJ = kafh->KAFH_BJ;
    rc = ReferenceRead([&] { return sql_KVRRMDUB_Read(cv2_lDbIdCd1, &dub); });
    if (rc != RC_OK) (void)sql_KVRRMDUB_Init(&dub);
  }
  kmdst_[0] = dub.MDUB_KMDST[0] == ' ' ? '\0' : dub.MDUB_KMDST[0];
  kwk_[0] = dub.MDUB_KWK[0] == ' ' ? '\0' : dub.MDUB_KWK[0];
  return rc;
}

RC c_KXZUK03::GetKVRRMBMK() {
  if (!kmdst_[0]) return RC_NOROW;
  const std::string clause = "where MBMK_KMDST=" + sql_Quote(kmdst_) + " ORDER BY MBMK_KMD";
  return ReferenceRead([&] {
    t_KVRRMBMK row;
    (void)sql_KVRRMBMK_Init(&row);
    RC rc = sql_KVRRMBMK_CRead(cv2_lDbIdCd1, clause.c_str(), &row);
    while (rc == RC_OK) {
      steps_.emplace_back(row.MBMK_KMD, row.MBMK_LNR);
      rc = sql_KVRRMBMK_CRead(cv2_lDbIdCd1, nullptr, &row);
    }
    (void)sql_KVRRMBMK_CRead(cv2_lDbIdCd1, nullptr, nullptr);
    return rc;
  });
}

RC c_KXZUK03::GetMBMP(std::int16_t step, double* rate, double* second) const {
  t_KVRRMBMP row;
  (void)sql_KVRRMBMP_Init(&row);
  row.MBMP_KZ_VERWEND[0] = 'G';
  row.MBMP_KWK[0] = kwk_[0];
  row.MBMP_LNR = step;
  const RC rc = ReferenceRead([&] { return sql_KVRRMBMP_Read(cv2_lDbIdCd1, &row); });
  *rate = rc == RC_OK ? row.MBMP_KW_PR : 0;
  *second = rc == RC_OK ? row.MBMP_IND_MI_BE : 0;
  return rc;
}

RC c_KXZUK03::SucheStufe(std::int32_t distance, std::int32_t* stepDistance, std::int16_t* step) const {
  if (steps_.empty()) return RC_FAIL;
  std::int32_t best = steps_.back().first;
  std::int16_t number = steps_.back().second;
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
    if (it->first >= distance && it->first <= best) {
      best = it->first;
      number = it->second;
    }
  }
  *stepDistance = best;
  *step = number;
  return RC_OK;
}

double c_KXZUK03::GetKwPr(std::int32_t distance) const {
  std::int32_t found = 0;
  std::int16_t step = 0;
  if (SucheStufe(distance, &found, &step) != RC_OK || found < distance) return -1;
  double rate = 0, second = 0;
  (void)GetMBMP(step, &rate, &second);
  return rate;
}

void c_KXZUK03::SetStufen(std::vector<std::pair<std::int32_t, std::int16_t>> steps, char kwk) {
  steps_ = std::move(steps);
  kwk_[0] = kwk;
  std::int16_t step = 0;
  if (SucheStufe(0, &minKmd_, &step) != RC_OK) minKmd_ = 0;
}
