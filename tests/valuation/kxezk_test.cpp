// The first-registration month and mileage correction on a catalogue
// vehicle (sub type 101/1/1, build years 2014 to 2016, mileage class and
// scale 'A', correction step 'A'): figures derived by hand from the
// catalogue's rows.
//
// Valued year 2015: sale price 2912 net, 3475 gross (2912 x 1.19 = 3465.28,
// rounded to 25); normal mileage 165,000 km. Year 2016: 3434 net, 4075
// gross, 150,000 km. Year 2014: 2470 net, 2950 gross, 180,000 km. Steps of
// scale 'A': 5,000 / 10,000 / 20,000 / 40,000 / 80,000 km at 1.5 / 3 / 6 /
// 10 / 16 %, index 0.5 for less mileage; yearly factor (the table row of 120) 1.5.
// Month limits of step 'A': -1.5 x (5 - month) for January to April, 1.5 x
// (month - 4) from May.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/valuation/kxezk_fixture.h"
#include "valuation/c_ezlkmkorrektur.h"
#include "valuation/c_kxezk01.h"

namespace {

class EzkTest : public KxezkDb {
 protected:
  void SetUp() override {
    KxezkDb::SetUp();
    ASSERT_EQ(BuildYear(), 2015);
    ASSERT_EQ(NormalKm(), 165000);
    kafz_->KAFZ_GRUNDWERT = 3465.28;
    kafz_->KAFZ_VERLUST_NP_ind = -1;
    kafz_->KAFZ_KVR_VK_KOR = -1;
  }
  // What the correction wrote, in one text for the comparison.
  std::string Written() const {
    char text[256];
    std::snprintf(text, sizeof text, "km %.2f/%.2f ezl %.4f/%.2f mon %.4f ez %.1f/%.2f/%d kor %.2f kmd %d bez %d",
                  kafz_->KAFZ_AB_KM_PR_D, kafz_->KAFZ_AB_KM_BE_D, kafz_->KAFZ_EZL_PR_D, kafz_->KAFZ_EZL_BE_D,
                  kafz_->KAFZ_AB_MO_D_PR, kafz_->KAFZ_EZL_PR_B, kafz_->KAFZ_EZL_BE_B, kafz_->KAFZ_ANZ_DI_ZUL,
                  kafz_->KAFZ_KVR_VK_KOR, kafz_->KAFZ_KMD_B, kafz_->KAFZ_BEZ_FAHR);
    return text;
  }
};

enum Neighbours { kNone, kBoth, kBefore };

TEST_F(EzkTest, CorrectionsOfACatalogueVehicle) {
  struct {
    const char* id;
    int year, month;
    std::int32_t km;
    Neighbours rows;
    const char* written;
  } const cases[] = {
      // Yearly factor 1.5 % / 15 = 0.1 % a month from May; months 0.
      {"may_normal_mileage", 2015, 5, 165000, kNone,
       "km 0.00/0.00 ezl 0.0000/0.00 mon 0.1000 ez 0.0/0.00/0 kor 3475.00 kmd 0 bez 165"},
      // March: -0.2 %, -6.95 (whole units: -7).
      {"march", 2015, 3, 165000, kNone,
       "km 0.00/0.00 ezl -0.2000/-6.95 mon 0.1000 ez 0.0/0.00/0 kor 3468.00 kmd 0 bez 165"},
      // October: 0.5 %, 17.375.
      {"october", 2015, 10, 165000, kNone,
       "km 0.00/0.00 ezl 0.5000/17.38 mon 0.1000 ez 0.0/0.00/0 kor 3492.00 kmd 0 bez 165"},
      // November 2014: months -2 from 1 January; the month percent on the
      // January limit -6 (-208.5); first registration -2 x 0.5 % (the
      // stored months were 0, so the rate after the build year) = -34.75.
      {"year_before", 2014, 11, 165000, kNone,
       "km 0.00/0.00 ezl -6.0000/-208.50 mon 0.1000 ez -1.0/-34.75/-2 kor 3232.00 kmd 0 bez 165"},
      // February 2016: months 2 from 31 December, 7 months from May: 0.7 %
      // (24.325); first registration 2 x 0.5 % = 34.75.
      {"year_after", 2016, 2, 165000, kNone,
       "km 0.00/0.00 ezl 0.7000/24.33 mon 0.1000 ez 1.0/34.75/2 kor 3534.00 kmd 0 bez 165"},
      // 12,000 km less: the 20,000 km row at 6 % x 0.5 = +3 % (104.25).
      {"less_mileage", 2015, 5, 153000, kNone,
       "km 3.00/104.25 ezl 0.0000/0.00 mon 0.1000 ez 0.0/0.00/0 kor 3579.00 kmd 0 bez 165"},
      // 12,000 km more: -6 % (-208.5).
      {"more_mileage", 2015, 5, 177000, kNone,
       "km -6.00/-208.50 ezl 0.0000/0.00 mon 0.1000 ez 0.0/0.00/0 kor 3267.00 kmd 0 bez 165"},
      // Exactly 5,000 km more: the first step, -1.5 % (-52.125, printed
      // from its binary value as -52.12).
      {"more_by_first_step", 2015, 5, 170000, kNone,
       "km -1.50/-52.12 ezl 0.0000/0.00 mon 0.1000 ez 0.0/0.00/0 kor 3423.00 kmd 0 bez 165"},
      // 100,000 km more: beyond the table, the last step -16 % (-556),
      // 20,000 km beyond it.
      {"beyond_the_table", 2015, 5, 265000, kNone,
       "km -16.00/-556.00 ezl 0.0000/0.00 mon 0.1000 ez 0.0/0.00/0 kor 2919.00 kmd 20000 bez 165"},
      // The successor 2016 carries a type footnote (10, its last build year)
      // that 2015 lacks: it is not compared, the predecessor 2014 is. At
      // 165,000 km it lies 15,000 km under its 180,000: +3 % of 2950 =
      // 3038.5; difference 436.5 / 34.75 = 12.56 %, 0.837 % a month;
      // November: 6 months = 5.0245 % of 3475 = 174.6.
      {"successor_with_other_footnotes", 2015, 11, 165000, kBoth,
       "km 0.00/0.00 ezl 5.0245/174.60 mon 0.8374 ez 0.0/0.00/0 kor 3650.00 kmd 0 bez 165"},
      // The predecessor given alone: the same.
      {"with_predecessor", 2015, 11, 165000, kBefore,
       "km 0.00/0.00 ezl 5.0245/174.60 mon 0.8374 ez 0.0/0.00/0 kor 3650.00 kmd 0 bez 165"},
  };
  for (const auto& c : cases) {
    SetErstzul(c.year, c.month);
    SetKm(c.km);
    std::snprintf(kafz_->KAFZ_KZ_ANZ_D_M, sizeof kafz_->KAFZ_KZ_ANZ_D_M, "A");
    kafz_->KAFZ_ANZ_DI_ZUL = 0;
    c_EzlKmKorrektur engine(&tree_, false);
    EXPECT_EQ(engine.Berechne(&Akt(), c.rows == kNone ? nullptr : &Vor(), c.rows == kBoth ? &Nach() : nullptr, true),
              RC_OK)
        << c.id;
    EXPECT_EQ(Written(), c.written) << c.id;
  }
}

// Where the correction cannot run, nothing is written.
TEST_F(EzkTest, FailuresWriteNothing) {
  struct {
    const char* id;
    char kmdst, kwk, bewertet;
    RC rc;
  } const cases[] = {
      {"step_table_without_rows", 'Z', 'A', 'J', RC_NOROW},
      {"no_yearly_factor", 'A', 'C', 'J', RC_NOROW},  // scale 'C' has mileage rows but no row 120
      {"not_valuable", 'A', 'A', 'N', RC_OK},
  };
  for (const auto& c : cases) {
    t_KVRRMDUB row = Akt();
    row.MDUB_KMDST[0] = c.kmdst;
    row.MDUB_KWK[0] = c.kwk;
    row.MDUB_KZ_BEWERT[0] = c.bewertet;
    c_EzlKmKorrektur engine(&tree_, false);
    EXPECT_EQ(engine.Berechne(&row, nullptr, nullptr, true), c.rc) << c.id;
    EXPECT_EQ(kafz_->KAFZ_KVR_VK_KOR, -1) << c.id;
    EXPECT_EQ(kafz_->KAFZ_BEZ_FAHR, 0) << c.id;
  }
}

TEST_F(EzkTest, MonthsFromTheDates) {
  struct {
    const char* id;
    int year, month;
    std::int16_t months, fromMay;
  } const cases[] = {
      {"in_may", 2015, 5, 0, 0},
      {"in_january", 2015, 1, 0, -4},
      {"year_before", 2014, 3, -10, -12851},
      {"year_after", 2017, 1, 13, 7},
  };
  for (const auto& c : cases) {
    SetErstzul(c.year, c.month);
    c_EzlKmKorrektur engine(&tree_, false);
    EXPECT_EQ(engine.ErmittleMonate(), c.months) << c.id;
    EXPECT_EQ(engine.MonateAbMai(), c.fromMay) << c.id;
  }
  kafh_->KAFH_ERSTZUL_ind = -1;
  c_EzlKmKorrektur engine(&tree_, false);
  EXPECT_EQ(engine.ErmittleMonate(), 0);
  EXPECT_EQ(engine.MonateAbMai(), 0);
}

// The mileage set-up of the dialogs: within the table the automatic marker
// clears the manual figures, a manual one keeps them; beyond the table the
// marker says so.
TEST_F(EzkTest, MileageSetUpSetsTheMarker) {
  c_EzlKmKorrektur engine(&tree_, false);
  kafz_->KAFZ_AB_KM_PR_B = 3;
  kafz_->KAFZ_AB_KM_BE_B = 104.25;
  std::snprintf(kafz_->KAFZ_KZ_AB_KM_M, sizeof kafz_->KAFZ_KZ_AB_KM_M, "M");
  EXPECT_FALSE(engine.BeginManKmKorr(&Akt()));
  EXPECT_STREQ(kafz_->KAFZ_KZ_AB_KM_M, "M");
  EXPECT_EQ(kafz_->KAFZ_AB_KM_PR_B, 3);
  std::snprintf(kafz_->KAFZ_KZ_AB_KM_M, sizeof kafz_->KAFZ_KZ_AB_KM_M, "A");
  EXPECT_FALSE(engine.BeginManKmKorr(&Akt()));
  EXPECT_EQ(kafz_->KAFZ_AB_KM_PR_B, 0);
  EXPECT_EQ(kafz_->KAFZ_AB_KM_BE_B, 0);
  SetKm(265000);
  EXPECT_TRUE(engine.BeginManKmKorr(&Akt()));
  EXPECT_STREQ(kafz_->KAFZ_KZ_AB_KM_M, "E");
  EXPECT_EQ(engine.KmAktuell().ueberhang, 20000);
  EXPECT_EQ(engine.MonatKmPreis(), 3475);
}

// A manual mileage percent rides on the automatic correction, and a manual
// first-registration percent overrides the months' one.
TEST_F(EzkTest, ManualPercentsFromTheCase) {
  SetKm(177000);
  kafz_->KAFZ_AB_KM_PR_B = -2;
  kafz_->KAFZ_EZL_PR_B = 1.5;
  kafz_->KAFZ_KM_EZ_PR_B = 0.0;  // entered by hand
  kafz_->KAFZ_ANZ_DI_ZUL = 3;
  std::snprintf(kafz_->KAFZ_KZ_ANZ_D_M, sizeof kafz_->KAFZ_KZ_ANZ_D_M, "M");
  c_EzlKmKorrektur engine(&tree_, true);
  ASSERT_EQ(engine.Berechne(&Akt(), nullptr, nullptr, true), RC_OK);
  // -6 % (-208.5), manual -2 % of 3475 = -69.5, first registration 1.5 %
  // of 3475 = 52.125 with the 3 stored months kept.
  EXPECT_EQ(kafz_->KAFZ_AB_KM_BE_B, -69.5);
  EXPECT_EQ(kafz_->KAFZ_EZL_BE_B, 52.125);
  EXPECT_EQ(kafz_->KAFZ_EZL_PR_B, 1.5);
  EXPECT_EQ(kafz_->KAFZ_KM_EZ_PR_B, 0.0);
  EXPECT_EQ(kafz_->KAFZ_ANZ_DI_ZUL, 3);
  EXPECT_DOUBLE_EQ(engine.PreisKorrigiert(), 3475 - 208.5 - 69.5);
  EXPECT_EQ(kafz_->KAFZ_KVR_VK_KOR, 3475 - 208 - 69 + 52);
}

// The new valuation as the case dialog runs it (months marker "A" first):
// the correction takes the rate per month by the stored months (5: 0.5 %),
// then the first-registration block is renewed without a window at the
// rate before the build year, 1 % a month: -2 % = -69.5.
TEST_F(EzkTest, NewValuationRenewsTheFirstRegistration) {
  SetErstzul(2014, 11);
  kafz_->KAFZ_ANZ_DI_ZUL = 5;
  c_EzlKmKorrektur engine(&tree_, false);
  ASSERT_EQ(engine.NeuBewertung(&Akt(), nullptr, nullptr), RC_OK);
  EXPECT_EQ(kafz_->KAFZ_EZL_BE_B, -34.75);
  c_KXEZK01_Daten silent(tree_, engine);
  EXPECT_EQ(silent.Vorzeichen(), -1);
  ASSERT_EQ(silent.AktualisiereUndSchreibe(), RC_OK);
  EXPECT_EQ(Written(), "km 0.00/0.00 ezl -6.0000/-208.50 mon 0.1000 ez -2.0/-69.50/-2 kor 3198.00 kmd 0 bez 165");
  EXPECT_STREQ(kafz_->KAFZ_KZ_ANZ_D_M, "M");
  EXPECT_EQ(engine.BeginManEzlKorr(), -2);
}

TEST_F(EzkTest, FirstRegistrationDialogCancelRestoresTheBlock) {
  SetErstzul(2016, 3);
  c_EzlKmKorrektur engine(&tree_, false);
  ASSERT_EQ(engine.Berechne(&Akt(), nullptr, nullptr, true), RC_OK);
  const t_KVRRKAFZ before = *kafz_;
  c_KXEZK01_Daten dialog(tree_, engine);
  EXPECT_EQ(dialog.Vorzeichen(), 1);
  dialog.SetzeProzent(4.0);
  EXPECT_TRUE(engine.Ezl().prozent.IstManuell());
  EXPECT_EQ(engine.Ezl().betrag, 139.0);  // 4 % of 3475
  dialog.Abbrechen();
  EXPECT_FALSE(engine.Ezl().prozent.IstManuell());
  EXPECT_EQ(engine.Ezl().betrag, 3 * 0.5 * 34.75);
  std::snprintf(kafz_->KAFZ_KZ_ANZ_D_M, sizeof kafz_->KAFZ_KZ_ANZ_D_M, "%s", before.KAFZ_KZ_ANZ_D_M);
  EXPECT_EQ(std::memcmp(&before, kafz_, sizeof before), 0);
}

TEST_F(EzkTest, TraceOfOneRun) {
  const std::filesystem::path file = dir_ / "ezk_trace.txt";
  c_EzlKmKorrektur::SetzeTraceDatei(file.string());
  SetKm(177000);
  c_EzlKmKorrektur engine(&tree_, false);
  ASSERT_EQ(engine.Berechne(&Akt(), nullptr, nullptr, true), RC_OK);
  c_EzlKmKorrektur::SetzeTraceDatei("");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string t = text.str();
  EXPECT_NE(t.find("Normalbetr.Leist:\t165000\nBetriebsleistung:\t-177000\nDifferenz\t\t-12000\n"), std::string::npos);
  EXPECT_NE(t.find("KM Korrekturfaktor:\t-6.00\nkorr. Preis:\t\t3266.50\n"), std::string::npos);
  EXPECT_NE(t.find("Faktor b.Jahresfahrlst:\t1.50\n"), std::string::npos);
}

}  // namespace
