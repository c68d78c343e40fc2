// The value-factor dialog of a case, without a window, on a vehicle of the
// made-up catalogue (both backends): the default entries a new case gets,
// the stock days and trade margin it is computed with, the supplier's and
// the installation's rows merged by level, the totals, editing with OK and
// Cancel, and the repair lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_async.h"
#include "base/ut_error.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "demo/cat_generator.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_link.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_res.h"
#include "platform/ui/ui_timer.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkaii.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkawf.h"
#include "tables/kvrrkfwf.h"
#include "tables/kvrrkoal.h"
#include "tests/pg/kxt_db.h"
#include "valuation/c_calcwbf.h"
#include "valuation/c_kxsdwbf.h"
#include "valuation/c_kxwbf01.h"
#include "valuation/c_kxwbf01_view.h"
#include "valuation/kxwbf01.h"
#include "vehicle/az_seams.h"
#include "tests/kxt_app.h"

namespace {

// One KAWF row as (group, function kind, number, name).
using Faktor = std::tuple<int, int, int, std::string>;

std::vector<Faktor> Faktoren(const t_NdKVRRKAKT* tree) {
  std::vector<Faktor> rows;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAWF]; n != nullptr; n = n->pNext) {
    const auto* r = static_cast<const t_KVRRKAWF*>(n->pData);
    std::string name(r->KAWF_BENN);
    name.erase(name.find_last_not_of(' ') + 1);
    rows.emplace_back(r->KAWF_KZ_FKT_GRP, r->KAWF_KZ_FKT_ART, r->KAWF_LNR, name);
  }
  return rows;
}

// The bytes of the rows the dialog may change, to see that nothing changed.
std::string Abbild(const t_NdKVRRKAKT* tree) {
  std::string bytes;
  auto add = [&](const void* p, std::size_t n) { bytes.append(static_cast<const char*>(p), n); };
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAWF]; n != nullptr; n = n->pNext) add(n->pData, sizeof(t_KVRRKAWF));
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAII]; n != nullptr; n = n->pNext) add(n->pData, sizeof(t_KVRRKAII));
  add(tree->pHeads[GZ_KVRRKAFZ]->pData, sizeof(t_KVRRKAFZ));
  add(tree->pHeads[GZ_KVRRKAIB]->pData, sizeof(t_KVRRKAIB));
  return bytes;
}

int g_conditionRuns = 0;

