// The case store against a real database: a whole case written and read
// back, load and save through c_QEFNODE, failures leaving the old case, the
// case lock between two connections, hostile values, long and blob rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "casestore/c_qefnode.h"
#include "casestore/gz_ins.h"
#include "casestore/gz_mig.h"
#include "casestore/gz_read.h"
#include "casestore/gz_sql.h"
#include "casestore/gz_upd.h"
#include "casestore/kxg_modes.h"
#include "tables/kvrrkaib.h"
#include "gz_testdb.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkfaa.h"
#include "platform/tools/tl_string.h"
#include "users/bv_logon.h"

using namespace gz_test;

namespace {

// Writes the full tree as a new case with everything that travels with it.
RC StoreFull(std::int32_t db, t_NdKVRRKAKT* tree) {
  std::int32_t ta = -1;
  EXPECT_EQ(sql_UseDb(db), RC_OK);
  EXPECT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  const RC rc = sql_AZInsertExtended(tree, db);
  if (rc == RC_OK) EXPECT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  else (void)sql_TaAbort(ta);
  return rc;
}

// Reads the whole case with every side list; a failure fails the test
// unless the caller takes the result.
t_NdKVRRKAKT* ReadFull(std::int32_t db, const char* az, RC* result = nullptr) {
  RC rc = RC_OK;
  t_NdKVRRKAKT* tree = gz_test::ReadWholeCase(db, az, &rc);
  if (result) *result = rc;
  else EXPECT_EQ(rc, RC_OK);
  return tree;
}

// The stored case as text (every list), read on the connection.
std::string Stored(std::int32_t db, const char* az) {
  t_NdKVRRKAKT* tree = ReadFull(db, az);
  const std::string text = TreeText(tree);
  gz_AZDelAZMemNode(tree, 0);
  return text;
}

}  // namespace

TEST_F(CaseStoreTest, WholeCaseWrittenAndReadBackEqual) {
  t_NdKVRRKAKT* tree = FullTree("  A1 ", 10);
  ASSERT_EQ(StoreFull(db_, tree), RC_OK);
  t_NdKVRRKAKT* back = ReadFull(db_, "A1");
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h) {
    if (h == GZ_KVRRKFAD || h == GZ_KVRRKFAR || h == GZ_KVRRKFRV) continue;  // no case link
    if (h != GZ_KVRRKAAA) {  // the equipment rows hang under their vehicle
      EXPECT_FALSE(ListText(back, h).empty()) << gz_HeadOf(h).table;
    }
    EXPECT_EQ(ListText(back, h), ListText(tree, h)) << gz_HeadOf(h).table;
  }
  EXPECT_STREQ(back->pData->KAKT_AZ, "A1");
  EXPECT_EQ(back->pData->KAKT_ZUG_SCHL, 5);  // the writer holds the new case
  EXPECT_STREQ(back->pData->KAKT_KB_KUE_ERS, "MUE");
  EXPECT_EQ(back->pData->KAKT_LNR_AZ_UPD, 4422);
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_NE(g_log[0].find("3 A1"), std::string::npos);
  gz_AZDelAZMemNode(back, 0);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(CaseStoreTest, NewCaseCheckedBeforeWriting) {
  t_NdKVRRKAKT* tree = FullTree("ABCDEFGHIJKLM", 1);  // 13 characters
  std::strcpy(tree->pData->KAKT_AZ, "ABCDEFGHIJKLM");
  EXPECT_EQ(c_QEFNODE::NeuesAzfuerKXspeichern(tree), RC_BADAZ);
  std::strcpy(tree->pData->KAKT_AZ, "X*1");
  EXPECT_EQ(c_QEFNODE::NeuesAzfuerKXspeichern(tree), RC_BADAZ);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAKT"), 0);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(CaseStoreTest, LoadChangeSaveReadsBackTheChange) {
  t_NdKVRRKAKT* tree = FullTree("B1", 20);
  ASSERT_EQ(c_QEFNODE::NeuesAzfuerKXspeichern(tree), RC_OK);  // held by ticket 5
  const std::string before = Stored(db_, "B1");
  gz_AZDelAZMemNode(tree, 0);

  t_NdKVRRKAKT* loaded = nullptr;
  ASSERT_EQ(c_QEFNODE::LadeAzFuerKx(nullptr, "B1", &loaded, 0, false, nullptr, 1, nullptr), RC_OK);
  // Lists the load does not show in dialogs but the save replaces are there.
  for (std::uint16_t h : {GZ_KVRRKAAL, GZ_KVRRKARI, GZ_KVRRKARW, GZ_KVRRKFAA, GZ_KVRRKFHA})
    EXPECT_NE(loaded->pHeads[h], nullptr) << gz_HeadOf(h).table;
  // Load and save without a change keep the case as it was.
  ASSERT_EQ(c_QEFNODE::SpeichereAzFuerKx(loaded), RC_OK);
  EXPECT_EQ(Stored(db_, "B1"), before);

  // A change: one more price row, one equipment row less.
  t_NdKVRRTab* extra = gz_AZAppend(loaded, GZ_KVRRKAAV, nullptr);
  FillRow(GZ_KVRRKAAV, extra->pData, 77);
  t_NdKVRRTab* cursor = loaded->pHeads[GZ_KVRRKAAB]->pHeads[0];
  gz_DelNode(&loaded->pHeads[GZ_KVRRKAAB]->pHeads[0], &cursor);
  ASSERT_EQ(c_QEFNODE::SpeichereAzFuerKx(loaded), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAAV WHERE KAAV_AZ = 'B1'"), 2);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAAA WHERE KAAA_AZ = 'B1'"), 0);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKFAA WHERE KFAA_AZ = 'B1' AND KFAA_DATEN IS NOT NULL"), 1);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKFAA WHERE KFAA_AZ IS NULL"), 0);
  // Releasing with mode 3 frees the case.
  Kxg_FreeAz(loaded, 3);
  EXPECT_EQ(Count(db_, "SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'B1'"), -1);
}

