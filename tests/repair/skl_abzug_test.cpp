// Deductible parts (repair code 'K') and risk parts (repair code 'R'):
// listed apart from the parts with their own sums; deductible parts come
// off the corrected end sums.
#include <string>

#include "repair/skl_main.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"
#include "tests/repair/repair_fixture.h"

namespace {

using PartsApart = RepairDb;

std::string Row(const t_KVRRKADK* r) {
  return std::string(r->KADK_FELD_1) + " " + r->KADK_FELD_3 + " " + r->KADK_FELD_5 + " " + r->KADK_FELD_7 + " " +
         r->KADK_FELD_9;
}

TEST_F(PartsApart, DeductiblePartsAndRiskParts) {
  struct Case {
    const char* id;
    std::vector<t_TestPos> positions;
    std::vector<std::pair<int, std::string>> rows;  // block and row
    std::vector<std::pair<const char*, const char*>> variables;
  };
  t_TestPos fender30{kDemoFender, 'K'};
  fender30.percent = 30;
  t_TestPos hood10{kDemoHood, 'R'};
  hood10.percent = 10;
  const Case cases[] = {
      // Hood with hinges: 718.20 parts, 153.00 labour; net 871.20, VAT
      // 165.53. The fender as deductible part: 238.00 less 30 % = 166.60,
      // VAT 31.65.
      {"deductible",
       {{kDemoHood, 'E'}, fender30},
       {{45, "10200 KFL-200 238,00 30,00 166,60"}},
       {{"REP_KOST_NETTO", "871,20"},
        {"ABZ_SUM_NET_PR", "166,60"},
        {"ABZ_SUM_MWST", "31,65"},
        {"ABZ_SUM_BRT_PR", "198,25"},
        {"KOR_REP_NET_PR", "704,60"},
        {"KOR_REP_MWST", "133,88"},
        {"KOR_REP_BRT_PR", "838,48"},
        {"RIS1_SUM_NET_PR", "<none>"}}},
      // Wheel bolts 12.00 and 24.00 labour; the hood as a risk part
      // (655.80) with 10 % discount (65.58); neither is in the net.
      {"risk",
       {{30100, 'E'}, hood10},
       {{55, "10300 MHB-300 1,00  655,80"}, {60, "10300 MHB-300 655,80 10,00 65,58"}},
       {{"REP_KOST_NETTO", "36,00"},
        {"RIS1_SUM_NET_PR", "655,80"},
        {"RIS1_SUM_MWST", "124,60"},
        {"RIS1_SUM_BRT_PR", "780,40"},
        {"RIS2_SUM_NET_PR", "65,58"},
        {"RIS2_SUM_MWST", "12,46"},
        {"RIS2_SUM_BRT_PR", "78,04"},
        {"KOR_REP_NET_PR", "<none>"},
        {"ABZ_SUM_NET_PR", "<none>"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    t_NdKVRRKAKT* tree = Order(c.positions);
    ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
    for (const auto& [block, text] : c.rows) {
      const auto rows = Rows(tree, block);
      ASSERT_EQ(rows.size(), 1u) << block;
      EXPECT_EQ(Row(rows[0]), text) << block;
    }
    EXPECT_TRUE(Rows(tree, 20).size() + Rows(tree, 30).size() > 0);
    for (const auto& [name, value] : c.variables) EXPECT_EQ(Variable(tree, name), value) << name;
    Free(tree);
  }
}

}  // namespace
