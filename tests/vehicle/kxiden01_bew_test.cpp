// The case dialog's valuation run without a window (both backends): a case
// of the generated catalogue made with the case handle, valued by the batch
// valuation and compared in the database with figures derived by hand from
// the catalogue row; the stages in their order and the stop at the first
// failed stage as a table; the parts the run calls that are not built here
// are stand-ins of the test that record their calls.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/sb_tb.h"
#include "base/ut_error.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_seams.h"
#include "casestore/kxg_round.h"
#include "demo/cat_generator.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_res.h"
#include "base/utc_string.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkail.h"
#include "tables/kvrrkawf.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrktpa.h"
#include "tests/pg/kxt_db.h"
#include "users/cv2_user.h"
#include "vehicle/kx_previousnvx.h"
#include "vehicle/az_seams.h"
#include "vehicle/c_az.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/kxiden01b_fzident.h"
#include "vehicle/kxiden01b_kfzsteuer.h"
#include "vehicle/kxiden01b_run.h"
#include "vehicle/kxiden01b_typevt.h"
#include "vehicle/kxiden01b_seams.h"

namespace {

// What the stand-ins were asked, and the result each one gives.
struct StandIns {
  static inline std::vector<std::string> calls;
  static inline std::map<std::string, RC> results;
  static inline std::int16_t korrFaktor = 100;
  static RC Call(const std::string& name) {
    calls.push_back(name);
    const auto it = results.find(name);
    return it == results.end() ? RC_OK : it->second;
  }
};

void WireStandIns() {
  kxb_Calls calls{};
  calls.avBewertung = [](t_NdKVRRKAKT*, Window*, int, std::int16_t) { return StandIns::Call("equipment"); };
  calls.avAutoSelekt = [](t_NdKVRRKAKT*, Window*, std::int16_t) { return StandIns::Call("equipment-auto"); };
  calls.instandListe = [](t_NdKVRRKAKT*, Window*, int) { return StandIns::Call("repair-list"); };
  calls.aufbauten = [](t_NdKVRRKAKT*, int) { return StandIns::Call("bodies"); };
  calls.serienaufbauBewerten = [](t_NdKVRRKAKT*, std::uint8_t, const t_KVRRMDUB*) {
    return StandIns::Call("series-body");
  };
  calls.zustandBewertung = [](t_NdKVRRKAKT* tree, bool) {
    // The condition valuation writes the end values of the case.
    t_KVRRKAFZ* kafz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
    kafz->KAFZ_VWE_END_LB = kafz->KAFZ_GRUNDWERT;
    kafz->KAFZ_VWE_END_LB_ind = 0;
    return StandIns::Call("condition");
  };
  calls.serienReifen = [](t_NdKVRRKAKT*) { return StandIns::Call("series-tyres"); };
  calls.achsNormierung = [](t_NdKVRRKAKT*) { return StandIns::Call("axles"); };
  calls.gtsSiegel = [](t_NdKVRRKAKT*) { return StandIns::Call("seal"); };
  calls.ezkNeubewertung = [](t_NdKVRRKAKT*, const kxb_MdubRows&) { return StandIns::Call("correction-new"); };
  calls.ezkKorrektur = [](t_NdKVRRKAKT*, const kxb_MdubRows& rows, bool) {
    return rows.akt == nullptr ? RC_FAIL : StandIns::Call("correction");
  };
  calls.ezkAutoKm = [](t_NdKVRRKAKT*, const t_KVRRMDUB*, bool*) { return StandIns::Call("mileage"); };
  calls.ezkEzlPruefung = [](t_NdKVRRKAKT*, bool*) { return StandIns::Call("registration-check"); };
  calls.ezkDialog = [](t_NdKVRRKAKT*, Window*, int, int) { return StandIns::Call("registration-dialog"); };
  calls.kmkDialog = [](t_NdKVRRKAKT*, Window*, int, bool) { return StandIns::Call("mileage-dialog"); };
  calls.preisDialog = [](t_NdKVRRKAKT*, Window*, bool) { return StandIns::Call("price-dialog"); };
  calls.labelOption = [](bool* active) {
    *active = true;
    return RC_OK;
  };
  kxb_Wire(calls);
  az_Calls az{};
  az.valueFactors = [](t_NdKVRRKAKT*, Window*) { return StandIns::Call("value-factors"); };
  az.korrFaktoren = [](const t_KVRRKAFH*, std::int16_t* factor) {
    *factor = StandIns::korrFaktor;
    return StandIns::Call("correction-factors");
  };
  az_Wire(az);
}

// The build-year row the fixture's cases are made of.
struct Vehicle {
  int kind = 0, make = 0, mainType = 0, subType = 0, year = 0;
  double vkpreis = 0, neupreis1 = 0, neupreis1b = 0;
};

class ValuationRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    sql_nTaNesting = 0;
    sql_nTaLevel = 0;
    ASSERT_TRUE(kxt_OpenTestDb("kx_bew", "bew.db", {"customer", "reference"}, &dir_, &location_, &db_, &error))
        << error;
    cv2_lDbIdDisk = cv2_lDbIdCd1 = db_;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_GenerateCatalogue(db_, CatSize::Small), RC_OK);
    t_KVRRKBKB user;
    (void)sql_KVRRKBKB_Init(&user);
    user.KBKB_BENU = 5;
    std::strcpy(user.KBKB_KB_KUERZEL, "MUE");
    std::strcpy(user.KBKB_BENU_ID, "MUELLER");
    user.KBKB_ZUG_SCHL = 5;
    ASSERT_EQ(sql_KVRRKBKB_Insert(db_, &user), RC_OK);
    t_KVRRKTPA version;
    (void)sql_KVRRKTPA_Init(&version);
    std::strcpy(version.KTPA_ANW_KURZ, "QEFM");
    std::strcpy(version.KTPA_GRUPPE, "VERSION");
    std::strcpy(version.KTPA_SCHLUESSEL, "LNR");
    std::strcpy(version.KTPA_TYP, "L");
    std::strcpy(version.KTPA_DATEN, "7");
    ASSERT_EQ(sql_KVRRKTPA_Insert(db_, &version), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    // The installed data release, as the program reads it at start-up.
    sqlt_DtInit(cv2_CdRelease.zp, DT_RANGE_YYDD);
    sqlt_DtSet(cv2_CdRelease.zp, DT_YY, 2024);
    sqlt_DtSet(cv2_CdRelease.zp, DT_MO, 3);
    cv2_CdRelease.nJahrCd = 2024;
    cv2_CdRelease.nMonatCd = 3;
    vehicle_ = FindVehicle();
    ASSERT_GT(vehicle_.kind, 0);
  }
  static void TearDownTestSuite() {
    kxt_CloseTestDb(dir_, location_, {db_});
    cv2_lDbIdDisk = cv2_lDbIdCd1 = -1;
  }
  void SetUp() override {
    cv2_lDbIdDisk = cv2_lDbIdCd1 = db_;
    cv2_nCurrentUser = 5;
    cv2_lCurrentTicket = 5;
    ut_QuietFlag = 1;
    ui_ClearBoxScript();
    ui_ClearBoxLog();
    gz_Calls calls{};
    calls.sysLog = [](std::int16_t, const char*, const std::string&) { return RC_OK; };
    calls.businesses = []() -> std::int16_t { return 1; };
    calls.branchExchangeActive = [](std::int16_t) -> std::int16_t { return 0; };
    calls.ownMasterNumber = []() -> const char* { return "STAMM01"; };
    gz_Wire(calls);
    StandIns::calls.clear();
    StandIns::results.clear();
    StandIns::korrFaktor = 100;
    WireStandIns();
  }
  void TearDown() override {
    kxb_Wire(kxb_Calls{});
    az_Wire(az_Calls{});
  }

  // The first row of a query: its columns as numbers (-1 for NULL) or as
  // texts ("NULL"), by the kinds given (n number, t text).
  static std::vector<std::string> Row(const std::string& query, const std::string& kinds) {
    (void)sqlc_UseDb(db_);
    const std::size_t n = kinds.size();
    std::vector<double> numbers(n);
    std::vector<std::array<char, 65>> texts(n);
    std::vector<std::int16_t> ind(n);
    std::vector<t_HostVar> out;
    for (std::size_t i = 0; i < n; ++i) {
      if (kinds[i] == 'n') out.push_back(t_HostVar{&numbers[i], HT_DOUBLE, 0, 0, &ind[i]});
      else out.push_back(t_HostVar{texts[i].data(), HT_CHAR, -64, 0, &ind[i]});
    }
    std::int32_t cell = -1;
    std::vector<std::string> row;
    const std::int32_t rc = sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, static_cast<int>(n), out.data());
    if (rc != 0) {
      if (rc != 100) ADD_FAILURE() << query << ": " << sqlc_GetStatus()->message;
      return row;
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (ind[i] < 0) row.push_back("NULL");
      else if (kinds[i] == 'n') row.push_back(std::to_string(numbers[i]));
      else row.push_back(Trim(texts[i].data()));
    }
    return row;
  }
  static std::string Trim(std::string text) {
    while (text.size() > 1 && text.back() == ' ') text.pop_back();
    return text;
  }
  static double Number(const std::string& query) {
    const std::vector<std::string> row = Row(query, "n");
    return row.empty() || row[0] == "NULL" ? -1 : std::atof(row[0].c_str());
  }
  static std::string Text(const std::string& query) {
    const std::vector<std::string> row = Row(query, "t");
    return row.empty() ? "<none>" : row[0];
  }

  // A passenger car of the catalogue with prices, valued in a year the
  // catalogue also holds the year before of.
  static Vehicle FindVehicle() {
    const std::vector<std::string> r =
        Row("SELECT a.MDUB_FZA_MA, a.MDUB_HST, a.MDUB_HT_MA, a.MDUB_UT_REF_TX, a.MDUB_BJ, a.MDUB_VKPREIS, "
            "a.MDUB_NEUPREIS_1, a.MDUB_NEUPR_1_B FROM KVRRMDUB a, KVRRMDUB b, KVRRMSHT h WHERE a.MDUB_FZA_MA = 5 "
            "AND a.MDUB_KZ_BEWERT = 'J' AND a.MDUB_VKPREIS IS NOT NULL AND b.MDUB_FZA_MA = a.MDUB_FZA_MA "
            "AND b.MDUB_HST = a.MDUB_HST AND b.MDUB_HT_MA = a.MDUB_HT_MA AND b.MDUB_UT_REF_TX = a.MDUB_UT_REF_TX "
            "AND b.MDUB_BJ = a.MDUB_BJ + 1 AND h.MSHT_FZA_MA = a.MDUB_FZA_MA AND h.MSHT_HST = a.MDUB_HST "
            "AND h.MSHT_HT_MA = a.MDUB_HT_MA AND h.MSHT_FZA_MA_2 IS NULL "
            "ORDER BY a.MDUB_HST, a.MDUB_HT_MA, a.MDUB_UT_REF_TX, a.MDUB_BJ",
            "nnnnnnnn");
    Vehicle v;
    if (r.size() != 8) return v;
    v.kind = std::atoi(r[0].c_str());
    v.make = std::atoi(r[1].c_str());
    v.mainType = std::atoi(r[2].c_str());
    v.subType = std::atoi(r[3].c_str());
    v.year = 3000 - std::atoi(r[4].c_str());
    v.vkpreis = std::atof(r[5].c_str());
    v.neupreis1 = std::atof(r[6].c_str());
    v.neupreis1b = std::atof(r[7].c_str());
    return v;
  }

  // A case of the vehicle stored by a new handle: in stock, first
  // registered in March of the build year; `manual` makes a hand-made one.
  static void MakeCase(const char* az, bool manual) {
    c_Az handle(nullptr, c_Az::MODE_NEW, String(), nullptr, 0);
    ASSERT_EQ(handle.GetResult(), RC_OK);
    handle.SetAzName(String(az));
    t_NdKVRRKAKT* tree = handle.GetAz();
    gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 1;
    t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
    if (manual) {
      handle.SetAzMan(1);
    } else {
      kafh->KAFH_FZA_MA = kafh->KAFH_FZA_MA_2 = static_cast<std::int8_t>(vehicle_.kind);
      kafh->KAFH_HST = static_cast<std::int16_t>(vehicle_.make);
      kafh->KAFH_HT_MA = kafh->KAFH_HT_MA_2 = static_cast<std::int16_t>(vehicle_.mainType);
      kafh->KAFH_UT_REF_TX = static_cast<std::int16_t>(vehicle_.subType);
      kafh->KAFH_BJ = static_cast<std::int16_t>(3000 - vehicle_.year);
      kafh->KAFH_BJ_ind = 0;
    }
    sqlt_DtInit(kafh->KAFH_ERSTZUL, DT_RANGE_YYDD);
    sqlt_DtSet(kafh->KAFH_ERSTZUL, DT_YY, static_cast<std::int16_t>(vehicle_.year));
    sqlt_DtSet(kafh->KAFH_ERSTZUL, DT_MO, 3);
    kafh->KAFH_ERSTZUL_ind = 0;
    ASSERT_EQ(handle.WriteDb(0), RC_OK);
  }

  // The batch valuation of a stored case as the main window runs it.
  static RC Batch(const char* az, std::int16_t kind, std::int32_t rcxKind = 0) {
    c_DLG_KXIDEN01 dialog(nullptr, c_DLG_KXIDEN01::AZ_OFFEN, String(az), 1, nullptr, rcxKind);
    return dialog.Kx_BatchBewertungAz(kind);
  }

  static std::string Protocol() {
    std::string text;
    for (const kxb_Schritt& step : kxb_LetzterLauf()) text += step.name + "=" + std::to_string(step.rc) + " ";
    for (const ui_BoxRecord& box : ui_BoxLog()) text += "[" + box.text + "] ";
    return text + ut_GetLastErrorText() + " / " + sqlc_GetStatus()->message;
  }
  // The stand-ins the valuation run called: those up to the condition
  // valuation, its last stage's call (the write that follows asks others).
  static std::vector<std::string> RunCalls() {
    std::vector<std::string> calls;
    for (const std::string& call : StandIns::calls) {
      calls.push_back(call);
      if (call == "condition") break;
    }
    return calls;
  }
  static std::vector<std::string> Steps() {
    std::vector<std::string> names;
    for (const kxb_Schritt& step : kxb_LetzterLauf()) names.push_back(step.name);
    return names;
  }

  static double KafzNumber(const std::string& az, const std::string& column) {
    return Number("SELECT " + column + " FROM KVRRKAFZ WHERE KAFZ_AZ = '" + az + "'");
  }
  static std::string KafzText(const std::string& az, const std::string& column) {
    return Text("SELECT " + column + " FROM KVRRKAFZ WHERE KAFZ_AZ = '" + az + "'");
  }

  static std::filesystem::path dir_;
  static std::string location_;
  static std::int32_t db_;
  static Vehicle vehicle_;
};

