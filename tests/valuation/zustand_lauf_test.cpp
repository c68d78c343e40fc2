// The condition valuation on the main road: a stored catalogue case with
// two tyre rows of its own is valued by the case dialog's batch run with
// the real condition valuation wired in (the other stages stand in); the
// figures saved with the case are checked against a hand computation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkare.h"
#include "tests/vehicle/kxiden01_fixture.h"
#include "valuation/c_achsreifen.h"
#include "valuation/c_reifenbewertung.h"
#include "valuation/c_zustandbewertung.h"
#include "vehicle/kxiden01b_run.h"

namespace {

RC Ok(t_NdKVRRKAKT*) { return RC_OK; }

// The stages around the condition valuation stand in; the correction
// stage takes the basic value as the corrected price.
void WireRun() {
  kxb_Calls run{};
  run.avBewertung = [](t_NdKVRRKAKT*, Window*, int, std::int16_t) { return RC_OK; };
  run.avAutoSelekt = [](t_NdKVRRKAKT*, Window*, std::int16_t) { return RC_OK; };
  run.instandListe = [](t_NdKVRRKAKT*, Window*, int) { return RC_OK; };
  run.aufbauten = [](t_NdKVRRKAKT*, int) { return RC_OK; };
  run.serienaufbauBewerten = [](t_NdKVRRKAKT*, std::uint8_t, const t_KVRRMDUB*) { return RC_OK; };
  run.zustandBewertung = &Kx_ZustandBewertungLauf;
  run.serienReifen = &Kx_SerienReifenLauf;
  run.achsNormierung = &c_Reifenbewertung::NormiereAchsen;
  run.gtsSiegel = &Ok;
  run.ezkNeubewertung = [](t_NdKVRRKAKT*, const kxb_MdubRows&) { return RC_OK; };
  run.ezkKorrektur = [](t_NdKVRRKAKT* tree, const kxb_MdubRows&, bool) {
    t_KVRRKAFZ* kafz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
    kafz->KAFZ_KVR_VK_KOR = kafz->KAFZ_GRUNDWERT;
    return RC_OK;
  };
  run.ezkAutoKm = [](t_NdKVRRKAKT*, const t_KVRRMDUB*, bool* needsEntry) {
    *needsEntry = false;
    return RC_OK;
  };
  run.ezkEzlPruefung = [](t_NdKVRRKAKT*, bool* deviation) {
    *deviation = false;
    return RC_OK;
  };
  run.ezkDialog = [](t_NdKVRRKAKT*, Window*, int, int) { return RC_OK; };
  run.kmkDialog = [](t_NdKVRRKAKT*, Window*, int, bool) { return RC_OK; };
  run.preisDialog = [](t_NdKVRRKAKT*, Window*, bool) { return RC_OK; };
  run.plausiPruefung = &Ok;
  run.dmsDateien = &Ok;
  run.labelOption = [](bool* active) {
    *active = false;
    return RC_OK;
  };
  kxb_Wire(run);
  az_Calls az{};
  az.conditionValuation = &Kx_ZustandBewertungLauf;
  az.valueFactors = [](t_NdKVRRKAKT*, Window*) { return RC_OK; };
  az.korrFaktoren = [](const t_KVRRKAFH*, std::int16_t* factor) {
    *factor = 100;
    return RC_OK;
  };
  az_Wire(az);
}

class ZustandLaufTest : public Kxiden01Test {
 protected:
  void SetUp() override {
    cv2_lDbIdDisk = cv2_lDbIdCd1 = db_;
    cv2_nCurrentUser = 5;
    std::snprintf(cv2_szKdbCountry, sizeof cv2_szKdbCountry, "D  ");
    gz_Calls calls{};
    calls.sysLog = [](std::int16_t, const char*, const std::string&) { return RC_OK; };
    calls.businesses = []() -> std::int16_t { return 1; };
    calls.branchExchangeActive = [](std::int16_t) -> std::int16_t { return 0; };
    calls.ownMasterNumber = []() -> const char* { return "STAMM01"; };
    gz_Wire(calls);
    WireRun();
  }

