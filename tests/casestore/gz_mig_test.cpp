// Migration of a tree in memory: user references against the users, and the
// currency conversion of the repair-calculation amounts.
#include <gtest/gtest.h>

#include <cstring>

#include "casestore/gz_mig.h"
#include "gz_testdb.h"
#include "tables/kvrrkadv.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkvhe.h"
#include "tables/kvrrxlan.h"
#include "users/sb_basedb.h"

class CaseMigrateTest : public CaseStoreTest {};

TEST_F(CaseMigrateTest, UserReferencesFollowTheShortName) {
  t_KVRRKBKB user;
  (void)sql_KVRRKBKB_Init(&user);
  user.KBKB_BENU = 17;
  std::strcpy(user.KBKB_KB_KUERZEL, "HUB");
  std::strcpy(user.KBKB_BENU_ID, "HUBER");
  ASSERT_EQ(sql_KVRRKBKB_Insert(db_, &user), RC_OK);
  t_NdKVRRKAKT* tree = gz_test::FullTree("M1", 8);
  auto* kaib = static_cast<t_KVRRKAIB*>(tree->pHeads[GZ_KVRRKAIB]->pData);
  kaib->KAIB_SACHBEARB = 99;  // the short name decides
  std::strcpy(kaib->KAIB_KB_KUE_SB, " HUB ");
  kaib->KAIB_BENU_ERST = 17;  // only the number: the short name is filled in
  kaib->KAIB_KB_KUE_ERS[0] = 0;
  kaib->KAIB_BENU_LAE = 18;  // a number nobody has
  kaib->KAIB_KB_KUE_LAE[0] = 0;
  kaib->KAIB_RES_VON = 3;  // a short name nobody has: number 0 and NULL, name kept
  std::strcpy(kaib->KAIB_KB_KUE_REV, "XYZ");
  auto* kave = static_cast<t_KVRRKAVE*>(tree->pHeads[GZ_KVRRKAVE]->pData);
  kave->KAVE_EINK = 17;
  kave->KAVE_KB_KUE_EIN[0] = 0;
  kave->KAVE_KB_KUE_EIN_ind = -1;
  ASSERT_EQ(AZ_MigrateBvID(tree), RC_OK);
  EXPECT_EQ(kaib->KAIB_SACHBEARB, 17);
  EXPECT_STREQ(kaib->KAIB_KB_KUE_SB, " HUB ");
  EXPECT_STREQ(kaib->KAIB_KB_KUE_ERS, "HUB");
  EXPECT_EQ(kaib->KAIB_BENU_LAE, 0);
  EXPECT_EQ(kaib->KAIB_RES_VON, 0);
  EXPECT_EQ(kaib->KAIB_RES_VON_ind, -1);
  EXPECT_STREQ(kaib->KAIB_KB_KUE_REV, "XYZ");
  EXPECT_STREQ(kave->KAVE_KB_KUE_EIN, "HUB");
  EXPECT_EQ(kave->KAVE_KB_KUE_EIN_ind, 0);

  // Two businesses: a case of a foreign master number loses its references;
  // a test that cannot run (unwired) changes nothing.
  gz_Calls calls{};
  calls.businesses = []() -> std::int16_t { return 2; };
  gz_Wire(calls);
  ASSERT_EQ(AZ_MigrateBvID(tree), RC_OK);
  EXPECT_EQ(kaib->KAIB_SACHBEARB, 0);
  EXPECT_STREQ(kaib->KAIB_KB_KUE_SB, "");
  gz_Wire(gz_Calls{});
  kaib->KAIB_SACHBEARB = 17;
  std::strcpy(kaib->KAIB_KB_KUE_SB, "HUB");
  ASSERT_EQ(AZ_MigrateBvID(tree), RC_OK);
  EXPECT_EQ(kaib->KAIB_SACHBEARB, 17);
  EXPECT_STREQ(kaib->KAIB_KB_KUE_SB, "HUB");
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(CaseMigrateTest, EuroConversionOnceAndWhole) {
  ASSERT_EQ(tab_CreateSchema(db_, "reference"), RC_OK);
  cv2_lDbIdCd1 = db_;
  std::memcpy(cv2_szCdbCountry, "D  ", 4);
  std::memcpy(cv2_szKdbCountry, "D  ", 4);
  t_KVRRXLAN lan;
  (void)sql_KVRRXLAN_Init(&lan);
  std::strcpy(lan.XLAN_LKZ, "D  ");
  lan.XLAN_FKT_EURO = 2;
  ASSERT_EQ(sql_KVRRXLAN_Insert(db_, &lan), RC_OK);
  IN_ResetCurrencyCache();

  t_NdKVRRKAKT* tree = gz_test::FullTree("M2", 9);
  auto* kadv = static_cast<t_KVRRKADV*>(tree->pHeads[GZ_KVRRKADV]->pData);
  auto* kais = static_cast<t_KVRRKAIS*>(tree->pHeads[GZ_KVRRKAIS]->pData);
  std::strcpy(kais->KAIS_KZ_WAE, "L");
  double price = 300;
  std::memcpy(&kadv->KADV_ET_PREIS, &price, sizeof price);
  std::int16_t changed = 0;
  ASSERT_EQ(mem_AZMigrateEuro_FI(tree, 1, &changed), RC_OK);
  EXPECT_EQ(changed, 1);
  std::memcpy(&price, &kadv->KADV_ET_PREIS, sizeof price);
  EXPECT_DOUBLE_EQ(price, 150);
  EXPECT_STREQ(kais->KAIS_KZ_WAE, "E");
  // Called again in the same direction: already in euro, nothing changes.
  ASSERT_EQ(mem_AZMigrateEuro_FI(tree, 1, &changed), RC_OK);
  EXPECT_EQ(changed, 0);
  std::memcpy(&price, &kadv->KADV_ET_PREIS, sizeof price);
  EXPECT_DOUBLE_EQ(price, 150);
  ASSERT_EQ(mem_AZMigrateEuro_FI(tree, 0, &changed), RC_OK);
  std::memcpy(&price, &kadv->KADV_ET_PREIS, sizeof price);
  EXPECT_DOUBLE_EQ(price, 300);
  // A factor of 0 fails the conversion and leaves every amount as it was.
  Exec(db_, "UPDATE KVRRXLAN SET XLAN_FKT_EURO = 0");
  IN_ResetCurrencyCache();
  const std::string before = gz_test::TreeText(tree);
  EXPECT_NE(mem_AZMigrateEuro_FI(tree, 1, &changed), RC_OK);
  EXPECT_EQ(gz_test::TreeText(tree), before);
  IN_ResetCurrencyCache();
  cv2_lDbIdCd1 = -1;
  gz_AZDelAZMemNode(tree, 0);
}
