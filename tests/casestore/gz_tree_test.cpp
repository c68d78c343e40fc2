// Case trees in memory: allocation by part, registrations, case numbers,
// list operations, the nesting of equipment rows, migration of the case
// number and copies; and the shared transaction scope.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/sb_sql.h"
#include "casestore/c_qefnode.h"
#include "casestore/c_tascope.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_mig.h"
#include "casestore/gz_util.h"
#include "gz_testdb.h"
#include "tables/kvrrkaaa.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkaan.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkfaa.h"
#include "tables/kvrrkfff.h"
#include "tables/kvrrktvi.h"

namespace {

std::string Codes(const t_NdKVRRKAKT* tree) {
  std::string codes;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAAN]; n; n = n->pNext)
    codes += static_cast<const t_KVRRKAAN*>(n->pData)->KAAN_ANW_KURZ + std::string("|");
  return codes;
}

t_NdKVRRTab* AddEquipment(t_NdKVRRTab** head, const char* zusatz) {
  t_NdKVRRTab* n = sql_AZAddNode(head, GZ_NODE_SIZE, sizeof(t_KVRRKAAA));
  std::strcpy(static_cast<t_KVRRKAAA*>(n->pData)->KAAA_AZ_ZUSATZ, zusatz);
  return n;
}

}  // namespace

TEST(CaseTree, AllocatesThePartsAndTheirSingleRows) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_PARTS_ALL, 1), RC_OK);
  EXPECT_EQ(Codes(tree), "CM  |UQ  |FI  |AU  |");
  int singles = 0;
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h)
    if (h != GZ_KVRRKAAN && tree->pHeads[h]) {
      ++singles;
      EXPECT_NE(tree->pHeads[h]->pData, nullptr);
      EXPECT_EQ(tree->pHeads[h]->pNext, nullptr);
    }
  EXPECT_EQ(singles, 11);
  // An occupied out-pointer is refused and left alone.
  t_NdKVRRKAKT* same = tree;
  EXPECT_EQ(sql_AZAllocStruct(&same, 0, 1), RC_PARAM);
  EXPECT_EQ(same, tree);
  // A part registered again gives no second row.
  EXPECT_EQ(sql_AZAddApp(tree, GZ_APP_USED), RC_OK);
  EXPECT_EQ(Codes(tree), "CM  |UQ  |FI  |AU  |");
  gz_AZDelAZMemNode(tree, 0);

  t_NdKVRRKAKT* general = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&general, 0, 1), RC_OK);
  EXPECT_EQ(Codes(general), "CM  |");
  EXPECT_EQ(sql_AZCheck4App(general, GZ_APP_USED), RC_FAIL);
  EXPECT_NE(general->pHeads[GZ_KVRRKAFH], nullptr);
  EXPECT_NE(general->pHeads[GZ_KVRRKAVE], nullptr);
  EXPECT_EQ(general->pHeads[GZ_KVRRKAIB], nullptr);
  gz_AZDelAZMemNode(general, 0);
}

TEST(CaseTree, ChecksCaseNumbers) {
  const struct {
    const char* az;
    RC rc;
  } cases[] = {{"  A1  ", RC_OK},       {"", RC_BADAZ},          {"   ", RC_BADAZ},
               {"ABCDEFGHIJKLM", RC_BADAZ}, {"ABCDEFGHIJKL", RC_OK}, {"abc", RC_BADAZ},
               {"\xF6\xE4\xFC", RC_OK}, {"\xC4\xD6\xDC-12", RC_OK}, {"A B", RC_OK},
               {"A*", RC_BADAZ},        {"A'1", RC_BADAZ},       {nullptr, RC_BADAZ}};
  for (const auto& c : cases) EXPECT_EQ(sql_AZCheckName(c.az), c.rc) << (c.az ? c.az : "null");
}

TEST(CaseTree, ListsAppendRemoveAndNest) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  t_NdKVRRTab* b1 = gz_AZAppend(tree, GZ_KVRRKAAB, nullptr);
  t_NdKVRRTab* b2 = gz_AZAppend(tree, GZ_KVRRKAAB, nullptr);
  EXPECT_EQ(b1->nHeads, 1);
  EXPECT_EQ(b2->pPrev, b1);
  std::strcpy(static_cast<t_KVRRKAAB*>(b1->pData)->KAAB_AZ_ZUSATZ, "V1");
  std::strcpy(static_cast<t_KVRRKAAB*>(b2->pData)->KAAB_AZ_ZUSATZ, "V2");
  t_NdKVRRTab** flat = &tree->pHeads[GZ_KVRRKAAA];
  t_NdKVRRTab* a1 = AddEquipment(flat, "V2");
  t_NdKVRRTab* a2 = AddEquipment(flat, "V1");
  t_NdKVRRTab* stray = AddEquipment(flat, "V9");
  t_NdKVRRTab* a3 = AddEquipment(flat, "V2");
  Az_KAAA_2_KAABKAAA(tree);
  EXPECT_EQ(b1->pHeads[0], a2);
  EXPECT_EQ(b2->pHeads[0], a1);
  EXPECT_EQ(a1->pNext, a3);
  EXPECT_EQ(a3->pPrev, a1);
  // A row of no vehicle stays, so that it is written back, not lost.
  EXPECT_EQ(*flat, stray);
  EXPECT_EQ(stray->pNext, nullptr);
  KAABKAAA_2_Az(tree);
  EXPECT_EQ(b1->pHeads[0], nullptr);
  int rows = 0;
  for (t_NdKVRRTab* n = *flat; n; n = n->pNext) ++rows;
  EXPECT_EQ(rows, 4);
  Az_KAAA_2_KAABKAAA(tree);
  EXPECT_EQ(b2->pHeads[0], a1);
  EXPECT_EQ(a1->pNext, a3);
  // Removing the first of two nodes moves head and cursor to the second.
  t_NdKVRRTab* cursor = b1;
  EXPECT_TRUE(gz_DelNode(&tree->pHeads[GZ_KVRRKAAB], &cursor));
  EXPECT_EQ(cursor, b2);
  EXPECT_EQ(tree->pHeads[GZ_KVRRKAAB], b2);
  EXPECT_EQ(b2->pPrev, nullptr);
  EXPECT_EQ(gz_AZListChanged(nullptr), 1);
  b2->sState = GZ_STATE_CLEAN;
  EXPECT_EQ(gz_AZListChanged(tree->pHeads[GZ_KVRRKAAB]), 0);
  gz_AZDelAZMemNode(tree, 0);
}

