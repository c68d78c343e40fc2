// The paint inputs of a run and whole kernel runs on the made-up repair
// world with each paint cost method of the case (units per hour 10, paint
// 120.00 per hour: 12.00 per paint unit).
#include "repair/skl_lackeingabe.h"

#include <cstdio>
#include <deque>
#include <cstring>
#include <string>
#include <vector>

#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "demo/cat_repair.h"
#include "demo/cat_repair_paint_hst.h"
#include "demo/cat_repair_paint_punkt.h"
#include "repair/skl_context.h"
#include "repair/skl_lackdaten.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_lackdvnzeile.h"
#include "repair/skl_lackmat.h"
#include "repair/skl_lackmb.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_lackscheibe.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_lackstru.h"
#include "repair/skl_main.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdate.h"
#include "tables/kvrrdlda.h"
#include "tables/kvrrdlmb.h"
#include "tables/kvrrdlvm.h"
#include "tables/kvrrhtht.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkalz.h"
#include "tables/kvrrllpo.h"
#include "tests/repair/repair_fixture.h"
#include "base/sb_sql.h"

namespace {

using PaintMethodRun = RepairDb;

std::string Col(const char* text, std::int16_t ind) { return ind == 0 ? std::string(text) : std::string(); }

// The rows of a paint block as "kind|text|time|amount".
std::vector<std::string> Lines(const std::vector<const t_KVRRKADK*>& rows) {
  std::vector<std::string> out;
  for (const t_KVRRKADK* r : rows)
    out.push_back(std::string(r->KADK_KZ_ZEILE) + "|" + Col(r->KADK_FELD_4, r->KADK_FELD_4_ind) + "|" +
                  Col(r->KADK_FELD_7, r->KADK_FELD_7_ind) + "|" + Col(r->KADK_FELD_9, r->KADK_FELD_9_ind));
  return out;
}

void SetMethod(t_NdKVRRKAKT* tree, const char* method) {
  std::snprintf(gz_Row<t_KVRRKAIS>(tree->pHeads[GZ_KVRRKAIS])->KAIS_KZ_KALK_AR, 2, "%s", method);
}

// The paint section follows the case's cost method. Bumper (22 paint
// units, 11 material points, 33 dm2) and fender (18 units, 9 points, 27 dm2)
// of the first repair type, which the paint logic puts into one island.
TEST_F(PaintMethodRun, EachCostMethodPricesTheSameRepairList) {
  const struct {
    const char* method;
    std::vector<std::string> block35;
    std::vector<std::string> block38;
    const char* lohn;
    const char* mat;
    const char* ges;
  } cases[] = {
      // Manufacturer's method: the bumper carries the island's main work
      // (22 units), the fender is its member (9 units); 31 x 12.00.
      {"H", {"SP|Sto\xDF" "f\xE4nger vorn|22|264,00", "SP|Kotfl\xFCgel vorn links|9|108,00"}, {}, "372,00", "<none>",
       "372,00"},
      // Point method: base time (33 x 0.35 + 1.2) / 1.5 = 8.5 h for the
      // bumper, (27 x 0.35 + 1.2) / 1.5 = 7.1 h for the fender; area
      // factors 1.00 (from 30 dm2) and 0.80 (from 10 dm2), sheet-part factor
      // 1.10, adjacency 0.2 h for two parts: 95.5 -> 96 and 64.48 -> 64
      // units; the metal preparation 0.5 h = 5 units. Material points
      // 11 x 0.95 + 0.5 -> 10 and 9 x 0.95 + 0.5 -> 9 at 2.00 each.
      {"P",
       {"VN|Vorbereitung Metall|5|60,00", "ZB|Stufe 1||", "SP|Sto\xDF" "f\xE4nger vorn|96|1152,00",
        "SP|Kotfl\xFCgel vorn links|64|768,00"},
       {"SP|Materialpunkte Stufe 1||20,00", "SP|Materialpunkte Stufe 1||18,00"},
       "1980,00",
       "38,00",
       "2018,00"},
      // Method M: the manufacturer's position lines (31 units x 12.00) with
      // the material priced by points: 10 + 9 points at 2.00.
      {"M", {"SP|Sto\xDF" "f\xE4nger vorn|22|264,00", "SP|Kotfl\xFCgel vorn links|9|108,00"}, {}, "372,00", "38,00",
       "410,00"},
  };
  std::strcpy(options_.KOAS_KZ_LL_MAT, "J");
  std::strcpy(options_.KOAS_KZ_LL_AW, "J");
  std::strcpy(options_.KOAS_KZ_LL_DM, "J");
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.method);
    t_NdKVRRKAKT* tree = Order({{kDemoBumper, 'L'}, {kDemoFender, 'L'}});
    SetMethod(tree, tc.method);
    auto* fl = gz_Row<t_KVRRKAFL>(tree->pHeads[GZ_KVRRKAFL]);
    fl->KAFL_LOHN_AW = 12.0;  // the point method prices per time unit
    fl->KAFL_LOHN_AW_ind = 0;
    fl->KAFL_MAT_PUNKT = 2.0;
    fl->KAFL_MAT_PUNKT_ind = 0;
    ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
    EXPECT_EQ(Lines(Rows(tree, 35)), tc.block35);
    EXPECT_EQ(Lines(Rows(tree, 38)), tc.block38);
    EXPECT_EQ(Variable(tree, "LL_SUM_LOHN"), tc.lohn);
    EXPECT_EQ(Variable(tree, "LL_SUM_MAT"), tc.mat);
    EXPECT_EQ(Variable(tree, "LL_SUM_GES"), tc.ges);
    EXPECT_EQ(Variable(tree, "LL_SUMME"), tc.ges);
    Free(tree);
  }
}

