// The condition valuation of a case on the made-up catalogue: a car-like
// test vehicle (kind 5) whose series tyres are four of catalogue tyre 502
// (8 mm, 105 net). A half-worn series tyre is then worth 52.50 net per
// wheel, 249.90 gross for the two axles: whole units 250.
//
// The chain's figures by hand: corrected price 10,000 plus extras 500 is
// 10,500; the case's one-off trade-margin factor is 1,200, capped at the
// maximum margin of 10 % of the sale value; VAT 19 % contained in the
// margin (taxation "D") or in the sale value ("R").
#include "tests/valuation/zustand_fixture.h"

namespace {

using namespace zustand_test;

TEST_F(ZustandTest, ValueChainByHand) {
  struct Case {
    const char* id;
    void (*prepare)(ZustandTest*, t_KVRRKAFZ*);
    double vk, hs, ek, mwst, rweGesamt, rweSerie;
  };
  const Case cases[] = {
      // Series tyres at half wear: tyre value and deduction cancel; margin
      // capped at 1,050; VAT contained in the margin.
      {"series_tyres_margin_capped", [](ZustandTest*, t_KVRRKAFZ*) {}, 10500, 1050, 9450, 1050.0 * 19 / 119, 250,
       250},
      {"taxation_r_from_sale_value", [](ZustandTest*, t_KVRRKAFZ* z) { Text(z->KAFZ_KZ_STEU, "R"); }, 10500, 1050,
       9450, 10500.0 * 19 / 119, 250, 250},
      // +30 %: 13,650, the cap of 1,365 leaves the factor's 1,200.
      {"factor_130", [](ZustandTest*, t_KVRRKAFZ* z) { z->KAFZ_KOR_FAK = 130; }, 13650, 1200, 12450,
       1200.0 * 19 / 119, 250, 250},
      {"factor_70", [](ZustandTest*, t_KVRRKAFZ* z) { z->KAFZ_KOR_FAK = 70; }, 7350, 735, 6615, 735.0 * 19 / 119,
       250, 250},
      {"factor_131_counts_as_100", [](ZustandTest*, t_KVRRKAFZ* z) { z->KAFZ_KOR_FAK = 131; }, 10500, 1050, 9450,
       1050.0 * 19 / 119, 250, 250},
      {"factor_69_counts_as_100", [](ZustandTest*, t_KVRRKAFZ* z) { z->KAFZ_KOR_FAK = 69; }, 10500, 1050, 9450,
       1050.0 * 19 / 119, 250, 250},
      // Owners' correction 10 %: 1,050 off.
      {"owners_10", [](ZustandTest*, t_KVRRKAFZ* z) { z->KAFZ_AB_HW_PR = 10; }, 9450, 945, 8505,
       945.0 * 19 / 119, 250, 250},
      // Needed repairs of 800 with a share of 50 %: 400 off; warranty +300.
      {"repairs_and_warranty",
       [](ZustandTest*, t_KVRRKAFZ* z) {
         z->KAFZ_INS_WE_S = 800;
         z->KAFZ_PR_INS_WE = 50;
         z->KAFZ_GARANTIE = 300;
       },
       10400, 1040, 9360, 1040.0 * 19 / 119, 250, 250},
      // An accident reduction beyond the value: sale value 0, no margin,
      // purchase value 0.
      {"negative_becomes_zero", [](ZustandTest*, t_KVRRKAFZ* z) { z->KAFZ_WERT_MIND = 20000; }, 0, 0, 0, 0, 250,
       250},
      // Worn tyres of the case: axle 1 at 3.00 mm, axle 2 new. Millimetres:
      // 35 + 210, percent (167 tenths): 35.07 + 210; gross and averaged:
      // 291.59 -> 292. Sale value 10,542; margin 1,054.20 -> 1,054;
      // purchase value 9,487.80 -> 9,488.
      {"fitted_tyres_valued",
       [](ZustandTest* t, t_KVRRKAFZ*) {
         t->AddTyres(1, 300);
         t->AddTyres(2, 800);
       },
       10542, 1054, 9488, 1054.0 * 19 / 119, 292, 250},
  };
  for (const Case& c : cases) {
    NewCase();
    c.prepare(this, kafz_);
    c_ZustandBewertung zb(tree_, false);
    ASSERT_EQ(zb.Ergebnis(), RC_OK) << c.id;
    const Ut_ZUS_Struktur& z = zb.Daten();
    EXPECT_DOUBLE_EQ(z.vk, c.vk) << c.id;
    EXPECT_DOUBLE_EQ(z.handelsspanne, c.hs) << c.id;
    EXPECT_DOUBLE_EQ(z.ek, c.ek) << c.id;
    EXPECT_NEAR(z.mwst, c.mwst, 1e-9) << c.id;
    ASSERT_EQ(zb.SchreibeErgebnis(), RC_OK) << c.id;
    EXPECT_DOUBLE_EQ(kafz_->KAFZ_RWE_GESAMT, c.rweGesamt) << c.id;
    EXPECT_DOUBLE_EQ(kafz_->KAFZ_RWE_SERIE, c.rweSerie) << c.id;
    EXPECT_EQ(kafz_->KAFZ_RWE_NMONT_ind, -1) << c.id;
    EXPECT_EQ(kafz_->KAFZ_VWE_END_LB_ind, 0) << c.id;
    EXPECT_DOUBLE_EQ(kafz_->KAFZ_VWE_END_LB, c.vk) << c.id;
    EXPECT_DOUBLE_EQ(kafz_->KAFZ_EWE_END_LB, c.ek) << c.id;
  }
}

TEST_F(ZustandTest, CodesSettledInTheCase) {
  NewCase();
  Text(kafz_->KAFZ_KZ_STEU, "X");
  Text(kafz_->KAFZ_KZ_RWE_M, "Q");
  {
    c_ZustandBewertung zb(tree_, false);
    EXPECT_STREQ(kafz_->KAFZ_KZ_STEU, "D");
    EXPECT_STREQ(kafz_->KAFZ_KZ_RWE_M, "A");
    // The sale value of a forecast: 20,000 with a cap of 2,000 over the
    // factor's 1,200; the record only, the case keeps its figures.
    const Ut_ZUS_Struktur& f = zb.BerechneFuerVk(Date(1, 6, 2030), 20000, "S");
    EXPECT_DOUBLE_EQ(f.vk, 20000);
    EXPECT_DOUBLE_EQ(f.handelsspanne, 1200);
    EXPECT_DOUBLE_EQ(f.ek, 18800);
    EXPECT_EQ(zb.BerechneFuerVk(Date(1, 6, 2030), 0, "S").vk, 20000);  // 0 changes nothing
  }
  // A manual total tyre value replaces the computed one, not the deduction.
  NewCase();
  Text(kafz_->KAFZ_KZ_RWE_M, "M");
  kafz_->KAFZ_RWE_GESAMT = 900;
  c_ZustandBewertung zb(tree_, false);
  EXPECT_DOUBLE_EQ(zb.Daten().vk, 10500 + 900 - 250);
}

// A failed tyre load: the reference database is unreachable. Nothing of the
// stored figures may become 0.
TEST_F(ZustandTest, FailedRunKeepsStoredValues) {
  NewCase();
  kafz_->KAFZ_VWE_END_LB = 7777, kafz_->KAFZ_VWE_END_LB_ind = 0;
  kafz_->KAFZ_EWE_END_LB = 6666, kafz_->KAFZ_EWE_END_LB_ind = 0;
  kafz_->KAFZ_RWE_GESAMT = 321;
  kafz_->KAFZ_RWE_SERIE = 123;
  cv2_lDbIdCd1 = 9999;
  {
    c_ZustandBewertung zb(tree_, false);
    EXPECT_NE(zb.Ergebnis(), RC_OK);
    EXPECT_EQ(zb.SchreibeErgebnis(), zb.Ergebnis());
    EXPECT_EQ(zb.SchreibeErgebnisMitReifen(), zb.Ergebnis());
  }
  cv2_lDbIdCd1 = db_;
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_VWE_END_LB, 7777);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_EWE_END_LB, 6666);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_RWE_GESAMT, 321);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_RWE_SERIE, 123);
  EXPECT_EQ(TyreRows(), 0);
}