TEST(CaseTree, MigrateWritesTheTrimmedNumberIntoEveryRow) {
  t_NdKVRRKAKT* tree = gz_test::FullTree(" A7 ", 3);
  auto* faa = static_cast<t_KVRRKFAA*>(tree->pHeads[GZ_KVRRKFAA]->pData);
  faa->KFAA_AZ_ind = -1;  // a row made by Init: its case link must not stay NULL
  const std::string pictureBefore = gz_test::RowText(GZ_KVRRKTVI, tree->pHeads[GZ_KVRRKTVI]->pData);
  ASSERT_EQ(sql_AZMigrate(tree, nullptr), RC_OK);
  EXPECT_STREQ(tree->pData->KAKT_AZ, "A7");
  EXPECT_STREQ(static_cast<t_KVRRKAAV*>(tree->pHeads[GZ_KVRRKAAV]->pData)->KAAV_AZ, "A7");
  EXPECT_STREQ(static_cast<t_KVRRKFFF*>(tree->pHeads[GZ_KVRRKFFF]->pData)->KFFF_AZ_FZ_OBJ, "A7");
  EXPECT_STREQ(faa->KFAA_AZ, "A7");
  EXPECT_EQ(faa->KFAA_AZ_ind, 0);
  EXPECT_STREQ(static_cast<t_KVRRKAAA*>(tree->pHeads[GZ_KVRRKAAB]->pHeads[0]->pData)->KAAA_AZ, "A7");
  EXPECT_EQ(gz_test::RowText(GZ_KVRRKTVI, tree->pHeads[GZ_KVRRKTVI]->pData), pictureBefore);
  ASSERT_EQ(sql_AZMigrate(tree, "NEW12345678901"), RC_OK);
  EXPECT_STREQ(tree->pData->KAKT_AZ, "NEW123456789");
  gz_AZDelAZMemNode(tree, 0);
}

TEST(CaseTree, CopyIsDeepWithBlobsOfItsOwn) {
  t_NdKVRRKAKT* tree = gz_test::FullTree("C9", 4);
  c_QEFNODE source(tree);
  c_QEFNODE copy;
  copy = source;
  ASSERT_EQ(copy.GetResult(), 0);
  ASSERT_NE(copy.GetTree(), nullptr);
  EXPECT_EQ(gz_test::TreeText(copy.GetTree()), gz_test::TreeText(tree));
  const auto* a = static_cast<const t_KVRRKTVI*>(tree->pHeads[GZ_KVRRKTVI]->pData);
  const auto* b = static_cast<const t_KVRRKTVI*>(copy.GetTree()->pHeads[GZ_KVRRKTVI]->pData);
  EXPECT_NE(a->KTVI_DATEN.buffer, b->KTVI_DATEN.buffer);
  copy.Release();
  source.Release();  // both free their own blocks (the sanitizer would see a double free)
  EXPECT_EQ(source.GetTree(), nullptr);
}

class TaScopeTest : public CaseStoreTest {};

TEST_F(TaScopeTest, NestedScopesShareOneTransactionEndedByTheOpener) {
  {
    c_TaScope given(5, 3);
    EXPECT_EQ(given.GetTaId(), 5);
    EXPECT_TRUE(given.IsOk());
    EXPECT_EQ(given.GetResult(), 2);
    EXPECT_EQ(kxg_GetSharedTa(), nullptr);
  }
  (void)sql_UseDb(db_);
  {
    c_TaScope outer(-1, 3);
    ASSERT_TRUE(outer.IsOk());
    const std::int32_t ta = outer.GetTaId();
    {
      c_TaScope inner(-1, 1);
      EXPECT_EQ(inner.GetTaId(), ta);
      Exec(db_, "UPDATE KVRRKBKB SET KBKB_KB_KUERZEL = 'IN' WHERE KBKB_BENU = 5");
    }
    // The inner scope left the transaction open for the outer one.
    ASSERT_NE(kxg_GetSharedTa(), nullptr);
    EXPECT_TRUE(outer.IsOk());
    Exec(db_, "UPDATE KVRRKBKB SET KBKB_BENU_ID = 'OUT' WHERE KBKB_BENU = 5");
    outer.SetResult(0);
  }
  EXPECT_EQ(kxg_GetSharedTa(), nullptr);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKBKB WHERE KBKB_KB_KUERZEL = 'IN' AND KBKB_BENU_ID = 'OUT'"), 1);
  {
    c_TaScope outer(-1, 3);
    {
      c_TaScope inner(-1, 3);
      Exec(db_, "UPDATE KVRRKBKB SET KBKB_KB_KUERZEL = 'GONE' WHERE KBKB_BENU = 5");
      inner.SetResult(101);  // a failure anywhere aborts the whole transaction
    }
  }
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKBKB WHERE KBKB_KB_KUERZEL = 'GONE'"), 0);
}
