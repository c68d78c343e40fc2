// The demo catalogue's vehicles on the valuation's main road: a new
// valuation of a demo car and of a demo van passes the series-tyre stage
// with the real condition valuation and gives the catalogue's standard
// tyres; the van, not being a truck, never reaches the truck-body stage
// (left unwired here, as in the program); the demo installation's made-up
// cases are valued the same way; and the seal programme's first stage is
// given to cars and vans of the catalogue, not to motorcycles.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "demo/cat_vehicles.h"
#include "demo/demo_cases.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tests/vehicle/kxiden01_fixture.h"
#include "valuation/c_reifenbewertung.h"
#include "valuation/c_zustandbewertung.h"
#include "valuation/kxgts_daten.h"
#include "valuation/kxgts_kriterien.h"
#include "vehicle/kxiden01b_run.h"

namespace {

class DemoValuationRun : public Kxiden01Test {
 protected:
  void SetUp() override {
    Kxiden01Test::SetUp();
    std::snprintf(cv2_szKdbCountry, sizeof cv2_szKdbCountry, "D  ");
    // The fixture's stand-ins, with the condition valuation and its tyre
    // stages real and the truck-body stage unwired.
    kxb_Calls run = StandInRun();
    run.aufbauten = nullptr;
    run.zustandBewertung = &Kx_ZustandBewertungLauf;
    run.serienReifen = &Kx_SerienReifenLauf;
    run.achsNormierung = &c_Reifenbewertung::NormiereAchsen;
    run.gtsSiegel = &Kx_GtsSiegelBewerten;
    kxb_Wire(run);
  }

