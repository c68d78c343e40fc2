// The condition dialog's sub-dialog buttons: which of them the languages of
// the reference data, the country and the working mode offer, and what the
// dialog takes over from a sub-dialog (stand-ins of the calls), also when
// it is cancelled afterwards.
#include <memory>
#include <vector>

#include "base/c_international.h"
#include "base/in_locale.h"
#include "base/ut_async.h"
#include "casestore/kxg_modes.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_drive.h"
#include "tests/kxt_app.h"
#include "tests/valuation/zustand_fixture.h"
#include "valuation/c_kxzus01.h"
#include "valuation/kxzus01_seams.h"

namespace {

using namespace zustand_test;

struct PostingApplication : public Application {
  using Application::Application;
  void UserEvent(std::uint32_t event, void* data) override { ut_DeliverUserEvent(event, data); }
};

void Press(c_KKXZUS01& d, std::uint16_t id) { static_cast<Button*>(d.GetControls().FindControl(id))->Click(); }

class ZustandUnterdialogTest : public ZustandTest {
 protected:
  static void SetUpTestSuite() {
    static char name[] = "kx_test_valuation";
    static char* argv[] = {name, nullptr};
    if (ui_GetApplication() == nullptr) kxt_app = new PostingApplication(1, argv);
    std::string error;
    ASSERT_TRUE(kxt_StartApp(std::string(KX_SOURCE_DIR) + "/resources/kx_de", &error)) << error;
    ZustandTest::SetUpTestSuite();
  }
  static void TearDownTestSuite() {
    ZustandTest::TearDownTestSuite();
    kxt_EndApp();
  }
  void SetUp() override {
    ZustandTest::SetUp();
    International settings(LANGUAGE_GERMAN);
    intl_ = std::make_unique<c_International>(settings);
    cv2_pInternational = intl_.get();
    lcid_ = cv2_lLcidCdb;
    mode_ = Kxg_GetModus();
    NewCase();
    AddTyres(1, 500);
    AddTyres(2, 800);
  }
  void TearDown() override {
    for (int i = 0; i < 8; ++i) ui_GetApplication()->Reschedule();
    kxzus_SetCalls(kxzus_Calls{});
    cv2_lLcidCdb = lcid_;
    Kxg_SetModus(mode_);
    cv2_pInternational = nullptr;
    ZustandTest::TearDown();
  }
  std::unique_ptr<c_International> intl_;
  std::int32_t lcid_ = 0;
  std::int16_t mode_ = 0;
};

TEST_F(ZustandUnterdialogTest, ButtonsFollowLanguageCountryAndMode) {
  struct Case {
    const char* id;
    std::int32_t lcid;
    const char* country;
    std::int16_t mode;
    bool marketSearch, repairsEnabled, valueIncrease, fee, remarks;
  } cases[] = {
      {"german-dealer", 1031, "D  ", 2, true, true, true, true, true},
      {"french", 1036, "D  ", 1, false, false, true, false, false},
      {"italian", 1040, "D  ", 2, false, false, false, true, true},
      {"romania", 1031, "RO ", 3, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    cv2_lLcidCdb = c.lcid;
    std::snprintf(cv2_szKdbCountry, sizeof cv2_szKdbCountry, "%s", c.country);
    Kxg_SetModus(c.mode);
    // An installation in Romania has no VAT rates in the test data: every
    // box about them is answered.
    if (c.country[0] == 'R')
      for (int i = 0; i < 200; ++i) ui_ScriptBoxAnswer(BOXRET_OK);
    c_KKXZUS01 dialog(nullptr, tree_, false);
    kxt_WhileOpen<c_KKXZUS01> steps(&dialog, [&c](c_KKXZUS01& d) {
      const auto shown = [&d](std::uint16_t id) { return d.GetControls().FindControl(id)->IsVisible(); };
      EXPECT_EQ(shown(c_KKXZUS01::ID_MARKTSUCHE), c.marketSearch);
      EXPECT_FALSE(shown(c_KKXZUS01::ID_MARKTSCAN));
      EXPECT_EQ(shown(c_KKXZUS01::ID_REP_DURCHGEF) &&
                    d.GetControls().FindControl(c_KKXZUS01::ID_REP_DURCHGEF)->IsEnabled(),
                c.repairsEnabled);
      EXPECT_EQ(shown(c_KKXZUS01::ID_WERT_ERH), c.valueIncrease);
      EXPECT_EQ(shown(c_KKXZUS01::ID_HONORAR), c.fee);
      EXPECT_EQ(shown(c_KKXZUS01::ID_BEMERKUNGEN), c.remarks);
      // The inspection flag is offered in the modes 2 and 3 only.
      EXPECT_EQ(shown(c_KKXZUS01::ID_INST_HS), c.mode == 2 || c.mode == 3);
      Press(d, c_KKXZUS01::ID_CANCEL);
    });
    EXPECT_EQ(dialog.Execute(), 2);
    ASSERT_TRUE(steps.ran);
    ui_ClearBoxScript();
  }
  std::snprintf(cv2_szKdbCountry, sizeof cv2_szKdbCountry, "D  ");
}

// A diminished value of 1,500 from the calculator lowers the sale value by
// exactly that amount (factor 100 %, no keepers); an unwired call changes
// nothing.
TEST_F(ZustandUnterdialogTest, DiminishedValueIsTakenOver) {
  Kxg_SetModus(2);
  c_KKXZUS01 dialog(nullptr, tree_, false);
  const double before = dialog.Ergebnis().vk;
  kxt_WhileOpen<c_KKXZUS01> steps(&dialog, [before](c_KKXZUS01& d) {
    Press(d, c_KKXZUS01::ID_MINDERWERT);
    EXPECT_DOUBLE_EQ(d.Ergebnis().vk, before);
    kxzus_Calls calls;
    calls.minderwert = [](Window*, t_NdKVRRKAKT*, bool editable, double* value) {
      EXPECT_TRUE(editable);
      *value = 1500;
      return RC_OK;
    };
    kxzus_SetCalls(calls);
    Press(d, c_KKXZUS01::ID_MINDERWERT);
    EXPECT_DOUBLE_EQ(d.Ergebnis().vk, before - 1500);
    Press(d, c_KKXZUS01::ID_OK);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  ASSERT_TRUE(steps.ran);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_WERT_MIND, 1500);
}

// The repair list writes into the case itself: required repairs of 800
// counted whole lower the sale value by 800 at once; Cancel afterwards keeps its amounts, values
// the case again and answers 0.
TEST_F(ZustandUnterdialogTest, RepairListInputSurvivesCancel) {
  Kxg_SetModus(2);
  kxzus_Calls calls;
  calls.reparaturliste = [](Window*, t_NdKVRRKAKT* tree, bool, char kind) {
    EXPECT_EQ(kind, 'R');
    t_KVRRKAFZ* row = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
    row->KAFZ_INS_WE_S = 800;
    row->KAFZ_PR_INS_WE = 100;  // the whole amount counts
    Text(row->KAFZ_KZ_INS_S_M, "M");
    return RC_OK;
  };
  kxzus_SetCalls(calls);
  c_KKXZUS01 dialog(nullptr, tree_, false);
  const double before = dialog.Ergebnis().vk;
  double during = 0;
  kxt_WhileOpen<c_KKXZUS01> steps(&dialog, [&during](c_KKXZUS01& d) {
    Press(d, c_KKXZUS01::ID_REP_ERFORD);
    during = d.Ergebnis().vk;
    Press(d, c_KKXZUS01::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  ASSERT_TRUE(steps.ran);
  EXPECT_DOUBLE_EQ(during, before - 800);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_INS_WE_S, 800);
  EXPECT_STREQ(kafz_->KAFZ_KZ_INS_S_M, "M");
}

// The amount fields' key filter, typed into the accident amount.
TEST_F(ZustandUnterdialogTest, AmountFieldsFilterTheirKeys) {
  struct Case {
    const char* id;
    double min;
    std::uint16_t decimals;
    const char* text;
    std::int32_t from, to;  // selection before the key
    const char* typed;
    const char* after;
  } cases[] = {
      {"blank", 0, 2, "12", 2, 2, " ", "12"},
      {"plus", 0, 2, "12", 2, 2, "+", "12"},
      {"minus-min-0", 0, 2, "", 0, 0, "-", ""},
      {"minus-at-start", -1000, 2, "", 0, 0, "-", "-"},
      {"minus-after-digit", -1000, 2, "5", 1, 1, "-", "5"},
      {"minus-over-selection", -1000, 2, "5", 0, 1, "-", "-"},
      {"second-decimal", 0, 2, "1,5", 3, 3, ",", "1,5"},
      {"decimal-over-decimal", 0, 2, "1,5", 1, 3, ",", "1,"},
      {"no-decimals", 0, 0, "12", 2, 2, ",", "12"},
      {"digit", 0, 2, "12", 2, 2, "3", "123"},
  };
  c_KKXZUS01 dialog(nullptr, tree_, false);
  kxt_WhileOpen<c_KKXZUS01> steps(&dialog, [&cases](c_KKXZUS01& d) {
    auto* field = static_cast<c_KKXZUS01::c_NumField*>(d.GetControls().FindControl(c_KKXZUS01::ID_UNF_WE));
    field->Enable(true);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      (void)field->SetMin(c.min);
      (void)field->SetDecimals(c.decimals);
      field->Edit::SetText(String(c.text));
      field->SetSelection(Selection(c.from, c.to));
      ui_DriveText(String(c.typed), field);
      EXPECT_EQ(field->GetText().Std(), c.after);
    }
    Press(d, c_KKXZUS01::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  ASSERT_TRUE(steps.ran);
}

// Typing an amount values the case at once: a warranty of 250 typed key by
// key raises the sale value by 250 while the field keeps what was typed.
TEST_F(ZustandUnterdialogTest, TypedAmountsAreValuedAtOnce) {
  c_KKXZUS01 dialog(nullptr, tree_, false);
  const double before = dialog.Ergebnis().vk;
  kxt_WhileOpen<c_KKXZUS01> steps(&dialog, [before](c_KKXZUS01& d) {
    Window* field = d.GetControls().FindControl(c_KKXZUS01::ID_GARANTIE);
    static_cast<Edit*>(field)->Edit::SetText(String());
    ui_DriveText(String("250"), field);
    EXPECT_EQ(field->GetText().Std(), "250");
    EXPECT_DOUBLE_EQ(d.Ergebnis().vk, before + 250);
    Press(d, c_KKXZUS01::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  ASSERT_TRUE(steps.ran);
}

// The remark grows upwards to four times its height while it has the
// focus and keeps its bottom edge.
TEST_F(ZustandUnterdialogTest, RemarkGrowsWhileFocused) {
  Kxg_SetModus(1);
  c_KKXZUS01 dialog(nullptr, tree_, false);
  kxt_WhileOpen<c_KKXZUS01> steps(&dialog, [](c_KKXZUS01& d) {
    Window* remark = d.GetControls().FindControl(c_KKXZUS01::ID_BEMERKUNG);
    const Point pos = remark->GetPosPixel();
    const Size size = remark->GetSizePixel();
    ui_DriveFocus(remark);
    EXPECT_EQ(remark->GetSizePixel().height, size.height * 4);
    EXPECT_EQ(remark->GetPosPixel().y + remark->GetSizePixel().height, pos.y + size.height);
    ui_DriveFocus(d.GetControls().FindControl(c_KKXZUS01::ID_GARANTIE));
    EXPECT_EQ(remark->GetPosPixel().y, pos.y);
    EXPECT_EQ(remark->GetSizePixel().height, size.height);
    Press(d, c_KKXZUS01::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  ASSERT_TRUE(steps.ran);
}

// Escape and the close box end the dialog as Cancel does.
TEST_F(ZustandUnterdialogTest, EscapeCancels) {
  const double before = kafz_->KAFZ_WERT_MIND;
  c_KKXZUS01 dialog(nullptr, tree_, false);
  kxt_WhileOpen<c_KKXZUS01> steps(&dialog, [](c_KKXZUS01& d) {
    d.GetControls().FindControl(c_KKXZUS01::ID_WERT_MIND)->SetText(String("700"));
    d.Uebernimm();
    d.EndDialog(0);  // as the toolkit ends it for Escape
  });
  EXPECT_EQ(dialog.Execute(), 2);
  ASSERT_TRUE(steps.ran);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_WERT_MIND, before);
}

}  // namespace
