// The paint section of the kernel: the paint list (candidates, times,
// order), the flat-rate checks, the text filling of message formats, and
// whole runs whose paint sums are checked against their lines (units per
// hour 10, paint 120 per hour, so 12.00 per paint unit).
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "casestore/gz_alloc.h"
#include "demo/cat_repair_paint_hst.h"
#include "casestore/gz_casetree.h"
#include "repair/skl_context.h"
#include "repair/skl_lackdaten.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_lackdvnmat.h"
#include "repair/skl_lackhstzuschlag.h"
#include "repair/skl_lackmat.h"
#include "repair/skl_lackpeug.h"
#include "repair/skl_lackre.h"
#include "repair/skl_lackspot.h"
#include "repair/skl_lackartzu.h"
#include "repair/skl_lackman.h"
#include "repair/skl_lackvw.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_lackstru.h"
#include "repair/skl_main.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrxlan.h"
#include "tables/kvrrllpo.h"
#include "tests/repair/repair_fixture.h"

namespace {

// A context of its own for the list operations, made current for the test.
class PaintList : public ::testing::Test {
 protected:
  // The context reads the case's calculation settings from a case tree.
  void SetUp() override {
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_REPAIR, 1), RC_OK);
    c_.tree = tree_;
    c_.listMode = true;
    g_pSklContext = &c_;
  }
  void TearDown() override {
    g_pSklContext = nullptr;
    gz_AZDelAZMemNode(tree_, 0);
  }

  // A paint element with its logic row (times main 20, VA 10, VN NULL).
  t_SklLackKalk& Element(std::int32_t dvn, std::int32_t lnr, char art = '4', char ls = '1') {
    t_KVRRLLPO row;
    (void)sql_KVRRLLPO_Init(&row);
    row.LLPO_AW_HA_L = 20;
    row.LLPO_AW_VA_L = 10;
    row.LLPO_AW_VA_L_ind = 0;
    row.LLPO_MAT_GA_L = 5;
    std::snprintf(row.LLPO_AP_HA, sizeof row.LLPO_AP_HA, "AP-%d", static_cast<int>(dvn));
    kalk_.llpo.push_back(row);
    t_SklLackKalk k;
    k.lDvn = dvn;
    k.lLfdNr = lnr;
    k.cRc = 'L';
    k.cArt = art;
    k.cLs = ls;
    k.cKennung = 'H';
    k.cNumf = 'E';
    k.pLlpo = &kalk_.llpo.back();
    kalk_.kalk.push_back(k);
    return kalk_.kalk.back();
  }

  std::string Order(const t_SklLackListe& list) {
    std::string out;
    for (const t_SklLackKalk* k : list) out += std::to_string(k->lDvn) + " ";
    return out;
  }

  t_NdKVRRKAKT* tree_ = nullptr;
  t_SklContext c_;
  t_SklLackKalkListe kalk_;
};

TEST_F(PaintList, CandidatesAndTheirTimes) {
  Element(100, 3);
  Element(100, 4, '6', '1');              // same position and sub-number as a kind-4 element: left out
  Element(200, 2, '6', '5');              // paint level 5 is no further paint element
  Element(300, 1, '6', '2');              // a further paint element of its own
  Element(400, 5).cKennung = 'N';         // VN variant without time: keeps its time
  kalk_.kalk.back().dAw = 7;
  Element(500, 6).cKennung = 'A';
  t_SklLackListe list;
  std::int16_t n = 0;
  ASSERT_EQ(skl_AllocLackStru(&list, &n, kalk_, ' '), RC_OK);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(skl_Lack()->sLfdNrDa, 1);
  ASSERT_EQ(skl_FuelleLackStru(&list, &n, &kalk_, ' '), RC_OK);
  ASSERT_EQ(n, 4);
  // Ordered by running number.
  EXPECT_EQ(Order(list), "300 100 400 500 ");
  EXPECT_EQ(list[0]->cKennung, 'H');  // a kind-6 element prices the main work
  EXPECT_DOUBLE_EQ(list[0]->dAw, 20);
  EXPECT_DOUBLE_EQ(list[1]->dAw, 20);
  EXPECT_DOUBLE_EQ(list[2]->dAw, 7);
  EXPECT_DOUBLE_EQ(list[3]->dAw, 10);
  EXPECT_DOUBLE_EQ(list[1]->dLackMat, -1);
}

