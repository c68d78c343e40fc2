// Discounts of a run: which setting gives which discount on which base, and
// a run whose corrected end sums take them off.
#include "repair/skl_rabatte.h"

#include <cstdio>
#include <cstring>

#include "repair/skl_main.h"
#include "repair/skl_trace.h"
#include "casestore/gz_alloc.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkafe.h"
#include "tables/kvrrkafl.h"
#include "tests/repair/repair_fixture.h"

namespace {

TEST(Discounts, SettingsGiveTheirDiscounts) {
  t_SklRabattBasis basis;
  basis.parts = 200;
  basis.smallParts = 10;
  basis.labour = 150;
  basis.paint = 80;
  struct Case {
    const char* id;
    t_SklRabattEinst e;
    bool smallFromLabour;
    double parts, labour, paint, total;
  };
  const auto einst = [](auto fill) {
    t_SklRabattEinst e;
    fill(e);
    return e;
  };
  const Case cases[] = {
      {"none", {}, false, 0, 0, 0, 0},
      // 10 % of parts and their small parts.
      {"parts-percent", einst([](auto& e) { e.partsPercentSet = true, e.partsPercent = 10; }), false, 21, 0, 0, 21},
      // Small parts charged on the labour are not discounted with the parts.
      {"parts-small-from-labour", einst([](auto& e) { e.partsPercentSet = true, e.partsPercent = 10; }), true, 20, 0,
       0, 20},
      {"labour-amount", einst([](auto& e) { e.labourSet = true, e.labour = 30; }), false, 0, 30, 0, 30},
      {"labour-negative-is-percent", einst([](auto& e) { e.labourSet = true, e.labour = -5; }), false, 0, 7.5, 0,
       7.5},
      {"labour-own-percent-first",
       einst([](auto& e) { e.labourSet = true, e.labour = -5, e.labourPercentSet = true, e.labourPercent = 8; }), false,
       0, 12, 0, 12},
      {"paint-amount-before-percent",
       einst([](auto& e) { e.paintSet = true, e.paint = 15, e.paintPercentSet = true, e.paintPercent = 50; }), false,
       0, 0, 15, 15},
      {"paint-percent", einst([](auto& e) { e.paintPercentSet = true, e.paintPercent = 12.5; }), false, 0, 0, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    basis.smallPartsFromLabour = c.smallFromLabour;
    const t_SklRabatte r = skl_RabatteBerechnen(basis, c.e, 19);
    EXPECT_DOUBLE_EQ(r.parts.amount, c.parts);
    EXPECT_DOUBLE_EQ(r.labour.amount, c.labour);
    EXPECT_DOUBLE_EQ(r.paint.amount, c.paint);
    EXPECT_DOUBLE_EQ(r.total, c.total);
    EXPECT_DOUBLE_EQ(r.gross, r.total + r.vat);
  }
}

TEST(Discounts, Remark15Values) {
  struct Case {
    const char* id;
    const char* text;
    RC rc;
    double fixedLabour, lumpSum, parts, wholeAmount, wholePercent;
    int labourPercent;
  };
  const Case cases[] = {
      {"empty", "", RC_OK, 0, 0, 0, 0, 0, -1},
      {"decimal-sign", "1,5|2|3", RC_OK, 1.5, 2, 3, 0, 0, -1},
      {"empty-positions-keep-defaults", "|5||", RC_OK, 0, 5, 0, 0, 0, -1},
      {"whole-and-labour-percent", "||||40,00|2,5|12", RC_OK, 0, 0, 0, 40, 2.5, 12},
      {"value-too-long", "01234567890123456789", RC_FAIL, 0, 0, 0, 0, 0, -1},
      {"too-many-values", "1|2|3|4|5|6|7|8", RC_FAIL, 0, 0, 0, 0, 0, -1},
      {"not-a-number", "1|abc", RC_FAIL, 0, 0, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    t_SklBemerkung15 r;
    EXPECT_EQ(skl_Bemerkung15Lesen(c.text, ',', &r), c.rc);
    EXPECT_DOUBLE_EQ(r.fixedLabour, c.fixedLabour);
    EXPECT_DOUBLE_EQ(r.partsLumpSum, c.lumpSum);
    EXPECT_DOUBLE_EQ(r.partsAmount, c.parts);
    EXPECT_DOUBLE_EQ(r.wholeAmount, c.wholeAmount);
    EXPECT_DOUBLE_EQ(r.wholePercent, c.wholePercent);
    EXPECT_EQ(r.labourPercent, c.labourPercent);
  }
}

TEST(Discounts, WholeRepairAndLumpSumsReplaceTheSectionDiscounts) {
  t_SklRabattBasis basis;
  basis.net = 500;
  basis.parts = 200;
  basis.labour = 150;
  basis.paint = 150;
  t_SklRabattEinst all;
  all.partsPercentSet = true;
  all.partsPercent = 10;
  all.labourSet = true;
  all.labour = -10;
  all.paintPercentSet = true;
  all.paintPercent = 10;
  struct Case {
    const char* id;
    bool normalRun;
    t_SklBemerkung15 remark;
    double whole, parts, labour, paint;
  };
  t_SklBemerkung15 wholeAmount, wholePercent, lumpSum, partsAmount, fixedLabour;
  wholeAmount.wholeAmount = 50;
  wholePercent.wholePercent = 10;
  lumpSum.partsLumpSum = 100;
  partsAmount.partsAmount = 30;
  partsAmount.partsAmountOpti = 35;
  fixedLabour.fixedLabour = 80;
  const Case cases[] = {
      {"sections", true, {}, 0, 20, 15, 15},
      {"whole-amount", true, wholeAmount, 50, 0, 0, 0},
      {"whole-percent", true, wholePercent, 50, 0, 0, 0},
      // The whole-repair discount is the normal run's only.
      {"whole-not-in-other-runs", false, wholeAmount, 0, 0, 0, 0},
      {"parts-lump-sum", true, lumpSum, 0, 0, 15, 15},
      {"parts-amount-before-percent", true, partsAmount, 0, 30, 15, 15},
      {"parts-amount-optimised", false, partsAmount, 0, 35, 15, 15},
      {"fixed-labour", true, fixedLabour, 0, 20, 0, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    basis.normalRun = c.normalRun;
    t_SklRabattEinst e = all;
    e.remark = c.remark;
    const t_SklRabatte r = skl_RabatteBerechnen(basis, e, 19);
    EXPECT_DOUBLE_EQ(r.whole.amount, c.whole);
    EXPECT_DOUBLE_EQ(r.parts.amount, c.parts);
    EXPECT_DOUBLE_EQ(r.labour.amount, c.labour);
    EXPECT_DOUBLE_EQ(r.paint.amount, c.paint);
    EXPECT_DOUBLE_EQ(r.total, c.whole + c.parts + c.labour + c.paint);
  }
}

using DiscountRun = RepairDb;

void Remark15(t_NdKVRRKAKT* tree, const char* text) {
  t_KVRRKABE row;
  (void)sql_KVRRKABE_Init(&row);
  row.KABE_LNR = 15;
  std::snprintf(row.KABE_BEM, sizeof row.KABE_BEM, "%s", text);
  ASSERT_NE(gz_AZAppend(tree, GZ_KVRRKABE, &row), nullptr);
}

// Fender: 238.00 and 90.00, net 328.00, VAT 62.32. 40.00 off the whole
// repair (VAT 7.60).
TEST_F(DiscountRun, WholeRepairDiscountFromTheCaseRemark) {
  t_NdKVRRKAKT* tree = Order({{10200, 'E'}});
  Remark15(tree, "||||40,00");
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  EXPECT_EQ(Variable(tree, "RAB_PAUS_GES_PR"), "40,00");
  EXPECT_EQ(Variable(tree, "RAB_SUM_NET_PR"), "40,00");
  EXPECT_EQ(Variable(tree, "KOR_REP_NET_PR"), "288,00");
  EXPECT_EQ(Variable(tree, "KOR_REP_MWST"), "54,72");
  EXPECT_EQ(Variable(tree, "KOR_REP_BRT_PR"), "342,72");
  Free(tree);
  // A remark value longer than its field stops the run visibly.
  tree = Order({{10200, 'E'}});
  Remark15(tree, "||||40000000000000000000,00");
  EXPECT_EQ(skl_IListe_Main(tree, &options_, 0), RC_FAIL);
  EXPECT_FALSE(skl_GetErrText().empty());
  EXPECT_EQ(tree->pHeads[GZ_KVRRKADK], nullptr);
  Free(tree);
}

// Parts 250.00 (fender, wheel bolts), labour 114.00, paint 18 units of the
// fender (216.00): net 580.00, VAT 110.20. Discounts: 10 % parts (25.00), 5 %
// labour (5.70), 20.00 on the paint: 50.70, VAT 9.63.
TEST_F(DiscountRun, CorrectedEndSumsTakeTheDiscountsOff) {
  t_NdKVRRKAKT* tree = Order({{10200, 'E'}, {30100, 'E'}, {10200, 'L'}});
  auto* kafe = gz_Row<t_KVRRKAFE>(tree->pHeads[GZ_KVRRKAFE]);
  auto* kafl = gz_Row<t_KVRRKAFL>(tree->pHeads[GZ_KVRRKAFL]);
  kafe->KAFE_WV_ET_PR = 10;
  kafe->KAFE_WV_ET_PR_ind = 0;
  kafe->KAFE_WV_ET_AL = -5;
  kafe->KAFE_WV_ET_AL_ind = 0;
  kafl->KAFL_LMW_TEI = 20;
  kafl->KAFL_LMW_TEI_ind = 0;
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  const struct {
    const char* name;
    const char* value;
  } expected[] = {
      {"REP_KOST_NETTO", "580,00"}, {"MWST_BETRAG", "110,20"},   {"RAB_PAUS_ET_NFA", "10,00"},
      {"RAB_PAUS_ET", "250,00"},    {"RAB_PAUS_ET_PR", "25,00"}, {"RAB_PAUS_AL_NFA", "5,00"},
      {"RAB_PAUS_AL_PR", "5,70"},   {"RAB_PAUS_LO_PR", "20,00"}, {"RAB_PAUS_LO_NFA", "<none>"},
      {"RAB_SUM_NET_PR", "50,70"},  {"RAB_SUM_MWST", "9,63"},    {"RAB_SUM_BRT_PR", "60,33"},
      {"KOR_REP_NET_PR", "529,30"}, {"KOR_REP_MWST", "100,57"},  {"KOR_REP_BRT_PR", "629,87"},
  };
  for (const auto& e : expected) EXPECT_EQ(Variable(tree, e.name), e.value) << e.name;
  Free(tree);
  // Without discount settings there are no discount figures.
  tree = Order({{10200, 'E'}});
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  EXPECT_EQ(Variable(tree, "RAB_SUM_NET_PR"), "<none>");
  EXPECT_EQ(Variable(tree, "KOR_REP_NET_PR"), "<none>");
  Free(tree);
}

}  // namespace
