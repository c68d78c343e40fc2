// The price label of a case and the automatic-price marker: the tolerance
// of the final sales value, when a label is written, and the marker left
// alone where it does not apply.
#include <gtest/gtest.h>

#include <cstring>

#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"
#include "vehicle/az_seams.h"
#include "vehicle/c_kvr_auszeichnung.h"
#include "vehicle/kxiden01b_seams.h"

namespace {

class PriceLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    Kaib()->KAIB_STATUS_KX = 1;
    std::strcpy(Kaib()->KAIB_KZ_INST_HS, "J");
    SetValue(10000.40);
    WireLabels(true);
  }
  void TearDown() override {
    kxb_Wire(kxb_Calls{});
    gz_AZDelAZMemNode(tree_, 0);
  }
  static void WireLabels(bool wanted) {
    kxb_Calls calls{};
    calls.labelOption = wanted ? +[](bool* active) {
      *active = true;
      return RC_OK;
    } : +[](bool* active) {
      *active = false;
      return RC_OK;
    };
    kxb_Wire(calls);
  }
  t_KVRRKAFZ* Kafz() { return gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]); }
  t_KVRRKAIB* Kaib() { return gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB]); }
  t_KVRRKAVE* Kave() { return gz_Row<t_KVRRKAVE>(tree_->pHeads[GZ_KVRRKAVE]); }
  void SetValue(double value) {
    Kafz()->KAFZ_VWE_END_LB = value;
    Kafz()->KAFZ_VWE_END_LB_ind = 0;
  }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(PriceLabelTest, ChangesWithinTheToleranceAreNoChange) {
  struct Case {
    double now;
    bool changed;
  };
  // The range of the current value with tolerance 0.5 reaches the whole
  // units below and above it.
  const Case cases[] = {{10000.45, false}, {10000.40, false}, {10001.40, false}, {9999.60, false}, {9999.00, true},
                        {10001.60, true},  {9998.90, true}};
  for (const Case& c : cases) {
    SetValue(10000.40);
    c_KVR_VWE_END_LB snapshot(tree_);
    SetValue(c.now);
    EXPECT_EQ(snapshot.HasChanged(), c.changed) << c.now;
  }
  SetValue(10000.40);
  c_KVR_VWE_END_LB snapshot(tree_);
  Kafz()->KAFZ_VWE_END_LB_ind = -1;
  EXPECT_TRUE(snapshot.HasChanged());  // a NULL value always counts as a change
  Kafz()->KAFZ_VWE_END_LB_ind = 0;
  std::strcpy(Kaib()->KAIB_KZ_INST_HS, "N");
  EXPECT_TRUE(snapshot.HasChanged());  // the installation switched labels
  EXPECT_TRUE(c_KVR_VWE_END_LB(nullptr).HasChanged());
}

TEST_F(PriceLabelTest, TheLabelIsWrittenRoundedOnlyForACaseInStockThatWantsLabels) {
  c_KVR_Auszeichnung label(tree_);
  EXPECT_TRUE(label.IsLabelNull());
  // An empty label is written although the value did not change.
  ASSERT_TRUE(label.Update());
  EXPECT_EQ(Kave()->KAVE_AUSZEICH_ind, 0);
  EXPECT_EQ(Kave()->KAVE_AUSZEICH, 10000);
  SetValue(10013.00);
  ASSERT_TRUE(label.Update());
  EXPECT_EQ(Kave()->KAVE_AUSZEICH, 10025);
  SetValue(10013.30);
  EXPECT_FALSE(label.Update());  // within the tolerance: unchanged
  EXPECT_EQ(Kave()->KAVE_AUSZEICH, 10025);

  SetValue(20000);
  Kaib()->KAIB_STATUS_KX = 2;
  EXPECT_FALSE(label.Update());
  Kaib()->KAIB_STATUS_KX = 1;
  WireLabels(false);
  EXPECT_FALSE(label.Update());
  kxb_Wire(kxb_Calls{});  // the user options not wired: no label
  EXPECT_FALSE(label.Update());
  EXPECT_EQ(Kave()->KAVE_AUSZEICH, 10025);

  WireLabels(true);
  Kafz()->KAFZ_VWE_END_LB_ind = -1;
  ASSERT_TRUE(label.Update());
  EXPECT_EQ(Kave()->KAVE_AUSZEICH_ind, -1);  // a NULL value writes a NULL label
  EXPECT_FALSE(c_KVR_Auszeichnung(nullptr).Update());
}

TEST_F(PriceLabelTest, TheMarkerIsLeftAloneWhereItDoesNotApplyOrCannotBeComputed) {
  std::strcpy(Kafz()->KAFZ_KZ_VK_KO_M, "M");
  std::strcpy(Kafz()->KAFZ_KZ_ANGEBRA, "V");
  EXPECT_EQ(kxb_SetzeKzVkKorrektur(tree_), RC_OK);
  EXPECT_STREQ(Kafz()->KAFZ_KZ_VK_KO_M, "M");
  // Without its mileage correction the automatic discount is unknown: the
  // marker keeps what it had and the missing part is reported.
  std::strcpy(Kafz()->KAFZ_KZ_ANGEBRA, "A");
  std::strcpy(Kafz()->KAFZ_KZ_VK_KO_M, "A");
  az_Wire(az_Calls{});
  EXPECT_EQ(kxb_SetzeKzVkKorrektur(tree_), RC_NOTWIRED);
  EXPECT_STREQ(Kafz()->KAFZ_KZ_VK_KO_M, "A");
}

TEST(PriceRangeTest, BoundsAreWholeUnitsAndAnEmptyRangeHoldsNothing) {
  const c_KVR_Range r = c_KVR_Range::MakeRange(10000.45, -0.5);
  EXPECT_EQ(r.low, 9999);
  EXPECT_EQ(r.high, 10001);
  EXPECT_TRUE(r.Contains(9999));
  EXPECT_TRUE(r.Contains(10001));
  EXPECT_FALSE((c_KVR_Range{5, 5}.Contains(5)));
}

}  // namespace
