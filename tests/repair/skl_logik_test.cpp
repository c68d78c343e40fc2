// The position logic on the made-up repair world: inclusions, not-included
// work, removal of overlapping work, preliminary work, paint islands and the
// glass run, each with lines derived by hand from the figures of
// demo/cat_repair.h (units per hour 10; rates per hour: mechanics 80, body
// 90, electrics 100, paint 120; VAT 19 %). Then the orderings the logic
// sorts with, and the limits of its arrays.
#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "repair/skl_context.h"
#include "repair/skl_dvn.h"
#include "repair/skl_lackinsel.h"
#include "repair/skl_logikverarb.h"
#include "repair/skl_main.h"
#include "repair/skl_string.h"
#include "repair/skl_trace.h"
#include "repair/skl_umf.h"
#include "repair/skl_verbund.h"
#include "tables/kvrrkadk.h"
#include "tests/repair/repair_fixture.h"

namespace {

using PositionLogic = RepairDb;

// "code units amount" of each row of a block and run kind, in print order.
std::string Lines(const t_NdKVRRKAKT* tree, int block, int kind = 1) {
  std::string out;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKADK]; n; n = n->pNext) {
    const auto* r = static_cast<const t_KVRRKADK*>(n->pData);
    if (r->KADK_BLOCK != block || r->KADK_KZ_TYP != kind) continue;
    out += std::string(r->KADK_FELD_3) + " ";
    if (block != 20) out += std::string(r->KADK_FELD_7) + " ";
    out += std::string(r->KADK_FELD_9) + "; ";
  }
  return out;
}