// The material variants on the second repair type, whose second paint data
// row names paint values (3.00 per unit on maker level 1): the bumper's
// main work takes 11 material units.
TEST_F(PaintMethodRun, MaterialVariantsPriceThePaintValues) {
  const struct {
    const char* method;
    double oberflaeche;  // the case's surface material rate (< 0: none)
    const char* mat;
    const char* ges;
    const char* line;  // LL_SUM_MAT3
  } cases[] = {
      // Variant A: a two-coat paint kind prices the second group, which
      // reads the additional paint kind; the vehicle has none.
      {"H", -1, "<none>", "264,00", ""},
      // Variant B: maker level 1 of the own combination, 11 x 3.00.
      {"B", -1, "33,00", "297,00", "Herstellerstufe 1 11  zu 3,00  EUR = 33,00"},
      // Variant C: the case's surface rate replaces the paint value.
      {"C", 5.0, "55,00", "319,00", "Herstellerstufe 1 11  zu 5,00* EUR = 55,00"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.method);
    t_NdKVRRKAKT* tree = Order({{kDemoBumper, 'L'}});
    SetMethod(tree, tc.method);
    auto* fh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
    fh->KAFH_HST = types_[1].make;
    fh->KAFH_HT = types_[1].mainType;
    if (tc.oberflaeche >= 0) {
      auto* fl = gz_Row<t_KVRRKAFL>(tree->pHeads[GZ_KVRRKAFL]);
      fl->KAFL_MAT_OBERFL = tc.oberflaeche;
      fl->KAFL_MAT_OBERFL_ind = 0;
    }
    ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
    EXPECT_EQ(Lines(Rows(tree, 35)), std::vector<std::string>{"SP|Sto\xDF" "f\xE4nger vorn|22|264,00"});
    EXPECT_EQ(Variable(tree, "LL_SUM_LOHN"), "264,00");
    EXPECT_EQ(Variable(tree, "LL_SUM_MAT"), tc.mat);
    EXPECT_EQ(Variable(tree, "LL_SUM_GES"), tc.ges);
    EXPECT_EQ(Variable(tree, "LL_SUMME"), tc.ges);
    EXPECT_EQ(Variable(tree, "LL_SUM_MAT3"), tc.line);
    Free(tree);
  }
}

// A context of its own over a case tree, for the fill alone.
class PaintInputs : public RepairDb {
 protected:
  void SetUp() override {
    RepairDb::SetUp();
    tree_ = Order({});
    outer_ = g_pSklContext;
    c_.tree = tree_;
    c_.listMode = true;
    c_.dbRef = db_;
    c_.fza = kDemoRepairKind;
    c_.hst = types_[0].make;
    c_.ht = types_[0].mainType;
    std::strcpy(c_.set.xlan.XLAN_KZ_EURO, "E");
    g_pSklContext = &c_;
  }
  void TearDown() override {
    g_pSklContext = outer_;
    Free(tree_);
  }
  void Addition(char letter, int count) {
    t_KVRRKALZ z;
    (void)sql_KVRRKALZ_Init(&z);
    z.KALZ_LA_ZUSATZ[0] = letter;
    if (count >= 0) {
      z.KALZ_ANZ = static_cast<std::int8_t>(count);
      z.KALZ_ANZ_ind = 0;
    }
    ASSERT_TRUE(gz_AZAppend(tree_, GZ_KVRRKALZ, &z));
  }
  t_NdKVRRKAKT* tree_ = nullptr;
  t_SklContext* outer_ = nullptr;
  t_SklContext c_;
};

