// Report variables of a kernel run: tyre tread depths, case remarks and the
// insurance summary, on the repair world of the catalogue (a bumper
// replaced: net repair total 520.50).
#include <cstdio>
#include <cstring>
#include <string>

#include "casestore/gz_alloc.h"
#include "repair/skl_main.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkare.h"
#include "tests/repair/repair_fixture.h"

namespace {

using ReportVariables = RepairDb;

void Remark(t_NdKVRRKAKT* tree, std::int16_t lnr, const std::string& text) {
  t_KVRRKABE row;
  (void)sql_KVRRKABE_Init(&row);
  row.KABE_LNR = lnr;
  std::snprintf(row.KABE_BEM, sizeof row.KABE_BEM, "%s", text.c_str());
  ASSERT_TRUE(gz_AZAppend(tree, GZ_KVRRKABE, &row));
}

// A tyre row; a negative depth stays NULL.
void Axle(t_NdKVRRKAKT* tree, std::int8_t axle, int liAus, int liInn, int reAus, int reInn) {
  t_KVRRKARE row;
  (void)sql_KVRRKARE_Init(&row);
  row.KARE_LNR_ACHSE = axle;
  row.KARE_KZ_REI_M[0] = 'M';
  const struct {
    std::int16_t* value;
    std::int16_t* ind;
    int depth;
  } depths[] = {{&row.KARE_ZUS_LI_AUS, &row.KARE_ZUS_LI_AUS_ind, liAus},
                {&row.KARE_ZUS_LI_INN, &row.KARE_ZUS_LI_INN_ind, liInn},
                {&row.KARE_ZUS_RE_AUS, &row.KARE_ZUS_RE_AUS_ind, reAus},
                {&row.KARE_ZUS_RE_INN, &row.KARE_ZUS_RE_INN_ind, reInn}};
  for (const auto& d : depths)
    if (d.depth >= 0) {
      *d.value = static_cast<std::int16_t>(d.depth);
      *d.ind = 0;
    }
  ASSERT_TRUE(gz_AZAppend(tree, GZ_KVRRKARE, &row));
}

std::string BlockText(const std::vector<const t_KVRRKADK*>& rows) {
  std::string out;
  for (const t_KVRRKADK* r : rows)
    if (r->KADK_FELD_4_ind == 0) out += std::string(r->KADK_FELD_4) + "|";
  return out;
}

TEST_F(ReportVariables, TyresRemarksAndInsuranceSummary) {
  t_NdKVRRKAKT* tree = Order({{kDemoBumper, 'E'}});
  Axle(tree, 1, 350, -1, 400, -1);
  Axle(tree, 2, 300, 310, 320, 330);
  Axle(tree, 99, 500, -1, -1, -1);
  Remark(tree, 16, "Unfallschaden vorne links|CH-123|J");
  // Fields 3 to 9 and 13 of the insurance data; no flat amount.
  Remark(tree, 17, "||15.03.2025|HV-1|300,00||Ersatzwagen|3|40,00||||" + std::string(60, 'x') + " " +
                       std::string(9, 'y'));
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  const struct {
    const char* name;
    const char* value;
  } expected[] = {
      {"RPT_1", "3.5"},        {"RPT_2", "4.0"},          {"RPT_3", "3.0"},          {"RPT_4", "3.1"},
      {"RPT_5", "3.2"},        {"RPT_6", "3.3"},          {"RPT_7", " "},            {"RPT_7_T", " "},
      {"RPT_12", " "},         {"RPT_RESERVE", "5.0"},    {"FZG_STAMM_NR", "<none>"}, {"REIFENZUSTAND", "<none>"},
      {"DATUM_BESICHT", "15.03.2025"}, {"HAFTPFLICHT", "HV-1"}, {"E_FZG", "Ersatzwagen"},
      {"E_FZG_PR", "120,00"},  {"E_FZG_TAG", "3"},        {"E_FZG_PR_TAG", "40,00"}, {"SELBSTBET_PR", "300,00"},
      {"PAUS_A_REP_PR", "<none>"}, {"VER_PR", "640,50"},
  };
  for (const auto& e : expected) EXPECT_EQ(Variable(tree, e.name), e.value) << e.name;
  for (const char* title : {"RPT_1_T", "RPT_6_T", "RPT_RESERVE_T", "TEXT_2", "TEXT_3", "KOST_TIT", "FZG_ZUSTAND_T"})
    EXPECT_NE(Variable(tree, title), "<none>") << title;
  EXPECT_EQ(Variable(tree, "EX_KOST_BEN"), std::string(60, 'x') + " ");
  EXPECT_EQ(Variable(tree, "EX_KOST_BEN_Z"), std::string(9, 'y'));
  EXPECT_EQ(BlockText(Rows(tree, 4)), "Unfallschaden vorne links|");
  Free(tree);
}

TEST_F(ReportVariables, FourAxlesSwissRemarksAndAFlatAmount) {
  t_NdKVRRKAKT* tree = Order({{kDemoBumper, 'E'}});
  std::memcpy(tree->pData->KAKT_LKZ, "CH ", 3);
  Axle(tree, 2, 300, 310, 320, 330);
  Axle(tree, 4, 100, 110, 120, 130);
  Remark(tree, 16, "|CH-123|J");
  // A flat repair amount replaces the repair total (the Swiss decimal sign
  // is the point).
  Remark(tree, 17, std::string(18, '|') + "800.00");
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  const struct {
    const char* name;
    const char* value;
  } expected[] = {
      // Axle 2 of a four-axle vehicle: outer depths only.
      {"RPT_1", "3.0"}, {"RPT_2", "3.2"}, {"RPT_3", "1.0"}, {"RPT_6", "1.2"}, {"RPT_7", " "},
      {"RPT_RESERVE", " "}, {"RPT_RESERVE_T", " "}, {"FZG_STAMM_NR", "CH-123"}, {"FZG_ZUSTAND_T", "<none>"},
      {"PAUS_A_REP_PR", "800.00"}, {"TEXT_2", "<none>"},
  };
  for (const auto& e : expected) EXPECT_EQ(Variable(tree, e.name), e.value) << e.name;
  EXPECT_NE(Variable(tree, "REIFENZUSTAND"), "<none>");
  EXPECT_NE(Variable(tree, "PAUS_A_REP_PR"), "<none>");
  Free(tree);
}

}  // namespace
