// The future-value forecast of a case: months, mileage and its deduction by
// the vehicle's steps, depreciation, sale price, and what is written back.
#include <cstdio>

#include "base/cv2_globals.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tests/residual/nvx_fixture.h"
#include "valuation/kx_zuk02.h"

namespace {

void SetDate(t_DateTime& dt, std::int16_t& indicator, int date) {
  if (date == 0) {
    indicator = -1;
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
  ASSERT_TRUE(sqlt_DtFromText(text, DT_RANGE_YYDD, &dt));
  indicator = 0;
}

// The test vehicle (its valuation base names mileage scale 'A': steps
// 5,000 / 10,000 / 20,000 / 40,000 / 80,000 km at 1.5 / 3 / 6 / 10 / 16 %),
// valued at 20,000 with a default depreciation of 1.5 % a month.
class ZukTest : public NvxDbTest {
 protected:
  void SetUp() override {
    NvxDbTest::SetUp();
    cv2_lDbIdCd1 = db_;
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_PARTS_ALL, 1), RC_OK);
    kafz_ = gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]);
    kafh_ = gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]);
    kaib_ = gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB]);
    ASSERT_TRUE(kafz_ && kafh_ && kaib_);
    kafh_->KAFH_FZA_MA = 5;
    kafh_->KAFH_HST = 101;
    kafh_->KAFH_HT_MA = 1;
    kafh_->KAFH_UT_REF_TX = 1;
    kafh_->KAFH_BJ = 995;
    kafh_->KAFH_KM_GESCH = 48000;
    kafh_->KAFH_KM_GESCH_ind = 0;
    SetDate(kafh_->KAFH_ERSTZUL, kafh_->KAFH_ERSTZUL_ind, 20220510);
    SetDate(kaib_->KAIB_ZP_LBEW, kaib_->KAIB_ZP_LBEW_ind, 20240515);
    kafz_->KAFZ_VWE_END_LB = 20000;
    kafz_->KAFZ_VWE_END_LB_ind = 0;
    kafz_->KAFZ_AB_MO_D_PR = 1.5;
    kafz_->KAFZ_BEZ_FAHR = 15;
    kafz_->KAFZ_STICH_BEW_ind = -1;
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    cv2_lDbIdCd1 = -1;
    NvxDbTest::TearDown();
  }

  t_NdKVRRKAKT* tree_ = nullptr;
  t_KVRRKAFZ* kafz_ = nullptr;
  t_KVRRKAFH* kafh_ = nullptr;
  t_KVRRKAIB* kaib_ = nullptr;
};