class Kxwbf01Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    sql_nTaNesting = 0;
    ASSERT_TRUE(kxt_OpenTestDb("kx_wbf", "wbf.db", {"customer", "reference"}, &dir_, &location_, &db_, &error))
        << error;
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_GenerateCatalogue(db_, CatSize::Small), RC_OK) << sqlc_GetStatus()->message;
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    // A passenger car of the catalogue with its stock-time class, the days
    // of that class and the maximum trade margin percentage.
    const std::string q =
        "SELECT d.MDUB_HST, d.MDUB_HT_MA, d.MDUB_UT_REF_TX, d.MDUB_BJ, z.MXSZ_STANDTAGE, h.MBMH_HS_PR_MA "
        "FROM KVRRMDUB d, KVRRMXSZ z, KVRRMBMH h WHERE d.MDUB_FZA_MA = 5 AND d.MDUB_STZ IS NOT NULL "
        "AND z.MXSZ_FZA_MA = 5 AND z.MXSZ_STZ = d.MDUB_STZ AND h.MBMH_FZA_MA = 5 AND h.MBMH_STZ = d.MDUB_STZ "
        "AND h.MBMH_TOKL = ' ' ORDER BY d.MDUB_HST, d.MDUB_HT_MA, d.MDUB_UT_REF_TX, d.MDUB_BJ";
    double v[6] = {};
    std::int16_t ind[6] = {};
    t_HostVar out[6];
    for (int i = 0; i < 6; ++i) out[i] = t_HostVar{&v[i], HT_DOUBLE, 0, 0, &ind[i]};
    std::int32_t cell = -1;
    (void)sqlc_UseDb(db_);
    ASSERT_EQ(sqlc_SelectOne(&cell, q.c_str(), 0, nullptr, 6, out), 0) << sqlc_GetStatus()->message;
    make_ = static_cast<std::int16_t>(v[0]);
    mainType_ = static_cast<std::int16_t>(v[1]);
    subType_ = static_cast<std::int16_t>(v[2]);
    year_ = static_cast<std::int16_t>(v[3]);
    days_ = static_cast<int>(v[4]);
    marginPercent_ = v[5];
    ASSERT_GT(days_, 0);
  }
  static void TearDownTestSuite() {
    kxt_CloseTestDb(dir_, location_, {db_});
    cv2_lDbIdCd1 = cv2_lDbIdDisk = -1;
  }

  void SetUp() override {
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    cv2_nCurrentUser = 5;
    sql_nTaNesting = 0;
    ut_QuietFlag = 1;
    // The program's locale: German numbers with thousands points.
    International settings(LANGUAGE_GERMAN);
    settings.EnableNumThousandSep(true);
    intl_ = std::make_unique<c_International>(settings);
    cv2_pInternational = intl_.get();
    Kxg_SetModus(0);
    std::strcpy(cv2_szKdbCountry, "D  ");
    g_conditionRuns = 0;
    az_Calls calls{};
    calls.conditionValuation = [](t_NdKVRRKAKT*, bool) {
      ++g_conditionRuns;
      return RC_OK;
    };
    calls.valueFactors = &kxwbf01_Init;  // as the program wires it
    az_Wire(calls);
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_PARTS_ALL, 1), RC_OK);
    kafh_ = gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]);
    kafz_ = gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]);
    kaib_ = gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB]);
    kafh_->KAFH_FZA_MA = kafh_->KAFH_FZA_MA_2 = 5;
    kafh_->KAFH_HST = make_;
    kafh_->KAFH_HT_MA = mainType_;
    kafh_->KAFH_UT_REF_TX = subType_;
    kafh_->KAFH_BJ_BENU = year_;
    std::strcpy(kafh_->KAFH_TOKL, " ");
    kaib_->KAIB_STATUS_KX = 1;
    kafz_->KAFZ_VWE_END_LB = 10000;
    kafz_->KAFZ_VWE_END_LB_ind = 0;
    kafz_->KAFZ_MWST_SATZ = 19;
    kafz_->KAFZ_TAGE_FKL_ind = kafz_->KAFZ_TAGE_KVR_ind = kafz_->KAFZ_STZ_ind = kafz_->KAFZ_HS_PR_MA_ind = -1;
    SetOptions(nullptr);
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    az_Wire(az_Calls{});
    cv2_pInternational = nullptr;
    SetOptions(nullptr);
    Run("DELETE FROM KVRRKFWF");
  }

  static void Run(const std::string& text) {
    (void)sqlc_UseDb(db_);
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    const std::int32_t rc = sqlc_ExecImmediate(text.c_str());
    EXPECT_TRUE(rc == 0 || rc == 100) << text << sqlc_GetStatus()->message;
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  // The general-option row: none, or with the ranges kept apart ("N").
  static void SetOptions(const char* separate) {
    Run("DELETE FROM KVRRKOAL");
    if (separate == nullptr) return;
    t_KVRRKOAL koal;
    (void)sql_KVRRKOAL_Init(&koal);
    koal.KOAL_LNR = 1;
    std::strcpy(koal.KOAL_KZ_WF_GETR, separate);
    std::strcpy(koal.KOAL_KZ_INST_HS, "J");
    koal.KOAL_INSTAND_PR = 80;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(sql_KVRRKOAL_Insert(db_, &koal), RC_OK) << sqlc_GetStatus()->message;
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  static void OwnFactor(int group, int vehicleKind, const char* name, double fix) {
    t_KVRRKFWF row;
    (void)sql_KVRRKFWF_Init(&row);
    row.KFWF_KZ_FKT_GRP = static_cast<std::int8_t>(group);
    row.KFWF_KZ_FKT_ART = 0;
    row.KFWF_FZA_MA = static_cast<std::int8_t>(vehicleKind);
    row.KFWF_LNR_FKT = static_cast<std::int16_t>(vehicleKind + 1);
    row.KFWF_KZ_FKT_BER = 1;
    row.KFWF_KZ_STAND = 1;
    row.KFWF_LNR_INTERV = 4;  // yearly
    std::strcpy(row.KFWF_BENN, name);
    row.KFWF_WERT_FIX = fix;
    row.KFWF_WERT_FIX_ind = 0;
    std::strcpy(row.KFWF_TOKL, " ");
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(sql_KVRRKFWF_Insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }

  std::unique_ptr<c_International> intl_;
  t_NdKVRRKAKT* tree_ = nullptr;
  t_KVRRKAFH* kafh_ = nullptr;
  t_KVRRKAFZ* kafz_ = nullptr;
  t_KVRRKAIB* kaib_ = nullptr;

  static inline std::filesystem::path dir_;
  static inline std::string location_;
  static inline std::int32_t db_ = -1;
  static inline std::int16_t make_ = 0, mainType_ = 0, subType_ = 0, year_ = 0;
  static inline int days_ = 0;
  static inline double marginPercent_ = 0;
};

// The catalogue's standard functions for every vehicle kind: preparation
// 250 once (profit), registration 120 once (warranty costs: only for a
// vehicle marked for warranty), tax 150 a year, insurance 2.5 % of the sale
// value a year at least 300. Numbers count the entries of a kind in both
// ranges; with one range the entries of range 1 are written for both.
TEST_F(Kxwbf01Test, ANewCaseGetsTheStandardFactorsOfItsVehicle) {
  struct Case {
    const char* id;
    const char* separate;  // general options: none, or KOAL_KZ_WF_GETR
    int warranty;
    std::vector<Faktor> expected;
    const char* instHs;
    int repairPercent;
  };
  const Case cases[] = {
      {"one range, no options", nullptr, 0,
       {{1, 1, 2, "Aufbereitung"}, {0, 1, 2, "Aufbereitung"}, {1, 0, 3, "Kfz-Steuer"}, {0, 0, 3, "Kfz-Steuer"},
        {1, 0, 4, "Versicherung"}, {0, 0, 4, "Versicherung"}},
       "N", 100},
      {"two ranges", "N", 0,
       {{0, 1, 1, "Aufbereitung"}, {1, 1, 2, "Aufbereitung"}, {0, 0, 1, "Kfz-Steuer"}, {1, 0, 3, "Kfz-Steuer"},
        {0, 0, 2, "Versicherung"}, {1, 0, 4, "Versicherung"}},
       "J", 80},
      {"two ranges, warranty vehicle", "N", 1,
       {{0, 1, 1, "Aufbereitung"}, {1, 1, 3, "Aufbereitung"}, {0, 0, 1, "Kfz-Steuer"}, {1, 0, 3, "Kfz-Steuer"},
        {0, 0, 2, "Versicherung"}, {1, 0, 4, "Versicherung"}, {0, 1, 2, "Zulassung"}, {1, 1, 4, "Zulassung"}},
       "J", 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetOptions(c.separate);
    kafz_->KAFZ_KZ_GAR_FAE = static_cast<std::int8_t>(c.warranty);
    g_conditionRuns = 0;
    ASSERT_EQ(az_CallValueFactors(tree_, nullptr), RC_OK);
    EXPECT_EQ(Faktoren(tree_), c.expected);
    EXPECT_EQ(g_conditionRuns, 1);
    // Stock days of the vehicle's stock-time class for both ranges,
    // computed ("A"); the repair defaults.
    EXPECT_EQ(kafz_->KAFZ_TAGE_KVR, days_);
    EXPECT_EQ(kafz_->KAFZ_TAGE_VER, days_);
    EXPECT_EQ(kafz_->KAFZ_TAGE_BEW, days_);
    EXPECT_STREQ(kafz_->KAFZ_KZ_TA_VE_M, "A");
    EXPECT_STREQ(kafz_->KAFZ_KZ_TA_BE_M, "A");
    EXPECT_EQ(kafz_->KAFZ_INS_WE_I, 0);
    EXPECT_STREQ(kafz_->KAFZ_KZ_INS_I_M, "A");
    EXPECT_STREQ(kafz_->KAFZ_KZ_INS_S_I, "S");
    EXPECT_STREQ(kaib_->KAIB_KZ_INST_HS, c.instHs);
    EXPECT_EQ(kafz_->KAFZ_PR_INS_WE, c.repairPercent);
    EXPECT_EQ(kafz_->KAFZ_HS_PR_MA, marginPercent_);
  }
  // The price calculations sum what was written: once 250 (and 120 for the
  // warranty vehicle), over the stock days tax 150 / 360 a day and the
  // insurance's minimum of 300.
  c_CalcWbf calc(tree_);
  EXPECT_DOUBLE_EQ(calc.SummeFaktoren(1, 1, 10000, 0, 99), 250 + 120);
  EXPECT_DOUBLE_EQ(calc.SummeFaktoren(1, 0, 10000, days_, 99), 150.0 * days_ / 360 + 300);
  EXPECT_DOUBLE_EQ(calc.SummeFaktoren(1, 0, 10000, days_, WBF_KOSTEN), 150.0 * days_ / 360 + 300);
}

TEST_F(Kxwbf01Test, InstallationRowsOutrankTheSupplierAndTheMoreSpecificWins) {
  SetOptions("N");
  OwnFactor(1, 0, "Versicherung", 480);       // every kind: level 6
  OwnFactor(1, 5, "Kfz-Steuer", 90);          // the vehicle's kind: level 6
  OwnFactor(0, 5, "Kfz-Steuer", 60);          // the other range
  ASSERT_EQ(kxwbf01_Init(tree_, nullptr), RC_OK);
  c_KXWBF01 dlg(nullptr, tree_, 1);
  std::vector<std::tuple<std::string, int, double>> range1;
  for (const t_WbfKosten& f : dlg.GetListeKosten())
    if (f.Benn == "Versicherung" || f.Benn == "Kfz-Steuer") range1.emplace_back(f.Benn, f.Stufe, f.WertFix.wert);
  EXPECT_EQ(range1, (std::vector<std::tuple<std::string, int, double>>{{"Kfz-Steuer", 6, 90}, {"Versicherung", 6, 480}}));
  // The case's range-1 entries carry the installation's amounts: 90 and 480
  // a year over the stock days; the margin warning is off because own
  // factors of the vehicle are chosen.
  c_CalcWbf calc(tree_);
  EXPECT_DOUBLE_EQ(calc.SummeFaktoren(1, 0, 10000, 360, 99), 90 + 480);
  EXPECT_DOUBLE_EQ(calc.SummeFaktoren(0, 0, 10000, 360, 99), 60 + 300);  // the supplier's insurance
  EXPECT_FALSE(dlg.Maske.IsChecked(WBF_CB_WARNUNG));
}

TEST_F(Kxwbf01Test, TheDialogShowsTheChosenFactorsWithTheirTotals) {
  ASSERT_EQ(kxwbf01_Init(tree_, nullptr), RC_OK);
  c_KXWBF01 dlg(nullptr, tree_, 1);
  EXPECT_EQ(dlg.GetLeseErgebnis(), RC_NOROW);
  auto texts = [&](std::uint16_t id) {
    std::vector<std::string> t;
    for (const String& s : dlg.Maske.Entries(id)) t.push_back(s.Std());
    return t;
  };
  EXPECT_EQ(texts(WBF_LB_EINMAL_GEW), (std::vector<std::string>{"Aufbereitung"}));
  EXPECT_EQ(texts(WBF_LB_LAUFEND_GEW), (std::vector<std::string>{"Kfz-Steuer", "Versicherung"}));
  EXPECT_EQ(texts(WBF_LB_EINMAL_FREI), (std::vector<std::string>{"Zulassung", "\xDC" "berf\xFChrung"}));
  // Once 250; a month 12.50 + 300; over the stock days 150 * days / 360 +
  // 300; the maximum trade margin the catalogue's percentage of 10,000.
  EXPECT_DOUBLE_EQ(dlg.BerechneKostenIntern(1, 0), 250);
  EXPECT_DOUBLE_EQ(dlg.BerechneKostenIntern(0, 30), 312.5);
  EXPECT_DOUBLE_EQ(dlg.BerechneKostenIntern(0, days_), 150.0 * days_ / 360 + 300);
  EXPECT_DOUBLE_EQ(dlg.GetMaxHandelsspanne(), 10000 * marginPercent_ / 100);
  EXPECT_EQ(dlg.Maske.Text(WBF_NUM_STANDTAGE).Std(), std::to_string(days_));
  // The warning shows when once plus stock-day costs exceed the margin.
  const bool over = 250 + 150.0 * days_ / 360 + 300 > 10000 * marginPercent_ / 100;
  EXPECT_EQ(dlg.Maske.IsVisible(WBF_FT_WARNUNG_HS), over);
  EXPECT_TRUE(dlg.IstBereichGesperrt());
  EXPECT_FALSE(dlg.Maske.IsEnabled(WBF_RB_BEREICH0));
  EXPECT_EQ(dlg.Init(), RC_FAIL);  // not in a shown mode
}

TEST_F(Kxwbf01Test, CancelLeavesTheTreeAsItWasAndOkWritesTheChoice) {
  ASSERT_EQ(kxwbf01_Init(tree_, nullptr), RC_OK);
  const std::string before = Abbild(tree_);
  {
    c_KXWBF01 dlg(nullptr, tree_, 1);
    dlg.Maske.SetEntries(WBF_LB_EINMAL_FREI, dlg.Maske.Entries(WBF_LB_EINMAL_FREI), 0);  // registration
    dlg.CommonClickHdl(WBF_PB_EINMAL_HIN);
    ASSERT_TRUE(dlg.IstGeaendert());
    dlg.HandleGetFocus(WBF_NUM_STANDTAGE, WBF_PB_EINMAL_HIN);
    dlg.Maske.Input(WBF_NUM_STANDTAGE, String("45"));
    dlg.HandleModify(WBF_NUM_STANDTAGE);
    dlg.HandleGetFocus(WBF_PB_ABBRECHEN, WBF_NUM_STANDTAGE);
    EXPECT_EQ(dlg.GetStandtageVer(), 45);
    dlg.CommonClickHdl(WBF_PB_ABBRECHEN);
  }
  EXPECT_EQ(Abbild(tree_), before);
  g_conditionRuns = 0;
  c_KXWBF01 dlg(nullptr, tree_, 1);
  dlg.Maske.SetEntries(WBF_LB_EINMAL_FREI, dlg.Maske.Entries(WBF_LB_EINMAL_FREI), 0);
  dlg.CommonClickHdl(WBF_PB_EINMAL_HIN);
  dlg.Maske.Input(WBF_NUM_STANDTAGE, String("45"));
  dlg.HandleModify(WBF_NUM_STANDTAGE);
  dlg.HandleGetFocus(WBF_PB_OK, WBF_NUM_STANDTAGE);
  dlg.CommonClickHdl(WBF_PB_OK);
  EXPECT_EQ(g_conditionRuns, 1);
  // One range: the new entry gets the next free number of range 1 and is
  // written for both groups; the typed stock days are manual in both.
  const std::vector<Faktor> rows = Faktoren(tree_);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), Faktor{1, 1, 1, "Zulassung"}), 1);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), Faktor{0, 1, 1, "Zulassung"}), 1);
  EXPECT_EQ(kafz_->KAFZ_TAGE_VER, 45);
  EXPECT_EQ(kafz_->KAFZ_TAGE_BEW, 45);
  EXPECT_STREQ(kafz_->KAFZ_KZ_TA_VE_M, "M");
}