// The series-tyre run of a case whose tyre list was emptied: three rows
// (axles 1, 2, spare) appended, the series deduction as tyre value, the
// sale value left alone.
TEST_F(ZustandTest, SeriesTyresRebuildTheTyreList) {
  NewCase();
  kafz_->KAFZ_VWE_END_LB = 5000, kafz_->KAFZ_VWE_END_LB_ind = 0;
  Text(kafz_->KAFZ_KZ_NOTRAD, "J");
  c_ZustandBewertung zb(tree_, true);
  ASSERT_EQ(zb.SchreibeErgebnisMitReifen(), RC_OK);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_RWE_SERIE, 250);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_RWE_GESAMT, 250);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_VWE_END_LB, 5000);
  EXPECT_STREQ(kafz_->KAFZ_KZ_REIFEN, "M");
  EXPECT_STREQ(kafz_->KAFZ_KZ_NOTRAD, "N");  // a rebuilt set has a spare of value
  ASSERT_EQ(TyreRows(), 3);
  const int axles[3] = {1, 2, 99};
  const int tyres[3] = {2, 2, 0};
  int i = 0;
  for (const t_NdKVRRTab* node = tree_->pHeads[GZ_KVRRKARE]; node; node = node->pNext, ++i) {
    const t_KVRRKARE* row = gz_Row<t_KVRRKARE>(node);
    EXPECT_EQ(row->KARE_LNR_ACHSE, axles[i]);
    EXPECT_EQ(row->KARE_ANZ_REI, tyres[i]);
    EXPECT_STREQ(row->KARE_AZ, "ZUS-1");
    if (tyres[i] == 0) continue;
    EXPECT_EQ(row->KARE_MREI_LNR, kTyre);
    EXPECT_EQ(row->KARE_ZUS_LI_AUS, 500);  // half worn: 8 x 50 + 100
    EXPECT_EQ(row->KARE_ZUS_RE_A_P, 500);
    EXPECT_EQ(row->KARE_HST_RE_BEN_ind, -1);  // the default maker is stored as none
  }
}

