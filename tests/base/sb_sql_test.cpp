#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "base/ut_error.h"
#include "tests/base/sql_testutil.h"

namespace {

class Connections : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    m_path = MakeDb("kunde.db");
    m_id = sql_Open(m_path.c_str(), "kx", "geheim");
    ASSERT_GE(m_id, 0);
    ASSERT_EQ(Exec("CREATE TABLE T (ID INTEGER NOT NULL, NAME CHAR(20))"), 0);
  }
  void TearDown() override {
    if (m_id >= 0) {
      EXPECT_EQ(sql_Close(m_id), RC_OK);
    }
    DbTest::TearDown();
  }
  std::int32_t Rows() {
    EXPECT_EQ(sql_UseDb(m_id), RC_OK);
    return Count("SELECT count(*) FROM T");
  }

  std::string m_path;
  std::int32_t m_id = -1;
};

TEST_F(Connections, OpenMakesCurrentAndTracesNoPassword) {
  ut_TraceWord = 1;
  const std::int32_t second = sql_Open(m_path.c_str(), "kx", "geheim");
  ASSERT_GE(second, 0);
  EXPECT_NE(second, m_id);
  EXPECT_EQ(sqlc_GetStatus()->dbId, second);
  EXPECT_EQ(sql_UseDb(m_id), RC_OK);
  EXPECT_EQ(sqlc_GetStatus()->dbId, m_id);
  EXPECT_EQ(sql_Close(second), RC_OK);
  // A closed connection cannot be made current again.
  EXPECT_EQ(sql_UseDb(second), RC_DBERR);

  std::vector<std::string> texts;
  for (const TraceLine& line : m_folder.Lines()) {
    EXPECT_EQ(line.text.find("geheim"), std::string::npos) << line.text;
    texts.push_back(line.text);
  }
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[0], "sql_Open-Entry : " + m_path);
  EXPECT_EQ(texts[1], "sql_Open Connect OK");
  EXPECT_EQ(texts[2], "sql_Open Login OK");
  EXPECT_EQ(texts[3], "sql_Open-Exit : " + m_path + ", Id = " + std::to_string(second));
}

TEST_F(Connections, CloseUseAndTransactionsTraceTheirEnds) {
  const std::int32_t second = sql_Open(m_path.c_str(), "kx", "x");
  ASSERT_GE(second, 0);
  ut_TraceWord = 1;
  EXPECT_EQ(sql_UseDb(m_id), RC_OK);
  EXPECT_EQ(sql_UseDb(-2), RC_PARAM);
  std::int32_t aborted = -1;
  ASSERT_EQ(sql_TaStartLevel(&aborted, 2), RC_OK);
  EXPECT_EQ(sql_TaAbort(aborted), RC_OK);
  std::int32_t committed = -1;
  ASSERT_EQ(sql_TaStartLevel(&committed, 0), RC_OK);
  EXPECT_EQ(sql_TaCommit(committed, nullptr), RC_OK);
  EXPECT_EQ(sql_TaCommit(-1, nullptr), RC_PARAM);
  EXPECT_EQ(sql_Close(second), RC_OK);
  ut_TraceWord = 0;

  // The tick counts and the status numbers vary: compared up to them.
  auto upTo = [](const std::string& text, const char* mark) { return text.substr(0, text.find(mark)); };
  std::vector<std::string> texts;
  for (const TraceLine& line : m_folder.Lines()) {
    if (line.text.find("ut_ParameterError") != std::string::npos) continue;  // the failures' own line
    std::string text = line.text;
    if (text.find(", DBid ") != std::string::npos) text = upTo(text, ", DBid ") + ", DBid";
    if (text.find("Time = ") != std::string::npos) text = upTo(text, " = ") + text.substr(text.find(", RC = "));
    texts.push_back(text);
  }
  const std::string id = std::to_string(m_id), two = std::to_string(second);
  const std::string ta1 = std::to_string(aborted), ta2 = std::to_string(committed);
  const std::vector<std::string> expected = {
      "sql_UseDb-Entry " + id,
      "sql_UseDb-Exit " + id + ", RC = 0",
      "sql_UseDb-Entry -2",
      "sql_UseDb-Exit -2, RC = " + std::to_string(RC_PARAM),
      "sql_TaStartLevel, Setting Consistency Level 2, RC = 0",
      "sql_TaStartLevel, DBid",
      "sql_TaStartLevel, Transaction TAid " + ta1 + " StartTime, RC = 0",
      "sql_TaAbort, DBid",
      "sql_TaAbort, Transaction TAid " + ta1 + " AbortTime, RC = 0",
      "sql_TaStartLevel, DBid",
      "sql_TaStartLevel, Transaction TAid " + ta2 + " StartTime, RC = 0",
      "sql_TaCommit, DBid",
      "sql_TaCommit, Transaction TAid " + ta2 + " CommitTime, RC = 0",
      "sql_TaCommit, DBid",
      "sql_TaCommit, Transaction TAid -1 CommitTime, RC = " + std::to_string(RC_PARAM),
      "sql_Close-Entry " + two,
      "sql_Close-Exit " + two + ", RC = 0",
  };
  EXPECT_EQ(texts, expected);
}

