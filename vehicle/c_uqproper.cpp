#include "vehicle/c_uqproper.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"

#include "casestore/c_qefnode.h"
#include "casestore/c_tascope.h"
#include "casestore/gz_alloc.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "vehicle/az_seams.h"

t_NdKVRRTab* Kxg_FindKaktNodeS(const t_NdKVRRKAKT* tree, bool* notManual) {
  if (tree == nullptr) return nullptr;
  for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAAB]; n != nullptr; n = n->pNext) {
    const t_KVRRKAAB* row = gz_Row<t_KVRRKAAB>(n);
    if (row != nullptr && std::strcmp(row->KAAB_KZ_STAND, "S") == 0) {
      if (notManual != nullptr) *notManual = std::strcmp(row->KAAB_KZ_MANUELL, "M") != 0;
      return n;
    }
  }
  return nullptr;
}

void c_UQProper::ClearValuationValues() {
  t_KVRRKAFH* kafh = GetKafh();
  t_KVRRKAFZ* kafz = GetKafz();
  c_MrProper::ClearValuationValues();
  if (IstManuell() || kafh == nullptr || kafz == nullptr || kafh->KAFH_FZA_MA_2 == 2) return;
  (void)az_CallConditionValuation(m_pAz, true);
  std::int16_t factor = 100;
  if (az_CallKorrFaktoren(kafh, &factor) == RC_OK) kafz->KAFZ_KOR_FAK = factor;
}

void c_UQProper::ClearStockDays() {
  c_MrProper::ClearStockDays();
  if (m_pAz != nullptr) (void)az_CallValueFactors(m_pAz, m_pParent);
}

void c_UQProper::ClearKaab() {
  t_KVRRKAAB series;
  (void)sql_KVRRKAAB_Init(&series);
  const t_NdKVRRTab* found = Kxg_FindKaktNodeS(m_pAz, nullptr);
  if (found != nullptr) std::memcpy(&series, found->pData, sizeof series);
  c_MrProper::ClearKaab();
  if (found == nullptr || m_pAz == nullptr) return;
  t_NdKVRRTab* node = sql_AZAddNode(&m_pAz->pHeads[GZ_KVRRKAAB], GZ_NODE_SIZE_KAAB, sizeof(t_KVRRKAAB));
  if (node == nullptr) return;
  std::strcpy(series.KAAB_KZ_MANUELL, "A");
  std::memcpy(node->pData, &series, sizeof series);
}

RC c_UQProper::CheckCopy(std::int32_t* taId) { return ReadVehicleLists(taId); }

RC c_UQProper::ReadVehicleLists(std::int32_t* taId) {
  if (m_pAz == nullptr) return RC_FAIL;
  if (m_pAz->pHeads[GZ_KVRRKTVI] || m_pAz->pHeads[GZ_KVRRKTAV] || m_pAz->pHeads[GZ_KVRRKTVL]) return RC_OK;
  if (taId == nullptr && sql_UseDb(cv2_lDbIdDisk) != RC_OK) return RC_FAIL;
  const c_TaScope scope(taId != nullptr ? *taId : -1, 1);
  // Without a transaction nothing could be read: a copy must not go on as
  // if the case had no lists.
  if (!scope.IsOk()) return RC_FAIL;
  return Kxg_LeseFahrzeuglisten(m_pAz);
}