TEST_F(Kxwbf01Test, RepairLinesSumAndRoundTripWithAndWithoutDate) {
  ASSERT_EQ(kxwbf01_Init(tree_, nullptr), RC_OK);
  {
    c_KXWBF01 dlg(nullptr, tree_, 1);
    EXPECT_TRUE(dlg.SpeichereZelle(2, 0, "Bremsen"));
    EXPECT_TRUE(dlg.SpeichereZelle(3, 0, "100"));  // net at 19 %: 119 gross
    EXPECT_TRUE(dlg.SpeichereZelle(0, 1, "03.02.2024"));
    EXPECT_TRUE(dlg.SpeichereZelle(4, 1, "100"));
    // A line with an amount only goes again when its row is left.
    EXPECT_TRUE(dlg.SpeichereZelle(4, 2, "5"));
    dlg.VerlasseZeile(2);
    EXPECT_EQ(dlg.GetListeInstandsetzung().size(), 2u);
    EXPECT_FALSE(dlg.SpeichereZelle(0, 2, "31.02.2024"));
    EXPECT_FALSE(dlg.SpeichereZelle(4, 2, "abc"));
    EXPECT_EQ(dlg.ZellText(4, 0), "119,00");
    EXPECT_EQ(dlg.ZellText(3, 1), "84,03");
    EXPECT_DOUBLE_EQ(dlg.BerechneInstandsetzung(), 219);
    EXPECT_EQ(dlg.Maske.Text(WBF_NUM_INS_SUMME).Std(), "219,00");
    dlg.CommonClickHdl(WBF_PB_OK);
  }
  EXPECT_EQ(kafz_->KAFZ_INS_WE_I, 219);
  const t_NdKVRRTab* first = tree_->pHeads[GZ_KVRRKAII];
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->pNext, nullptr);
  EXPECT_EQ(static_cast<const t_KVRRKAII*>(first->pData)->KAII_DATUM_ind, -1);
  EXPECT_EQ(static_cast<const t_KVRRKAII*>(first->pData)->KAII_RECH_NR_ind, -1);
  EXPECT_EQ(static_cast<const t_KVRRKAII*>(first->pNext->pData)->KAII_DATUM_ind, 0);
  // Loaded again, deleting the first line renumbers the second.
  c_KXWBF01 dlg(nullptr, tree_, 1);
  ASSERT_EQ(dlg.GetListeInstandsetzung().size(), 2u);
  EXPECT_FALSE(dlg.GetListeInstandsetzung()[0].DatumGueltig);
  EXPECT_EQ(dlg.ZellText(0, 1), "03.02.2024");
  dlg.HandlePosLoeschen(0);
  ASSERT_EQ(dlg.GetListeInstandsetzung().size(), 1u);
  EXPECT_EQ(dlg.GetListeInstandsetzung()[0].Lnr, 0);
  EXPECT_EQ(dlg.Maske.Text(WBF_NUM_INS_SUMME).Std(), "100,00");
}

