#include "residual/nvx_kmdifferenz.h"

#include "platform/sql/sql_quote.h"
#include "residual/cv2db_ta.h"
#include "tables/nvx/kvrrmbmk.h"
#include "tables/nvx/kvrrmbmp.h"

namespace nvx {

CKvrKmDifferenz& CKvrKmDifferenz::Instance() {
  static CKvrKmDifferenz table;
  return table;
}

int CKvrKmDifferenz::Load(const std::string& klasse) {
  stufen_.clear();
  std::int32_t ta = -1;
  if (nvx_TaStart(&ta, 1) != 0) return 0;
  const std::string where = " where MBMK_KMDST=" + sql_Quote(klasse);
  t_KVRRMBMK row;
  (void)sql_KVRRMBMK_Init(&row);
  RC rc = sql_KVRRMBMK_CRead(nvx_Session(), where.c_str(), &row);
  while (rc == RC_OK) {
    stufen_[row.MBMK_KMD] = row.MBMK_LNR;
    rc = sql_KVRRMBMK_CRead(nvx_Session(), nullptr, &row);
  }
  (void)sql_KVRRMBMK_CRead(nvx_Session(), nullptr, nullptr);
  (void)nvx_TaAbort(ta);
  return stufen_.empty() ? 0 : 1;
}

std::int32_t CKvrKmDifferenz::GroessteKmDifferenz() const {
  return stufen_.empty() ? -1 : stufen_.rbegin()->first;
}

int CKvrKmDifferenz::SucheStufen(std::int32_t km, std::int16_t* lowerRow, std::int16_t* upperRow,
                                 std::int32_t* lower, std::int32_t* upper) const {
  std::int32_t lo = 0, up = 999999999;
  for (const auto& [d, r] : stufen_) {
    if (d < km) {
      if (d > lo) {
        lo = d;
        *lowerRow = r;
      }
    } else if (d > km) {
      if (d < up) {
        up = d;
        *upperRow = r;
      }
    } else {
      lo = up = d;
      *lowerRow = *upperRow = r;
    }
  }
  *lower = lo;
  *upper = up;
  return lo != 0 || up != 0 ? 1 : 0;
}

CKorrekturwertListe& CKorrekturwertListe::Instance() {
  static CKorrekturwertListe list;
  return list;
}

int CKorrekturwertListe::Load(const std::string& klasse, const std::string& verwendung) {
  klasse_ = klasse;
  verwendung_ = verwendung;
  werte_.clear();
  std::int32_t ta = -1;
  if (nvx_TaStart(&ta, 1) != 0) return 0;
  const std::string where = " where MBMP_KWK=" + sql_Quote(klasse) + " AND MBMP_KZ_VERWEND=" + sql_Quote(verwendung);
  t_KVRRMBMP row;
  (void)sql_KVRRMBMP_Init(&row);
  RC rc = sql_KVRRMBMP_CRead(nvx_Session(), where.c_str(), &row);
  while (rc == RC_OK) {
    werte_.push_back({row.MBMP_LNR, row.MBMP_KW_PR, row.MBMP_IND_MI_BE});
    rc = sql_KVRRMBMP_CRead(nvx_Session(), nullptr, &row);
  }
  (void)sql_KVRRMBMP_CRead(nvx_Session(), nullptr, nullptr);
  (void)nvx_TaAbort(ta);
  return werte_.empty() ? 0 : 1;
}

const CKorrekturwert* CKorrekturwertListe::Finde(std::int16_t lnr) const {
  for (const auto& w : werte_)
    if (w.lnr == lnr) return &w;
  return nullptr;
}

}  // namespace nvx