std::filesystem::path ValuationRunTest::dir_;
std::string ValuationRunTest::location_;
std::int32_t ValuationRunTest::db_ = -1;
Vehicle ValuationRunTest::vehicle_;

const std::vector<std::string> kCatalogueRun = {
    "Kx_CompleteAzGrundwerte", "Kx_FillCdDataIntoAz", "Kx_MwstIntoAz",
    "Kx_GeneriereSerienaufbau", "Kx_EzlKmBewertung", "Kx_AvBewertung",
    "Kx_InstandListeBewertung", "Kx_AufbauBewertung", "Kx_BewVkEk",
    "Kx_SomoTexteIntoAz"};

TEST_F(ValuationRunTest, BatchValuationStoresTheFiguresOfTheCatalogueRow) {
  MakeCase("BEW1", false);
  ASSERT_EQ(Batch("BEW1", 0), RC_OK) << Protocol();
  EXPECT_EQ(Steps(), kCatalogueRun);
  EXPECT_EQ(RunCalls(), (std::vector<std::string>{"correction", "equipment", "repair-list", "condition"}));

  // The prices of the build year, by hand: the list new price net and gross
  // as the catalogue gives them, the basic value the selling price plus the
  // case's VAT (a passenger car is not calculated net).
  const double vat = KafzNumber("BEW1", "KAFZ_MWST_SATZ");
  EXPECT_GT(vat, 0);
  EXPECT_DOUBLE_EQ(KafzNumber("BEW1", "KAFZ_LNP_NET"), vehicle_.neupreis1);
  EXPECT_DOUBLE_EQ(KafzNumber("BEW1", "KAFZ_LNP"), vehicle_.neupreis1b);
  EXPECT_NEAR(KafzNumber("BEW1", "KAFZ_GRUNDWERT"), std::floor(vehicle_.vkpreis * (1 + vat / 100) * 100 + 0.5) / 100,
              0.001);
  EXPECT_EQ(KafzText("BEW1", "KAFZ_KZ_MWST_NP"), "S");
  EXPECT_GE(KafzNumber("BEW1", "KAFZ_MWST_SA_NP"), 0);
  EXPECT_EQ(KafzText("BEW1", "KAFZ_KZ_ANGEBRA"), " ");
  EXPECT_EQ(KafzText("BEW1", "KAFZ_KZ_VK_KO_M"), "A");
  EXPECT_EQ(KafzText("BEW1", "KAFZ_KZ_ANZ_D_M"), "A");
  // The last valuation, by the logged-on user, with initialised factors;
  // one price-history row of an opened case's valuation; the lock released.
  EXPECT_EQ(Row("SELECT KAIB_BENU_LBEW, KAIB_KB_KUE_LBE, KAIB_KZ_WF_INI FROM KVRRKAIB WHERE KAIB_AZ = 'BEW1'", "ntt"),
            (std::vector<std::string>{std::to_string(5.0), "MUE", "J"}));
  EXPECT_EQ(Number("SELECT count(*) FROM KVRRKAPH WHERE KAPH_AZ = 'BEW1' AND KAPH_KZ_AEP = 'NAB'"), 1);
  EXPECT_EQ(Number("SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'BEW1'"), -1);
}

