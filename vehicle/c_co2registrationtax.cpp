#include "vehicle/c_co2registrationtax.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_mwst.h"
#include "casestore/kxg_round.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/tl_date.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "vehicle/kxg_co2.h"

namespace {

constexpr std::uint32_t kTaxedFrom = 20080101;  // first registrations from this day on

const t_KVRRKAFH* Kafh(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
}

// The first registration as a packed date (year, month, day); 0 when NULL.
std::uint32_t FirstRegistration(const t_NdKVRRKAKT* tree) {
  const t_KVRRKAFH* kafh = Kafh(tree);
  if (kafh == nullptr || kafh->KAFH_ERSTZUL_ind == -1) return 0;
  return static_cast<std::uint32_t>(sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_YY)) * 10000 +
         static_cast<std::uint32_t>(sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_MO)) * 100 +
         static_cast<std::uint32_t>(sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_DD));
}

}  // namespace

double c_CO2RegistrationTax::Rate(double co2) {
  if (co2 <= 120) return 0;
  if (co2 < 160) return 4.75;
  if (co2 < 200) return 9.75;
  return 14.75;
}

bool c_CO2RegistrationTax::Applies(const t_NdKVRRKAKT* tree) {
  return std::strcmp(cv2_szKdbCountry, "E  ") == 0 && FirstRegistration(tree) >= kTaxedFrom;
}

RC c_CO2RegistrationTax::Determine(const t_NdKVRRKAKT* tree, bool force, bool* changed) {
  *changed = false;
  const std::uint32_t registered = FirstRegistration(tree);
  if (tree == nullptr || registered < kTaxedFrom) return RC_OK;
  const t_KVRRKAF2* kaf2 = gz_Row<t_KVRRKAF2>(tree->pHeads[GZ_KVRRKAF2]);
  const t_KVRRKAFZ* kafz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
  if (kaf2 == nullptr || kafz == nullptr) return RC_FAIL;
  double co2 = kaf2->KAF2_CO2;
  if (kaf2->KAF2_CO2_ind == -1 || force) {
    const RC rc = Kxg_GetCO2(tree, &co2);
    if (rc != RC_OK) return rc;
  }
  if (co2 != m_dCO2) {
    m_dCO2 = co2;
    *changed = true;
  }
  if (!*changed && m_bComputed != 0) return RC_OK;
  const Date today = Date::Today();
  const Date at = registered / 10000 == today.GetYear() ? Date(registered) : Date(31, 12, registered / 10000);
  const double vat = kxg_GetMwstSatz(&at, "S", true);
  if (vat < 0) return RC_FAIL;  // no rate: the box has told the user
  m_dVatRate = vat;
  if (kafz->KAFZ_TRANSPORT_ind == -1 || force) {
    if (m_dSaved > 0) {
      m_dTransport = m_dSaved;
    } else {
      const double kept = m_dCO2;
      const RC rc = Kxg_GetCO2ByKey(tree, &m_dCO2);
      if (rc == RC_OK) m_dTransport = kafz->KAFZ_LNP - Kxg_PlusProzent(kafz->KAFZ_LNP_NET, TotalPercent());
      m_dCO2 = kept;
      if (rc != RC_OK) return rc;
    }
  } else {
    m_dTransport = kafz->KAFZ_TRANSPORT;
  }
  m_bComputed = 1;
  return RC_OK;
}

void c_CO2RegistrationTax::SaveAmount(const t_NdKVRRKAKT* tree) {
  const t_KVRRKAFZ* kafz = tree != nullptr ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
  if (m_bComputed == 0 || kafz == nullptr) return;
  m_dSaved = kafz->KAFZ_LNP - Kxg_PlusProzent(kafz->KAFZ_LNP_NET, TotalPercent());
}

void c_CO2RegistrationTax::Apply(t_NdKVRRKAKT* tree) const {
  if (m_bComputed == 0 || FirstRegistration(tree) < kTaxedFrom) return;
  t_KVRRKAF2* kaf2 = gz_Row<t_KVRRKAF2>(tree->pHeads[GZ_KVRRKAF2]);
  t_KVRRKAFZ* kafz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
  if (kaf2 == nullptr || kafz == nullptr) return;
  if (m_dTransport > 0) {
    kafz->KAFZ_TRANSPORT = m_dTransport;
    kafz->KAFZ_TRANSPORT_ind = 0;
  }
  kaf2->KAF2_CO2 = m_dCO2;
  kaf2->KAF2_CO2_ind = m_dCO2 > 0 ? 0 : -1;
  kafz->KAFZ_MWST_SA_NP = TotalPercent();
  kafz->KAFZ_MWST_SA_NP_ind = 0;
  kafz->KAFZ_LNP = Kxg_PlusProzent(kafz->KAFZ_LNP_NET, TotalPercent()) + m_dTransport;
}