TEST_F(PaintList, ElementsWithoutPaintWorkAreLeftOut) {
  // Manufacturer's method: an own position whose priced variant has no time.
  Element(100, 1);
  kalk_.llpo.back().LLPO_AW_HA_L = 0;
  Element(200, 2);
  // Point method: a main work marked NVL.
  Element(300, 3);
  std::snprintf(kalk_.llpo.back().LLPO_AP_HA, 16, "NVL-1");
  const struct {
    char method;
    std::int16_t capacity, taken;
    const char* order;
  } cases[] = {{' ', 3, 2, "200 300 "}, {'P', 3, 2, "100 200 "}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.method);
    t_SklLackListe list;
    std::int16_t n = 0;
    ASSERT_EQ(skl_AllocLackStru(&list, &n, kalk_, tc.method), RC_OK);
    EXPECT_EQ(n, tc.capacity);
    ASSERT_EQ(skl_FuelleLackStru(&list, &n, &kalk_, tc.method), RC_OK);
    EXPECT_EQ(n, tc.taken);
    EXPECT_EQ(Order(list), tc.order);
  }
  // Under the point method a position without material points is no paint
  // element.
  kalk_.llpo.front().LLPO_MAT_GA_L = 0;
  t_SklLackListe list;
  std::int16_t n = 0;
  ASSERT_EQ(skl_AllocLackStru(&list, &n, kalk_, 'P'), RC_OK);
  EXPECT_EQ(n, 2);
}

TEST_F(PaintList, OrderPutsChildrenAndDifficultyLinesBehindTheirPosition) {
  c_.fza = 2;
  Element(30, 1);
  Element(10, 2).cApa = 'W';
  Element(0, 3).cApa = 'Q';            // an element without position
  Element(20, 4).lBezugDvn = 30;       // a child of 30
  kalk_.kalk.back().cNumf = 'N';
  Element(0, 5).lBezugDvn = 10;        // the difficulty line of 10
  kalk_.kalk.back().cApa = 'X';
  t_SklLackListe list;
  for (t_SklLackKalk& k : kalk_.kalk) list.push_back(&k);
  ASSERT_EQ(skl_SortLackDvn(&list, 5, 'J', ' '), RC_OK);
  EXPECT_EQ(Order(list), "10 30 20 0 0 ");
  EXPECT_EQ(list[3]->cApa, 'Q');
  // With an OD text the difficulty line follows its position.
  skl_Lack()->szOd = "Erschwernis";
  ASSERT_EQ(skl_SortLackDvn(&list, 5, 'J', ' '), RC_OK);
  EXPECT_EQ(Order(list), "10 0 30 20 0 ");
  EXPECT_EQ(list[1]->cApa, 'X');
  EXPECT_EQ(skl_SortLackDvn(&list, 6, 'J', ' '), RC_PARAM);
}

TEST(PaintKinds, LookupsAnswerFromTheHeldRows) {
  t_SklContext c;
  g_pSklContext = &c;
  const struct {
    const char* la;
    char typ;
    std::int8_t coats;
  } kinds[] = {{"01", 'U', 1}, {"02", 'M', 1}, {"03", 'U', 2}, {"04", 'P', 3}};
  for (const auto& k : kinds) {
    t_KVRRDLAR r;
    (void)sql_KVRRDLAR_Init(&r);
    std::snprintf(r.DLAR_LA, sizeof r.DLAR_LA, "%s", k.la);
    r.DLAR_LA_TYP[0] = k.typ;
    r.DLAR_ANZ_SCHICH = k.coats;
    skl_Lack()->pDlar.push_back(r);
  }
  EXPECT_EQ(skl_GetLackTyp("02"), 'M');
  EXPECT_EQ(skl_GetLackTyp("99"), ' ');
  EXPECT_EQ(skl_GetLackSchicht("04"), 3);
  EXPECT_EQ(skl_HoleAnzSchichten("99"), -1);
  EXPECT_EQ(skl_IstMetallicOr2Sch("01"), 0);
  EXPECT_EQ(skl_IstMetallicOr2Sch("02"), 1);
  EXPECT_EQ(skl_IstMetallicOr2Sch("03"), 1);
  EXPECT_EQ(skl_IstMetallicOr2Sch("04"), 1);
  EXPECT_EQ(skl_IstMetallicOr2Sch(nullptr), RC_PARAM);
  // Installed and removed parts: make 670 counts a removed kind as
  // installed unless its logic row marks it 'M'.
  const struct {
    std::int16_t hst;
    char eba;
    char ausgeba;
    std::int16_t out;
  } parts[] = {{100, '3', 'N', 1}, {100, 'E', 'N', 2}, {100, 'S', 'N', 0}, {670, 'E', 'N', 1}, {670, 'E', 'M', 0}};
  for (const auto& p : parts) {
    c.hst = p.hst;
    t_SklLackKalk k;
    k.lDvn = 10;
    k.cEba = p.eba;
    t_KVRRLLPO row;
    (void)sql_KVRRLLPO_Init(&row);
    row.LLPO_KZ_AUSGEBA[0] = p.ausgeba;
    k.pLlpo = &row;
    std::int16_t ein = 0, aus = 0, out = -1;
    skl_ZaehleEinAusTeile(&ein, &aus, &k, &out);
    EXPECT_EQ(out, p.out) << p.hst << p.eba << p.ausgeba;
    EXPECT_EQ(ein + aus, p.out == 0 ? 0 : 1);
  }
  g_pSklContext = nullptr;
}

using PaintRun = RepairDb;

