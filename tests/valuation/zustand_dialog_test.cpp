// The condition dialog offscreen on the test case of the condition
// valuation: OK writes the edits and the new figures back into the case
// tree, Cancel leaves the tree byte for byte as it was.
#include <functional>
#include <memory>
#include <vector>

#include "base/c_international.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_timer.h"
#include "tests/kxt_app.h"
#include "tests/valuation/zustand_fixture.h"
#include "toolkit/utc_comb.h"
#include "valuation/c_kxzus01.h"

namespace {

using namespace zustand_test;

using WhileOpen = kxt_WhileOpen<c_KKXZUS01>;

void Type(c_KKXZUS01& d, std::uint16_t id, const char* text) { d.GetControls().FindControl(id)->SetText(String(text)); }
void Press(c_KKXZUS01& d, std::uint16_t id) { static_cast<Button*>(d.GetControls().FindControl(id))->Click(); }

// The bytes of the case rows the dialog works on.
std::vector<unsigned char> Snapshot(const t_NdKVRRKAKT* tree) {
  std::vector<unsigned char> bytes;
  const auto add = [&](const void* row, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(row);
    bytes.insert(bytes.end(), p, p + size);
  };
  add(gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]), sizeof(t_KVRRKAFZ));
  add(gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]), sizeof(t_KVRRKAFH));
  add(gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]), sizeof(t_KVRRKAIB));
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKARE]; n; n = n->pNext) add(n->pData, sizeof(t_KVRRKARE));
  return bytes;
}

class ZustandDialogTest : public ZustandTest {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(std::string(KX_SOURCE_DIR) + "/resources/kx_de", &error)) << error;
    ZustandTest::SetUpTestSuite();
  }
  static void TearDownTestSuite() {
    ZustandTest::TearDownTestSuite();
    kxt_EndApp();
  }
  // German number format in the fields: decimal comma, thousands point.
  void SetUp() override {
    ZustandTest::SetUp();
    International settings(LANGUAGE_GERMAN);
    settings.EnableNumThousandSep(true);
    intl_ = std::make_unique<c_International>(settings);
    cv2_pInternational = intl_.get();
    NewCase();
    AddTyres(1, 500);
    AddTyres(2, 800);
  }
  void TearDown() override {
    cv2_pInternational = nullptr;
    ZustandTest::TearDown();
  }
  std::unique_ptr<c_International> intl_;
};

// Axle 1 left outer worn to 3.00 mm, the factor raised to 130 %: tyres by
// millimetres 70 + 210, by percent 70.035 + 210, gross and averaged 333;
// 10,500 + 333 - 250 = 10,583, +30 % = 13,757.90; margin 1,200 (cap
// 1,375.79); purchase value 12,557.90 -> 12,558.
TEST_F(ZustandDialogTest, OkWritesTheEditsAndFigures) {
  c_KKXZUS01 dialog(nullptr, tree_, false);
  // As opened: axle 1 at 5.00 mm, axle 2 new: 105 + 210 net, 375 gross.
  EXPECT_DOUBLE_EQ(dialog.Ergebnis().vk, 10500 + 375 - 250);
  WhileOpen steps(&dialog, [](c_KKXZUS01& d) {
    Type(d, c_KKXZUS01::ID_A1_LINKS, "3,0");
    Type(d, c_KKXZUS01::ID_KOR_FAK, "130");
    Type(d, c_KKXZUS01::ID_BEMERKUNG, "Kratzer hinten");
    static_cast<utc_ComboBox*>(d.GetControls().FindControl(c_KKXZUS01::ID_UNFALL))
        ->SetTextAndSelect(String(res_String(4400, 29)));
    d.OnCloseUp(static_cast<utc_ComboBox*>(d.GetControls().FindControl(c_KKXZUS01::ID_UNFALL)));
    static_cast<CheckBox*>(d.GetControls().FindControl(c_KKXZUS01::ID_RAHMEN))->Check(true);
    Type(d, c_KKXZUS01::ID_UNF_WE, "1.000,00");
    Press(d, c_KKXZUS01::ID_OK);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  EXPECT_EQ(kafz_->KAFZ_KOR_FAK, 130);
  EXPECT_STREQ(kafz_->KAFZ_KZ_UNF, "J");
  EXPECT_EQ(kafz_->KAFZ_KZ_RAHMEN, 1);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_UNF_WE, 1000);
  EXPECT_STREQ(kafz_->KAFZ_KOR_FAK_BE, "Kratzer hinten");
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_RWE_GESAMT, 333);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_VWE_END_LB, 13758);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_EWE_END_LB, 12558);
  const t_KVRRKARE* axle1 = gz_Row<t_KVRRKARE>(tree_->pHeads[GZ_KVRRKARE]);
  EXPECT_EQ(axle1->KARE_ZUS_LI_AUS, 300);
  EXPECT_EQ(axle1->KARE_ZUS_LI_A_P, 167);  // (300 - 200) / 600 x 1000, rounded
  EXPECT_EQ(axle1->KARE_ZUS_RE_AUS, 500);
}

