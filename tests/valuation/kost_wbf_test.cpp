// The cost items of a price calculation over a case's value factors: sums
// by cost kind, one-off and recurring, as stored, net and gross; the
// commission's source; the figures without a factor calculator.
#include <cstring>

#include <cstdio>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_users.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkavp.h"
#include "tables/kvrrkawf.h"
#include "tables/kvrrkbzu.h"
#include "users/cv2_user.h"
#include "tables/tab_schema.h"
#include "tests/residual/nvx_fixture.h"
#include "valuation/c_betrag.h"
#include "valuation/c_wbf.h"

namespace {

t_KVRRKAWF Fix(int kind, int cost, int interval, double amount) {
  t_KVRRKAWF row;
  (void)sql_KVRRKAWF_Init(&row);
  row.KAWF_KZ_FKT_GRP = 1;
  row.KAWF_KZ_FKT_ART = static_cast<std::int8_t>(kind);
  row.KAWF_KZ_KOSTEN = static_cast<std::int8_t>(cost);
  row.KAWF_LNR_INTERV = static_cast<std::int8_t>(interval);
  row.KAWF_KZ_FKT_BER = 1;
  row.KAWF_WERT_FIX = amount;
  row.KAWF_WERT_FIX_ind = 0;
  return row;
}

// A case with one-off factors of every kind (costs 100, profit 19,
// commission 119, warranty 7, depreciation 3) and a recurring cost of 180
// over interval 1 (six months); the reference data's interval list.
class KostWbfTest : public NvxDbTest {
 protected:
  void SetUp() override {
    NvxDbTest::SetUp();
    ut_QuietFlag = 1;
    ASSERT_EQ(tab_CreateSchema(db_, "customer"), RC_OK);
    AddValueFactors();
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    std::strcpy(cv2_szKdbCountry, "D  ");
    c_Betrag::SetKalkMwstSatz(0.19);
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_PARTS_ALL, 1), RC_OK);
    kafh_ = gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]);
    kafh_->KAFH_FZA_MA = kafh_->KAFH_FZA_MA_2 = 5;
    gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 2;
    for (const auto& row : {Fix(1, 0, 99, 100), Fix(1, 1, 99, 19), Fix(1, 2, 99, 119), Fix(1, 3, 99, 7),
                            Fix(1, 4, 99, 3), Fix(0, 0, 1, 180)})
      ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAWF, &row), nullptr);
  }
  void TearDown() override {
    c_Betrag::SetKalkMwstSatz(0.16);
    gz_AZDelAZMemNode(tree_, 0);
    cv2_lDbIdCd1 = cv2_lDbIdDisk = -1;
    NvxDbTest::TearDown();
  }

  t_NdKVRRKAKT* tree_ = nullptr;
  t_KVRRKAFH* kafh_ = nullptr;
};

TEST(BetragTest, NetAndGrossAtTheCalculationRate) {
  EXPECT_DOUBLE_EQ(c_Betrag(100, false).GetBrutto(), 116);  // the rate before any dialog set it
  c_Betrag::SetKalkMwstSatz(0.19);
  c_Betrag gross(119, true);
  EXPECT_DOUBLE_EQ(gross.GetNetto(), 100);
  EXPECT_DOUBLE_EQ(gross.GetWert(), 119);
  EXPECT_NEAR(gross.GetMwst(), 19, 1e-9);
  c_Betrag net(119, false);
  EXPECT_NEAR(net.GetBrutto(), 141.61, 1e-9);
  net.SetMwstSatz(0.07);  // a new rate changes neither amount
  EXPECT_NEAR(net.GetBrutto(), 141.61, 1e-9);
  c_Betrag::SetKalkMwstSatz(0.16);
}

