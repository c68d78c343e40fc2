// The first-registration correction dialog (offscreen) on the catalogue
// vehicle of the correction tests, first registered in February 2016: 2
// months after the 2015 build year at 0.5 % a month = 1 % of 3475.
#include <cstring>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "tests/kxt_app.h"
#include "tests/valuation/kxezk_fixture.h"
#include "valuation/c_ezlkmkorrektur.h"
#include "valuation/c_kxezk01_dlg.h"

namespace {

class EzkDialogTest : public KxezkDb {
 protected:
  static void SetUpTestSuite() {
    KxezkDb::SetUpTestSuite();
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
    KxezkDb::TearDownTestSuite();
  }
  void SetUp() override {
    KxezkDb::SetUp();
    kafz_->KAFZ_GRUNDWERT = 3465.28;
    kafz_->KAFZ_VERLUST_NP_ind = -1;
  }
  void Rechne(int year, int month) {
    SetErstzul(year, month);
    std::snprintf(kafz_->KAFZ_KZ_ANZ_D_M, sizeof kafz_->KAFZ_KZ_ANZ_D_M, "A");
    ASSERT_EQ(engine_.Berechne(&Akt(), nullptr, nullptr, true), RC_OK);
  }

  c_EzlKmKorrektur engine_{&tree_, false};
};

TEST_F(EzkDialogTest, ShowsTheMonthsOnEitherSideOfTheBuildYear) {
  struct {
    const char* id;
    int year, month;
    const char* bound;
    const char* perMonth;
    const char* monthsText;
  } const cases[] = {
      {"after", 2016, 2, "12/2015", "0.5", "Monate nach dem Baujahr:"},
      {"before", 2014, 11, "01/2015", "-1.0", "Monate vor dem Baujahr:"},
  };
  for (const auto& c : cases) {
    Rechne(c.year, c.month);
    c_KXEZK01 dialog(nullptr, tree_, engine_, 0);
    EXPECT_EQ(dialog.Anzeige(48).Std(), c.bound) << c.id;
    EXPECT_EQ(dialog.Anzeige(49).Std(), c.perMonth) << c.id;
    EXPECT_EQ(dialog.Anzeige(40).Std(), c.monthsText) << c.id;
    EXPECT_FALSE(dialog.ProzentFeld().IsEnabled()) << c.id;  // not from the following year
    dialog.CancelButton().Click();
  }
}

TEST_F(EzkDialogTest, OkWritesTheBlock) {
  Rechne(2016, 2);
  kafz_->KAFZ_EZL_BE_B = 0;
  c_KXEZK01 dialog(nullptr, tree_, engine_, 0);
  EXPECT_EQ(dialog.Anzeige(58).Std(), "34.75");
  dialog.OkButton().Click();
  EXPECT_EQ(kafz_->KAFZ_EZL_BE_B, 34.75);
  EXPECT_STREQ(kafz_->KAFZ_KZ_ANZ_D_M, "M");
}

TEST_F(EzkDialogTest, CancelAfterATypedPercentLeavesTheCaseAsItWas) {
  Rechne(2016, 2);
  const t_KVRRKAFZ before = *kafz_;
  {
    c_KXEZK01 dialog(nullptr, tree_, engine_, 0);
    dialog.ProzentFeld().Enable();
    dialog.ProzentFeld().SetReadOnly(false);
    dialog.ProzentFeld().SetText(String("4,0"));
    dialog.ProzentFeld().SetModifyFlag();  // as typing leaves it
    dialog.ProzentFeld().LoseFocus();
    EXPECT_EQ(dialog.Anzeige(58).Std(), "139.00");
    dialog.CancelButton().Click();
  }
  EXPECT_EQ(std::memcmp(&before, kafz_, sizeof before), 0);
  EXPECT_FALSE(engine_.Ezl().prozent.IstManuell());
  EXPECT_EQ(engine_.Ezl().betrag, 34.75);
}

TEST_F(EzkDialogTest, SoldCaseOpenedFromTheButtonCannotBeChanged) {
  Rechne(2016, 2);
  gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 3;
  c_KXEZK01 fromButton(nullptr, tree_, engine_, 0);
  EXPECT_FALSE(fromButton.OkButton().IsEnabled());
  c_KXEZK01 fromValuation(nullptr, tree_, engine_, 1);
  EXPECT_TRUE(fromValuation.OkButton().IsEnabled());
}

}  // namespace
