// Token tables and the state table: the full case table's shape, the build's
// refusals of broken tables, and the lookups.
#include <gtest/gtest.h>

#include "exchange/qef.h"

namespace {

t_QefToken Row(std::int32_t type, const char* name) {
  t_QefToken t{};
  t.nType = type;
  t.pszName = name;
  t.nNullOffset = -1;
  return t;
}

}  // namespace

TEST(QefToken, FullCaseTableHasEveryColumnOfTheSixtyOneTables) {
  Qef_Klasse q;
  t_QefAutomat a;
  ASSERT_EQ(q.qef_BuildAutomat(qefTokCase(), &a), RC_OK);
  EXPECT_EQ(a.nRows, 2134);
  EXPECT_EQ(a.nStates, 62);
  // States in the order of the START rows; the comparison vehicle's
  // equipment is the only grandchild.
  EXPECT_EQ(a.Cell(0, 0), 1);
  const std::int32_t kaab = Qef_Klasse::qef_FindToken("KVRRKAAB-START", (a.nState = 1, a));
  ASSERT_GE(kaab, 0);
  EXPECT_EQ(a.Cell(kaab, 1), 2);
  a.nState = 1;
  EXPECT_EQ(Qef_Klasse::qef_FindToken("KVRRKAAA-START", a), -1);
  a.nState = 2;
  EXPECT_GE(Qef_Klasse::qef_FindToken("KVRRKAAA-START", a), 0);
}

TEST(QefToken, LookupIgnoresCaseAndKnowsOnlyTheOpenBlock) {
  Qef_Klasse q;
  t_QefAutomat a;
  ASSERT_EQ(q.qef_BuildAutomat(qefTokCase(), &a), RC_OK);
  a.nState = 0;
  EXPECT_EQ(Qef_Klasse::qef_FindToken("kvrrkakt-start", a), 0);
  EXPECT_EQ(Qef_Klasse::qef_FindToken("KAKT_AZ", a), -1);
  a.nState = 1;
  const std::int32_t az = Qef_Klasse::qef_FindToken("kakt_az", a);
  ASSERT_GE(az, 0);
  EXPECT_STREQ(a.pTokens[az].pszName, "KAKT_AZ");
  EXPECT_EQ(a.pTokens[az].nType, QEF_CHAR);
  EXPECT_EQ(a.pTokens[Qef_Klasse::qef_FindToken("KAKT_BESCHR", a)].nType, QEF_VARCHAR);
  EXPECT_EQ(Qef_Klasse::qef_FindToken("KAFH_AZ", a), -1);  // a field of another block
  const std::int32_t end = Qef_Klasse::qef_FindToken("KVRRKAKT-END", a);
  ASSERT_GE(end, 0);
  EXPECT_EQ(a.Cell(end, 1), 0);
  EXPECT_EQ(Qef_Klasse::qef_FindEnd(a, 0), end);
}

TEST(QefToken, BrokenTablesAreRefused) {
  const t_QefToken end99 = Row(QEF_TABLE_END, "");
  struct Case {
    const char* id;
    std::vector<t_QefToken> rows;
    unsigned rc;
  } cases[] = {
      {"no row", {end99}, 112},
      {"fields without START", {Row(QEF_CHAR, "A"), end99}, 113},
      {"extra END", {Row(QEF_START, "T-START"), Row(QEF_END, "T-END"), Row(QEF_END, "T-END"), end99}, 111},
      {"unknown type", {Row(QEF_START, "T-START"), Row(42, "X"), Row(QEF_END, "T-END"), end99}, 110},
  };
  for (Case& c : cases) {
    Qef_Klasse q;
    t_QefAutomat a;
    EXPECT_EQ(q.qef_BuildAutomat(c.rows.data(), &a), c.rc) << c.id;
  }
  Qef_Klasse q;
  EXPECT_EQ(q.qef_BuildAutomat(nullptr, nullptr), RC_PARAM);
}