TEST_F(ValuationRunTest, NewValuationRecomputesTheCorrectionFactorWithinItsBounds) {
  struct Case {
    const char* az;
    std::int16_t computed;
    double stored;
  };
  const Case cases[] = {{"NEU1", 65, 70}, {"NEU2", 140, 130}, {"NEU3", 112, 112}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.az);
    MakeCase(c.az, false);
    StandIns::calls.clear();
    StandIns::korrFaktor = c.computed;
    ASSERT_EQ(Batch(c.az, 1), RC_OK) << Protocol();
    EXPECT_EQ(KafzNumber(c.az, "KAFZ_KOR_FAK"), c.stored);
    EXPECT_EQ(KafzText(c.az, "KAFZ_KZ_KOR_F_M"), "A");
    EXPECT_EQ(Number(std::string("SELECT count(*) FROM KVRRKAPH WHERE KAPH_AZ = '") + c.az + "' AND KAPH_KZ_AEP = 'NEB'"),
              1);
  }
  EXPECT_EQ(Steps(), (std::vector<std::string>{
                         "Kx_CompleteAzGrundwerte", "Kx_FillCdDataIntoAz", "Kx_ResetKfmDaten", "Kx_MwstIntoAz",
                         "Kx_WerkPreisIntoAz", "Kx_SerienReifen50", "Kx_AnzAchsenIntoAz", "Kx_GeneriereSerienaufbau",
                         "Kx_EzlKmBewertung", "Kx_WbfInit", "Kx_AvBewertung", "Kx_InstandListeBewertung",
                         "Kx_AufbauBewertung", "Kx_BewVkEk", "Kx_CompleteAzAfterBew", "Kx_SomoTexteIntoAz"}));
  // The series tyres of a new valuation are valued from scratch; the
  // registration correction of a new valuation is computed without window.
  EXPECT_EQ(RunCalls(),
            (std::vector<std::string>{"series-tyres", "correction-new", "registration-dialog", "value-factors",
                                      "equipment", "repair-list", "correction-factors", "condition"}));
}

