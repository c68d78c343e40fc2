// The case administration mask without its widgets: its values, the check
// for a pressed button (first failure wins), the status rule of the
// purchase date and the store of the mask into the working copy.
//
// The status the purchase-date rule shows (1 <-> 4) reaches the case only
// with the store (OK): Cancel leaves the case as it was, and a stored
// status 4 always comes with its purchase date.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/tl_date.h"
#include "valuation/kxver01_regeln.h"

// Control ids of the administration mask.
enum : std::uint16_t {
  KXVER01_AKTE = 52, KXVER01_STANDORT = 54, KXVER01_FILIALE = 56, KXVER01_GA = 58, KXVER01_EINK = 60,
  KXVER01_VERK = 62, KXVER01_STEU = 64, KXVER01_DATUM_EK = 66, KXVER01_DATUM_HER = 68, KXVER01_HEREINA = 70,
  KXVER01_DATUM_VK = 72, KXVER01_KAUFA = 74, KXVER01_DATUM_AUS = 76, KXVER01_EK = 78, KXVER01_VK = 81,
  KXVER01_SACHBEARB = 84, KXVER01_DATUM_ABME = 88, KXVER01_FG = 92, KXVER01_FG_VER = 93, KXVER01_ET = 95,
  KXVER01_BEM_RUEC = 99,
  // buttons that ask for the check
  KXVER01_BTN_GRID = 102, KXVER01_BTN_OK = 103, KXVER01_BTN_PLAN = 109,
};

// A date or amount field: empty, a valid value, or text that does not parse.
enum class t_KxFeld : std::uint8_t { EMPTY, VALID, INVALID };
struct t_KxDatumFeld {
  t_KxFeld state = t_KxFeld::EMPTY;
  Date date;
  bool Valid() const { return state == t_KxFeld::VALID; }
};
struct t_KxBetragFeld {
  t_KxFeld state = t_KxFeld::EMPTY;
  double value = 0;
  bool Valid() const { return state == t_KxFeld::VALID; }
};

// The mask's values. Keys are those of the list entries the texts name
// (empty when the text is in no list); a user number below 0 names none.
struct t_KxVerMaske {
  std::string akte, standort, filiale, bemRuec;
  t_KxDatumFeld datumEk, datumHer, datumVk, datumAus, datumAbme;
  t_KxBetragFeld ek, vk;
  std::string gaKuerzel, kzSteu, hereina, hereinaBe, kaufa, kaufaBenn, fgKuerzel, fgKueVer, etKuerzel;
  std::int16_t eink = -1, verk = -1, sachbearb = -1;
  std::string einkKurz, verkKurz, sbKurz;
  std::int8_t status = 1;  // as shown; the purchase-date rule moves it
};

// What the check compares with: the values at opening.
struct t_KxVerReferenz {
  std::string hereina;          // intake-kind key at opening
  Date datumAus = Date::Today(); // delivery date at opening (today without one)
};

class c_KXVER01_Maske {
 public:
  c_KXVER01_Maske(t_NdKVRRKAKT* work, const t_KxVerReferenz& ref) : m_pWork(work), m_aRef(ref) {}

  // 0, or 10 with the first failure in *err (questions through frage).
  RC Kx_CheckMskInhalt(const t_KxVerMaske& mask, std::uint16_t button, c_KxFrage& frage,
                       t_KxPruefFehler* err) const;
  // Status 1 with a valid purchase date shows 4; 4 without one shows 1.
  static std::int8_t Kx_PruefeEkDatumStatus(std::int8_t status, const t_KxDatumFeld& datumEk);
  // Writes the mask and its status into the working copy; no check.
  void Kx_FillMaskeInAz(const t_KxVerMaske& mask) const;

 private:
  t_NdKVRRKAKT* m_pWork;
  t_KxVerReferenz m_aRef;
};
