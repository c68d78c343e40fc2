#include "valuation/kxsto01.h"

#include <cstring>

#include "base/ut_error.h"
#include "casestore/kxg_fields.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"
#include "valuation/kxumbdat.h"

namespace {

Kx_GarantieStatusFn g_garantieStatus = nullptr;

void FillReversal(t_NdKVRRKAKT* tree, const t_KxStorno& mask) {
  t_KVRRKAVE* ve = gz_Row<t_KVRRKAVE>(tree->pHeads[GZ_KVRRKAVE]);
  std::string remark = mask.bemerkung;
  const std::size_t a = remark.find_first_not_of(' ');
  remark = a == std::string::npos ? std::string() : remark.substr(a, remark.find_last_not_of(' ') - a + 1);
  ve->KAVE_BEM_RUEC_ind = -1;
  Kxg_TextInFeld(ve->KAVE_BEM_RUEC, sizeof ve->KAVE_BEM_RUEC, &ve->KAVE_BEM_RUEC_ind, remark);
  if (mask.hasDatum) {
    Kxg_DatumInFeld(&ve->KAVE_DATUM_RUEC, &ve->KAVE_DATUM_RUEC_ind, mask.datum);
  } else {
    ve->KAVE_DATUM_RUEC_ind = -1;
  }
}

void SetStatus(t_NdKVRRKAKT* tree, std::int8_t status) {
  gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = status;
}

}  // namespace

void c_KXSTO01::Kx_FillMaskeInAz(const t_KxStorno& mask) { FillReversal(m_pTree, mask); }

void c_KXSTO01::Kx_Buchen(const t_KxStorno& mask, bool adresse12) {
  SetStatus(m_pTree, 1);
  Kx_FillMaskeInAz(mask);
  if (adresse12) Kx_AdresseWeitergeben(m_pTree, '1', '2');
}

void Kx_SetGarantieStatus(Kx_GarantieStatusFn fn) { g_garantieStatus = fn; }

void c_KXSTO02::Kx_FillMaskeInAz(const t_KxStorno& mask) { FillReversal(m_pTree, mask); }

void c_KXSTO02::Kx_Buchen(const t_KxStorno& mask, bool adresse23, bool adresse12, std::int32_t programme) {
  SetStatus(m_pTree, 2);
  Kx_FillMaskeInAz(mask);
  if (adresse23) Kx_AdresseWeitergeben(m_pTree, '2', '3');
  if (adresse12) Kx_AdresseWeitergeben(m_pTree, '1', '2');
  Kx_GarantieZuruecknehmen(programme);
}

void c_KXSTO02::Kx_GarantieZuruecknehmen(std::int32_t programme) {
  t_KVRRKAVE* ve = gz_Row<t_KVRRKAVE>(m_pTree->pHeads[GZ_KVRRKAVE]);
  if (ve->KAVE_GARANT_BEN_ind != 0 || ve->KAVE_DATUM_GE_ind != 0 || ve->KAVE_KFGN_LNR_ind != 0) return;
  if (programme < 0) return;
  if (g_garantieStatus == nullptr) {
    static bool reported = false;
    (void)ut_NotWired("c_KXGJO01 (Garantienummernstatus)", &reported);
    return;
  }
  if (g_garantieStatus(programme, ve->KAVE_KFGN_LNR) != 'G') return;
  std::memcpy(ve->KAVE_RGARANT, ve->KAVE_GARANT_BEN, sizeof ve->KAVE_RGARANT);
  ve->KAVE_RGARANT_ind = 0;
  ve->KAVE_DATUM_RGE = ve->KAVE_DATUM_GE;
  ve->KAVE_DATUM_RGE_ind = 0;
  for (std::int16_t* ind : {&ve->KAVE_GR_KUERZEL_ind, &ve->KAVE_GARANT_BEN_ind, &ve->KAVE_DATUM_GA_ind,
                            &ve->KAVE_DATUM_GE_ind, &ve->KAVE_GARANT_LZ_ind, &ve->KAVE_KFGN_LNR_ind,
                            &ve->KAVE_GARANT_NR_ind, &ve->KAVE_GARANT_FOR_ind, &ve->KAVE_GARANT_BE_ind}) {
    *ind = -1;
  }
}