// A stored grade outside 1 to 6 shows the second entry and stays stored
// unless the user chooses one.
TEST_F(ZustandDialogTest, AGradeOutsideTheListStaysUntilChosen) {
  for (const bool choose : {false, true}) {
    kafz_->KAFZ_FZ_ZUSTAND = 9;
    c_KKXZUS01 dialog(nullptr, tree_, false);
    auto* grade = static_cast<utc_ComboBox*>(dialog.GetControls().FindControl(c_KKXZUS01::ID_ZUSTAND));
    EXPECT_EQ(grade->GetText(), String(res_String(4400, 32)));
    WhileOpen steps(&dialog, [choose, grade](c_KKXZUS01& d) {
      if (choose) grade->SetTextAndSelect(String(res_String(4400, 34)));
      Press(d, c_KKXZUS01::ID_OK);
    });
    EXPECT_EQ(dialog.Execute(), 0);
    EXPECT_EQ(kafz_->KAFZ_FZ_ZUSTAND, choose ? 4 : 9) << choose;
  }
}

TEST_F(ZustandDialogTest, CancelLeavesTheTreeAsItWas) {
  const std::vector<unsigned char> before = Snapshot(tree_);
  c_KKXZUS01 dialog(nullptr, tree_, false);
  WhileOpen steps(&dialog, [](c_KKXZUS01& d) {
    Type(d, c_KKXZUS01::ID_A1_LINKS, "2,5");
    Type(d, c_KKXZUS01::ID_WERT_MIND, "800");
    Press(d, c_KKXZUS01::ID_PROZENT);
    d.Uebernimm();
    Press(d, c_KKXZUS01::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  EXPECT_EQ(Snapshot(tree_), before);
}

// A sold case is shown only: OK and the inputs are off, the figures shown.
TEST_F(ZustandDialogTest, ASoldCaseIsShownOnly) {
  gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 3;
  c_KKXZUS01 dialog(nullptr, tree_, false);
  for (const std::uint16_t id : {c_KKXZUS01::ID_OK, c_KKXZUS01::ID_KOR_FAK, c_KKXZUS01::ID_A1_LINKS,
                                 c_KKXZUS01::ID_SERIE})
    EXPECT_FALSE(dialog.GetControls().FindControl(id)->IsEnabled()) << id;
  EXPECT_TRUE(dialog.GetControls().FindControl(c_KKXZUS01::ID_CANCEL)->IsEnabled());
  EXPECT_DOUBLE_EQ(dialog.Ergebnis().vk, 10500 + 375 - 250);
}

// The series reset rebuilds axles 1, 2 and the spare from the series tyres
// (half worn: 250 gross, as the deduction); retreaded tyres count half:
// 124.95 -> 125. Sale value 10,375; margin 1,037.50 -> 1,038; purchase
// value 9,337.50 -> 9,338. The spare-wheel flags exclude each other.
TEST_F(ZustandDialogTest, SeriesTyresRetreadsAndSpareWheel) {
  c_KKXZUS01 dialog(nullptr, tree_, false);
  WhileOpen steps(&dialog, [](c_KKXZUS01& d) {
    Press(d, c_KKXZUS01::ID_SERIE);
    EXPECT_DOUBLE_EQ(d.Ergebnis().vk, 10500);
    static_cast<CheckBox*>(d.GetControls().FindControl(c_KKXZUS01::ID_RUNDERNEUERT))->Check(true);
    Press(d, c_KKXZUS01::ID_RUNDERNEUERT);
    static_cast<CheckBox*>(d.GetControls().FindControl(c_KKXZUS01::ID_NOTRAD))->Check(true);
    Press(d, c_KKXZUS01::ID_NOTRAD);
    static_cast<CheckBox*>(d.GetControls().FindControl(c_KKXZUS01::ID_PANNENSET))->Check(true);
    Press(d, c_KKXZUS01::ID_PANNENSET);
    EXPECT_FALSE(static_cast<CheckBox*>(d.GetControls().FindControl(c_KKXZUS01::ID_NOTRAD))->IsChecked());
    Press(d, c_KKXZUS01::ID_OK);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_RWE_GESAMT, 125);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_RWE_SERIE, 250);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_VWE_END_LB, 10375);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_EWE_END_LB, 9338);
  EXPECT_STREQ(kafz_->KAFZ_KZ_NOTRAD, "R");
  std::vector<int> axles;
  for (const t_NdKVRRTab* n = tree_->pHeads[GZ_KVRRKARE]; n; n = n->pNext) {
    const t_KVRRKARE* row = gz_Row<t_KVRRKARE>(n);
    axles.push_back(row->KARE_LNR_ACHSE);
    if (row->KARE_LNR_ACHSE != 99) {
      EXPECT_EQ(row->KARE_ZUS_LI_AUS, 500);
      EXPECT_EQ(row->KARE_KZ_RU_LI_A, 1);
      EXPECT_EQ(row->KARE_KZ_RU_RE_A, 1);
    }
  }
  EXPECT_EQ(axles, (std::vector<int>{1, 2, 99}));
}

}  // namespace
