// The manual mileage correction dialog (offscreen) on the catalogue vehicle
// of the correction tests: 12,000 km over the normal mileage, -6 % of 3475
// = -208.5 automatically.
#include <cstring>

#include "casestore/c_numfield.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "tests/kxt_app.h"
#include "tests/valuation/kxezk_fixture.h"
#include "valuation/c_ezlkmkorrektur.h"
#include "valuation/c_kxkmk01.h"
#include "valuation/c_kxkmk02.h"
#include "platform/tools/resstr.h"
#include "casestore/kxg_fields.h"

namespace {

class KmkDialogTest : public KxezkDb {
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
    SetKm(NormalKm() + 12000);
    ASSERT_EQ(engine_.Berechne(&Akt(), nullptr, nullptr, true), RC_OK);
    ASSERT_FALSE(engine_.BeginManKmKorr(&Akt()));
    ui_ClearBoxLog();
  }
  void Type(c_KXKMK02& dialog, const char* text) {
    dialog.ProzentFeld().SetText(String(text));
    dialog.ProzentFeld().Modify();
  }

  c_EzlKmKorrektur engine_{&tree_, false};
};

TEST_F(KmkDialogTest, ShowsTheAutomaticCorrectionAndTakesAManualPercent) {
  c_KXKMK02 dialog(nullptr, tree_, engine_, false);
  EXPECT_EQ(dialog.Anzeige(42).Std(), "3475.00");
  EXPECT_EQ(dialog.Anzeige(52).Std(), "-6.00");
  EXPECT_EQ(dialog.Anzeige(51).Std(), "Abschlag automatisch:");
  EXPECT_EQ(dialog.Anzeige(59).Std(), "-208.50");
  EXPECT_EQ(dialog.Anzeige(62).Std(), "0.00");
  Type(dialog, "-2");
  // -2 % of 3475 = -69.5, total -278.
  EXPECT_EQ(dialog.Anzeige(62).Std(), "-69.50");
  EXPECT_EQ(dialog.Anzeige(65).Std(), "-278.00");
  dialog.OkButton().Click();
  EXPECT_STREQ(kafz_->KAFZ_KZ_AB_KM_M, "M");
  EXPECT_EQ(kafz_->KAFZ_AB_KM_PR_B, -2);
  EXPECT_EQ(kafz_->KAFZ_AB_KM_BE_B, -69.5);
  EXPECT_EQ(kafz_->KAFZ_KVR_VK_KOR, 3475 - 208 - 69);
}

TEST_F(KmkDialogTest, PercentBeyondFiveIsRefused) {
  struct {
    const char* typed;
    bool refused;
  } const cases[] = {{"-5", false}, {"5", false}, {"-6", true}, {"6", true}};
  for (const auto& c : cases) {
    c_KXKMK02 dialog(nullptr, tree_, engine_, false);
    ui_ClearBoxLog();
    ui_ClearBoxScript();
    for (int i = 0; i < 2; ++i) ui_ScriptBoxAnswer(BOXRET_OK);
    Type(dialog, c.typed);
    EXPECT_EQ(dialog.Fehler(), c.refused) << c.typed;
    EXPECT_EQ(ui_BoxLog().size(), c.refused ? 1u : 0u) << c.typed;
    if (c.refused) {
      EXPECT_EQ(engine_.ManKmProzent(), 0) << c.typed;
      // OK stays blocked while the value is wrong.
      dialog.OkButton().Click();
      EXPECT_EQ(ui_BoxLog().size(), 2u) << c.typed;
      EXPECT_STRNE(kafz_->KAFZ_KZ_AB_KM_M, "M") << c.typed;
    }
    dialog.CancelButton().Click();
    ui_ClearBoxScript();
  }
}