// What the dialog opens with, by the case's status, the country, the mode
// and the general options.
TEST_F(Kxwbf01Test, ControlStatesFollowStatusCountryModeAndOptions) {
  struct Case {
    const char* id;
    int status;
    const char* country;
    int mode;
    const char* separate;
    std::uint16_t card;
    bool rangeButtons, stockDays, warrantyShown, ok, save;
  };
  const Case cases[] = {
      {"in stock, one range", 2, "D  ", 1, nullptr, WBF_KARTE_EINMAL, false, true, true, true, true},
      {"two ranges", 2, "D  ", 1, "N", WBF_KARTE_EINMAL, true, true, true, true, true},
      {"sold: the repair card only", 3, "D  ", 1, "N", WBF_KARTE_INSTAND, false, false, true, true, true},
      {"outside D no warranty costs", 2, "A  ", 1, nullptr, WBF_KARTE_EINMAL, false, true, false, true, true},
      {"mode 3 cannot save", 2, "D  ", 3, nullptr, WBF_KARTE_EINMAL, false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetOptions(c.separate);
    std::strcpy(cv2_szKdbCountry, c.country);
    kaib_->KAIB_STATUS_KX = static_cast<std::int8_t>(c.status);
    c_KXWBF01 dlg(nullptr, tree_, c.mode);
    EXPECT_EQ(dlg.GetKarte(), c.card);
    EXPECT_EQ(dlg.Maske.IsEnabled(WBF_RB_BEREICH0), c.rangeButtons);
    EXPECT_EQ(dlg.Maske.IsEnabled(WBF_NUM_STANDTAGE), c.stockDays);
    EXPECT_EQ(dlg.Maske.IsEnabled(WBF_LB_EINMAL_FREI), c.status != 3);
    EXPECT_EQ(dlg.Maske.IsVisible(WBF_NUM_GARANTIE), c.warrantyShown);
    EXPECT_EQ(dlg.Maske.IsEnabled(WBF_PB_OK), c.ok);
    EXPECT_EQ(dlg.Maske.IsEnabled(WBF_PB_ZWISCHEN), c.save);
  }
}

// The keyboard: arrow keys by the arrow tables, Tab along the focus tables
// across the card set's borders, the repair-line keys on the repair card.
TEST_F(Kxwbf01Test, KeysMoveTheFocusByTheTables) {
  c_KXWBF01 dlg(nullptr, tree_, 1);
  struct Step {
    std::uint16_t from;
    std::uint16_t item;
    std::uint16_t to;
  };
  const Step steps[] = {
      {WBF_RB_FIX, 3, WBF_RB_PROZENT}, {WBF_PB_OK, 4, WBF_PB_ABBRECHEN},   {WBF_PB_HILFE, 240, WBF_LB_EINMAL_FREI},
      {WBF_LB_EINMAL_GEW, 240, WBF_RB_FIX}, {WBF_RB_FIX, 241, WBF_LB_EINMAL_GEW}, {WBF_LB_EINMAL_FREI, 241, WBF_PB_HILFE},
      {WBF_NUM_STANDTAGE, 240, WBF_PB_ZWISCHEN}, {WBF_PB_EINMAL_HIN, 1, WBF_PB_EINMAL_HIN},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.from) + " " + std::to_string(s.item));
    dlg.Maske.SetFocus(s.from);
    EXPECT_EQ(dlg.HandleAccel(s.item), 1);
    EXPECT_EQ(dlg.Maske.Focus(), s.to);
  }
  EXPECT_EQ(dlg.HandleAccel(99), 0);
  // On the repair card the append key marks the dialog changed and goes to
  // the new-line button.
  ASSERT_TRUE(dlg.HandleQueryChangeCard());
  dlg.HandleChangeCard(WBF_KARTE_INSTAND);
  dlg.Maske.SetFocus(WBF_NUM_INS_PROZENT);
  EXPECT_EQ(dlg.HandleAccel(21), 1);
  EXPECT_TRUE(dlg.IstGeaendert());
  EXPECT_EQ(dlg.Maske.Focus(), WBF_PB_POS_NEU);
  dlg.Maske.SetFocus(WBF_NUM_INS_PROZENT);
  EXPECT_EQ(dlg.HandleAccel(240), 1);
  EXPECT_EQ(dlg.Maske.Focus(), WBF_NUM_GARANTIE);
}

