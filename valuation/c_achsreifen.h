// Tyre rows of a case (KVRRKARE): the four wheel positions of an axle and
// the accessor that reads and writes them. Every tread is stored twice, in
// hundredths of a millimetre and in tenths of a percent of the usable tread
// (the tread above the worthless 2.00 mm); every write keeps both in step.
#pragma once

#include <cstdint>

#include "tables/kvrrkare.h"

// A tread value of one position; flag -1 absent, 0 present.
struct t_ProfilWert {
  std::int16_t wert = 0;
  std::int16_t ind = -1;
  // Clamps a present value into low .. high (bounds swapped when reversed);
  // whether it changed.
  bool Klemme(int low, int high);
  // The usable tread in hundredths of a millimetre: 0 when absent.
  int Nutzbar() const;
};

// Left outer, right outer, left inner, right inner.
struct t_ReifenPositionen {
  t_ProfilWert pos[4];
  // Makes the positions beyond what the axle can hold absent; whether a
  // present one became absent.
  bool Begrenze(int positions);
  bool Klemme(int low, int high);
};

// The conversions between the two units for a new tread of `neuMm`
// millimetres; absent positions stay absent.
void Kx_ReifenMmNachProzent(t_ReifenPositionen* p, int neuMm);
void Kx_ReifenProzentNachMm(t_ReifenPositionen* p, int neuMm);

class c_AchsReifen {
 public:
  explicit c_AchsReifen(t_KVRRKARE* row) : m_row(row) {}

  // The positions in percent (code "P") or millimetres (any other code).
  void LiesPositionen(const char* code, t_ReifenPositionen* out) const;
  // Stores the positions in the unit of the code and their clamped twins in
  // the other unit, then recounts; without positions every position of
  // both units becomes absent. Whether a value had to be clamped (the
  // caller's record is left clamped).
  bool SchreibePositionen(const char* code, t_ReifenPositionen* p, int neuMm);
  void ZaehleReifen();
  // All present positions half worn: new tread x 50 + 100 and 500.
  void SetzeHalbAbgefahren();
  // Makes the first `count` positions present (2.00 mm, 0 %) where absent,
  // unless the row still carries the default size text.
  void FuelleFehlendePositionen(int count);
  // Clears the retread flag of absent positions; whether one was set.
  bool BereinigeRunderneuert();
  // The same tyre: maker, reference number, load index, new tread, speed
  // symbol and hand mark; tyres entered by hand also need equal prices in
  // whole currency units.
  bool GleicherReifen(const c_AchsReifen& other) const;

 private:
  void Spalten(bool prozent, std::int16_t* values[4], std::int16_t* flags[4]) const;
  t_KVRRKARE* m_row;
};

// A reference tyre's half-worn tread (new tread x 50 + 100) and half usable
// tread ((new tread - 2) x 50), in hundredths of a millimetre; 0 for a tyre
// of less than 2 mm or without a number.
int Kx_ReifenHalbAbgefahren(int neuMm, std::int32_t number);
int Kx_ReifenHalbNutzbar(int neuMm, std::int32_t number);
