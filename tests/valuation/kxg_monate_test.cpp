// Month arithmetic of valuation dates.
#include "valuation/kxg_monate.h"

namespace {

TEST(KxgMonate, DifferenceAndReferencePeriod) {
  EXPECT_EQ(Kxg_MonatsDifferenz(20050131, 20050201), 1);
  EXPECT_EQ(Kxg_MonatsDifferenz(20050201, 20050131), -1);
  EXPECT_EQ(Kxg_MonatsDifferenz(20041215, 20050210), 2);
  EXPECT_EQ(Kxg_Bezugszeitraum(20050315, 2005), 4230);
  EXPECT_EQ(Kxg_Bezugszeitraum(20040315, 2005), (35 * 12 + 1) * 10);
  EXPECT_EQ(Kxg_Bezugszeitraum(20060315, 2005), (35 * 12 + 12) * 10);
  EXPECT_EQ(Kxg_Bezugszeitraum(0, 1960), 0);
}

}  // namespace
