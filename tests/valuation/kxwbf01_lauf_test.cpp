// The case dialog's valuation run with the value factors initialised for
// real (both backends): a new case of the catalogue is identified and saved
// with OK; the stored case holds the standard factors for both groups and
// the stock days of its stock-time class. The other stages stand in.
#include "tests/vehicle/kxiden01_fixture.h"
#include "valuation/c_reifenbewertung.h"
#include "valuation/c_zustandbewertung.h"
#include "valuation/kxwbf01.h"

namespace {

int g_conditionRuns = 0;

class Kxwbf01LaufTest : public Kxiden01Test {
 protected:
  void SetUp() override {
    Kxiden01Test::SetUp();
    g_conditionRuns = 0;
    az_Calls az{};
    az.conditionValuation = [](t_NdKVRRKAKT*, bool) {
      ++g_conditionRuns;
      return RC_OK;
    };
    az.valueFactors = &kxwbf01_Init;
    az.korrFaktoren = [](const t_KVRRKAFH*, std::int16_t* factor) {
      *factor = 100;
      return RC_OK;
    };
    az.kmKorr = [](const t_NdKVRRKAKT*, std::int32_t, double* percent, std::int32_t* largest) {
      *percent = 0;
      *largest = 300000;
      return RC_OK;
    };
    az.npKmFaktor = [](std::int32_t, double* factor, std::int16_t* ruleCase) {
      *factor = 1;
      *ruleCase = 1;
      return RC_OK;
    };
    az_Wire(az);
  }
};

TEST_F(Kxwbf01LaufTest, ANewCaseIsSavedWithItsStandardValueFactors) {
  {
    c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
    FillNew(dlg, "W1");
    ASSERT_EQ(dlg.Kx_DlgAktion(KXID_PB_IDEN01_OK, 3, 1), RC_OK) << sql_sLastError.GetStr();
    EXPECT_EQ(dlg.nEndeCode, 0);
  }
  EXPECT_GE(g_conditionRuns, 1);
  // Without general options one range: every standard factor of a vehicle
  // without warranty (preparation once; tax and insurance recurring) in
  // both groups.
  for (const char* group : {"0", "1"}) {
    SCOPED_TRACE(group);
    EXPECT_EQ(Text(std::string("SELECT count(*) FROM KVRRKAWF WHERE KAWF_AZ = 'W1' AND KAWF_KZ_FKT_GRP = ") + group),
              "3");
    EXPECT_EQ(Text(std::string("SELECT KAWF_WERT_FIX FROM KVRRKAWF WHERE KAWF_AZ = 'W1' AND KAWF_KZ_FKT_GRP = ") +
                   group + " AND KAWF_BENN = 'Aufbereitung'").substr(0, 3),
              "250");
  }
  EXPECT_EQ(Text("SELECT count(*) FROM KVRRKAWF WHERE KAWF_AZ = 'W1' AND KAWF_BENN = 'Zulassung'"), "0");
  // The stock days of the case's stock-time class, computed.
  EXPECT_EQ(Text("SELECT z.MXSZ_STANDTAGE - f.KAFZ_TAGE_VER FROM KVRRKAFZ f, KVRRKAFH h, KVRRMXSZ z "
                 "WHERE f.KAFZ_AZ = 'W1' AND h.KAFH_AZ = 'W1' AND z.MXSZ_FZA_MA = h.KAFH_FZA_MA_2 "
                 "AND z.MXSZ_STZ = f.KAFZ_STZ"),
            "0");
  EXPECT_EQ(Text("SELECT KAFZ_KZ_TA_VE_M FROM KVRRKAFZ WHERE KAFZ_AZ = 'W1'"), "A");
  EXPECT_EQ(Text("SELECT KAIB_KZ_WF_INI FROM KVRRKAIB WHERE KAIB_AZ = 'W1'"), "J");
}

// The series tyres, the condition valuation and the value factors as the
// program wires them: the value factors' save values the condition again
// from the tyre rows the series-tyre stage wrote, and must not write those
// rows a second time (the case's save then failed on their duplicate keys).
TEST_F(Kxwbf01LaufTest, TheSeriesTyresAreStoredOnceWhenTheValueFactorsRevalueTheCondition) {
  kxb_Calls run = StandInRun();
  run.zustandBewertung = &Kx_ZustandBewertungLauf;
  run.serienReifen = &Kx_SerienReifenLauf;
  run.achsNormierung = &c_Reifenbewertung::NormiereAchsen;
  kxb_Wire(run);
  az_Calls az = StandInCase();
  az.conditionValuation = &Kx_ZustandBewertungLauf;
  az.valueFactors = &kxwbf01_Init;
  az_Wire(az);
  {
    c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
    FillNew(dlg, "W2");
    ASSERT_EQ(dlg.Kx_DlgAktion(KXID_PB_IDEN01_OK, 3, 1), RC_OK) << sql_sLastError.GetStr();
    EXPECT_EQ(dlg.nEndeCode, 0);
  }
  EXPECT_EQ(Text("SELECT count(*) FROM KVRRKARE WHERE KARE_AZ = 'W2' AND KARE_LNR_ACHSE IN (1, 2, 99)"), "3");
}

}  // namespace
