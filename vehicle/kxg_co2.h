// Fuel consumption and CO2 of a case from the reference data: the variant
// row (KVRRHTUV) first, else the sub type (KVRRMSUT); CO2 computed from the
// combined consumption when only that is known; and the four consumption
// figures written into the case.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;
struct t_KVRRHTUV;
struct t_KVRRMSUT;

// Reads one variant row, in a read transaction of its own: 0, 100 none, or
// a database code.
RC Kxg_ReadHtuv(std::int16_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut, std::int16_t utv,
                t_KVRRHTUV* row);
// Reads one sub-type row by catalogue keys; the same results.
RC Kxg_ReadMsut(std::int16_t fzaMa, std::int16_t hst, std::int16_t htMa, std::int16_t utRefTx, t_KVRRMSUT* row);
// The same with the case's KAFH_FZA_MA_2, KAFH_HST, KAFH_HT_MA_2, KAFH_UT_REF_TX.
RC Kxg_ReadMsut(const t_NdKVRRKAKT* tree, t_KVRRMSUT* row);

// CO2 in whole g/km from a combined consumption: petrol ("B") x 23.7,
// diesel ("D") x 26.5, any other fuel 0.
std::int32_t Kxg_CO2AusVerbrauch(const char* fuel, double consumption);

// CO2 of the case: the variant's combined CO2, else computed from the
// case's, the variant's or the sub type's combined consumption. 0 with
// *co2, or the code of a failed variant lookup other than "none".
RC Kxg_GetCO2(const t_NdKVRRKAKT* tree, double* co2);
// The same with the variant looked up by the case's valuation key.
RC Kxg_GetCO2ByKey(const t_NdKVRRKAKT* tree, double* co2);

// The four consumption figures of a vehicle (0 when unknown).
struct t_Consumption {
  double combined = 0;
  double co2 = 0;
  double urban = 0;
  double extraUrban = 0;
};
// The sub type's figures (CO2 computed from the combined consumption with
// the fuel letter). 0, 100 none, or a database code.
RC Kxg_SubTypeConsumption(std::int16_t fzaMa, std::int16_t hst, std::int16_t htMa, std::int16_t utRefTx,
                          const char* fuel, t_Consumption* out);
// The variant's figures when its combined consumption is above 0; 100 when
// a key part is not above 0 (nothing read) or there is no row.
RC Kxg_VariantConsumption(std::int16_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut, std::int16_t utv,
                          t_Consumption* out);

// The case's four figures (KAFH_DIN_VERBR; KAF2_VERBR_ST_B, KAF2_VERBR_AO_B,
// KAF2_CO2).
class c_CaseConsumption {
 public:
  explicit c_CaseConsumption(t_NdKVRRKAKT* tree) : m_pTree(tree) {}
  // The combined consumption is above 0.
  bool HasConsumption() const;
  void Clear();
  // Clears, then takes the variant's figures when its combined consumption
  // is above 0, else the sub type's when above 0.
  void Write(const t_Consumption& subType, const t_Consumption& variant);

 private:
  t_NdKVRRKAKT* m_pTree;
};
