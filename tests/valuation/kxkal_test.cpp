// The price calculations of a case: the commercial calculation with target
// and actual stock days as the printouts and lists take it, the cost-system
// view, and the calculative calculation with its ratio and sale-price
// search. Figures derived by hand from one vehicle in stock.
#include <chrono>
#include <cstring>
#include <functional>
#include <cstdio>
#include <ctime>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkawf.h"
#include "tables/tab_schema.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_timer.h"
#include "tests/residual/nvx_fixture.h"
#include "tests/toolkit/tk_fixture.h"
#include "toolkit/utc_num.h"
#include "valuation/c_dlg_kxkal01.h"
#include "valuation/c_dlg_kxkfm01.h"
#include "valuation/c_dlg_kxpla01.h"
#include "toolkit/utc_date.h"
#include "valuation/c_kxprh01.h"
#include "tables/kvrrkaph.h"
#include "platform/ui/ui_listbox.h"
#include "vehicle/kxiden01_util.h"
#include "valuation/c_kalkulationcollector.h"
#include "valuation/kxg_kalkdruck.h"
#include "valuation/kxg_worte.h"
#include "tests/kxt_app.h"

namespace {

constexpr double kEps = 1e-9;

t_KVRRKAWF Fix(int kind, int cost, int interval, double amount) {
  t_KVRRKAWF row;
  (void)sql_KVRRKAWF_Init(&row);
  row.KAWF_KZ_FKT_GRP = 1;
  row.KAWF_KZ_FKT_ART = static_cast<std::int8_t>(kind);
  row.KAWF_KZ_KOSTEN = static_cast<std::int8_t>(cost);
  row.KAWF_LNR_INTERV = static_cast<std::int8_t>(interval);
  row.KAWF_KZ_FKT_BER = 1;
  row.KAWF_WERT_FIX = amount;
  row.KAWF_WERT_FIX_ind = 0;
  return row;
}

// A date `days` before today.
t_DateTime VorTagen(int days) {
  using namespace std::chrono;
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  const year_month_day d{sys_days{year{t.tm_year + 1900} / (t.tm_mon + 1) / t.tm_mday} - std::chrono::days{days}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  t_DateTime dt{};
  EXPECT_TRUE(sqlt_DtFromText(text, DT_RANGE_YYDD, &dt));
  return dt;
}

// A gross case in stock for 30 days: bought for 8,000, to sell at 10,000,
// 60 planned sale days; repair 1,000 planned, 600 actual at 50 % (the
// actual share marked), not on the trade margin. Value factors of group 1:
// one-off costs 300, commission 200, profit 100, warranty 150; per day
// (1,800, 900 and 360 over a half year) costs 10, depreciation 5, profit 2.
class KalkulationTest : public NvxDbTest {
 protected:
  void SetUp() override {
    NvxDbTest::SetUp();
    ut_QuietFlag = 1;
    ASSERT_EQ(tab_CreateSchema(db_, "customer"), RC_OK) << sqlc_GetStatus()->message;
    AddValueFactors();
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    c_Betrag::SetKalkMwstSatz(0.16);
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_PARTS_ALL, 1), RC_OK);
    kafz_ = gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]);
    auto* kafh = gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]);
    kaib_ = gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB]);
    kave_ = gz_Row<t_KVRRKAVE>(tree_->pHeads[GZ_KVRRKAVE]);
    ASSERT_TRUE(kafz_ && kafh && kaib_ && kave_);
    std::snprintf(tree_->pData->KAKT_AZ, sizeof tree_->pData->KAKT_AZ, "K-1");
    kafh->KAFH_FZA_MA = kafh->KAFH_FZA_MA_2 = 5;
    kafh->KAFH_HST = 101;
    kafh->KAFH_TOKL[0] = ' ';
    kaib_->KAIB_STATUS_KX = 2;
    kave_->KAVE_EK = 8000;
    kave_->KAVE_EK_ind = 0;
    kave_->KAVE_DATUM_HER = VorTagen(30);
    kave_->KAVE_DATUM_HER_ind = 0;
    kafz_->KAFZ_VWE_END_LB = 10000;
    kafz_->KAFZ_VWE_END_LB_ind = 0;
    kafz_->KAFZ_KZ_TA_VE_M[0] = 'M';
    kafz_->KAFZ_TAGE_VER = 60;
    kafz_->KAFZ_INS_WE_S = 1000;
    kafz_->KAFZ_INS_WE_I = 600;
    kafz_->KAFZ_PR_INS_WE = 50;
    kafz_->KAFZ_KZ_INS_S_I[0] = 'I';
    kafz_->KAFZ_TAGE_FKL_ind = kafz_->KAFZ_TAGE_KVR_ind = kafz_->KAFZ_STZ_ind = kafz_->KAFZ_HS_PR_MA_ind = -1;
    for (const t_KVRRKAWF& row : {Fix(1, 0, 0, 300), Fix(1, 2, 0, 200), Fix(1, 1, 0, 100), Fix(1, 3, 0, 150),
                                  Fix(0, 0, 1, 1800), Fix(0, 4, 1, 900), Fix(0, 1, 1, 360)})
      ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAWF, &row), nullptr);
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    cv2_lDbIdCd1 = cv2_lDbIdDisk = -1;
    NvxDbTest::TearDown();
  }

  t_NdKVRRKAKT* tree_ = nullptr;
  t_KVRRKAFZ* kafz_ = nullptr;
  t_KVRRKAIB* kaib_ = nullptr;
  t_KVRRKAVE* kave_ = nullptr;
};