// The flat-rate checks read the case's paint rates: the optimised run tries
// the _ROH columns first, every other run the _TEI columns.
TEST_F(PaintRun, FlatRatesOfTheCase) {
  struct Col {
    double t_KVRRKAFL::*value;
    std::int16_t t_KVRRKAFL::*ind;
  };
  const Col lohnRoh{&t_KVRRKAFL::KAFL_LOHN_ROH, &t_KVRRKAFL::KAFL_LOHN_ROH_ind};
  const Col lmRoh{&t_KVRRKAFL::KAFL_LM_ROH, &t_KVRRKAFL::KAFL_LM_ROH_ind};
  const Col lohnTei{&t_KVRRKAFL::KAFL_LOHN_TEI, &t_KVRRKAFL::KAFL_LOHN_TEI_ind};
  const Col matTei{&t_KVRRKAFL::KAFL_MAT_TEI, &t_KVRRKAFL::KAFL_MAT_TEI_ind};
  const Col matRohPr{&t_KVRRKAFL::KAFL_MAT_ROH_PR, &t_KVRRKAFL::KAFL_MAT_ROH_PR_ind};
  const Col lmTei{&t_KVRRKAFL::KAFL_LM_TEI, &t_KVRRKAFL::KAFL_LM_TEI_ind};
  const Col lmEinheit{&t_KVRRKAFL::KAFL_LM_EINHEIT, &t_KVRRKAFL::KAFL_LM_EINHEIT_ind};
  const struct {
    const char* id;
    char run;
    std::vector<std::pair<Col, double>> cols;
    int lohn;
    double lohnBetrag;
    int mat;
    double matBetrag, matProz;
  } cases[] = {
      {"none", 'N', {}, 0, 0, 0, 0, 0},
      // The labour column set to 0 is not NULL: R is 0 and T decides; the
      // flat labour-and-material column marks the material flat.
      {"roh-zero", 'O', {{lohnRoh, 0}, {lmRoh, 50}, {lohnTei, 80}}, 1, 80, 1, 0, 0},
      {"roh-first", 'O', {{lohnRoh, 60}, {lohnTei, 80}}, 1, 60, 0, 0, 0},
      {"tei-first", 'N', {{lohnRoh, 60}, {lohnTei, 80}}, 1, 80, 0, 0, 0},
      {"material-amount", 'N', {{matTei, 45}}, 0, 0, 1, 45, 0},
      {"percentage-other-side", 'N', {{matRohPr, 12}}, 0, 0, 1, 0, 12},
      // Only the flat labour-and-material column marks the material flat.
      {"lm-only", 'N', {{lmTei, 0}}, 0, 0, 1, 0, 0},
      {"per-unit", 'N', {{lmEinheit, 2}}, 0, 0, 1, 0, 0},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.id);
    t_NdKVRRKAKT* tree = Order({});
    auto* fl = gz_Row<t_KVRRKAFL>(tree->pHeads[GZ_KVRRKAFL]);
    for (const auto& [col, v] : tc.cols) {
      fl->*col.value = v;
      fl->*col.ind = 0;
    }
    t_SklContext c;
    c.tree = tree;
    c.listMode = true;
    c.runKind = tc.run;
    g_pSklContext = &c;
    EXPECT_EQ(skl_PauschalLackLohnExist(), tc.lohn);
    EXPECT_DOUBLE_EQ(skl_Lack()->dPauschalLackLohn, tc.lohnBetrag);
    EXPECT_EQ(skl_PauschalLackMatExist(), tc.mat);
    EXPECT_EQ(skl_Lack()->sPauschalLackMat, tc.mat);
    EXPECT_DOUBLE_EQ(skl_Lack()->dPauschalLackMatBetr, tc.matBetrag);
    EXPECT_DOUBLE_EQ(skl_Lack()->dPauschalLackMatProz, tc.matProz);
    g_pSklContext = nullptr;
    Free(tree);
  }
}

// A number in print form ("684,00").
double Num(std::string v) {
  for (char& ch : v)
    if (ch == ',') ch = '.';
  return std::strtod(v.c_str(), nullptr);
}

// The amounts of the block-35 rows of a tree.
double RowSum(const std::vector<const t_KVRRKADK*>& rows) {
  double sum = 0;
  for (const t_KVRRKADK* r : rows)
    if (r->KADK_FELD_9_ind == 0) sum += Num(r->KADK_FELD_9);
  return sum;
}

