#include "vehicle/kxg_co2.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_round.h"
#include "tables/kvrrhtuv.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrmsut.h"
#include "toolkit/in_wait.h"
#include "users/bv_ta.h"
#include "vehicle/az_seams.h"

namespace {

const t_KVRRKAFH* Kafh(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
}

// The first row of a reference-table cursor in a read transaction of its own.
template <class Row>
RC ReadFirst(RC (*cread)(std::int32_t, const char*, Row*), RC (*init)(Row*), const char* clause, Row* row) {
  const InAutoWait wait;
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  (void)init(row);
  rc = cread(cv2_lDbIdCd1, clause, row);
  (void)cread(cv2_lDbIdCd1, nullptr, nullptr);
  return rc;
}

// The combined consumption that CO2 is computed from when the variant has
// no CO2 figure: the case's, else the variant's, else the sub type's.
RC Co2FromVariant(const t_NdKVRRKAKT* tree, RC found, const t_KVRRHTUV& variant, double* co2) {
  *co2 = 0;
  const t_KVRRKAFH* kafh = Kafh(tree);
  if (kafh == nullptr) return RC_FAIL;
  if (found != RC_OK && found != RC_NOROW && found != RC_FAIL) return found;
  if (found == RC_OK && variant.HTUV_CO2_MI_BIS_ind != -1) {
    *co2 = variant.HTUV_CO2_MI_BIS;
    return RC_OK;
  }
  double consumption = kafh->KAFH_DIN_VERBR;
  if (consumption == 0) {
    if (found == RC_OK && variant.HTUV_VERBR_MI_B_ind != -1) {
      consumption = variant.HTUV_VERBR_MI_B;
    } else {
      t_KVRRMSUT msut;
      const RC rc = Kxg_ReadMsut(tree, &msut);
      if (rc == RC_OK) consumption = msut.MSUT_DIN_VERBR;
      else if (rc != RC_NOROW) return rc;
    }
  }
  *co2 = Kxg_CO2AusVerbrauch(kafh->KAFH_KSTOFF_TYP, consumption);
  return RC_OK;
}

}  // namespace

RC Kxg_ReadHtuv(std::int16_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut, std::int16_t utv,
                t_KVRRHTUV* row) {
  char clause[200];
  std::snprintf(clause, sizeof clause, "where HTUV_FZA=%d AND HTUV_HST=%d AND HTUV_HT=%d AND HTUV_UT=%d AND HTUV_UTV=%d ",
                fza, hst, ht, ut, utv);
  return ReadFirst(&sql_KVRRHTUV_CRead, &sql_KVRRHTUV_Init, clause, row);
}

RC Kxg_ReadMsut(std::int16_t fzaMa, std::int16_t hst, std::int16_t htMa, std::int16_t utRefTx, t_KVRRMSUT* row) {
  char clause[200];
  std::snprintf(clause, sizeof clause, "where MSUT_FZA_MA=%d AND MSUT_HST=%d AND MSUT_HT_MA=%d AND MSUT_UT_REF_TX=%d ",
                fzaMa, hst, htMa, utRefTx);
  return ReadFirst(&sql_KVRRMSUT_CRead, &sql_KVRRMSUT_Init, clause, row);
}

RC Kxg_ReadMsut(const t_NdKVRRKAKT* tree, t_KVRRMSUT* row) {
  const t_KVRRKAFH* kafh = Kafh(tree);
  if (kafh == nullptr) return RC_FAIL;
  return Kxg_ReadMsut(kafh->KAFH_FZA_MA_2, kafh->KAFH_HST, kafh->KAFH_HT_MA_2, kafh->KAFH_UT_REF_TX, row);
}

std::int32_t Kxg_CO2AusVerbrauch(const char* fuel, double consumption) {
  double co2 = 0;
  if (std::strcmp(fuel, "B") == 0) co2 = consumption * 23.7;
  else if (std::strcmp(fuel, "D") == 0) co2 = consumption * 26.5;
  return static_cast<std::int32_t>(Kxg_RundeBetragAktWaehrung(co2, 1));
}

RC Kxg_GetCO2(const t_NdKVRRKAKT* tree, double* co2) {
  t_KVRRHTUV variant;
  (void)sql_KVRRHTUV_Init(&variant);
  const RC found = az_CallFindHtuvOfAz(tree, &variant);
  return Co2FromVariant(tree, found, variant, co2);
}

