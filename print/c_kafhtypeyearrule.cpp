#include "print/c_kafhtypeyearrule.h"

#include "casestore/gz_casetree.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"

namespace {

constexpr std::int16_t kMake = 570;
constexpr std::int8_t kKind = 2;
constexpr int kFirstYear = 2017;

}  // namespace

void c_KafhTypeYearRule::Init(const t_NdKVRRKAKT* tree) {
  m_bSet = false;
  const auto* fh = tree ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
  if (!fh || fh->KAFH_HST != kMake || fh->KAFH_FZA_MA != kKind) return;
  int year = fh->KAFH_ERSTZUL_ind == -1 ? 0 : sqlt_DtGet(fh->KAFH_ERSTZUL, DT_YY);
  if (fh->KAFH_BJ_ind != -1 && 3000 - fh->KAFH_BJ > year) year = 3000 - fh->KAFH_BJ;
  m_bSet = year >= kFirstYear;
}