TEST_F(Connections, MissingDatabaseIsTriedFiveTimes) {
  ut_TraceWord = 1;
  const std::string missing = kxt_MissingDatabase((m_folder.Dir() / "fehlt.db").string());
  EXPECT_EQ(sql_Open(missing.c_str(), "kx", "geheim"), -1);
  std::vector<std::string> retries;
  for (const TraceLine& line : m_folder.Lines())
    if (line.text.find("Retry Open") != std::string::npos) retries.push_back(line.text);
  ASSERT_EQ(retries.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(retries[static_cast<std::size_t>(i)],
              "sql_Open-Retry Open : " + std::to_string(4 - i) + ", Code = " + std::to_string(SQLERR_CONNECT));
  EXPECT_FALSE(kxt_DatabaseExists(missing));  // never created by the attempt
}

TEST_F(Connections, BadArguments) {
  EXPECT_EQ(sql_Open(nullptr, "kx", "x"), -1);
  EXPECT_EQ(sql_Open(m_path.c_str(), nullptr, "x"), -1);
  EXPECT_EQ(sql_Open(m_path.c_str(), "kx", nullptr), -1);
  EXPECT_EQ(sql_Close(-1), RC_PARAM);
  EXPECT_EQ(sql_UseDb(-1), RC_PARAM);
  EXPECT_EQ(sql_SetTimeout(-1), RC_PARAM);
  EXPECT_EQ(sql_TaStartLevel(nullptr, 1), RC_PARAM);
  EXPECT_EQ(sql_TaAbort(-1), RC_PARAM);
  EXPECT_EQ(sql_TaCommit(-1, nullptr), RC_PARAM);
  EXPECT_EQ(sql_nTaNesting, 0);
  EXPECT_EQ(sql_PreLoad(-1, 0, "T", 2, 0), RC_PARAM);
  EXPECT_EQ(sql_PreLoad(m_id, 0, "T", 5, 0), RC_PARAM);
  // Cache hints have nothing to load on this backend.
  for (std::int16_t kind = 1; kind <= 4; ++kind)
    for (std::int16_t cache = 0; cache <= 1; ++cache)
      for (std::int16_t levels : {0, 2}) EXPECT_EQ(sql_PreLoad(m_id, cache, "T", kind, levels), RC_OK);
  EXPECT_EQ(sql_SetTimeout(1), RC_OK);
}

TEST_F(Connections, LevelIsSetOnlyForTheOutermostTransaction) {
  std::int32_t outer = -1;
  std::int32_t inner = -1;
  std::int32_t bad = 77;
  EXPECT_EQ(sql_TaStartLevel(&bad, 4), RC_PARAM);  // nothing begun
  EXPECT_EQ(sql_nTaNesting, 0);

  ASSERT_EQ(sql_TaStartLevel(&outer, 3), RC_OK);
  EXPECT_EQ(sql_nTaNesting, 1);
  EXPECT_EQ(sql_nTaLevel, 3);
  ASSERT_EQ(sql_TaStartLevel(&inner, 1), RC_OK);  // level left as it is
  EXPECT_NE(inner, outer);
  EXPECT_EQ(sql_nTaNesting, 2);
  EXPECT_EQ(sql_nTaLevel, 3);
  // A level outside 1..3 while nested is not looked at either.
  std::int32_t third = -1;
  ASSERT_EQ(sql_TaStartLevel(&third, 9), RC_OK);
  EXPECT_EQ(sql_TaAbort(third), RC_OK);

  // The outer transaction writes; the inner one reads the committed state.
  ASSERT_EQ(sqlc_UseTa(outer), 0);
  Exec("INSERT INTO T VALUES (1, 'a')");
  ASSERT_EQ(sqlc_UseTa(inner), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM T"), 0);
  EXPECT_EQ(sql_TaAbort(inner), RC_OK);
  EXPECT_EQ(sql_TaCommit(outer, nullptr), RC_OK);
  EXPECT_EQ(sql_nTaNesting, 0);
  EXPECT_EQ(Rows(), 1);

  // Level 0 begins without setting a level.
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 0), RC_OK);
  EXPECT_EQ(sql_nTaLevel, 3);
  EXPECT_EQ(sql_TaAbort(ta), RC_OK);
}

