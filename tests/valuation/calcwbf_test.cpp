// The cost and margin calculator of a case: value factors, planned and
// actual stock days, the days until the margin is used up, the maximum
// trade margin.
#include <cstdio>
#include <utility>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkawf.h"
#include "tables/kvrrkffz.h"
#include "tables/kvrrmxbi.h"
#include "tables/tab_schema.h"
#include "tests/residual/nvx_fixture.h"
#include "valuation/c_calcwbf.h"

namespace {

void SetDate(t_DateTime& dt, std::int16_t& indicator, const char* text) {
  ASSERT_TRUE(sqlt_DtFromText(text, DT_RANGE_YYDD, &dt));
  indicator = 0;
}

t_KVRRKAWF Factor(int group, int kind, int cost, int interval, double fix, double pct, double min, double max) {
  t_KVRRKAWF row;
  (void)sql_KVRRKAWF_Init(&row);
  row.KAWF_KZ_FKT_GRP = static_cast<std::int8_t>(group);
  row.KAWF_KZ_FKT_ART = static_cast<std::int8_t>(kind);
  row.KAWF_KZ_KOSTEN = static_cast<std::int8_t>(cost);
  row.KAWF_LNR_INTERV = static_cast<std::int8_t>(interval);
  row.KAWF_KZ_FKT_BER = fix != 0 ? 1 : 2;
  row.KAWF_WERT_FIX = fix;
  row.KAWF_WERT_FIX_ind = 0;
  row.KAWF_WERT_PR = pct;
  row.KAWF_WERT_PR_ind = 0;
  row.KAWF_WERT_PR_MI = min;
  row.KAWF_WERT_PR_MI_ind = min < 0 ? -1 : 0;
  row.KAWF_WERT_PR_MA = max;
  row.KAWF_WERT_PR_MA_ind = max < 0 ? -1 : 0;
  return row;
}

// The test vehicle in stock: bought for 8,000, valued to sell at 10,000,
// stock-time class 'S' (90 days); both databases in one.
class CalcWbfTest : public NvxDbTest {
 protected:
  void SetUp() override {
    NvxDbTest::SetUp();
    ut_QuietFlag = 1;
    ASSERT_EQ(tab_CreateSchema(db_, "customer"), RC_OK) << sqlc_GetStatus()->message;
    AddValueFactors();
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_PARTS_ALL, 1), RC_OK);
    kafz_ = gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]);
    kafh_ = gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]);
    kaib_ = gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB]);
    kave_ = gz_Row<t_KVRRKAVE>(tree_->pHeads[GZ_KVRRKAVE]);
    ASSERT_TRUE(kafz_ && kafh_ && kaib_ && kave_);
    kafh_->KAFH_FZA_MA = kafh_->KAFH_FZA_MA_2 = 5;
    kafh_->KAFH_HST = 101;
    kafh_->KAFH_HT_MA = 1;
    kafh_->KAFH_UT_REF_TX = 1;
    kafh_->KAFH_BJ_BENU = 995;
    kafh_->KAFH_TOKL[0] = ' ';
    kaib_->KAIB_STATUS_KX = 2;
    kave_->KAVE_EK = 8000;
    kave_->KAVE_EK_ind = 0;
    kafz_->KAFZ_VWE_END_LB = 10000;
    kafz_->KAFZ_VWE_END_LB_ind = 0;
    kafz_->KAFZ_TAGE_FKL_ind = kafz_->KAFZ_TAGE_KVR_ind = kafz_->KAFZ_STZ_ind = kafz_->KAFZ_HS_PR_MA_ind = -1;
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    cv2_lDbIdCd1 = cv2_lDbIdDisk = -1;
    NvxDbTest::TearDown();
  }
  void Add(const t_KVRRKAWF& row) { ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAWF, &row), nullptr); }

  t_NdKVRRKAKT* tree_ = nullptr;
  t_KVRRKAFZ* kafz_ = nullptr;
  t_KVRRKAFH* kafh_ = nullptr;
  t_KVRRKAIB* kaib_ = nullptr;
  t_KVRRKAVE* kave_ = nullptr;
};

