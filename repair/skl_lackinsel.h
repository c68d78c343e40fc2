// Paint islands: positions whose parts adjoin each other (KVRRLLAD lists,
// per paint work item, the positions next to it) do not each carry the main
// paint work. Positions adjoining each other both ways form an island; the
// best main candidate of the whole calculation is painted with the main
// work ('H'), the representative of every other island with the second
// secondary work ('N'), every other member with the first secondary work
// ('A').
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

struct t_SklDvnArray;

// A paint position as the island logic sees it.
struct t_SklLackPos {
  std::int32_t dvn = 0;
  char rc = 'L';
  std::int32_t hua2 = -1;
  char bauart = ' ';     // construction kind of its paint row
  char apa = ' ';        // main-work kind letter of its paint row
  double awHa = 0, awVa = 0, awVn = 0;
  std::int32_t material = 0;
  char role = ' ';       // 'H', 'N' or 'A' after the logic
  int island = -1;
};

// One adjacency row: the paint work item `hua2` adjoins position `dvn`.
struct t_SklAgrPaar {
  std::int32_t hua2;
  std::int32_t dvn;
};

// The adjacency rows a run may hold; reading more answers RC_SKL_AGRFULL.
constexpr std::size_t SKL_AGR_MAX = 2000;

// Forms the islands over the positions (sorted by DVN by the call) and gives
// every member its role. lsHier: the paint-stage priority string of the
// vehicle's paint data (a paint stage in it weighs more, the earlier the
// more). Returns the number of islands.
int skl_AGRLogik(std::vector<t_SklLackPos>* positions, const std::vector<t_SklAgrPaar>& pairs,
                 const std::string& lsHier);

// Reads the adjacency rows of the paint work items (in batches). 0,
// RC_SKL_AGRFULL, or the read's result.
RC skl_AGRSammeln(const std::vector<std::int32_t>& items, std::vector<t_SklAgrPaar>* pairs);
