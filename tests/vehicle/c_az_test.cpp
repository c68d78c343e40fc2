// The case handle on a customer database (both backends): new, save,
// reopen, copy, take-over, the lock between two workstations, a failed
// commit, the number check; and the used-vehicle clean-up of a copy.
#include "vehicle/c_az.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "casestore/c_qefnode.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_modes.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkaaa.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrktav.h"
#include "tests/casestore/gz_testdb.h"
#include "users/cv2_user.h"
#include "vehicle/az_seams.h"
#include "vehicle/c_uqproper.h"

namespace {

class CaseHandleTest : public CaseStoreTest {
 protected:
  // A case saved by a handle in mode 0 under `az`, with its status.
  void SaveNew(const char* az, std::int8_t status) {
    c_Az handle(nullptr, c_Az::MODE_NEW, String(), nullptr, 0);
    ASSERT_EQ(handle.GetResult(), RC_OK);
    handle.SetAzName(String(az));
    gz_Row<t_KVRRKAIB>(handle.GetAz()->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = status;
    ASSERT_EQ(handle.WriteDb(0), RC_OK);
  }
  std::int32_t Lock(const char* az) {
    return Count(db_, std::string("SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = '") + az + "'");
  }
  std::int32_t Cases(const std::string& where) { return Count(db_, "SELECT count(*) FROM KVRRKAKT WHERE " + where); }
  static void Describe(c_Az& handle, const char* text) {
    bv_SetText(handle.GetAz()->pData->KAKT_BESCHR, text);
    handle.GetAz()->pData->KAKT_BESCHR_ind = 0;
  }
};

TEST_F(CaseHandleTest, NewCaseSavedReopenedUnderTheLockAndUpdated) {
  {
    c_Az handle(nullptr, c_Az::MODE_NEW, String(), nullptr, 0);
    ASSERT_EQ(handle.GetResult(), RC_OK);
    t_NdKVRRKAKT* tree = handle.GetAz();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(handle.IsLoaded());
    EXPECT_TRUE(handle.IsLocked());
    EXPECT_TRUE(handle.HasUqPart());
    EXPECT_STREQ(tree->pData->KAKT_ERF, " ");
    EXPECT_STREQ(gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])->KAIB_KZ_WAE, Kxg_GetWaehrungModus() == 1 ? "E" : "L");
    EXPECT_EQ(handle.GetStatusAtLoad(), 0);
    gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 2;
    // The whole text is the number; the key column holds 12 characters.
    handle.SetAzName(String("N1234567890XY"));
    EXPECT_EQ(handle.GetAzName(), "N1234567890XY");
    EXPECT_STREQ(tree->pData->KAKT_AZ, "N1234567890X");
    handle.SetAzName(String("N1"));
    handle.SetAzMan(1);
    EXPECT_TRUE(handle.IsMarked());
    Describe(handle, "first");
    ASSERT_EQ(handle.WriteDb(0), RC_OK);
    EXPECT_FALSE(handle.IsLocked());
  }
  EXPECT_EQ(Cases("KAKT_AZ = 'N1' AND KAKT_ERF = 'm' AND KAKT_BESCHR = 'first'"), 1);
  EXPECT_EQ(Lock("N1"), -1);  // saved and released

  c_Az open(nullptr, c_Az::MODE_OPEN, String("N1"), nullptr, 0);
  ASSERT_EQ(open.GetResult(), RC_OK);
  EXPECT_TRUE(open.IsLocked());
  EXPECT_TRUE(open.GetAzMan());
  EXPECT_EQ(open.GetStatusAtLoad(), 2);
  EXPECT_EQ(Lock("N1"), 5);  // the user's ticket while the dialog holds it
  Describe(open, "second");
  ASSERT_EQ(open.WriteDb(0), RC_OK);
  EXPECT_EQ(Cases("KAKT_AZ = 'N1' AND KAKT_BESCHR = 'second'"), 1);
  EXPECT_EQ(Lock("N1"), -1);
  EXPECT_EQ(open.UnlockMyAz(), RC_OK);  // holds none any more
}

TEST_F(CaseHandleTest, OpenWithoutNumberTouchesNothing) {
  c_Az handle(nullptr, c_Az::MODE_OPEN, String(), nullptr, 0);
  EXPECT_EQ(handle.GetResult(), RC_TOOLONG);
  EXPECT_EQ(handle.GetAz(), nullptr);
  EXPECT_FALSE(handle.IsLoaded());
  EXPECT_EQ(handle.WriteDb(1), RC_OK);  // nothing to write
}