TEST_F(CaseStoreTest, FailedSaveLeavesTheOldCase) {
  t_NdKVRRKAKT* tree = FullTree("C1", 30);
  ASSERT_EQ(c_QEFNODE::NeuesAzfuerKXspeichern(tree), RC_OK);
  gz_AZDelAZMemNode(tree, 0);
  const std::string before = Stored(db_, "C1");
  t_NdKVRRKAKT* loaded = nullptr;
  ASSERT_EQ(c_QEFNODE::LadeAzFuerKx(nullptr, "C1", &loaded, 0, false, nullptr, 0, nullptr), RC_OK);
  FillRow(GZ_KVRRKAAV, loaded->pHeads[GZ_KVRRKAAV]->pData, 55);
  std::strcpy(loaded->pData->KAKT_BESCHR, "changed");
  // A table written late in the used-vehicle part, its row changed too,
  // refuses every row.
  FillRow(GZ_KVRRKAWF, loaded->pHeads[GZ_KVRRKAWF]->pData, 56);
  Raw("CREATE TRIGGER fail_kawf BEFORE INSERT ON KVRRKAWF BEGIN SELECT RAISE(ABORT, 'injected'); END");
  EXPECT_NE(c_QEFNODE::SpeichereAzFuerKx(loaded), RC_OK);
  EXPECT_EQ(Stored(db_, "C1"), before);
  Raw("DROP TRIGGER fail_kawf");
  // The same tree saves once the table takes rows again.
  EXPECT_EQ(c_QEFNODE::SpeichereAzFuerKx(loaded), RC_OK);
  EXPECT_NE(Stored(db_, "C1"), before);
  Kxg_FreeAz(loaded, 3);
}

