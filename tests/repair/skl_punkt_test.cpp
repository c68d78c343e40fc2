// The point method of the paint costing: its rounding, time formula and
// point corrections, and the whole paint block of a made-up repair list
// with figures computed by hand from the repair world's paint rows.
#include "repair/skl_punktliste.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "casestore/gz_alloc.h"
#include "demo/cat_repair.h"
#include "demo/cat_repair_paint_punkt.h"
#include "repair/skl_context.h"
#include "repair/skl_lackref.h"
#include "repair/skl_punktparam.h"
#include "repair/skl_punktpos.h"
#include "repair/skl_punktsonder.h"
#include "repair/skl_punktsumme.h"
#include "repair/skl_punktvorb.h"
#include "repair/skl_punktzeit.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdlel.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkoas.h"
#include "tables/kvrrllpo.h"
#include "tests/repair/repair_fixture.h"

namespace {

// A context of its own for the tests without a database.
struct OwnRun {
  t_SklContext context;
  t_SklContext* outer;
  OwnRun() : outer(g_pSklContext) { g_pSklContext = &context; }
  ~OwnRun() { g_pSklContext = outer; }
};

TEST(PointMethod, RoundingOfTimes) {
  struct Case {
    std::int16_t perHour;
    char decimals;
    double value;
    double expect;
    RC rc;
  } cases[] = {
      {100, '2', 44.6, 50, RC_OK},  {100, '2', 41, 40, RC_OK},    {100, '2', 0.3, 10, RC_OK},
      {120, '2', 47, 50, RC_OK},    {100, '2', 0, 0, RC_OK},      {10, '2', 12.5, 13, RC_OK},
      {12, '2', 0.2, 1, RC_OK},     {1, '1', 1.25, 1.3, RC_OK},   {1, '1', 0.04, 0.1, RC_OK},
      {1, '2', 0.02, 0.01, RC_OK},  {1, '2', 1.23, 1.25, RC_OK},  {1, '2', 1.27, 1.25, RC_OK},
      {1, '2', 1.29, 1.30, RC_OK},  {1, '2', 1.216, 1.20, RC_OK}, {1, '3', 1.234, 1.234, RC_OK},
      {7, '2', 5, -1, RC_FAIL},
  };
  for (const Case& k : cases) {
    OwnRun run;
    skl_Lack()->sZePerStunde = k.perHour;
    skl_Lack()->cLlZeitNk = k.decimals;
    double v = k.value;
    EXPECT_EQ(skl_MPRundAw(&v), k.rc) << k.perHour << " " << k.value;
    EXPECT_NEAR(v, k.expect, 1e-9) << k.perHour << " " << k.value;
  }
  EXPECT_EQ(skl_MPRundAw(nullptr), RC_PARAM);
}

TEST(PointMethod, TimeFormula) {
  OwnRun run;
  struct Case {
    const char* formula;
    double area;
    double expect;
    RC rc;
  } cases[] = {
      {"(F*0,35+1,2)/1,5", 30, 7.8, RC_OK},
      {"(F*0.35+1.2)/1.5", 30, 7.8, RC_OK},  // a point reads like a comma
      {"F*0.5+2", 10, 2.5, RC_OK},           // the last number divides
      {"(F*0.5-2+1)/1", 10, 6, RC_OK},       // a minus ends a number: 0.5
      {"(F*-0.5+1)/1", 10, 0, RC_FAIL},
      {"(F*0.5+1)", 10, 0, RC_FAIL},         // an empty number at the end mark
      {"", 10, 0, RC_FAIL},
  };
  for (const Case& k : cases) {
    t_KVRRDLEL row;
    (void)sql_KVRRDLEL_Init(&row);
    std::strcpy(row.DLEL_FORMEL_AW, k.formula);
    row.DLEL_FORMEL_AW_ind = 0;
    double time = 0;
    EXPECT_EQ(skl_ArbeitszeitKalkulator(k.area, row, &time), k.rc) << k.formula;
    EXPECT_NEAR(time, k.expect, 1e-9) << k.formula;
  }
  t_KVRRDLEL row;
  (void)sql_KVRRDLEL_Init(&row);
  double time = 0;
  EXPECT_EQ(skl_ArbeitszeitKalkulator(0, row, &time), RC_PARAM);
}

// Formulas come from the reference data: mutated ones never crash the
// evaluator and give either a time or 3 with the time 0.
TEST(PointMethod, FormulaFuzz) {
  OwnRun run;
  const std::string seeds[] = {"(F*0,35+1,2)/1,5", "F*0.5+2", "(F*1+0)/1", "((F**2++3))//4;", "F"};
  const char alphabet[] = "F*()+/,.;-0123456789 e%x";
  std::uint32_t state = 12345;
  auto next = [&state](std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  for (int i = 0; i < 3000; ++i) {
    std::string f = seeds[next(5)];
    for (std::uint32_t m = next(6); m > 0; --m) {
      const std::size_t at = f.empty() ? 0 : next(static_cast<std::uint32_t>(f.size()));
      const char ch = alphabet[next(sizeof alphabet - 1)];
      switch (next(3)) {
        case 0: f.insert(at, 1, ch); break;
        case 1: if (!f.empty()) f.erase(at, 1); break;
        default: if (!f.empty()) f[at] = ch; break;
      }
    }
    if (next(50) == 0) f.assign(150, '9');
    t_KVRRDLEL row;
    (void)sql_KVRRDLEL_Init(&row);
    std::strncpy(row.DLEL_FORMEL_AW, f.c_str(), sizeof row.DLEL_FORMEL_AW - 1);
    row.DLEL_FORMEL_AW_ind = 0;
    double time = 0;
    const RC rc = skl_ArbeitszeitKalkulator(1 + next(100), row, &time);
    ASSERT_TRUE((rc == RC_OK && std::isfinite(time)) || (rc == RC_FAIL && time == 0)) << f;
  }
}

t_KVRRDLPK Korrektur(const char* ls, const char* kinds, double factor) {
  t_KVRRDLPK r;
  (void)sql_KVRRDLPK_Init(&r);
  std::strcpy(r.DLPK_LS, ls);
  std::strcpy(r.DLPK_ET_BA_VEKT, kinds);
  r.DLPK_PUNKT_KORR = factor;
  return r;
}

TEST(PointMethod, PointCorrectionsAndAMissingOne) {
  OwnRun run;
  t_SklPunktParam param;
  param.pDlpk = {Korrektur("1", "0EH1", 0.95)};
  param.pDlpk2 = {Korrektur("1", "0EH1", 0.80)};
  struct Case {
    std::int16_t coats;
    char ls, eba;
    short twoCoat;
    bool found;
    double factor;
  } cases[] = {{2, '1', '1', 0, true, 0.95}, {3, '1', 'E', 1, true, 0.80}, {4, '1', 'E', 1, true, 1.20},
               {2, '2', '1', 0, false, 0},   {4, '2', '1', 1, false, 0},   {2, '1', '7', 0, false, 0}};
  for (const Case& k : cases) {
    param.sAnzSchichten = k.coats;
    double f = 0;
    EXPECT_EQ(skl_HoleMpFaktor(&param, k.ls, k.eba, k.twoCoat, &f), k.found) << k.ls << k.eba << k.coats;
    if (k.found) EXPECT_NEAR(f, k.factor, 1e-9);
  }
}

class PointRun : public RepairDb {
 protected:
  void SetUp() override {
    RepairDb::SetUp();
    tree_ = Order({});
    outer_ = g_pSklContext;
    g_pSklContext = &c_;
    g_sklRunOk = 1;
    skl_ClearErrText();
    c_.tree = tree_;
    c_.listMode = true;
    c_.dbRef = db_;
    c_.dbCase = db_;
    std::strcpy(c_.az, "R0000001");
    c_.fza = kDemoRepairKind;
    c_.hst = types_[0].make;
    c_.ht = types_[0].mainType;
    c_.kalkArt = 'P';
    c_.paintKind = kDemoLackUni;
    std::strcpy(c_.set.xlan.XLAN_KZ_EURO, "E");
    c_.set.xlan.XLAN_BETR_KEIN = 12.0;
    c_.set.xlan.XLAN_BETR_KEIN_ind = 0;
    std::strcpy(c_.set.xlan.XLAN_TE_KEIN, "Kleinmaterial");
    c_.set.xlan.XLAN_TE_KEIN_ind = 0;
    (void)sql_KVRRKOAS_Init(&koas_);
    std::strcpy(koas_.KOAS_KZ_LL_MAT, "J");
    std::strcpy(koas_.KOAS_KZ_LL_AW, "J");
    std::strcpy(koas_.KOAS_KZ_LL_DM, "J");
    c_.options = &koas_;
    t_KVRRKAFL* fl = gz_Row<t_KVRRKAFL>(tree_->pHeads[GZ_KVRRKAFL]);
    fl->KAFL_LOHN_AW = 8.0;
    fl->KAFL_LOHN_AW_ind = 0;
    fl->KAFL_MAT_PUNKT = 2.0;
    fl->KAFL_MAT_PUNKT_ind = 0;
    fl->KAFL_ENTS_LA_PR = 10;
    fl->KAFL_ENTS_LA_PR_ind = 0;
    t_SklLack& lack = *skl_Lack();
    lack.sZePerStunde = 10;
    lack.dMpProzent = lack.dMpProzentK = 1.0;
    lack.szLackartSchicht = kDemoLackUni;
    ASSERT_EQ(skl_HoleDlarDaten(), RC_OK) << skl_GetErrText();
    (void)sql_KVRRKADK_Init(&row_);
    std::strcpy(row_.KADK_AZ, c_.az);
    row_.KADK_KZ_TYP = 1;
    row_.KADK_BLOCK = 35;
  }
  void TearDown() override {
    g_pSklContext = outer_;
    Free(tree_);
  }
  // A paint position of metal with its own paint logic row.
  t_SklLackKalk& Position(std::int32_t dvn, char ls, std::int16_t points, double area, const char* text) {
    t_KVRRLLPO& llpo = llpo_.emplace_back();
    (void)sql_KVRRLLPO_Init(&llpo);
    llpo.LLPO_MAT_GA_L = points;
    std::strcpy(llpo.LLPO_ET_BAUART, "1");
    if (area > 0) {
      llpo.LLPO_LF = area;
      llpo.LLPO_LF_ind = 0;
    }
    t_SklLackKalk& k = elements_.emplace_back();
    k.lDvn = dvn;
    k.cLs = ls;
    k.cEba = '1';
    k.cRc = 'L';
    k.cApa = 'L';
    k.pLlpo = &llpo;
    k.pszText = text;
    return k;
  }
  t_SklLackListe List() {
    t_SklLackListe list;
    for (t_SklLackKalk& k : elements_) list.push_back(&k);
    return list;
  }
  std::string Var(const char* name) const {
    for (const t_KVRRKADK& r : c_.variables.rows)
      if (r.KADK_FELD_3_ind == 0 && std::strcmp(r.KADK_FELD_3, name) == 0) return r.KADK_FELD_4;
    return "<none>";
  }
  std::vector<const t_KVRRKADK*> Block(int block, const char* kind = nullptr) const {
    std::vector<const t_KVRRKADK*> rows;
    for (const t_KVRRKADK& r : c_.kinds[0].rows)
      if (r.KADK_BLOCK == block && (!kind || std::strcmp(r.KADK_KZ_ZEILE, kind) == 0)) rows.push_back(&r);
    return rows;
  }
  static double Number(const char* text) {
    std::string s = text;
    for (char& ch : s)
      if (ch == ',') ch = '.';
    return std::strtod(s.c_str(), nullptr);
  }

  t_SklContext c_;
  t_SklContext* outer_ = nullptr;
  t_NdKVRRKAKT* tree_ = nullptr;
  t_KVRRKOAS koas_{};
  t_KVRRKADK row_{};
  std::deque<t_KVRRLLPO> llpo_;
  std::deque<t_SklLackKalk> elements_;
};

// Germany, two metal positions, 10 time units per hour, paint rate 8.00 per
// unit, 2.00 per material point, disposal 10 %:
// - points: bumper 30 x 0.95 + 0.5 cut = 29 (level 1), fender 20 x 1.00 +
//   0.5 cut = 20 (level 2); adjacency surcharge for 0 plastic parts 0.1;
// - preparation: the larger metal preparation, level 2, 0.8 h = 8 units,
//   64.00; its second text as a further row;
// - bumper: area 30 gives (30 x 0.35 + 1.2) / 1.5 = 7.8 h, factors 1.00
//   (level 1), 1.00 (area from 30), 1.00 (part kind 1): (7.8 + 0.1) x 10 =
//   79 units, 632.00; material 29 x 2.00 = 58.00;
// - fender: area 20 gives 5.466 -> 5.5 h, factors 0.90, 0.80, 1.00:
//   (3.96 + 0.1) x 10 = 40.6 -> 41 units, 328.00; material 20 x 2.00 = 40.00;
// - labour 128 units = 1024.00 = 64 + 632 + 328; material 58 + 40 + the
//   country constant for metal parts 12.00 = 110.00; disposal 11.00; total
//   1145.00.
TEST_F(PointRun, WholePaintBlockByHand) {
  ASSERT_EQ(skl_HoleDatkDaten(), RC_OK);  // "lackieren" is cut from the texts
  Position(kDemoBumper, '1', 30, 30, "Stossfaenger lackieren");
  Position(kDemoFender, '2', 20, 20, "Kotfluegel lackieren");
  ASSERT_EQ(skl_PunktList(List(), 2, &row_), RC_OK) << skl_GetErrText();

  EXPECT_DOUBLE_EQ(elements_[0].dAw, 79);
  EXPECT_DOUBLE_EQ(elements_[1].dAw, 41);
  const auto vn = Block(35, "VN");
  ASSERT_EQ(vn.size(), 1u);
  EXPECT_STREQ(vn[0]->KADK_FELD_4, "Vorbereitung Metall");
  EXPECT_STREQ(vn[0]->KADK_FELD_7, "8");
  EXPECT_STREQ(vn[0]->KADK_FELD_9, "64,00");
  ASSERT_EQ(Block(35, "ZB").size(), 1u);
  EXPECT_STREQ(Block(35, "ZB")[0]->KADK_FELD_4, "Stufe 2");

  const auto sp = Block(35, "SP");
  ASSERT_EQ(sp.size(), 2u);
  struct Expect {
    const char* dvn;
    const char* level;
    const char* ap;
    const char* points;
    const char* time;
    const char* amount;
    const char* text;
  } rows[] = {{"10100", "1", "Stufe 1", "29", "79", "632,00", "Stossfaenger"},
              {"10200", "2", "Stufe 2", "20", "41", "328,00", "Kotfluegel"}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(rows[i].dvn);
    EXPECT_STREQ(sp[i]->KADK_FELD_1, rows[i].dvn);
    EXPECT_STREQ(sp[i]->KADK_FELD_2, rows[i].level);
    EXPECT_STREQ(sp[i]->KADK_FELD_3, rows[i].ap);
    EXPECT_STREQ(sp[i]->KADK_FELD_5, rows[i].points);
    EXPECT_STREQ(sp[i]->KADK_FELD_7, rows[i].time);
    EXPECT_STREQ(sp[i]->KADK_FELD_9, rows[i].amount);
    EXPECT_STREQ(sp[i]->KADK_FELD_4, rows[i].text);
  }
  // The material rows of the positions, numbered like their position rows.
  const auto mat = Block(38);
  ASSERT_EQ(mat.size(), 2u);
  EXPECT_STREQ(mat[0]->KADK_FELD_3, "1");
  EXPECT_STREQ(mat[0]->KADK_FELD_4, kDemoGruppe1);
  EXPECT_STREQ(mat[0]->KADK_FELD_9, "58,00");
  EXPECT_EQ(mat[0]->KADK_ZEILE, sp[0]->KADK_ZEILE);
  EXPECT_STREQ(mat[1]->KADK_FELD_9, "40,00");
  EXPECT_EQ(mat[1]->KADK_ZEILE, sp[1]->KADK_ZEILE);

  EXPECT_EQ(Var("ANZ_RC_L"), "2");
  EXPECT_EQ(Var("LL_SUM_LOHN"), "1024,00");
  EXPECT_EQ(Var("LL_SUM_GES_ZEIT"), "128,00");
  EXPECT_EQ(Var("LL_MAT_1_MP"), "29");
  EXPECT_EQ(Var("LL_MAT_1_PR"), "58,00");
  EXPECT_EQ(Var("LL_MAT_2_MP"), "20");
  EXPECT_EQ(Var("LL_MAT_3_MP"), "<none>");
  EXPECT_EQ(Var("LL_SUM_KON"), "12,00");
  EXPECT_EQ(Var("LL_SUM_KON_TXT"), "Kleinmaterial");
  EXPECT_EQ(Var("LL_SUM_MAT"), "110,00");
  EXPECT_EQ(Var("LL_SUM_MAT_ENT"), "11,00");
  EXPECT_EQ(Var("LL_SUM_GES"), "1145,00");
  EXPECT_EQ(Var("LL_MP_PROZENT"), "100");
  EXPECT_DOUBLE_EQ(skl_Lack()->dLackSumme, 1145.0);
  EXPECT_NE(Var("LL_SUM_LOHN_TXT").find("1024,00"), std::string::npos) << Var("LL_SUM_LOHN_TXT");

  // The labour total is the sum of the labour lines it prints.
  double lines = 0;
  for (const t_KVRRKADK* r : Block(35))
    if (r->KADK_FELD_9_ind == 0) lines += Number(r->KADK_FELD_9);
  EXPECT_NEAR(lines, 1024.0, 1e-9);
}

TEST_F(PointRun, FlatLabourWritesNoTimesOrAmounts) {
  skl_Lack()->dPauschalLackLohn = 300;
  skl_Lack()->szApVorgabe = "LACK-PAUSCH";
  t_KVRRKAFL* fl = gz_Row<t_KVRRKAFL>(tree_->pHeads[GZ_KVRRKAFL]);
  fl->KAFL_LOHN_TEI = 300;
  fl->KAFL_LOHN_TEI_ind = 0;
  Position(kDemoBumper, '1', 30, 30, "Stossfaenger");
  ASSERT_EQ(skl_PunktList(List(), 1, &row_), RC_OK) << skl_GetErrText();
  EXPECT_TRUE(Block(35, "VN").empty());
  const auto sp = Block(35, "SP");
  ASSERT_EQ(sp.size(), 1u);
  EXPECT_EQ(sp[0]->KADK_FELD_7_ind, -1);
  EXPECT_EQ(sp[0]->KADK_FELD_9_ind, -1);
  EXPECT_STREQ(sp[0]->KADK_FELD_3, "LACK-PAUSCH");
  EXPECT_STREQ(sp[0]->KADK_FELD_11, "*");
  EXPECT_EQ(Var("LL_PAUSCHAL_L"), "J");
  EXPECT_EQ(Var("LL_SUM_LOHN"), "300,00");
  // The lump sum's rows: the line, the empty row and the sum row.
  ASSERT_EQ(Block(35, "PS").size(), 1u);
  EXPECT_STREQ(Block(35, "PS")[0]->KADK_FELD_9, "300,00");
  EXPECT_EQ(Block(35, "LZ").size(), 1u);
}

TEST_F(PointRun, AMissingPointCorrectionLeavesThePointsUncorrected) {
  // Paint level 3 has no correction row: the points stay as the paint
  // logic gives them, never negative.
  Position(kDemoBumper, '3', 30, 30, "Stossfaenger");
  ASSERT_EQ(skl_PunktList(List(), 1, &row_), RC_OK) << skl_GetErrText();
  const auto sp = Block(35, "SP");
  ASSERT_EQ(sp.size(), 1u);
  EXPECT_STREQ(sp[0]->KADK_FELD_5, "30");
  EXPECT_EQ(Var("LL_MAT_2_MP"), "30");  // level 3 of a metal part counts in group 2
}

// Batch points: a parent collects its children's points, a grandchild's
// count for its parent and its grandparent; a child whose parent is not in
// the list gets none.
TEST_F(PointRun, BatchPointsAndPreparationMaxima) {
  t_SklLackKalk& parent = Position(kDemoPaintBatch, '1', 50, 0, "Partie");
  parent.cPartie = 'V';
  t_SklLackKalk& child = Position(kDemoBumper, '1', 30, 0, "Kind");
  child.cPartie = 'K';
  child.cNumf = 'N';
  child.lBezugDvn = kDemoPaintBatch;
  t_SklLackKalk& grandchild = Position(kDemoFender, '2', 20, 0, "Enkel");
  grandchild.cPartie = 'K';
  grandchild.cNumf = 'N';
  grandchild.lBezugDvn = kDemoBumper;
  t_SklLackKalk& orphan = Position(kDemoHood, '2', 40, 0, "Waise");
  orphan.cPartie = 'K';
  orphan.cNumf = 'N';
  orphan.lBezugDvn = 4711;
  // A plastic part: with metal parts its additional preparation follows
  // the metal preparation, at the plastic time factor.
  t_SklLackKalk& plastic = Position(kDemoHeadlamp, '1', 10, 0, "Kunststoff");
  plastic.cEba = '0';
  skl_Lack()->dMpProzentK = 0.5;
  t_SklPunktParam param;
  ASSERT_EQ(skl_InitPunktParam(&param), RC_OK);
  param.sAnzSchichten = 2;
  ASSERT_EQ(skl_HoleDlpkDaten(&param), RC_OK);
  ASSERT_EQ(skl_HoleDlvzDaten(&param), RC_OK);
  std::vector<t_SklDvnWerte> w;
  ASSERT_EQ(skl_InitDvnWerte(&w, &param, List(), 5, &row_), RC_OK) << skl_GetErrText();
  EXPECT_EQ(parent.pLlpo->LLPO_MAT_GA_L, 0);
  EXPECT_EQ(w[0].lMatPunkte, 0);
  EXPECT_EQ(w[1].lMatPunkte, 29);
  EXPECT_EQ(w[2].lMatPunkte, 20);
  EXPECT_EQ(w[0].lKindPunkte, 49);
  EXPECT_EQ(w[1].lKindPunkte, 20);
  EXPECT_EQ(w[3].lMatPunkte, 0);
  EXPECT_EQ(w[1].sVater, 0);
  EXPECT_EQ(w[2].sVater, 1);
  EXPECT_EQ(w[0].sErstesKind, 1);
  EXPECT_EQ(w[1].sErstesKind, 2);
  EXPECT_EQ(param.sAnzPartie, 1);
  EXPECT_EQ(param.sAnzKunststoff, 1);
  EXPECT_DOUBLE_EQ(param.dAkf, kDemoAkf0);  // one plastic part
  // Preparation: the metal maximum (level 2, 0.8 h = 8 units) and the
  // plastic part's additional preparation, 0.3 h x 10 x 0.5 = 1.5 -> 2.
  const auto vn = Block(35, "VN");
  ASSERT_EQ(vn.size(), 2u);
  EXPECT_STREQ(vn[0]->KADK_FELD_7, "8");
  EXPECT_STREQ(vn[1]->KADK_FELD_4, "Zusatz Kunststoff");
  EXPECT_STREQ(vn[1]->KADK_FELD_7, "2");
  EXPECT_STREQ(vn[1]->KADK_FELD_9, "16,00");
  EXPECT_DOUBLE_EQ(param.dSumZeit, 10);
}

TEST_F(PointRun, SpecialPreparations) {
  skl_Lack()->szLackZusatz = "AB";
  skl_Lack()->sAnzMusterbleche = 3;
  t_SklPunktParam param;
  param.sAnzSchichten = 2;
  ASSERT_EQ(skl_HoleDlvdDaten(&param), RC_OK);
  skl_Lack()->szApErsatz = "ERSATZ";
  // Sample panels: 3 x 0.5 h = 15 units, 120.00, and a note with the count.
  ASSERT_EQ(skl_MusterblechVorbereitung(&param, &row_), RC_OK);
  ASSERT_EQ(skl_MischanlageVorbereitung(&param, &row_), RC_OK);
  const auto vn = Block(35, "VN");
  ASSERT_EQ(vn.size(), 2u);
  EXPECT_STREQ(vn[0]->KADK_FELD_4, "Musterblech");
  EXPECT_STREQ(vn[0]->KADK_FELD_3, "ERSATZ");
  EXPECT_STREQ(vn[0]->KADK_FELD_7, "15");
  EXPECT_STREQ(vn[0]->KADK_FELD_9, "120,00");
  EXPECT_STREQ(vn[1]->KADK_FELD_4, "Mischanlage");
  EXPECT_STREQ(vn[1]->KADK_FELD_7, "3");
  ASSERT_EQ(Block(35, "MA").size(), 1u);
  EXPECT_STREQ(Block(35, "MA")[0]->KADK_FELD_4, "3 Musterbleche");
  EXPECT_DOUBLE_EQ(param.dSumZeit, 18);
  // Without its position matt black is refused; without a count it is off.
  skl_Lack()->sAnzMattschwarz = 1;
  param.pDlvd.clear();
  EXPECT_EQ(skl_MattschwarzVorbereitung(&param, &row_), RC_SKL_PUNKTFEHLT);
  skl_Lack()->sAnzMattschwarz = 0;
  EXPECT_EQ(skl_MattschwarzVorbereitung(&param, &row_), RC_OK);
}

// The ways of pricing the totals, from the time the lines wrote.
TEST_F(PointRun, TotalsByRatesAndLumpSums) {
  struct Case {
    const char* id;
    const char* country;
    double time;
    double rate, perUnit, percent, lumpLM, disposal;
    const char* dm;
    std::string labour, material, total, disposalText;
    double lackSumme;
    std::size_t sumRows;
  } cases[] = {
      {"rate and material percentage", "D  ", 12.5, 8, -1, 20, -1, -1, "J", "100,00", "20,00", "120,00", "<none>",
       120, 0},
      {"France per time unit", "F  ", 10, 5, 2, -1, -1, 10, "J", "50,00", "20,00", "70,00", "2,00", 72, 0},
      {"France with a material rate of 0", "F  ", 10, 5, 0, -1, -1, -1, "J", "0,00", "<none>", "0,00", "<none>", 0,
       0},
      {"combined lump sum", "D  ", 10, 8, -1, -1, 450, -1, "J", "<none>", "<none>", "450,00", "<none>", 450, 1},
      {"combined lump sum without amounts", "D  ", 10, 8, -1, -1, 450, -1, "N", "<none>", "<none>", "450,00",
       "<none>", 450, 1},
  };
  t_KVRRKAFL* fl = gz_Row<t_KVRRKAFL>(tree_->pHeads[GZ_KVRRKAFL]);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    c_.variables.rows.clear();
    c_.kinds[0].rows.clear();
    std::memcpy(c_.kalkLand, k.country, 4);
    std::strcpy(koas_.KOAS_KZ_LL_DM, k.dm);
    *skl_Lack() = t_SklLack();
    skl_Lack()->sAnzLackPos = 1;
    auto set = [](double& value, std::int16_t& ind, double v) {
      value = v;
      ind = v < 0 ? -1 : 0;
    };
    set(fl->KAFL_LOHN_AW, fl->KAFL_LOHN_AW_ind, k.rate);
    set(fl->KAFL_LM_EINHEIT, fl->KAFL_LM_EINHEIT_ind, k.perUnit);
    set(fl->KAFL_MAT_TEI_PR, fl->KAFL_MAT_TEI_PR_ind, k.percent);
    set(fl->KAFL_LM_TEI, fl->KAFL_LM_TEI_ind, k.lumpLM);
    set(fl->KAFL_ENTS_LA_PR, fl->KAFL_ENTS_LA_PR_ind, k.disposal);
    t_SklPunktParam param;
    param.dSumZeit = k.time;
    ASSERT_EQ(skl_PunktSumLst(&param, &row_, {}, 0), RC_OK) << skl_GetErrText();
    EXPECT_EQ(Var("LL_SUM_LOHN"), k.labour);
    EXPECT_EQ(Var("LL_SUM_MAT"), k.material);
    EXPECT_EQ(Var("LL_SUM_GES"), k.total);
    EXPECT_EQ(Var("LL_SUM_MAT_ENT"), k.disposalText);
    EXPECT_DOUBLE_EQ(skl_Lack()->dLackSumme, k.lackSumme);
    const auto ps = Block(35, "PS");
    ASSERT_EQ(ps.size(), k.sumRows);
    if (k.sumRows) {
      EXPECT_EQ(ps[0]->KADK_FELD_9_ind, k.dm[0] == 'N' ? -1 : 0);
    }
  }
}

// Switzerland: the case's material index and effect surcharge correct the
// material and are published; Austria takes the index from remark 68.
TEST_F(PointRun, MaterialIndexAndEffect) {
  std::memcpy(c_.kalkLand, "CH ", 4);
  t_KVRRKAFL* fl = gz_Row<t_KVRRKAFL>(tree_->pHeads[GZ_KVRRKAFL]);
  fl->KAFL_LACKINDEX = 1.10;
  fl->KAFL_LACKINDEX_ind = 0;
  t_KVRRKAIS* is = gz_Row<t_KVRRKAIS>(tree_->pHeads[GZ_KVRRKAIS]);
  std::strcpy(is->KAIS_RESERVE_7, "10");
  is->KAIS_RESERVE_7_ind = 0;
  skl_Lack()->sAnzLackPos = 1;
  t_SklPunktParam param;
  ASSERT_EQ(skl_InitPunktParam(&param), RC_OK);
  EXPECT_EQ(Var("LM_ZINDEX_PROZ"), "110");
  EXPECT_EQ(Var("LM_EFFEKT_PROZ"), "10");
  double amount = 100;
  ASSERT_EQ(skl_MaterialpreisKorrektur(&param, &amount), RC_OK);
  EXPECT_NEAR(amount, 121, 1e-9);  // 100 x 110 % = 110, plus 10 % effect
  EXPECT_NEAR(param.dSumIndexKorr, 10, 1e-9);
  EXPECT_NEAR(param.dSumEffekt, 11, 1e-9);

  std::memcpy(c_.kalkLand, "A  ", 4);
  t_KVRRKABE remark;
  (void)sql_KVRRKABE_Init(&remark);
  remark.KABE_LNR = 68;
  std::strcpy(remark.KABE_BEM, "105,5 Index");
  ASSERT_TRUE(gz_AZAppend(tree_, GZ_KVRRKABE, &remark));
  c_.variables.rows.clear();
  ASSERT_EQ(skl_InitPunktParam(&param), RC_OK);
  EXPECT_EQ(Var("LM_ZINDEX_PROZ"), "105.50");
  EXPECT_DOUBLE_EQ(param.dMatIndexProz, 105.5);
}

// The preparation lines by the case's switches.
TEST_F(PointRun, PreparationLines) {
  t_SklPunktParam param;
  struct Case {
    const char* id;
    const char* country;
    std::int16_t flat;
    std::int16_t hstAlt;
    RC rc;
    std::string lines;  // kind:text=time|...
  } cases[] = {
      {"main and second text", "D  ", 0, 0, RC_OK, "VN:Haupt=8|ZB:Zweiter Text|"},
      {"Switzerland names the main line by its constant", "CH ", 0, 0, RC_OK, "VN:Vorbereitung=8|ZB:Zweiter Text|"},
      {"one flat line from constant 130", "D  ", 1, 0, RC_OK, "VN:Vorbereitung pauschal=15|"},
      {"water-based paint needs its special position", "D  ", 0, 9999, RC_NOROW, "VN:Haupt=8|ZB:Zweiter Text|"},
  };
  t_KVRRKAIS* is = gz_Row<t_KVRRKAIS>(tree_->pHeads[GZ_KVRRKAIS]);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    c_.kinds[0].rows.clear();
    std::memcpy(c_.kalkLand, k.country, 4);
    skl_Lack()->sMpVorbPauschal = k.flat;
    is->KAIS_HST_ALT = k.hstAlt;
    EXPECT_EQ(skl_PunktVorbMP(&param, 0.8, "Haupt", "Zweiter Text", 0, -1, "", "", 0, &row_), k.rc);
    std::string lines;
    for (const t_KVRRKADK* r : Block(35))
      lines += std::string(r->KADK_KZ_ZEILE) + ":" + r->KADK_FELD_4 +
               (r->KADK_FELD_7_ind == 0 ? std::string("=") + r->KADK_FELD_7 : "") + "|";
    EXPECT_EQ(lines, k.lines);
  }
  // No line under a flat paint labour.
  c_.kinds[0].rows.clear();
  is->KAIS_HST_ALT = 0;
  skl_Lack()->dPauschalLackLohn = 100;
  EXPECT_EQ(skl_PunktVorbMP(&param, 0.8, "Haupt", "", 0, -1, "", "", 0, &row_), RC_OK);
  EXPECT_TRUE(Block(35).empty());
}

}  // namespace
