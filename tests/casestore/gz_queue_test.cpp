// A whole-case save whose writes are queued (one pipeline on PostgreSQL):
// a write that fails among them fails the save with its own result code and
// leaves the database as it was, and the connection saves the next case.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "casestore/gz_ins.h"
#include "casestore/gz_upd.h"
#include "gz_testdb.h"
#include "tests/pg/kxt_db.h"

using namespace gz_test;

namespace {

// Writes a new case, or the case over its stored form, in one transaction
// that commits only on 0.
RC Save(std::int32_t db, t_NdKVRRKAKT* tree, bool update) {
  std::int32_t ta = -1;
  EXPECT_EQ(sql_UseDb(db), RC_OK);
  EXPECT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  const RC rc = update ? sql_AZUpdateExtended(tree, db) : sql_AZInsertExtended(tree, db);
  if (rc == RC_OK) EXPECT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  else (void)sql_TaAbort(ta);
  return rc;
}

std::string Stored(std::int32_t db, const std::string& az) {
  RC rc = RC_OK;
  t_NdKVRRKAKT* tree = ReadWholeCase(db, az.c_str(), &rc);
  const std::string text = rc == RC_OK ? TreeText(tree) : "read failed: " + std::to_string(rc);
  gz_AZDelAZMemNode(tree, 0);
  return text;
}

// The ways a queued write fails: a second row with the key of a list's
// first (that list written by one statement, or row by row), or every row
// of a table written late in the save refused.
struct Case {
  const char* name;
  std::uint16_t duplicate;  // GZ_HEADS: none
  bool refuse;
  RC expected;
};
const Case kCases[] = {
    {"duplicate key in a list of one statement", GZ_KVRRKAAV, false, RC_DBCLASS1},
    {"duplicate key in a list written row by row", GZ_KVRRKAFZ, false, RC_DBCLASS1},
    {"row refused late in the save", GZ_HEADS, true, RC_DBERR},
};
constexpr char kRefuse[] =
    "CREATE TRIGGER refuse_kawf BEFORE INSERT ON KVRRKAWF BEGIN SELECT RAISE(ABORT, 'refused'); END";

void Spoil(const Case& c, t_NdKVRRKAKT* tree) {
  if (c.duplicate < GZ_HEADS) {
    ASSERT_NE(gz_AZAppend(tree, c.duplicate, tree->pHeads[c.duplicate]->pData), nullptr);
  }
}

}  // namespace

TEST_F(CaseStoreTest, FailedQueuedWriteLeavesNoNewCase) {
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string az = "QN" + std::to_string(++n);
    t_NdKVRRKAKT* tree = FullTree(az.c_str(), 40 + n);
    Spoil(c, tree);
    if (c.refuse) Raw(kRefuse);
    EXPECT_EQ(Save(db_, tree, false), c.expected);
    gz_AZDelAZMemNode(tree, 0);
    if (c.refuse) Raw("DROP TRIGGER refuse_kawf");
    for (const char* rows : {"KVRRKAKT WHERE KAKT_AZ", "KVRRKAAV WHERE KAAV_AZ", "KVRRKAWF WHERE KAWF_AZ"})
      EXPECT_EQ(Count(db_, std::string("SELECT count(*) FROM ") + rows + " = '" + az + "'"), 0) << rows;
    // The connection goes on: the same case saves whole.
    tree = FullTree(az.c_str(), 40 + n);
    EXPECT_EQ(Save(db_, tree, false), RC_OK);
    gz_AZDelAZMemNode(tree, 0);
  }
}

TEST_F(CaseStoreTest, FailedQueuedWriteLeavesTheStoredCase) {
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string az = "QU" + std::to_string(++n);
    t_NdKVRRKAKT* tree = FullTree(az.c_str(), 50 + n);
    ASSERT_EQ(Save(db_, tree, false), RC_OK);
    gz_AZDelAZMemNode(tree, 0);
    const std::string before = Stored(db_, az);
    RC rc = RC_OK;
    t_NdKVRRKAKT* loaded = ReadWholeCase(db_, az.c_str(), &rc);
    ASSERT_EQ(rc, RC_OK);
    // Changes before and after the failing list, in the header too.
    std::strcpy(loaded->pData->KAKT_BESCHR, "changed");
    FillRow(GZ_KVRRKAAN, loaded->pHeads[GZ_KVRRKAAN]->pData, 60 + n);
    FillRow(GZ_KVRRKAWF, loaded->pHeads[GZ_KVRRKAWF]->pData, 60 + n);
    FillRow(GZ_KVRRKAPE, loaded->pHeads[GZ_KVRRKAPE]->pData, 60 + n);
    Spoil(c, loaded);
    if (c.refuse) Raw(kRefuse);
    EXPECT_EQ(Save(db_, loaded, true), c.expected);
    if (c.refuse) Raw("DROP TRIGGER refuse_kawf");
    EXPECT_EQ(Stored(db_, az), before);
    gz_AZDelAZMemNode(loaded, 0);
  }
}

// The save's server connection ends in the middle of the queued writes (the
// server process of the transaction ends itself at a row late in the save):
// the save fails, nothing of the case is stored, and the next save gets a
// connection of its own.
TEST_F(CaseStoreTest, ConnectionCutInTheMiddleOfAQueuedSave) {
  if (!kxt_OnPostgres()) GTEST_SKIP() << "a server connection";
  Raw("CREATE FUNCTION cut_kawf_fn() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM "
      "pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$; CREATE TRIGGER cut_kawf BEFORE INSERT ON "
      "KVRRKAWF FOR EACH ROW EXECUTE FUNCTION cut_kawf_fn()");
  t_NdKVRRKAKT* tree = FullTree("QC1", 70);
  EXPECT_EQ(Save(db_, tree, false), RC_DBERR);
  Raw("DROP TRIGGER cut_kawf");
  for (const char* rows : {"KVRRKAKT WHERE KAKT_AZ", "KVRRKAAV WHERE KAAV_AZ", "KVRRKAWF WHERE KAWF_AZ"})
    EXPECT_EQ(Count(db_, std::string("SELECT count(*) FROM ") + rows + " = 'QC1'"), 0) << rows;
  EXPECT_EQ(Save(db_, tree, false), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAKT WHERE KAKT_AZ = 'QC1'"), 1);
  gz_AZDelAZMemNode(tree, 0);
}