// A failing stage ends the run with its result: no later stage runs, the
// case is not written and so keeps no trace of the valuation.
TEST_F(ValuationRunTest, TheFirstFailedStageStopsTheRunAndNothingIsStored) {
  struct Case {
    const char* az;
    const char* standIn;  // the stand-in that fails, or unwired with RC_NOTWIRED
    RC result;
    const char* lastStage;
  };
  const Case cases[] = {
      {"STOP1", "correction", RC_FAIL, "Kx_EzlKmBewertung"},
      {"STOP2", "equipment", RC_NOMEM, "Kx_AvBewertung"},
      {"STOP3", "repair-list", RC_NOTWIRED, "Kx_InstandListeBewertung"},
      {"STOP4", "condition", RC_NOTWIRED, "Kx_BewVkEk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.az);
    MakeCase(c.az, false);
    StandIns::results.clear();
    StandIns::results[c.standIn] = c.result;
    EXPECT_EQ(Batch(c.az, 0), c.result);
    ASSERT_FALSE(kxb_LetzterLauf().empty());
    EXPECT_EQ(kxb_LetzterLauf().back().name, c.lastStage);
    EXPECT_EQ(kxb_LetzterLauf().back().rc, c.result);
    EXPECT_EQ(Number(std::string("SELECT count(*) FROM KVRRKAPH WHERE KAPH_AZ = '") + c.az + "'"), 0);
    EXPECT_EQ(Row(std::string("SELECT KAIB_BENU_LBEW FROM KVRRKAIB WHERE KAIB_AZ = '") + c.az + "'", "n"),
              std::vector<std::string>{"NULL"});
  }
}

TEST_F(ValuationRunTest, AnUnwiredOwnerFailsLoudlyInsteadOfAFigure) {
  MakeCase("WIRE1", false);
  kxb_Calls calls{};  // nothing of the run's owners wired
  kxb_Wire(calls);
  EXPECT_EQ(Batch("WIRE1", 0), RC_NOTWIRED);
  EXPECT_EQ(kxb_LetzterLauf().back().name, "Kx_EzlKmBewertung");
  EXPECT_EQ(KafzNumber("WIRE1", "KAFZ_GRUNDWERT"), 0);
}

TEST_F(ValuationRunTest, AManualCaseIsValuedWithoutAnySelectionWork) {
  MakeCase("MAN1", true);
  ASSERT_EQ(Batch("MAN1", 0), RC_OK) << Protocol();
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Kx_CompleteAzGrundwerte", "Kx_MwstIntoAz", "Kx_BewVkEk"}));
  EXPECT_EQ(RunCalls(), std::vector<std::string>{"condition"});
  EXPECT_EQ(Text("SELECT KAIB_KZ_WF_INI FROM KVRRKAIB WHERE KAIB_AZ = 'MAN1'"), "J");
}

TEST_F(ValuationRunTest, ARemoteCallValuationRefusesABuildYearPricedOnlyThroughThePreviousYear) {
  MakeCase("RCX7", false);
  const std::string where = " WHERE MDUB_FZA_MA = " + std::to_string(vehicle_.kind) +
                            " AND MDUB_HST = " + std::to_string(vehicle_.make) + " AND MDUB_HT_MA = " +
                            std::to_string(vehicle_.mainType) + " AND MDUB_UT_REF_TX = " +
                            std::to_string(vehicle_.subType) + " AND MDUB_BJ = " + std::to_string(3000 - vehicle_.year);
  (void)sqlc_UseDb(db_);
  ASSERT_EQ(sqlc_ExecImmediate(("UPDATE KVRRMDUB SET MDUB_VKPREIS = NULL" + where).c_str()), 0);
  const RC rc = Batch("RCX7", 0, 7);
  (void)sqlc_UseDb(db_);
  ASSERT_EQ(sqlc_ExecImmediate(("UPDATE KVRRMDUB SET MDUB_VKPREIS = " + std::to_string(vehicle_.vkpreis) + where).c_str()),
            0);
  EXPECT_EQ(rc, RC_KX_NOOWNPRICE);
  EXPECT_TRUE(StandIns::calls.empty());
  EXPECT_EQ(Number("SELECT count(*) FROM KVRRKAPH WHERE KAPH_AZ = 'RCX7'"), 0);
}

// The catalogue's rounding of a sales value to 25: the multiple of 50 at or
// below, plus 0, 25 or 50 by the rest (below 12.5, below 37.5, from 37.5).
double RoundTo25(double amount) {
  const double base = std::floor(amount / 50) * 50;
  const double rest = amount - base;
  return base + (rest < 12.5 ? 0 : rest < 37.5 ? 25 : 50);
}

TEST(RoundTo25Test, TheFiguresOfTheRuleHoldForTheProgramsRounding) {
  for (const double amount : {10012.40, 10012.50, 10037.49, 10037.50, 10049.99, 10000.00}) {
    EXPECT_EQ(Kxg_RundeBetragAktWaehrung(amount, 3), RoundTo25(amount)) << amount;
  }
  EXPECT_EQ(RoundTo25(10012.40), 10000);
  EXPECT_EQ(RoundTo25(10012.50), 10025);
}

TEST_F(ValuationRunTest, ABuildYearWithoutSellingPriceIsPricedFromThePreviousYear) {
  MakeCase("VOR1", false);
  const std::string keys = " WHERE MDUB_FZA_MA = " + std::to_string(vehicle_.kind) +
                           " AND MDUB_HST = " + std::to_string(vehicle_.make) + " AND MDUB_HT_MA = " +
                           std::to_string(vehicle_.mainType) + " AND MDUB_UT_REF_TX = " +
                           std::to_string(vehicle_.subType) + " AND MDUB_BJ = ";
  const std::string selected = keys + std::to_string(3000 - vehicle_.year);
  const double previousPrice = Number("SELECT MDUB_VKPREIS FROM KVRRMDUB" + keys + std::to_string(3001 - vehicle_.year));
  ASSERT_GT(previousPrice, 0);
  (void)sqlc_UseDb(db_);
  ASSERT_EQ(sqlc_ExecImmediate(("UPDATE KVRRMDUB SET MDUB_VKPREIS = NULL" + selected).c_str()), 0);
  const RC rc = Batch("VOR1", 0);
  (void)sqlc_UseDb(db_);
  ASSERT_EQ(sqlc_ExecImmediate(
                ("UPDATE KVRRMDUB SET MDUB_VKPREIS = " + std::to_string(vehicle_.vkpreis) + selected).c_str()),
            0);
  ASSERT_EQ(rc, RC_OK) << Protocol();
  // The previous year's selling price with VAT is the basic value, the
  // corrections ran for the previous year, the sales value is the basic
  // value rounded to 25, and the case keeps its own build year.
  const double vat = KafzNumber("VOR1", "KAFZ_MWST_SATZ");
  const double basic = std::floor(previousPrice * (1 + vat / 100) * 100 + 0.5) / 100;
  EXPECT_NEAR(KafzNumber("VOR1", "KAFZ_GRUNDWERT"), basic, 0.001);
  EXPECT_NEAR(KafzNumber("VOR1", "KAFZ_KVR_VK_KOR"), RoundTo25(basic), 0.001);
  EXPECT_EQ(KafzText("VOR1", "KAFZ_KZ_ANGEBRA"), "V");
  EXPECT_EQ(KafzText("VOR1", "KAFZ_KZ_VK_KO_M"), "A");
  EXPECT_EQ(Number("SELECT KAFH_BJ FROM KVRRKAFH WHERE KAFH_AZ = 'VOR1'"), 3000 - vehicle_.year);
  EXPECT_EQ(RunCalls(), (std::vector<std::string>{"correction", "equipment", "repair-list", "condition"}));
}

TEST_F(ValuationRunTest, ACaseThatDoesNotExistIsNeitherValuedNorWritten) {
  EXPECT_NE(Batch("GIBTSNICHT", 0), RC_OK);
  EXPECT_TRUE(StandIns::calls.empty());
  EXPECT_EQ(Number("SELECT count(*) FROM KVRRKAKT WHERE KAKT_AZ = 'GIBTSNICHT'"), 0);
}

}  // namespace