TEST_F(PositionLogic, RulesGiveTheirLines) {
  struct Case {
    const char* id;
    std::vector<t_TestPos> positions;
    const char* parts;   // block 20
    const char* labour;  // block 30
    const char* paint;   // block 35
    const char* net;
    bool removedHint;    // hint 13 for an entered position
  };
  const Case cases[] = {
      // Replacing the bumper includes the number-plate holder, parts and
      // labour: 412.50 and 12 units body.
      {"inclusion", {{kDemoBumper, 'E'}, {kDemoPlateHolder, 'E'}}, "STF-100 412,50; ", "STF-100 12 108,00; ", "",
       "520,50", true},
      // Replacing a part makes its repair on the same position meaningless:
      // the input filter drops the repair before the logic sees it.
      {"replace-drops-repair", {{kDemoBumper, 'E'}, {kDemoBumper, 'I'}}, "STF-100 412,50; ",
       "STF-100 12 108,00; ", "", "520,50", false},
      // The same position entered twice for replacement counts once.
      {"entered-twice", {{kDemoBumper, 'E'}, {kDemoBumper, 'E'}}, "STF-100 412,50; ", "STF-100 12 108,00; ", "",
       "520,50", true},
      // The hood needs two hinges (2 x 31.20, 3 units body) it does not
      // include: 655.80 + 62.40, 14 + 3 units.
      {"not-included", {{kDemoHood, 'E'}}, "MHB-300 655,80; SMH-310 62,40; ",
       "MHB-300 14 126,00; SMH-310 3 27,00; ", "", "871,20", false},
      // The fender includes the arch liner's labour but not the liner.
      {"labour-inclusion", {{kDemoFender, 'E'}, {kDemoArchLiner, 'E'}}, "KFL-200 238,00; RLV-210 56,00; ",
       "KFL-200 10 90,00; ", "", "384,00", true},
      // With the bumper off the headlamp takes 3 units (electrics, 100 an
      // hour) under its compound's labour position instead of 6.
      {"preliminary-work", {{kDemoHeadlamp, 'E'}, {kDemoBumper, 'E'}}, "STF-100 412,50; SWL-100 189,90; ",
       "STF-100 12 108,00; SWL-100V 3 30,00; ", "", "740,40", false},
      {"no-preliminary-work", {{kDemoHeadlamp, 'E'}}, "SWL-100 189,90; ", "SWL-100 6 60,00; ", "", "249,90",
       false},
      // Painting the bumper includes painting the number-plate holder.
      {"paint-inclusion", {{kDemoBumper, 'L'}, {kDemoPlateHolder, 'L'}}, "", "", "STF-100 22 264,00; ", "264,00",
       true},
      // Bumper and fender adjoin: the bumper carries the main paint work
      // (22 units), the fender its first secondary work (half of 18).
      {"paint-island", {{kDemoBumper, 'L'}, {kDemoFender, 'L'}}, "", "", "STF-100 22 264,00; KFL-200 9 108,00; ",
       "372,00", false},
      // The hood lists the fender, the fender not the hood: two islands. The
      // hood (30 units) is the main work and is printed first; the bumper
      // represents the other
      // island (0.8 x 22 = 17.6, printed and charged as 18 whole units), the
      // fender is its member (9).
      {"asymmetric-adjacency", {{kDemoBumper, 'L'}, {kDemoFender, 'L'}, {kDemoHood, 'L'}}, "", "",
       "MHB-300 30 360,00; STF-100 18 216,00; KFL-200 9 108,00; ", "684,00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    t_NdKVRRKAKT* tree = Order(c.positions);
    ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
    EXPECT_EQ(Lines(tree, 20), c.parts);
    EXPECT_EQ(Lines(tree, 30), c.labour);
    EXPECT_EQ(Lines(tree, 35), c.paint);
    EXPECT_EQ(Variable(tree, "REP_KOST_NETTO"), c.net);
    const std::string hints = TextBlock(tree, "KSL_HINW_TEIL");
    EXPECT_EQ(hints.find("H013~") != std::string::npos, c.removedHint) << hints;
    // No glass part: no glass run.
    EXPECT_EQ(Variable(tree, "REP_KOST_NETTO_G"), "<none>");
    Free(tree);
  }
}

TEST_F(PositionLogic, GlassRunCalculatesWhatTheWindscreenWouldInclude) {
  t_NdKVRRKAKT* tree = Order({{kDemoWindscreen, 'E'}});
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  // Normal run: the windscreen, 480.00 and 25 units body.
  EXPECT_EQ(Lines(tree, 20), "FSC-100 480,00; ");
  EXPECT_EQ(Lines(tree, 30), "FSC-100 25 225,00; ");
  EXPECT_EQ(Variable(tree, "REP_KOST_NETTO"), "705,00");
  // Glass run: the windscreen's glass mark 'U' gives way to the adhesive
  // set it includes: 38.50 and 5 units body.
  EXPECT_EQ(Lines(tree, 20, 3), "SKS-110 38,50; ");
  EXPECT_EQ(Lines(tree, 30, 3), "SKS-110 5 45,00; ");
  EXPECT_EQ(Variable(tree, "REP_KOST_NETTO_G"), "83,50");
  EXPECT_EQ(Variable(tree, "REP_KOST_BRT_G"), "99,37");
  EXPECT_EQ(Variable(tree, "EXIST_KALK"), "J");
  EXPECT_EQ(Variable(tree, "EXIST_KALK_G"), "J");
  Free(tree);
}

// Hand-computed estimates of three repair lists; every total is the sum of
// the amounts its lines print.
TEST_F(PositionLogic, CostEstimatesAddUp) {
  struct Case {
    const char* id;
    std::vector<t_TestPos> positions;
    const char* parts;
    const char* labour;
    const char* paint;
    const char* net;
    const char* vat;
    const char* gross;
  };
  const Case cases[] = {
      // Front damage: bumper and fender replaced and painted, headlamp with
      // the bumper off, plate holder included. Parts 412.50 + 238.00 +
      // 189.90; labour 12 + 10 body (198.00) and 3 electrics (30.00);
      // paint 22 + 9 units (372.00).
      {"front",
       {{kDemoBumper, 'E'}, {kDemoFender, 'E'}, {kDemoHeadlamp, 'E'}, {kDemoPlateHolder, 'E'}, {kDemoBumper, 'L'},
        {kDemoFender, 'L'}},
       "840,40", "228,00", "372,00", "1440,40", "273,68", "1714,08"},
      // Hood with hinges (655.80 + 62.40, 17 units body), five wheel bolts
      // at an entered 3.00 (15.00, 3 units mechanics), and a free position
      // of 120.00 with 50 hundredths of an hour of body work (45.00).
      {"hood-and-free",
       {{kDemoHood, 'E'}, {30100, 'E', 3.0}, {0, 'E', 120.0, 50, "9900002"}},
       "853,20", "222,00", "0,00", "1075,20", "204,29", "1279,49"},
      // Repairs only, the fender also painted.
      {"repairs", {{kDemoBumper, 'I'}, {kDemoHood, 'I'}, {kDemoFender, 'L'}}, "0,00", "342,00", "216,00", "558,00",
       "106,02", "664,02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    t_NdKVRRKAKT* tree = Order(c.positions);
    ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
    EXPECT_EQ(Variable(tree, "ET_SUMME"), c.parts);
    EXPECT_EQ(Variable(tree, "AL_SUMME"), c.labour);
    EXPECT_EQ(Variable(tree, "LL_SUMME"), c.paint);
    EXPECT_EQ(Variable(tree, "REP_KOST_NETTO"), c.net);
    EXPECT_EQ(Variable(tree, "MWST_BETRAG"), c.vat);
    EXPECT_EQ(Variable(tree, "REP_KOST_BRT"), c.gross);
    Free(tree);
  }
}

double Amount(const char* text) {
  std::string s;
  for (const char* p = text; *p; ++p) s += *p == ',' ? '.' : *p;
  return std::stod(s);
}

// Any repair list of the world: each block's total is the sum of its
// lines, the net the sum of the three, the gross net plus VAT.
TEST_F(PositionLogic, TotalsAreTheSumOfTheirLines) {
  std::mt19937 random(27);
  std::vector<t_TestPos> all;
  for (std::size_t i = 0; i < demo_RepairPosCount(); ++i) {
    const t_DemoRepairPos& p = demo_RepairPos(i);
    all.push_back({p.dvn, 'E'});
    if (p.awRepair > 0) all.push_back({p.dvn, 'I'});
    if (p.awPaint > 0) all.push_back({p.dvn, 'L'});
  }
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    std::vector<t_TestPos> positions;
    for (const t_TestPos& p : all)
      if (random() % 3 == 0) positions.push_back(p);
    if (positions.empty()) positions.push_back(all[round % all.size()]);
    t_NdKVRRKAKT* tree = Order(positions);
    ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
    double sums[3] = {};
    const int blocks[3] = {20, 30, 35};
    const char* names[3] = {"ET_SUMME", "AL_SUMME", "LL_SUMME"};
    double net = 0;
    for (int b = 0; b < 3; ++b) {
      for (const t_KVRRKADK* r : Rows(tree, blocks[b]))
        if (r->KADK_KZ_TYP == 1 && r->KADK_FELD_9_ind == 0 && std::strcmp(r->KADK_FELD_9, "?") != 0)
          sums[b] += Amount(r->KADK_FELD_9);
      EXPECT_NEAR(Amount(Variable(tree, names[b]).c_str()), sums[b], 0.001) << names[b];
      net += sums[b];
    }
    const double shownNet = Amount(Variable(tree, "REP_KOST_NETTO").c_str());
    EXPECT_NEAR(shownNet, net, 0.001);
    EXPECT_NEAR(Amount(Variable(tree, "REP_KOST_BRT").c_str()),
                shownNet + Amount(Variable(tree, "MWST_BETRAG").c_str()), 0.001);
    Free(tree);
  }
}

}  // namespace

