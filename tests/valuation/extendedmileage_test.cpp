// The extended mileage correction: classes and factors of the value curve
// (rate 10 % per 100,000 km from 50,000 km, at most 20 %: limit 250,000 km).
#include <gtest/gtest.h>

#include "valuation/c_extendedmileagekorrection.h"

#include <filesystem>
#include <string>

#include "base/cv2_globals.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmsut.h"
#include "tests/pg/kxt_db.h"

namespace {

void Load(std::int16_t rateInd = 0, std::int16_t thresholdInd = 0, std::int16_t maxInd = 0) {
  c_ExtendedMileageKorrection::Instance().Setze(1, 101, 1, 1, 10, rateInd, 50000, thresholdInd, 20, maxInd);
}

TEST(ExtendedMileage, ClassesAndFactors) {
  struct {
    const char* id;
    double actual, normal;
    int klass;
    double factor;
  } const cases[] = {
      {"both_inside", 150000, 100000, 5, 0.9 / 0.95},
      {"actual_at_threshold_is_below", 50000, 100000, 2, 1 / 0.95},
      {"actual_at_limit_is_inside", 250000, 100000, 5, 0.8 / 0.95},
      {"actual_above_normal_inside", 300000, 100000, 8, 0.8 / 0.95},
      {"actual_below_normal_above", 10000, 260000, 3, 1 / 0.8},
      {"both_below", 10000, 40000, 1, 1},
      {"both_above", 300000, 400000, 9, 1},
      {"actual_inside_normal_below", 150000, 40000, 4, 0.9},
      {"actual_inside_normal_above", 150000, 400000, 6, 0.9 / 0.8},
      {"actual_above_normal_below", 300000, 40000, 7, 0.8},
      {"no_normal_below", 40000, 0, 11, 1},
      {"no_normal_inside", 150000, 0, 12, 0.9},
      {"no_normal_above", 300000, 0, 13, 0.8},
  };
  Load();
  auto& k = c_ExtendedMileageKorrection::Instance();
  for (const auto& c : cases) {
    EXPECT_NEAR(k.BerechneFaktor(c.actual, c.normal), c.factor, 1e-12) << c.id;
    EXPECT_EQ(k.Klasse(), c.klass) << c.id;
    EXPECT_EQ(k.IsKorrigiert(), c.klass != 1 && c.klass != 9 && c.klass != 11) << c.id;
  }
}

TEST(ExtendedMileage, CapLimitsTheDifference) {
  Load();
  auto& k = c_ExtendedMileageKorrection::Instance();
  double factor = 1;
  ASSERT_EQ(k.GetKorrekturFaktor(180000, 100000, 20000, &factor), RC_OK);
  EXPECT_NEAR(factor, 0.93 / 0.95, 1e-12);
  factor = 1;
  ASSERT_EQ(k.GetKorrekturFaktor(180000, 100000, 90000, &factor), RC_OK);
  EXPECT_EQ(factor, 1);
  ASSERT_EQ(k.GetKorrekturFaktor(20000, 100000, 20000, &factor), RC_OK);
  EXPECT_NEAR(factor, 0.97 / 0.95, 1e-12);  // computed as actual 80,000
}

TEST(ExtendedMileage, AppliedToPercentAndDiscount) {
  Load();
  EXPECT_NEAR(Kx_KmProzentKorrigiert(-5, 150000, 100000, 0), -10, 1e-9);
  EXPECT_NEAR(Kx_NpAbschlagKorrigiert(10, 300000), 100 - 90 * 0.8, 1e-9);
  EXPECT_EQ(Kx_NpAbschlagKorrigiert(10, 40000), 10);
}

TEST(ExtendedMileage, AnyMissingParameterMeansNoCorrection) {
  for (int missing = 0; missing < 3; ++missing) {
    Load(missing == 0 ? -1 : 0, missing == 1 ? -1 : 0, missing == 2 ? -1 : 0);
    auto& k = c_ExtendedMileageKorrection::Instance();
    EXPECT_EQ(k.BerechneFaktor(150000, 100000), 1) << missing;
    EXPECT_FALSE(k.IsKorrigiert()) << missing;
    EXPECT_EQ(k.BerechneFaktor(300000, 0), 1) << missing;
    EXPECT_FALSE(k.IsKorrigiert()) << missing;
  }
  // A rate of 0 never reaches the maximum.
  c_ExtendedMileageKorrection::Instance().Setze(1, 101, 1, 1, 0, 0, 50000, 0, 20, 0);
  EXPECT_EQ(c_ExtendedMileageKorrection::Instance().BerechneFaktor(900000, 100000), 1);
}

// Loading a sub type's parameters: read once, a second load of the same
// sub type reads nothing and says so, an unknown one is reported.
TEST(ExtendedMileage, LoadsASubTypeOnce) {
  std::filesystem::path dir;
  std::string location, error;
  std::int32_t db = -1;
  ASSERT_TRUE(kxt_OpenTestDb("kx_ext", "cd.db", {"reference"}, &dir, &location, &db, &error)) << error;
  t_KVRRMSUT sub;
  (void)sql_KVRRMSUT_Init(&sub);
  sub.MSUT_FZA_MA = 1;
  sub.MSUT_HST = 101;
  sub.MSUT_HT_MA = 1;
  sub.MSUT_UT_REF_TX = 1;
  sub.MSUT_ABW_Z_1 = 10;
  sub.MSUT_ABW_Z_1_ind = 0;
  sub.MSUT_ABW_Z_2 = 30;
  sub.MSUT_ABW_Z_2_ind = 0;
  sub.MSUT_ABW_Z_1_KM = 50000;
  sub.MSUT_ABW_Z_1_KM_ind = 0;
  ASSERT_EQ(sql_KVRRMSUT_Insert(db, &sub), RC_OK);
  auto& k = c_ExtendedMileageKorrection::Instance();
  k.Reset();
  t_KVRRMDUB year;
  (void)sql_KVRRMDUB_Init(&year);
  year.MDUB_FZA_MA = 1;
  year.MDUB_HST = 101;
  year.MDUB_HT_MA = 1;
  year.MDUB_UT_REF_TX = 1;
  EXPECT_EQ(k.LadeFuerMdub(db, nullptr), RC_FAIL);
  EXPECT_EQ(k.LadeFuerMdub(db, &year), RC_OK);
  EXPECT_TRUE(k.HatSchluessel(1, 101, 1, 1));
  EXPECT_EQ(k.LadeFuerMdub(db, &year), RC_FAIL);
  // Zone 1 ends where the fall reaches the cap: 30 / 10 * 100,000 + 50,000.
  EXPECT_DOUBLE_EQ(k.BerechneFaktor(350000, 50000), 0.7);
  EXPECT_DOUBLE_EQ(k.BerechneFaktor(450000, 50000), 0.7);
  year.MDUB_UT_REF_TX = 2;
  EXPECT_EQ(k.LadeFuerMdub(db, &year), RC_NOROW);
  EXPECT_TRUE(k.HatSchluessel(1, 101, 1, 1));  // a failed read keeps the record
  k.Reset();
  kxt_CloseTestDb(dir, location, {db});
}

}  // namespace