TEST_F(CaseHandleTest, SecondWorkstationIsRefusedTheOpenCase) {
  SaveNew("L1", 2);
  c_Az first(nullptr, c_Az::MODE_OPEN, String("L1"), nullptr, 0);
  ASSERT_EQ(first.GetResult(), RC_OK);

  db2_ = Connect();
  cv2_lDbIdDisk = db2_;
  cv2_nCurrentUser = 8;
  cv2_lCurrentTicket = 8;
  {
    c_Az second(nullptr, c_Az::MODE_OPEN, String("L1"), nullptr, 0);
    EXPECT_EQ(second.GetResult(), RC_AZLOCKED);
    EXPECT_EQ(second.GetAz(), nullptr);
    EXPECT_FALSE(second.IsLocked());
  }
  EXPECT_EQ(Lock("L1"), 5);  // the refused handle released nothing
  cv2_lDbIdDisk = db_;
  cv2_nCurrentUser = 5;
  cv2_lCurrentTicket = 5;
  EXPECT_EQ(first.WriteDb(0), RC_OK);
  EXPECT_EQ(Lock("L1"), -1);
}

TEST_F(CaseHandleTest, FailedCommitIsReportedAndTheCaseCanBeSavedAgain) {
  SaveNew("F1", 1);
  c_Az handle(nullptr, c_Az::MODE_OPEN, String("F1"), nullptr, 0);
  ASSERT_EQ(handle.GetResult(), RC_OK);
  Describe(handle, "changed");
  sqlc_RefuseCommits(1);
  const RC failed = handle.WriteDb(0);
  EXPECT_NE(failed, RC_OK);
  EXPECT_EQ(handle.GetResult(), failed);
  EXPECT_EQ(sql_nTaNesting, 0);  // the refused transaction was ended
  EXPECT_EQ(Cases("KAKT_AZ = 'F1' AND KAKT_BESCHR = 'changed'"), 0);
  EXPECT_EQ(Lock("F1"), 5);  // kept for the next try
  EXPECT_TRUE(handle.IsLocked());

  ASSERT_EQ(handle.WriteDb(0), RC_OK);
  EXPECT_EQ(Cases("KAKT_AZ = 'F1' AND KAKT_BESCHR = 'changed'"), 1);
  EXPECT_EQ(Lock("F1"), -1);
}

TEST_F(CaseHandleTest, FailedCommitOfANewCaseLeavesNoCase) {
  c_Az handle(nullptr, c_Az::MODE_NEW, String(), nullptr, 0);
  handle.SetAzName(String("F2"));
  sqlc_RefuseCommits(1);
  EXPECT_NE(handle.WriteDb(0), RC_OK);
  EXPECT_EQ(Cases("KAKT_AZ = 'F2'"), 0);
  EXPECT_EQ(handle.WriteDb(0), RC_OK);  // still a new case: inserted now
  EXPECT_EQ(Cases("KAKT_AZ = 'F2'"), 1);
}

TEST_F(CaseHandleTest, LogicalCopyBecomesANewCaseWithThePicturesOfTheSource) {
  SaveNew("S1", 1);
  Exec(db_, "INSERT INTO KVRRKTAV (KTAV_ANW_KURZ, KTAV_AZ, KTAV_KVR_STAMM, KTAV_KTVI_LNR, KTAV_KZ_VI_AEND) "
            "VALUES ('UQ  ', 'S1', 'STAMM01', 1, '        ')");
  c_Az copy(nullptr, c_Az::MODE_COPY, String("S1"), nullptr, 0);
  ASSERT_EQ(copy.GetResult(), RC_OK);
  EXPECT_TRUE(copy.GetListsPending());
  EXPECT_EQ(copy.GetStatusAtLoad(), 0);
  EXPECT_STREQ(copy.GetAz()->pData->KAKT_AZ, "");  // the clean-up emptied the number
  EXPECT_EQ(Lock("S1"), -1);                       // read under a lock it gave back
  EXPECT_TRUE(copy.HasKtavRow(-1) == false);       // no number yet: no rows of its own

  copy.SetAzName(String("S2"));
  ASSERT_EQ(copy.WriteDb(0), RC_OK);
  copy.UpdateKtavAfterCopy(-1);
  EXPECT_FALSE(copy.GetListsPending());
  copy.UpdateKtavAfterCopy(-1);  // inserted once
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTAV WHERE KTAV_AZ = 'S2'"), 1);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTAV WHERE KTAV_AZ = 'S1'"), 1);
  EXPECT_TRUE(copy.HasKtavRow(-1));
  EXPECT_EQ(Cases("KAKT_AZ IN ('S1', 'S2')"), 2);
}