TEST_F(KalkulationTest, PrintFiguresOfTheCommercialCalculation) {
  t_KalkDruck d;
  ASSERT_EQ(kxg_KalkulationFuerDruck(&d, tree_), RC_OK);
  EXPECT_EQ(d.standtage, 30);
  // Margin 2,000 less one-off 750 and the actual repair share 300 leaves
  // 1,050 for the 15 a day of recurring factors less profit: 70 days.
  EXPECT_EQ(d.differenz, 70 - 30);
  struct Case {
    int amount;
    double expected;
    const char* what;
  };
  const Case cases[] = {
      {1, 650, "one-off costs, commission and warranty"},
      {2, 300, "one-off costs"},
      {3, 200, "commission: the planned one, the case is not sold"},
      {4, 150, "one-off warranty"},
      {5, 100, "one-off profit"},
      {6, 650 + 500, "with the planned repair share"},
      {7, 650 + 300, "with the actual repair share"},
      {8, 300, "recurring costs over the 30 actual days"},
      {9, 600, "recurring costs over the 60 target days"},
      {10, 600, "the same"},
      {11, 0, "the extra figure no collection fills"},
      {12, 750 + 360 + 300, "total costs: one-off, recurring less depreciation, the actual repair share"},
      {13, 2000 - 300 - 750 - 360 + 100 + 60, "yield with the actual days"},
      {14, 750.0 / 8000 * 100, "in percent of the purchase price"},
      {15, 750.0 / 10000 * 100, "in percent of the sale price"},
      {16, 2000 - 300 - 750 - 720 + 100 + 120, "yield with the target days"},
  };
  for (const Case& c : cases) EXPECT_NEAR(d.betrag[c.amount], c.expected, kEps) << c.amount << ": " << c.what;
}

TEST_F(KalkulationTest, PrintFiguresWithoutPricesOrBreakEven) {
  kafz_->KAFZ_VWE_END_LB = 0;
  kave_->KAVE_EK = 0;
  t_KalkDruck d;
  ASSERT_EQ(kxg_KalkulationFuerDruck(&d, tree_), RC_OK);
  EXPECT_EQ(d.standtage, 30);
  EXPECT_EQ(d.differenz, 0 - 30) << "the margin is used up from the start";
  EXPECT_NEAR(d.betrag[12], 750 + 360 + 300, kEps);
  EXPECT_NEAR(d.betrag[13], -750 - 300 - 360 + 100 + 60, kEps);
  // Without a price no vehicle class gives target days, and the test
  // vehicle has no stock-time class: 0 target days.
  EXPECT_NEAR(d.betrag[16], -750 - 300 + 100, kEps);
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15}) EXPECT_EQ(d.betrag[i], 0) << i;
  kafz_->KAFZ_TAGE_VER = 0;  // no planned sale days: no break-even
  ASSERT_EQ(kxg_KalkulationFuerDruck(&d, tree_), RC_OK);
  EXPECT_EQ(d.differenz, -9999);
}

