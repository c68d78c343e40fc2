// The order's build period and the sub type's optimisation thresholds, and
// the input filter of the repair codes.
#include <string>
#include <vector>

#include "repair/skl_bauzeit.h"
#include "repair/skl_context.h"
#include "repair/skl_hinweis.h"
#include "repair/skl_main.h"
#include "repair/skl_rcmap.h"
#include "repair/skl_trace.h"
#include "tables/kvrrhtut.h"
#include "tables/kvrrkafh.h"
#include "tests/repair/repair_fixture.h"

namespace {

struct Entry {
  std::int32_t dvn;
  char rc;
};

// The entries left active after the filter, as "DVN RC ...".
std::string Filtered(const std::vector<Entry>& entries, std::string* hints) {
  std::vector<t_SklInpDvn> positions;
  for (const Entry& e : entries) {
    t_SklInpDvn p;
    p.dvn = e.dvn;
    p.rc = e.rc;
    positions.push_back(p);
  }
  t_SklHinweisList list;
  EXPECT_EQ(skl_InitHinweisList(&list), RC_OK);
  skl_SetHinweisList(&list);
  EXPECT_EQ(skl_FilterDvn(&positions), RC_OK);
  skl_SetHinweisList(nullptr);
  for (auto* h = static_cast<t_SklHinweis*>(utListGetFirst(list.list)); h;
       h = static_cast<t_SklHinweis*>(utListGetNext(list.list)))
    *hints += std::to_string(h->message) + ":" + std::string(list.pool.c_str() + h->textOffset).substr(0, 6) + "|";
  EXPECT_EQ(skl_DeleteHinweisList(&list), RC_OK);
  std::string out;
  for (const t_SklInpDvn& p : positions)
    if (p.active) out += std::to_string(p.dvn) + p.rc + " ";
  return out;
}

TEST(InputFilter, RepairCodesDropTheMeaninglessEntriesOfTheirPosition) {
  const struct {
    const char* id;
    std::vector<Entry> entries;
    const char* kept;
    const char* hints;
  } cases[] = {
      {"replace drops K and P", {{4711, 'E'}, {4711, 'K'}, {4711, 'P'}}, "4711E ", "10:04711/|10:04711/|"},
      {"the walk starts at the rule's entry", {{4711, 'D'}, {4711, 'E'}}, "4711D 4711E ", ""},
      {"a dropped entry applies no rule", {{4711, '/'}, {4711, 'E'}, {4711, 'I'}}, "4711/ ", "10:04711/|10:04711/|"},
      {"only the same position", {{4711, 'E'}, {4712, 'I'}}, "4711E 4712I ", ""},
      {"free positions apply no rule", {{0, 'E'}, {0, 'I'}}, "0E 0I ", ""},
      {"paint drops nothing", {{4711, 'L'}, {4711, 'E'}}, "4711L 4711E ", ""},
      {"exchange drops paint", {{4711, 'M'}, {4711, 'L'}}, "4711M ", "10:04711/|"},
  };
  for (const auto& k : cases) {
    std::string hints;
    EXPECT_EQ(Filtered(k.entries, &hints), k.kept) << k.id;
    EXPECT_EQ(hints, k.hints) << k.id;
  }
  EXPECT_EQ(skl_FilterDvn(nullptr), RC_PARAM);
}

TEST(Thresholds, ConvertBetweenEuroAndTheLocalCurrency) {
  t_SklContext c;
  c.set.xlan.XLAN_FKT_EURO = 2.0;
  t_SklContext* outer = g_pSklContext;
  g_pSklContext = &c;
  t_KVRRHTUT row;
  (void)sql_KVRRHTUT_Init(&row);
  row.HTUT_SWOO_1 = 100;
  row.HTUT_SWOO_1_ind = 0;
  row.HTUT_SWMO_1 = 300;
  row.HTUT_SWMO_1_ind = 0;
  EXPECT_EQ(skl_WaehrEuHTUT("E", "L", &row), RC_OK);
  EXPECT_DOUBLE_EQ(row.HTUT_SWOO_1, 200);
  EXPECT_DOUBLE_EQ(row.HTUT_SWMO_1, 600);
  EXPECT_EQ(row.HTUT_SWOO_2_ind, -1);
  EXPECT_EQ(skl_WaehrEuHTUT("L", "E", &row), RC_OK);
  EXPECT_DOUBLE_EQ(row.HTUT_SWOO_1, 100);
  EXPECT_EQ(skl_WaehrEuHTUT("E", "E", &row), RC_OK);
  EXPECT_DOUBLE_EQ(row.HTUT_SWOO_1, 100);
  EXPECT_EQ(skl_WaehrEuHTUT("E", "X", &row), RC_PARAM);
  c.set.xlan.XLAN_FKT_EURO = 0;
  EXPECT_EQ(skl_WaehrEuHTUT("E", "L", &row), RC_ZEROFACTOR);
  g_pSklContext = outer;
}

using BuildPeriod = RepairDb;

TEST_F(BuildPeriod, EnteredOrOpenAndTheSubTypeMustExist) {
  t_NdKVRRKAKT* tree = Order({{kDemoBumper, 'E'}});
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  const std::string open = Variable(tree, "AP_BAUZEIT");
  EXPECT_NE(open, "");
  EXPECT_EQ(open.find('%'), std::string::npos);
  Free(tree);

  tree = Order({{kDemoBumper, 'E'}});
  auto* fh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  fh->KAFH_BAUZEIT_KW = 2512;
  fh->KAFH_BAUZEIT_KW_ind = 0;
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  const std::string given = Variable(tree, "AP_BAUZEIT");
  EXPECT_NE(given, open);
  EXPECT_NE(given.find("2512"), std::string::npos) << given;
  EXPECT_EQ(Variable(tree, "BAUZEIT"), "2512");
  Free(tree);

  // A sub type the type tree does not hold refuses the order.
  tree = Order({{kDemoBumper, 'E'}});
  gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH])->KAFH_UT = 999;
  EXPECT_EQ(skl_IListe_Main(tree, &options_, 0), RC_NOROW);
  EXPECT_FALSE(skl_GetErrText().empty());
  Free(tree);
}

}  // namespace
