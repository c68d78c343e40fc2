// A save over a stored case writes the lists that changed: unchanged lists are
// left as stored, and every change of a list (a row edited in place, a row
// added or removed) is written, also after a failed save, from a
// second tree of the case, and after another workstation's save.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "casestore/c_qefnode.h"
#include "casestore/gz_ins.h"
#include "casestore/gz_upd.h"
#include "gz_testdb.h"
#include "tables/kvrrkaav.h"

using namespace gz_test;

namespace {

// Stores the tree (new, or over the stored case) in one level-3 transaction.
RC Save(std::int32_t db, t_NdKVRRKAKT* tree, bool insert) {
  std::int32_t ta = -1;
  EXPECT_EQ(sql_UseDb(db), RC_OK);
  EXPECT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  const RC rc = insert ? sql_AZInsertExtended(tree, db) : sql_AZUpdateExtended(tree, db);
  if (rc == RC_OK) EXPECT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  else (void)sql_TaAbort(ta);
  return rc;
}

t_NdKVRRKAKT* Load(std::int32_t db, const char* az) {
  RC rc = RC_OK;
  t_NdKVRRKAKT* tree = ReadWholeCase(db, az, &rc);
  EXPECT_EQ(rc, RC_OK);
  return tree;
}

// Every list of the stored case equals the tree's.
void ExpectStored(std::int32_t db, const char* az, const t_NdKVRRKAKT* tree) {
  t_NdKVRRKAKT* back = Load(db, az);
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h)
    EXPECT_EQ(ListText(back, h), ListText(tree, h)) << gz_HeadOf(h).table;
  gz_AZDelAZMemNode(back, 0);
}

// Changes one value of the row in place: the first letter of its last text
// column outside the key, as a dialog would.
void Touch(std::uint16_t head, void* row) {
  const tab_Table& t = *gz_HeadOf(head).module->table;
  for (int i = t.columnCount - 1; i >= 0; --i) {
    const tab_Column& c = t.columns[i];
    if (c.type != TAB_CHAR || (c.flags & TAB_KEY)) continue;
    char* text = static_cast<char*>(row) + c.offset;
    text[0] = text[0] == 'X' ? 'Y' : 'X';
    if (c.flags & TAB_NULL) std::memset(static_cast<char*>(row) + c.indOffset, 0, sizeof(std::int16_t));
    return;
  }
  ADD_FAILURE() << "no text column in " << t.name;
}

// Inserting into KVRRKAAV fails from now on.
constexpr char kRefuseKAAV[] =
    "CREATE TRIGGER refuse_kaav BEFORE INSERT ON KVRRKAAV BEGIN SELECT RAISE(ABORT, 'written'); END";

}  // namespace

TEST_F(CaseStoreTest, ResaveLeavesUnchangedListsAndWritesChangedOnes) {
  t_NdKVRRKAKT* tree = FullTree("S1", 11);
  ASSERT_EQ(Save(db_, tree, true), RC_OK);
  gz_AZDelAZMemNode(tree, 0);
  t_NdKVRRKAKT* loaded = Load(db_, "S1");
  // KVRRKAAV cannot be written: a save that leaves it alone succeeds.
  Raw(kRefuseKAAV);
  Touch(GZ_KVRRKAHA, loaded->pHeads[GZ_KVRRKAHA]->pData);
  ASSERT_EQ(Save(db_, loaded, false), RC_OK);
  ASSERT_EQ(Save(db_, loaded, false), RC_OK);
  // A value changed in place, no state set: KVRRKAAV is written (and refused).
  Touch(GZ_KVRRKAAV, loaded->pHeads[GZ_KVRRKAAV]->pData);
  EXPECT_NE(Save(db_, loaded, false), RC_OK);
  // After the failed save nothing is taken as stored: all of it lands.
  Raw("DROP TRIGGER refuse_kaav");
  ASSERT_EQ(Save(db_, loaded, false), RC_OK);
  ExpectStored(db_, "S1", loaded);
  gz_AZDelAZMemNode(loaded, 0);
}