TEST_F(KalkulationTest, RepairShareAndDepreciationByStatus) {
  struct Case {
    const char* id;
    char instHs, marker;
    int status;
    double yield;  // commercial, target days (60)
  };
  // One-off 750, profit 100 + 120, recurring 17 a day, 12 without
  // depreciation; the planned share is 500, the actual 300.
  const Case cases[] = {
      {"on the margin, actual marked", 'J', 'I', 2, 2000 - 300 - 750 - 720 + 220},
      {"on the margin, planned", 'J', 'S', 2, 2000 - 500 - 750 - 720 + 220},
      {"not on the margin, planned", 'N', 'S', 2, 2000 - 0 - 750 - 720 + 220},
      {"before stock: depreciation counts", 'N', 'S', 1, 2000 - 750 - 1020 + 220},
  };
  for (const Case& c : cases) {
    kaib_->KAIB_KZ_INST_HS[0] = c.instHs;
    kafz_->KAFZ_KZ_INS_S_I[0] = c.marker;
    kaib_->KAIB_STATUS_KX = static_cast<std::int8_t>(c.status);
    kafz_->KAFZ_EWE_END_LB = 8000;
    kafz_->KAFZ_EWE_END_LB_ind = 0;
    c_KalkulationKaufmaennischAuto k(tree_, 1, 0);
    c_Betrag out(0, false);
    ASSERT_TRUE(k.Berechne(&out));
    EXPECT_NEAR(out.GetWert(), c.yield, kEps) << c.id;
    EXPECT_TRUE(out.IstBrutto()) << "a gross case answers gross";
    EXPECT_NEAR(k.dWhWertverlust, 300, kEps) << c.id << ": depreciation is held apart";
  }
}

TEST_F(KalkulationTest, CostSystemViewAndItsExplanation) {
  c_KalkulationKaufmaennischRUDUAuto k(tree_, 1, 1);
  c_Betrag out(0, false);
  ASSERT_TRUE(k.Berechne(&out));
  // Sale less purchase, one-off costs, commission, warranty, no repair on
  // the margin, recurring costs for the 30 actual days.
  EXPECT_NEAR(out.GetWert(), 2000 - 300 - 200 - 150 - 0 - 300, kEps);
  EXPECT_NEAR(k.dEinmaligeKostenGesamt, 650, kEps);
  EXPECT_NEAR(k.dErtragOhneWh, 1350, kEps);
  const std::string text = k.GetRechenweg();
  EXPECT_NE(text.find("[Iststandtage = 30]:\n"), std::string::npos) << text;
  EXPECT_NE(text.find("=   1.050,00 Gewinn\n"), std::string::npos) << text;
}

TEST_F(KalkulationTest, CalculativeSurplusRatioAndSearches) {
  c_KalkulationKalkulatorischAuto k(tree_, 1);
  c_Betrag out(0, false);
  ASSERT_TRUE(k.Berechne(&out));
  // Everything net at 16 %: the margin, the actual repair share, commission,
  // one-off costs and warranty, and the recurring factors of the 30 actual
  // days less depreciation: (2000 - 300 - 200 - 300 - 150 - 360) / 1.16.
  EXPECT_EQ(k.nStandtage, 30) << "a vehicle in stock takes its actual days";
  EXPECT_NEAR(out.GetNetto(), 690 / 1.16, 1e-6);
  EXPECT_NEAR(k.dVerhaeltnis, 690.0 / 8500 * 100, 1e-6) << "to the net purchase price plus fixed costs";
  EXPECT_NEAR(k.dUeberschussVorWh, (2000 - 300 - 200 - 300 - 150) / 1.16, 1e-6);
  ASSERT_TRUE(k.SucheVkFuerVerhaeltnis(12));
  EXPECT_NEAR(k.dVerhaeltnis, 12, 0.01);
  // The ratio is (VK - 8,000 - 1,310) / 8,500 in gross terms.
  EXPECT_NEAR(k.GetKalkulation()->GetVk(), 8000 + 1310 + 0.12 * 8500, 1);
  EXPECT_FALSE(k.SucheVkFuerVerhaeltnis(1e30)) << "a target out of reach ends the search";
}