// Paint-heavy estimates: bumper 22, fender 18, hood 30 paint units; in an
// island the hood carries the main work (30), the bumper represents the
// other island (17.6 printed as 18) and the fender is its member (9).
TEST_F(PaintRun, PaintTotalsAreTheSumOfTheirLines) {
  struct Rate {
    double t_KVRRKAFL::*value;
    std::int16_t t_KVRRKAFL::*ind;
    double v;
  };
  const struct {
    const char* id;
    std::vector<Rate> rates;
    const char* lohn;  // LL_SUM_LOHN
    const char* mat;   // LL_SUM_MAT
    const char* ges;   // LL_SUM_GES
    std::size_t psRows;
  } cases[] = {
      // 57 units x 12.00.
      {"rate", {}, "684,00", "<none>", "684,00", 0},
      // Material as 20 % of the labour.
      {"percentage", {{&t_KVRRKAFL::KAFL_MAT_TEI_PR, &t_KVRRKAFL::KAFL_MAT_TEI_PR_ind, 20}}, "684,00", "136,80",
       "820,80", 0},
      {"flat-material", {{&t_KVRRKAFL::KAFL_MAT_TEI, &t_KVRRKAFL::KAFL_MAT_TEI_ind, 55.5}}, "684,00", "55,50",
       "739,50", 0},
      // Flat labour: the flat sum row replaces the computed labour.
      {"flat-labour", {{&t_KVRRKAFL::KAFL_LOHN_TEI, &t_KVRRKAFL::KAFL_LOHN_TEI_ind, 500}}, "500,00", "<none>",
       "500,00", 1},
      {"flat-all", {{&t_KVRRKAFL::KAFL_LM_TEI, &t_KVRRKAFL::KAFL_LM_TEI_ind, 900}}, "<none>", "<none>", "900,00", 1},
      // Labour and material per unit: 57 x 15.00.
      {"per-unit", {{&t_KVRRKAFL::KAFL_LM_EINHEIT, &t_KVRRKAFL::KAFL_LM_EINHEIT_ind, 15}}, "855,00", "<none>",
       "855,00", 0},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.id);
    t_NdKVRRKAKT* tree = Order({{kDemoBumper, 'L'}, {kDemoFender, 'L'}, {kDemoHood, 'L'}});
    auto* fl = gz_Row<t_KVRRKAFL>(tree->pHeads[GZ_KVRRKAFL]);
    for (const Rate& r : tc.rates) {
      fl->*r.value = r.v;
      fl->*r.ind = 0;
    }
    ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
    EXPECT_EQ(Variable(tree, "LL_SUM_LOHN"), tc.lohn);
    EXPECT_EQ(Variable(tree, "LL_SUM_MAT"), tc.mat);
    EXPECT_EQ(Variable(tree, "LL_SUM_GES"), tc.ges);
    // The kernel's paint sum is the paint block's total.
    EXPECT_EQ(Variable(tree, "LL_SUMME"), tc.ges);
    const auto rows = Rows(tree, 35);
    std::size_t ps = 0, sp = 0;
    for (const t_KVRRKADK* r : rows) {
      ps += std::strcmp(r->KADK_KZ_ZEILE, "PS") == 0;
      sp += std::strcmp(r->KADK_KZ_ZEILE, "SP") == 0;
    }
    EXPECT_EQ(ps, tc.psRows);
    // Position rows carry amounts unless the labour is flat; then their sum
    // is the labour total.
    if (tc.psRows == 0) {
      EXPECT_EQ(sp, 3u);
      EXPECT_NEAR(RowSum(rows), Num(tc.lohn), 1e-9);
    }
    EXPECT_EQ(Rows(tree, 36).size(), 3u);
    EXPECT_EQ(Variable(tree, "ANZ_RC_L"), "3");
    Free(tree);
  }
}

// A run without paint writes an empty paint total and no paint rows.
TEST_F(PaintRun, NoPaintPositionsGiveAnEmptyTotal) {
  t_NdKVRRKAKT* tree = Order({{kDemoBumper, 'E'}});
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  EXPECT_EQ(Variable(tree, "LL_SUM_GES"), "");
  EXPECT_TRUE(Rows(tree, 35).empty());
  EXPECT_EQ(Variable(tree, "ANZ_RC_L"), "<none>");
  Free(tree);
}

}  // namespace

