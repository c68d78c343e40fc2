// Fixed incidental costs of the parts-pricing row: their lines, their total
// and their share of the net repair cost.
#include "repair/skl_nebenkosten.h"

#include <cstring>
#include <string>

#include "repair/skl_main.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafe.h"
#include "tables/kvrrkakt.h"
#include "tests/repair/repair_fixture.h"

namespace {

using IncidentalCosts = RepairDb;

// Fender: parts 238.00, labour 90.00. Bench rent 45.00, parts procurement
// 12.40; the procurement of the optimised run (99.00) is not the normal
// run's; Austria charges no parts procurement here.
TEST_F(IncidentalCosts, FixedLinesAndTheirTotal) {
  struct Case {
    const char* id;
    const char* country;
    const char* lines;
    const char* total;
    const char* net;
    const char* gross;
  };
  const Case cases[] = {
      {"germany", "D  ", "RB-MIETE Richtbank 45,00 *; BESCHAFF Beschaffungskosten Ersatzteile 12,40 *; ", "57,40",
       "385,40", "458,63"},
      {"austria", "A  ", "RB-MIETE Richtbank 45,00 *; ", "45,00", "373,00", "443,87"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    t_NdKVRRKAKT* tree = Order({{10200, 'E'}});
    std::memcpy(tree->pData->KAKT_LKZ, c.country, 4);
    auto* kafe = gz_Row<t_KVRRKAFE>(tree->pHeads[GZ_KVRRKAFE]);
    kafe->KAFE_MIETE_RWI = 45;
    kafe->KAFE_MIETE_RWI_ind = 0;
    kafe->KAFE_BESCH_ET = 12.40;
    kafe->KAFE_BESCH_ET_ind = 0;
    kafe->KAFE_BESCH_ROH = 99;
    kafe->KAFE_BESCH_ROH_ind = 0;
    ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
    std::string lines;
    for (const t_KVRRKADK* r : Rows(tree, 25))
      lines += std::string(r->KADK_FELD_3) + " " + r->KADK_FELD_4 + " " + r->KADK_FELD_9 + " " + r->KADK_FELD_10 + "; ";
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(Variable(tree, "NEB_SUM_GES"), c.total);
    EXPECT_EQ(Variable(tree, "REP_KOST_NETTO"), c.net);
    EXPECT_EQ(Variable(tree, "REP_KOST_BRT"), c.gross);
    Free(tree);
  }
}

}  // namespace