// An intermediate save writes the tree and reruns the condition valuation;
// Cancel afterwards ends with "changed" although nothing changed since.
TEST_F(Kxwbf01Test, CancelAfterAnIntermediateSaveReportsTheChange) {
  ASSERT_EQ(kxwbf01_Init(tree_, nullptr), RC_OK);
  g_conditionRuns = 0;
  c_KXWBF01 dlg(nullptr, tree_, 1);
  dlg.CommonClickHdl(WBF_PB_ABBRECHEN);
  EXPECT_EQ(dlg.GetEnde(), 3);
  dlg.Maske.Input(WBF_NUM_STANDTAGE, String("30"));
  dlg.HandleModify(WBF_NUM_STANDTAGE);
  dlg.HandleGetFocus(WBF_PB_ZWISCHEN, WBF_NUM_STANDTAGE);
  dlg.CommonClickHdl(WBF_PB_ZWISCHEN);
  EXPECT_EQ(g_conditionRuns, 1);
  EXPECT_EQ(kafz_->KAFZ_TAGE_VER, 30);
  EXPECT_FALSE(dlg.IstGeaendert());
  dlg.CommonClickHdl(WBF_PB_ABBRECHEN);
  EXPECT_EQ(dlg.GetEnde(), 0);
  // An invalid stock-day count stops the save: the tree keeps 30.
  dlg.Maske.Input(WBF_NUM_STANDTAGE, String("12x"));
  dlg.CommonClickHdl(WBF_PB_OK);
  EXPECT_EQ(kafz_->KAFZ_TAGE_VER, 30);
  EXPECT_EQ(dlg.CheckFields(false), WBF_NUM_STANDTAGE);
  // ... and keeps a list's selection and the period list closed.
  const std::int32_t before = dlg.Maske.Selected(WBF_LB_LAUFEND_GEW);
  dlg.Maske.SetEntries(WBF_LB_LAUFEND_GEW, dlg.Maske.Entries(WBF_LB_LAUFEND_GEW), before == 0 ? 1 : 0);
  dlg.HandleSelectListBox(WBF_LB_LAUFEND_GEW);
  EXPECT_EQ(dlg.Maske.Selected(WBF_LB_LAUFEND_GEW), before);
  EXPECT_FALSE(dlg.HandleQueryDropDownZeitraum());
}

