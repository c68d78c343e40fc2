// The VIN equipment list: its blob text both ways, in a case-tree row, and
// the database row replaced whole or not at all.
#include <gtest/gtest.h>

#include "base/ut_trace.h"
#include "exchange/c_vin_avliste.h"
#include "tables/kvrrktba.h"
#include "tests/casestore/gz_testdb.h"

TEST(VinAvListe, BlobTextBothWays) {
  std::vector<t_VIN_AVEntry> two(2);
  two[0].code = std::string(600, '7');
  two[0].number1 = 12345;
  two[1].code = "42";
  two[1].longText = "lang";
  two[1].text5 = "f\xFCnf";
  const std::string text = c_VIN_AVListe::ToText(two);
  EXPECT_EQ(text.rfind("VIN_DATEN\t13\n", 0), 0u);
  EXPECT_NE(text.find("\t12345\t0\t0\t\t\t\n"), std::string::npos);
  EXPECT_NE(text.find("42\t\tlang\t0\t0\t0\t\tf\xFCnf\t\n"), std::string::npos);
  std::vector<t_VIN_AVEntry> back;
  ASSERT_EQ(c_VIN_AVListe::FromText(text, &back), RC_OK);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].code, std::string(500, '7'));
  EXPECT_EQ(back[0].number1, 12345);
  EXPECT_EQ(back[1].text5, "f\xFCnf");

  struct Case {
    const char* id;
    std::string blob;
    unsigned rc;
    std::size_t entries;
  } cases[] = {
      {"a newer version", "VIN_DATEN\t14\n1\t\t\t0\t0\t0\t\t\t\n", 119, 0},
      {"no list", "ANDERES\t13\n1\t\t\t0\t0\t0\t\t\t\n", 0, 0},
      {"version 11 without the last two texts", "VIN_DATEN\t11\n9\tzwei\tlang\t1\t2\t3\tvier\tfuenf\t\n", 0, 1},
      {"empty", "", 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<t_VIN_AVEntry> e;
    EXPECT_EQ(c_VIN_AVListe::FromText(c.blob, &e), c.rc) << c.id;
    EXPECT_EQ(e.size(), c.entries) << c.id;
    if (!e.empty()) {
      EXPECT_EQ(e[0].number3, 3) << c.id;
      EXPECT_EQ(e[0].text4, "") << c.id;
    }
  }
}

TEST_F(CaseStoreTest, VinListInTheDatabaseIsReplacedWholeOrKept) {
  c_VIN_AVListe list(1);
  list.InsertEntry("100", "a", "lang a", "", "");
  list.InsertEntry("200", "b", "lang b", "", "");
  EXPECT_EQ(list.Liste2Blob("   ", nullptr), RC_PARAM);
  c_VIN_AVListe again(1);
  again.InsertEntry("100", "a", "lang a", "", "");
  again.InsertEntry("200", "b", "lang b", "", "");
  ASSERT_EQ(again.Liste2Blob("V1", nullptr), RC_OK);
  c_VIN_AVListe read(1);
  ASSERT_EQ(read.Blob2Liste("V1", nullptr), RC_OK);
  ASSERT_EQ(read.Count(), 2u);
  ASSERT_TRUE(read.Find(200));
  EXPECT_EQ(read.GetLongText(), "lang b");
  read.SetState(2);
  EXPECT_FALSE(read.Find(200)) << "an entry of state 2 is not found";

  // A new list that cannot be stored leaves the old one.
  Raw("CREATE TRIGGER kx_no_ktba BEFORE INSERT ON KVRRKTBA BEGIN SELECT RAISE(ABORT, 'refused'); END");
  c_VIN_AVListe other(1);
  other.InsertEntry("300", "c", "lang c", "", "");
  EXPECT_NE(other.Liste2Blob("V1", nullptr), RC_OK);
  Raw("DROP TRIGGER kx_no_ktba");
  c_VIN_AVListe kept(1);
  ASSERT_EQ(kept.Blob2Liste("V1", nullptr), RC_OK);
  EXPECT_EQ(kept.Count(), 2u);
  // An empty list deletes the row.
  c_VIN_AVListe none(1);
  ASSERT_EQ(none.Liste2Blob("V1", nullptr), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTBA WHERE KTBA_NAME = 'VIN_DATEN'"), 0);
}

TEST(VinAvListe, CaseTreeRowRoundTrip) {
  t_KVRRKTBA row;
  (void)sql_KVRRKTBA_Init(&row);
  c_VIN_AVListe list(1);
  list.InsertEntry("7", "x", "y", "z", "w");
  ASSERT_EQ(list.Liste2Blob("T1", &row), RC_OK);
  EXPECT_STREQ(row.KTBA_NAME, "VIN_DATEN");
  EXPECT_STREQ(row.KTBA_TYP, "V");
  c_VIN_AVListe back(0);
  ASSERT_EQ(back.Blob2Liste("T1", &row), RC_OK);
  ASSERT_TRUE(back.First());
  EXPECT_EQ(back.GetCode(), "7");
  EXPECT_EQ(back.GetText4(), "z");
  EXPECT_FALSE(back.Next());
  ut_RemoveMallocBlock(row.KTBA_TE.buffer);
}
