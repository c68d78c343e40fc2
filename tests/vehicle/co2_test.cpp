// CO2 from consumption, the CO2 tax bands and who pays them, and the case's
// consumption figures taken from variant or sub type.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/cv2_globals.h"
#include "casestore/gz_alloc.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafh.h"
#include "vehicle/c_co2registrationtax.h"
#include "vehicle/kxg_co2.h"

namespace {

TEST(CO2Test, BandsOfTheRegistrationTax) {
  struct Case {
    double co2;
    double rate;
  };
  for (const Case& c : std::vector<Case>{
           {0, 0}, {120, 0}, {120.1, 4.75}, {159.9, 4.75}, {160, 9.75}, {199.9, 9.75}, {200, 14.75}, {350, 14.75}})
    EXPECT_DOUBLE_EQ(c_CO2RegistrationTax::Rate(c.co2), c.rate) << c.co2;
}

TEST(CO2Test, CO2FromConsumptionByFuel) {
  struct Case {
    const char* fuel;
    double consumption;
    std::int32_t co2;
  };
  for (const Case& c : std::vector<Case>{{"B", 6.0, 142}, {"D", 6.0, 159}, {"D", 4.6, 122}, {"E", 6.0, 0}, {"", 6.0, 0}})
    EXPECT_EQ(Kxg_CO2AusVerbrauch(c.fuel, c.consumption), c.co2) << c.fuel << c.consumption;
}

class CaseCO2Test : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK); }
  void TearDown() override {
    std::memcpy(cv2_szKdbCountry, "D  ", 4);
    gz_AZDelAZMemNode(tree_, 0);
  }
  t_KVRRKAFH* Kafh() { return gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]); }
  t_KVRRKAF2* Kaf2() { return gz_Row<t_KVRRKAF2>(tree_->pHeads[GZ_KVRRKAF2]); }
  void Registered(int year, int month, int day) {
    sqlt_DtInit(Kafh()->KAFH_ERSTZUL, DT_RANGE_YYDD);
    sqlt_DtSet(Kafh()->KAFH_ERSTZUL, DT_YY, static_cast<std::int16_t>(year));
    sqlt_DtSet(Kafh()->KAFH_ERSTZUL, DT_MO, static_cast<std::int16_t>(month));
    sqlt_DtSet(Kafh()->KAFH_ERSTZUL, DT_DD, static_cast<std::int16_t>(day));
    Kafh()->KAFH_ERSTZUL_ind = 0;
  }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(CaseCO2Test, TaxAppliesInSpainFromTheFirstDayOf2008) {
  struct Case {
    const char* country;
    int year, month, day;
    bool applies;
  };
  for (const Case& c : std::vector<Case>{{"E  ", 2007, 12, 31, false},
                                         {"E  ", 2008, 1, 1, true},
                                         {"D  ", 2010, 5, 1, false}}) {
    std::memcpy(cv2_szKdbCountry, c.country, 4);
    Registered(c.year, c.month, c.day);
    EXPECT_EQ(c_CO2RegistrationTax::Applies(tree_), c.applies) << c.country << c.year;
  }
  Kafh()->KAFH_ERSTZUL_ind = -1;
  std::memcpy(cv2_szKdbCountry, "E  ", 4);
  EXPECT_FALSE(c_CO2RegistrationTax::Applies(tree_));
  c_CO2RegistrationTax tax;
  bool changed = true;
  EXPECT_EQ(tax.Determine(tree_, true, &changed), RC_OK);  // nothing to determine
  EXPECT_FALSE(changed);
  EXPECT_FALSE(tax.IsComputed());
}

TEST_F(CaseCO2Test, VariantFiguresBeforeSubTypeFigures) {
  c_CaseConsumption consumption(tree_);
  t_Consumption subType{6.0, 142, 7.5, 5.0};
  t_Consumption variant{5.5, 0, 0, 4.1};
  consumption.Write(subType, variant);
  EXPECT_DOUBLE_EQ(Kafh()->KAFH_DIN_VERBR, 5.5);
  EXPECT_EQ(Kaf2()->KAF2_CO2_ind, -1);
  EXPECT_EQ(Kaf2()->KAF2_VERBR_ST_B_ind, -1);
  EXPECT_EQ(Kaf2()->KAF2_VERBR_AO_B_ind, 0);
  EXPECT_TRUE(consumption.HasConsumption());
  // A variant without combined consumption falls back to the sub type.
  consumption.Write(subType, t_Consumption{});
  EXPECT_DOUBLE_EQ(Kafh()->KAFH_DIN_VERBR, 6.0);
  EXPECT_DOUBLE_EQ(Kaf2()->KAF2_CO2, 142);
  EXPECT_EQ(Kaf2()->KAF2_CO2_ind, 0);
  consumption.Write(t_Consumption{}, t_Consumption{});
  EXPECT_FALSE(consumption.HasConsumption());
  EXPECT_EQ(Kaf2()->KAF2_CO2_ind, -1);
}

}  // namespace