TEST(KxsdwbfTest, TonnageClassBoxByVehicleKind) {
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  kxiden01_Maske mask;
  mask.Add(1, KXK_COMBO);
  // Kind 6: the empty entry and the one class; the box stays usable.
  EXPECT_EQ(c_KXSDWBF::FuelleToklCombo(mask, 1, 6, true), res_String(4400, 53));
  EXPECT_EQ(mask.Entries(1).size(), 2u);
  EXPECT_TRUE(mask.IsEnabled(1));
  EXPECT_EQ(c_KXSDWBF::GetToklAusCombo(mask, 1), " ");
  // Kind 2 keeps the class chosen before when it is offered again.
  EXPECT_EQ(c_KXSDWBF::FuelleToklCombo(mask, 1, 2, true), res_String(4400, 53));
  mask.SelectText(1, String("c"));
  EXPECT_EQ(c_KXSDWBF::GetToklAusCombo(mask, 1), "c");
  EXPECT_EQ(c_KXSDWBF::FuelleToklCombo(mask, 1, 2, false), "c");
  EXPECT_EQ(mask.Entries(1).size(), 5u);
  EXPECT_EQ(c_KXSDWBF::GetToklAusCombo(mask, 1), "c");
  // Kind 4 has no classes: emptied and disabled.
  EXPECT_EQ(c_KXSDWBF::FuelleToklCombo(mask, 1, 4, true), "");
  EXPECT_TRUE(mask.Entries(1).empty());
  EXPECT_FALSE(mask.IsEnabled(1));
}