TEST_F(CaseStoreTest, LockBetweenTwoConnections) {
  t_NdKVRRKAKT* tree = FullTree("D1", 40);
  ASSERT_EQ(c_QEFNODE::NeuesAzfuerKXspeichern(tree), RC_OK);
  gz_AZDelAZMemNode(tree, 0);
  db2_ = Connect();
  // Held by ticket 5 since it was written; the other user is refused.
  EXPECT_EQ(sql_AZLock(db2_, 8, 8, "D1"), RC_AZLOCKED);
  EXPECT_EQ(sql_AZLock(db_, 5, 5, "D1"), RC_AZLOCKED);  // also the holder itself
  EXPECT_EQ(sql_AZCheckLock(db2_, 8, 8, "D1"), RC_AZLOCKED);
  EXPECT_EQ(sql_AZCheckLock(db_, 5, 5, "D1"), RC_OK);
  char name[21];
  EXPECT_EQ(sql_AZGetLock(db2_, "D1", name, sizeof name), 5);
  EXPECT_STREQ(name, "MUELLER");

  // The other user's load and save are refused.
  cv2_lDbIdDisk = db2_;
  cv2_nCurrentUser = 8;
  cv2_lCurrentTicket = 8;
  t_NdKVRRKAKT* other = nullptr;
  EXPECT_EQ(c_QEFNODE::LadeAzFuerKx(nullptr, "D1", &other, 2, false, nullptr, 0, nullptr), RC_AZLOCKED);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(c_QEFNODE::LadeAzFuerKx(nullptr, "D1", &other, 0, false, nullptr, 0, nullptr), RC_AZLOCKED);
  ASSERT_NE(other, nullptr);
  std::strcpy(other->pData->KAKT_AZ, "D1");
  EXPECT_EQ(c_QEFNODE::SpeichereAzFuerKx(other), RC_AZLOCKED);
  EXPECT_EQ(sql_AZUnlock(db2_, 8, 8, "D1"), RC_AZLOCKED);
  Kxg_FreeAz(other, 0);

  // Released by the holder, the case can be locked by the other.
  EXPECT_EQ(sql_AZUnlock(db_, 5, 5, "D1"), RC_OK);
  EXPECT_EQ(sql_AZUnlock(db_, 5, 5, "D1"), RC_AZLOCK2);
  EXPECT_EQ(sql_AZCheckLock(db_, 5, 5, "D1"), RC_AZLOCK2);
  EXPECT_EQ(sql_AZLock(db2_, 8, 8, "D1"), RC_OK);
  EXPECT_EQ(sql_AZLock(db_, 5, 5, "D1"), RC_AZLOCKED);
  // User 32767 releases whoever holds it; logoff frees the holder's cases.
  EXPECT_EQ(sql_AZUnlock(db_, 32767, 32767, "D1"), RC_OK);
  EXPECT_EQ(sql_AZLock(db2_, 8, 8, "D1"), RC_OK);
  cv2_lDbIdDisk = db2_;
  EXPECT_EQ(bv_FreeCaseLocks(8), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'D1'"), -1);
  EXPECT_EQ(sql_AZLock(db_, 5, 5, "NOCASE"), RC_NOROW);
  cv2_lDbIdDisk = db_;

  // The case's dealer, for the rights on another dealer's case.
  Exec(db_, "UPDATE KVRRKAKT SET KAKT_HAENDL_NR = '4711  ' WHERE KAKT_AZ = 'D1'");
  std::string dealer = "x";
  EXPECT_EQ(sql_AZGetHaendler(db2_, "D1", &dealer), RC_OK);
  EXPECT_EQ(dealer, "4711");
  EXPECT_EQ(sql_AZGetHaendler(db2_, "NOCASE", &dealer), RC_NOROW);
  EXPECT_EQ(dealer, "");
}

TEST_F(CaseStoreTest, HostileValuesAreQuoted) {
  t_NdKVRRKAKT* tree = FullTree("E1", 50);
  const char* hostile = "x'); DELETE FROM KVRRKAKT; --";
  auto* kaav = static_cast<t_KVRRKAAV*>(tree->pHeads[GZ_KVRRKAAV]->pData);
  const tab_Column* text = nullptr;
  for (int i = 0; i < tab_KVRRKAAV.table->columnCount; ++i) {
    const tab_Column& c = tab_KVRRKAAV.table->columns[i];
    if ((c.type == TAB_CHAR || c.type == TAB_VARCHAR) && c.width >= 40 && !(c.flags & TAB_KEY)) text = &c;
  }
  ASSERT_NE(text, nullptr);
  std::strcpy(reinterpret_cast<char*>(kaav) + text->offset, hostile);
  ASSERT_EQ(StoreFull(db_, tree), RC_OK);
  t_NdKVRRKAKT* back = ReadFull(db_, "E1");
  EXPECT_STREQ(reinterpret_cast<char*>(back->pHeads[GZ_KVRRKAAV]->pData) + text->offset, hostile);
  gz_AZDelAZMemNode(back, 0);

  // Case numbers that try to widen a clause select nothing and change nothing.
  for (const char* az : {"E1' OR '1'='1", "' OR 1=1 --", "E1'; DELETE FROM KVRRKAAV; --"}) {
    RC rc = RC_OK;
    t_NdKVRRKAKT* none = ReadFull(db_, az, &rc);
    EXPECT_EQ(rc, RC_NOROW) << az;
    EXPECT_EQ(none->pHeads[GZ_KVRRKAAV], nullptr) << az;
    gz_AZDelAZMemNode(none, 0);
    EXPECT_EQ(sql_AZLock(db_, 5, 5, az), RC_NOROW) << az;
    EXPECT_EQ(sql_AZCheckLock(db_, 5, 5, az), RC_NOROW) << az;
  }
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAAV"), 1);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAKT"), 1);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(CaseStoreTest, RowTooLongForTheTupleGoesOnItsOwn) {
  // A multi-row list whose widest row does not fit the tuple buffer.
  std::uint16_t head = GZ_HEADS;
  std::vector<char> tuple(5001);
  std::vector<char> row;
  for (std::uint16_t h = 0; h < GZ_HEADS && head == GZ_HEADS; ++h) {
    if (gz_IsRowsList(h) || !gz_HeadOf(h).azColumn || h == GZ_KVRRKFFF) continue;
    row.assign(gz_HeadOf(h).recordSize, 0);
    FillRow(h, row.data(), 3, true);
    if (tab_MakeTupel(*gz_HeadOf(h).module, row.data(), tuple.data(), 5001) == RC_TOOLONG) head = h;
  }
  ASSERT_NE(head, GZ_HEADS) << "no multi-row table with a row beyond 5,001 characters";
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, 0, 1), RC_OK);
  std::strcpy(tree->pData->KAKT_AZ, "F1");
  FillRow(head, gz_AZAppend(tree, head, nullptr)->pData, 1);
  std::memcpy(gz_AZAppend(tree, head, nullptr)->pData, row.data(), row.size());
  FillRow(head, gz_AZAppend(tree, head, nullptr)->pData, 2);
  (void)sql_AZMigrate(tree, nullptr);
  ASSERT_EQ(gz_WriteList(db_, head, tree->pHeads[head]), RC_OK);
  t_NdKVRRKAKT* back = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&back, 0, 1), RC_OK);
  std::strcpy(back->pData->KAKT_AZ, "F1");
  ASSERT_EQ(gz_ReadList(db_, back, head), RC_OK);
  EXPECT_EQ(ListText(back, head), ListText(tree, head)) << gz_HeadOf(head).table;
  gz_AZDelAZMemNode(back, 0);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(CaseStoreTest, ManyRowsSplitIntoSeveralStatements) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, 0, 1), RC_OK);
  std::strcpy(tree->pData->KAKT_AZ, "G1");
  for (int i = 0; i < 400; ++i) FillRow(GZ_KVRRKAAV, gz_AZAppend(tree, GZ_KVRRKAAV, nullptr)->pData, 1000 + i);
  (void)sql_AZMigrate(tree, nullptr);
  ASSERT_EQ(sql_KVRRKAAV_TableInsert(db_, tree), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAAV WHERE KAAV_AZ = 'G1'"), 400);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(CaseStoreTest, LoadReportsLocksMarksAndFailures) {
  t_NdKVRRKAKT* tree = FullTree("L1", 80);
  ASSERT_EQ(c_QEFNODE::NeuesAzfuerKXspeichern(tree), RC_OK);  // held by ticket 5
  gz_AZDelAZMemNode(tree, 0);
  // Another user: lock refused, the tree freed, the text of the refusal and
  // the holder's box.
  cv2_nCurrentUser = 8;
  cv2_lCurrentTicket = 8;
  ut_QuietFlag = 0;
  String error;
  t_NdKVRRKAKT* loaded = nullptr;
  EXPECT_EQ(c_QEFNODE::LadeAzFuerKx(nullptr, "L1", &loaded, 2, true, &error, 0, nullptr), RC_AZLOCKED);
  EXPECT_EQ(loaded, nullptr);
  EXPECT_NE(std::string(error.GetStr()).find("L1"), std::string::npos);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_NE(ui_BoxLog()[0].text.find("MUELLER"), std::string::npos);
  ui_ClearBoxLog();
  // Mode 0 without the lock: 124 / 123 and a partial tree for the caller.
  EXPECT_EQ(c_QEFNODE::LadeAzFuerKx(nullptr, "L1", &loaded, 0, false, nullptr, 0, nullptr), RC_AZLOCKED);
  Kxg_FreeAz(loaded, 0);
  cv2_nCurrentUser = 5;
  cv2_lCurrentTicket = 5;

  // A case marked "D": complete tree, 170, box only when asked for.
  Exec(db_, "UPDATE KVRRKAIB SET KAIB_KZ_WF_INI = 'D' WHERE KAIB_AZ = 'L1'");
  EXPECT_EQ(c_QEFNODE::LadeAzFuerKx(nullptr, "L1", &loaded, 0, true, nullptr, 0, nullptr, false), 170);
  EXPECT_TRUE(ui_BoxLog().empty());
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded->pHeads[GZ_KVRRKAWF], nullptr);
  Kxg_FreeAz(loaded, 0);
  Exec(db_, "UPDATE KVRRKAIB SET KAIB_KZ_WF_INI = 'N' WHERE KAIB_AZ = 'L1'");

  // A failing read of the used-vehicle part is not hidden by the later reads.
  Raw("ALTER TABLE KVRRKAWF RENAME TO KVRRKAWF_AWAY");
  EXPECT_NE(c_QEFNODE::LadeAzFuerKx(nullptr, "L1", &loaded, 0, false, &error, 0, nullptr), RC_OK);
  Kxg_FreeAz(loaded, 0);
  Raw("ALTER TABLE KVRRKAWF_AWAY RENAME TO KVRRKAWF");
  ut_QuietFlag = 1;
}

