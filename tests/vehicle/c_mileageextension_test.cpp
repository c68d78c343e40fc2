// The mileage unit extension: conversions, the working and stored forms of
// a case in miles, the country switch, and an instance per case.
#include "vehicle/c_mileageextension.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "casestore/gz_alloc.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaiv.h"
#include "users/cv2_user.h"
#include "vehicle/c_kabecontainer.h"

namespace {

class MileageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(cv2_szKdbCountry, "PL ", 4);
    for (t_NdKVRRKAKT** tree : {&tree_, &other_}) ASSERT_EQ(sql_AZAllocStruct(tree, GZ_APP_USED, 1), RC_OK);
    Kafh()->KAFH_KM_GESCH = 10000;
    Kafh()->KAFH_KM_GESCH_ind = 0;
    Kafh()->KAFH_KM_TACHO = 10000;
    Kafh()->KAFH_KM_TACHO_ind = 0;
    Kafz()->KAFZ_KM_PROG = 1000;
  }
  void TearDown() override {
    c_MileageExtension::FreeInstance();
    std::memcpy(cv2_szKdbCountry, "D  ", 4);
    gz_AZDelAZMemNode(tree_, 0);
    gz_AZDelAZMemNode(other_, 0);
  }
  t_KVRRKAFH* Kafh() { return gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]); }
  t_KVRRKAFZ* Kafz() { return gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]); }
  std::string Row(std::int16_t number) {
    String text;
    (void)c_KABEContainer(number).GetText(tree_, &text);
    return text.Std();
  }
  void Unit(const char* unit) {
    ASSERT_EQ(c_KABEToken32InContainer(16).SetToken(tree_, String(unit)), RC_OK);
    ASSERT_EQ(c_KABEBoolContainer(57).SetBool(tree_, true), RC_OK);
  }
  t_NdKVRRKAKT* tree_ = nullptr;
  t_NdKVRRKAKT* other_ = nullptr;
};

TEST_F(MileageTest, Conversions) {
  struct Case {
    std::int32_t value, km, fromKm;
  };
  for (const Case& c : std::vector<Case>{{1, 2, 1}, {10000, 16093, 6214}, {16093, 25899, 10000}, {0, 0, 0}}) {
    EXPECT_EQ(c_MileageExtension::ToKm(c.value), c.km) << c.value;
    EXPECT_EQ(c_MileageExtension::FromKm(c.value), c.fromKm) << c.value;
  }
}

TEST_F(MileageTest, CaseInMilesRoundTripsBetweenWorkingAndStoredForm) {
  Unit("mi");  // lower case counts as miles
  // Written by a program that does not know the extension: no row 58.
  c_MileageExtension::ApplyFromAz(tree_);
  EXPECT_EQ(Kafh()->KAFH_KM_GESCH, 16093);
  EXPECT_EQ(Row(58), "10000");
  EXPECT_EQ(Kafz()->KAFZ_KM_PROG, 1609);  // converted and kept
  c_MileageExtension::ApplyToAz(tree_);
  EXPECT_EQ(Kafh()->KAFH_KM_GESCH, 10000);
  EXPECT_EQ(Row(58), "16093");
  EXPECT_EQ(Kafz()->KAFZ_KM_PROG, 1000);
  c_MileageExtension::ApplyFromAz(tree_);
  EXPECT_EQ(Kafh()->KAFH_KM_GESCH, 16093);
  EXPECT_EQ(Row(58), "10000");
  EXPECT_EQ(Row(59), "10000");
}

TEST_F(MileageTest, OtherCountriesConvertNothing) {
  std::memcpy(cv2_szKdbCountry, "D  ", 4);
  Unit("MI");
  c_MileageExtension::ApplyFromAz(tree_);
  c_MileageExtension::ApplyToAz(tree_);
  EXPECT_EQ(Kafh()->KAFH_KM_GESCH, 10000);
  EXPECT_EQ(Row(58), "");
  c_MileageExtension* extension = c_MileageExtension::Instance(tree_);
  EXPECT_FALSE(extension->IsOwnUnit());
  EXPECT_TRUE(extension->UsesEnteredMileage());
}

TEST_F(MileageTest, AnInstanceBelongsToItsCase) {
  c_MileageExtension* first = c_MileageExtension::Instance(tree_);
  EXPECT_EQ(c_MileageExtension::Instance(tree_), first);
  c_MileageExtension* second = c_MileageExtension::Instance(other_);
  EXPECT_EQ(second->GetTree(), other_);
  second->SetMileage(500);
  EXPECT_EQ(second->GetMileage(), 500);
  EXPECT_EQ(Kafh()->KAFH_KM_GESCH, 10000);  // the first case is untouched
}

TEST_F(MileageTest, UnitChangeConvertsTheOtherMileagesOnce) {
  t_KVRRKAIV* kaiv = gz_Row<t_KVRRKAIV>(tree_->pHeads[GZ_KVRRKAIV]);
  kaiv->KAIV_KM_LINS = 16093;
  kaiv->KAIV_KM_LINS_ind = 0;
  Unit("KM");
  c_MileageExtension* extension = c_MileageExtension::Instance(tree_);
  extension->SetUnit(String("MI"));
  extension->ConvertAzMileages();
  EXPECT_EQ(kaiv->KAIV_KM_LINS, 10000);
  extension->ConvertAzMileages();
  EXPECT_EQ(kaiv->KAIV_KM_LINS, 10000);
}

}  // namespace