namespace {

// One glued window: a preparation line of 0.3 h (3 units, 36.00) with its
// count line, and 12.50 material; the paint total adds both.
TEST_F(PaintRun, GluedWindowAddsPreparationAndMaterial) {
  t_NdKVRRKAKT* tree = Order({{kDemoBumper, 'L'}, {kDemoFender, 'L'}, {kDemoHood, 'L'}});
  gz_Row<t_KVRRKAIS>(tree->pHeads[GZ_KVRRKAIS])->KAIS_KZ_ABD_WIN[0] = 'J';
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  std::string vn, ma;
  for (const t_KVRRKADK* r : Rows(tree, 35)) {
    if (std::strcmp(r->KADK_KZ_ZEILE, "VN") == 0) vn = std::string(r->KADK_FELD_4) + "|" + r->KADK_FELD_7 + "|" + r->KADK_FELD_9;
    if (std::strcmp(r->KADK_KZ_ZEILE, "MA") == 0) ma = r->KADK_FELD_4;
  }
  EXPECT_EQ(vn, "Vorbereitung geklebte Scheiben|3|36,00");
  EXPECT_EQ(ma, "Anzahl Scheiben: 1");
  EXPECT_EQ(Variable(tree, "LM_MAT_KON_1"), "12,50");
  EXPECT_EQ(Variable(tree, "LL_SUM_LOHN"), "720,00");
  EXPECT_EQ(Variable(tree, "LL_SUM_MAT"), "12,50");
  EXPECT_EQ(Variable(tree, "LL_SUM_GES"), "732,50");
  Free(tree);
}

// Spot repairs after two ordinary paint positions: the charge of the
// preparation depends on the other paint work.
TEST_F(PaintRun, SpotRepairLinesAndMaterial) {
  const struct {
    const char* id;
    char other;             // construction kind of the ordinary positions
    const char* land;
    std::vector<std::string> rows;  // code|text|time|amount
    const char* kon4;
    const char* kon5;
  } cases[] = {
      // Plastic only beside a metal spot: charged in full (5 units), the
      // spot (8 units) and 2 further spots (2 x 4 units).
      {"full", '0', "D  ",
       {"LZ|||", "UB|Spot-Repair||", "LZ|||", "VN|Vorbereitung Spot-Repair|5|60,00", "SR|Kotfl\xFCgel|8|96,00",
        "AP|2 weitere Spots|8|96,00"},
       "3,00", "24,00"},
      // Metal beside a metal spot: no preparation line, no preparation material.
      {"none", '4', "D  ", {"LZ|||", "UB|Spot-Repair||", "LZ|||", "SR|Kotfl\xFCgel|8|96,00", "AP|2 weitere Spots|8|96,00"},
       "<none>", "24,00"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.id);
    t_NdKVRRKAKT* tree = Order({});
    t_SklContext c;
    c.tree = tree;
    c.listMode = true;
    c.dbRef = db_;
    c.options = &options_;
    c.paintUnitsPerHour = 10;
    std::snprintf(c.az, sizeof c.az, "R0000001");
    std::snprintf(c.kalkLand, sizeof c.kalkLand, "%s", tc.land);
    (void)sql_KVRRXLAN_Init(&c.set.xlan);
    c.set.xlan.XLAN_KZ_EURO[0] = 'E';
    g_pSklContext = &c;
    t_SklLack& l = *skl_Lack();
    t_SklLackKalk a, b, spot;
    a.lDvn = 100;
    a.cEba = b.cEba = tc.other;
    b.lDvn = 200;
    spot.lDvn = 300;
    spot.cEba = '3';
    spot.sSpot = 1;
    spot.dMatVorgabe = 3.6;  // three spots
    spot.szDvnText = "Kotfl\xFCgel";
    t_SklLackListe list{&a, &b, &spot};
    l.sAnzSpot = 1;
    l.sAnzLackPos = 2;
    l.sSpotMenge = 3;
    l.sSpotNichtKunst = 1;
    l.sEtMetallDa = tc.other == '4';
    l.sEtKunststoffDa = tc.other == '0';
    t_SklLackSumme s;
    s.sAnzPos = 2;
    t_KVRRKADK row;
    (void)sql_KVRRKADK_Init(&row);
    std::snprintf(row.KADK_AZ, sizeof row.KADK_AZ, "R0000001");
    row.KADK_KZ_TYP = 1;
    row.KADK_BLOCK = 35;
    ASSERT_EQ(skl_GenLackSpotRepair(&s, nullptr, list, 3, &row), RC_OK) << skl_GetErrText();
    std::vector<std::string> got;
    for (const t_KVRRKADK& r : c.kinds[0].rows) {
      if (r.KADK_BLOCK != 35) continue;
      got.push_back(std::string(r.KADK_KZ_ZEILE) + "|" + (r.KADK_FELD_4_ind == 0 ? r.KADK_FELD_4 : "") + "|" +
                    (r.KADK_FELD_7_ind == 0 ? r.KADK_FELD_7 : "") + "|" + (r.KADK_FELD_9_ind == 0 ? r.KADK_FELD_9 : ""));
    }
    EXPECT_EQ(got, tc.rows);
    double kon4 = -1, kon5 = -1;
    ASSERT_EQ(skl_SpotRepairKonstanten(&s, nullptr, &kon4, &kon5, "", list, 3), RC_OK) << skl_GetErrText();
    std::string v4 = "<none>", v5 = "<none>";
    for (const t_KVRRKADK& r : c.variables.rows) {
      if (std::strcmp(r.KADK_FELD_3, "LM_MAT_KON_4") == 0) v4 = r.KADK_FELD_4;
      if (std::strcmp(r.KADK_FELD_3, "LM_MAT_KON_5") == 0) v5 = r.KADK_FELD_4;
    }
    EXPECT_EQ(v4, tc.kon4);
    EXPECT_EQ(v5, tc.kon5);
    g_pSklContext = nullptr;
    Free(tree);
  }
}

}  // namespace

