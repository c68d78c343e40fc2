// The residual-value library's parts on their own: rounding and currency,
// the case-text parser, the run status, the km-difference steps and the
// curve factory.
#include <cmath>

#include "residual/nvx_exception.h"
#include "residual/nvx_kmdifferenz.h"
#include "residual/nvx_kurven.h"
#include "residual/nvx_matrix.h"
#include "residual/nvx_qefparser.h"
#include "residual/nvx_round.h"
#include "residual/nvx_sonderausstattung.h"
#include "residual/nvx_status.h"

namespace nvx {
namespace {

TEST(NvxRound, HalfAwayFromZeroAndTheFixedRate) {
  struct Case {
    double x;
    int n;
    double expected;
  };
  for (const Case& c : {Case{2.25, 1, 2.3}, Case{-2.25, 1, -2.3}, Case{1234.5, 0, 1235}, Case{0.05, 1, 0.1},
                        Case{-0.5, 0, -1}, Case{1.004, 2, 1.0}}) {
    SCOPED_TRACE(c.x);
    EXPECT_DOUBLE_EQ(Runde(c.x, c.n), c.expected);
  }
  EXPECT_DOUBLE_EQ(DmInEuro(19558.30), 10000.00);
  EXPECT_DOUBLE_EQ(EuroInDm(10000), 19558.30);
  EXPECT_DOUBLE_EQ(DmInEuro(15711), 8032.91);
}

TEST(NvxParser, LinesValuesAndBlocks) {
  const std::string text =
      "A\n\nKAFH_CCM\t\"1198  \"\r\nkafh_ps\t75\nKAFH_AZ\t\"\"\n"
      "pre\nKVRRKAAV-START\nKAAV_KZ_AV_ART\t\"X\"\nKVRRKAAV-END\tFF\n"
      "KVRRKAAV-START\nKAAV_KZ_AV_ART\t\"Z\"\nKVRRKAAV-END\tFF\nKVRRKAAV-START\n";
  CQefParser p(text, '\n');
  EXPECT_EQ(p.LineCount(), 12);  // the empty line is dropped
  int index = 0;
  EXPECT_EQ(p.FindLine("KAFH_PS", &index, 0, 1), "kafh_ps\t75");
  EXPECT_EQ(index, 3);
  EXPECT_EQ(p.FindLine("nothing", &index, 0, 1), "");
  EXPECT_EQ(index, -1);
  EXPECT_EQ(CQefParser::ExtractValue("KAFH_CCM\t\"1198  \"\r", "KAFH_CCM"), "1198  ");
  EXPECT_EQ(CQefParser::ExtractValue("KAFH_AZ\t\"\"", "KAFH_AZ"), "");
  p.SplitBlocks("KVRRKAAV-START", "KVRRKAAV-END");
  ASSERT_EQ(p.BlockCount(), 2);  // the third start has no end
  EXPECT_EQ(p.LoadBlock(1), 3);
  EXPECT_EQ(p.FindBlockLine("KAAV_KZ_AV_ART", &index, 0), "KAAV_KZ_AV_ART\t\"Z\"");
  EXPECT_EQ(p.RemoveBlocks({0}), 1);
  EXPECT_THROW(p.LoadBlock(5), std::out_of_range);
}

TEST(NvxParser, TokenListsTakeOnlyExactNames) {
  // A lower-case column is found by the search but not taken over.
  CQefParser p("KAFH_HST_BENN\t\"Aurelia\"\nkafh_ht_be_1_ma\t\"x\"\nKABE_LNR\t2\nKABE_BEM\t\"zwei\"\n"
               "KABE_LNR\t9\nKABE_BEM\t\"neun\"\nKABE_LNR\t5\nKABE_BEM\t\"f\xFCnf\"\n",
               '\n');
  CQefKFZTokens kfz;
  EXPECT_EQ(kfz.Parse(p), 0);
  EXPECT_EQ(kfz.Token(0).value, "Aurelia");
  EXPECT_EQ(kfz.Token(1).found, 0);
  CQefDECTokens remarks;
  EXPECT_EQ(remarks.Parse(p), 1);
  EXPECT_EQ(remarks.Token(2).value, "zwei");
  EXPECT_EQ(remarks.Token(5).value, "f\xFCnf");
  EXPECT_EQ(remarks.Token(3).found, 0);
}

TEST(NvxEquipment, CheckAndDepreciationLetter) {
  struct Case {
    const char* id;
    const char* block;
    int valid;
    char letter;
  };
  const Case cases[] = {
      {"plain R", "KAAV_KZ_AV_ART\tX\nKAAV_KZ_ABWERT\tR\nKAAV_AV_NP\t100\n", 1, 'R'},
      {"lower-case package", "KAAV_KZ_AV_ART\tc\nKAAV_KZ_ABWERT\t3\nKAAV_AV_NP\t100\n", 1, '3'},
      {"F with a second letter", "KAAV_KZ_AV_ART\tX\nKAAV_KZ_ABWERT\tF\nKAAV_AV_NP\t1\nKAAV_KZ_ABWE_D\t3\n", 1, 'F'},
      {"X with second letter T", "KAAV_KZ_AV_ART\tX\nKAAV_KZ_ABWERT\tX\nKAAV_AV_NP\t1\nKAAV_KZ_ABWE_D\tT\n", 1, 'T'},
      {"unknown kind", "KAAV_KZ_AV_ART\tQ\nKAAV_KZ_ABWERT\tR\nKAAV_AV_NP\t100\n", 0, 0},
      {"no depreciation letter", "KAAV_KZ_AV_ART\tX\nKAAV_AV_NP\t100\nKAAV_KZ_ABWE_D\tT\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CQefParser p(std::string("KVRRKAAV-START\n") + c.block + "KVRRKAAV-END\n", '\n');
    p.SplitBlocks("KVRRKAAV-START", "KVRRKAAV-END");
    CQefSATokens tokens;
    (void)tokens.ParseBlock(p, 0);
    EXPECT_EQ(CSonderAusstattung::Check(tokens), c.valid);
    if (c.valid) EXPECT_EQ(CSonderAusstattung(tokens, 19, "E").GetAbwertungsKz(), c.letter);
  }
}

TEST(NvxEquipment, PackagePriceAndSums) {
  CQefParser p("KVRRKAAV-START\nKAAV_KZ_AV_ART\tC\nKAAV_KZ_ABWERT\tT\nKAAV_AV_NP\t2.5\nKAAV_KZ_PREIS\t\" p \"\n"
               "KVRRKAAV-END\nKVRRKAAV-START\nKAAV_KZ_AV_ART\tX\nKAAV_KZ_ABWERT\tR\nKAAV_AV_NP\t1190\n"
               "KVRRKAAV-END\n",
               '\n');
  p.SplitBlocks("KVRRKAAV-START", "KVRRKAAV-END");
  CQEFSonderAusstattungen list;
  ASSERT_EQ(list.CreateSonderausstattungen(p, 19, "E", 30000), 1);
  ASSERT_EQ(list.Anzahl(), 2);
  EXPECT_DOUBLE_EQ(list.Item(0)->Brutto().euro, 750);
  EXPECT_DOUBLE_EQ(list.TBruttoEuro(), 750);
  EXPECT_DOUBLE_EQ(list.RBruttoEuro(), 1190);
  EXPECT_DOUBLE_EQ(list.RNettoEuro(), 1000);
  EXPECT_DOUBLE_EQ(list.RBruttoDm(), 2327.44);
  EXPECT_DOUBLE_EQ(list.RNettoDm(), 1955.83);
}

TEST(NvxStatus, OptionsCommandsAndInput) {
  t_NvxVorgabe o{};
  o.resultUnit = 2;
  o.mileageUnit = 1;
  o.curve = 'C';
  CNvxStatus dialog(&o, 2);
  EXPECT_EQ(dialog.GetAnzeige(), 3);
  EXPECT_EQ(dialog.GetLlEinheit(), 3);
  EXPECT_EQ(dialog.GetAnzeigeArt(), 5);
  EXPECT_EQ(dialog.GetKurve(), 2);
  // A duration while no mileage is entered: stored, nothing to compute.
  EXPECT_FALSE(dialog.Verarbeite(2, 0, 1, 1, 24));
  EXPECT_EQ(dialog.GetLz(0), 24);
  EXPECT_EQ(dialog.GetState(), 4);
  (void)dialog.Verarbeite(4, 1, 7, 16, 0);  // thousands of km
  EXPECT_TRUE(dialog.Verarbeite(3, 0, 1, 1, 15));
  EXPECT_EQ(dialog.GetLl(0), 15000);
  EXPECT_EQ(dialog.GetState(), 3);
  EXPECT_FALSE(dialog.Verarbeite(3, 0, 1, 1, 15));
  EXPECT_EQ(dialog.GetAenderung(), 1);
  (void)dialog.Verarbeite(4, 1, 2, 5, 0);
  EXPECT_EQ(dialog.GetAnzeige(), 6);
  (void)dialog.Verarbeite(4, 1, 7, 17, 0);
  EXPECT_EQ(dialog.GetAnzeige(), 5);

  CNvxStatus batch(&o, 1);
  EXPECT_EQ(batch.GetState(), 5);
  EXPECT_EQ(batch.GetAnzeigeArt(), 1);
  EXPECT_THROW(CNvxStatus(nullptr, 1), CNvxException);
}

TEST(NvxMatrix, IndexOutsideIsAnException) {
  CNvxMatrix m;
  try {
    (void)m.Zelle(10, 0);
    FAIL();
  } catch (const CNvxException& e) {
    EXPECT_EQ(e.Reason(), 12);
    EXPECT_EQ(e.Code(), 0);
    EXPECT_EQ(e.Message(), "Exception Illegal Index!");
  }
  EXPECT_EQ(CNvxException::ErrNoToException(10), 12);
}

TEST(NvxKmSteps, NextStepsAroundADistance) {
  CKvrKmDifferenz steps;
  steps.Setze({{10000, 1}, {20000, 2}, {30000, 3}});
  struct Case {
    std::int32_t km;
    std::int16_t lowerRow, upperRow;
    std::int32_t lower, upper;
  };
  for (const Case& c : {Case{15000, 1, 2, 10000, 20000}, Case{20000, 2, 2, 20000, 20000},
                        Case{50000, 3, -1, 30000, 999999999}, Case{5000, -1, 1, 0, 10000}}) {
    SCOPED_TRACE(c.km);
    std::int16_t lowerRow = -1, upperRow = -1;
    std::int32_t lower = -1, upper = -1;
    EXPECT_EQ(steps.SucheStufen(c.km, &lowerRow, &upperRow, &lower, &upper), 1);
    EXPECT_EQ(lowerRow, c.lowerRow);
    EXPECT_EQ(upperRow, c.upperRow);
    EXPECT_EQ(lower, c.lower);
    EXPECT_EQ(upper, c.upper);
  }
  EXPECT_EQ(steps.GroessteKmDifferenz(), 30000);
  EXPECT_EQ(CKvrKmDifferenz().GroessteKmDifferenz(), -1);
}

TEST(NvxCurves, MinAndMaxMoveTheValueAt72Months) {
  CRWKoeffizientenFactory factory(100, -0.01, 100, 0);
  CRestWertKoeffizienten k;
  ASSERT_TRUE(factory.Get("B", &k));
  EXPECT_NEAR(k.Wert(72), 46.622, 0.001);
  EXPECT_DOUBLE_EQ(k.Wert(0), 100);
  ASSERT_TRUE(factory.Get("C", &k));
  EXPECT_NEAR(k.Wert(72), 50.728, 0.001);
  EXPECT_FALSE(factory.Get("D", &k));
  // No base value (no list price, no sub type): no curve, no infinite exponent.
  EXPECT_FALSE(CRWKoeffizientenFactory(0, 0, 0, 0).Get("B", &k));
  // A floor that the Min curve would cross leaves no logarithm.
  EXPECT_FALSE(CRWKoeffizientenFactory(2, -0.05, 2, 0).Get("B", &k));
}

TEST(NvxCurves, ExtendedMileageCorrection) {
  c_KmKorrekturErweitert e;
  e.Setze(2, 0, 100000, 0, 5, 0);
  EXPECT_DOUBLE_EQ(e.Faktor(100000), 1);
  EXPECT_DOUBLE_EQ(e.Faktor(150000), 0.99);
  EXPECT_DOUBLE_EQ(e.Faktor(400000), 0.95);
  e.Setze(2, 0, 100000, -1, 5, 0);  // a missing parameter
  EXPECT_DOUBLE_EQ(e.Faktor(400000), 1);
}

}  // namespace
}  // namespace nvx