namespace {

// The identification checks and the vehicle tax on the same databases.
class IdentCheckTest : public ValuationRunTest {
 protected:
  void SetUp() override {
    ValuationRunTest::SetUp();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    bv_SetText(tree_->pData->KAKT_AZ, "OWN");
    bv_SetText(Kafh()->KAFH_AZ, "OWN");
    std::strcpy(cv2_szKdbCountry, "D  ");
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    cv2_lDbIdDisk = db_;
    ValuationRunTest::TearDown();
  }
  t_KVRRKAFH* Kafh() { return gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]); }
  static void Exec(const std::string& text) {
    (void)sqlc_UseDb(db_);
    ASSERT_EQ(sqlc_ExecImmediate(text.c_str()), 0) << text << ": " << sqlc_GetStatus()->message;
  }
  static std::string BoxTexts() {
    std::string text;
    for (const ui_BoxRecord& box : ui_BoxLog()) text += "[" + box.text + "]";
    return text;
  }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(IdentCheckTest, SevenOtherCasesWithTheNumberAreListedAsSixAndAnEllipsis) {
  const std::string vin = "WDUPLICATE0000017";
  for (int i = 1; i <= 7; ++i) {
    t_KVRRKAFH row;
    (void)sql_KVRRKAFH_Init(&row);
    bv_SetText(row.KAFH_AZ, "D" + std::to_string(i));
    bv_SetText(row.KAFH_FZ_IDENT, vin);
    row.KAFH_FZ_IDENT_ind = 0;
    ASSERT_EQ(sql_KVRRKAFH_Insert(db_, &row), RC_OK);
  }
  String list;
  ASSERT_EQ(kxb_SucheFzIdentDoppelt(tree_, String(vin), &list), RC_OK);
  EXPECT_EQ(list.Std(), "D1, D2, D3, D4, D5, D6, ...");

  t_KxbFzIdent in;
  in.vin = String(vin);
  ui_ScriptBoxAnswer(BOXRET_NO);
  EXPECT_EQ(kxb_CheckFzIdent(tree_, nullptr, in), 1) << BoxTexts();
  ui_ScriptBoxAnswer(BOXRET_YES);
  EXPECT_EQ(kxb_CheckFzIdent(tree_, nullptr, in), 0) << BoxTexts();
  Exec("DELETE FROM KVRRKAFH WHERE KAFH_AZ LIKE 'D%'");
}