  // The first valued build year of the kind in the catalogue: make, main
  // type, sub type, build-year code and standard tyre.
  struct Type {
    int make = 0, mainType = 0, subType = 0, year = 0, tyre = 0;
  };
  static Type FirstOfKind(int kind) {
    const std::string key =
        Text("SELECT MDUB_HST || '/' || MDUB_HT_MA || '/' || MDUB_UT_REF_TX || '/' || MDUB_BJ || '/' || "
             "MDUB_MREI_LNR FROM KVRRMDUB WHERE MDUB_FZA_MA = " +
             std::to_string(kind) +
             " AND MDUB_KZ_BEWERT = 'J' AND MDUB_VKPREIS IS NOT NULL AND MDUB_MREI_LNR IS NOT NULL "
             "ORDER BY MDUB_HST, MDUB_HT_MA, MDUB_UT_REF_TX, MDUB_BJ");
    Type t;
    EXPECT_EQ(std::sscanf(key.c_str(), "%d/%d/%d/%d/%d", &t.make, &t.mainType, &t.subType, &t.year, &t.tyre), 5)
        << key;
    return t;
  }
  // A stored case of the type, in pre-stock, without tyre rows.
  static void MakeCase(const char* az, int kind, const Type& t) {
    c_Az handle(nullptr, c_Az::MODE_NEW, String(), nullptr, 0);
    ASSERT_EQ(handle.GetResult(), RC_OK);
    handle.SetAzName(String(az));
    t_NdKVRRKAKT* tree = handle.GetAz();
    gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 1;
    t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
    kafh->KAFH_FZA_MA = kafh->KAFH_FZA_MA_2 = static_cast<std::int8_t>(kind);
    kafh->KAFH_HST = static_cast<std::int16_t>(t.make);
    kafh->KAFH_HT_MA = kafh->KAFH_HT_MA_2 = static_cast<std::int16_t>(t.mainType);
    kafh->KAFH_UT_REF_TX = static_cast<std::int16_t>(t.subType);
    kafh->KAFH_BJ = static_cast<std::int16_t>(t.year);
    kafh->KAFH_BJ_ind = 0;
    sqlt_DtInit(kafh->KAFH_ERSTZUL, DT_RANGE_YYDD);
    sqlt_DtSet(kafh->KAFH_ERSTZUL, DT_YY, static_cast<std::int16_t>(3000 - t.year));
    sqlt_DtSet(kafh->KAFH_ERSTZUL, DT_MO, 3);
    kafh->KAFH_ERSTZUL_ind = 0;
    ASSERT_EQ(handle.WriteDb(0), RC_OK);
  }
  static std::string Steps() {
    std::string text;
    for (const kxb_Schritt& step : kxb_LetzterLauf()) text += step.name + "=" + std::to_string(step.rc) + " ";
    return text;
  }
};

TEST_F(DemoValuationRun, CarsAndVansGetTheirSeriesTyresWithoutTheTruckBodyStage) {
  const struct {
    const char* az;
    int kind;
  } cases[] = {{"DEMO-PKW", kCatKindCar}, {"DEMO-TRANS", kCatKindVan}};
  for (const auto& c : cases) {
    const Type t = FirstOfKind(c.kind);
    ASSERT_GT(t.tyre, 0) << c.az;
    MakeCase(c.az, c.kind, t);
    {
      c_DLG_KXIDEN01 dialog(nullptr, c_DLG_KXIDEN01::AZ_OFFEN, String(c.az), 1, nullptr, 0);
      ASSERT_EQ(dialog.Kx_BatchBewertungAz(1), RC_OK) << c.az << ": " << Steps() << ut_GetLastErrorText();
    }
    const std::string steps = Steps();
    EXPECT_NE(steps.find("Kx_SerienReifen50=0 "), std::string::npos) << c.az << ": " << steps;
    EXPECT_NE(steps.find("Kx_AufbauBewertung=0 "), std::string::npos) << c.az << ": " << steps;
    // The series tyres are the catalogue's standard tyre on both axles.
    const std::string rows = " FROM KVRRKARE WHERE KARE_AZ = '" + std::string(c.az) + "'";
    EXPECT_EQ(Text("SELECT count(*)" + rows + " AND KARE_LNR_ACHSE IN (1, 2) AND KARE_MREI_LNR = " +
                   std::to_string(t.tyre)),
              "2")
        << c.az;
    EXPECT_EQ(Text("SELECT count(*)" + rows + " AND KARE_MREI_LNR <> " + std::to_string(t.tyre) +
                   " AND KARE_LNR_ACHSE IN (1, 2)"),
              "0")
        << c.az;
  }
}

// The made-up cases of the demo installation name their catalogue vehicle:
// the first demo car and the first demo van in pre-stock whose build year
// the catalogue values get their series tyres in a new valuation.
TEST_F(DemoValuationRun, DemoCasesAreValuedWithTheirSeriesTyres) {
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  ASSERT_EQ(demo_FillCases(db_, 40), RC_OK);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  for (const int kind : {kCatKindCar, kCatKindVan}) {
    const std::string pick =
        "SELECT f.KAFH_AZ || '/' || d.MDUB_MREI_LNR FROM KVRRKAFH f, KVRRMDUB d, KVRRKAIB i WHERE f.KAFH_FZA_MA = " +
        std::to_string(kind) + " AND i.KAIB_AZ = f.KAFH_AZ AND i.KAIB_STATUS_KX = 1" +
        " AND d.MDUB_FZA_MA = f.KAFH_FZA_MA AND d.MDUB_HST = f.KAFH_HST AND d.MDUB_HT_MA = f.KAFH_HT_MA "
        "AND d.MDUB_UT_REF_TX = f.KAFH_UT_REF_TX AND d.MDUB_BJ = f.KAFH_BJ AND d.MDUB_KZ_BEWERT = 'J' "
        "AND d.MDUB_VKPREIS IS NOT NULL AND f.KAFH_AZ LIKE 'D%' ORDER BY f.KAFH_AZ";
    const std::string found = Text(pick);
    const std::size_t slash = found.find('/');
    ASSERT_NE(slash, std::string::npos) << "no demo case of kind " << kind;
    const std::string az = found.substr(0, slash);
    const std::string tyre = found.substr(slash + 1);
    {
      c_DLG_KXIDEN01 dialog(nullptr, c_DLG_KXIDEN01::AZ_OFFEN, String(az), 1, nullptr, 0);
      ASSERT_EQ(dialog.Kx_BatchBewertungAz(1), RC_OK) << az << ": " << Steps() << ut_GetLastErrorText();
    }
    EXPECT_NE(Steps().find("Kx_SerienReifen50=0 "), std::string::npos) << az << ": " << Steps();
    EXPECT_EQ(Text("SELECT count(*) FROM KVRRKARE WHERE KARE_AZ = '" + az +
                   "' AND KARE_LNR_ACHSE IN (1, 2) AND KARE_MREI_LNR = " + tyre),
              "2")
        << az;
  }
}

// The programme's first stage: a vehicle in stock, first registered a
// year ago, 30,000 km, no accident: given to cars and vans, not to
// motorcycles.
TEST_F(DemoValuationRun, TheSealStageFollowsTheCatalogueKinds) {
  const struct {
    const char* id;
    int kind;
    bool seal;
  } cases[] = {{"car", kCatKindCar, true}, {"van", kCatKindVan, true}, {"motorcycle", kCatKindMotorcycle, false}};
  for (const auto& c : cases) {
    t_NdKVRRKAKT* tree = nullptr;
    ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_PARTS_ALL, 1), RC_OK);
    t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
    kafh->KAFH_FZA_MA = kafh->KAFH_FZA_MA_2 = static_cast<std::int8_t>(c.kind);
    t_DateTime now;
    sqlt_DtNow(now, DT_RANGE_YYDD);
    sqlt_DtInit(kafh->KAFH_ERSTZUL, DT_RANGE_YYDD);
    sqlt_DtSet(kafh->KAFH_ERSTZUL, DT_YY, static_cast<std::int16_t>(sqlt_DtGet(now, DT_YY) - 1));
    sqlt_DtSet(kafh->KAFH_ERSTZUL, DT_MO, static_cast<std::int16_t>(sqlt_DtGet(now, DT_MO)));
    kafh->KAFH_ERSTZUL_ind = 0;
    kafh->KAFH_KM_GESCH = 30000;
    kafh->KAFH_KM_GESCH_ind = 0;
    std::strcpy(gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ])->KAFZ_KZ_UNF, "N");
    t_KVRRKAIB* kaib = gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]);
    kaib->KAIB_STATUS_KX = 2;
    kaib->KAIB_SIEGEL_STU_ind = -1;
    EXPECT_EQ(Kx_GtsSiegelBewerten(tree), RC_OK) << c.id;
    EXPECT_EQ(Kxg_HasSiegelStufe(1, tree), c.seal) << c.id;
    gz_AZDelAZMemNode(tree, 0);
  }
}

}  // namespace
