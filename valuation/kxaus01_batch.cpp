// The equipment operations that the case dialog runs without showing the
// equipment dialog: automatic selection, valuation, and the conversion of
// the case's rows for a vehicle entered by hand.
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "casestore/c_qefnode.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkakt.h"
#include "valuation/kxaub01.h"
#include "valuation/kxaus01.h"
#include "vehicle/c_netpricerule.h"

namespace {

bool Oesterreich() { return std::strncmp(cv2_szCdbCountry, "A  ", 3) == 0; }

// Refuses an Austrian case: its equipment prices need the fuel-consumption
// tax data, which are not built yet.
RC OhneSteuerdaten() {
  static bool reported = false;
  return ut_NotWired("c_NovaData (Ausstattung)", &reported);
}

}  // namespace

RC c_DLG_KXAUS01::Kx_SelAllAusstAz(const t_NdKVRRKAKT* tree, std::int16_t bz) {
  t_AvTypSchluessel key;
  Kx_AvTypSchluesselAusAz(tree, bz, &key);
  t_AvPreisVorgabe prices;
  Kx_AvPreisVorgabeAusAz(tree, c_NetPriceRule(tree), &prices);
  std::int32_t ta = -1;
  RC rc = sql_UseDb(m_refDb);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  rc = Kx_SelAllAusst(key, prices);
  (void)sql_TaAbort(ta);
  return rc;
}

RC c_DLG_KXAUS01::Kx_BatchAvSelektion(t_NdKVRRKAKT* tree, std::int16_t bz) {
  if (tree == nullptr) {
    ut_ParameterError(__FILE__, __func__, __LINE__);
    return RC_PARAM;
  }
  if (tree->pHeads[GZ_KVRRKAAV] != nullptr) return RC_OK;
  if (Oesterreich()) return OhneSteuerdaten();
  if (Kx_SelAllAusstAz(tree, bz) != RC_OK) return RC_FAIL;
  m_AvListeMaske.clear();
  for (const auto& e : m_AvListe) m_AvListeMaske.push_back(e.get());
  SortMaske();
  c_DLG_KXAUB01 grid(tree, m_AvListeMaske, 0, true);
  return grid.Kx_SaveAvIntoAzStruct() == RC_OK ? RC_OK : RC_FAIL;
}

RC c_DLG_KXAUS01::Kx_BatchBewAv(t_NdKVRRKAKT* tree, std::int16_t bz, int mode) {
  if (tree == nullptr) {
    ut_ParameterError(__FILE__, __func__, __LINE__);
    return RC_PARAM;
  }
  if (Oesterreich()) return OhneSteuerdaten();
  const bool manual = tree->pData != nullptr && tree->pData->KAKT_ERF[0] == 'm';
  const bool reference = !manual && mode != 2;
  if (reference) {
    if (Kx_SelAllAusstAz(tree, bz) != RC_OK) return RC_FAIL;
    (void)Kx_AbgleichCdAzAv(tree);
  } else {
    (void)Kx_ReadAzAv(tree);
  }
  m_AvListeMaske.clear();
  for (const auto& e : m_AvListe) m_AvListeMaske.push_back(e.get());
  SortMaske();
  if (reference) (void)Kx_EndLogikPruefungen();
  // The sums go into the valuation row before the rows are written back: a
  // failed write-back puts the row back as it was.
  t_KVRRKAFZ* kafz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
  std::unique_ptr<t_KVRRKAFZ> before;
  if (kafz != nullptr) before = std::make_unique<t_KVRRKAFZ>(*kafz);
  c_DLG_KXAUB01 grid(tree, m_AvListeMaske, 0, true);
  if (reference && mode == 1) grid.Kx_ClearKzManuell();
  grid.Kx_CalcAvNeu();
  grid.Kx_CalcSummenNeu();
  if (grid.Kx_SaveAvIntoAzStruct() == RC_OK) return RC_OK;
  if (kafz != nullptr) *kafz = *before;
  return RC_FAIL;
}

RC c_DLG_KXAUS01::Kx_CdAvToManAv(t_NdKVRRKAKT* tree) {
  if (tree == nullptr) {
    ut_ParameterError(__FILE__, __func__, __LINE__);
    return RC_PARAM;
  }
  t_NdKVRRTab* node = tree->pHeads[GZ_KVRRKAAV];
  while (node != nullptr) {
    t_NdKVRRTab* next = node->pNext;
    if (gz_Row<t_KVRRKAAV>(node)->KAAV_KZ_SER_FEH[0] == 'J')
      (void)Kxg_AzAusKetteLoeschen(&tree->pHeads[GZ_KVRRKAAV], node);
    node = next;
  }
  // Text-replaced series names: data releases after October 2008 (or a
  // case without its release row) mark them by their classification codes.
  const auto* kaib = gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]);
  const bool neueDaten = kaib == nullptr || kaib->KAIB_JAHR_CD > 2008 ||
                         (kaib->KAIB_JAHR_CD == 2008 && kaib->KAIB_MONAT_CD > 10);
  std::int16_t counter = 0;
  for (node = tree->pHeads[GZ_KVRRKAAV]; node != nullptr; node = node->pNext) {
    t_KVRRKAAV* row = gz_Row<t_KVRRKAAV>(node);
    char& kind = row->KAAV_KZ_AV_ART[0];
    const char use = row->KAAV_FN_VERWEND[0];
    if (kind == 'N' || kind == 'P' || (kind == 'F' && (use == 'S' || use == 'A')))
      kind = 'S';
    else if ((kind == 'F' && (use == 'M' || use == 'W')) || kind == 'G')
      kind = 'X';
    if (row->KAAV_KZ_ABWERT[0] == ' ' || row->KAAV_KZ_ABWERT[0] == '\0')
      std::snprintf(row->KAAV_KZ_ABWERT, sizeof row->KAAV_KZ_ABWERT, "%s", row->KAAV_KZ_ABWE_D);
    if (kind == 'S' && neueDaten && row->KAAV_KZ_EINO_1 == 603 && row->KAAV_KZ_EINO_2 == 604)
      std::snprintf(row->KAAV_AV_BENN, sizeof row->KAAV_AV_BENN, "%s", res_String(21555, 1).c_str());
    if (row->KAAV_KZ_ABWERT[0] == 'F') row->KAAV_KZ_ABWERT[0] = 'T';
    row->KAAV_LNR_O_AV = ++counter;
    row->KAAV_AV = 0;
    row->KAAV_AV_BW_PR_ind = -1;
    row->KAAV_AV_CODE_ind = -1;
    row->KAAV_MENGE_IST_ind = -1;
    row->KAAV_AV_NP_MENG_ind = -1;
    for (char* field : {row->KAAV_FN_VERWEND, row->KAAV_KZ_PR_STEU, row->KAAV_KZ_AV, row->KAAV_KZ_AV_BW_P})
      field[0] = '\0';
    row->KAAV_KZ_PREIS[0] = '\0';
    std::memset(&row->KAAV_KZ_FREI, 0, sizeof row->KAAV_KZ_FREI);
    row->KAAV_MENGE = 0;
  }
  return RC_OK;
}