TEST_F(IdentCheckTest, ADatabaseErrorInTheDuplicateSearchIsRefusedNotPassed) {
  t_KxbFzIdent in;
  in.vin = String("WNODATABASE000017");
  cv2_lDbIdDisk = 999;  // no such connection
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(kxb_CheckFzIdent(tree_, nullptr, in), 1);
  ASSERT_FALSE(ui_BoxLog().empty());
  EXPECT_EQ(ui_BoxLog().front().kind, BoxKind::Error);
  EXPECT_EQ(ui_BoxLog().front().style, BOX_OK);
}

TEST_F(IdentCheckTest, TheLengthCannotBeAcceptedAndAnEmptyNumberFailsOnlyThere) {
  struct Case {
    const char* vin;
    const char* make;
    std::size_t boxes;
    std::uint8_t result;
  };
  const Case cases[] = {
      {"", "", 1, 1},                    // only the length
      {"WSHORT0000000016", "", 1, 1},    // no other case; length refused
      {"WSHORT0000000016", "285", 2, 1}, // the code check (3) and the length
      {"WEXACT00000000017", "", 0, 0},   // passes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vin);
    ui_ClearBoxLog();
    ui_ClearBoxScript();  // each box takes its default: a question accepts
    t_KxbFzIdent in;
    in.vin = String(c.vin);
    in.makeCode = String(c.make);
    EXPECT_EQ(kxb_CheckFzIdent(tree_, nullptr, in), c.result) << BoxTexts();
    EXPECT_EQ(ui_BoxLog().size(), c.boxes) << BoxTexts();
    if (!ui_BoxLog().empty()) EXPECT_EQ(ui_BoxLog().back().style, c.result ? BOX_OK : BOX_YES_NO | BOX_DEF_YES);
  }
}

TEST_F(IdentCheckTest, TheCodesOfTheNumberAreCheckedAgainstTheReferenceTables) {
  Exec("INSERT INTO KVRRRFKT VALUES (1, 'K285', 'T1', 1, 'J', 'VTK1', NULL)");
  Exec("INSERT INTO KVRRRFIL VALUES (1, 285, '~1', 'Werk')");
  Exec("INSERT INTO KVRRRFIT VALUES (1, 285, '~2', 'ABC', 'VTK1', 'Typ')");
  Exec("INSERT INTO KVRRRFIJ VALUES (1, 285, '~3', 2018, 1)");
  t_KxbFzIdent in;
  in.makeCode = String("285");
  in.kbaHst = String("K285");
  in.kbaTyp = String("T1");
  in.buildYear = 2019;
  struct Case {
    const char* vin;
    RC result;
  };
  const Case cases[] = {
      {"WAAAAA~1~2~300001", RC_OK},
      {"WAAAAA~9~2~300001", RC_FAIL},        // plant code unknown
      {"WAAAAA~1~9~300001", RC_KX_VINTYPE},  // type code unknown for the type key
      {"WAAAAA~1~2~900001", RC_KX_VINYEAR},  // no year code
      {"WAAAAA~1~2~3001", RC_FAIL},          // not 17 characters
  };
  for (const Case& c : cases) EXPECT_EQ(kxb_CheckFzIdentCodes(in, String(c.vin)), c.result) << c.vin;
  in.buildYear = 2017;  // the year code's build year lies after the one shown
  EXPECT_EQ(kxb_CheckFzIdentCodes(in, String("WAAAAA~1~2~300001")), RC_KX_VINYEAR);
  in.makeCode = String("286");  // another make: no code check
  EXPECT_EQ(kxb_CheckFzIdentCodes(in, String("x")), RC_OK);
}