struct GuiApplication : public Application {
  using Application::Application;
  void UserEvent(std::uint32_t event, void* data) override { ut_DeliverUserEvent(event, data); }
};

using FensterOffen = kxt_WhileOpen<kxwbf01_View>;

void Press(kxwbf01_View& view, std::uint16_t id) { static_cast<Button*>(view.GetControl(id))->Click(); }

class Kxwbf01GuiTest : public Kxwbf01Test {
 public:
  static void SetUpTestSuite() {
    static char name[] = "kx_test_valuation";
    static char* argv[] = {name, nullptr};
    if (ui_GetApplication() == nullptr) app_ = new GuiApplication(1, argv);
    std::string error;
    ASSERT_TRUE(ui_LoadResources(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    Kxwbf01Test::SetUpTestSuite();
  }
  static void TearDownTestSuite() {
    Kxwbf01Test::TearDownTestSuite();
    delete app_;
    app_ = nullptr;
  }
  static inline GuiApplication* app_ = nullptr;
};

// The window shows the chosen factors and the totals; a factor moved with
// the button is in the tree after OK. In mode 3 OK stays disabled and
// Cancel leaves the tree as it was.
TEST_F(Kxwbf01GuiTest, TheWindowEditsTheTreeOnOkAndLeavesItOnCancel) {
  ASSERT_EQ(kxwbf01_Init(tree_, nullptr), RC_OK);
  {
    c_KXWBF01 dlg(nullptr, tree_, 1);
    kxwbf01_View view(nullptr, &dlg);
    std::string chosen, total;
    bool repairCard = false;
    FensterOffen steps(&view, [&](kxwbf01_View& v) {
      auto* box = static_cast<ListBox*>(v.GetControl(WBF_LB_EINMAL_GEW));
      chosen = box->GetEntryCount() == 1 ? box->GetEntry(0).Std() : "?";
      total = v.GetControl(WBF_FT_SUMME_EINMAL)->GetText().Std();
      // The repair card shows its fields and the typed line; the cost
      // lists are hidden meanwhile.
      ASSERT_TRUE(dlg.SpeichereZelle(2, 0, "Bremsen"));
      Press(v, 82);
      repairCard = v.GetControl(WBF_NUM_INS_SCHAETZ)->IsVisible() && !v.GetControl(WBF_LB_EINMAL_GEW)->IsVisible() &&
                   static_cast<ListBox*>(v.GetControl(WBF_GRID_INS))->GetEntryCount() == 1;
      Press(v, 80);
      dlg.Maske.SetEntries(WBF_LB_EINMAL_FREI, dlg.Maske.Entries(WBF_LB_EINMAL_FREI), 0);
      Press(v, WBF_PB_EINMAL_HIN);
      Press(v, WBF_PB_OK);
    });
    EXPECT_EQ(dlg.Execute(), RC_OK);
    EXPECT_TRUE(steps.ran);
    EXPECT_EQ(chosen, "Aufbereitung");
    EXPECT_EQ(total, "250,00");
    EXPECT_TRUE(repairCard);
  }
  const std::vector<Faktor> rows = Faktoren(tree_);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), Faktor{1, 1, 1, "Zulassung"}), 1);

  const std::string before = Abbild(tree_);
  c_KXWBF01 dlg(nullptr, tree_, 3);
  kxwbf01_View view(nullptr, &dlg);
  bool okEnabled = true, saveEnabled = true;
  FensterOffen steps(&view, [&](kxwbf01_View& v) {
    okEnabled = v.GetControl(WBF_PB_OK)->IsEnabled();
    saveEnabled = v.GetControl(WBF_PB_ZWISCHEN)->IsEnabled();
    dlg.Maske.SetEntries(WBF_LB_EINMAL_GEW, dlg.Maske.Entries(WBF_LB_EINMAL_GEW), 0);
    Press(v, WBF_PB_EINMAL_ZURUECK);
    ui_ScriptBoxAnswer(BOXRET_YES);  // drop the changes
    Press(v, WBF_PB_ABBRECHEN);
  });
  EXPECT_EQ(dlg.Execute(), RC_FAIL);
  EXPECT_TRUE(steps.ran);
  EXPECT_FALSE(okEnabled);
  EXPECT_FALSE(saveEnabled);
  EXPECT_EQ(Abbild(tree_), before);
  ui_ClearBoxScript();
}

