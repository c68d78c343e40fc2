// Deleting cases and parts: rights, protected parts, kept calculations,
// pictures, the lock, and the log record only for what was deleted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "casestore/c_qefnode.h"
#include "casestore/gz_del.h"
#include "casestore/gz_ins.h"
#include "gz_testdb.h"
#include "tables/kvrrkaau.h"
#include "tables/kvrrktba.h"

using namespace gz_test;

namespace {

// Every case table with the case's row count, as one text.
std::string CaseRows(std::int32_t db, const char* az) {
  std::string text;
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h) {
    const gz_HeadInfo& info = gz_HeadOf(h);
    if (!info.azColumn) continue;
    std::string q = std::string("SELECT count(*) FROM ") + info.table + " WHERE " + info.azColumn + " = '" + az + "'";
    (void)sqlc_UseDb(db);
    std::int32_t cell = -1, value = -1;
    const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
    EXPECT_EQ(sqlc_SelectOne(&cell, q.c_str(), 0, nullptr, 1, &out), 0) << q;
    if (value) text += std::string(info.table) + "=" + std::to_string(value) + " ";
  }
  return text;
}

RC Del(std::int32_t db, std::int16_t kind, const char* az, std::int16_t force, std::int16_t keepLock = 0) {
  std::int32_t ta = -1;
  (void)sql_UseDb(db);
  EXPECT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  const RC rc = sql_AZDel(db, 5, 5, kind, az, force, keepLock, 1);
  if (rc == RC_OK) EXPECT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  else (void)sql_TaAbort(ta);
  return rc;
}

}  // namespace

class CaseDeleteTest : public CaseStoreTest {
 protected:
  void Store(const char* az, int seed) {
    t_NdKVRRKAKT* tree = FullTree(az, seed);
    std::int32_t ta = -1;
    (void)sql_UseDb(db_);
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(sql_AZInsertExtended(tree, db_), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    gz_AZDelAZMemNode(tree, 0);
  }
};

TEST_F(CaseDeleteTest, WholeCaseLeavesNoRowInAnyCaseTable) {
  Store("H1", 60);
  Store("H2", 61);
  const std::string other = CaseRows(db_, "H2");
  g_log.clear();
  EXPECT_EQ(Del(db_, 1, "H1", 1), RC_OK);
  EXPECT_EQ(CaseRows(db_, "H1"), "");
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAKT WHERE KAKT_AZ = 'H1'"), 0);
  EXPECT_EQ(CaseRows(db_, "H2"), other);  // the other case keeps every row
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_EQ(g_log[0].rfind("4 H1", 0), 0u);
}

TEST_F(CaseDeleteTest, RefusedPartStaysAndIsNotLogged) {
  Store("H3", 62);
  g_log.clear();
  EXPECT_EQ(Del(db_, 8, "H3", 0), RC_REFUSED);  // user 5 lacks right 8026
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAFZ WHERE KAFZ_AZ = 'H3'"), 1);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(CaseDeleteTest, OnePartGoesAndTheCaseIsReleased) {
  Store("H4", 63);
  EXPECT_EQ(Del(db_, 8, "H4", 1), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAFZ WHERE KAFZ_AZ = 'H4'"), 0);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAAN WHERE KAAN_AZ = 'H4' AND KAAN_ANW_KURZ = 'UQ  '"), 0);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAFE WHERE KAFE_AZ = 'H4'"), 1);
  EXPECT_EQ(Count(db_, "SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'H4'"), -1);
  // Without the lock nothing more is deleted.
  EXPECT_EQ(Del(db_, 1, "H4", 1), RC_AZLOCK2);
}

TEST_F(CaseDeleteTest, ProtectedTestAndKeptCalculation) {
  Store("H5", 64);
  Exec(db_, "UPDATE KVRRKAAU SET KAAU_ST_PRUEF = 'F' WHERE KAAU_AZ = 'H5'");
  const std::string before = CaseRows(db_, "H5");
  EXPECT_EQ(Del(db_, 1, "H5", 1), RC_FAIL);  // the caller's abort keeps every row
  EXPECT_EQ(CaseRows(db_, "H5"), before);
  Exec(db_, "UPDATE KVRRKAAU SET KAAU_ST_PRUEF = 'X' WHERE KAAU_AZ = 'H5'");
  Exec(db_, "UPDATE KVRRKTBA SET KTBA_TYP = 'D', KTBA_NAME = 'AP_1', KTBA_LKZ = 'D  ', KTBA_SPR = 'D  ' "
            "WHERE KTBA_AZ = 'H5'");
  std::memcpy(cv2_szKdbCountry, "D  ", 4);
  std::memcpy(cv2_szKdbLanguage, "D  ", 4);
  EXPECT_EQ(Del(db_, 2, "H5", 1), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAIS WHERE KAIS_AZ = 'H5' AND KAIS_KZ_VORGABE = '3'"), 1);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAFE WHERE KAFE_AZ = 'H5'"), 1);
}

TEST_F(CaseDeleteTest, PictureSharedByTwoCasesStays) {
  Store("H6", 65);
  Exec(db_, "INSERT INTO KVRRKTAV (KTAV_ANW_KURZ, KTAV_AZ, KTAV_KVR_STAMM, KTAV_KTVI_LNR, KTAV_KZ_VI_AEND) "
            "VALUES ('UQ  ', 'OTHER', 'ST1', 1, '        ')");
  EXPECT_EQ(Del(db_, 1, "H6", 1), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTVI WHERE KTVI_KVR_STAMM = 'ST1'"), 1);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTAV WHERE KTAV_AZ = 'H6'"), 0);
  ASSERT_EQ(sql_UseDb(db_), RC_OK);
  EXPECT_EQ(sql_AZDelPic("OTHER", "ST1", 1, "UQ  "), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTVI WHERE KTVI_KVR_STAMM = 'ST1'"), 0);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTVV WHERE KTVV_KVR_STAMM = 'ST1'"), 0);
  // A hostile master number selects nothing.
  EXPECT_EQ(sql_AZDelPic("OTHER", "X' OR '1'='1", 1, "UQ  "), RC_OK);
}