TEST_F(KalkulationTest, ValueTextsOfTheCalculationSheet) {
  std::vector<std::string> werte(38);
  ASSERT_EQ(Kalk_BildeWerteKalkulation(tree_, &werte), RC_OK);
  ASSERT_EQ(werte.size(), 38u);
  EXPECT_EQ(werte[0], "10.000,00");
  EXPECT_EQ(werte[1], "8.000,00");
  EXPECT_EQ(werte[12], "594,83");
  EXPECT_EQ(werte[13], "8,12");
  EXPECT_EQ(werte[14], "30");
  EXPECT_EQ(werte[20], "") << "texts beyond the figures are emptied";
}

using WhileOpen = kxt_WhileOpen<c_DLG_KXKFM01>;

class KfmDialogTest : public KalkulationTest {
 protected:
  static void SetUpTestSuite() { TkGui::SetUpTestSuite(); }
  static void TearDownTestSuite() { TkGui::TearDownTestSuite(); }
  void SetUp() override {
    KalkulationTest::SetUp();
    cv2_pInternational = &intl_;
    ui_ClearBoxLog();
  }
  void TearDown() override {
    ui_ClearBoxScript();
    cv2_pInternational = nullptr;
    KalkulationTest::TearDown();
  }
  static std::string Label(c_DLG_KXKFM01& d, std::uint16_t id) { return d.LabelText(id).GetStr(); }
  static void Press(c_DLG_KXKFM01& d, std::uint16_t id) {
    static_cast<Button*>(d.GetControls().FindControl(id))->Click();
  }
  static utc_NumericField* Field(c_DLG_KXKFM01& d, std::uint16_t id) {
    return static_cast<utc_NumericField*>(d.GetControls().FindControl(id));
  }
  c_International intl_{LANGUAGE_GERMAN};
};

