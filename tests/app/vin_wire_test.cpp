// The case handle's variant lookups are wired into the type-level caches:
// without a case they answer a parameter error, never "not wired".
#include <gtest/gtest.h>

#include "app/kxiden01b_wire.h"
#include "tables/kvrrhtuv.h"
#include "vehicle/az_seams.h"

TEST(WiredVariantLookups, TheCaseHandlesVariantLookupsReachTheCaches) {
  kxiden01b_Wire();
  t_KVRRHTUV row;
  EXPECT_EQ(az_CallFindHtuvOfAz(nullptr, &row), RC_PARAM);
  EXPECT_EQ(az_CallFindHtuvOfKey(nullptr, &row), RC_PARAM);
  az_Wire(az_Calls{});
  EXPECT_EQ(az_CallFindHtuvOfAz(nullptr, &row), RC_NOTWIRED);
}
