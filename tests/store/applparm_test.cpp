#include "store/applparm.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "tests/store/store_testutil.h"

namespace {

class UniqueTest : public StoreDbTest {
 protected:
  // Draws one number in a transaction of its own on the connection.
  RC Draw(std::int32_t db, const char* name, std::int32_t* value, bool wide = true) {
    std::int32_t ta = -1;
    if (sql_UseDb(db) != RC_OK || sql_TaStartLevel(&ta, 3) != RC_OK) return RC_FAIL;
    const RC rc = sql_CreateUniqueNumber(db, name, value, wide);
    if (rc == RC_OK) return sql_TaCommit(ta, nullptr);
    (void)sql_TaAbort(ta);
    return rc;
  }
  std::string StoredValue(const char* name) {
    return Text(db_, std::string("SELECT KTPA_DATEN FROM KVRRKTPA WHERE KTPA_GRUPPE = 'UniqueNumber' AND "
                                 "KTPA_TYP = '2' AND KTPA_SCHLUESSEL = '") +
                         name + "'");
  }
};

TEST_F(UniqueTest, FirstDrawInsertsOneThenCounts) {
  std::int32_t v = 0;
  ASSERT_EQ(Draw(db_, "A", &v), RC_OK);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(Draw(db_, "A", &v), RC_OK);
  EXPECT_EQ(v, 2);
  ASSERT_EQ(Draw(db_, "B", &v, false), RC_OK);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTPA WHERE KTPA_BENU = 0 AND KTPA_ANW_KURZ = '' AND "
                       "KTPA_KB_KUERZEL = ''"),
            2);
  EXPECT_EQ(StoredValue("A"), "2");
}

TEST_F(UniqueTest, WrapAndSkipRules) {
  struct Case {
    const char* stored;
    bool wide;
    std::int32_t handed;
    const char* storedAfter;
  };
  const Case cases[] = {
      {"-2", true, 1, "1"},
      {"2147483647", true, -2147483647 - 1, "-2147483648"},
      {"41", true, 42, "42"},
      {"32767", false, -32768, "-32768"},
      {"-2", false, 1, "1"},
      {"65535", false, 1, "1"},  // 65536 has low bits 0: skipped too
      {"40000", false, -25535, "-25535"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + (c.wide ? " wide" : " narrow"));
    (void)sqlc_ExecImmediate("DELETE FROM KVRRKTPA");
    Exec(db_, std::string("INSERT INTO KVRRKTPA VALUES (0, '', 'UniqueNumber', 'C', '2', CURRENTDATE, CURRENTDATE, '") +
                  c.stored + "', '')");
    std::int32_t v = 0;
    ASSERT_EQ(Draw(db_, "C", &v, c.wide), RC_OK);
    EXPECT_EQ(c.wide ? v : static_cast<std::int16_t>(v), c.handed);
    EXPECT_EQ(StoredValue("C"), c.storedAfter);
    if (!c.wide) {
      std::int16_t narrow = 0;
      Exec(db_, std::string("UPDATE KVRRKTPA SET KTPA_DATEN = '") + c.stored + "'");
      ASSERT_EQ(sql_CreateUnique16Number(db_, "C", &narrow), RC_OK);
      EXPECT_EQ(narrow, c.handed);
    }
  }
}