TEST_F(CaseStoreTest, EveryKindOfListChangeIsWritten) {
  struct Case {
    const char* name;
    std::function<void(t_NdKVRRKAKT*)> change;
  };
  const Case cases[] = {
      {"row edited in place", [](t_NdKVRRKAKT* t) { Touch(GZ_KVRRKAAV, t->pHeads[GZ_KVRRKAAV]->pData); }},
      {"row added",
       [](t_NdKVRRKAKT* t) {
         t_KVRRKAAV row{};
         FillRow(GZ_KVRRKAAV, &row, 42);
         ASSERT_NE(gz_AZAppend(t, GZ_KVRRKAAV, &row), nullptr);
       }},
      {"row removed",
       [](t_NdKVRRKAKT* t) {
         t_NdKVRRTab* cursor = t->pHeads[GZ_KVRRKAAV];
         ASSERT_TRUE(gz_DelNode(&t->pHeads[GZ_KVRRKAAV], &cursor));
       }},
      {"single row edited", [](t_NdKVRRKAKT* t) { Touch(GZ_KVRRKAFH, t->pHeads[GZ_KVRRKAFH]->pData); }},
      {"equipment row under its vehicle edited",
       [](t_NdKVRRKAKT* t) {
         t_NdKVRRTab* vehicle = t->pHeads[GZ_KVRRKAAB];
         ASSERT_TRUE(vehicle && vehicle->pHeads[0]);
         Touch(GZ_KVRRKAAA, vehicle->pHeads[0]->pData);
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string az = "E" + std::to_string(++n);
    t_NdKVRRKAKT* tree = FullTree(az.c_str(), 30 + n);
    t_KVRRKAAV second{};
    FillRow(GZ_KVRRKAAV, &second, 60 + n);
    ASSERT_NE(gz_AZAppend(tree, GZ_KVRRKAAV, &second), nullptr);
    ASSERT_EQ(Save(db_, tree, true), RC_OK);
    gz_AZDelAZMemNode(tree, 0);
    t_NdKVRRKAKT* loaded = Load(db_, az.c_str());
    c.change(loaded);
    ASSERT_EQ(Save(db_, loaded, false), RC_OK);
    ExpectStored(db_, az.c_str(), loaded);
    gz_AZDelAZMemNode(loaded, 0);
  }
}

TEST_F(CaseStoreTest, ResaveWritesOverChangesMadeSinceTheLoad) {
  t_NdKVRRKAKT* tree = FullTree("S2", 21);
  ASSERT_EQ(Save(db_, tree, true), RC_OK);
  gz_AZDelAZMemNode(tree, 0);

  // A second tree of the case saves a change; the first, saved after it,
  // writes its own rows back, as a save always did. The header keeps the
  // stamp the first tree read, as when both saves fall in one millisecond.
  t_NdKVRRKAKT* first = Load(db_, "S2");
  t_NdKVRRKAKT* second = Load(db_, "S2");
  Touch(GZ_KVRRKAHA, second->pHeads[GZ_KVRRKAHA]->pData);
  ASSERT_EQ(Save(db_, second, false), RC_OK);
  t_DateTime read;
  std::memcpy(&read, &first->pData->KAKT_ZP_LAE, sizeof read);
  Exec(db_, "UPDATE KVRRKAKT SET KAKT_ZP_LAE = DATETIME[YY:MS](" + sqlt_DtToText(read) + ") WHERE KAKT_AZ = 'S2'");
  ASSERT_EQ(Save(db_, first, false), RC_OK);
  ExpectStored(db_, "S2", first);

  // Another workstation's save: rows changed and the header stamped anew.
  Exec(db_, "DELETE FROM KVRRKAHA WHERE KAHA_AZ = 'S2'");
  Exec(db_, "UPDATE KVRRKAKT SET KAKT_ZP_LAE = DATETIME[YY:MS](2001-02-03 04:05:06.789) WHERE KAKT_AZ = 'S2'");
  ASSERT_EQ(Save(db_, first, false), RC_OK);
  ExpectStored(db_, "S2", first);
  gz_AZDelAZMemNode(second, 0);
  gz_AZDelAZMemNode(first, 0);
}

TEST_F(CaseStoreTest, ProgramSaveLeavesUnchangedLists) {
  t_NdKVRRKAKT* tree = FullTree("S3", 31);
  ASSERT_EQ(c_QEFNODE::NeuesAzfuerKXspeichern(tree), RC_OK);
  gz_AZDelAZMemNode(tree, 0);
  t_NdKVRRKAKT* loaded = nullptr;
  ASSERT_EQ(c_QEFNODE::LadeAzFuerKx(nullptr, "S3", &loaded, 0, false, nullptr, 0, nullptr), RC_OK);
  Raw(kRefuseKAAV);
  Touch(GZ_KVRRKAHA, loaded->pHeads[GZ_KVRRKAHA]->pData);
  ASSERT_EQ(c_QEFNODE::SpeichereAzFuerKx(loaded), RC_OK);
  Touch(GZ_KVRRKAAV, loaded->pHeads[GZ_KVRRKAAV]->pData);
  EXPECT_NE(c_QEFNODE::SpeichereAzFuerKx(loaded), RC_OK);
  Raw("DROP TRIGGER refuse_kaav");
  ASSERT_EQ(c_QEFNODE::SpeichereAzFuerKx(loaded), RC_OK);
  t_NdKVRRKAKT* back = Load(db_, "S3");
  for (std::uint16_t h : {GZ_KVRRKAHA, GZ_KVRRKAAV}) EXPECT_EQ(ListText(back, h), ListText(loaded, h));
  gz_AZDelAZMemNode(back, 0);
  Kxg_FreeAz(loaded, 0);
}