TEST_F(CaseHandleTest, TakeOverCopiesOrBorrowsTheCallersTree) {
  t_NdKVRRKAKT* given = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&given, GZ_APP_USED, 1), RC_OK);
  bv_SetText(given->pData->KAKT_AZ, "T1");
  gz_Row<t_KVRRKAIB>(given->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 1;
  {
    c_Az owner(nullptr, c_Az::MODE_NEW, String(), given, 1);
    ASSERT_NE(owner.GetAz(), nullptr);
    EXPECT_NE(owner.GetAz(), given);
    EXPECT_FALSE(owner.IsBorrowed());
    EXPECT_EQ(owner.GetMode(), c_Az::MODE_COPY);
    EXPECT_STREQ(given->pData->KAKT_AZ, "T1");  // the caller's tree unchanged
  }
  // Without its used-vehicle part: a borrowed tree gets it, but is written
  // only when forced.
  ASSERT_TRUE(Kxg_AzAnwendungEntfernen(given, GZ_APP_USED));
  {
    c_Az borrower(nullptr, c_Az::MODE_NEW, String("T1"), given, 0);
    EXPECT_TRUE(borrower.IsBorrowed());
    EXPECT_EQ(borrower.GetAzName(), "T1");
    EXPECT_FALSE(borrower.HasUqPart());
    EXPECT_EQ(borrower.WriteDb(0), RC_OK);
    EXPECT_EQ(sql_AZCheck4App(given, GZ_APP_USED), RC_OK);
    EXPECT_EQ(Cases("KAKT_AZ = 'T1'"), 0);
    EXPECT_EQ(borrower.WriteDb(1), RC_OK);
    EXPECT_EQ(Cases("KAKT_AZ = 'T1'"), 1);
  }
  EXPECT_STREQ(given->pData->KAKT_AZ, "T1");  // not freed by the handle
  gz_AZDelAZMemNode(given, 0);
}

TEST_F(CaseHandleTest, NumberCheckTellsTakenFreeAndFailure) {
  SaveNew("V1", 1);
  struct Case {
    const char* az;
    bool badConnection;
    RC rc;
    bool taken;
  };
  for (const Case& c : std::vector<Case>{{"V1", false, RC_OK, true},
                                         {"NEU", false, RC_OK, false},
                                         {"NEU", true, RC_DBERR, true}}) {
    cv2_lDbIdDisk = c.badConnection ? 999 : db_;
    c_Az handle(nullptr, c_Az::MODE_NEW, String(), nullptr, 0);
    handle.SetAzName(String(c.az));
    bool taken = !c.taken;
    EXPECT_EQ(handle.IsVergeben(&taken) != RC_OK, c.rc != RC_OK) << c.az << c.badConnection;
    EXPECT_EQ(taken, c.taken) << c.az << c.badConnection;
    cv2_lDbIdDisk = db_;
  }
  String name("  ab-12 ");
  EXPECT_EQ(c_Az::FormatAzName(name), "AB-12");
}

TEST_F(CaseHandleTest, ValuedSaveRemovesTheMigrationMarks) {
  SaveNew("M1", 1);
  c_Az handle(nullptr, c_Az::MODE_OPEN, String("M1"), nullptr, 0);
  ASSERT_EQ(handle.GetResult(), RC_OK);
  EXPECT_FALSE(handle.IsCv1Migrate());
  ASSERT_EQ(sql_AZAddApp(handle.GetAz(), GZ_APP_MMB), RC_OK);
  ASSERT_EQ(sql_AZAddApp(handle.GetAz(), GZ_APP_MMA), RC_OK);
  EXPECT_TRUE(handle.IsCv1Migrate());
  ASSERT_EQ(handle.WriteDb(0), RC_OK);  // not valued: the marks are stored
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAAN WHERE KAAN_AZ = 'M1' AND KAAN_ANW_KURZ IN ('MMB', 'MMA')"), 2);
  ASSERT_EQ(handle.LockAz(), RC_OK);
  handle.SetValued(true);
  ASSERT_EQ(handle.WriteDb(0), RC_OK);
  EXPECT_FALSE(handle.IsCv1Migrate());
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAAN WHERE KAAN_AZ = 'M1' AND KAAN_ANW_KURZ IN ('MMB', 'MMA')"), 0);
}

// ---------------------------------------------------------------------------
// The used-vehicle clean-up of a copy

struct SeamLog {
  static inline std::vector<std::string> calls;
};

