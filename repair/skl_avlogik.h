// The vehicle's equipment variants (AVs): the supplier's equipment list of a
// vehicle type and build period (KVRRHTBU) with the logic links between AVs
// (KVRRHTLK), and the logic that turns them and the order's chosen AVs into
// the AVs the vehicle really has.
//
// The logic keeps standard AVs ('S'), chosen special AVs ('X') and never a
// forbidden one ('V'); then the links: UMF and NUMF include another AV of
// the equipment list, NIWE drops an AV while one of its condition AVs is
// present, NUWE keeps an AV only while one of its condition AVs is present.
// Dropping an AV also drops the AVs that only it included through UMF. The
// checks repeat until a pass drops nothing, so drops chain.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "base/ut_rc.h"

// One AV of the equipment list of a vehicle type (a KVRRHTBU row).
struct t_SklHtbu {
  std::int8_t fza = 0;
  std::int16_t hst = 0, ht = 0, ut = 0;
  std::int16_t bzVon = 0;        // first build period of the row
  std::int32_t av = 0;
  std::int8_t lnrBz = 0;
  char sonder = ' ';             // 'S' standard, 'X' special, 'V' forbidden
  char avl = ' ';                // '1': the AV has logic links
  double preis = 0, preisMeng = 0, preisE = 0, preisMeE = 0;
  std::int16_t preisInd = -1, preisMengInd = -1, preisEInd = -1, preisMeEInd = -1;
  char prSteu = ' ';
};

// Logic kinds of a link.
constexpr std::int8_t SKL_AV_NIWE = 1, SKL_AV_NUWE = 2, SKL_AV_UMF = 3, SKL_AV_NUMF = 4;

// One logic link (a KVRRHTLK row): AV `av` depends on `bedAv`.
struct t_SklHtlk {
  std::int8_t fza = 0;
  std::int16_t hst = 0, ht = 0, ut = 0;
  std::int16_t bzVon = 0;
  std::int32_t av = 0;
  std::int8_t lnrBz = 0;
  std::int8_t logik = 0;         // SKL_AV_NIWE ... SKL_AV_NUMF
  std::int8_t lnr = 0;           // sequence number: links of one number form a group
  std::int32_t bedAv = 0;
};

// One AV of the vehicle. A dropped AV stays in the list with valid 0.
struct t_SklFzgAv {
  std::int16_t valid = 0;
  std::int32_t av = 0;
  char source = 'E';             // 'E' equipment list, 'U' included by UMF, 'N' by NUMF
  std::int16_t hasUmfChildren = 0, umfMark = 0;
  // Linked AVs in the order they were linked; a removed link is -1. The
  // lists grow with the links: no link of the catalogue is left out.
  std::vector<std::int32_t> umfParents, umfChildren;
  std::int16_t hasNumfChildren = 0, numfMark = 0;
  std::vector<std::int32_t> numfParents, numfChildren;
  std::int16_t hasNiwe = 0, hasNuwe = 0;
  t_SklHtbu htbu;
};

// The vehicle AV list, in ascending AV order.
using t_SklFzgAvList = std::list<t_SklFzgAv>;

// The equipment list of a vehicle type and build period (per AV the row of
// the latest build period not after the vehicle's; standard, special and
// forbidden AVs only) and the links of its AVs with logic (links of an AV to
// itself left out), both in AV order. Links are read for batches of at most
// 50 AVs per statement, and not at all when no AV has logic. 0; on a
// failure both lists are emptied and the read's result returned.
RC skl_HtbuUndHtlkLesen(std::vector<t_SklHtbu>* htbu, std::vector<t_SklHtlk>* htlk, std::int8_t fza, std::int16_t hst,
                        std::int16_t ht, std::int16_t ut, std::int16_t buildPeriod, std::int32_t db);

// Call record of skl_AVLogik.
struct t_SklAvLogikParam {
  t_SklFzgAvList* result = nullptr;            // emptied first
  std::vector<t_SklHtbu> htbu;                 // handed over; emptied by the call
  std::vector<t_SklHtlk> htlk;                 // handed over; emptied by the call
  const std::vector<std::int32_t>* chosen = nullptr;  // the order's chosen AVs
  std::int16_t avWidth = 0;                    // digits of a printed AV
  std::int16_t hints = 0;                      // 1: raise hints 7, 8 and 9
  std::string* trace = nullptr;                // decisions are appended here when given
};

// Builds the vehicle AV list. 0 (also with an empty equipment list: then
// nothing is done); 10 without a result list.
RC skl_AVLogik(t_SklAvLogikParam p);

// The first entry of the list with that AV, or null.
const t_SklFzgAv* skl_FindFzgAv(const t_SklFzgAvList& list, std::int32_t av);
