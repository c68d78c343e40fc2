// The order's equipment (KVRRKAAV) and the equipment print lists: the AVs
// entered for the order (block 80), the vehicle's standard and special
// equipment with each included AV behind the AV that includes it (blocks
// 10 and 15, glass equipment again in the glass rows), and the additional
// equipment of the order (block 17).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "repair/skl_avlogik.h"

// One equipment item of the order.
struct t_SklInpAv {
  std::int32_t av = 0;
  char mark = ' ';                    // special flag of its vehicle AV ('S', 'X', 'V'); may become 'S'
  std::int16_t valid = 0;             // 1: the vehicle has the AV
  const t_SklFzgAv* entry = nullptr;  // its vehicle AV, or null
  std::int32_t parent = 0;            // AV of the item that includes it; 0 none
  std::string code;                   // KAAV_AV_CODE
  std::string name;                   // HHAV_BENN
  char kind = ' ';                    // HHAV_KZ_AV: 'M' engine, 'G' glass, ...
};

// The order's equipment rows with an AV above 0 and marker A, Z or D, in
// list order; each AV as a block-80 row. 0 (no rows: no items, no rows
// written) or the failing write's result.
RC skl_SelInpAv(std::vector<t_SklInpAv>* items);

// The standard and special equipment lists of the items that the vehicle
// has (phantom 1: the vehicle's names are not the catalogue's, every item is
// listed as standard). Reorders the items (children behind their parents)
// and gives them their names. 0 or the failing step's result.
RC skl_SerienSonderAvLst(const t_SklFzgAvList& list, std::vector<t_SklInpAv>* items, std::int16_t phantom);

// The additional equipment of the order (marker Z): named rows by AV, glass
// items again as glass rows, then the rows without AV by their own text.
// 0 or the failing step's result.
RC skl_SelZusAv();