// Series tyres per axle by the valuation base: kind 5 has two per axle,
// kind 4 one.
TEST_F(ZustandTest, SeriesTyresPerAxle) {
  const struct {
    const char* id;
    int subType, kind;
    int count[3];             // axles 1, 2, 99
    std::int32_t number[3];
    int positions[3];
  } cases[] = {
      {"four_of_type_1_and_spare", 2, 5, {2, 2, 1}, {kTyre, kTyre, 501}, {2, 2, 1}},
      {"two_of_each_type", 3, 5, {2, 2, 0}, {kTyre, 503, 0}, {2, 2, 1}},
      {"one_per_axle", 4, 4, {1, 1, 0}, {701, 701, 0}, {1, 1, 0}},
  };
  for (const auto& c : cases) {
    NewCase(c.subType, c.kind);
    c_Serienreifen series(tree_);
    const int axles[3] = {1, 2, 99};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(series.SerienAnzahl(axles[i]), c.count[i]) << c.id << " axle " << axles[i];
      EXPECT_EQ(series.SerienNummer(axles[i]), c.number[i]) << c.id << " axle " << axles[i];
      EXPECT_EQ(series.Positionen(axles[i]), c.positions[i]) << c.id << " axle " << axles[i];
    }
  }
}

TEST_F(ZustandTest, AxlesNormalised) {
  const struct {
    const char* id;
    std::vector<int> axles;
    int kind;
    RC rc;
    std::vector<int> after;
  } cases[] = {
      {"extra_rows_removed", {1, 2, 99, 5, 7}, 5, RC_OK, {1, 2, 99}},
      {"rows_take_free_axles", {5, 7}, 5, RC_OK, {1, 2, 99}},
      {"twice_axle_1", {1, 1}, 5, RC_OK, {1, 2, 99}},
      {"truck_untouched", {5, 7}, 2, RC_FAIL, {5, 7}},
      {"no_rows", {}, 5, RC_FAIL, {}},
  };
  for (const auto& c : cases) {
    NewCase(1, c.kind);
    for (int axle : c.axles) AddTyres(axle, 500);
    EXPECT_EQ(c_Reifenbewertung::NormiereAchsen(tree_), c.rc) << c.id;
    std::vector<int> after;
    for (const t_NdKVRRTab* node = tree_->pHeads[GZ_KVRRKARE]; node; node = node->pNext)
      after.push_back(gz_Row<t_KVRRKARE>(node)->KARE_LNR_ACHSE);
    EXPECT_EQ(after, c.after) << c.id;
  }
}

}  // namespace

namespace {

using namespace zustand_test;

// The dialogs reach the valued tyres by axle number; a number that no row
// has is taken as a position, beyond the rows there is none.
TEST_F(ZustandTest, TyreAccessorsByAxle) {
  NewCase();
  AddTyres(1, 500);
  AddTyres(2, 800);
  c_ZustandBewertung zb(tree_, false);
  c_Bereifung* tyres = zb.Kx_GetBereifung();
  EXPECT_EQ(tyres->Kx_AnzahlAchsen(), 2);
  EXPECT_FALSE(tyres->Kx_IsDreiAchsen());
  EXPECT_TRUE(tyres->Kx_IsModusM());
  tyres->Kx_SetzeModus("p");
  EXPECT_TRUE(tyres->Kx_IsModusP());
  ASSERT_EQ(tyres->Kx_WaehleAchse(2), RC_OK);
  ASSERT_NE(tyres->Kx_AktuelleAchse(), nullptr);
  EXPECT_EQ(tyres->Kx_AktuelleAchse()->KARE_LNR_ACHSE, 2);
  EXPECT_EQ(tyres->Kx_AchsIndex(1), 0);
  EXPECT_EQ(tyres->Kx_AchsIndex(7), 7);
  (void)tyres->Kx_WaehleAchse(7);
  EXPECT_EQ(tyres->Kx_AktuelleAchse(), nullptr);
  EXPECT_EQ(tyres->Kx_GetAchse(99), nullptr);
  // The catalogue tyre as read for the valuation: 8 mm, 105.
  const t_KVRRMREI* ref = tyres->Kx_GetKatalogreifen(1);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->MREI_LNR, kTyre);
  EXPECT_EQ(ref->MREI_PROFILTIEF, 8);
  EXPECT_DOUBLE_EQ(ref->MREI_DPREIS, 105);
}

}  // namespace