TEST_F(Connections, AbortLeavesNothingBehind) {
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  Exec("INSERT INTO T VALUES (1, 'a')");
  Exec("INSERT INTO T VALUES (2, 'b')");
  EXPECT_EQ(sql_TaAbort(ta), RC_OK);
  EXPECT_EQ(sql_nTaNesting, 0);
  EXPECT_EQ(Rows(), 0);
  // The id of an ended transaction is the client's error, counted nowhere.
  EXPECT_EQ(sql_TaAbort(ta), RC_DBERR);
  EXPECT_EQ(sql_TaCommit(ta, nullptr), RC_DBERR);
  EXPECT_EQ(sql_nTaNesting, 0);

  // The next transaction on the connection: a refused statement leaves it
  // with what it did before and after.
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  Exec("INSERT INTO T VALUES (3, 'c')");
  EXPECT_EQ(sqlc_ExecImmediate("INSERT INTO T VALUES (NULL, 'd')"), -SQLERR_CONSTRAINT);
  Exec("INSERT INTO T VALUES (4, 'e')");
  EXPECT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  EXPECT_EQ(Rows(), 2);
}

TEST_F(Connections, OperationsReselectTheirTransaction) {
  // Work on another connection between the statements of a transaction.
  const std::string other = MakeDb("zweite.db");
  const std::int32_t second = sql_Open(other.c_str(), "kx", "x");
  ASSERT_GE(second, 0);
  Exec("CREATE TABLE U (ID INTEGER NOT NULL)");

  ASSERT_EQ(sql_UseDb(m_id), RC_OK);
  std::int32_t first = -1;
  ASSERT_EQ(sql_TaStartLevel(&first, 3), RC_OK);
  Exec("INSERT INTO T VALUES (1, 'a')");
  ASSERT_EQ(sql_UseDb(second), RC_OK);
  std::int32_t two = -1;
  ASSERT_EQ(sql_TaStartLevel(&two, 3), RC_OK);
  Exec("INSERT INTO U VALUES (7)");
  EXPECT_EQ(sql_TaCommit(first, "Test"), RC_OK);  // selects the first connection's transaction
  EXPECT_EQ(sql_TaAbort(two), RC_OK);
  EXPECT_EQ(Rows(), 1);
  ASSERT_EQ(sql_UseDb(second), RC_OK);
  EXPECT_EQ(Count("SELECT count(*) FROM U"), 0);
  EXPECT_EQ(sql_Close(second), RC_OK);
}