RC Kxg_GetCO2ByKey(const t_NdKVRRKAKT* tree, double* co2) {
  const t_KVRRKAFH* kafh = Kafh(tree);
  if (kafh == nullptr) return RC_FAIL;
  int year = 3000 - kafh->KAFH_BJ;
  if (year < 50) year += 2000;
  else if (year < 100) year += 1900;
  char key[64];
  std::snprintf(key, sizeof key, "%d/%d/%d/%d/%d", kafh->KAFH_FZA_MA_2, kafh->KAFH_HST, kafh->KAFH_HT_MA_2, year,
                kafh->KAFH_UT_REF_TX);
  t_KVRRHTUV variant;
  (void)sql_KVRRHTUV_Init(&variant);
  const RC found = az_CallFindHtuvOfKey(key, &variant);
  return Co2FromVariant(tree, found, variant, co2);
}

RC Kxg_SubTypeConsumption(std::int16_t fzaMa, std::int16_t hst, std::int16_t htMa, std::int16_t utRefTx,
                          const char* fuel, t_Consumption* out) {
  *out = t_Consumption{};
  t_KVRRMSUT row;
  const RC rc = Kxg_ReadMsut(fzaMa, hst, htMa, utRefTx, &row);
  if (rc != RC_OK) return rc;
  out->combined = row.MSUT_DIN_VERBR;
  out->urban = row.MSUT_VERBR_ST;
  out->extraUrban = row.MSUT_VERBR_AO;
  if (out->combined > 0) out->co2 = Kxg_CO2AusVerbrauch(fuel, out->combined);
  return RC_OK;
}

RC Kxg_VariantConsumption(std::int16_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut, std::int16_t utv,
                          t_Consumption* out) {
  *out = t_Consumption{};
  if (fza <= 0 || hst <= 0 || ht <= 0 || ut <= 0 || utv <= 0) return RC_NOROW;
  t_KVRRHTUV row;
  const RC rc = Kxg_ReadHtuv(fza, hst, ht, ut, utv, &row);
  if (rc != RC_OK) return rc;
  if (row.HTUV_VERBR_MI_B_ind == -1 || row.HTUV_VERBR_MI_B <= 0) return RC_OK;
  out->combined = row.HTUV_VERBR_MI_B;
  if (row.HTUV_VERBR_ST_B_ind != -1) out->urban = row.HTUV_VERBR_ST_B;
  if (row.HTUV_VERBR_AO_B_ind != -1) out->extraUrban = row.HTUV_VERBR_AO_B;
  if (row.HTUV_CO2_MI_BIS_ind != -1) out->co2 = row.HTUV_CO2_MI_BIS;
  return RC_OK;
}

bool c_CaseConsumption::HasConsumption() const {
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  return kafh != nullptr && kafh->KAFH_DIN_VERBR > 0;
}

void c_CaseConsumption::Clear() {
  t_KVRRKAFH* kafh = m_pTree != nullptr ? gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]) : nullptr;
  t_KVRRKAF2* kaf2 = m_pTree != nullptr ? gz_Row<t_KVRRKAF2>(m_pTree->pHeads[GZ_KVRRKAF2]) : nullptr;
  if (kafh != nullptr) kafh->KAFH_DIN_VERBR = 0;
  if (kaf2 == nullptr) return;
  kaf2->KAF2_VERBR_ST_B = 0;
  kaf2->KAF2_VERBR_ST_B_ind = -1;
  kaf2->KAF2_VERBR_AO_B = 0;
  kaf2->KAF2_VERBR_AO_B_ind = -1;
  kaf2->KAF2_CO2 = 0;
  kaf2->KAF2_CO2_ind = -1;
}

void c_CaseConsumption::Write(const t_Consumption& subType, const t_Consumption& variant) {
  Clear();
  const t_Consumption* from = variant.combined > 0 ? &variant : subType.combined > 0 ? &subType : nullptr;
  t_KVRRKAFH* kafh = m_pTree != nullptr ? gz_Row<t_KVRRKAFH>(m_pTree->pHeads[GZ_KVRRKAFH]) : nullptr;
  t_KVRRKAF2* kaf2 = m_pTree != nullptr ? gz_Row<t_KVRRKAF2>(m_pTree->pHeads[GZ_KVRRKAF2]) : nullptr;
  if (from == nullptr || kafh == nullptr || kaf2 == nullptr) return;
  kafh->KAFH_DIN_VERBR = from->combined;
  kaf2->KAF2_VERBR_ST_B = from->urban;
  kaf2->KAF2_VERBR_ST_B_ind = from->urban > 0 ? 0 : -1;
  kaf2->KAF2_VERBR_AO_B = from->extraUrban;
  kaf2->KAF2_VERBR_AO_B_ind = from->extraUrban > 0 ? 0 : -1;
  kaf2->KAF2_CO2 = from->co2;
  kaf2->KAF2_CO2_ind = from->co2 > 0 ? 0 : -1;
}
