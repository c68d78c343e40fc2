#include "casestore/kxg_aufruf.h"

#include <gtest/gtest.h>

#include <string>

#include "casestore/c_koralist.h"
#include "casestore/c_qefnode.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "gz_testdb.h"
#include "kxg_testdb.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkaph.h"
#include "users/cv2_user.h"

namespace {

// A dialog that records its handler calls and queues one more on request.
struct Recorder {
  std::string calls;
  Kxg_AufrufListe* list = nullptr;
  bool queueMore = false;
  static std::int32_t Handler(void* self, void* arg) {
    auto* r = static_cast<Recorder*>(self);
    r->calls += *static_cast<const char*>(arg);
    if (r->queueMore) {
      r->queueMore = false;
      static const char c = 'z';
      (void)Kxg_AufrufMerken(r->list, Link(r, Handler), const_cast<char*>(&c));
    }
    return 7;
  }
};

TEST(KxgAufruf, QueueRunsInOrderAndReusesElements) {
  Kxg_AufrufListe list;
  Recorder rec;
  rec.list = &list;
  const char a = 'a', b = 'b';
  ASSERT_EQ(Kxg_AufrufMerken(&list, Link(&rec, Recorder::Handler), const_cast<char*>(&a)), RC_OK);
  ASSERT_EQ(Kxg_AufrufMerken(&list, Link(&rec, Recorder::Handler), const_cast<char*>(&b)), RC_OK);
  EXPECT_TRUE(Kxg_AufrufeVorhanden(&list));
  rec.queueMore = true;
  EXPECT_EQ(Kxg_AufrufeAbarbeiten(&list), RC_OK);
  EXPECT_EQ(rec.calls, "abz");  // the call queued meanwhile runs in the same loop
  EXPECT_FALSE(Kxg_AufrufeVorhanden(&list));
  EXPECT_EQ(list.free.Count(), 2u);

  ASSERT_EQ(Kxg_AufrufMerken(&list, Link(&rec, Recorder::Handler), const_cast<char*>(&a)), RC_OK);
  EXPECT_EQ(list.free.Count(), 1u);  // a freed element is reused
  Kxg_AufrufeVerwerfen(&list);
  EXPECT_EQ(list.free.Count(), 2u);
  EXPECT_EQ(Kxg_AufrufAusfuehren(&list), 0);
  ASSERT_EQ(Kxg_AufrufMerken(&list, Link(&rec, Recorder::Handler), const_cast<char*>(&b)), RC_OK);
  EXPECT_EQ(Kxg_AufrufAusfuehren(&list), 7);
  ASSERT_EQ(Kxg_AufrufMerken(&list, Link(), nullptr), RC_OK);
  EXPECT_EQ(Kxg_AufrufAusfuehren(&list), 0);  // a link without handler does nothing
  EXPECT_EQ(rec.calls, "abzb");
}

TEST(KxgAufruf, StringList) {
  c_StringList list;
  ASSERT_EQ(list.Insert("eins"), RC_OK);
  ASSERT_EQ(list.Insert("zwei"), RC_OK);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.GetString(1)->Std(), "zwei");
}

TEST(KxgAufruf, PriceHistoryRow) {
  t_pNdKVRRKAKT tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  std::snprintf(tree->pData->KAKT_AZ, sizeof tree->pData->KAKT_AZ, "K7");
  EXPECT_EQ(Kxg_AddKaphZeile(nullptr, "VK", 1, 0, 0, -1, 0, -1, 0, -1), RC_FAIL);
  EXPECT_EQ(Kxg_AddKaphZeile(tree, nullptr, 1, 0, 0, -1, 0, -1, 0, -1), RC_FAIL);
  EXPECT_EQ(tree->pHeads[GZ_KVRRKAPH], nullptr);
  ASSERT_EQ(Kxg_AddKaphZeile(tree, "VK", 1000, 0, 0, -1, 999, 0, 0, -1), RC_OK);
  const t_KVRRKAPH* row = gz_Row<t_KVRRKAPH>(tree->pHeads[GZ_KVRRKAPH]);
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->KAPH_AZ, "K7");
  EXPECT_STREQ(row->KAPH_KZ_AEP, "VK");
  EXPECT_STREQ(row->KAPH_KZ_WAE, Kxg_GetWaehrungModus() == 1 ? "E" : "L");
  EXPECT_DOUBLE_EQ(row->KAPH_AUSZEICH, 999);
  EXPECT_EQ(row->KAPH_VWE_END_MD_ind, -1);
  gz_AZDelAZMemNode(tree, 0);
}