// The cost method, the additions and the vehicle's first paint data row.
TEST_F(PaintInputs, CaseAndVehicleGiveTheRunsPaintInputs) {
  SetMethod(tree_, "B");
  Addition('B', 3);
  Addition('F', -1);  // matt black without a count: one part
  Addition('A', -1);
  t_SklLackKalkListe kalk;
  ASSERT_EQ(skl_LackEingabe(&kalk), RC_OK) << skl_GetErrText();
  const t_SklLack& l = *skl_Lack();
  EXPECT_EQ(c_.kalkArt, 'B');
  EXPECT_EQ(l.szLackZusatz, "BFA");
  EXPECT_EQ(l.sAnzMusterbleche, 3);
  EXPECT_EQ(l.sAnzMattschwarz, 1);
  EXPECT_EQ(l.szWaeTab, "E");
  // Without paint elements the paint data are not read.
  EXPECT_EQ(l.cLnrLaKo, ' ');
  ASSERT_EQ(skl_LeseLackDaten(), RC_OK) << skl_GetErrText();
  // The repair world's row: combination 1, paint kinds 01 and 02, level
  // order "1"; no second row, so no paint values.
  EXPECT_EQ(l.cLnrLaKo, 1);
  EXPECT_EQ(l.szLsFolge, "1");
  EXPECT_EQ(c_.paintKind, "01");
  EXPECT_EQ(l.cLaKo, 255);
  EXPECT_EQ(l.sDlweHt, c_.ht);
  // The point method's factors come from the case under the point method
  // only.
  EXPECT_DOUBLE_EQ(l.dMpProzent, 0);
  SetMethod(tree_, "P");
  ASSERT_EQ(skl_LackEingabe(&kalk), RC_OK) << skl_GetErrText();
  EXPECT_DOUBLE_EQ(skl_Lack()->dMpProzent, 1.0);  // 200 - 100 percent
  EXPECT_DOUBLE_EQ(skl_Lack()->dMpProzentK, 1.0);
}

// The choice among a vehicle's paint data rows, on a made-up make of its own.
TEST_F(PaintInputs, PaintDataRowsChooseByPaintKind) {
  constexpr std::int16_t kMake = 9001, kHt = 5;
  struct Row {
    std::int16_t ht;
    std::uint8_t laKo;
    const char* la1;
    const char* la4;
    int set;  // DLDA_AW_LA_PAUG
  };
  const Row rows[] = {
      {kHt, 1, "03", "  ", 1}, {kHt, 2, "02", "07", 1}, {kHt, 3, "02", "  ", 1},  // the main type's own rows
      {999, 4, "01", "  ", 1},                                                  // general rows: not used
      {kHt, 5, "05", "  ", 2}, {kHt, 6, "02", "  ", 2},                         // second row set
  };
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  for (const Row& r : rows) {
    t_KVRRDLDA d;
    (void)sql_KVRRDLDA_Init(&d);
    d.DLDA_FZA = kDemoRepairKind;
    d.DLDA_HST = kMake;
    d.DLDA_HT = r.ht;
    d.DLDA_LNR_LA_KO = static_cast<std::int8_t>(r.laKo);
    std::strcpy(d.DLDA_LA_1, r.la1);
    std::strcpy(d.DLDA_LA_2, "  ");
    std::strcpy(d.DLDA_LA_3, "  ");
    std::strcpy(d.DLDA_LA_4, r.la4);
    std::strcpy(d.DLDA_LA_5, "  ");
    std::strcpy(d.DLDA_LS_HIER, "21");
    d.DLDA_AW_LA_PAUG = r.set;
    d.DLDA_AW_LA_PAUG_ind = 0;
    ASSERT_EQ(sql_KVRRDLDA_Insert(db_, &d), RC_OK);
  }
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  c_.hst = kMake;
  c_.ht = kHt;
  const struct {
    const char* preset;
    std::uint8_t laKo, laKo2;
    const char* kind;
  } cases[] = {
      // No paint kind: the smallest, the earlier of two rows with 02; the
      // second set then names 02.
      {"", 2, 6, "02"},
      // A named paint kind takes its row even when an earlier row has a
      // smaller one; a set that does not name it settles the smallest.
      {"07", 2, 6, "02"},
      {"03", 1, 6, "02"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.preset);
    c_.paintKind = k.preset;
    ASSERT_EQ(skl_LeseLackDaten(), RC_OK) << skl_GetErrText();
    EXPECT_EQ(static_cast<std::uint8_t>(skl_Lack()->cLnrLaKo), k.laKo);
    EXPECT_EQ(skl_Lack()->cLaKo, k.laKo2);
    EXPECT_EQ(skl_Lack()->sDlweHt, kHt);
    EXPECT_EQ(c_.paintKind, k.kind);
    EXPECT_EQ(skl_Lack()->szLsFolge, "21");
  }
  // The point method reads no second row.
  SetMethod(tree_, "P");
  c_.kalkArt = 'P';
  c_.paintKind = "03";
  ASSERT_EQ(skl_LeseLackDaten(), RC_OK) << skl_GetErrText();
  EXPECT_EQ(skl_Lack()->cLaKo, 255);
  EXPECT_EQ(c_.paintKind, "03");
  // A make without any row: no usable paint data.
  c_.hst = kMake + 1;
  EXPECT_EQ(skl_LeseLackDaten(), RC_FAIL);
}

