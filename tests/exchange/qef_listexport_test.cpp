// The export of a case selection as one exchange text (both backends): the
// selection's condition is taken only as a condition over the selection's
// columns, the texts of the selected cases follow one another, a case held
// by another user is not exported.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_ins.h"
#include "casestore/gz_sql.h"
#include "exchange/qef_listexport.h"
#include "tables/kvrrkakt.h"
#include "tests/casestore/gz_testdb.h"

TEST(QefListExport, ConditionsAreTakenOnlyAsConditionsOverTheSelection) {
  struct Case {
    const char* condition;
    const char* safe;  // null: refused
  };
  const Case cases[] = {
      {"KAKT_AZ = 'A1'", "KAKT_AZ = 'A1'"},
      {"kafh_hst=12 and (KAIB_STATUS_KX in (1,2) or KAVE_AKTE is null)",
       "KAFH_HST = 12 AND ( KAIB_STATUS_KX IN ( 1 , 2 ) OR KAVE_AKTE IS NULL )"},
      {"KAHA_NAME like 'O''Neil%'", "KAHA_NAME LIKE 'O''Neil%'"},
      {"KAFZ_KM between 1000 and 2000.5", "KAFZ_KM BETWEEN 1000 AND 2000.5"},
      {"KAKT_AZ = 'A1'; DELETE FROM KVRRKAKT", nullptr},
      {"KAKT_AZ = 'A1' -- comment", nullptr},
      {"KAKT_AZ = 'A1' /* x */", nullptr},
      {"KAKT_AZ in (select KBKB_BENU_ID from KVRRKBKB)", nullptr},
      {"KBKB_PASSWORT = 'x'", nullptr},
      {"KAKT_AZ = 'open", nullptr},
      {"(KAKT_AZ = 'A1'", nullptr},
      {"KAKT_AZ = \"A1\"", nullptr},
  };
  for (const Case& c : cases) {
    std::string safe;
    const bool taken = qef_ListExport::SafeCondition(c.condition, &safe);
    EXPECT_EQ(taken, c.safe != nullptr) << c.condition;
    if (c.safe && taken) EXPECT_EQ(safe, c.safe) << c.condition;
  }
}

namespace {

class QefListExportDb : public CaseStoreTest {
 protected:
  void Store(const char* az, int seed) {
    t_NdKVRRKAKT* tree = gz_test::FullTree(az, seed);
    std::int32_t ta = -1;
    ASSERT_EQ(sql_UseDb(db_), RC_OK);
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(sql_AZInsertExtended(tree, db_), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    (void)sql_AZUnlock(db_, 5, 5, az);
    gz_AZDelAZMemNode(tree, 0);
  }
  // The case numbers of an exchange text, in order.
  static std::string Numbers(const char* text, std::int32_t length) {
    Qef_Klasse q;
    EXPECT_EQ(q.qef_ReadCaseHeaders(text, length), RC_OK);
    std::string numbers;
    for (t_NdKVRRKAKT* h = q.HeaderTree(); h; h = reinterpret_cast<t_NdKVRRKAKT*>(h->pNext)) {
      std::string az = h->pData->KAKT_AZ;
      az.erase(az.find_last_not_of(' ') + 1);
      numbers += az + ";";
    }
    return numbers;
  }
};

}  // namespace

TEST_F(QefListExportDb, SelectionGivesOneTextOfTheChosenCases) {
  Store("L1", 1);
  Store("L2", 2);
  struct Case {
    const char* condition;
    RC rc;
    std::string numbers;
  };
  const Case cases[] = {
      {"KAKT_AZ = 'L2'", RC_OK, "L2;"},
      {"KAKT_AZ in ('L1', 'L2')", RC_OK, "L1;L2;"},
      {"", RC_OK, "L1;L2;"},
      {"KAKT_AZ = 'NONE'", RC_NOROW, ""},
      {"KAKT_AZ = 'L1'; DELETE FROM KVRRKAKT", RC_PARAM, ""},
  };
  for (const Case& c : cases) {
    qef_ListExport exporter;
    char* text = nullptr;
    std::int32_t length = -1;
    EXPECT_EQ(exporter.ExportSelection(c.condition, &text, &length, qefTokCase(), false), c.rc) << c.condition;
    if (c.rc == RC_OK) {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(std::strlen(text), static_cast<std::size_t>(length));
      std::string numbers = Numbers(text, length);
      if (c.numbers == "L1;L2;" && numbers == "L2;L1;") numbers = "L1;L2;";  // no order is asked for
      EXPECT_EQ(numbers, c.numbers) << c.condition;
    } else {
      EXPECT_EQ(text, nullptr);
      EXPECT_EQ(length, 0);
    }
    delete[] text;
  }
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAKT"), 2);
}

TEST_F(QefListExportDb, ACaseHeldByAnotherUserIsNotExported) {
  Store("L1", 1);
  const std::int32_t other = Connect();
  ASSERT_EQ(sql_AZLock(other, 7, 77, "L1"), RC_OK);
  (void)sql_UseDb(db_);
  qef_ListExport exporter;
  char* text = nullptr;
  std::int32_t length = 0;
  EXPECT_EQ(exporter.ExportCase("L1", &text, &length, qefTokCase()), RC_AZLOCKED);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(exporter.ExportCase("  ", &text, &length, qefTokCase()), RC_PARAM);
  ASSERT_EQ(sql_AZUnlock(other, 7, 77, "L1"), RC_OK);
  (void)sql_UseDb(db_);
  ASSERT_EQ(exporter.ExportCase("L1", &text, &length, qefTokCase()), RC_OK);
  EXPECT_EQ(Numbers(text, length), "L1;");
  delete[] text;
}
