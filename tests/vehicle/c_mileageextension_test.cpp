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
#include "platform/ui/ui_dialog.h"
#include "tests/toolkit/tk_fixture.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_list.h"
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

// The mask's mileage operations in the working form of a case.
TEST_F(MileageTest, MileageForTheMaskFollowsTheSwitchAndTheEnteredFlag) {
  Kafz()->KAFZ_BEZ_FAHR = 80;
  struct Case {
    const char* name;
    const char* country;
    bool enteredFlag;
    std::int32_t value;
    std::int16_t indicator;
    std::int32_t mask, column;
    std::int16_t maskInd;
  };
  for (const Case& c : std::vector<Case>{
           {"other country keeps the column", "D  ", true, 5000, 0, 5000, 5000, 0},
           {"entered mileage used", "PL ", true, 5000, 0, 5000, 5000, 0},
           {"reference mileage valued", "PL ", false, 5000, 0, 5000, 80000, 0},
           {"none entered, reference valued", "PL ", false, 0, -1, c_MileageValue::NO_VALUE, 80000, -1},
       }) {
    std::memcpy(cv2_szKdbCountry, c.country, 4);
    ASSERT_EQ(c_KABEBoolContainer(57).SetBool(tree_, c.enteredFlag), RC_OK);
    c_MileageExtension::FreeInstance();
    c_MileageExtension* extension = c_MileageExtension::Instance(tree_);
    EXPECT_EQ(extension->SetMileage(c.value, c.indicator), c.column) << c.name;
    std::int16_t ind = 0;
    EXPECT_EQ(extension->GetMileageForMask(&ind), c.mask) << c.name;
    EXPECT_EQ(ind, c.maskInd) << c.name;
    EXPECT_EQ(extension->GetColumnMileage(&ind), c.column) << c.name;
  }
}

TEST_F(MileageTest, NoEnteredValueShowsTheColumn) {
  Unit("KM");
  c_MileageExtension* extension = c_MileageExtension::Instance(tree_);
  (void)extension->SetMileage(0, -1);
  extension->SetCaseMileage(4711, 0);
  std::int16_t ind = -1;
  EXPECT_EQ(extension->GetMileage(&ind), 4711);
  EXPECT_EQ(ind, 0);
}

TEST_F(MileageTest, SwitchingToMilesConvertsTheEnteredValuesAndKeepsTheKilometres) {
  Unit("KM");
  c_MileageExtension* extension = c_MileageExtension::Instance(tree_);
  (void)extension->SetMileage(100000, 0);
  EXPECT_EQ(extension->SwitchUnit(true), 100000);
  std::int16_t ind = -1;
  EXPECT_EQ(extension->GetMileage(&ind), 62137);
  EXPECT_EQ(extension->GetUnit(), String("MI"));
  EXPECT_EQ(extension->GetColumnMileage(&ind), 100000);
  EXPECT_EQ(extension->SwitchUnit(true), 0);  // already miles: nothing converted
  EXPECT_EQ(extension->GetMileage(&ind), 62137);
  // An odd kilometre value: the miles are shown, the kilometres stay.
  (void)extension->SwitchUnit(false);
  (void)extension->SetMileage(100001, 0);
  (void)extension->SwitchUnit(true);
  EXPECT_EQ(extension->GetColumnMileage(&ind), 100001);
}

// Any mileage switched to the other unit and back is the mileage it was,
// whichever unit it was entered in; the case column keeps its kilometres.
TEST_F(MileageTest, UnitRoundTripsNeverChangeAMileage) {
  Unit("KM");
  t_KVRRKAIV* kaiv = gz_Row<t_KVRRKAIV>(tree_->pHeads[GZ_KVRRKAIV]);
  kaiv->KAIV_KM_LINS_ind = 0;
  std::uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::int32_t>((seed >> 8) % 2000000);
  };
  for (int i = 0; i < 3000; ++i) {
    const std::int32_t value = i < 50 ? i : next();
    for (bool startInMiles : {false, true}) {
      c_MileageExtension::FreeInstance();
      ASSERT_EQ(c_KABEToken32InContainer(16).SetToken(tree_, String(startInMiles ? "MI" : "KM")), RC_OK);
      c_MileageExtension* extension = c_MileageExtension::Instance(tree_);
      const std::int32_t km = extension->SetMileage(value, 0);
      kaiv->KAIV_KM_LINS = value;
      extension->ConvertAzMileages();
      (void)extension->SwitchUnit(!startInMiles);
      extension->ConvertAzMileages();
      (void)extension->SwitchUnit(startInMiles);
      extension->ConvertAzMileages();
      std::int16_t ind = -1;
      ASSERT_EQ(extension->GetMileage(&ind), value) << value << (startInMiles ? " mi" : " km");
      ASSERT_EQ(extension->GetColumnMileage(&ind), km) << value;
      ASSERT_EQ(Kafh()->KAFH_KM_GESCH, km) << value;
      ASSERT_EQ(kaiv->KAIV_KM_LINS, value) << value;
    }
  }
}

TEST_F(MileageTest, OdometerFollowsTheTotalWhenItHasNoValueOfItsOwn) {
  Unit("KM");
  c_MileageExtension* extension = c_MileageExtension::Instance(tree_);
  ASSERT_TRUE(extension->IsConsistent());
  (void)extension->SetMileage(12345, 0);
  extension->SyncTachoKm();
  extension->ConvertAzMileages();
  EXPECT_EQ(Row(59), "12345");
  EXPECT_EQ(Kafh()->KAFH_KM_TACHO, 10000);  // the column follows only through its own copy
}

// The unit box of the mask.
class MileageUnitBox : public TkGui {
 protected:
  void SetUp() override {
    TkGui::SetUp();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    combo_ = new utc_ComboBox(&dialog_, 0);
    list_.Insert(new utc_CtrlHook(combo_, 144, KIND_COMBOBOX));
    combo_->Init(&list_, Link());
  }
  void TearDown() override {
    c_MileageExtension::FreeInstance();
    std::memcpy(cv2_szKdbCountry, "D  ", 4);
    gz_AZDelAZMemNode(tree_, 0);
    TkGui::TearDown();
  }
  t_NdKVRRKAKT* tree_ = nullptr;
  ModelessDialog dialog_{nullptr};
  utc_ControlList list_;
  utc_ComboBox* combo_ = nullptr;
};

TEST_F(MileageUnitBox, OffersMilesOnlyWithTheCountrySwitch) {
  std::memcpy(cv2_szKdbCountry, "D  ", 4);
  c_MileageExtension* extension = c_MileageExtension::Instance(tree_);
  extension->FillUnitCombo(*combo_);
  ASSERT_EQ(combo_->GetEntryCount(), 1);
  EXPECT_EQ(combo_->GetText(), String("Kilometer"));
  EXPECT_EQ(extension->OnUnitSelected(*combo_), RC_FAIL);

  std::memcpy(cv2_szKdbCountry, "PL ", 4);
  ASSERT_EQ(c_KABEToken32InContainer(16).SetToken(tree_, String("MI")), RC_OK);
  c_MileageExtension::FreeInstance();
  extension = c_MileageExtension::Instance(tree_);
  extension->FillUnitCombo(*combo_);
  ASSERT_EQ(combo_->GetEntryCount(), 2);
  EXPECT_EQ(combo_->GetText(), String("Meilen"));
  combo_->SelectEntryPos(0);
  EXPECT_EQ(extension->OnUnitSelected(*combo_), RC_OK);
  EXPECT_EQ(extension->GetUnit(), String("KM"));
}

}  // namespace