  static double Number(const std::string& query) { return std::atof(Text(query).c_str()); }
};

// Catalogue tyre 501 (8 mm, 85 net) on axles 1 and 2, both half worn at
// 5.00 mm: 2 x 85 net, with the case's VAT. The car's series tyres are
// four of the same catalogue tyre (its sub type's standard tyre), which
// the basic value holds half worn: 4 x 85 x 50 % = 170 net, deducted, so
// the tyres change nothing. No margin factors: purchase value = sale value.
TEST_F(ZustandLaufTest, BatchRunValuesTheConditionAndSavesTheFigures) {
  // A case of the first passenger car of the catalogue with a price; its
  // standard tyre is catalogue tyre 501.
  const std::string key = Text(
      "SELECT MDUB_HST || '/' || MDUB_HT_MA || '/' || MDUB_UT_REF_TX || '/' || MDUB_BJ FROM KVRRMDUB "
      "WHERE MDUB_FZA_MA = 5 AND MDUB_KZ_BEWERT = 'J' AND MDUB_VKPREIS IS NOT NULL "
      "ORDER BY MDUB_HST, MDUB_HT_MA, MDUB_UT_REF_TX, MDUB_BJ");
  int make = 0, mainType = 0, subType = 0, year = 0;
  ASSERT_EQ(std::sscanf(key.c_str(), "%d/%d/%d/%d", &make, &mainType, &subType, &year), 4) << key;
  ASSERT_EQ(Text("SELECT MDUB_MREI_LNR || '/' || MDUB_ANZ_REI FROM KVRRMDUB WHERE MDUB_FZA_MA = 5 AND MDUB_HST = " +
                 std::to_string(make) + " AND MDUB_HT_MA = " + std::to_string(mainType) +
                 " AND MDUB_UT_REF_TX = " + std::to_string(subType) + " AND MDUB_BJ = " + std::to_string(year)),
            "501/4");
  {
    c_Az handle(nullptr, c_Az::MODE_NEW, String(), nullptr, 0);
    ASSERT_EQ(handle.GetResult(), RC_OK);
    handle.SetAzName(String("ZUSLAUF"));
    t_NdKVRRKAKT* tree = handle.GetAz();
    gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 1;
    t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
    kafh->KAFH_FZA_MA = kafh->KAFH_FZA_MA_2 = 5;
    kafh->KAFH_HST = static_cast<std::int16_t>(make);
    kafh->KAFH_HT_MA = kafh->KAFH_HT_MA_2 = static_cast<std::int16_t>(mainType);
    kafh->KAFH_UT_REF_TX = static_cast<std::int16_t>(subType);
    kafh->KAFH_BJ = static_cast<std::int16_t>(year);
    kafh->KAFH_BJ_ind = 0;
    sqlt_DtInit(kafh->KAFH_ERSTZUL, DT_RANGE_YYDD);
    sqlt_DtSet(kafh->KAFH_ERSTZUL, DT_YY, static_cast<std::int16_t>(3000 - year));
    sqlt_DtSet(kafh->KAFH_ERSTZUL, DT_MO, 3);
    kafh->KAFH_ERSTZUL_ind = 0;
    std::strcpy(gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ])->KAFZ_KZ_REIFEN, "M");
    for (const std::int8_t axle : {1, 2}) {
      t_KVRRKARE row;
      (void)sql_KVRRKARE_Init(&row);
      std::strcpy(row.KARE_AZ, "ZUSLAUF");
      row.KARE_LNR_ACHSE = axle;
      row.KARE_MREI_LNR = 501;
      row.KARE_PROFILTIEF = 8;
      std::strcpy(row.KARE_KZ_REI_M, "A");
      std::strcpy(row.KARE_GESCHW, "H");
      std::strcpy(row.KARE_KZ_TRAG_DR, " ");
      t_ReifenPositionen p;
      p.pos[0] = {500, 0};
      p.pos[1] = {500, 0};
      (void)c_AchsReifen(&row).SchreibePositionen("M", &p, 8);
      ASSERT_NE(gz_AZAppend(tree, GZ_KVRRKARE, &row), nullptr);
    }
    ASSERT_EQ(handle.WriteDb(0), RC_OK);
  }
  {
    c_DLG_KXIDEN01 dialog(nullptr, c_DLG_KXIDEN01::AZ_OFFEN, String("ZUSLAUF"), 1, nullptr, 0);
    ASSERT_EQ(dialog.Kx_BatchBewertungAz(0), RC_OK) << ut_GetLastErrorText();
  }
  const std::string where = " FROM KVRRKAFZ WHERE KAFZ_AZ = 'ZUSLAUF'";
  const double base = Number("SELECT KAFZ_GRUNDWERT" + where);
  const double vat = Number("SELECT KAFZ_MWST_SATZ" + where);
  ASSERT_GT(base, 0);
  ASSERT_GT(vat, 0);
  const double tyres = std::floor(2 * 85 * (100 + vat) / 100 + 0.5);
  EXPECT_DOUBLE_EQ(Number("SELECT KAFZ_RWE_GESAMT" + where), tyres);
  EXPECT_DOUBLE_EQ(Number("SELECT KAFZ_RWE_MONT" + where), tyres);
  const double series = std::floor(4 * 85 * 0.5 * (100 + vat) / 100 + 0.5);
  EXPECT_DOUBLE_EQ(Number("SELECT KAFZ_RWE_SERIE" + where), series);
  EXPECT_EQ(Number("SELECT count(*)" + where + " AND KAFZ_RWE_NMONT IS NULL"), 1);
  const double vk = std::floor(base + tyres - series + 0.5);
  EXPECT_DOUBLE_EQ(Number("SELECT KAFZ_VWE_END_LB" + where), vk);
  EXPECT_DOUBLE_EQ(Number("SELECT KAFZ_EWE_END_LB" + where), vk);
  EXPECT_EQ(Text("SELECT KAFZ_KZ_STEU" + where), "D");
  EXPECT_EQ(Number("SELECT count(*) FROM KVRRKARE WHERE KARE_AZ = 'ZUSLAUF'"), 2);
}

}  // namespace