TEST_F(Connections, WriteConflictOfTwoConnectionsEndsInAResultCode) {
  Exec("INSERT INTO T VALUES (1, 'alt')");
  const std::int32_t second = sql_Open(m_path.c_str(), "kx", "x");
  ASSERT_GE(second, 0);
  ASSERT_EQ(sql_SetTimeout(0), RC_OK);  // the second connection does not wait

  ASSERT_EQ(sql_UseDb(m_id), RC_OK);
  std::int32_t holder = -1;
  ASSERT_EQ(sql_TaStartLevel(&holder, 3), RC_OK);
  Exec("UPDATE T SET NAME = 'erste' WHERE ID = 1");

  ASSERT_EQ(sql_UseDb(second), RC_OK);
  std::int32_t waiter = -1;
  // Nested: the level stays as the second connection has it (1), so the
  // conflict shows at the write of the same row, at once and as a result code.
  ASSERT_EQ(sql_TaStartLevel(&waiter, 3), RC_OK);
  (void)sqlc_ExecImmediate("UPDATE T SET NAME = 'zweite' WHERE ID = 1");
  EXPECT_EQ(sql_CheckError(), RC_DBCLASS1);
  EXPECT_EQ(sql_TaAbort(waiter), RC_OK);
  EXPECT_EQ(sql_TaCommit(holder, nullptr), RC_OK);
  EXPECT_EQ(sql_nTaNesting, 0);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM T WHERE NAME = 'erste'"), 1);
  EXPECT_EQ(sql_Close(second), RC_OK);
}

// A commit that fails for real, and that the database rolls back. SQLite:
// the write-ahead log cannot grow while the file-size limit is tiny.
// PostgreSQL: a unique key checked at the commit finds a second row with
// the key of the first, written by Limit.
class FailingCommit : public Connections {
 protected:
  void SetUp() override {
    Connections::SetUp();
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &m_limit), 0);
    m_previous = sql_SetRetryQuestion(&Question);
    s_questions.clear();
    s_answers.clear();
    std::string error;
    if (kxt_OnPostgres()) {
      ASSERT_TRUE(kxt_RunOnServer(m_path, "ALTER TABLE T ADD UNIQUE (ID) DEFERRABLE INITIALLY DEFERRED", &error))
          << error;
    }
  }
  void TearDown() override {
    Unlimit();
    sql_SetRetryQuestion(m_previous);
    Connections::TearDown();
  }
  // Makes the commit of the transaction that wrote the row of ID 1 fail.
  void Limit() {
    if (kxt_OnPostgres()) {
      Exec("INSERT INTO T VALUES (1, 'zweimal')");
      return;
    }
    rlimit tiny = m_limit;
    tiny.rlim_cur = 1;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  }
  void Unlimit() { setrlimit(RLIMIT_FSIZE, &m_limit); }

  static bool Question(const std::string& text) {
    s_questions.push_back(text);
    if (s_answers.empty()) return false;
    const bool retry = s_answers.front();
    s_answers.erase(s_answers.begin());
    return retry;
  }

  static inline std::vector<std::string> s_questions;
  static inline std::vector<bool> s_answers;
  rlimit m_limit{};
  sql_RetryQuestion m_previous = nullptr;
};

// The database rolls the transaction back when its commit fails this way: no
// retry could commit it, so none is asked, and the transaction counts as ended.
TEST_F(FailingCommit, RolledBackCommitEndsTheTransactionWithoutAQuestion) {
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  Exec("INSERT INTO T VALUES (1, '" + std::string(18, 'x') + "')");
  s_answers = {true, true};
  Limit();
  const RC rc = sql_TaCommit(ta, " (Test)");
  Unlimit();
  EXPECT_EQ(rc, RC_DBERR);
  EXPECT_EQ(ut_GetLastErrorNumber(), SQLERR_ROLLED_BACK);
  EXPECT_TRUE(s_questions.empty());
  EXPECT_EQ(sql_nTaNesting, 0);
  EXPECT_NE(sql_TaAbort(ta), RC_OK);  // nothing left to abort
  EXPECT_EQ(Rows(), 0);               // nothing half written
  // The connection goes on as before.
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  Exec("INSERT INTO T VALUES (2, 'b')");
  EXPECT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  EXPECT_EQ(Rows(), 1);
}