// Spot repairs are the positions entered with repair code 'C'; adjacent
// paint positions priced from their logic rows share an island.
TEST_F(PaintInputs, SpotRepairsAndIslandsOfTheElements) {
  t_SklLackKalkListe kalk;
  const struct {
    std::int32_t dvn;
    char rc;
    char eba;
  } elements[] = {{kDemoBumper, 'L', 'S'}, {kDemoFender, 'L', 'S'}, {kDemoHood, 'C', 'E'}};
  std::int16_t lnr = 0;
  for (const auto& e : elements) {
    t_SklInpDvn in;
    in.lnr = ++lnr;
    in.dvn = e.dvn;
    in.rc = e.rc;
    in.quantity = 3.7;
    c_.inputs.push_back(in);
    t_KVRRLLPO row;
    (void)sql_KVRRLLPO_Init(&row);
    row.LLPO_HUA_2 = demo_RepairHua2(c_.ht, e.dvn, 'L');
    kalk.llpo.push_back(row);
    t_SklLackKalk k;
    k.lDvn = e.dvn;
    k.cRc = 'L';
    k.sLfdNrEingabe = lnr;
    k.pLlpo = &kalk.llpo.back();
    k.cEbaLlpo = e.eba;
    k.cApa = 'L';
    kalk.kalk.push_back(k);
  }
  ASSERT_EQ(skl_LackEingabe(&kalk), RC_OK) << skl_GetErrText();
  const t_SklLack& l = *skl_Lack();
  EXPECT_EQ(kalk.kalk[0].sSpot, 0);
  EXPECT_EQ(kalk.kalk[2].sSpot, 1);
  EXPECT_EQ(l.sSpotMenge, 3);
  EXPECT_EQ(l.sSpotKunst, 1);
  EXPECT_EQ(l.sSpotNichtKunst, 0);
  EXPECT_EQ(l.asAnzApa['L' - 'A'], 3);
  // The spot repair forms no island; bumper and fender form one.
  EXPECT_EQ(l.sAnzInsel, 1);
  EXPECT_EQ(kalk.kalk[0].sInsel, 1);
  EXPECT_EQ(kalk.kalk[1].sInsel, 1);
  EXPECT_EQ(kalk.kalk[2].sInsel, 0);
}

// Reference texts fill their placeholders in order, whatever their letter;
// nothing in them reaches printf.
TEST(PaintTexts, ReferenceTextsFillTheirPlaceholders) {
  const struct {
    const char* text;
    std::vector<std::string> args;
    const char* want;
  } cases[] = {
      {"%d Musterbleche", {"3"}, "3 Musterbleche"},
      {"%ld Teile, %s", {"2", "matt"}, "2 Teile, matt"},
      {"Lackanteil %s %", {"50"}, "Lackanteil 50 %"},
      {"%3d%% von %i", {"7", "9"}, "7% von 9"},
      {"%n%x%p", {"a"}, "%n%x%p"},  // no argument is read for them
      {"%s und %s", {"eins"}, "eins und "},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    std::string got;
    switch (k.args.size()) {
      case 1: got = skl_LackFormat(k.text, {k.args[0]}); break;
      case 2: got = skl_LackFormat(k.text, {k.args[0], k.args[1]}); break;
    }
    EXPECT_EQ(got, k.want);
  }
  EXPECT_EQ(skl_LackFormatZahl("%d Teile mattschwarz", 4), "4 Teile mattschwarz");
}

