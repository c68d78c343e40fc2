// Repair stages of French labour lines: the stage table, the
// straightening-bench lists and the decision per line.
#include <gtest/gtest.h>

#include "repair/skl_frstufe.h"

namespace {

// 10100 E: stages 1-3; 10200 E: 2-3; 10300 I: 2; 20100 E: 1 only; 40100 E: 1-2.
const char kTable[] = "10100E111" "10200E011" "10300I010" "20100E100" "40100E110";

TEST(FranceStages, StageOfALine) {
  std::vector<t_SklRsEintrag> table;
  ASSERT_EQ(skl_F_RSTabelle(kTable, &table), RC_OK);
  ASSERT_EQ(table.size(), 5u);
  const auto paint = [](char bauart, bool bench = false, bool neighbour = false) {
    t_SklRsFakten f;
    f.paintSegment = true;
    f.bauart = bauart;
    f.bench = bench;
    f.benchNeighbour = neighbour;
    return f;
  };
  t_SklRsFakten glass;
  glass.glassPart = true;
  t_SklRsFakten kit = glass;
  kit.adhesiveKit = true;
  t_SklRsFakten combination;
  combination.combination = true;
  struct Case {
    const char* id;
    std::int32_t dvn;
    char rc;
    t_SklRsFakten facts;
    std::int16_t stage, unique;
  };
  const Case cases[] = {
      {"not-in-table", 99999, 'E', {}, 0, 0},
      {"wrong-code", 10100, 'I', {}, 0, 0},
      {"one-stage-allowed", 20100, 'E', paint('3', true), 1, 1},
      {"repair-stage-2", 10300, 'I', {}, 2, 0},
      {"glass-without-kit", 40100, 'E', glass, 1, 0},
      {"glass-with-kit", 40100, 'E', kit, 2, 0},
      {"removed-part", 10100, 'E', paint('5'), 1, 0},
      {"weld-in", 10100, 'E', paint('3'), 2, 0},
      {"weld-in-on-bench", 10100, 'E', paint('1', true), 3, 0},
      {"weld-in-neighbour-on-bench", 10100, 'E', paint('3', false, true), 3, 0},
      {"no-paint-data-smallest-allowed", 10200, 'E', {}, 2, 0},
      {"other-construction-smallest-allowed", 10100, 'E', paint('8'), 1, 0},
      {"combination-without-paint-data", 10100, 'E', combination, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::int16_t stage = -1, unique = -1, highest = -1;
    skl_F_RSErmitteln(table, c.dvn, c.rc, c.facts, &stage, &unique, &highest);
    EXPECT_EQ(stage, c.stage);
    EXPECT_EQ(unique, c.unique);
    if (c.facts.combination) EXPECT_EQ(highest, 3);
  }
}

TEST(FranceStages, AStageTableCutShortIsRefused) {
  std::vector<t_SklRsEintrag> table;
  // Two entries and two characters more: the table is refused whole rather
  // than losing its tail unseen.
  EXPECT_EQ(skl_F_RSTabelle("10100E11110200E01101", &table), RC_FAIL);
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(skl_F_RSTabelle("1010XE111", &table), RC_FAIL);
  EXPECT_EQ(skl_F_RSTabelle("", &table), RC_OK);
}

TEST(FranceStages, StraighteningBenchLists) {
  const t_SklSonderListe list{10000, "1010020100"};
  EXPECT_TRUE(skl_IstInSonderListe(10000, list));
  EXPECT_TRUE(skl_IstInSonderListe(10100, list));
  EXPECT_TRUE(skl_IstInSonderListe(20100, list));
  EXPECT_FALSE(skl_IstInSonderListe(10150, list));
  EXPECT_FALSE(skl_IstInSonderListe(9999, list));
  // Groups are whole: "01002" straddles two groups and is none.
  EXPECT_FALSE(skl_IstInSonderListe(10020, {10000, "1010020100"}));
}

}  // namespace