namespace {

// The make surcharge: a percentage of the group's paint time, at least the
// smallest time unit; the line and the sums take the same rounded figures.
TEST_F(PaintRun, MakeSurchargeOfAGroup) {
  const struct {
    double wert;
    const char* zeit;
    const char* betrag;
    double zeitPos;
  } cases[] = {{30, "3", "36,00", 3}, {2, "1", "12,00", 1}, {44, "4", "48,00", 4}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.wert);
    t_NdKVRRKAKT* tree = Order({});
    t_SklContext c;
    c.tree = tree;
    c.listMode = true;
    c.dbRef = db_;
    c.options = &options_;
    c.paintUnitsPerHour = 10;
    c.hst = 60;
    g_pSklContext = &c;
    t_SklLackSumme s;
    t_KVRRKADK row;
    (void)sql_KVRRKADK_Init(&row);
    row.KADK_KZ_TYP = 1;
    row.KADK_BLOCK = 35;
    ASSERT_EQ(skl_HstLackZuschlag(&s, tc.wert, 1, &options_, skl_LackKafl(), &row), RC_OK) << skl_GetErrText();
    const t_KVRRKADK& ak = c.kinds[0].rows.back();
    EXPECT_STREQ(ak.KADK_KZ_ZEILE, "AK");
    EXPECT_STREQ(ak.KADK_FELD_4, "Mehrschichtzuschlag 10 %");
    EXPECT_STREQ(ak.KADK_FELD_3, "LACK-ZU");
    EXPECT_STREQ(ak.KADK_FELD_7, tc.zeit);
    EXPECT_STREQ(ak.KADK_FELD_9, tc.betrag);
    EXPECT_DOUBLE_EQ(s.dZeitPos, tc.zeitPos);
    EXPECT_EQ(skl_HstLackZuschlag(&s, tc.wert, 6, &options_, skl_LackKafl(), &row), RC_PARAM);
    g_pSklContext = nullptr;
    Free(tree);
  }
}

}  // namespace

namespace {

// The preparation of the paint list from the preparation table: the best
// row per slot, in the printed order, at 12.00 per unit.
TEST_F(PaintRun, PreparationFromThePreparationTable) {
  const struct {
    const char* id;
    std::string ebas;
    double faktor;
    std::vector<std::string> rows;  // text|time|mark|amount
  } cases[] = {
      {"sheet", "3", 1, {"Hauptvorbereitung Blech|8||96,00"}},
      // The longer time wins whatever the order.
      {"two-sheets", "43", 1, {"Hauptvorbereitung Blech|8||96,00"}},
      // Plastic only: main or additional row as main preparation, and the
      // piano lacquer.
      {"plastic-only", "E", 1, {"Kunststoffvorbereitung|4||48,00", "Klavierlackvorbereitung|3||36,00"}},
      // Sheet and plastic: every part may give the piano lacquer; the
      // plastic part's additional row is the plastic preparation.
      {"mixed", "3E", 1,
       {"Hauptvorbereitung Blech|8||96,00", "Klavierlackvorbereitung|3||36,00", "Kunststoffvorbereitung|4||48,00"}},
      // A time factor below 1 marks the time: 0.8 x 8 = 6.4, printed 6.
      {"factor", "3", 0.8, {"Hauptvorbereitung Blech|6|*|72,00"}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.id);
    t_NdKVRRKAKT* tree = Order({});
    t_SklContext c;
    c.tree = tree;
    c.listMode = true;
    c.dbRef = db_;
    c.options = &options_;
    c.paintUnitsPerHour = 10;
    c.fza = kDemoRepairKind;
    c.hst = types_[0].make;
    c.ut = types_[0].mainType;
    std::snprintf(c.az, sizeof c.az, "R0000001");
    g_pSklContext = &c;
    t_SklLack& l = *skl_Lack();
    l.cLnrLaKo = static_cast<char>(kDemoVorbLaKo);
    l.dLackZeitFaktor = tc.faktor;
    std::deque<t_KVRRLLPO> rows;
    std::deque<t_SklLackKalk> teile;
    t_SklLackListe list;
    for (char eba : tc.ebas) {
      rows.emplace_back();
      (void)sql_KVRRLLPO_Init(&rows.back());
      rows.back().LLPO_LA_ZUSATZ[0] = ' ';
      teile.emplace_back();
      teile.back().lDvn = 100;
      teile.back().cEba = eba;
      teile.back().cLs = '1';
      teile.back().cApa = '1';
      teile.back().pLlpo = &rows.back();
      list.push_back(&teile.back());
    }
    t_SklLackSumme s;
    t_SklLackMat mat;
    t_KVRRKADK row;
    (void)sql_KVRRKADK_Init(&row);
    row.KADK_KZ_TYP = 1;
    row.KADK_BLOCK = 35;
    ASSERT_EQ(skl_GenLackVwVorbDaten(&s, &mat, list, static_cast<std::int16_t>(list.size()), &row), RC_OK)
        << skl_GetErrText();
    std::vector<std::string> got;
    for (const t_KVRRKADK& r : c.kinds[0].rows)
      got.push_back(std::string(r.KADK_FELD_4) + "|" + (r.KADK_FELD_7_ind == 0 ? r.KADK_FELD_7 : "") + "|" +
                    (r.KADK_FELD_8_ind == 0 ? r.KADK_FELD_8 : "") + "|" + (r.KADK_FELD_9_ind == 0 ? r.KADK_FELD_9 : ""));
    EXPECT_EQ(got, tc.rows);
    double betrag = 0;
    for (const auto& r : tc.rows) betrag += Num(r.substr(r.rfind('|') + 1));
    EXPECT_NEAR(s.dBetrag, betrag, 1e-9);
    g_pSklContext = nullptr;
    Free(tree);
  }
}

}  // namespace