// The currency of the reference amounts is the country row's: E or L.
TEST_F(PaintInputs, ReferenceCurrencyIsTheCountryRows) {
  for (const char* euro : {"E", "L"}) {
    std::strcpy(c_.set.xlan.XLAN_KZ_EURO, euro);
    EXPECT_STREQ(skl_LackRefWaehrung(), euro);
    t_SklLackKalkListe kalk;
    ASSERT_EQ(skl_LackEingabe(&kalk), RC_OK) << skl_GetErrText();
    EXPECT_EQ(skl_Lack()->szWaeTab, euro);
  }
}

// The position lines over hand-made paint elements of the first repair
// type (12.00 per paint unit).
class PositionLines : public PaintInputs {
 protected:
  t_SklLackKalk& Element(std::int32_t dvn, char eba, char kennung, double awHa, double awVn) {
    t_KVRRLLPO row;
    (void)sql_KVRRLLPO_Init(&row);
    row.LLPO_AW_HA_L = awHa;
    std::snprintf(row.LLPO_AP_HA, sizeof row.LLPO_AP_HA, "HA-%d", static_cast<int>(dvn));
    row.LLPO_AW_VN_L = awVn;
    row.LLPO_AW_VN_L_ind = 0;
    std::snprintf(row.LLPO_AP_VN, sizeof row.LLPO_AP_VN, "VN-%d", static_cast<int>(dvn));
    row.LLPO_ET_BAUART[0] = eba;
    row.LLPO_APA_HA_L[0] = 'L';
    llpo_.push_back(row);
    t_SklLackKalk k;
    k.lDvn = dvn;
    k.cRc = 'L';
    k.cLs = '1';
    k.cEba = k.cEbaLlpo = eba;
    k.cKennung = kennung;
    k.cApa = 'L';
    k.cNumf = 'E';
    k.pLlpo = &llpo_.back();
    k.dAw = kennung == 'N' ? awVn : awHa;
    k.pszApNr = kennung == 'N' ? row.LLPO_AP_VN : row.LLPO_AP_HA;
    k.pszText = "Teil " + std::to_string(dvn);
    elements_.push_back(k);
    return elements_.back();
  }
  // Writes the lines of the elements; the block-35 position rows as
  // "position|work position|time|amount".
  std::vector<std::string> Write() {
    c_.options = &options_;
    c_.paintUnitsPerHour = 10;
    std::snprintf(c_.az, sizeof c_.az, "R0000001");
    t_SklLackListe list;
    for (t_SklLackKalk& k : elements_) list.push_back(&k);
    t_SklLackSumme s;
    s.sAnzPos = static_cast<std::int16_t>(list.size());
    t_SklLackMat mat;
    (void)skl_InitLackMat(&mat);
    t_KVRRKADK row;
    (void)sql_KVRRKADK_Init(&row);
    std::snprintf(row.KADK_AZ, sizeof row.KADK_AZ, "%s", c_.az);
    row.KADK_KZ_TYP = 1;
    row.KADK_BLOCK = 35;
    std::int16_t zuschlag = 0;
    EXPECT_EQ(skl_GenLackDvnZeile(&s, &list, static_cast<std::int16_t>(list.size()), &mat, &zuschlag, &row), RC_OK)
        << skl_GetErrText();
    std::vector<std::string> out;
    for (const t_KVRRKADK& r : c_.kinds[0].rows)
      if (r.KADK_BLOCK == 35 && r.KADK_FELD_1_ind == 0)
        out.push_back(std::string(r.KADK_FELD_1) + "|" + Col(r.KADK_FELD_3, r.KADK_FELD_3_ind) + "|" +
                      Col(r.KADK_FELD_7, r.KADK_FELD_7_ind) + "|" + Col(r.KADK_FELD_9, r.KADK_FELD_9_ind));
    return out;
  }
  std::deque<t_KVRRLLPO> llpo_;
  std::deque<t_SklLackKalk> elements_;
};

// Only plastic and '5' parts: the '5' main work takes its second variant
// and the plastic second variant the main work.
TEST_F(PositionLines, PlasticAndFivePartsSwapTheirWorkVariants) {
  Element(100, '5', 'H', 20, 8);
  Element(200, '0', 'N', 15, 6);
  EXPECT_EQ(Write(), (std::vector<std::string>{"00100|VN-100|8|96,00", "00200|HA-200|15|180,00"}));
  EXPECT_EQ(elements_[0].sVarianteGetauscht, 1);
  EXPECT_EQ(elements_[1].cKennung, 'H');
}