TEST_F(KostWbfTest, SumsByKindOnceAndRecurringNetAndGross) {
  c_Wbf wbf(tree_, 1);
  c_Kosten costs(&wbf);
  c_Gewinn profit(&wbf);
  c_WbfAlle all(&wbf);
  EXPECT_DOUBLE_EQ(costs.GetEinmalig(), 100);
  EXPECT_DOUBLE_EQ(profit.GetEinmalig(), 19);
  // Six months of 180 are 30 a month: 45 days cost 45; no days cost nothing.
  EXPECT_DOUBLE_EQ(costs.GetWiederkehrend(45), 45);
  EXPECT_DOUBLE_EQ(costs.GetWiederkehrend(0), 0);
  EXPECT_DOUBLE_EQ(c_Wertverlust(&wbf).GetWiederkehrend(45), 0);  // a kind without rows
  EXPECT_DOUBLE_EQ(all.GetEinmalig(), 248);
  EXPECT_DOUBLE_EQ(all.GetEinmaligOhneProvision(), 129);
  EXPECT_DOUBLE_EQ(all.GetWiederkehrendOhneProvision(45), 45);
  // A passenger car is a gross case: 119 of commission are 100 net.
  c_WbfNachKosten commission(&wbf, WBF_PROVISION);
  EXPECT_FALSE(wbf.IstNetto());
  EXPECT_NEAR(commission.GetEinmaligNetto(), 100, 1e-9);
  EXPECT_DOUBLE_EQ(commission.GetEinmaligBrutto(), 119);
  // A van (kind 2) is a net case everywhere, kind 6 only in country D.
  kafh_->KAFH_FZA_MA_2 = 2;
  EXPECT_TRUE(wbf.IstNetto());
  EXPECT_DOUBLE_EQ(commission.GetEinmaligNetto(), 119);
  EXPECT_NEAR(commission.GetEinmaligBrutto(), 141.61, 1e-9);
  kafh_->KAFH_FZA_MA_2 = 6;
  EXPECT_TRUE(wbf.IstNetto());
  std::strcpy(cv2_szKdbCountry, "A  ");
  EXPECT_FALSE(wbf.IstNetto());
}

TEST_F(KostWbfTest, TheSellerSeesTheRecordsEveryoneElseThePlannedCommission) {
  gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 3;
  t_KVRRKAVP record;
  (void)sql_KVRRKAVP_Init(&record);
  record.KAVP_MI_PROV = 50;
  record.KAVP_PROV_VK = 80;
  ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAVP, &record), nullptr);
  t_KVRRKAVE* kave = gz_Row<t_KVRRKAVE>(tree_->pHeads[GZ_KVRRKAVE]);
  std::snprintf(kave->KAVE_KB_KUE_VER, sizeof kave->KAVE_KB_KUE_VER, "%s", "ZZZZZ");
  kave->KAVE_KB_KUE_VER_ind = 0;
  // Right 8029 is named by the rights table and not held.
  t_KVRRKBZU right;
  (void)sql_KVRRKBZU_Init(&right);
  right.KBZU_ZRECHT = 8029;
  std::snprintf(right.KBZU_ZRECHT_NA, sizeof right.KBZU_ZRECHT_NA, "%s", "Provision");
  ASSERT_EQ(sql_KVRRKBZU_Insert(db_, &right), RC_OK);
  c_kxgKVRRKBZU_List rights;
  ut_RechteListe = &rights;
  cv2_USER user;
  Kxg_SetApplication(&user);
  c_Wbf wbf(tree_, 1);
  c_Provision commission(&wbf);
  EXPECT_NEAR(commission.GetProvisionNetto(), 100, 1e-9);  // the factors' 119 gross
  user.AddRight(8029);
  EXPECT_DOUBLE_EQ(commission.GetProvisionNetto(), 80);  // the larger of 50 and the stages' 80
  user.RemoveRight(8029);
  std::snprintf(kave->KAVE_KB_KUE_VER, sizeof kave->KAVE_KB_KUE_VER, "%s", Kxg_GetBenutzerName().c_str());
  c_Provision own(&wbf);
  EXPECT_DOUBLE_EQ(own.GetProvisionNetto(), 80);
  EXPECT_NEAR(own.GetProvisionBrutto(), 95.2, 1e-9);
  Kxg_SetApplication(nullptr);
  ut_RechteListe = nullptr;
}

TEST(KostWbfNoCalculator, FiguresThatCannotBeComputed) {
  c_Wbf wbf(nullptr, 1);
  c_Kosten costs(&wbf);
  EXPECT_EQ(costs.GetEinmalig(), WBF_KEIN_BETRAG);
  EXPECT_EQ(costs.GetWiederkehrendNetto(30), WBF_KEIN_BETRAG);
  EXPECT_EQ(wbf.BerechneFaktor(nullptr, 1000, 30), WBF_KEIN_BETRAG);
  EXPECT_EQ(costs.GetIstStandtage(), 0);
  EXPECT_EQ(costs.GetSollStandtage(), 0);
  EXPECT_EQ(costs.GetMaxStandtage(), WBF_KEINE_TAGE);
  double margin = 0;
  EXPECT_EQ(wbf.GetMaxHandelsspanne(5000, &margin, true), RC_FAIL);
  EXPECT_EQ(margin, 5000);
}

}  // namespace
