#include "casestore/c_mrproper.h"

#include <gtest/gtest.h>

#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "kxg_testdb.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkaph.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkawf.h"
#include "users/cv2_user.h"

namespace {

class CleanerTest : public KxgDbTest {
 protected:
  void SetUp() override {
    KxgDbTest::SetUp();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    bv_SetText(tree_->pData->KAKT_AZ, "K1");
    Kaib()->KAIB_STATUS_KX = 3;
    Kaib()->KAIB_SACHBEARB = 9;
    Kave()->KAVE_EK = 5000;
    Kave()->KAVE_EK_ind = 0;
    Kafh()->KAFH_FZA = 1;
    Kafh()->KAFH_HST = 7;
    for (std::int32_t av : {11, 12, 13}) {
      t_KVRRKAAV row;
      (void)sql_KVRRKAAV_Init(&row);
      row.KAAV_AV = av;
      bv_SetText(row.KAAV_KZ_AV_ART, av == 13 ? "F" : "S");
      ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAAV, &row), nullptr);
    }
    t_KVRRKAPH ph;
    (void)sql_KVRRKAPH_Init(&ph);
    ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAPH, &ph), nullptr);
    t_KVRRKAWF wf;
    (void)sql_KVRRKAWF_Init(&wf);
    ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAWF, &wf), nullptr);
    Exec("INSERT INTO KVRRKORA (KORA_KOAL_LNR, KORA_RESTW_AV, KORA_FZA_MA, KORA_HST, KORA_FZA) VALUES (1, 11, 1, 0, 0)");
    Exec("INSERT INTO KVRRKORA (KORA_KOAL_LNR, KORA_RESTW_AV, KORA_FZA_MA, KORA_HST, KORA_FZA) VALUES (1, 13, 1, 0, 0)");
  }
  void TearDown() override {
    if (tree_) gz_AZDelAZMemNode(tree_, 0);
    KxgDbTest::TearDown();
  }
  t_KVRRKAIB* Kaib() { return gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB]); }
  t_KVRRKAVE* Kave() { return gz_Row<t_KVRRKAVE>(tree_->pHeads[GZ_KVRRKAVE]); }
  t_KVRRKAFH* Kafh() { return gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]); }
  t_KVRRKAFZ* Kafz() { return gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]); }
  std::string Flag(int index) {
    t_NdKVRRTab* n = tree_->pHeads[GZ_KVRRKAAV];
    for (int i = 0; i < index; ++i) n = n->pNext;
    return gz_Row<t_KVRRKAAV>(n)->KAAV_KZ_ABWERT;
  }
  t_pNdKVRRKAKT tree_ = nullptr;
};

TEST_F(CleanerTest, CopyOfASoldCase) {
  const std::uint32_t unknownBefore = Kxg_MrProperUnbekannteSpalten();
  c_MrProper cleaner(tree_, nullptr);
  ASSERT_TRUE(cleaner.Init4Copy());
  EXPECT_EQ(Kxg_MrProperUnbekannteSpalten(), unknownBefore);  // every rule names a real column
  EXPECT_STREQ(tree_->pData->KAKT_AZ, "");
  EXPECT_EQ(Kaib()->KAIB_STATUS_KX, 1);
  EXPECT_EQ(Kaib()->KAIB_SACHBEARB, 0);
  EXPECT_EQ(Kaib()->KAIB_SACHVERST, cv2_nCurrentUser);
  EXPECT_EQ(Kave()->KAVE_EK_ind, -1);
  EXPECT_EQ(tree_->pHeads[GZ_KVRRKAPH], nullptr);
  EXPECT_EQ(tree_->pHeads[GZ_KVRRKAWF], nullptr);
  EXPECT_DOUBLE_EQ(Kafz()->KAFZ_KOR_FAK, 100);
  EXPECT_EQ(Flag(0), "R");  // code 11 has a rule
  EXPECT_EQ(Flag(1), "T");  // code 12 has none
  EXPECT_EQ(Flag(2), "F");  // kind "F" stays, rule or not
}

TEST_F(CleanerTest, CopyOfAPreStockCaseKeepsItsData) {
  Kaib()->KAIB_STATUS_KX = 1;
  const std::string flagBefore = Flag(0);
  c_MrProper cleaner(tree_, nullptr);
  ASSERT_TRUE(cleaner.Init4Copy());
  EXPECT_STREQ(tree_->pData->KAKT_AZ, "");
  EXPECT_NE(tree_->pHeads[GZ_KVRRKAPH], nullptr);
  EXPECT_EQ(Kave()->KAVE_EK_ind, 0);
  EXPECT_EQ(Kaib()->KAIB_SACHBEARB, 9);
  EXPECT_EQ(Flag(0), flagBefore);  // equipment flags untouched
}

TEST_F(CleanerTest, ManualCaseGivesEveryRowT) {
  bv_SetText(tree_->pData->KAKT_ERF, "m");
  c_MrProper cleaner(tree_, nullptr);
  cleaner.Av2Def();
  EXPECT_EQ(Flag(0), "T");
  EXPECT_EQ(Flag(2), "T");
  EXPECT_EQ(cleaner.Av2DefRow(nullptr), RC_FAIL);
}

TEST_F(CleanerTest, NewCaseAndNoTree) {
  c_MrProper empty;
  EXPECT_FALSE(empty.Init4New());
  EXPECT_FALSE(empty.Init4Copy());
  EXPECT_EQ(empty.Av2DefRow(nullptr), RC_FAIL);
  gz_AZDelList(tree_, GZ_KVRRKAFZ, 0);  // without valuation row
  c_MrProper cleaner(tree_, nullptr);
  ASSERT_TRUE(cleaner.Init4New());
  EXPECT_EQ(Kaib()->KAIB_SIEGEL_STU & 1, 1);
  EXPECT_EQ(Kaib()->KAIB_SIEGEL_STU_ind, 0);
}

TEST_F(CleanerTest, StockDaysFromTheCalculator) {
  Kafz()->KAFZ_VWE_END_LB = 12000;
  Kxg_SetSollStandtage([](t_NdKVRRKAKT*, double price, std::int16_t* days) {
    *days = static_cast<std::int16_t>(price / 1000);
    return RC_OK;
  });
  c_MrProper cleaner(tree_, nullptr);
  ASSERT_TRUE(cleaner.Init4Copy());
  Kxg_SetSollStandtage(nullptr);
  EXPECT_EQ(Kafz()->KAFZ_TAGE_BEW, 12);
  EXPECT_EQ(Kafz()->KAFZ_TAGE_VER, 12);
}

}  // namespace
