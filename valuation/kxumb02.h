// Rebooking a case from stock (status 2) to sale (status 3): the checks of
// the mask in their fixed order, the questions, the address check and the
// booking into the working copy. Storing is the booking's transaction
// (kx_buchung.h).
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/tl_date.h"
#include "platform/tools/tl_string.h"
#include "valuation/kxver01_regeln.h"

enum : std::uint16_t {
  KXUMB02_VK = 93, KXUMB02_VERK = 81, KXUMB02_DATUM_VK = 87, KXUMB02_DATUM_AUS = 60, KXUMB02_GA = 83,
  KXUMB02_KAUFA = 68,
  KXUMB02_LBL_VERK = 80, KXUMB02_LBL_DATUM_VK = 86, KXUMB02_LBL_DATUM_AUS = 119, KXUMB02_LBL_VK = 92,
};

// The values of the sale mask. An unset date or amount is what the mask
// shows as empty or invalid; a user number below 0 names no user.
struct t_KxVerkauf {
  bool hasVk = false;
  double vk = 0;
  bool hasDatumVk = false;
  Date datumVk;
  bool hasDatumAus = false;
  Date datumAus;
  std::int16_t verk = -1;
  String verkKurz;
  String gaKuerzel;
  String kzSteu;
  String fgKueVer;
  String kaufa;
  String kaufaBenn;
  String amtlKzVk;
};

class c_KXUMB02 {
 public:
  // Works on the working copy (not owned).
  c_KXUMB02(t_NdKVRRKAKT* work, const t_KxVerkauf& mask) : m_pWork(work), m_aMaske(mask) {}

  // 0; 10 a field check failed (*err names it); 3 the address check failed
  // (*err gives 4432/27 and in arg the missing addresses' names, ", "
  // between them).
  RC Kx_CheckMskInhalt(c_KxFrage& frage, t_KxPruefFehler* err);
  // The booking into the working copy; status 3.
  void Kx_FillMaskeInAz();
  // For a remote caller: user, sale date, delivery date and price checked
  // (10 and the label in *err), then booked.
  RC Kx_UmbuchenOhneDialog(t_KxPruefFehler* err);

 private:
  t_NdKVRRKAKT* m_pWork;
  t_KxVerkauf m_aMaske;
};