// Price rows appended back to back in one case take distinct, rising key
// moments, after the rows the case already holds; the saves that follow write
// them all.
TEST_F(CaseStoreTest, PriceHistoryRowsAppendedBackToBackSave) {
  t_NdKVRRKAKT* tree = gz_test::FullTree("P1", 90);
  ASSERT_EQ(c_QEFNODE::NeuesAzfuerKXspeichern(tree), RC_OK);
  gz_AZDelAZMemNode(tree, 0);
  for (int round = 0; round < 2; ++round) {
    t_NdKVRRKAKT* loaded = nullptr;
    ASSERT_EQ(c_QEFNODE::LadeAzFuerKx(nullptr, "P1", &loaded, round == 0 ? 0 : 1, false, nullptr, 1, nullptr), RC_OK)
        << round;  // the new case is held already; the second load takes the lock
    const t_NdKVRRTab* before = loaded->pHeads[GZ_KVRRKAPH];
    while (before && before->pNext) before = before->pNext;
    const int pairs = round == 0 ? 1000 : 1;
    for (int i = 0; i < pairs; ++i) {
      ASSERT_EQ(Kxg_AddKaphZeile(loaded, "VK", i, 0, 0, -1, 0, -1, 0, -1), RC_OK);
      ASSERT_EQ(Kxg_AddKaphZeile(loaded, "EK", i, 0, 0, -1, 0, -1, 0, -1), RC_OK);
    }
    ASSERT_NE(before, nullptr);
    const t_DateTime* previous = &gz_Row<t_KVRRKAPH>(before)->KAPH_ZP_AEP;
    for (const t_NdKVRRTab* n = before->pNext; n; n = n->pNext) {
      const t_KVRRKAPH* row = gz_Row<t_KVRRKAPH>(n);
      ASSERT_GT(sqlt_DtCompare(row->KAPH_ZP_AEP, *previous), 0);
      previous = &row->KAPH_ZP_AEP;
    }
    ASSERT_EQ(c_QEFNODE::SpeichereAzFuerKx(loaded), RC_OK);
    Kxg_FreeAz(loaded, 3);
  }
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAPH WHERE KAPH_AZ = 'P1'"), 1 + 2000 + 2);
}

class KoraTest : public KxgDbTest {};

TEST_F(KoraTest, RulesOfTheVehicleAndOptions) {
  Exec("INSERT INTO KVRRKORA (KORA_KOAL_LNR, KORA_RESTW_AV, KORA_FZA_MA, KORA_HST, KORA_FZA) VALUES (1, 11, 1, 0, 0)");
  Exec("INSERT INTO KVRRKORA (KORA_KOAL_LNR, KORA_RESTW_AV, KORA_FZA_MA, KORA_HST, KORA_FZA) VALUES (1, 12, 1, 7, 1)");
  Exec("INSERT INTO KVRRKORA (KORA_KOAL_LNR, KORA_RESTW_AV, KORA_FZA_MA, KORA_HST, KORA_FZA) VALUES (1, 13, 1, 8, 1)");
  t_KVRRKAKT akt{};
  t_KVRRKAFH fh;
  (void)sql_KVRRKAFH_Init(&fh);
  fh.KAFH_FZA = 1;
  fh.KAFH_HST = 7;
  t_NdKVRRTab fhNode{};
  fhNode.pData = &fh;
  t_NdKVRRKAKT root{};
  root.pData = &akt;
  root.pHeads[GZ_KVRRKAFH] = &fhNode;
  c_KORAList rules;
  ASSERT_EQ(rules.SetAz(&root), RC_OK);
  ASSERT_EQ(rules.Load(), RC_OK);  // twice: no duplicates
  EXPECT_EQ(rules.Count(), 2u);    // the rule of make 8 is not loaded
  std::int32_t sum = 0;
  for (const t_KVRRKORA* r = rules.First(); r; r = rules.Next()) sum += r->KORA_RESTW_AV;
  EXPECT_EQ(sum, 23);

  c_KoalOptionen options;
  options.Load(true);
  EXPECT_EQ(options.InstandPr(), 100);
  EXPECT_STREQ(options.KzInstHs(), "N");
}

}  // namespace