TEST_F(KfmDialogTest, PlanAgainstActualOfAVehicleInStock) {
  c_DLG_KXKFM01 dialog(nullptr, tree_, 1);
  WhileOpen run(&dialog, [&](c_DLG_KXKFM01& d) {
    EXPECT_EQ(Label(d, 47), "60") << "planned stock days";
    EXPECT_EQ(Label(d, 52), "30") << "actual stock days";
    EXPECT_EQ(Label(d, 140), "30");
    // The margin lasts 70 days from the take-in 30 days ago: 40 days left.
    EXPECT_EQ(Label(d, 57), "noch 40");
    EXPECT_EQ(Label(d, 59), kx_DateText(Date::Today() + 40));
    EXPECT_EQ(Label(d, 49), kx_DateText(Date::Today() + 60)) << "no purchase date: from today";
    // The plan as before stock: one-off costs, commission and warranty.
    EXPECT_EQ(Label(d, 95), "650,00");
    EXPECT_EQ(Label(d, 67), "8.000,00");
    for (const std::uint16_t id : {68, 71, 98, 129, 137, 142}) EXPECT_EQ(Label(d, id), "----") << id;
    Press(d, c_DLG_KXKFM01::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  EXPECT_EQ(kave_->KAVE_AUSZEICH_ind, -1) << "Cancel writes nothing";
}

TEST_F(KfmDialogTest, OkNeedsTheMarkedPriceAndKeepsItsHistory) {
  kave_->KAVE_VK_MIN = 9000;
  kave_->KAVE_VK_MIN_ind = 0;
  c_DLG_KXKFM01 dialog(nullptr, tree_, 1);
  WhileOpen run(&dialog, [&](c_DLG_KXKFM01& d) {
    ui_ScriptBoxAnswer(BOXRET_OK);
    Press(d, c_DLG_KXKFM01::ID_OK);
    ASSERT_TRUE(d.IsInExecute()) << "an empty marked price keeps the dialog open";
    EXPECT_EQ(ui_BoxLog().size(), 1u) << "with the field's range message";
    Field(d, c_DLG_KXKFM01::ID_AUSZEICH)->SetValue(11500);
    Field(d, c_DLG_KXKFM01::ID_VK_MIN)->SetText(String(""));
    Press(d, c_DLG_KXKFM01::ID_OK);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  EXPECT_EQ(kave_->KAVE_AUSZEICH_ind, 0);
  EXPECT_EQ(kave_->KAVE_AUSZEICH, 11500);
  EXPECT_EQ(kave_->KAVE_VK_MIN_ind, -1) << "an emptied field is NULL";
  EXPECT_NE(tree_->pHeads[GZ_KVRRKAPH], nullptr) << "the changed marked price is in the price history";
}

TEST_F(KfmDialogTest, PriceHistoryLinesOfTheCase) {
  t_KVRRKAPH row;
  (void)sql_KVRRKAPH_Init(&row);
  ASSERT_TRUE(sqlt_DtFromText("2026-03-05", DT_RANGE_YYDD, &row.KAPH_ZP_AEP));
  std::snprintf(row.KAPH_KZ_AEP, sizeof row.KAPH_KZ_AEP, "MAN");
  row.KAPH_KZ_WAE[0] = 'E';
  row.KAPH_VWE_END_ind = row.KAPH_VWE_END_MD_ind = row.KAPH_VK_WIEDER_ind = -1;
  row.KAPH_AUSZEICH = 12345.5;
  row.KAPH_AUSZEICH_ind = 0;
  const std::string line = c_KXPRH01::Zeile(row);
  const std::string blank(17, ' ');
  ASSERT_EQ(line.size(), 10u + 4 * 17 + 6) << line;
  EXPECT_EQ(line.substr(0, 10), "05.03.2026");
  EXPECT_EQ(line.substr(10, 34), blank + blank) << "no final values";
  EXPECT_EQ(line.substr(44, 17).find_first_not_of(' '), 17 - std::string("12.345,50 EUR").size()) << line;
  EXPECT_EQ(line.substr(44 + 17 - 4), " EUR" + blank + "   MAN");
  ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAPH, &row), nullptr);
  ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAPH, &row), nullptr);
  c_KXPRH01 dialog(nullptr, nullptr, tree_, "K-1");
  ASSERT_TRUE(dialog.IstBereit());
  EXPECT_EQ(dialog.GetListe()->GetEntryCount(), 2);
  EXPECT_EQ(dialog.GetListe()->GetEntry(0).Std(), line);
}

TEST(KalQuote, StepsToTheNextWholeNumber) {
  struct Case {
    double value;
    bool up, ten;
    double expected;
  };
  const Case cases[] = {
      {12.5, true, false, 13.0},  {12.5, false, false, 12.0},  {12.0, true, false, 13.0},
      {-2.5, true, false, -2.0},  {-2.5, false, false, -3.0},  {12.5, true, true, 20.0},
      {12.001, true, false, 13.001}, {12.001, false, false, 11.001},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c_DLG_KXKAL01::Schritt(c.value, c.up, c.ten), c.expected, 1e-9)
        << c.value << (c.up ? " up" : " down") << (c.ten ? " by ten" : "");
}

class KalDialogTest : public KfmDialogTest {
 protected:
  void SetUp() override {
    KfmDialogTest::SetUp();
    kafz_->KAFZ_EWE_END_LB = 8000;
    kafz_->KAFZ_EWE_END_LB_ind = 0;
    kafz_->KAFZ_MWST_SATZ = 16;
  }
};

TEST_F(KalDialogTest, SurplusTargetAndTheAdditionalExpenseOnClose) {
  c_DLG_KXKAL01 dialog(nullptr, tree_);
  auto label = [&](std::uint16_t id) { return std::string(dialog.LabelText(id).GetStr()); };
  EXPECT_EQ(label(112), "594,83") << "the surplus of the calculative calculation, net";
  EXPECT_EQ(label(169), "30");
  t_KalDruckwerte druck;
  dialog.GetDruckwerte(&druck);
  EXPECT_NEAR(druck.betrag[0], 10000, kEps);
  EXPECT_NEAR(druck.betrag[17], 690 / 1.16, 1e-6);
  EXPECT_NEAR(druck.betrag[18], 690.0 / 8500 * 100, 1e-6);
  EXPECT_EQ(druck.provisionen, "");
  auto field = [&](std::uint16_t id) {
    return static_cast<utc_NumericField*>(dialog.GetControls().FindControl(id));
  };
  auto press = [&](std::uint16_t id) { static_cast<Button*>(dialog.GetControls().FindControl(id))->Click(); };
  // The sale price for a ratio of 12 %: (VK - 9,310) / 8,500 = 0.12.
  field(c_DLG_KXKAL01::ID_QUOTE)->SetValue(12);
  press(c_DLG_KXKAL01::ID_ZIEL);
  EXPECT_NEAR(field(c_DLG_KXKAL01::ID_VK)->GetValue(), 9310 + 1020, 1);
  EXPECT_NEAR(field(c_DLG_KXKAL01::ID_QUOTE)->GetValue(), 12, 0.01);
  // 200 more expense comes off the surplus at once.
  field(c_DLG_KXKAL01::ID_VK)->SetValue(10000);
  field(c_DLG_KXKAL01::ID_ZUSATZ)->SetValue(200);
  press(c_DLG_KXKAL01::ID_RECHNEN);
  EXPECT_EQ(label(112), "394,83");
  press(c_DLG_KXKAL01::ID_BEENDEN);
  EXPECT_EQ(kave_->KAVE_WE_ZUS_AUF_ind, 0);
  EXPECT_EQ(kave_->KAVE_WE_ZUS_AUF, 200);
  EXPECT_EQ(kave_->KAVE_EK, 8000) << "typed prices stay in the dialog";
  EXPECT_EQ(kafz_->KAFZ_VWE_END_LB, 10000);
}

TEST_F(KalDialogTest, TypedRecurringFactorsAreKept) {
  c_DLG_KXKAL01 dialog(nullptr, tree_);
  auto field = [&](std::uint16_t id) {
    return static_cast<utc_NumericField*>(dialog.GetControls().FindControl(id));
  };
  auto compute = [&]() {
    static_cast<Button*>(dialog.GetControls().FindControl(c_DLG_KXKAL01::ID_RECHNEN))->Click();
    return std::string(dialog.LabelText(112).GetStr());
  };
  field(c_DLG_KXKAL01::ID_WH)->SetValue(0);
  EXPECT_EQ(compute(), "905,17") << "(2,000 - 300 - 200 - 300 - 150) / 1.16 without recurring factors";
  field(c_DLG_KXKAL01::ID_VK)->SetValue(10116);
  EXPECT_EQ(compute(), "1.005,17") << "a new price keeps the typed recurring factors";
}

TEST_F(KalDialogTest, ASoldVehicleIsNotPricedToATarget) {
  kaib_->KAIB_STATUS_KX = 3;
  kave_->KAVE_VK = 10000;
  kave_->KAVE_VK_ind = 0;
  c_DLG_KXKAL01 dialog(nullptr, tree_);
  EXPECT_FALSE(dialog.GetControls().FindControl(c_DLG_KXKAL01::ID_ZIEL)->IsEnabled());
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(dialog.OnClick(static_cast<Button*>(dialog.GetControls().FindControl(c_DLG_KXKAL01::ID_ZIEL))), 10);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].kind, BoxKind::Warning);
}

