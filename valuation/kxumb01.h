// Rebooking a case from pre-stock (status 1 or 4) into stock (status 2):
// the checks of the mask, in their fixed order (the first failure wins), and
// the booking into the working copy of the case. Drawing the
// registration-card number and storing the case are the booking's
// transaction (kx_buchung.h), so that they land together or not at all.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "valuation/kxumbdat.h"
#include "valuation/kxver01_regeln.h"

class Window;

// Control ids of the mask that a failed check focuses.
enum : std::uint16_t {
  KXUMB01_EK = 92, KXUMB01_EINK = 73, KXUMB01_DATUM_EK = 78, KXUMB01_DATUM_HER = 79, KXUMB01_GA = 76,
  KXUMB01_HEREINA = 77, KXUMB01_RGARANT = 82, KXUMB01_DATUM_RGE = 136, KXUMB01_GGESCHA = 94, KXUMB01_HU = 149,
  KXUMB01_AU = 148, KXUMB01_SITZE = 142, KXUMB01_KM = 88, KXUMB01_KENNZ = 80, KXUMB01_FIN = 138,
  // labels named by the booking without mask
  KXUMB01_LBL_EINK = 109, KXUMB01_LBL_GA = 115, KXUMB01_LBL_DATUM_EK = 110, KXUMB01_LBL_DATUM_HER = 116,
  KXUMB01_LBL_EK = 133,
};

// The revaluation of a case whose mileage changed (the central case
// dialog's batch valuation): 0 when valued. Not wired: the booking reports
// it and fails.
using Kx_NeubewertungFn = RC (*)(t_NdKVRRKAKT* tree);
void Kx_SetNeubewertung(Kx_NeubewertungFn fn);

class c_KXUMB01 {
 public:
  // Binds the record to the working copy (not owned) and sets the copy's
  // programme seal mark by the programme's criteria.
  explicit c_KXUMB01(t_NdKVRRKAKT* work);

  c_KXUMBDAT_Data& Daten() { return m_aDaten; }
  // The name of the intake kind with key "1", given when the intake-kind list
  // exists: a blank intake kind takes it before the checks.
  void SetHereina1Name(const String& name) { m_sHereina1Name = name; }

  // 0 when every check passed; 10 with the failing check in *err.
  RC Kx_CheckMskInhalt(c_KxFrage& frage, t_KxPruefFehler* err);
  // The plate at sale into the record; a plate the user changed is first
  // looked for in the other cases (the user may go on): 0, or 10 when the
  // user declined or the search failed.
  RC Kx_CheckKennzeichen(Window* parent, const String& plate, bool modified);
  // The identification number brought to 17 characters into *text and the
  // record, then checked (complete, and the other cases that carry it shown
  // for the user to go on): 0, or 3 when refused.
  RC Kx_CheckFahrgestellnummer(Window* parent, String* text);
  // The booking into the working copy: the record's values (with the
  // address take-over when it is on), status 2, a "MAN" price-history row
  // when marked or resale price changed, and the revaluation when the
  // mileage changed. 0, or the revaluation's result.
  RC Kx_Buchen();
  // The booking for a remote caller: only the user, intake kind, dates and
  // price are checked; 10 and the failing label in *err, else booked (no
  // price history, no revaluation).
  RC Kx_UmbuchenOhneMaske(t_KxPruefFehler* err);

 private:
  t_NdKVRRKAKT* m_pWork;
  c_KXUMBDAT_Data m_aDaten;
  String m_sHereina1Name;
  std::int32_t m_lKmAlt = 0;
  std::int16_t m_nKmAltInd = -1;
};
