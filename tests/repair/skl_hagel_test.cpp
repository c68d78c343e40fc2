// The firm's hail-damage rates: the stored text's token order, a firm
// without rates, and a database failure that must not pass as "no rates".
#include "repair/skl_hagel.h"

#include <string>

#include "base/sb_sql.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrkfte.h"
#include "tests/repair/repair_fixture.h"

namespace {

using HailRates = RepairDb;

std::string StoredText() {
  // Tokens 0..86: the general rates, the three sizes, then 13 rows per class.
  std::string text = "1|3|2|4|5,5|6|10|20|30";
  for (int c = 0; c < 3; ++c)
    for (int row = 1; row <= 13; ++row)
      text += "|" + std::to_string(row) + "|" + std::to_string(100 * (c + 1) + row);
  return text;
}

TEST(HailRatesText, TokensLandInTheirRates) {
  t_SklHagel r;
  skl_ParseHageldaten(StoredText().c_str(), &r);
  const double general[6] = {1, 2, 3, 4, 5.5, 6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r.general[i], general[i]) << i;
  EXPECT_EQ(r.size[1][0][0], 20);
  EXPECT_EQ(r.size[1][0][1], 20);
  EXPECT_EQ(r.size[0][1][0], 1);
  EXPECT_EQ(r.size[0][1][1], 101);
  EXPECT_EQ(r.size[2][13][0], 13);
  EXPECT_EQ(r.size[2][13][1], 313);
  EXPECT_EQ(r.size[2][14][1], 0);
  skl_ParseHageldaten("7", &r);  // a short text leaves the rest 0
  EXPECT_EQ(r.general[0], 7);
  EXPECT_EQ(r.size[0][1][1], 0);
}

TEST_F(HailRates, StoredRatesAreReadAndAFirmWithoutRatesRunsWithZero) {
  t_SklHagel r;
  EXPECT_EQ(leseHageldaten(db_, &r, true), RC_SKL_NOHAIL);
  EXPECT_EQ(skl_LeseEigenHageldaten(db_, &r), RC_OK);
  EXPECT_EQ(r.general[0], 0);
  t_KVRRKFTE row;
  (void)sql_KVRRKFTE_Init(&row);
  row.KFTE_TEXT_ART = 15;
  std::strcpy(row.KFTE_ANW_KURZ, "FI  ");
  row.KFTE_LNR = 1;
  std::strcpy(row.KFTE_KB_KUERZEL, " ");
  const std::string text = StoredText();
  std::strcpy(row.KFTE_TE, text.c_str());
  row.KFTE_TE_ind = 0;
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  ASSERT_EQ(sql_KVRRKFTE_Insert(db_, &row), RC_OK);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  EXPECT_EQ(leseHageldaten(db_, &r, true), RC_OK);
  EXPECT_EQ(r.general[4], 5.5);
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  ASSERT_EQ(sql_KVRRKFTE_Delete(db_, &row), RC_OK);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
}

TEST_F(HailRates, ADatabaseFailureIsNotTakenForMissingRates) {
  t_SklHagel r;
  r.general[0] = 99;
  std::int32_t cell = -1;
  ASSERT_EQ(sqlc_Execute(&cell, "DROP TABLE KVRRKFTE", 0, nullptr), 0);
  const RC rc = leseHageldaten(db_, &r, true);
  EXPECT_NE(rc, RC_OK);
  EXPECT_NE(rc, RC_SKL_NOHAIL);
  EXPECT_EQ(r.general[0], 0);
}

}  // namespace