TEST_F(CalcWbfTest, ValueFactorsByHand) {
  for (const auto& [number, months] : {std::pair{3, 3}, std::pair{4, 0}}) {
    t_KVRRMXBI interval;
    (void)sql_KVRRMXBI_Init(&interval);
    interval.MXBI_LNR_INTERV = static_cast<std::int8_t>(number);
    interval.MXBI_DAUER = static_cast<std::int8_t>(months);
    // The test's own interval in place of the catalogue's.
    t_KVRRMXBI held = interval;
    (void)sql_KVRRMXBI_Delete(db_, &held);
    ASSERT_EQ(sql_KVRRMXBI_Insert(db_, &interval), RC_OK) << sqlc_GetStatus()->message;
  }
  c_CalcWbf calc(tree_);
  struct Case {
    const char* id;
    t_KVRRKAWF row;
    double price;
    int days;
    double expected;
  };
  const Case cases[] = {
      {"fixed 100 over 3 months, 45 days", Factor(1, 0, 0, 3, 100, 0, -1, -1), 0, 45, 50},
      {"2 % of 10,000, minimum 300", Factor(1, 1, 0, 0, 0, 2, 300, -1), 10000, 0, 300},
      {"2 % of 10,000, maximum 150", Factor(1, 1, 0, 0, 0, 2, -1, 150), 10000, 0, 150},
      {"2 % of 10,000, no bounds", Factor(1, 1, 0, 0, 0, 2, -1, -1), 10000, 0, 200},
      {"interval of 0 months", Factor(1, 0, 0, 4, 100, 0, -1, -1), 0, 45, 100},
      {"unknown interval", Factor(1, 0, 0, 9, 100, 0, -1, -1), 0, 45, 100},
      {"bounds after the proration", Factor(1, 0, 0, 3, 0, 10, 400, -1), 10000, 45, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_DOUBLE_EQ(calc.WertFaktor(c.row, c.price, c.days), c.expected);
  }
}

TEST_F(CalcWbfTest, PlannedDaysFallBackToTheSupplierClass) {
  kafz_->KAFZ_VWE_END_LB = 0;  // no price: no vehicle class, the next call tries again
  c_CalcWbf calc(tree_);
  EXPECT_EQ(kafz_->KAFZ_TAGE_FKL, -1);
  EXPECT_EQ(kafz_->KAFZ_TAGE_FKL_ind, -1);
  EXPECT_EQ(kafz_->KAFZ_STZ[0], 'S');
  EXPECT_EQ(kafz_->KAFZ_TAGE_KVR, 90);
  EXPECT_EQ(calc.GetSollstandtageVerkauf(), 90);
  // A price band of the installation takes precedence once there is a price.
  t_KVRRKFFZ band;
  (void)sql_KVRRKFFZ_Init(&band);
  band.KFFZ_FZA_MA = 5;
  band.KFFZ_LNR_FKL = 2;
  band.KFFZ_UNT_LIMIT = 5000;
  band.KFFZ_OBE_LIMIT = 15000;
  band.KFFZ_STANDTAGE = 60;
  band.KFFZ_STANDTAGE_ind = 0;
  band.KFFZ_TOKL[0] = ' ';
  ASSERT_EQ(sql_KVRRKFFZ_Insert(db_, &band), RC_OK) << sqlc_GetStatus()->message;
  std::int16_t days = 0;
  EXPECT_EQ(c_CalcWbf::ErmittleFahrzeugklasse(5, " ", 10000, &days), 2);
  EXPECT_EQ(days, 60);
  EXPECT_EQ(calc.ErmittleSollstandtage(10000), 60);
  kafz_->KAFZ_KZ_TA_VE_M[0] = 'm';
  kafz_->KAFZ_TAGE_VER = 30;
  EXPECT_EQ(calc.GetSollstandtageVerkauf(), 30);
}

TEST_F(CalcWbfTest, DaysUntilTheMarginIsUsedUp) {
  // 2,000 of margin, 10 a day of recurring costs (1,800 over interval 1 of
  // six months).
  Add(Factor(1, 0, 0, 1, 1800, 0, -1, -1));
  Add(Factor(1, 0, 1, 1, 999, 0, -1, -1));  // a profit factor does not use the margin up
  c_CalcWbf calc(tree_);
  EXPECT_EQ(calc.GetSollstandtageVerkauf(), 90);
  EXPECT_EQ(calc.ErmittleTageBisKeinErtrag(), 200);
  kave_->KAVE_EK = 12000;
  EXPECT_EQ(c_CalcWbf(tree_).ErmittleTageBisKeinErtrag(), 0);
}

TEST_F(CalcWbfTest, PricesAndActualDaysByStatus) {
  kaib_->KAIB_STATUS_KX = 3;
  kave_->KAVE_VK = 9500;
  kave_->KAVE_VK_ind = 0;
  SetDate(kave_->KAVE_DATUM_HER, kave_->KAVE_DATUM_HER_ind, "2024-01-10");
  SetDate(kave_->KAVE_DATUM_VK, kave_->KAVE_DATUM_VK_ind, "2024-03-01");
  double ek = 0, vk = 0;
  kxg_SetCalcEkVk(tree_, &ek, &vk);
  EXPECT_EQ(ek, 8000);
  EXPECT_EQ(vk, 9500);
  EXPECT_EQ(c_CalcWbf::ErmittleIstStandtage(tree_), 51);
  SetDate(kave_->KAVE_DATUM_VK, kave_->KAVE_DATUM_VK_ind, "2024-01-10");
  EXPECT_EQ(c_CalcWbf::ErmittleIstStandtage(tree_), 0);
  kaib_->KAIB_STATUS_KX = 2;
  kaib_->KAIB_KZ_INST_HS[0] = 'J';
  kafz_->KAFZ_PR_INS_WE = 50;
  kafz_->KAFZ_INS_WE_S = 1000;
  kxg_SetCalcEkVk(tree_, &ek, &vk);
  EXPECT_EQ(vk, 10000 - 50.0 * 1000 / 100);  // the planned repair share comes off
  kaib_->KAIB_STATUS_KX = 7;
  kxg_SetCalcEkVk(tree_, &ek, &vk);
  EXPECT_EQ(ek, 0);
  EXPECT_EQ(vk, 0);
}

TEST_F(CalcWbfTest, MaximumMarginOfAManualCaseWithoutReferenceRow) {
  c_CalcWbf calc(tree_);
  double maximum = -1;
  EXPECT_EQ(calc.kxg_GetMaxHandelsspanne(10000, &maximum), RC_NOROW);
  EXPECT_EQ(maximum, 0);
  tree_->pData->KAKT_ERF[0] = 'm';
  EXPECT_EQ(calc.kxg_GetMaxHandelsspanne(10000, &maximum), RC_OK);
  EXPECT_EQ(maximum, 10000);
  EXPECT_EQ(kafz_->KAFZ_HS_PR_MA, 100);
  EXPECT_EQ(calc.kxg_GetMaxHandelsspanne(5000, &maximum), RC_OK);  // stored now
  EXPECT_EQ(maximum, 5000);
}

}  // namespace