TEST_F(FailingCommit, DefaultQuestionIsNotShownForARolledBackCommit) {
  sql_SetRetryQuestion(nullptr);
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  Exec("INSERT INTO T VALUES (1, 'a')");
  testing::internal::CaptureStderr();
  Limit();
  const RC rc = sql_TaCommit(ta, nullptr);
  Unlimit();
  testing::internal::GetCapturedStderr();
  EXPECT_NE(rc, RC_OK);
  for (const ui_BoxRecord& box : ui_BoxLog()) EXPECT_NE(box.style, BOX_RETRY_CANCEL) << box.text;
  EXPECT_EQ(Rows(), 0);
}
// The system log's count and purge, on a hand-made table with the columns
// they use.
class SysLog : public Connections {
 protected:
  void SetUp() override {
    Connections::SetUp();
    m_saved = cv2_lDbIdDisk;
    cv2_lDbIdDisk = m_id;
    Exec("CREATE TABLE KVRRKVSL (KVSL_ZP_ERST DATETIME[YY:MS] NOT NULL, KVSL_ANW_KURZ CHAR(4) NOT NULL, "
         "KVSL_ANW_ART SMALLINT NOT NULL)");
  }
  void TearDown() override {
    cv2_lDbIdDisk = m_saved;
    Connections::TearDown();
  }
  static void Row(const char* time, const char* application, int kind) {
    Exec(std::string("INSERT INTO KVRRKVSL VALUES (DATETIME[YY:MS](") + time + "), '" + application + "', " +
         std::to_string(kind) + ")");
  }
  std::int32_t m_saved = -1;
};

TEST_F(SysLog, CountsByKindAndAge) {
  Row("2001-05-01 10:00:00.000", "UQ  ", 16);
  Row("2002-05-01 10:00:00.000", "UQ  ", 16);
  sqlc_ExecImmediate("INSERT INTO KVRRKVSL VALUES (CURRENTDATE, 'UQ  ', 16)");
  Row("2001-05-01 10:00:00.000", "UQ  ", 1);
  Row("2001-05-01 10:00:00.000", "UQ  ", 2);
  Row("2001-05-01 10:00:00.000", "FI  ", 16);
  EXPECT_EQ(sql_CountSysLog("UQ  ", 16, 0), 2);  // older than 400 days only
  EXPECT_EQ(sql_CountSysLog("UQ  ", 1, 0), 1);
  EXPECT_EQ(sql_CountSysLog("UQ  ", 1, 1), 4);   // every other kind
  EXPECT_EQ(sql_CountSysLog("XX  ", 1, 0), 0);
  EXPECT_EQ(sql_CountSysLog("'; DROP TABLE KVRRKVSL; --", 1, 0), 0);  // stays a value
  EXPECT_EQ(Count("SELECT count(*) FROM KVRRKVSL"), 6);
}

TEST_F(SysLog, PurgeKeepsTheNewestTimes) {
  for (const char* t : {"2020-01-01 00:00:00.000", "2020-01-02 00:00:00.000", "2020-01-03 00:00:00.000",
                        "2020-01-04 00:00:00.000", "2020-01-05 00:00:00.000"})
    Row(t, "UQ  ", 1);
  Row("2020-01-03 00:00:00.000", "UQ  ", 1);  // shares the oldest kept time
  Row("2019-01-01 00:00:00.000", "UQ  ", 2);  // another kind
  const char* condition = "WHERE KVSL_ANW_KURZ = 'UQ  ' AND KVSL_ANW_ART = 1";
  EXPECT_EQ(sql_DeleteOldSysLog(3, condition), RC_OK);
  EXPECT_EQ(Count("SELECT count(*) FROM KVRRKVSL WHERE KVSL_ANW_ART = 1"), 4);
  EXPECT_EQ(Count("SELECT count(*) FROM KVRRKVSL WHERE KVSL_ANW_ART = 1 AND "
                  "KVSL_ZP_ERST < DATETIME[YY:MS](2020-01-03 00:00:00.000)"),
            0);
  EXPECT_EQ(Count("SELECT count(*) FROM KVRRKVSL WHERE KVSL_ANW_ART = 2"), 1);
  // Fewer times than to keep, or none at all: nothing goes.
  EXPECT_EQ(sql_DeleteOldSysLog(10, condition), RC_OK);
  EXPECT_EQ(sql_DeleteOldSysLog(3, "WHERE KVSL_ANW_ART = 9"), RC_OK);
  EXPECT_EQ(Count("SELECT count(*) FROM KVRRKVSL"), 5);
  EXPECT_EQ(sql_DeleteOldSysLog(3, std::string(2100, ' ').c_str()), RC_PARAM);
}
}  // namespace
