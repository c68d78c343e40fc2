// Preliminary work of the labour logic: a labour work item can be done
// more cheaply when other work (its conditions) is done on the vehicle
// anyway, e.g. a headlamp whose bumper is off already. The candidate
// compounds of a work item (KVRRLAVD) are tried cheapest first; the first
// whose conditions all stand replaces the work item's labour by the
// compound's labour position (KVRRLAVB) and value.
#pragma once

#include <cstdint>
#include <vector>

#include "base/ut_rc.h"

struct t_SklDvnArray;

// A condition of a compound; DVN 1 with repair code 'E' stands for "some
// other main work is done".
struct t_SklVaBed {
  std::int32_t dvn;
  char rc;
};

// One candidate compound of a work item.
struct t_SklVa {
  std::int32_t hua2 = -1;
  std::int8_t number = 0;  // LAVD_LNR_AW: the compound's labour row number
  std::int8_t group = 0;   // LAVD_LNR_DVN
  double aw = 0;           // labour value of the work item within the compound
  std::vector<t_SklVaBed> conditions;
  bool accepted = false;
};

// The order in which candidates are tried: work item, then labour value
// (compared in thousandths, the column's scale: a tolerance compare would
// not be transitive), then more conditions first, then compound and group
// number. A strict weak order.
bool skl_VglProVA(const t_SklVa& a, const t_SklVa& b);

// Chooses the compounds: for every labour position of the branch with a
// work item, no removal or inclusion mark and no labour value of its own,
// the first candidate of its work item (in skl_VglProVA order) whose
// conditions stand is accepted and the position gets preliminary-work mark
// 'V'. A condition stands when a position with its DVN and repair code is in
// the work array, not included or removed, with a work item other than the
// candidate's; DVN 1 'E' stands when any other main work stands.
void skl_VAWaehlen(t_SklDvnArray* array, std::vector<t_SklVa>* candidates);

// Reads the candidates of the branch's positions (KVRRLAVD, in batches),
// chooses, and gives each accepted position its compound labour from
// KVRRLAVB (dropped for the optimisation step its marks name). 0 or the
// first failure.
RC skl_VAMain(t_SklDvnArray* array, std::int16_t optiStep);
