// The valuation run's wiring: after the program is wired the repair-list
// stage reaches the repair lists (a case without lists passes), while the
// stages whose parts are not built still fail loudly.
#include "app/kxiden01b_wire.h"

#include <gtest/gtest.h>

#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "vehicle/kxiden01b_seams.h"

TEST(WiredValuationRun, TheRepairListStageOfTheValuationRunIsWired) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  kxiden01b_Wire();
  EXPECT_EQ(kxb_CallInstandListe(tree, nullptr, 0), RC_OK);
  EXPECT_NE(kxb_CallAvBewertung(tree, nullptr, 0, 0), RC_NOTWIRED);
  EXPECT_EQ(kxb_CallAvAutoSelekt(tree, nullptr, 0), RC_FAIL);  // no reference database here
  EXPECT_EQ(kxb_CallAufbauten(tree, 0), RC_NOTWIRED);
  EXPECT_EQ(kxb_CallAchsNormierung(tree), RC_FAIL);  // wired: a case without tyre rows is left alone
  EXPECT_EQ(kxb_CallGtsSiegel(tree), RC_OK);           // the programme's criteria on the case
  EXPECT_NE(kxb_CallPlausiPruefung(tree), RC_NOTWIRED);
  kxb_Wire(kxb_Calls{});
  gz_AZDelAZMemNode(tree, 0);
}
