#include "casestore/kxg_blockweise.h"

#include <gtest/gtest.h>

#include <map>

#include "casestore/gz_casetree.h"
#include "kxg_testdb.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkaph.h"
#include "tables/kvrrkave.h"
#include "users/cv2_user.h"

namespace {

class BlockTest : public KxgDbTest {
 protected:
  void SetUp() override {
    KxgDbTest::SetUp();
    cv2_nCurrentUser = 5;
    cv2_lCurrentTicket = 500;
  }
  // A case with its four joined rows; status in KAIB; `ticket` in the lock column.
  void Case(const std::string& az, std::int8_t status, std::int32_t ticket = -1, int priceRows = 0) {
    t_KVRRKAKT akt;
    (void)sql_KVRRKAKT_Init(&akt);
    bv_SetText(akt.KAKT_AZ, az);
    akt.KAKT_ZUG_SCHL = ticket;
    ASSERT_EQ(sql_KVRRKAKT_Insert(db_, &akt), RC_OK) << sqlc_GetStatus()->message;
    t_KVRRKAFH fh;
    (void)sql_KVRRKAFH_Init(&fh);
    bv_SetText(fh.KAFH_AZ, az);
    fh.KAFH_HST = 7;
    ASSERT_EQ(sql_KVRRKAFH_Insert(db_, &fh), RC_OK) << sqlc_GetStatus()->message;
    t_KVRRKAFZ fz;
    (void)sql_KVRRKAFZ_Init(&fz);
    bv_SetText(fz.KAFZ_AZ, az);
    ASSERT_EQ(sql_KVRRKAFZ_Insert(db_, &fz), RC_OK) << sqlc_GetStatus()->message;
    t_KVRRKAIB ib;
    (void)sql_KVRRKAIB_Init(&ib);
    bv_SetText(ib.KAIB_AZ, az);
    ib.KAIB_STATUS_KX = status;
    ASSERT_EQ(sql_KVRRKAIB_Insert(db_, &ib), RC_OK) << sqlc_GetStatus()->message;
    t_KVRRKAVE ve;
    (void)sql_KVRRKAVE_Init(&ve);
    bv_SetText(ve.KAVE_AZ, az);
    ASSERT_EQ(sql_KVRRKAVE_Insert(db_, &ve), RC_OK) << sqlc_GetStatus()->message;
    for (int i = 0; i < priceRows; ++i) {
      t_KVRRKAPH ph;
      (void)sql_KVRRKAPH_Init(&ph);
      bv_SetText(ph.KAPH_AZ, az);
      sqlt_DtNow(ph.KAPH_ZP_AEP, DT_RANGE_YYMS);
      sqlt_DtSet(ph.KAPH_ZP_AEP, DT_MS, static_cast<std::int16_t>(i));
      ASSERT_EQ(sql_KVRRKAPH_Insert(db_, &ph), RC_OK) << sqlc_GetStatus()->message;
    }
  }
  static int Nodes(const t_NdKVRRTab* n) {
    int count = 0;
    for (; n; n = n->pNext) ++count;
    return count;
  }
};

TEST_F(BlockTest, WalkOverSeveralBlocks) {
  for (int i = 1; i <= 7; ++i) Case("K" + std::to_string(i), 2, -1, i == 5 ? 2 : 0);
  Case("K8", 3);
  c_kxgLese_Az_Blockweise reader(std::string("KAIB_STATUS_KX=2"), 2, 3);
  ASSERT_EQ(reader.Numbers().size(), 7u);
  std::map<std::string, int> seen;
  t_NdKVRRKAKT* root = nullptr;
  std::int16_t status = -1;
  for (bool first = true; reader.GetNextAz(&root, &status, first); first = false) {
    ASSERT_EQ(status, 0);
    ASSERT_NE(root, nullptr);
    const std::string az = root->pData->KAKT_AZ;
    seen[az] = Nodes(root->pHeads[GZ_KVRRKAPH]);
    EXPECT_EQ(gz_Row<t_KVRRKAFH>(root->pHeads[GZ_KVRRKAFH])->KAFH_HST, 7);
    EXPECT_EQ(gz_Row<t_KVRRKAIB>(root->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX, 2);
    EXPECT_EQ(root->pData->KAKT_ZUG_SCHL, 500);  // read while the block held the lock
  }
  EXPECT_EQ(status, RC_NOROW);
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen["K5"], 2);  // price history at depth 2
  EXPECT_EQ(reader.GetPosition(), 7u);
  EXPECT_EQ(reader.GetProzent(), 100);
  // Every lock was released again.
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKAKT WHERE KAKT_ZUG_SCHL <> -1"), 0);
}

TEST_F(BlockTest, LockedAndMissingCases) {
  Case("K1", 2);
  Case("K2", 2, 777);  // held by another workstation
  c_kxgLese_Az_Blockweise reader(std::vector<std::string>{"K1", "K2", "NONE", "K1"}, 3, 30);
  std::vector<std::int16_t> statuses;
  t_NdKVRRKAKT* root = nullptr;
  std::int16_t status = 0;
  for (bool first = true; reader.GetNextAz(&root, &status, first); first = false) statuses.push_back(status);
  EXPECT_EQ(statuses, (std::vector<std::int16_t>{0, 124, 124, 124}));  // the second K1: already held by this block
  EXPECT_EQ(Count(db_, "SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'K2'"), 777);
  EXPECT_EQ(Count(db_, "SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'K1'"), -1);
}

TEST_F(BlockTest, DepthZeroAndEmptyList) {
  Case("K1", 2, -1, 1);
  c_kxgLese_Az_Blockweise reader(std::vector<std::string>{"K1"}, 0, 30);
  t_NdKVRRKAKT* root = nullptr;
  std::int16_t status = -1;
  ASSERT_TRUE(reader.GetNextAz(&root, &status, true));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(root->pHeads[GZ_KVRRKAPH], nullptr);
  EXPECT_EQ(gz_Row<t_KVRRKAFH>(root->pHeads[GZ_KVRRKAFH])->KAFH_HST, 0);  // only the pre-allocated row

  c_kxgLese_Az_Blockweise none(std::string("KAIB_STATUS_KX=9"), 1, 30);
  EXPECT_EQ(none.BildeAzNamenslisteAusWhereKlausel("KAIB_STATUS_KX=9"), 18);
  EXPECT_FALSE(none.GetNextAz(&root, &status, true));
  EXPECT_EQ(status, RC_NOROW);
}

TEST_F(BlockTest, QuotedCaseNumbers) {
  Case("K'1", 2);
  c_kxgLese_Az_Blockweise reader(std::vector<std::string>{"K'1"}, 1, 30);
  t_NdKVRRKAKT* root = nullptr;
  std::int16_t status = -1;
  ASSERT_TRUE(reader.GetNextAz(&root, &status, true));
  EXPECT_EQ(status, 0);
  EXPECT_STREQ(gz_Row<t_KVRRKAFH>(root->pHeads[GZ_KVRRKAFH])->KAFH_AZ, "K'1");
}

TEST_F(BlockTest, FailedTableReadEndsTheWalk) {
  Case("K1", 2);
  Exec("DROP TABLE KVRRKAWF");
  c_kxgLese_Az_Blockweise reader(std::vector<std::string>{"K1"}, 1, 30);
  t_NdKVRRKAKT* root = nullptr;
  std::int16_t status = 0;
  // The case is not handed out as read when a table of its block failed.
  EXPECT_FALSE(reader.GetNextAz(&root, &status, true));
  EXPECT_NE(status, 0);
  EXPECT_NE(status, RC_NOROW);
  EXPECT_EQ(root, nullptr);
  EXPECT_EQ(Count(db_, "SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'K1'"), -1);
}

}  // namespace