// Another part in the list keeps every variant.
TEST_F(PositionLines, AnotherPartKeepsTheVariants) {
  Element(100, '5', 'H', 20, 8);
  Element(200, '0', 'N', 15, 6);
  Element(300, '1', 'H', 10, 4);
  EXPECT_EQ(Write(), (std::vector<std::string>{"00100|HA-100|20|240,00", "00200|VN-200|6|72,00",
                                               "00300|HA-300|10|120,00"}));
}

// The main paint position and the two-colour position go to the front, in
// that order.
TEST_F(PositionLines, SpecialPositionsComeFirst) {
  Element(100, '1', 'H', 10, 4);
  Element(200, '1', 'H', 12, 5);
  t_SklLackKalk& haupt = Element(300, '0', 'H', 14, 6);
  haupt.cNumf = 'N';
  haupt.cApa = '1';
  t_SklLack& l = *skl_Lack();
  l.sHauptLackArt = 0;
  l.lHauptLackDvn = 300;
  l.lZweifarbDvn = 200;
  std::strcpy(gz_Row<t_KVRRKAIS>(tree_->pHeads[GZ_KVRRKAIS])->KAIS_KZ_2FARB, "J");
  EXPECT_EQ(Write(), (std::vector<std::string>{"00300|HA-300|14|168,00", "00200|HA-200|12|144,00",
                                               "00100|HA-100|10|120,00"}));
}

// Positions sharing a main work: the one with the largest time is the
// parent of the others.
TEST_F(PositionLines, PositionsOfOneMainWorkGetTheLongestAsParent) {
  Element(100, '1', 'H', 10, 4);
  Element(200, '1', 'H', 12, 5);
  Element(300, '1', 'H', 12, 5);
  Element(400, '1', 'H', 30, 5);
  for (auto i : {0, 1, 2}) std::strcpy(llpo_[static_cast<std::size_t>(i)].LLPO_AP_HA, "GEMEINSAM");
  t_SklLackListe list;
  for (t_SklLackKalk& k : elements_) list.push_back(&k);
  skl_BestimmeVater(&list, static_cast<std::int16_t>(list.size()));
  EXPECT_EQ(elements_[0].lBezugDvn, 200);  // the earlier of the two longest
  EXPECT_EQ(elements_[0].szVaterApNr, "HA-200");
  EXPECT_EQ(elements_[1].lBezugDvn, -99);
  EXPECT_EQ(elements_[2].lBezugDvn, 200);
  EXPECT_EQ(elements_[3].lBezugDvn, -99);  // alone with its main work
}

// The vehicle's paint preparation of its main type: the longest time of a
// row without work position goes to the first ordinary paint position.
TEST_F(PaintInputs, VehiclePreparationOfTheMainType) {
  constexpr std::int16_t kMake = 9002;
  const struct {
    std::int16_t ht;
    const char* ap;  // work position of the preparation row (null: none)
    double expected;
  } cases[] = {{71, nullptr, 6}, {72, "VORB-1", 0}};
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  for (const auto& r : cases) {
    t_KVRRHTHT h;
    (void)sql_KVRRHTHT_Init(&h);
    h.HTHT_FZA = kDemoRepairKind;
    h.HTHT_HST = kMake;
    h.HTHT_HT = r.ht;
    h.HTHT_AW_VOR_LL = 6;
    h.HTHT_AW_VOR_LL_ind = 0;
    if (r.ap) {
      std::strcpy(h.HTHT_AP_VOR_LL, r.ap);
      h.HTHT_AP_VOR_LL_ind = 0;
    }
    std::strcpy(h.HTHT_LL_LM, "Einheit");
    h.HTHT_LL_LM_ind = 0;
    ASSERT_EQ(sql_KVRRHTHT_Insert(db_, &h), RC_OK);
    t_KVRRDLDA d;
    (void)sql_KVRRDLDA_Init(&d);
    d.DLDA_FZA = kDemoRepairKind;
    d.DLDA_HST = kMake;
    d.DLDA_HT = r.ht;
    d.DLDA_LNR_LA_KO = 1;
    std::strcpy(d.DLDA_LA_1, "01");
    for (char* la : {d.DLDA_LA_2, d.DLDA_LA_3, d.DLDA_LA_4, d.DLDA_LA_5}) std::strcpy(la, "  ");
    std::strcpy(d.DLDA_LS_HIER, "1");
    d.DLDA_AW_LA_PAUG = 1;
    d.DLDA_AW_LA_PAUG_ind = 0;
    ASSERT_EQ(sql_KVRRDLDA_Insert(db_, &d), RC_OK);
  }
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  c_.hst = kMake;
  t_KVRRLLPO logic;
  (void)sql_KVRRLLPO_Init(&logic);
  for (const auto& r : cases) {
    SCOPED_TRACE(r.ht);
    c_.ht = r.ht;
    t_SklLackKalkListe kalk;
    t_SklLackKalk k;
    k.pLlpo = &logic;
    kalk.kalk.push_back(k);
    ASSERT_EQ(skl_LackEingabe(&kalk), RC_OK) << skl_GetErrText();
    EXPECT_DOUBLE_EQ(skl_Lack()->dFzgVorbAw, r.expected);
    EXPECT_EQ(skl_Lack()->szLlLm, "Einheit");
  }
}