TEST_F(ZukTest, TargetDatesGiveMonthsMileageAndPrice) {
  struct Case {
    const char* id;
    int lastValuation, target;
    int months, years;
    int km;            // forecast mileage: the current 48,000 km over the vehicle's age, carried on
    double kmRate;     // percent of the step next above the extra distance
    double depreciation;
  };
  const Case cases[] = {
      {"May to August", 20240515, 20240820, 3, 0, 54000, 3.0, 900},
      {"December to February", 20241215, 20250210, 2, 1, 48000 + 48000 / 31 * 2, 1.5, 900},
      {"same month", 20240515, 20240530, 0, 0, 48000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetDate(kaib_->KAIB_ZP_LBEW, kaib_->KAIB_ZP_LBEW_ind, c.lastValuation);
    c_KXZUK02 zuk(tree_);
    zuk.Kx_SetStichtag(c.target);
    EXPECT_EQ(zuk.Monate(), c.months);
    EXPECT_EQ(zuk.JahresDifferenz(), c.years);
    EXPECT_EQ(zuk.KmProg(), c.km);
    EXPECT_EQ(zuk.KmZusatz(), c.km - 48000);
    EXPECT_DOUBLE_EQ(zuk.KmAbzugProzent(), c.kmRate);
    EXPECT_DOUBLE_EQ(zuk.KmAbzug(), 20000 * c.kmRate / 100);
    EXPECT_DOUBLE_EQ(zuk.AbwBetrag(), 300);
    EXPECT_DOUBLE_EQ(zuk.Abschlag(), c.depreciation);
    EXPECT_DOUBLE_EQ(zuk.VkProg(), 20000 - c.depreciation - 20000 * c.kmRate / 100);
    EXPECT_EQ(zuk.KmNormal(), 15000 + 5000 * c.months);
    EXPECT_FALSE(zuk.IstKmUeberTabelle());
  }
}

TEST_F(ZukTest, MileageBeyondTheTableNeverRaisesThePrice) {
  c_KXZUK02 zuk(tree_);
  zuk.Kx_SetStichtag(20240815);
  zuk.Kx_SetKmZusatz(90000);
  EXPECT_TRUE(zuk.IstKmUeberTabelle());
  EXPECT_DOUBLE_EQ(zuk.KmAbzugProzent(), 16.0);  // the last step's rate, never -1 %
  EXPECT_LT(zuk.VkProg(), 20000 - zuk.Abschlag());
  EXPECT_EQ(zuk.MaxKmZusatz(), 80000);
  zuk.Kx_SetKmZusatz(80000);
  EXPECT_FALSE(zuk.IstKmUeberTabelle());
}

TEST_F(ZukTest, MissingDatesAreNoMonthCount) {
  kaib_->KAIB_ZP_LBEW_ind = -1;
  kafh_->KAFH_ERSTZUL_ind = -1;
  c_KXZUK02 zuk(tree_);
  EXPECT_EQ(zuk.Monate(), 0);  // from today to the default target today
  zuk.Kx_SetKmProg(0);
  EXPECT_EQ(zuk.KmProg(), 48000);  // a vehicle of unknown age extrapolates nothing
}

TEST_F(ZukTest, SettersKeepWhatTheyFix) {
  c_KXZUK02 zuk(tree_);
  zuk.Kx_SetStichtag(20240820);
  zuk.Kx_SetAbwProzent(-3);
  EXPECT_DOUBLE_EQ(zuk.AbwProzent(), 0);
  zuk.Kx_SetAbwBetrag(200);
  EXPECT_DOUBLE_EQ(zuk.AbwProzent(), 1);
  zuk.Kx_SetAbschlag(1234);
  zuk.Kx_SetKmProg(60000);
  EXPECT_TRUE(zuk.IstAbschlagFest());
  EXPECT_DOUBLE_EQ(zuk.Abschlag(), 1234);
  zuk.Kx_SetStichtag(20240920);
  EXPECT_FALSE(zuk.IstAbschlagFest());
  zuk.Kx_SetVkProg(15000);
  zuk.Kx_SetKmProg(50000);
  EXPECT_FALSE(zuk.IstVkFest());
}

TEST_F(ZukTest, StoredForecastRoundTripsAndResets) {
  {
    c_KXZUK02 zuk(tree_);
    zuk.Kx_SetStichtag(20240820);
    EXPECT_TRUE(zuk.IstGeaendert());
    zuk.Kx_SichereDaten();
    EXPECT_FALSE(zuk.IstGeaendert());
  }
  EXPECT_EQ(kafz_->KAFZ_KZ_STICH_A[0], 'A');
  EXPECT_EQ(kafz_->KAFZ_KZ_VK_P_M[0], 'M');
  EXPECT_EQ(kafz_->KAFZ_KM_PROG, 54000);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_VK_PROG, 18500);
  {
    c_KXZUK02 stored(tree_);
    EXPECT_TRUE(stored.IstBestaetigt());
    EXPECT_FALSE(stored.IstGeaendert());
    EXPECT_EQ(stored.Stichtag(), 20240820);
    EXPECT_DOUBLE_EQ(stored.VkProg(), 18500);
    EXPECT_FALSE(stored.Kx_IsBasisGeaendert());
  }
  kafz_->KAFZ_VWE_END_LB = 20000.4;  // the stored base 20000 lies in [19999, 20001]
  EXPECT_FALSE(c_KXZUK02(tree_).Kx_IsBasisGeaendert());
  kafz_->KAFZ_VWE_END_LB = 19998.5;  // [19998, 19999]
  EXPECT_TRUE(c_KXZUK02(tree_).Kx_IsBasisGeaendert());
  c_KXZUK02::Kx_ResetAZ(tree_);
  EXPECT_EQ(kafz_->KAFZ_STICH_BEW_ind, -1);
  EXPECT_EQ(kafz_->KAFZ_KM_PROG, 0);
  EXPECT_EQ(kafz_->KAFZ_KZ_STICH_A[0], 'A');
  c_KXZUK02::Kx_ResetAZ(nullptr);
}

}  // namespace