TEST_F(UniqueTest, SetNamesAndArguments) {
  ASSERT_EQ(sql_SetUnique16Number(db_, "S", static_cast<std::int16_t>(-2)), RC_OK);  // read unsigned
  EXPECT_EQ(StoredValue("S"), "65534");
  ASSERT_EQ(sql_SetUnique32Number(db_, "S", 99), RC_OK);
  std::int32_t v = 0;
  ASSERT_EQ(Draw(db_, "S", &v), RC_OK);
  EXPECT_EQ(v, 100);

  const std::string name32(32, 'n');
  ASSERT_EQ(Draw(db_, (name32 + "first").c_str(), &v), RC_OK);
  ASSERT_EQ(Draw(db_, (name32 + "second").c_str(), &v), RC_OK);
  EXPECT_EQ(v, 2);  // both names are cut to the same 32 characters

  const std::int32_t rows = Count(db_, "SELECT count(*) FROM KVRRKTPA");
  EXPECT_EQ(sql_CreateUniqueNumber(db_, "", &v, true), RC_PARAM);
  EXPECT_EQ(sql_CreateUniqueNumber(-1, "X", &v, true), RC_PARAM);
  EXPECT_EQ(sql_CreateUniqueNumber(db_, "X", nullptr, true), RC_PARAM);
  EXPECT_EQ(sql_SetUniqueNumber(db_, nullptr, 1), RC_PARAM);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTPA"), rows);

  // A hostile name stays a value.
  ASSERT_EQ(Draw(db_, "x'; DROP TABLE KVRRKTPA; --", &v), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTPA"), rows + 1);
}

TEST_F(UniqueTest, TheTableLockKeepsASecondConnectionOut) {
  db2_ = Connect();
  ASSERT_EQ(sqlc_SetTimeout(0), 0);
  std::int32_t taA = -1;
  std::int32_t a = 0;
  ASSERT_EQ(sql_UseDb(db_), RC_OK);
  ASSERT_EQ(sql_TaStartLevel(&taA, 3), RC_OK);
  ASSERT_EQ(sql_CreateUniqueNumber(db_, "N", &a, true), RC_OK);
  EXPECT_EQ(a, 1);

  std::int32_t b = 0;
  EXPECT_EQ(Draw(db2_, "N", &b), RC_DBERR);  // refused while A holds the lock

  ASSERT_EQ(sql_TaCommit(taA, nullptr), RC_OK);
  ASSERT_EQ(Draw(db2_, "N", &b), RC_OK);
  EXPECT_EQ(b, 2);
}

TEST_F(UniqueTest, AnAbortedDrawHandsTheValueOutAgain) {
  std::int32_t v = 0;
  ASSERT_EQ(Draw(db_, "R", &v), RC_OK);
  std::int32_t ta = -1;
  ASSERT_EQ(sql_UseDb(db_), RC_OK);
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  ASSERT_EQ(sql_CreateUniqueNumber(db_, "R", &v, true), RC_OK);
  EXPECT_EQ(v, 2);
  ASSERT_EQ(sql_TaAbort(ta), RC_OK);
  ASSERT_EQ(Draw(db_, "R", &v), RC_OK);
  EXPECT_EQ(v, 2);
}

// Two processes draw from the same counter at the same time: every value
// comes out once.
TEST_F(UniqueTest, TwoProcessesNeverDrawTheSameValue) {
  constexpr int kDraws = 40;
  const std::string childFile = (dir_ / "child.txt").string();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const std::int32_t db = Connect();
    std::ofstream out(childFile);
    for (int i = 0; i < kDraws; ++i) {
      std::int32_t v = 0;
      if (Draw(db, "P", &v) != RC_OK) ::_exit(2);
      out << v << "\n";
    }
    out.close();
    ::_exit(0);
  }
  std::set<std::int32_t> seen;
  bool unique = true;
  for (int i = 0; i < kDraws; ++i) {
    std::int32_t v = 0;
    ASSERT_EQ(Draw(db_, "P", &v), RC_OK);
    unique = seen.insert(v).second && unique;
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(childFile);
  std::int32_t v = 0;
  while (in >> v) unique = seen.insert(v).second && unique;
  EXPECT_TRUE(unique);
  EXPECT_EQ(seen.size(), 2u * kDraws);
  EXPECT_EQ(*seen.rbegin(), 2 * kDraws);
}

TEST_F(UniqueTest, ColumnExistsAndList) {
  EXPECT_EQ(sql_ColumnExists(db_, nullptr, "KTPA_DATEN"), RC_OK);
  EXPECT_EQ(sql_ColumnExists(db_, nullptr, "ktpa_daten"), RC_OK);
  EXPECT_EQ(sql_ColumnExists(db_, nullptr, "NO_SUCH_COLUMN"), RC_FAIL);
  EXPECT_EQ(sql_ColumnExists(db_, nullptr, nullptr), RC_PARAM);
  EXPECT_EQ(sql_nTaNesting, 0);  // its own transaction is gone

  std::int32_t v = 0;
  ASSERT_EQ(Draw(db_, "L1", &v), RC_OK);
  ASSERT_EQ(Draw(db_, "L2", &v), RC_OK);
  std::vector<t_KtpaListEntry> list;
  EXPECT_EQ(sql_KVRRKTPA_List(db_, "KTPA_GRUPPE = 'nothing'", &list), RC_OK);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(sql_KVRRKTPA_List(db_, "KTPA_GRUPPE = 'UniqueNumber' ORDER BY KTPA_SCHLUESSEL", &list), RC_OK);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[0].szSchluessel, "L2");  // each row goes to the head
  EXPECT_STREQ(list[1].szSchluessel, "L1");
  EXPECT_STREQ(list[1].szTyp, "2");
  EXPECT_EQ(sql_KVRRKTPA_List(db_, nullptr, &list), RC_PARAM);
}

}  // namespace
