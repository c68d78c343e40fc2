// Maintenance types of a vehicle and the surcharge of a paint batch, on the
// made-up repair world.
#include "repair/skl_wartung.h"

#include "tables/kvrrxlko.h"
#include "tests/repair/repair_fixture.h"

namespace {

using ReferenceServices = RepairDb;

TEST_F(ReferenceServices, MaintenanceTypesApplyByTypeSubTypeAndBuildPeriod) {
  const t_DemoRepairType t = types_[0];
  const struct {
    const char* id;
    std::int16_t ht;
    std::int16_t ut;
    std::int16_t period;
    RC rc;
  } cases[] = {{"type", t.mainType, 1, 100, RC_OK},
               {"other-main-type", static_cast<std::int16_t>(t.mainType + 900), 1, 100, RC_NOROW},
               {"sub-type-without-bit", t.mainType, 300, 100, RC_NOROW},
               {"before-build-period", t.mainType, 1, -1, RC_NOROW}};
  for (const auto& c : cases)
    EXPECT_EQ(skl_WartungstypDa(db_, kDemoRepairKind, t.make, c.ht, c.ut, c.period), c.rc) << c.id;
}

TEST_F(ReferenceServices, PaintBatchSurchargeCountsSpecialSubPositionsHigher) {
  t_KVRRXLKO constant;
  (void)sql_KVRRXLKO_Init(&constant);
  constant.XLKO_WERT_MIN = 2.5;
  constant.XLKO_WERT_MIN_ind = 0;
  constant.XLKO_WERT_MAX = 10;
  constant.XLKO_WERT_MAX_ind = 0;
  char marker = 0;
  double amount = -1;
  ASSERT_EQ(skl_ErschwernisLack(db_, kDemoPaintBatch, kDemoRepairKind, &constant, &marker, &amount), RC_OK);
  EXPECT_EQ(marker, 'P');
  EXPECT_EQ(amount, 10 + 2.5 + 2.5);
  ASSERT_EQ(skl_ErschwernisLack(db_, 12345, kDemoRepairKind, &constant, &marker, &amount), RC_OK);
  EXPECT_EQ(marker, ' ');
  EXPECT_EQ(amount, 0);
  constant.XLKO_WERT_MAX_ind = -1;
  marker = 'x';
  EXPECT_EQ(skl_ErschwernisLack(db_, kDemoPaintBatch, kDemoRepairKind, &constant, &marker, &amount), RC_PARAM);
  EXPECT_EQ(marker, 'x');
}

}  // namespace
