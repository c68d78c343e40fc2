// The criteria of the manufacturer's certified used-vehicle programme on a
// case (accident mark, age since first registration, mileage, vehicle
// kind) and seal-stage bit 1 of KAIB_SIEGEL_STU that follows from them.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;
struct t_DateTime;

class c_KXGTS_Kriterien {
 public:
  void SetAz(t_NdKVRRKAKT* tree) { m_pTree = tree; }
  // 0 when the case meets the criteria: accident mark "N", "R" or "K", 6 to
  // 72 months from first registration to today (days ignored), mileage
  // below 150,001, vehicle kind 5, 6 or 8; else RC_FAIL (also without a
  // tree or with a needed value missing).
  RC Kx_Pruefe() const;
  // The same test with the accident mark of the case and the other three
  // values given.
  RC Kx_PruefeWerte(const t_DateTime& erstzul, std::int16_t kind, std::int32_t km) const;
  // Clears bit 1 when the case fails and the seal stages have a value; sets
  // it when the case passes, the stages have no value yet and the case is
  // in stock. Otherwise nothing changes.
  void Kx_AktualisiereStufe1();
  // With force bit 1 follows the test either way; without, as above.
  void Kx_SetzeStufe1(bool force);

 private:
  t_NdKVRRKAKT* m_pTree = nullptr;
};

// The certified-programme evaluation of a case's seal after a valuation:
// the criteria bound to the tree update seal-stage bit 1. RC_BADAZ without
// a tree.
RC Kx_GtsSiegelBewerten(t_NdKVRRKAKT* tree);