// With the preparation included in the positions the first main-work
// position is followed by the remark of constant 63, once.
TEST_F(PositionLines, FirstPositionRemarkWhenThePreparationIsIncluded) {
  Element(100, '1', 'H', 10, 4);
  Element(200, '1', 'H', 12, 5);
  skl_Lack()->cVorbSeparat = 'N';
  EXPECT_EQ(Write().size(), 2u);
  std::vector<std::string> um;
  for (const t_KVRRKADK& r : c_.kinds[0].rows)
    if (r.KADK_BLOCK == 35 && std::strcmp(r.KADK_KZ_ZEILE, "UM") == 0) um.push_back(r.KADK_FELD_4);
  EXPECT_EQ(um, std::vector<std::string>{"Vorbereitung im ersten Teil"});
}

// The island parts by state: installed and removed parts in different
// islands make composite work; small parts count over the whole list.
TEST_F(PositionLines, IslandPartsByState) {
  c_.hst = 560;
  const struct {
    std::int16_t insel;
    char eba;
    char apa;
  } parts[] = {{1, '2', '1'}, {2, 'X', '3'}, {2, '1', '1'}, {1, '0', '1'}, {0, '5', '1'}, {1, '4', 'L'}};
  std::int32_t dvn = 100;
  for (const auto& p : parts) {
    t_SklLackKalk& k = Element(dvn += 100, p.eba, 'H', 10, 4);
    k.sInsel = p.insel;
    k.cApa = p.apa;
  }
  t_SklLackListe list;
  for (t_SklLackKalk& k : elements_) list.push_back(&k);
  t_SklInselStatistik stat;
  stat.sAnzInsel = 2;
  skl_LackInselStatist(&stat, list, static_cast<std::int16_t>(list.size()));
  EXPECT_EQ(stat.sEin, 2);  // the kind-2 part and the kind-1 part of island 2
  EXPECT_EQ(stat.sAus, 0);
  EXPECT_EQ(stat.sVerbund, 1);  // the removed part of island 2
  EXPECT_EQ(stat.sInselnMitTeilen, 2);
  EXPECT_EQ(stat.sEba1, 1);
  EXPECT_EQ(stat.sKleinteile, 1);
  // Once a row of another process is printed the parts are not counted.
  stat.sAndererVorgang = 1;
  skl_LackInselStatist(&stat, list, static_cast<std::int16_t>(list.size()));
  EXPECT_EQ(stat.sEin + stat.sAus + stat.sVerbund, 0);
  EXPECT_EQ(stat.sEba1, 1);
}

