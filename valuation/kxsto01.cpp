#include "valuation/kxsto01.h"

#include <cstdio>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_client.h"
#include "casestore/kxg_fields.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"
#include "valuation/kxumbdat.h"

namespace {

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

RC c_KXSTO01::Kx_RueckbuchenOhneDialog(const t_KxStorno& mask, t_KxPruefFehler* err) {
  if (mask.datumUngueltig) return Kx_PruefFehler(err, KXSTO01_LBL_DATUM, 0, 0);
  SetStatus(m_pTree, 1);
  Kx_FillMaskeInAz(mask);
  return RC_OK;
}

RC c_KXSTO02::Kx_RueckbuchenOhneDialog(const t_KxStorno& mask, t_KxPruefFehler* err) {
  if (mask.datumUngueltig) return Kx_PruefFehler(err, KXSTO02_LBL_DATUM, 0, 0);
  SetStatus(m_pTree, 2);
  Kx_FillMaskeInAz(mask);
  return RC_OK;
}

char Kx_GarantieNummerStatus(std::int32_t programme, std::int32_t number) {
  std::int16_t lnrGarant = static_cast<std::int16_t>(programme);
  std::int32_t lnr = number;
  char state[2] = {};
  static std::int32_t cell = -1;
  const t_HostVar in[] = {{&lnrGarant, HT_SMALLINT, 0, 0, nullptr}, {&lnr, HT_INTEGER, 0, 0, nullptr}};
  const t_HostVar out[] = {{state, HT_CHAR, -1, 0, nullptr}};
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return 0;
  const std::int32_t rc =
      sqlc_SelectOne(&cell, "SELECT KFGN_ST FROM KVRRKFGN WHERE KFGN_LNR_GARANT = %s AND KFGN_LNR = %s ", 2, in, 1, out);
  (void)sql_TaAbort(ta);
  return rc == 0 ? state[0] : 0;
}

std::int32_t Kx_GarantieProgramm(const char* name) {
  char benn[51] = {};
  std::snprintf(benn, sizeof benn, "%s", name != nullptr ? name : "");
  std::int16_t key = 0;
  static std::int32_t cell = -1;
  const t_HostVar in[] = {{benn, HT_CHAR, -50, 0, nullptr}};
  const t_HostVar out[] = {{&key, HT_SMALLINT, 0, 0, nullptr}};
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return -1;
  const std::int32_t rc = sqlc_SelectOne(
      &cell, "SELECT MIN(KFGR_LNR_GARANT) FROM KVRRKFGR WHERE KFGR_BENN = %s HAVING COUNT(*) > 0 ", 1, in, 1, out);
  (void)sql_TaAbort(ta);
  return rc == 0 ? key : -1;
}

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
  if (Kx_GarantieNummerStatus(programme, ve->KAVE_KFGN_LNR) != 'G') return;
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
