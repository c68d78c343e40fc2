// The price dialog and the special-model dialog offscreen: the price after
// the discount, a typed price drops the discount, OK writes the figures,
// a refused OK and Cancel leave the valuation row as it was; the
// special-model texts joined in list order.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "casestore/gz_alloc.h"
#include <memory>
#include "casestore/gz_casetree.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_timer.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaso.h"
#include "tests/kxt_app.h"
#include "toolkit/utc_num.h"
#include "valuation/kxpreis1.h"
#include "valuation/kxsomo01.h"

namespace {

using WhenOpen = kxt_WhileOpen<ModalDialog>;

TEST(PriceAfterDiscount, IsThePriceLessThePercent) {
  const struct {
    double price, percent, expected;
  } cases[] = {{10000, 12.5, 8750}, {20000, 0, 20000}, {0, 10, 0}, {999.99, 100, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Kx_PreisNachAbschlag(c.price, c.percent), c.expected) << c.price;
}

class PriceDialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    // The program's locale: German numbers with thousands points.
    International settings(LANGUAGE_GERMAN);
    settings.EnableNumThousandSep(true);
    intl_ = std::make_unique<c_International>(settings);
    cv2_pInternational = intl_.get();
  }
  static void TearDownTestSuite() {
    cv2_pInternational = nullptr;
    intl_.reset();
    kxt_EndApp();
  }
  static inline std::unique_ptr<c_International> intl_;
  void SetUp() override {
    ui_ClearBoxLog();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_PARTS_ALL, 1), RC_OK);
    kafz()->KAFZ_LNP = 10000;
    kafz()->KAFZ_RWE_SERIE = 500;
  }
  void TearDown() override {
    ui_ClearBoxScript();
    gz_AZDelAZMemNode(tree_, 0);
  }
  t_KVRRKAFZ* kafz() const { return gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]); }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(PriceDialogs, DiscountGivesThePriceAndOkWritesTheFigures) {
  c_DLG_KXPREIS1 dialog(nullptr, tree_, false, false, false);
  utc_NumericField* lnp = dialog.Feld(c_DLG_KXPREIS1::ID_LNP);
  utc_NumericField* discount = dialog.Feld(c_DLG_KXPREIS1::ID_ABSCHLAG);
  utc_NumericField* price = dialog.Feld(c_DLG_KXPREIS1::ID_NP);
  // A zero discount is shown empty; the price includes the series part.
  EXPECT_TRUE(discount->GetText().Std().empty());
  EXPECT_DOUBLE_EQ(price->GetValue(true), 500);
  EXPECT_DOUBLE_EQ(lnp->GetValue(true), 10000);
  discount->SetValue(12.5);
  dialog.Kx_ModifyPreis(c_DLG_KXPREIS1::ID_ABSCHLAG);
  EXPECT_DOUBLE_EQ(price->GetValue(true), 8750);
  // A typed price drops the discount.
  price->SetValue(9000);
  dialog.Kx_ModifyPreis(c_DLG_KXPREIS1::ID_NP);
  EXPECT_TRUE(discount->GetText().Std().empty());
  discount->SetValue(12.5);
  dialog.Kx_ModifyPreis(c_DLG_KXPREIS1::ID_ABSCHLAG);
  WhenOpen steps(&dialog, [&](ModalDialog&) { dialog.Button(c_DLG_KXPREIS1::ID_OK)->Click(); });
  EXPECT_EQ(dialog.Execute(), 0);
  EXPECT_DOUBLE_EQ(kafz()->KAFZ_LNP, 10000);
  EXPECT_DOUBLE_EQ(kafz()->KAFZ_NP_ABSCHL, 12.5);
  EXPECT_DOUBLE_EQ(kafz()->KAFZ_GRUNDWERT, 8750 - 500);
}

TEST_F(PriceDialogs, RefusedOkAndCancelLeaveTheValuationRowAsItWas) {
  const t_KVRRKAFZ before = *kafz();
  c_DLG_KXPREIS1 dialog(nullptr, tree_, false, false, false);
  bool stayedOpen = false;
  WhenOpen steps(&dialog, [&](ModalDialog&) {
    dialog.Feld(c_DLG_KXPREIS1::ID_LNP)->SetText(String());  // no list price
    dialog.Button(c_DLG_KXPREIS1::ID_OK)->Click();
    stayedOpen = dialog.IsInExecute();
    dialog.Button(c_DLG_KXPREIS1::ID_CANCEL)->Click();
  });
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(dialog.Execute(), 2);
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].kind, BoxKind::Warning);
  EXPECT_EQ(std::memcmp(&before, kafz(), sizeof before), 0);
}

TEST_F(PriceDialogs, SpecialModelTextsFollowEachOtherInListOrder) {
  {
    c_DLG_KXSOMO01 empty(nullptr, tree_);
    EXPECT_TRUE(empty.Text().Std().empty());
  }
  for (const char* text : {"Edition X", " und Y"}) {
    t_KVRRKASO row;
    (void)sql_KVRRKASO_Init(&row);
    std::snprintf(row.KASO_SOMO_TE, sizeof row.KASO_SOMO_TE, "%s", text);
    ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKASO, &row), nullptr);
  }
  c_DLG_KXSOMO01 dialog(nullptr, tree_);
  EXPECT_EQ(dialog.Text().Std(), "Edition X und Y");
  WhenOpen steps(&dialog, [&](ModalDialog&) { dialog.Button(c_DLG_KXSOMO01::ID_OK)->Click(); });
  EXPECT_EQ(dialog.Execute(), 0);
}

}  // namespace
