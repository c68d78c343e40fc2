// The one-time export migration on the demo cases: every sold case is
// marked once, a mark made before gets the sale date, and a second start
// writes nothing.
#include "mainwindow/kx_rudu.h"

#include <gtest/gtest.h>

#include "demo/demo_cases.h"
#include "demo/demo_data.h"
#include "tests/mainwindow/mw_gui.h"

namespace {

class Rudu : public kxt_MwGuiTest {};

TEST_F(Rudu, MarksEverySoldCaseOnce) {
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  ASSERT_EQ(demo_FillCustomer(db_), RC_OK);
  ASSERT_EQ(demo_FillCases(db_, 40), RC_OK);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  const std::string sold =
      "SELECT COUNT(*) FROM KVRRKAVE, KVRRKAIB WHERE KAIB_AZ = KAVE_AZ AND KAIB_STATUS_KX = 3 "
      "AND KAVE_DATUM_VK IS NOT NULL";
  const std::int32_t expected = Count(sold);
  ASSERT_GT(expected, 0);
  // One sold case was marked before, with another sending time.
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  ASSERT_EQ(sqlc_ExecImmediate("INSERT INTO KVRRKFFF SELECT 'UQ  ', 'K', RTRIM(KAVE_AZ), 500016, NULL, 0 FROM KVRRKAVE, "
                               "KVRRKAIB WHERE KAIB_AZ = KAVE_AZ AND KAIB_STATUS_KX = 3 AND KAVE_DATUM_VK IS NOT "
                               "NULL ORDER BY KAVE_AZ LIMIT 1"),
            0);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  ASSERT_EQ(Kx_RuduMigration(), RC_OK);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKFFF WHERE KFFF_KFFB_LNR = 500016 AND KFFF_ZP_VERSAND IS NOT NULL"),
            expected);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKFFF"), expected);
  // Done once: a second start leaves the table as it is.
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  ASSERT_EQ(sqlc_ExecImmediate("DELETE FROM KVRRKFFF"), 0);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  ASSERT_EQ(Kx_RuduMigration(), RC_OK);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKFFF"), 0);
}

}  // namespace
