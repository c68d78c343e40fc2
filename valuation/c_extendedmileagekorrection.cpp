#include "valuation/c_extendedmileagekorrection.h"

#include <cmath>
#include <limits>

#include "base/sql_check.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrmdub.h"
#include "users/bv_ta.h"

c_ExtendedMileageKorrection& c_ExtendedMileageKorrection::Instance() {
  static c_ExtendedMileageKorrection instance;
  return instance;
}

void c_ExtendedMileageKorrection::Reset() { *this = c_ExtendedMileageKorrection{}; }

bool c_ExtendedMileageKorrection::HatSchluessel(std::int8_t fza, std::int16_t hst, std::int16_t ht,
                                                std::int16_t ut) const {
  return m_fza != 0 && m_fza == fza && m_hst == hst && m_ht == ht && m_ut == ut;
}

void c_ExtendedMileageKorrection::Setze(std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut,
                                        std::int16_t rate, std::int16_t rateInd, std::int32_t threshold,
                                        std::int16_t thresholdInd, std::int16_t maximum, std::int16_t maximumInd) {
  Reset();
  m_fza = fza;
  m_hst = hst;
  m_ht = ht;
  m_ut = ut;
  m_rateInd = rateInd == 0 ? 0 : -1;
  m_schwelleInd = thresholdInd == 0 ? 0 : -1;
  m_maxInd = maximumInd == 0 ? 0 : -1;
  if (m_rateInd == 0) m_rate = rate;
  if (m_schwelleInd == 0) m_schwelle = threshold;
  if (m_maxInd == 0) m_max = maximum;
  if (m_rateInd == 0 && m_schwelleInd == 0 && m_maxInd == 0) {
    // A rate of 0 never reaches the maximum: the limit is the largest
    // finite mileage.
    m_grenze = m_rate == 0 ? std::numeric_limits<double>::max() : m_max / m_rate * m_distanz + m_schwelle;
    m_grenzeInd = 0;
  }
}

RC c_ExtendedMileageKorrection::Lade(std::int32_t refDb, std::int8_t fza, std::int16_t hst, std::int16_t ht,
                                     std::int16_t ut) {
  if (HatSchluessel(fza, hst, ht, ut)) return RC_FAIL;
  bv_Ta ta(refDb, 1, false);
  if (ta.Started() != RC_OK) return RC_FAIL;
  std::int32_t key[4] = {fza, hst, ht, ut};
  t_HostVar in[4];
  for (int i = 0; i < 4; ++i) in[i] = {&key[i], HT_INTEGER, 0, 0, nullptr};
  std::int32_t rate = 0, threshold = 0, maximum = 0;
  std::int16_t rateInd = -1, thresholdInd = -1, maximumInd = -1;
  const t_HostVar out[3] = {{&rate, HT_INTEGER, 0, 0, &rateInd},
                            {&threshold, HT_INTEGER, 0, 0, &thresholdInd},
                            {&maximum, HT_INTEGER, 0, 0, &maximumInd}};
  static std::int32_t cell = -1;
  if (sqlc_UseDb(refDb) != 0) return sql_CheckError();
  const std::int32_t status =
      sqlc_SelectOne(&cell,
                     "SELECT MSUT_ABW_Z_1, MSUT_ABW_Z_1_KM, MSUT_ABW_Z_2 FROM KVRRMSUT WHERE MSUT_FZA_MA=%s AND "
                     "MSUT_HST=%s AND MSUT_HT_MA=%s AND MSUT_UT_REF_TX=%s",
                     4, in, 3, out);
  if (status == 100) return RC_NOROW;
  if (status != 0) return sql_CheckError();
  Setze(fza, hst, ht, ut, static_cast<std::int16_t>(rate), rateInd, threshold, thresholdInd,
        static_cast<std::int16_t>(maximum), maximumInd);
  return RC_OK;
}

RC c_ExtendedMileageKorrection::LadeFuerMdub(std::int32_t refDb, const t_KVRRMDUB* row) {
  if (row == nullptr) return RC_FAIL;
  return Lade(refDb, row->MDUB_FZA_MA, row->MDUB_HST, row->MDUB_HT_MA, row->MDUB_UT_REF_TX);
}

c_ExtendedMileageKorrection::Lage c_ExtendedMileageKorrection::Einordnen(double km) const {
  // Lower bound the threshold (exclusive), upper bound the limit (inclusive).
  if (km <= m_schwelle) return Lage::Unter;
  if (km > m_grenze) return Lage::Ueber;
  return Lage::Innen;
}

double c_ExtendedMileageKorrection::Wert(double km) const {
  return 1.0 - m_rate / 100.0 * (km - m_schwelle) / m_distanz;
}

double c_ExtendedMileageKorrection::BerechneFaktor(double actual, double normal) {
  m_ist = actual;
  m_normal = normal;
  const bool given = m_rateInd == 0 && m_maxInd == 0 && m_schwelleInd == 0;
  const Lage a = Einordnen(actual);
  if (normal < 0.001) {
    m_klasse = !given || a == Lage::Unter ? 11 : a == Lage::Innen ? 12 : 13;
  } else if (!given) {
    m_klasse = 1;
  } else {
    m_klasse = 1 + 3 * static_cast<int>(a) + static_cast<int>(Einordnen(normal));
  }
  const double r = m_rate / 100.0, d = m_distanz, t = m_schwelle, m = 1.0 - m_max / 100.0;
  double factor = 1.0;
  switch (m_klasse) {
    case 2: factor = 1.0 / Wert(normal); break;
    case 3: factor = 1.0 / m; break;
    case 4:
    case 12: factor = Wert(actual); break;
    case 5: factor = (d - r * (actual - t)) / (d - r * (normal - t)); break;
    case 6: factor = Wert(actual) / m; break;
    case 7:
    case 13: factor = m; break;
    case 8: factor = m / Wert(normal); break;
    default: break;
  }
  // A division by zero or an overflow counts as no correction.
  return std::isfinite(factor) ? factor : 1.0;
}

RC c_ExtendedMileageKorrection::GetKorrekturFaktor(double actual, double normal, double cap, double* factor) {
  if (cap >= 1) {
    if (actual - normal > cap)
      *factor = BerechneFaktor(normal + cap, normal);
    else if (normal - actual > cap)
      *factor = BerechneFaktor(normal - cap, normal);
  } else {
    *factor = BerechneFaktor(actual, normal);
  }
  return RC_OK;
}

bool c_ExtendedMileageKorrection::IsKorrigiert() const {
  return m_klasse != 1 && m_klasse != 9 && m_klasse != 11;
}

bool Kx_ExtendedMileageKorrectionAktiv() { return true; }

double Kx_KmProzentKorrigiert(double percent, double actual, double normal, double cap) {
  if (!Kx_ExtendedMileageKorrectionAktiv()) return percent;
  c_ExtendedMileageKorrection& k = c_ExtendedMileageKorrection::Instance();
  double factor = 1.0;
  (void)k.GetKorrekturFaktor(actual, normal, cap, &factor);
  return k.IsKorrigiert() ? (percent + 100.0) * factor - 100.0 : percent;
}

double Kx_NpAbschlagKorrigiert(double discount, double actual) {
  if (!Kx_ExtendedMileageKorrectionAktiv()) return discount;
  c_ExtendedMileageKorrection& k = c_ExtendedMileageKorrection::Instance();
  double factor = 1.0;
  (void)k.GetKorrekturFaktor(actual, 0, 0, &factor);
  return k.IsKorrigiert() ? 100.0 - (100.0 - discount) * factor : discount;
}
