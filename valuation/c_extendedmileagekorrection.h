// The extended mileage correction: a sub-type's value curve over mileage (1
// up to a threshold, falling linearly by a rate per 100,000 km above it, and
// flat at the largest depreciation beyond the limit), and the ratio of its
// value at the actual mileage to its value at the normal mileage.
//
// One instance for the program (c_ExtendedMileageKorrection::Instance); it
// is reset and loaded for the selected sub-type, and each classification
// overwrites the stored mileages and class.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_KVRRMDUB;

class c_ExtendedMileageKorrection {
 public:
  static c_ExtendedMileageKorrection& Instance();

  void Reset();
  // Takes the sub-type's three parameters over (indicator -1: NULL) and
  // computes the limit when all three are given.
  void Setze(std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut, std::int16_t rate,
             std::int16_t rateInd, std::int32_t threshold, std::int16_t thresholdInd, std::int16_t maximum,
             std::int16_t maximumInd);
  // Reads the parameters of a sub-type from the reference database in a
  // read transaction of its own, unless the instance holds that key
  // already: 0 loaded; 3 already held or no transaction; RC_NOROW for an
  // unknown sub-type, else the database's result. A failed read keeps the
  // state.
  RC Lade(std::int32_t refDb, std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut);
  // The same for the sub-type a build-year row belongs to; 3 without a row.
  RC LadeFuerMdub(std::int32_t refDb, const t_KVRRMDUB* row);

  // The factor for the actual and normal mileage with the caller's capped
  // difference (0: no cap); leaves *factor as the caller set it when the
  // difference lies within the cap. RC_OK.
  RC GetKorrekturFaktor(double actual, double normal, double cap, double* factor);
  double BerechneFaktor(double actual, double normal);
  // Whether the last factor is a real correction (class not 1, 9 or 11).
  bool IsKorrigiert() const;
  std::int32_t Klasse() const { return m_klasse; }
  bool HatSchluessel(std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut) const;

 private:
  enum class Lage { Unter, Innen, Ueber };
  Lage Einordnen(double km) const;
  double Wert(double km) const;

  std::int8_t m_fza = 0;
  std::int16_t m_hst = 0, m_ht = 0, m_ut = 0;
  double m_distanz = 100000.0;
  double m_normal = 0, m_ist = 0;
  std::int16_t m_rateInd = -1, m_maxInd = -1, m_schwelleInd = -1, m_grenzeInd = -1;
  double m_rate = 0, m_max = 0, m_schwelle = 0, m_grenze = 0;
  std::int32_t m_klasse = 1;
};

// The feature switch of the correction (always on).
bool Kx_ExtendedMileageKorrectionAktiv();

// How the two users apply the factor: the mileage correction's percent p
// becomes (p + 100) * factor - 100; a new-price discount d becomes
// 100 - (100 - d) * factor. Both unchanged when the factor is no correction.
double Kx_KmProzentKorrigiert(double percent, double actual, double normal, double cap);
double Kx_NpAbschlagKorrigiert(double discount, double actual);
