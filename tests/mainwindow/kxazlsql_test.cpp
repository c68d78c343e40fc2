// The case list reads exactly the cases that filter and status select: each
// filter text is parsed and rebuilt as the main window does, the list read,
// and its size compared with a plain SQL count on the same database.
#include "mainwindow/kxazlsql.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "demo/demo_cases.h"
#include "mainwindow/kxfparse.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "tests/pg/kxt_db.h"

namespace {

class CaseListRead : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ut_QuietFlag = 1;
    ASSERT_TRUE(kxt_OpenTestDb("kx_azlread", "db.db", {"customer"}, &dir_, &location_, &db_, &error)) << error;
    cv2_lDbIdDisk = db_;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_FillCases(db_, kCases), RC_OK);
    // One template case: status 0 with the default marker set, never listed.
    Exec("UPDATE KVRRKAIB SET KAIB_STATUS_KX = 0 WHERE KAIB_AZ = 'D0000001'");
    Exec("UPDATE KVRRKAIS SET KAIS_KZ_VORGABE = '1' WHERE KAIS_AZ = 'D0000001'");
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  void TearDown() override {
    kxt_CloseTestDb(dir_, location_, {db_});
    cv2_lDbIdDisk = -1;
    ut_QuietFlag = 0;
  }
  void Exec(const char* text) {
    std::int32_t cell = -1;
    ASSERT_EQ(sqlc_Execute(&cell, text, 0, nullptr), 0) << text << ": " << sqlc_GetStatus()->message;
  }
  std::int32_t Count(const std::string& condition) {
    const std::string text =
        "SELECT COUNT(*) FROM KVRRKAKT, KVRRKAIB, KVRRKAVE, KVRRKAFH, KVRRKAHA WHERE KAIB_AZ = KAKT_AZ AND "
        "KAVE_AZ = KAKT_AZ AND KAFH_AZ = KAKT_AZ AND KAHA_AZ = KAKT_AZ AND KAHA_ST = '2' AND KAIB_STATUS_KX <> 0 "
        "AND (" + condition + ")";
    std::int32_t cell = -1;
    std::int32_t value = -1;
    const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
    EXPECT_EQ(sqlc_SelectOne(&cell, text.c_str(), 0, nullptr, 1, &out), 0) << sqlc_GetStatus()->message;
    return value;
  }

  static constexpr std::int32_t kCases = 60;
  std::filesystem::path dir_;
  std::string location_;
  std::int32_t db_ = -1;
};

TEST_F(CaseListRead, ListsExactlyTheCasesOfFilterAndStatus) {
  struct Case {
    const char* id;
    const char* filter;  // stored filter text, empty: no filter
    bool extended;
    const char* count;   // the same selection in plain SQL
  };
  const Case cases[] = {
      {"none", "", false, "1 = 1"},
      {"list-or", "(KAIB_STATUS_KX = 2 or KAIB_STATUS_KX = 3)", false, "KAIB_STATUS_KX IN (2, 3)"},
      // An "or" at the top of the extended form must not take in the
      // template case that the status condition leaves out.
      {"top-or", "(KAIB_STATUS_KX = 1) or (KAIB_STATUS_KX = 0)", true, "KAIB_STATUS_KX = 1"},
      {"branch", "(KAVE_FILIALE = 'Zentrale')", false, "KAVE_FILIALE = 'Zentrale'"},
      {"plate-like", "(KAFH_AMTL_KZ_VK like 'B-%') and (KAIB_STATUS_KX <> 3)", false,
       "KAFH_AMTL_KZ_VK LIKE 'B-%' AND KAIB_STATUS_KX <> 3"},
      {"price", "(KAVE_AUSZEICH >= 10000)", false, "KAVE_AUSZEICH >= 10000"},
      {"keeper",
       "(if (halter.KAHA_NAME is null and halter.KAHA_FIRMA is null) then vorbes.KAHA_NAME else halter.KAHA_NAME "
       "fi like 'M%')",
       false, "KAHA_NAME LIKE 'M%'"},
  };
  const c_KxfKatalog katalog = KXF_CaseListCatalogue(1);
  for (const Case& c : cases) {
    t_AzlQuery query;
    std::size_t position = 0;
    std::string order;
    ASSERT_EQ(KXF_RebuildFilter(katalog, c.filter, c.extended, &query.where, &order, &position), RC_OK)
        << c.id << " at " << position;
    query.bFilter = !query.where.empty();
    std::vector<Ut_AzlZeile> rows;
    ASSERT_EQ(AZL_Read_Allgemein(query, rows), RC_OK) << c.id << ": " << sqlc_GetStatus()->message;
    const std::int32_t expected = Count(c.count);
    EXPECT_GT(expected, 0) << c.id << ": the fixture should hold such cases";
    EXPECT_EQ(static_cast<std::int32_t>(rows.size()), expected) << c.id;
    for (const Ut_AzlZeile& row : rows) EXPECT_STRNE(row.szAz, "D0000001") << c.id;
  }
}

TEST_F(CaseListRead, RowTextsAndSelection) {
  t_AzlQuery query;
  query.bAzAuswahl = true;
  query.auswahl = {"D0000002", "D0000003", "NONE"};
  std::vector<Ut_AzlZeile> rows;
  ASSERT_EQ(AZL_Read_Allgemein(query, rows), RC_OK);
  ASSERT_EQ(rows.size(), 2u);
  const Ut_AzlZeile& r = rows[0];
  EXPECT_EQ(AZL_GetSpaltenText(r, AZL_COL_LOCK), " ");
  EXPECT_NE(AZL_GetSpaltenText(r, AZL_COL_NAME).find(", "), std::string::npos);
  EXPECT_GE(r.nBaujahr, 2008);
  EXPECT_EQ(AZL_GetSpaltenText(r, AZL_COL_BUILD_YEAR), std::to_string(r.nBaujahr));
  EXPECT_EQ(AZL_GetSpaltenText(r, AZL_COL_STOCK_DAYS), "-");  // read without the extended columns
  EXPECT_EQ(AZL_GetSpaltenText(r, 66), "");

  query.auswahl.clear();  // a selection without cases lists none
  rows.clear();
  ASSERT_EQ(AZL_Read_Allgemein(query, rows), RC_OK);
  EXPECT_TRUE(rows.empty());

  t_AzlQuery extended;
  extended.bErweitert = true;
  ASSERT_EQ(AZL_Read_Allgemein(extended, rows), RC_OK);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].nErweitert, 1);
  EXPECT_NE(AZL_GetSpaltenText(rows[0], AZL_COL_MILEAGE), "-");
}

TEST(CaseListStatement, FilterIsBracketedBeforeTheStatus) {
  t_AzlQuery q;
  EXPECT_NE(AZL_BuildStatement(q).find(" where (KAIB_STATUS_KX <> 0"), std::string::npos);
  q.bFilter = true;
  q.where = "(A = 1) or (B = 2)";
  const std::string s = AZL_BuildStatement(q);
  EXPECT_NE(s.find(" where ((A = 1) or (B = 2)) and (KAIB_STATUS_KX <> 0"), std::string::npos) << s;
  EXPECT_NE(s.find("KAIS_KZ_VORGABE IS NULL"), std::string::npos);
  q.bNurAnwendung = true;
  const std::string app = AZL_BuildStatement(q);
  EXPECT_NE(app.find("inner join KVRRKAAN"), std::string::npos);
  EXPECT_EQ(app.find("KAIB_STATUS_KX <> 0"), std::string::npos);
}

}  // namespace