TEST_F(IdentCheckTest, TaxClassOfTheBodyTypeCode) {
  const struct {
    const char* code;
    double taxClass;
  } cases[] = {{"35", 35}, {"02", 2}, {"A0", -360}, {"AB", -360}, {"5A", -185}, {"Z", -1260}};
  for (const auto& c : cases) EXPECT_EQ(kxb_SteuerEinteilung(c.code), c.taxClass) << c.code;
}

TEST_F(IdentCheckTest, VehicleTaxForTheStartedHundredsOfTheCubicCapacity) {
  struct Case {
    const char* bauart;
    const char* fuel;
    std::int32_t ccm;
    double rate;    // -1: NULL
    double amount;  // -1: NULL
  };
  // The generated tax table: class 2 ("Euro 5") petrol 2.00, diesel 9.50.
  const Case cases[] = {
      {"LIM02", "B", 1600, 2.00, 32.00},
      {"LIM02", "B", 1601, 2.00, 34.00},
      {"LIM02", "D", 1995, 9.50, 190.00},
      {"LIM99", "B", 1600, -1, -1},  // no row for the class: no tax, no stale rate
      {"", "B", 1600, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bauart);
    t_KVRRKAFH* kafh = Kafh();
    kafh->KAFH_FZA_MA_2 = 5;
    bv_SetText(kafh->KAFH_BAUART, c.bauart);
    kafh->KAFH_BAUART_ind = c.bauart[0] != '\0' ? 0 : -1;
    bv_SetText(kafh->KAFH_KA_KUERZEL, c.fuel);
    kafh->KAFH_KA_KUERZEL_ind = 0;
    kafh->KAFH_CCM = c.ccm;
    kafh->KAFH_CCM_ind = 0;
    kafh->KAFH_STEU_SATZ = 7.77;  // an earlier vehicle's rate
    kafh->KAFH_STEU_SATZ_ind = 0;
    kxb_KfzSteuerIntoAz(tree_);
    EXPECT_EQ(kafh->KAFH_STEU_SATZ_ind == 0 ? kafh->KAFH_STEU_SATZ : -1, c.rate);
    EXPECT_NEAR(kafh->KAFH_STEU_BETR_ind == 0 ? kafh->KAFH_STEU_BETR : -1, c.amount, 0.001);
    EXPECT_EQ(kafh->KAFH_STEU_BENN_ind == 0, c.rate >= 0);
  }
}

}  // namespace

