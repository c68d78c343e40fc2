// The first-registration correction of a case as its dialog works it: on
// opening the months marker becomes "M", the engine's block is kept for a
// Cancel and its percent per month is set by the side of the build year the
// first registration lies on; the silent path renews the block from the
// dates and writes it into the case without showing anything.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "valuation/c_ezlkmkorrektur.h"

struct t_NdKVRRKAKT;

class c_KXEZK01_Daten {
 public:
  c_KXEZK01_Daten(t_NdKVRRKAKT* tree, c_EzlKmKorrektur& engine);

  // The block as it was when opened, back in the engine, its percent and
  // amount computed again.
  void Abbrechen();
  // Marker "M" and the block written into the case.
  void Uebernehmen();
  // The silent path: months from the dates, the block computed and written.
  RC AktualisiereUndSchreibe();
  // The user's percent: becomes the manual value of the override.
  void SetzeProzent(double percent);

  // -1 when the first registration lies before the build year, else 1.
  std::int16_t Vorzeichen() const { return m_vorzeichen; }
  c_EzlKmKorrektur& Engine() { return m_engine; }

 private:
  // Percent per month and sign by the months of the block.
  void SetzeProMonat();

  t_NdKVRRKAKT* m_pAz;
  c_EzlKmKorrektur& m_engine;
  t_EzlManuell m_kopie;
  std::int16_t m_vorzeichen = 1;
};