class PlaDialogTest : public KfmDialogTest {
 protected:
  static t_DateTime Tag(const char* text) {
    t_DateTime dt{};
    EXPECT_TRUE(sqlt_DtFromText(text, DT_RANGE_YYDD, &dt));
    return dt;
  }
  void SetUp() override {
    KfmDialogTest::SetUp();
    kafz_->KAFZ_TAGE_VER = 30;
    kave_->KAVE_DATUM_BERV = Tag("2026-03-01");
    kave_->KAVE_DATUM_BERV_ind = 0;
    kave_->KAVE_DATUM_EK_P = Tag("2026-05-10");
    kave_->KAVE_DATUM_EK_P_ind = 0;
    kave_->KAVE_DATUM_EK = Tag("2026-05-11");
    kave_->KAVE_DATUM_EK_ind = 0;
    kaib_->KAIB_RES_FUER = 7;
    kaib_->KAIB_RES_FUER_ind = 0;
  }
};

TEST_F(PlaDialogTest, ProposalDayCountsAndWhatOkWrites) {
  c_DLG_KXPLA01 dialog(nullptr, tree_, nullptr);
  EXPECT_EQ(dialog.Datum(c_DLG_KXPLA01::ID_VK_P)->GetDate(), Date(31, 3, 2026)) << "return date plus 30 days";
  EXPECT_EQ(std::string(dialog.LabelText(c_DLG_KXPLA01::ID_TAGE_EK).GetStr()), "1 Tag");
  struct Case {
    const char* actual;
    const char* text;
  };
  for (const Case& c : {Case{"12.05.2026", "2 Tage"}, Case{"09.05.2026", "-1 Tag"}}) {
    dialog.GetControls().FindControl(c_DLG_KXPLA01::ID_EK)->SetText(String(c.actual));
    dialog.ZeigeTage(false);
    EXPECT_EQ(std::string(dialog.LabelText(c_DLG_KXPLA01::ID_TAGE_EK).GetStr()), c.text) << c.actual;
  }
  // A period end before its start is pointed out when either field is left.
  dialog.Datum(c_DLG_KXPLA01::ID_AUFA)->SetDate(Date(20, 5, 2026));
  dialog.Datum(c_DLG_KXPLA01::ID_AUFE)->SetDate(Date(15, 5, 2026));
  EXPECT_EQ(dialog.PruefeReihenfolge(c_DLG_KXPLA01::ID_EK_P), 0) << "not one of the two";
  EXPECT_EQ(dialog.PruefeReihenfolge(c_DLG_KXPLA01::ID_AUFE), 3);
  EXPECT_NE(dialog.GetMeldung().Std().find("liegt vor"), std::string::npos) << dialog.GetMeldung().Std();
  static_cast<Button*>(dialog.GetControls().FindControl(c_DLG_KXPLA01::ID_OK))->Click();
  EXPECT_EQ(kave_->KAVE_DATUM_VK_P_ind, 0);
  EXPECT_EQ(sqlt_DtGet(kave_->KAVE_DATUM_VK_P, DT_DD), 31);
  EXPECT_EQ(sqlt_DtGet(kave_->KAVE_DATUM_AUFE, DT_DD), 15) << "an order fault does not block OK";
  EXPECT_EQ(kaib_->KAIB_RES_FUER_ind, -1) << "no such user: no reservation";
  EXPECT_EQ(kaib_->KAIB_KB_KUE_REF_ind, -1);
}

