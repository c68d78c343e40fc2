// Tyre rows of a case (KVRRKARE): the four wheel positions of an axle and
// the accessor that reads and writes them. Every tread is stored twice, in
// hundredths of a millimetre and in tenths of a percent of the usable tread
// (the tread above the worthless 2.00 mm); every write keeps both in step.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

#include "tables/kvrrkare.h"
#include "tables/kvrrmrei.h"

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
  // All positions half worn: new tread x 50 + 100 and 500 (the NULL flags
  // stay); with a source the row first becomes a copy of it.
  void SetzeHalbAbgefahren(const t_KVRRKARE* source = nullptr);
  // A cleared default row of the axle: no reference, no tyres, the default
  // size and maker texts, no retreads.
  void Vorbelegen(int axle, const char* az);
  // Takes the reference tyre's number, size, load indexes, new tread, speed
  // symbol, price, kind and safety text; a reference of number 0 leaves the
  // axle's default row.
  void UebernimmReferenz(const t_KVRRMREI& ref);
  // The axle's series tyre count and number with that many positions
  // present (value 0, in both units); no tyres gives the default row.
  void SetzeSerie(int count, std::int32_t number);
  // A half-worn series tyre, entered automatically, not retreaded.
  void SetzeSerienzustand(int count, std::int32_t number);
  void SetzeHandeingabe(bool manual);
  // Makes the first `count` positions present (2.00 mm, 0 %) where absent,
  // unless the row still carries the default size text.
  void FuelleFehlendePositionen(int count);
  // Clears the retread flag of absent positions; whether one was set.
  bool BereinigeRunderneuert();
  // The same tyre: maker, reference number, load index, new tread, speed
  // symbol and hand mark; tyres entered by hand also need equal prices in
  // whole currency units.
  bool GleicherReifen(const c_AchsReifen& other) const;
  // The same tyre count, present positions and retreads (the left-outer and
  // right-outer flags of this row equal the right-outer flag of the other),
  // and the same tyre.
  bool GleicheAnordnung(const c_AchsReifen& other) const;
  // All present positions carry the same retread flag.
  bool EinheitlichRunderneuert() const;
  bool IstHandeingabe() const { return m_row != nullptr && m_row->KARE_KZ_REI_M[0] == 'M'; }

 private:
  void Spalten(bool prozent, std::int16_t* values[4], std::int16_t* flags[4]) const;
  t_KVRRKARE* m_row;
};

// A reference tyre's half-worn tread (new tread x 50 + 100) and half usable
// tread ((new tread - 2) x 50), in hundredths of a millimetre; 0 for a tyre
// of less than 2 mm or without a number.
int Kx_ReifenHalbAbgefahren(int neuMm, std::int32_t number);
int Kx_ReifenHalbNutzbar(int neuMm, std::int32_t number);

// The reference rows (KVRRMREI) of a tyre: built from a tyre row, read from
// the catalogue, copied.
class c_ReifenTyp {
 public:
  explicit c_ReifenTyp(t_KVRRMREI* row) : m_row(row) {}
  // A cleared row (new tread 50, number 0); with a tyre row: the row's own
  // data for a tyre entered by hand (number -1), else its reference number.
  void AusZeile(const t_KVRRKARE* row);
  void AusZeilenDaten(const t_KVRRKARE& row);
  // Reads the row by its number on the reference database, in a read
  // transaction of its own when asked; on failure new tread and price are
  // 0. The read's result.
  RC Lies(bool ownTransaction);
  void KopiereVon(const t_KVRRMREI* ref);
  // The price, 0 where the catalogue has none.
  double Preis() const { return m_row != nullptr && m_row->MREI_DPREIS_ind == 0 ? m_row->MREI_DPREIS : 0; }

 private:
  t_KVRRMREI* m_row;
};