TEST_F(CaseStoreTest, ExtendedUpdateWritesTheWholeCase) {
  t_NdKVRRKAKT* tree = FullTree("X1", 90);
  ASSERT_EQ(StoreFull(db_, tree), RC_OK);
  gz_AZDelAZMemNode(tree, 0);
  t_NdKVRRKAKT* loaded = ReadFull(db_, "X1");
  FillRow(GZ_KVRRKADK, loaded->pHeads[GZ_KVRRKADK]->pData, 91);
  FillRow(GZ_KVRRKAPE, loaded->pHeads[GZ_KVRRKAPE]->pData, 92);
  std::int32_t ta = -1;
  (void)sql_UseDb(db_);
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  ASSERT_EQ(sql_AZUpdateExtended(loaded, db_), RC_OK);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  t_NdKVRRKAKT* back = ReadFull(db_, "X1");
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h)
    EXPECT_EQ(ListText(back, h), ListText(loaded, h)) << gz_HeadOf(h).table;
  // Text blocks that exist are updated, not doubled.
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  EXPECT_EQ(sql_AZInsUpdAddOn(db_, loaded), RC_OK);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTBA WHERE KTBA_AZ = 'X1'"), 1);
  gz_AZDelAZMemNode(back, 0);
  gz_AZDelAZMemNode(loaded, 0);
}

