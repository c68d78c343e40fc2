// Inclusions of a branch and the removal of overlapping work.
//
// A work item can include other positions (its work already does theirs:
// KVRRLEUD for spare parts, KVRRLLUD for paint, KVRRLAUD for labour) and can
// need positions it does not include (KVRRLEND, KVRRLLND, KVRRLAND): those
// are added to the work array
// as positions of their own. After the collection the removal takes every
// included position out of the branch, so that no work is charged twice,
// and raises hint 13 for each removed position the user entered.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "base/ut_rc.h"

struct t_SklDvnArray;
struct t_SklDvn;

// The inclusion list: every included (DVN, repair code) with the work items
// that include it.
struct t_SklUmfList {
  std::map<std::pair<std::int32_t, char>, std::vector<std::int32_t>> entries;
};

// One inclusion or not-inclusion row: the father work item and the
// position it names.
struct t_SklUmfRow {
  std::int32_t hua2;
  std::int32_t dvn;
  char rc;
};

// Hint of a removed position the user entered.
constexpr std::int32_t SKL_HINT_REMOVED = 13;

// Adds an inclusion: unique per (DVN, repair code); a further father is
// recorded with it; a row naming its father's own position is passed over. In the glass run a father whose glass mark is 'U' takes
// the included position into the calculation instead (it is added, or its
// inclusion mark cleared). Otherwise the included position gets the
// inclusion mark '*'.
RC skl_UmfEintragen(t_SklDvnArray* array, t_SklUmfList* list, const t_SklUmfRow& row, char runKind);
// Adds the position a not-included row names unless the array holds it:
// origin 'N', no hint of its own; the father work item is chained. 0 or
// RC_SKL_POSFULL.
RC skl_NumfEintragen(t_SklDvnArray* array, const t_SklUmfRow& row);

// 1 when the position is included by work with repair code includingRc in
// the step ('E' spare parts: same code, or 'E' includes "IKPRZ", 'P'/'T'/'V'
// include 'P', 'M' includes 'L'; 'L' paint: same code; 'A' labour: same code
// unless a cross inclusion keeps it). A repair position with a special work
// is never included.
int skl_AbmagCheck(const t_SklDvnArray& array, const t_SklUmfList& list, char step, char includingRc,
                   const t_SklDvn& position);
// Cross inclusion of the labour logic: the position stays (notCross 0) only
// when it and an already included partner include each other and none of
// its including work still stands. notCross 1 otherwise.
int skl_PruefeKreuzUMF(const t_SklDvnArray& array, const t_SklUmfList& list, const t_SklDvn& position);

// Removes the included positions of the branch (from the branch start):
// spare parts and paint delete them (a spare-part position with keep mark
// 'J' stays with its work item cleared); labour marks them '#'. In the
// spare-part step a position replaced ('E') on the same DVN also removes
// the other work the replacement includes. Hint 13 for every removed
// position the user entered. 0 or the hint's result.
RC skl_Abmagern(t_SklDvnArray* array, const t_SklUmfList& list, char step);

// Reads the inclusion rows (KVRRLEUD for 'E', KVRRLLUD for 'L', KVRRLAUD
// for 'A') and the not-inclusion rows (KVRRLEND, KVRRLLND, KVRRLAND) of the
// work items of the branch's positions, in batches, and enters them. 0 or
// the first failure.
RC skl_UMFSammeln(t_SklDvnArray* array, t_SklUmfList* list, char step);
RC skl_NUMFSammeln(t_SklDvnArray* array, char step);