namespace {

// Paint-kind surcharges: the row of the largest part count reached; the
// time factor applies to paint work kinds V and P only.
TEST_F(PaintRun, PaintKindSurcharges) {
  const struct {
    char apa;
    std::int16_t teile;
    double faktor;
    const char* row;  // text|time|mark|amount|material
  } cases[] = {
      {'V', 2, 1, "Zuschlag Verbundteil|2||24,00|"},
      {'V', 5, 1, "Zuschlag Verbundteile|5||60,00|4"},
      {'V', 1, 0.5, "Zuschlag Verbundteil|1|*|12,00|"},
      {'C', 1, 0.5, "Zuschlag Lackart C|3||36,00|"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::string(1, tc.apa) + std::to_string(tc.teile));
    t_NdKVRRKAKT* tree = Order({});
    t_SklContext c;
    c.tree = tree;
    c.listMode = true;
    c.dbRef = db_;
    c.options = &options_;
    c.paintUnitsPerHour = 10;
    c.fza = kDemoRepairKind;
    c.hst = types_[0].make;
    c.ht = types_[0].mainType;
    g_pSklContext = &c;
    skl_Lack()->dLackZeitFaktor = tc.faktor;
    t_SklLackSumme s;
    t_SklLackMat mat;
    t_KVRRKADK row;
    (void)sql_KVRRKADK_Init(&row);
    row.KADK_KZ_TYP = 1;
    row.KADK_BLOCK = 35;
    ASSERT_EQ(skl_LackVorbDlzuDate(&s, &mat, &row, tc.apa, tc.teile, ""), RC_OK) << skl_GetErrText();
    ASSERT_EQ(c.kinds[0].rows.size(), 1u);
    const t_KVRRKADK& r = c.kinds[0].rows[0];
    EXPECT_EQ(std::string(r.KADK_FELD_4) + "|" + r.KADK_FELD_7 + "|" + (r.KADK_FELD_8_ind == 0 ? r.KADK_FELD_8 : "") + "|" +
                  r.KADK_FELD_9 + "|" + (r.KADK_FELD_5_ind == 0 ? r.KADK_FELD_5 : ""),
              tc.row);
    // No row for a paint work kind without surcharges.
    EXPECT_EQ(skl_LackVorbDlzuDate(&s, &mat, &row, 'Q', 1, ""), RC_NOROW);
    g_pSklContext = nullptr;
    Free(tree);
  }
}

TEST(PaintKinds, PartKindVectorsShareAOne) {
  EXPECT_EQ(skl_IstEinsInBeiden("1000000100", "0000000100"), 1);
  EXPECT_EQ(skl_IstEinsInBeiden("1000000000", "0100000000"), 0);
  EXPECT_EQ(skl_IstEinsInBeiden("0001", "000"), 0);  // only up to the second's end
  EXPECT_EQ(skl_IstEinsInBeiden(nullptr, "1"), 0);
}

}  // namespace