TEST_F(KmkDialogTest, CancelLeavesTheCaseAsItWas) {
  const t_KVRRKAFZ before = *kafz_;
  const double monthKmPrice = engine_.MonatKmPreis();
  {
    c_KXKMK02 dialog(nullptr, tree_, engine_, false);
    Type(dialog, "3");
    dialog.CancelButton().Click();
  }
  EXPECT_EQ(std::memcmp(&before, kafz_, sizeof before), 0);
  EXPECT_EQ(engine_.ManKmProzent(), 0);
  EXPECT_EQ(engine_.MonatKmPreis(), monthKmPrice);
  EXPECT_EQ(engine_.PreisKorrigiert(), monthKmPrice);
}

TEST_F(KmkDialogTest, ReadOnlyOrSoldCaseCannotBeChanged) {
  c_KXKMK02 readOnly(nullptr, tree_, engine_, true);
  EXPECT_FALSE(readOnly.OkButton().IsEnabled());
  c_KXKMK02 open(nullptr, tree_, engine_, false);
  EXPECT_TRUE(open.OkButton().IsEnabled());
}

}  // namespace

namespace {

// 100,000 km over the normal 165,000: the edge of the table is 80,000 km
// over (245,000 km), 20,000 km beyond it; -16 % of 3475 = -556.
class KmkBeyondTest : public KmkDialogTest {
 protected:
  void SetUp() override {
    KxezkDb::SetUp();
    kafz_->KAFZ_GRUNDWERT = 3465.28;
    SetKm(NormalKm() + 100000);
    ASSERT_EQ(engine_.Berechne(&Akt(), nullptr, nullptr, true), RC_OK);
    ASSERT_TRUE(engine_.BeginManKmKorr(&Akt()));
  }
};

TEST_F(KmkBeyondTest, ExplainsTheCorrectionAndAddsADeduction) {
  c_KXKMK01 dialog(nullptr, tree_, engine_, 0, false);
  EXPECT_EQ(dialog.Anzeige(20).Std(), res_String(4467, 22));
  auto km = [](std::int32_t n) {
    std::string text;
    Kxg_FormatiereZahl(text, n, true);  // grouped as the locale groups
    return text + " km";
  };
  EXPECT_EQ(dialog.Anzeige(23).Std(), km(245000));
  EXPECT_EQ(dialog.Anzeige(41).Std(), km(20000));
  EXPECT_EQ(dialog.Anzeige(26).Std(), km(80000));
  EXPECT_EQ(dialog.Anzeige(28).Std(), "16.0 %");
  dialog.ProzentFeld().SetText(String("2"));
  dialog.ProzentFeld().Modify();
  // A deduction: -2 % of 3475 = -69.5; together 18 % = 625.5.
  EXPECT_EQ(engine_.ManKmProzent(), -2);
  EXPECT_EQ(dialog.Anzeige(48).Std(), "18.0 %");
  dialog.OkButton().Click();
  EXPECT_STREQ(kafz_->KAFZ_KZ_AB_KM_M, "E");
  EXPECT_EQ(kafz_->KAFZ_AB_KM_BE_B, -69.5);
  EXPECT_EQ(kafz_->KAFZ_KMD_B, 20000);
  EXPECT_EQ(kafz_->KAFZ_KVR_VK_KOR, 3475 - 556 - 69);
}

TEST_F(KmkBeyondTest, CancelLeavesTheCaseAsItWasAndTheEntryHasNoCancel) {
  const t_KVRRKAFZ before = *kafz_;
  {
    c_KXKMK01 dialog(nullptr, tree_, engine_, 0, false);
    dialog.ProzentFeld().SetText(String("3"));
    dialog.ProzentFeld().Modify();
    dialog.CancelButton().Click();
  }
  EXPECT_EQ(std::memcmp(&before, kafz_, sizeof before), 0);
  kafz_->KAFZ_AB_KM_PR_B = -3;
  c_KXKMK01 entry(nullptr, tree_, engine_, 1, true);
  EXPECT_FALSE(entry.CancelButton().IsVisible());
  EXPECT_TRUE(entry.OkButton().IsEnabled());
  EXPECT_EQ(kafz_->KAFZ_AB_KM_PR_B, 0);
}

}  // namespace