namespace {

// Checks that `less` is a strict weak order over the values: irreflexive,
// asymmetric, transitive, and equivalence transitive.
template <class T, class Less>
void ExpectStrictWeakOrder(const std::vector<T>& v, Less less) {
  const auto eq = [&](const T& a, const T& b) { return !less(a, b) && !less(b, a); };
  for (const T& a : v) {
    ASSERT_FALSE(less(a, a));
    for (const T& b : v) {
      if (less(a, b)) ASSERT_FALSE(less(b, a));
      for (const T& c : v) {
        if (less(a, b) && less(b, c)) ASSERT_TRUE(less(a, c));
        if (eq(a, b) && eq(b, c)) ASSERT_TRUE(eq(a, c));
      }
    }
  }
  std::vector<T> sorted = v;
  std::sort(sorted.begin(), sorted.end(), less);
  for (std::size_t i = 1; i < sorted.size(); ++i) ASSERT_FALSE(less(sorted[i], sorted[i - 1]));
}

TEST(LogicOrders, AreStrictWeakOrders) {
  std::vector<t_SklDvn> dvns;
  for (std::int32_t dvn : {0, 10100, 10200})
    for (char rc : {'E', 'K', 'J', 'I', 'R', '#', '\0', ' '}) {
      t_SklDvn p;
      p.dvn = dvn;
      p.rc = rc;
      dvns.push_back(p);
    }
  for (char step : {'E', 'A'}) {
    SCOPED_TRACE(step);
    ExpectStrictWeakOrder(dvns, [step](const t_SklDvn& a, const t_SklDvn& b) { return skl_VglDVN(a, b, step) < 0; });
  }
  ExpectStrictWeakOrder(dvns, [](const t_SklDvn& a, const t_SklDvn& b) { return skl_VglDVNAbmag(a, b) < 0; });

  std::vector<t_SklKalk> kalk;
  for (std::int32_t dvn : {0, 10100, 20100})
    for (char rc : {'E', 'L', 'I'})
      for (auto kind : {t_SklKalk::Part, t_SklKalk::Labour, t_SklKalk::Paint})
        for (std::int16_t lnr : {1, 2}) {
          t_SklKalk k;
          k.dvn = dvn;
          k.rc = rc;
          k.kind = kind;
          k.lnr = lnr;
          kalk.push_back(k);
        }
  ExpectStrictWeakOrder(kalk, [](const t_SklKalk& a, const t_SklKalk& b) { return skl_VglKalk(a, b) < 0; });

  // Labour values within a tolerance of each other would break transitivity
  // of equivalence; the compound order compares them at the column's scale.
  std::vector<t_SklVa> vas;
  for (double aw : {3.0, 3.0000006, 3.0000012, 3.001, 6.0})
    for (std::size_t conditions : {1u, 2u}) {
      t_SklVa va;
      va.hua2 = 7;
      va.aw = aw;
      va.conditions.resize(conditions);
      vas.push_back(va);
    }
  ExpectStrictWeakOrder(vas, skl_VglProVA);
}

TEST(LogicOrders, SparePartStepSortsKDirectlyAfterE) {
  t_SklDvn e, k, f, j;
  e.rc = 'E';
  k.rc = 'K';
  f.rc = 'F';
  j.rc = 'J';
  EXPECT_LT(skl_VglDVN(k, f, 'E'), 0);
  EXPECT_GT(skl_VglDVN(k, f, 'A'), 0);
  EXPECT_GT(skl_VglDVN(k, j, 'A'), 0);
  EXPECT_LT(skl_VglDVN(e, k, 'E'), 0);
}

TEST(LogicLimits, AFullWorkArrayRefusesVisibly) {
  t_SklDvnArray array;
  t_SklDvn p;
  for (std::size_t i = 0; i < SKL_DVN_MAX; ++i) ASSERT_EQ(skl_AppendDVN(&array, p), RC_OK);
  EXPECT_EQ(skl_AppendDVN(&array, p), RC_SKL_POSFULL);
  EXPECT_EQ(array.items.size(), SKL_DVN_MAX);
}

t_SklDvn Pos(std::int32_t dvn, char rc, std::int32_t hua2 = 1) {
  t_SklDvn p;
  p.dvn = dvn;
  p.rc = p.inputRc = rc;
  p.hua2 = hua2;
  return p;
}

std::string Codes(const t_SklDvnArray& a) {
  std::string s;
  for (const t_SklDvn& p : a.items) s += std::to_string(p.dvn) + p.rc + (p.removal == '#' ? "#" : "") + " ";
  return s;
}

TEST(Removal, IncludedWorkLeavesTheBranch) {
  struct Case {
    const char* id;
    char step;
    std::vector<t_SklDvn> positions;
    std::vector<std::pair<std::int32_t, char>> entries;  // included (DVN, repair code), father work item 99
    const char* left;
  };
  t_SklDvn special = Pos(5, 'I');
  special.specialWork = 2;
  t_SklDvn kept = Pos(6, 'E', 42);
  kept.keep = 'J';
  const Case cases[] = {
      {"E-includes-R", 'E', {Pos(5, 'R'), Pos(6, 'E')}, {{5, 'E'}}, "6E "},
      {"E-includes-IKPRZ-not-L", 'E', {Pos(5, 'K'), Pos(5, 'L'), Pos(5, 'Z')}, {{5, 'E'}}, "5L "},
      {"special-repair-stays", 'E', {special}, {{5, 'E'}}, "5I "},
      {"M-includes-L", 'E', {Pos(5, 'L')}, {{5, 'M'}}, ""},
      {"replacement-on-same-position", 'E', {Pos(5, 'I'), Pos(5, 'E'), Pos(5, 'L')}, {}, "5E 5L "},
      {"paint-same-code-only", 'L', {Pos(5, 'L'), Pos(5, '1')}, {{5, 'L'}}, "51 "},
      {"labour-marks", 'A', {Pos(5, 'E'), Pos(6, 'E')}, {{5, 'E'}}, "5E# 6E "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    t_SklDvnArray array;
    for (const t_SklDvn& p : c.positions) ASSERT_EQ(skl_AppendDVN(&array, p), RC_OK);
    array.items.push_back(Pos(99, 'E', 99));  // the father
    t_SklUmfList list;
    for (const auto& e : c.entries) ASSERT_EQ(skl_UmfEintragen(&array, &list, {99, e.first, e.second}, 'N'), RC_OK);
    ASSERT_EQ(skl_Abmagern(&array, list, c.step), RC_OK);
    EXPECT_EQ(Codes(array), std::string(c.left) + "99E ");
  }
  // A kept spare part stays without its work item.
  t_SklDvnArray array;
  ASSERT_EQ(skl_AppendDVN(&array, kept), RC_OK);
  t_SklUmfList list;
  ASSERT_EQ(skl_UmfEintragen(&array, &list, {99, 6, 'E'}, 'N'), RC_OK);
  ASSERT_EQ(skl_Abmagern(&array, list, 'E'), RC_OK);
  ASSERT_EQ(array.items.size(), 1u);
  EXPECT_EQ(array.items[0].hua2, -1);
}

TEST(Removal, AWorkItemDoesNotIncludeItself) {
  for (char step : {'E', 'A'}) {
    SCOPED_TRACE(step);
    t_SklDvnArray array;
    ASSERT_EQ(skl_AppendDVN(&array, Pos(5, 'E', 50)), RC_OK);
    t_SklUmfList list;
    ASSERT_EQ(skl_UmfEintragen(&array, &list, {50, 5, 'E'}, 'N'), RC_OK);
    EXPECT_TRUE(list.entries.empty());
    ASSERT_EQ(skl_Abmagern(&array, list, step), RC_OK);
    EXPECT_EQ(Codes(array), "5E ");
  }
}

TEST(Removal, LabourPositionsIncludingEachOtherKeepOne) {
  t_SklDvnArray array;
  ASSERT_EQ(skl_AppendDVN(&array, Pos(5, 'E', 50)), RC_OK);
  ASSERT_EQ(skl_AppendDVN(&array, Pos(6, 'E', 60)), RC_OK);
  t_SklUmfList list;
  ASSERT_EQ(skl_UmfEintragen(&array, &list, {60, 5, 'E'}, 'N'), RC_OK);
  ASSERT_EQ(skl_UmfEintragen(&array, &list, {50, 6, 'E'}, 'N'), RC_OK);
  ASSERT_EQ(skl_Abmagern(&array, list, 'A'), RC_OK);
  EXPECT_EQ(Codes(array), "5E# 6E ");
}

TEST(PaintIslands, RolesFollowAdjacencyBothWays) {
  const auto pos = [](std::int32_t dvn, std::int32_t hua2, double ha) {
    t_SklLackPos p;
    p.dvn = dvn;
    p.hua2 = hua2;
    p.awHa = ha;
    p.awVa = ha / 2;
    p.awVn = ha * 0.8;
    return p;
  };
  struct Case {
    const char* id;
    std::vector<t_SklAgrPaar> pairs;
    int islands;
    const char* roles;  // in DVN order
  };
  const Case cases[] = {
      {"alone", {}, 3, "NNH"},
      {"chain-both-ways", {{1, 2}, {2, 1}, {2, 3}, {3, 2}}, 1, "AAH"},
      {"one-way-is-no-island", {{1, 2}, {2, 3}}, 3, "NNH"},
      {"two-islands", {{1, 2}, {2, 1}}, 2, "NAH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<t_SklLackPos> v = {pos(3, 3, 30), pos(1, 1, 22), pos(2, 2, 18)};
    EXPECT_EQ(skl_AGRLogik(&v, c.pairs, ""), c.islands);
    std::string roles;
    for (const t_SklLackPos& p : v) roles += p.role;
    EXPECT_EQ(roles, c.roles);
  }
}

TEST(PreliminaryWork, CheapestCompoundWhoseConditionsStand) {
  t_SklDvnArray array;
  ASSERT_EQ(skl_AppendDVN(&array, Pos(1000, 'E', 10)), RC_OK);  // the work item with compounds
  ASSERT_EQ(skl_AppendDVN(&array, Pos(2000, 'E', 20)), RC_OK);
  t_SklVa cheap;  // needs 3000 E, which is not there
  cheap.hua2 = 10;
  cheap.number = 1;
  cheap.aw = 2;
  cheap.conditions = {{3000, 'E'}};
  t_SklVa middle;  // needs 2000 E
  middle.hua2 = 10;
  middle.number = 2;
  middle.aw = 4;
  middle.conditions = {{2000, 'E'}};
  t_SklVa self;  // a work item is no condition of itself
  self.hua2 = 10;
  self.number = 3;
  self.aw = 1;
  self.conditions = {{1000, 'E'}};
  std::vector<t_SklVa> candidates = {middle, cheap, self};
  skl_VAWaehlen(&array, &candidates);
  EXPECT_EQ(array.items[0].prelim, 'V');
  EXPECT_DOUBLE_EQ(array.items[0].prelimAw, 4);
  EXPECT_EQ(array.items[1].prelim, ' ');
  // Without other main work no compound holds.
  t_SklDvnArray alone;
  ASSERT_EQ(skl_AppendDVN(&alone, Pos(1000, 'E', 10)), RC_OK);
  t_SklVa main;
  main.hua2 = 10;
  main.aw = 1;
  main.conditions = {{1, 'E'}};
  std::vector<t_SklVa> only = {main};
  skl_VAWaehlen(&alone, &only);
  EXPECT_EQ(alone.items[0].prelim, ' ');
}

}  // namespace

#include "repair/skl_kadk.h"

namespace {

TEST(Variables, AVariableWrittenTwiceHasOneValue) {
  t_SklContext context;
  g_pSklContext = &context;
  ASSERT_EQ(skl_InsertTbVarInKadk("LL_LOHN_PRO_STD", "120,00", SKL_VALUE_GIVEN, "", 99), RC_OK);
  ASSERT_EQ(skl_InsertTbVarInKadk("LL_LOHN_PRO_STD", "95,00", SKL_VALUE_GIVEN, "", 99), RC_OK);
  ASSERT_EQ(skl_InsertTbVarInKadk("LL_LOHN_PRO_STD", "95,00", SKL_VALUE_GIVEN, "_G", 99), RC_OK);
  g_pSklContext = nullptr;
  ASSERT_EQ(context.variables.rows.size(), 2u);
  EXPECT_STREQ(context.variables.rows[0].KADK_FELD_4, "95,00");
  EXPECT_STREQ(context.variables.rows[1].KADK_FELD_3, "LL_LOHN_PRO_STD_G");
}

}  // namespace

#include "tables/kvrrkafe.h"
#include "tables/kvrrkakt.h"

namespace {

// One repair list (fender 238.00 with 10 units body, five wheel bolts
// 12.00 with 3 units mechanics: parts 250.00, labour 114.00) in the country
// variants: Switzerland and Austria charge small parts as a share of the
// labour (5 %), Switzerland capped at the firm's maximum, Austria at least
// its minimum; Germany does not.
TEST_F(PositionLogic, CountryVariantsOfOneEstimate) {
  struct Case {
    const char* id;
    const char* country;
    double lohn, max, min;  // KAFE_KLT_LOHN, _MAX, _MIN; < 0: NULL
    const char* smallParts;
    const char* percent;
    const char* partsTotal;
    const char* net;
    const char* vat;
    const char* gross;
  };
  const Case cases[] = {
      {"germany", "D  ", 5, 8.10, 7.30, "<none>", "<none>", "250,00", "364,00", "69,16", "433,16"},
      // 5 % of 114.00.
      // Swiss amounts are written with a decimal point.
      {"switzerland", "CH ", 5, 8.10, -1, "5.70", "5.00", "255.70", "369.70", "70.24", "439.94"},
      {"switzerland-capped", "CH ", 5, 4.00, -1, "4.00", "5.00", "254.00", "368.00", "69.92", "437.92"},
      // Capped at 4.00, then raised to the minimum 7.30; no percentage shown.
      {"austria-minimum", "A  ", 5, 4.00, 7.30, "7,30", "", "257,30", "371,30", "70,55", "441,85"},
      {"austria-minimum-alone", "A  ", -1, -1, 7.30, "7,30", "", "257,30", "371,30", "70,55", "441,85"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    t_NdKVRRKAKT* tree = Order({{kDemoFender, 'E'}, {30100, 'E'}});
    std::memcpy(tree->pData->KAKT_LKZ, c.country, 4);
    auto* kafe = gz_Row<t_KVRRKAFE>(tree->pHeads[GZ_KVRRKAFE]);
    // The row record is packed: its members are written in place.
    if (c.lohn >= 0) {
      kafe->KAFE_KLT_LOHN = c.lohn;
      kafe->KAFE_KLT_LOHN_ind = 0;
    }
    if (c.max >= 0) {
      kafe->KAFE_KLT_MAX = c.max;
      kafe->KAFE_KLT_MAX_ind = 0;
    }
    if (c.min >= 0) {
      kafe->KAFE_KLT_MIN = c.min;
      kafe->KAFE_KLT_MIN_ind = 0;
    }
    ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
    const bool swiss = std::strcmp(c.country, "CH ") == 0;
    EXPECT_EQ(Variable(tree, "ET_SUMME"), swiss ? "250.00" : "250,00");
    EXPECT_EQ(Variable(tree, "AL_SUMME"), swiss ? "114.00" : "114,00");
    EXPECT_EQ(Variable(tree, "ET_SUM_KL_PR"), c.smallParts);
    EXPECT_EQ(Variable(tree, "ET_SUM_KL_PROZ"), c.percent);
    EXPECT_EQ(Variable(tree, "ET_SUM_GES"), c.partsTotal);
    EXPECT_EQ(Variable(tree, "REP_KOST_NETTO"), c.net);
    EXPECT_EQ(Variable(tree, "MWST_BETRAG"), c.vat);
    EXPECT_EQ(Variable(tree, "REP_KOST_BRT"), c.gross);
    Free(tree);
  }
}

}  // namespace

#include "repair/skl_awformat.h"

namespace {

TEST(LabourTimes, RoundToTheirDecimalsHalvesUp) {
  t_SklContext context;
  g_pSklContext = &context;
  struct Case {
    int labourDecimals, paintDecimals;
    short kind;
    double time, rounded;
  };
  const Case cases[] = {
      {0, 1, SKL_AW_LOHN, 2.5, 3},    {0, 1, SKL_AW_LOHN, 2.49, 2}, {1, 0, SKL_AW_LOHN, 1.25, 1.3},
      {2, 0, SKL_AW_LOHN, 0.125, 0.13}, {0, 1, SKL_AW_LACK, 17.65, 17.7}, {1, 0, SKL_AW_LACK, 17.6, 18},
      {1, 1, 99, 3.7, 4},  // another kind has no decimals
  };
  for (const Case& c : cases) {
    context.labourDecimals = c.labourDecimals;
    context.paintDecimals = c.paintDecimals;
    double t = c.time;
    skl_RundAw(c.kind, &t);
    EXPECT_DOUBLE_EQ(t, c.rounded) << c.time;
  }
  context.runKind = 'G';
  EXPECT_STREQ(skl_GetTBVarExt(), "_G");
  g_pSklContext = nullptr;
  EXPECT_STREQ(skl_GetTBVarExt(), "");
}

}  // namespace