// The user's typing into the repair cells and the numeric fields, mutated:
// a bounded run under the sanitizers; every accepted cell holds a valid date
// or an amount inside the bounds, and a refused one changes nothing.
TEST_F(Kxwbf01Test, TypedCellsAndFieldsSurviveMutatedInput) {
  c_KXWBF01 dlg(nullptr, tree_, 1);
  const std::string seeds[] = {"03.02.2024", "100", "-5,5", "999999999", "1.234,56", "Bremsen", "", "31.12.1999"};
  const char alphabet[] = "0123456789.,-+ /:eE\x80\xFF'%sabc";
  std::uint32_t state = 12345;
  auto next = [&state] { return state = state * 1103515245u + 12345u; };
  for (int i = 0; i < 3000; ++i) {
    std::string text = seeds[next() % std::size(seeds)];
    const int edits = static_cast<int>(next() % 6);
    for (int e = 0; e < edits; ++e) {
      const char c = alphabet[next() % (sizeof alphabet - 1)];
      const std::size_t at = text.empty() ? 0 : next() % (text.size() + 1);
      if (next() % 3 == 0 && !text.empty()) text.erase(at == text.size() ? at - 1 : at, 1);
      else text.insert(at, next() % 20 == 0 ? std::string(100, c) : std::string(1, c));
    }
    const auto column = static_cast<std::uint16_t>(next() % 6);
    const std::size_t before = dlg.GetListeInstandsetzung().size();
    const auto row = static_cast<std::uint16_t>(next() % (before + 2));
    if (dlg.SpeichereZelle(column, row, text)) {
      ASSERT_LE(dlg.GetListeInstandsetzung().size(), before + 1);
      const t_WbfInstandsetzung& line = dlg.GetListeInstandsetzung()[row];
      if (column == 0 && line.DatumGueltig) {
        EXPECT_TRUE(line.Datum.IsValid()) << text;
      }
      EXPECT_LT(std::abs(line.Betrag), 2e9) << text;
      EXPECT_LE(line.RechNr.size(), 30u);
      EXPECT_LE(line.Benn.size(), 80u);
    } else {
      EXPECT_EQ(dlg.GetListeInstandsetzung().size(), before) << text;
    }
    dlg.Maske.Input(WBF_NUM_STANDTAGE, String(text));
    const std::uint16_t refused = dlg.CheckFields(false);
    EXPECT_TRUE(refused == 0 || refused == WBF_NUM_STANDTAGE) << text;
    if (dlg.GetListeInstandsetzung().size() > 50) dlg.HandlePosLoeschen(0);
  }
}

TEST(KxsdwbfTest, LevelsAndInstallationClauses) {
  struct Case {
    int kind;
    const char* tokl;
    int klasse;
    int level;
    const char* where;
  };
  const Case cases[] = {
      {0, " ", 0, 1, "WHERE ((KFWF_FZA_MA=0 AND KFWF_TOKL=' ' AND KFWF_LNR_FKL=0)) AND KFWF_KZ_FKT_GRP=1"},
      {0, "b", 0, 1,
       "WHERE ((KFWF_FZA_MA=0 AND KFWF_TOKL=' ' AND KFWF_LNR_FKL=0) OR (KFWF_FZA_MA=0 AND KFWF_TOKL='b' AND "
       "KFWF_LNR_FKL=0)) AND KFWF_KZ_FKT_GRP=1"},
      {5, " ", 3, 4,
       "WHERE ((KFWF_FZA_MA=0 AND KFWF_TOKL=' ' AND KFWF_LNR_FKL=0) OR (KFWF_FZA_MA=5 AND KFWF_TOKL=' ' AND "
       "KFWF_LNR_FKL=0) OR (KFWF_FZA_MA=5 AND KFWF_TOKL=' ' AND KFWF_LNR_FKL=3)) AND KFWF_KZ_FKT_GRP=1"},
      {2, "c", 0, 3,
       "WHERE ((KFWF_FZA_MA=0 AND KFWF_TOKL=' ' AND KFWF_LNR_FKL=0) OR (KFWF_FZA_MA=2 AND KFWF_TOKL=' ' AND "
       "KFWF_LNR_FKL=0) OR (KFWF_FZA_MA=2 AND KFWF_TOKL='c' AND KFWF_LNR_FKL=0)) AND KFWF_KZ_FKT_GRP=1"},
      {2, "'", 0, 3,
       "WHERE ((KFWF_FZA_MA=0 AND KFWF_TOKL=' ' AND KFWF_LNR_FKL=0) OR (KFWF_FZA_MA=2 AND KFWF_TOKL=' ' AND "
       "KFWF_LNR_FKL=0) OR (KFWF_FZA_MA=2 AND KFWF_TOKL='''' AND KFWF_LNR_FKL=0)) AND KFWF_KZ_FKT_GRP=1"},
  };
  c_KXSDWBF base;
  base.SetFaktorGruppe(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(c_KXSDWBF::GetFaktorEbene(static_cast<std::uint8_t>(c.kind), c.tokl, static_cast<std::uint8_t>(c.klasse)),
              c.level);
    EXPECT_EQ(base.WhereKFWF(static_cast<std::uint8_t>(c.kind), c.tokl, static_cast<std::uint8_t>(c.klasse)), c.where);
  }
  EXPECT_EQ(c_KXSDWBF::GetKeyZuText(nullptr, "x"), 0);
  std::vector<int> keys;
  for (const auto& [key, text] : c_KXSDWBF::LeseFaktorkennzeichen()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 4, 3}));  // depreciation before warranty
  EXPECT_EQ(c_KXSDWBF::WhereMBWF(0, " "), "WHERE (MBWF_KZ_FKT_ART<>99) AND ((MBWF_FZA_MA=0)) AND MBWF_TOKL=' '");
  EXPECT_EQ(c_KXSDWBF::WhereMBWF(1, " "),
            "WHERE (MBWF_KZ_FKT_ART<>99) AND ((MBWF_FZA_MA=0) OR (MBWF_FZA_MA=1)) AND MBWF_TOKL=' '");
}

}  // namespace