namespace {

// The after-sub-dialog step and the type change on a new case in memory.
class AfterDialogTest : public ValuationRunTest {
 protected:
  void SetUp() override {
    ValuationRunTest::SetUp();
    dialog_ = std::make_unique<c_DLG_KXIDEN01>(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 1, nullptr, 0);
    ASSERT_EQ(dialog_->nRc, RC_OK);
    ASSERT_NE(dialog_->pNdAz, nullptr);
  }
  void TearDown() override {
    dialog_.reset();
    ValuationRunTest::TearDown();
  }
  t_KVRRKAFZ* Kafz() { return gz_Row<t_KVRRKAFZ>(dialog_->pNdAz->pHeads[GZ_KVRRKAFZ]); }
  std::size_t Rows(std::uint16_t head) {
    std::size_t n = 0;
    for (const t_NdKVRRTab* node = dialog_->pNdAz->pHeads[head]; node != nullptr; node = node->pNext) ++n;
    return n;
  }
  void AddRow(std::uint16_t head, std::size_t size) {
    ASSERT_NE(sql_AZAddNode(&dialog_->pNdAz->pHeads[head], GZ_NODE_SIZE, size), nullptr);
  }
  std::unique_ptr<c_DLG_KXIDEN01> dialog_;
};

TEST_F(AfterDialogTest, ConfirmedSubDialogsRunTheirStagesAgain) {
  struct Case {
    std::uint16_t button;
    const char* korrMark;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {KXID_PB_IDEN01_FZG, "M", {}},  // a factor entered by hand: nothing computed again
      {KXID_PB_IDEN01_FZG, "A", {"correction-factors", "condition"}},
      {KXID_PB_IDEN01_AUS, "A", {"condition"}},
      {KXID_PB_IDEN01_PREIS, "A", {"equipment", "condition"}},
      {KXID_PB_IDEN01_OK, "A", {}},  // no sub-dialog: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    StandIns::calls.clear();
    std::strcpy(Kafz()->KAFZ_KZ_KOR_F_M, c.korrMark);
    EXPECT_EQ(dialog_->Kx_AfterDialogOk(c.button), RC_OK);
    EXPECT_EQ(StandIns::calls, c.calls);
  }
  // The price dialog marks the sales-value correction manual even when
  // the price did not change, and the sales value is the rounded basic value.
  Kafz()->KAFZ_GRUNDWERT = 10012.40;
  Kafz()->KAFZ_RWE_SERIE = 0;
  std::strcpy(Kafz()->KAFZ_KZ_VK_KO_M, "A");
  ASSERT_EQ(dialog_->Kx_AfterDialogOk(KXID_PB_IDEN01_PREIS), RC_OK);
  EXPECT_STREQ(Kafz()->KAFZ_KZ_VK_KO_M, "M");
  EXPECT_EQ(Kafz()->KAFZ_KVR_VK_KOR, 10000);
  // A failed stage is the result of the step.
  StandIns::results["equipment"] = RC_NOMEM;
  EXPECT_EQ(dialog_->Kx_AfterDialogOk(KXID_PB_IDEN01_PREIS), RC_NOMEM);
}

TEST_F(AfterDialogTest, ATypeChangeDeletesWhatTheOldTypeLeavesInvalid) {
  struct Case {
    const char* name;
    bool make;
    bool subType;
    std::size_t inspections;
    std::size_t equipment;
  };
  const Case cases[] = {
      {"make (and with it the sub type)", true, true, 0, 0},
      {"sub type", false, true, 1, 0},
      {"nothing", false, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gz_AZDelList(dialog_->pNdAz, GZ_KVRRKAIL, 0);
    gz_AZDelList(dialog_->pNdAz, GZ_KVRRKAAV, 0);
    AddRow(GZ_KVRRKAIL, sizeof(t_KVRRKAIL));
    AddRow(GZ_KVRRKAAV, sizeof(t_KVRRKAAV));
    AddRow(GZ_KVRRKAWF, sizeof(t_KVRRKAWF));
    dialog_->DecStart = dialog_->DecAkt;
    if (c.make) dialog_->DecAkt.key.make = static_cast<std::int16_t>(dialog_->DecStart.key.make + 1);
    if (c.subType) dialog_->DecAkt.key.subType = static_cast<std::int16_t>(dialog_->DecStart.key.subType + 1);
    c_KxTypEvt::DelAzDaten(*dialog_);
    EXPECT_EQ(Rows(GZ_KVRRKAIL), c.inspections);
    EXPECT_EQ(Rows(GZ_KVRRKAAV), c.equipment);
    EXPECT_EQ(Rows(GZ_KVRRKAWF), 0u);  // the value factors go with every change check
  }
}

TEST_F(AfterDialogTest, PendingSubDialogsAreNamedByTheirButtonsCaptions) {
  std::string error;
  ASSERT_TRUE(ui_LoadResources(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  ASSERT_EQ(dialog_->Kx_CreateMaske(), RC_OK);
  dialog_->BestaetigteDialoge.Init(false);
  EXPECT_EQ(dialog_->Kx_PruefeOffeneDialoge(), 0);
  EXPECT_TRUE(ui_BoxLog().empty());
  dialog_->BestaetigteDialoge.Init(true);
  dialog_->BestaetigteDialoge.Confirm(98);
  EXPECT_EQ(dialog_->Kx_PruefeOffeneDialoge(), 99);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog().front().style, BOX_OK);
  utc_String expected;
  (void)expected.PrintfRes(4480, 46, "\nFahrzeugdaten\nAusstattung\nZustand");
  EXPECT_EQ(ui_BoxLog().front().text, expected.Std());
}

// The case of an earlier forecast, opened again: the dialog works on a copy
// and the list's entry keeps its own case.
RC ExportBj(const t_NdKVRRKAKT* tree, std::string* text) {
  *text = std::to_string(gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH])->KAFH_BJ);
  return RC_OK;
}
RC ImportBj(const std::string& text, t_NdKVRRKAKT** tree) {
  const RC rc = sql_AZAllocStruct(tree, GZ_APP_USED, 1);
  if (rc == RC_OK) gz_Row<t_KVRRKAFH>((*tree)->pHeads[GZ_KVRRKAFH])->KAFH_BJ = std::atoi(text.c_str());
  return rc;
}

TEST_F(AfterDialogTest, AnEarlierForecastOpensAsACopyAndTheListKeepsItsCase) {
  Kx_SetNvxAzText({&ExportBj, &ImportBj});
  dialog_->pPreviousNvx = std::make_shared<c_PreviousNVX>(db_, 5, true);
  t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(dialog_->pNdAz->pHeads[GZ_KVRRKAFH]);
  for (const std::int16_t bj : {990, 985}) {
    kafh->KAFH_BJ = bj;
    ASSERT_EQ(dialog_->pPreviousNvx->Add(dialog_->pNdAz, c_KX_Nvx_Vorgabe()), RC_OK);
  }
  dialog_->Maske.Add(KXID_CO_IDEN01_NVX_PREV, KXK_COMBO);  // the residual-value mode's combo box
  dialog_->Maske.SetEntries(KXID_CO_IDEN01_NVX_PREV, {String("1:"), String("2:")}, 1);
  ASSERT_EQ(dialog_->Kx_LadeFrueherePrognose(), RC_OK);
  const c_NvxAltPrognose* older = dialog_->pPreviousNvx->Eintrag(1);
  ASSERT_NE(dialog_->pNdAz, older->tree);
  EXPECT_EQ(gz_Row<t_KVRRKAFH>(dialog_->pNdAz->pHeads[GZ_KVRRKAFH])->KAFH_BJ, 990);
  gz_Row<t_KVRRKAFH>(dialog_->pNdAz->pHeads[GZ_KVRRKAFH])->KAFH_BJ = 1;
  EXPECT_EQ(gz_Row<t_KVRRKAFH>(older->tree->pHeads[GZ_KVRRKAFH])->KAFH_BJ, 990);
  // Opening the other one replaces the first copy (freed with its handle).
  dialog_->Maske.Add(KXID_CO_IDEN01_NVX_PREV, KXK_COMBO);
  dialog_->Maske.SetEntries(KXID_CO_IDEN01_NVX_PREV, {String("1:"), String("2:")}, 0);
  ASSERT_EQ(dialog_->Kx_LadeFrueherePrognose(), RC_OK);
  EXPECT_EQ(gz_Row<t_KVRRKAFH>(dialog_->pNdAz->pHeads[GZ_KVRRKAFH])->KAFH_BJ, 985);
  // A position that names no entry changes nothing.
  t_NdKVRRKAKT* current = dialog_->pNdAz;
  dialog_->Maske.SetEntries(KXID_CO_IDEN01_NVX_PREV, {String("1:")}, -1);
  EXPECT_EQ(dialog_->Kx_LadeFrueherePrognose(), RC_OK);
  EXPECT_EQ(dialog_->pNdAz, current);
  dialog_.reset();
  Kx_SetNvxAzText({nullptr, nullptr});
}

}  // namespace