namespace {

// Island deductions: the row of the largest part threshold the island
// reaches; both kinds without a row fall back to the installed parts.
TEST(PaintIslands, DeductionByStateAndParts) {
  const std::vector<t_SklPeugAbzug> rows = {
      {'E', 3, 10, "E3"}, {'E', 1, 5, "E1"}, {'V', 2, 12, "V2"}};
  const std::vector<t_SklPeugAbzug> nurE1 = {{'E', 1, 5, "E1"}};
  const struct {
    const char* id;
    const std::vector<t_SklPeugAbzug>* list;
    std::int16_t ein, aus;
    std::int16_t proz, nurEin;
    const char* text;
  } cases[] = {
      {"two-installed", &rows, 2, 0, 5, 0, "E1"},
      {"four-installed", &rows, 4, 0, 10, 0, "E3"},
      {"both", &rows, 1, 1, 12, 0, "V2"},
      {"both-fallback", &nurE1, 1, 1, 5, 1, "E1"},
      {"removed-none", &rows, 0, 2, -1, 0, ""},
  };
  for (const auto& c : cases) {
    std::int16_t proz = 0, nurEin = 0;
    std::string text = "x";
    skl_HoleAbzugPeug(&proz, &text, c.ein, c.aus, *c.list, &nurEin);
    EXPECT_EQ(proz, c.proz) << c.id;
    EXPECT_EQ(nurEin, c.nurEin) << c.id;
    EXPECT_EQ(text, c.text) << c.id;
  }
}

// An island of two installed parts (20 and 10 units) with a 5 % deduction:
// the sum line and the deduction line (1.5 rounds to 2 units) come off the
// paint sums.
TEST_F(PaintRun, IslandDeductionLines) {
  t_NdKVRRKAKT* tree = Order({});
  t_SklContext c;
  c.tree = tree;
  c.listMode = true;
  c.dbRef = db_;
  c.options = &options_;
  c.paintUnitsPerHour = 10;
  c.hst = 670;
  g_pSklContext = &c;
  const std::vector<t_SklPeugAbzug> abzug = {{'E', 1, 5, "Abzug Lackinsel"}};
  t_SklLackKalk a, b;
  a.lDvn = 100;
  a.cEba = b.cEba = '3';
  a.sInsel = b.sInsel = 1;
  a.dAw = 20;
  b.lDvn = 200;
  b.dAw = 10;
  t_SklLackSumme s;
  s.dZeitPos = 30;
  s.dBetragPos = 360;
  t_KVRRKADK row;
  (void)sql_KVRRKADK_Init(&row);
  row.KADK_KZ_TYP = 1;
  row.KADK_BLOCK = 35;
  ASSERT_EQ(skl_PeugeotLackInsel(abzug, &s, &a, 1, &row), RC_OK);
  ASSERT_EQ(skl_PeugeotLackInsel(abzug, &s, &b, 0, &row), RC_OK);
  ASSERT_EQ(skl_PeugeotLackInsel(abzug, &s, nullptr, 0, &row), RC_OK);
  std::vector<std::string> got;
  for (const t_KVRRKADK& r : c.kinds[0].rows)
    got.push_back(std::string(r.KADK_KZ_ZEILE) + "|" + (r.KADK_FELD_5_ind == 0 ? r.KADK_FELD_5 : "") + "|" +
                  (r.KADK_FELD_7_ind == 0 ? r.KADK_FELD_7 : "") + "|" + (r.KADK_FELD_9_ind == 0 ? r.KADK_FELD_9 : "") +
                  "|" + r.KADK_FELD_4);
  const std::vector<std::string> expected = {"LI||||[.linie $X_ZWLINIE,$lese_y+1mm,$X_RRAND,$lese_y+1mm]", "LZ||||",
                                             "SA||30|360,00|", "AP|-5 %|-2|-24,00|Abzug Lackinsel"};
  EXPECT_EQ(got, expected);
  EXPECT_DOUBLE_EQ(s.dZeitPos, 28);
  EXPECT_DOUBLE_EQ(s.dBetragPos, 336);
  g_pSklContext = nullptr;
  Free(tree);
}

}  // namespace

namespace {

// Graded preparation: four preparation parts take the H row of 3 parts
// (remainder 1), then the W row for the parts beyond its grade (4 x 1 unit).
TEST_F(PaintRun, GradedPreparationByPartCount) {
  const struct {
    const char* id;
    std::vector<std::string> merk;  // features of the parts (construction kind 3)
    std::vector<std::string> rows;
  } cases[] = {
      {"four-parts", {"05", "05", "05", "05"}, {"Vorbereitung ab 3 Teilen|3|36,00", "Weitere Teile|4|48,00"}},
      // A feature of 25 counts two parts.
      {"tenfold", {"25"}, {"Vorbereitung 1 Teil|2|24,00", "Weitere Teile|2|24,00"}},
      // One part without a tenfold feature counts as none.
      {"single", {"05"}, {}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.id);
    t_NdKVRRKAKT* tree = Order({});
    t_SklContext c;
    c.tree = tree;
    c.listMode = true;
    c.dbRef = db_;
    c.options = &options_;
    c.paintUnitsPerHour = 10;
    c.fza = kDemoRepairKind;
    c.hst = types_[0].make;
    c.ut = types_[0].mainType;
    g_pSklContext = &c;
    skl_Lack()->cLnrLaKo = static_cast<char>(kDemoVorbLaKo);
    std::deque<t_KVRRLLPO> llpo;
    std::deque<t_SklLackKalk> teile;
    t_SklLackListe list;
    for (const std::string& m : tc.merk) {
      llpo.emplace_back();
      (void)sql_KVRRLLPO_Init(&llpo.back());
      std::snprintf(llpo.back().LLPO_MERK_HA, sizeof llpo.back().LLPO_MERK_HA, "%s", m.c_str());
      teile.emplace_back();
      teile.back().lDvn = 100 + static_cast<std::int32_t>(teile.size());
      teile.back().cEba = '3';
      teile.back().cApa = '1';
      teile.back().cKennung = 'H';
      teile.back().pLlpo = &llpo.back();
      list.push_back(&teile.back());
    }
    t_SklLackSumme s;
    t_KVRRKADK row;
    (void)sql_KVRRKADK_Init(&row);
    row.KADK_KZ_TYP = 1;
    row.KADK_BLOCK = 35;
    ASSERT_EQ(skl_GenLackReVorbDaten(&s, list, static_cast<std::int16_t>(list.size()), &row), RC_OK) << skl_GetErrText();
    std::vector<std::string> got;
    for (const t_KVRRKADK& r : c.kinds[0].rows) got.push_back(std::string(r.KADK_FELD_4) + "|" + r.KADK_FELD_7 + "|" + r.KADK_FELD_9);
    EXPECT_EQ(got, tc.rows);
    g_pSklContext = nullptr;
    Free(tree);
  }
}

}  // namespace
