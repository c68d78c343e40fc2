// Discounts of a run: which setting gives which discount on which base, and
// a run whose corrected end sums take them off.
#include "repair/skl_rabatte.h"

#include <cstring>

#include "repair/skl_main.h"
#include "repair/skl_trace.h"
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

using DiscountRun = RepairDb;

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