namespace {

using namespace zustand_test;

std::vector<int> Axles(const c_Reifensatz& set) {
  std::vector<int> out;
  for (const t_ReifenEintrag& e : set.eintraege) out.push_back(e.ist.KARE_LNR_ACHSE);
  return out;
}

// Editing the axles of a valued tyre set: renumbering keeps the spare and
// numbers the mounted rows 1, 2 ... and the loose sets 50, 51 ...
TEST_F(ZustandTest, AxlesAddedRemovedAndRenumbered) {
  NewCase();
  for (const int axle : {2, 60, 99, 7}) AddTyres(axle, 500);
  c_ZustandBewertung zb(tree_, false);
  c_Bereifung* tyres = zb.Kx_GetBereifung();
  c_Reifensatz* set = tyres->Kx_GetState();
  EXPECT_EQ(Axles(*set), (std::vector<int>{2, 60, 99, 7}));
  EXPECT_EQ(set->Nummeriere(), 4);
  EXPECT_EQ(Axles(*set), (std::vector<int>{1, 50, 99, 2}));
  ASSERT_EQ(tyres->FuegeAchseAn(0), RC_OK);  // before axle 1: a mounted axle
  EXPECT_EQ(Axles(*set), (std::vector<int>{1, 2, 50, 99, 3}));
  EXPECT_EQ(tyres->Kx_AnzahlAchsen(), 5);
  ASSERT_EQ(tyres->LoescheAchse(50), RC_OK);
  EXPECT_EQ(Axles(*set), (std::vector<int>{1, 2, 99, 3}));
  ASSERT_EQ(tyres->LoescheAchse(42), RC_OK);  // no such axle: nothing
  EXPECT_EQ(Axles(*set), (std::vector<int>{1, 2, 99, 3}));
}

// A reference tyre for all axles: the rows take it by hand with positions
// converted anew; retreads on the outer positions; the same tyres on every
// wheel only while all agree; the spare-wheel flags exclude each other.
TEST_F(ZustandTest, ReferenceTyreRetreadsAndSpareWheel) {
  NewCase();
  AddTyres(1, 500);
  AddTyres(2, 500);
  AddTyres(99, 500);
  c_ZustandBewertung zb(tree_, false);
  c_Bereifung* tyres = zb.Kx_GetBereifung();
  t_KVRRMREI ref = *tyres->Kx_GetKatalogreifen(1);
  ref.MREI_LNR = 503;
  ref.MREI_PROFILTIEF = 10;
  tyres->UebernimmReferenz(ref, true);
  for (const int axle : {1, 2}) {
    const t_KVRRKARE* row = tyres->Kx_GetAchse(axle);
    EXPECT_EQ(row->KARE_MREI_LNR, 503) << axle;
    EXPECT_STREQ(row->KARE_KZ_REI_M, "M") << axle;
    EXPECT_EQ(row->KARE_ZUS_LI_AUS, 500) << axle;
    EXPECT_EQ(row->KARE_ZUS_LI_A_P, 375) << axle;  // (500 - 200) / 800 x 1000
  }
  // The spare carries one tyre; two of the fixture's make it unequal.
  EXPECT_FALSE(tyres->GleicheReifen());
  tyres->Kx_GetAchse(99)->KARE_ZUS_RE_AUS_ind = tyres->Kx_GetAchse(99)->KARE_ZUS_RE_A_P_ind = -1;
  tyres->Kx_GetAchse(99)->KARE_ANZ_REI = 1;
  tyres->Kx_GetAchse(99)->KARE_DPREIS = tyres->Kx_GetAchse(2)->KARE_DPREIS;
  EXPECT_TRUE(tyres->GleicheReifen());
  tyres->SetzeRunderneuert(true);
  EXPECT_TRUE(tyres->IstRunderneuert());
  EXPECT_EQ(tyres->Kx_GetAchse(2)->KARE_KZ_RU_RE_A, 1);
  EXPECT_EQ(tyres->Kx_GetAchse(99)->KARE_KZ_RU_RE_A, 0);  // no right-outer spare tyre
  tyres->Notrad().SetzeJ(true);
  tyres->Notrad().SetzeR(true);
  EXPECT_FALSE(tyres->Notrad().IstJ());
  EXPECT_EQ(tyres->Notrad().Code(), 'R');
  ASSERT_EQ(tyres->Notrad().Schreibe(), RC_OK);
  EXPECT_STREQ(kafz_->KAFZ_KZ_NOTRAD, "R");
}

}  // namespace
