// The correction calls of the valuation run and the case handle reach the
// correction engine and the correction-factor lookup once the program is
// wired.
#include <gtest/gtest.h>

#include "app/kxiden01b_wire.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "vehicle/az_seams.h"
#include "vehicle/kxiden01b_seams.h"

TEST(WiredValuationRun, CorrectionCallsAreWired) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  kxiden01b_Wire();
  bool deviation = true;
  EXPECT_EQ(kxb_CallEzkEzlPruefung(tree, &deviation), RC_OK);
  EXPECT_FALSE(deviation);  // no first registration: nothing to correct
  EXPECT_EQ(kxb_CallEzkDialog(tree, nullptr, 1, 0), RC_FAIL);  // no figures of this case yet
  std::int16_t factor = 0;
  EXPECT_EQ(az_CallKorrFaktoren(nullptr, &factor), RC_OK);
  EXPECT_EQ(factor, 100);
  double npFactor = 0;
  std::int16_t ruleCase = 0;
  EXPECT_EQ(az_CallNpKmFaktor(50000, &npFactor, &ruleCase), RC_OK);
  EXPECT_EQ(npFactor, 1.0);
  EXPECT_EQ(kxb_CallKmkDialog(tree, nullptr, 0, false), RC_FAIL);  // no rows of this case yet
  kxb_Wire(kxb_Calls{});
  az_Wire(az_Calls{});
  gz_AZDelAZMemNode(tree, 0);
}