class CleanUpTest : public CaseStoreTest {
 protected:
  void SetUp() override {
    CaseStoreTest::SetUp();
    SeamLog::calls.clear();
    az_Calls calls{};
    calls.conditionValuation = [](t_NdKVRRKAKT*, bool) {
      SeamLog::calls.push_back("condition");
      return RC_OK;
    };
    calls.valueFactors = [](t_NdKVRRKAKT*, Window*) {
      SeamLog::calls.push_back("valuefactors");
      return RC_OK;
    };
    calls.korrFaktoren = [](const t_KVRRKAFH*, std::int16_t* factor) {
      *factor = 115;
      return RC_OK;
    };
    az_Wire(calls);
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    bv_SetText(tree_->pData->KAKT_AZ, "U1");
  }
  void TearDown() override {
    az_Wire(az_Calls{});
    if (tree_) gz_AZDelAZMemNode(tree_, 0);
    CaseStoreTest::TearDown();
  }
  void AddBody(const char* stand, bool withEquipment) {
    t_KVRRKAAB body;
    (void)sql_KVRRKAAB_Init(&body);
    bv_SetText(body.KAAB_KZ_STAND, stand);
    bv_SetText(body.KAAB_KZ_MANUELL, "M");
    t_NdKVRRTab* node = gz_AZAppend(tree_, GZ_KVRRKAAB, &body);
    ASSERT_NE(node, nullptr);
    if (withEquipment) {
      ASSERT_NE(sql_AZAddNode(&node->pHeads[0], GZ_NODE_SIZE, sizeof(t_KVRRKAAA)), nullptr);
    }
  }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(CleanUpTest, CopyRecomputesValuationOnlyForStockedOrSoldCases) {
  struct Case {
    const char* id;
    std::int8_t status;
    const char* erf;
    std::int8_t secondKind;
    std::vector<std::string> calls;
    std::int16_t korrFak;
  };
  const std::vector<Case> cases = {
      {"pre-stock", 1, " ", 0, {}, 0},
      {"in stock", 2, " ", 0, {"condition", "valuefactors"}, 115},
      // The base reset's factor stays.
      {"sold, captured by hand", 3, "m", 0, {"valuefactors"}, 100},
      {"sold, second kind 2", 3, " ", 2, {"valuefactors"}, 100},
  };
  for (const Case& c : cases) {
    SeamLog::calls.clear();
    gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = c.status;
    bv_SetText(tree_->pData->KAKT_ERF, c.erf);
    gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH])->KAFH_FZA_MA_2 = c.secondKind;
    gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ])->KAFZ_KOR_FAK = 0;
    c_UQProper cleaner(tree_, nullptr);
    (void)cleaner.Init4Copy();
    EXPECT_EQ(SeamLog::calls, c.calls) << c.id;
    EXPECT_EQ(gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ])->KAFZ_KOR_FAK, c.korrFak) << c.id;
  }
}

TEST_F(CleanUpTest, BodyRemovalKeepsOnlyTheSeriesBody) {
  AddBody("Z", true);
  AddBody("S", true);
  AddBody("Z", false);
  c_UQProper cleaner(tree_, nullptr);
  cleaner.ClearKaab();
  t_NdKVRRTab* body = tree_->pHeads[GZ_KVRRKAAB];
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->pNext, nullptr);
  EXPECT_STREQ(gz_Row<t_KVRRKAAB>(body)->KAAB_KZ_STAND, "S");
  EXPECT_STREQ(gz_Row<t_KVRRKAAB>(body)->KAAB_KZ_MANUELL, "A");
  EXPECT_EQ(body->pHeads[0], nullptr);

  gz_AZDelList(tree_, GZ_KVRRKAAB, 0);
  AddBody("Z", false);
  cleaner.ClearKaab();
  EXPECT_EQ(tree_->pHeads[GZ_KVRRKAAB], nullptr);
}

TEST_F(CleanUpTest, VehicleListsReadOnlyWhenTheTreeHasNone) {
  Exec(db_, "INSERT INTO KVRRKTAV (KTAV_ANW_KURZ, KTAV_AZ, KTAV_KVR_STAMM, KTAV_KTVI_LNR, KTAV_KZ_VI_AEND) "
            "VALUES ('UQ  ', 'U1', 'STAMM01', 1, '        ')");
  c_UQProper cleaner(tree_, nullptr);
  t_KVRRKTAV own;
  (void)sql_KVRRKTAV_Init(&own);
  bv_SetText(own.KTAV_AZ, "U1");
  own.KTAV_KTVI_LNR = 7;
  ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKTAV, &own), nullptr);
  EXPECT_EQ(cleaner.ReadVehicleLists(nullptr), RC_OK);
  EXPECT_EQ(gz_Row<t_KVRRKTAV>(tree_->pHeads[GZ_KVRRKTAV])->KTAV_KTVI_LNR, 7);  // not read again

  gz_AZDelList(tree_, GZ_KVRRKTAV, 0);
  EXPECT_EQ(cleaner.ReadVehicleLists(nullptr), RC_OK);
  ASSERT_NE(tree_->pHeads[GZ_KVRRKTAV], nullptr);
  EXPECT_EQ(gz_Row<t_KVRRKTAV>(tree_->pHeads[GZ_KVRRKTAV])->KTAV_KTVI_LNR, 1);
  c_UQProper unbound;
  EXPECT_EQ(unbound.ReadVehicleLists(nullptr), RC_FAIL);
}

}  // namespace