// The Mercedes-Benz preparation of a made-up make 285: the work of the
// positions once per process (the longer of two rows of one process), a
// row without time as text, and the graded island rows.
TEST_F(PositionLines, MercedesPreparationAndIslandRows) {
  constexpr std::int16_t kMake = 285;
  c_.hst = kMake;
  c_.ut = 1;
  skl_Lack()->cLnrLaKo = 1;
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  auto text = [&](const char* ap, const char* te) {
    t_KVRRDATE d;
    (void)sql_KVRRDATE_Init(&d);
    d.DATE_FZA = kDemoRepairKind;
    d.DATE_HST = kMake;
    std::strcpy(d.DATE_AP, ap);
    std::strcpy(d.DATE_MERK, "01");
    std::strcpy(d.DATE_TE, te);
    ASSERT_EQ(sql_KVRRDATE_Insert(db_, &d), RC_OK);
  };
  const struct {
    std::int32_t dvn;
    std::int8_t lvorg;
    double aw;
    const char* ap;
  } mb[] = {{100, 4, 6, "MB-4A"}, {200, 4, 4, "MB-4B"}, {100, 3, 0, "MB-3"}, {900, 5, 9, "MB-5"}};
  for (const auto& m : mb) {
    t_KVRRDLMB r;
    (void)sql_KVRRDLMB_Init(&r);
    r.DLMB_FZA = kDemoRepairKind;
    r.DLMB_HST = kMake;
    r.DLMB_HT = 1;
    r.DLMB_LNR_LA_KO = 1;
    r.DLMB_DVN = m.dvn;
    r.DLMB_KZ_LVORG = m.lvorg;
    r.DLMB_AW = m.aw;
    std::strcpy(r.DLMB_AP, m.ap);
    r.DLMB_AP_ind = 0;
    std::strcpy(r.DLMB_MERK, "01");
    r.DLMB_MERK_ind = 0;
    ASSERT_EQ(sql_KVRRDLMB_Insert(db_, &r), RC_OK);
    text(m.ap, (std::string("Vorbereitung ") + m.ap).c_str());
  }
  const struct {
    std::int8_t teile;
    double aw;
    const char* ap;
  } vm[] = {{1, 5, "E-1"}, {2, 3, "E-2"}, {3, 2, "E-3"}};
  for (const auto& v : vm) {
    t_KVRRDLVM r;
    (void)sql_KVRRDLVM_Init(&r);
    r.DLVM_FZA = kDemoRepairKind;
    r.DLVM_HST = kMake;
    r.DLVM_HT = 1;
    r.DLVM_LNR_LA_KO = 1;
    r.DLVM_KZ_ZUSTAND[0] = 'E';
    r.DLVM_LNR_ANZ_T = v.teile;
    r.DLVM_AW = v.aw;
    r.DLVM_AW_ind = 0;
    std::strcpy(r.DLVM_AP, v.ap);
    r.DLVM_AP_ind = 0;
    std::strcpy(r.DLVM_MERK, "01");
    r.DLVM_MERK_ind = 0;
    ASSERT_EQ(sql_KVRRDLVM_Insert(db_, &r), RC_OK);
    text(v.ap, (std::string("Insel ") + v.ap).c_str());
  }
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  Element(100, '2', 'H', 10, 4);
  Element(200, '2', 'H', 10, 4);
  c_.options = &options_;
  std::snprintf(c_.az, sizeof c_.az, "R0000001");
  t_SklLackListe list;
  for (t_SklLackKalk& k : elements_) list.push_back(&k);
  t_SklLackSumme s;
  t_SklLackMat mat;
  (void)skl_InitLackMat(&mat);
  t_KVRRKADK row;
  (void)sql_KVRRKADK_Init(&row);
  std::snprintf(row.KADK_AZ, sizeof row.KADK_AZ, "%s", c_.az);
  row.KADK_KZ_TYP = 1;
  row.KADK_BLOCK = 35;
  ASSERT_EQ(skl_GenLackMbVorbDaten(&s, &mat, list, 2, &row), RC_OK) << skl_GetErrText();
  std::vector<std::string> got;
  for (const t_KVRRKADK& r : c_.kinds[0].rows)
    if (r.KADK_BLOCK == 35)
      got.push_back(Col(r.KADK_FELD_3, r.KADK_FELD_3_ind) + "|" + Col(r.KADK_FELD_4, r.KADK_FELD_4_ind) + "|" +
                    Col(r.KADK_FELD_7, r.KADK_FELD_7_ind) + "|" + Col(r.KADK_FELD_9, r.KADK_FELD_9_ind));
  EXPECT_EQ(got, (std::vector<std::string>{"|Vorbereitung MB-3||", "MB-4A|Vorbereitung MB-4A|6|72,00"}));

  // Five installed island parts: the graded rows up to two parts (5 + 3)
  // and three further parts at the last row's 2 units.
  c_.kinds[0].rows.clear();
  t_SklInselStatistik stat;
  stat.sEin = 5;
  ASSERT_EQ(skl_GenMbInselVorbDat(&s, stat, &row), RC_OK) << skl_GetErrText();
  got.clear();
  for (const t_KVRRKADK& r : c_.kinds[0].rows)
    got.push_back(Col(r.KADK_FELD_3, r.KADK_FELD_3_ind) + "|" + Col(r.KADK_FELD_7, r.KADK_FELD_7_ind));
  EXPECT_EQ(got, (std::vector<std::string>{"E-2|8", "E-3|6"}));
  // Counted parts without any island row of the vehicle are a failure.
  c_.ut = 2;
  EXPECT_EQ(skl_GenMbInselVorbDat(&s, stat, &row), RC_NOROW);
}

}  // namespace