TEST(BetragInWorten, GermanWordsOfTheWholeAmount) {
  TkGui::LoadResources();
  char country[4];
  std::memcpy(country, cv2_szKdbCountry, sizeof country);
  std::memcpy(cv2_szKdbCountry, "D  ", 4);
  struct Case {
    double amount;
    int mode;
    const char* words;
  };
  const Case cases[] = {
      {0, 0, "null"},
      {17, 0, "siebzehn"},
      {21, 0, "einundzwanzig"},
      {1001, 0, "eintausend-eins"},
      {12345.99, 3, "Zw\xF6lftausend-dreihundertf\xFCnfundvierzig"},
      {200000, 1, "ZWEIHUNDERTTAUSEND-"},
      {3000000, 0, "dreimillionen"},
  };
  for (const Case& c : cases) {
    std::string out;
    Kxg_BetragInWorten(out, c.amount, "-", c.mode);
    EXPECT_EQ(out, c.words) << c.amount;
  }
  std::memcpy(cv2_szKdbCountry, "A  ", 4);
  std::string out = "x";
  Kxg_BetragInWorten(out, 5, "-", 0);
  EXPECT_EQ(out, "") << "words only in country D";
  std::memcpy(cv2_szKdbCountry, country, sizeof country);
}

}  // namespace
