// The new-price deduction from hand-computed cases, and the market
// situation stored whole in its three characters.
#include "vehicle/c_npabschlag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_tb.h"
#include "casestore/gz_alloc.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrmdub.h"
#include "vehicle/az_seams.h"

namespace {

// Stand-in mileage correction: up to 50000 km 5 %, up to 100000 km 12 %,
// beyond the table -1 (largest table mileage 100000).
RC KmKorr(const t_NdKVRRKAKT*, std::int32_t mileage, double* percent, std::int32_t* largest) {
  *largest = 100000;
  *percent = mileage <= 50000 ? 5 : mileage <= 100000 ? 12 : -1;
  return RC_OK;
}
std::int16_t g_ruleCase = 2;
RC NpKmFaktor(std::int32_t, double* factor, std::int16_t* ruleCase) {
  *factor = 0.5;
  *ruleCase = g_ruleCase;
  return RC_OK;
}

class NpAbschlagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    az_Calls calls{};
    calls.kmKorr = &KmKorr;
    calls.npKmFaktor = &NpKmFaktor;
    az_Wire(calls);
    cv2_CdRelease.nJahrCd = 2026;
    cv2_CdRelease.nMonatCd = 1;
  }
  void TearDown() override {
    az_Wire(az_Calls{});
    std::memcpy(cv2_szKdbCountry, "D  ", 4);
    gz_AZDelAZMemNode(tree_, 0);
  }
  t_KVRRKAFH* Kafh() { return gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]); }
  t_KVRRKAFZ* Kafz() { return gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]); }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(NpAbschlagTest, TotalFromHandComputedCases) {
  struct Case {
    const char* id;
    int rabatt;  // -1: NULL
    int ezVerlust;
    double verlust;
    double marktlage;  // taken through the build-year row
    std::int32_t km;
    int ezYear;  // 0: no first registration
    const char* country;
    std::int16_t ruleCase;
    double total;
    double stored;
  };
  const std::vector<Case> cases = {
      {"mileage alone", -1, -1, 0, 0, 40000, 0, "D  ", 0, 5.0, 5.0},
      {"p 10, b 20", 10, 5, 0, 10.0, 40000, 0, "D  ", 0, 28.0, 28.0},
      {"beyond the table: largest mileage", -1, -1, 0, 0, 150000, 0, "D  ", 0, 12.0, 12.0},
      // December of the year before, reference January: 1 month + 3 x 1 year.
      {"age 4 x 1.5", -1, -1, 1.5, 0, 0, 2025, "D  ", 0, 11.0, 11.0},
      {"above 99.85 stored as 99.9", 100, -1, 0, 0, 40000, 0, "D  ", 0, 100.0, 99.9},
      {"negative stored as 0", -1, -1, 0, -12.5, 40000, 0, "D  ", 0, -7.5, 0.0},
      {"PL mileage factor", -1, -1, 0, 0, 40000, 0, "PL ", 2, 52.5, 52.5},
      {"PL factor not for case 9", -1, -1, 0, 0, 40000, 0, "PL ", 9, 5.0, 5.0},
  };
  for (const Case& c : cases) {
    (void)sql_KVRRKAFZ_Init(Kafz());
    (void)sql_KVRRKAFH_Init(Kafh());
    t_KVRRMDUB bj;
    (void)sql_KVRRMDUB_Init(&bj);
    bj.MDUB_RABATT_NP = static_cast<std::int8_t>(c.rabatt);
    bj.MDUB_EZ_VERL_NP = static_cast<std::int8_t>(c.ezVerlust);
    bj.MDUB_VERLUST_NP = c.verlust;
    bj.MDUB_MARKTLAGE = c.marktlage;
    c_NPAbschlag np(tree_);
    if (c.rabatt >= 0) np.SetRabattFromBJ(&bj);
    if (c.ezVerlust >= 0) np.SetEzVerlustFromBJ(&bj);
    np.SetVerlustFromBJ(&bj);
    np.SetMarktlageFromBJ(&bj);
    Kafh()->KAFH_KM_GESCH = c.km;
    if (c.ezYear != 0) {
      sqlt_DtInit(Kafh()->KAFH_ERSTZUL, DT_RANGE_YYDD);
      sqlt_DtSet(Kafh()->KAFH_ERSTZUL, DT_YY, static_cast<std::int16_t>(c.ezYear));
      sqlt_DtSet(Kafh()->KAFH_ERSTZUL, DT_MO, 12);
      Kafh()->KAFH_ERSTZUL_ind = 0;
    }
    std::memcpy(cv2_szKdbCountry, c.country, 4);
    g_ruleCase = c.ruleCase;
    double total = -1;
    ASSERT_EQ(np.ComputeNpAbschlag(&total), RC_OK) << c.id;
    EXPECT_NEAR(total, c.total, 1e-9) << c.id;
    ASSERT_EQ(np.StoreNpAbschlag(), RC_OK) << c.id;
    EXPECT_NEAR(Kafz()->KAFZ_NP_AB_D, c.stored, 1e-9) << c.id;
  }
}

TEST_F(NpAbschlagTest, MarketSituationKeepsItsFullValue) {
  struct Case {
    double percent;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{
           {-2.5, "-25"}, {0, "0"}, {99.9, "999"}, {-9.9, "-99"}, {-10.0, "-A0"}, {-12.5, "-AP"}, {-99.9, "-YZ"}}) {
    EXPECT_EQ(kxg_MarktlageText(c.percent).Std(), c.text) << c.percent;
    EXPECT_NEAR(kxg_MarktlageValue(c.text), c.percent, 1e-9) << c.text;
  }
}

TEST_F(NpAbschlagTest, UnwiredMileageCorrectionIsAnErrorNotZero) {
  az_Wire(az_Calls{});
  c_NPAbschlag np(tree_);
  Kafz()->KAFZ_NP_AB_D = 33.3;
  double total = 0;
  EXPECT_EQ(np.ComputeNpAbschlag(&total), RC_NOTWIRED);
  EXPECT_EQ(np.StoreNpAbschlag(), RC_NOTWIRED);
  EXPECT_DOUBLE_EQ(Kafz()->KAFZ_NP_AB_D, 33.3);
}

}  // namespace