TEST_F(CaseStoreTest, FailedPictureRowFailsTheNewCase) {
  // A picture list row that cannot be written is reported, and the caller's
  // abort leaves no part of the case behind.
  Raw("CREATE TRIGGER fail_ktvl BEFORE INSERT ON KVRRKTVL BEGIN SELECT RAISE(ABORT, 'injected'); END");
  t_NdKVRRKAKT* tree = FullTree("P1", 95);
  EXPECT_NE(StoreFull(db_, tree), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAKT WHERE KAKT_AZ = 'P1'"), 0);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAAV WHERE KAAV_AZ = 'P1'"), 0);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTVI"), 0);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(CaseStoreTest, CaseOfTheOtherCurrencyKeepsItsMarker) {
  ASSERT_EQ(Kxg_GetWaehrungModus(), 2);  // local currency
  t_NdKVRRKAKT* tree = FullTree("W1", 97);
  ASSERT_EQ(c_QEFNODE::NeuesAzfuerKXspeichern(tree), RC_OK);
  gz_AZDelAZMemNode(tree, 0);
  Exec(db_, "UPDATE KVRRKAIB SET KAIB_KZ_WAE = 'E' WHERE KAIB_AZ = 'W1'");
  t_NdKVRRKAKT* loaded = nullptr;
  ASSERT_EQ(c_QEFNODE::LadeAzFuerKx(nullptr, "W1", &loaded, 0, false, nullptr, 0, nullptr), RC_OK);
  // Its amounts are in euro and stay so: saved, they keep the euro marker.
  EXPECT_STREQ(static_cast<t_KVRRKAIB*>(loaded->pHeads[GZ_KVRRKAIB]->pData)->KAIB_KZ_WAE, "E");
  ASSERT_EQ(c_QEFNODE::SpeichereAzFuerKx(loaded), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAIB WHERE KAIB_AZ = 'W1' AND KAIB_KZ_WAE = 'E'"), 1);
  Kxg_FreeAz(loaded, 3);
}
