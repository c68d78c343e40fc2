// Report numbers of the manufacturer programme and the seal-number check
// (both backends): prefix, counter resync with stored numbers, and dealer
// and seal numbers that go into the statements as bound values.
#include <gtest/gtest.h>

#include <string>

#include "casestore/gz_alloc.h"
#include "store/applparm.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkarp.h"
#include "tests/casestore/gz_testdb.h"
#include "users/cv2_user.h"
#include "valuation/kxgts_daten.h"

namespace {

class ReportNumberTest : public CaseStoreTest {
 protected:
  void SetUp() override {
    CaseStoreTest::SetUp();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    CaseStoreTest::TearDown();
  }
  std::string Draw(const char* dealer) {
    bv_SetText(tree_->pData->KAKT_HAENDL_NR, dealer);
    t_KVRRKARP* rp = gz_Row<t_KVRRKARP>(tree_->pHeads[GZ_KVRRKARP]);
    rp->KARP_MELD_ind = -1;
    c_KXGTS_Daten::s_bNummerAusstehend = true;
    EXPECT_EQ(Kx_CreateMoravekNummer(tree_, "4711", nullptr), RC_OK);
    return rp->KARP_MELD_ind == 0 ? std::string(rp->KARP_MELD) : std::string();
  }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(ReportNumberTest, PrefixCounterAndResyncWithStoredNumbers) {
  EXPECT_EQ(Kx_MeldPrefix("123", "4711"), "001230000004711");
  EXPECT_EQ(Draw("123"), "0012300000047110000001");
  EXPECT_EQ(Draw("123"), "0012300000047110000002");
  // A stored number above the counter: the counter moves past it.
  Exec(db_, "INSERT INTO KVRRKARP (KARP_AZ, KARP_PSYS_SCHL, KARP_ST_MELD, KARP_MELD) VALUES "
            "('R1', 1, ' ', '0012300000047110000041')");
  EXPECT_EQ(Draw("123"), "0012300000047110000042");
  // A dealer number with LIKE wildcards finds only its own numbers.
  Exec(db_, "INSERT INTO KVRRKARP (KARP_AZ, KARP_PSYS_SCHL, KARP_ST_MELD, KARP_MELD) VALUES "
            "('R2', 1, ' ', '00A%B0000004711000900')");
  EXPECT_EQ(Draw("A_B"), "00A_B0000004711" + std::string("0000043"));
}

TEST_F(ReportNumberTest, SealNumberOfAnotherCaseIsTaken) {
  t_KVRRKAIB row;
  (void)sql_KVRRKAIB_Init(&row);
  bv_SetText(row.KAIB_AZ, "S1");
  bv_SetText(row.KAIB_SIEGEL_NR, "X'1");
  row.KAIB_SIEGEL_NR_ind = 0;
  ASSERT_EQ(sql_KVRRKAIB_Insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
  EXPECT_EQ(Kx_CheckSiegelNummer("S2", "X'1"), RC_FAIL);
  EXPECT_EQ(Kx_CheckSiegelNummer("S1", "X'1"), RC_OK);  // its own
  EXPECT_EQ(Kx_CheckSiegelNummer("S2", "X'2"), RC_OK);
}

TEST_F(ReportNumberTest, LoadingProgrammeDataChangesNothingTheWriteClearsANoneSeal) {
  t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB]);
  bv_SetText(ib->KAIB_SIEGEL_NR, " 0.00");
  ib->KAIB_SIEGEL_NR_ind = 0;
  ib->KAIB_STATUS_KX = 1;
  const std::string before = gz_test::TreeText(tree_);
  c_KXGTS_Daten data(tree_);
  EXPECT_TRUE(data.Kx_GetSiegelNummer().IsEmpty());
  EXPECT_FALSE(data.Kx_GetTeilnahme());
  EXPECT_EQ(gz_test::TreeText(tree_), before);  // Cancel after loading keeps the case
  // Pre-stock without a report number may not take part.
  c_KXGTS_Daten::s_bNummerAusstehend = false;
  EXPECT_EQ(data.Kx_SetTeilnahme(true), RC_FAIL);
  EXPECT_FALSE(data.Kx_GetTeilnahme());
  ASSERT_EQ(data.Kx_SchreibeInAz(), RC_OK);
  EXPECT_EQ(ib->KAIB_SIEGEL_NR_ind, -1);
  // In stock it may; the write leaves the number pending.
  ib->KAIB_STATUS_KX = 2;
  EXPECT_EQ(data.Kx_SetTeilnahme(true), RC_OK);
  data.Kx_SetSiegelNummer(String("S-17"));
  data.Kx_SetSiegelDatum(Date(1, 2, 2024));
  ASSERT_EQ(data.Kx_SchreibeInAz(), RC_OK);
  EXPECT_EQ(ib->KAIB_KZ_MORAVEK, 1);
  EXPECT_STREQ(ib->KAIB_SIEGEL_NR, "S-17");
  EXPECT_TRUE(c_KXGTS_Daten::s_bNummerAusstehend);
  c_KXGTS_Daten::s_bNummerAusstehend = false;
  EXPECT_EQ(Kx_PruefeKmWert(150000), RC_OK);
  EXPECT_EQ(Kx_PruefeKmWert(150001), RC_FAIL);
}

}  // namespace
