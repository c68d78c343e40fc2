// Connections and transactions over the database client.
//
// What always holds:
// - The client keeps one current connection and, per connection, one current
//   transaction for the whole process. Every operation here makes its
//   connection or transaction current right before its statement, so that
//   work started from events while another transaction is open (a message
//   box, a progress window) cannot run on the wrong one.
// - sql_nTaNesting counts the begins minus the successful commits and aborts
//   made here and the commits that the database rolled back; it is not checked against the client and decides only whether
//   sql_TaStartLevel sets the consistency level (only at nesting 0).
// - Every client call is followed by sql_CheckError, whose code is the result.
// - Passwords go to the client only; no trace line shows them.
#include "base/sb_sql.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "base/cv2_globals.h"
#include "base/sql_check.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"

std::int16_t sql_nTaNesting = 0;
std::int16_t sql_nTaLevel = 0;

namespace {

constexpr int kConnectAttempts = 5;
constexpr auto kConnectPause = std::chrono::milliseconds(10);
constexpr auto kClosePause = std::chrono::milliseconds(100);
constexpr std::size_t kStatementMax = 2048;
constexpr std::uint16_t kMsgList = 19400;
constexpr std::uint16_t kMsgRetry = 32;
constexpr std::uint16_t kTitleList = 16403;
constexpr std::uint16_t kTitleItem = 1;

bool DefaultRetryQuestion(const std::string& text) {
  return ui_ShowBox(BoxKind::Error, BOX_RETRY_CANCEL, res_String(kTitleList, kTitleItem), text) ==
         BOXRET_RETRY;
}

sql_RetryQuestion g_retryQuestion = &DefaultRetryQuestion;

unsigned long TickCount() {
  return static_cast<unsigned long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

// The entry and exit trace lines of an operation on a connection or a
// transaction: the exit lines are written when the scope ends, with the
// result and the id as they stand then.
class TraceScope {
 public:
  // A connection's operation: "<fn>-Entry <id>" now, "<fn>-Exit <id>, RC = <rc>" at the end.
  TraceScope(const char* function, std::int32_t dbId, const RC& rc)
      : m_function(function), m_id(dbId), m_rc(rc) {
    if (ut_Trace(~0)) ut_TracePrintf(__FILE__, __LINE__, "%s-Entry %ld", m_function, static_cast<long>(m_id));
  }
  // A transaction's operation: no entry line; at the end the client's status
  // and "<fn>, Transaction TAid <id> <what> = <ticks>, RC = <rc>", the id read then.
  TraceScope(const char* function, const char* what, const std::int32_t& taId, const RC& rc)
      : m_function(function), m_what(what), m_ta(&taId), m_rc(rc) {}
  ~TraceScope() {
    if (!ut_Trace(~0)) return;
    if (m_ta == nullptr) {
      ut_TracePrintf(__FILE__, __LINE__, "%s-Exit %ld, RC = %d", m_function, static_cast<long>(m_id),
                     static_cast<int>(m_rc));
      return;
    }
    const t_SqlStatus& st = *sqlc_GetStatus();
    ut_TracePrintf(__FILE__, __LINE__, "%s, DBid %ld, DBsts %ld, TAid %ld , TAsts %ld, Call %d, Level %d", m_function,
                   static_cast<long>(st.dbId), static_cast<long>(st.dbState), static_cast<long>(st.taId),
                   static_cast<long>(st.taState), sql_nTaNesting, sql_nTaLevel);
    ut_TracePrintf(__FILE__, __LINE__, "%s, Transaction TAid %ld %s = %lu, RC = %d", m_function,
                   static_cast<long>(*m_ta), m_what, TickCount(), static_cast<int>(m_rc));
  }
  TraceScope(const TraceScope&) = delete;
  TraceScope& operator=(const TraceScope&) = delete;

 private:
  const char* m_function;
  const char* m_what = nullptr;
  std::int32_t m_id = -1;
  const std::int32_t* m_ta = nullptr;
  const RC& m_rc;
};

// The units of a DATETIME range as the dialect writes them: "YY:MS".
std::string RangeText(const t_DateTime& dt) {
  static const char* const kUnits[] = {"MS", "SS", "MI", "HH", "DD", "MO", "YY"};
  const int hi = sqlt_DtHighest(dt);
  const int lo = sqlt_DtLowest(dt);
  if (hi < DT_MS || hi > DT_YY || lo < DT_MS || lo > DT_YY) return "YY:MS";
  return std::string(kUnits[hi]) + ":" + kUnits[lo];
}

}  // namespace

std::int32_t sql_Open(const char* name, const char* user, const char* password) {
  static const char kFn[] = "sql_Open";
  if (ut_Trace(~0)) ut_TracePrintf(__FILE__, __LINE__, "%s-Entry : %s", kFn, name != nullptr ? name : "");
  std::int32_t dbId = -1;
  if (name == nullptr || user == nullptr || password == nullptr) {
    UT_PARAMETER_ERROR(kFn);
  } else {
    for (int left = kConnectAttempts - 1; left >= 0; --left) {
      const std::int32_t code = -sqlc_Connect(name);
      if (code == 0) break;
      if (ut_Trace(~0))
        ut_TracePrintf(__FILE__, __LINE__, "%s-Retry Open : %d, Code = %ld", kFn, left, static_cast<long>(code));
      std::this_thread::sleep_for(kConnectPause);
    }
    if (sql_CheckError() == RC_OK) {
      if (ut_Trace(~0)) ut_TracePrintf(__FILE__, __LINE__, "%s Connect OK", kFn);
      (void)sqlc_Login(user, password);
      if (sql_CheckError() != RC_OK) {
        (void)sqlc_Disconnect();
      } else {
        if (ut_Trace(~0)) ut_TracePrintf(__FILE__, __LINE__, "%s Login OK", kFn);
        dbId = sqlc_GetStatus()->dbId;
      }
    }
  }
  if (ut_Trace(~0))
    ut_TracePrintf(__FILE__, __LINE__, "%s-Exit : %s, Id = %ld", kFn, name != nullptr ? name : "",
                   static_cast<long>(dbId));
  return dbId;
}

RC sql_Close(std::int32_t dbId) {
  static const char kFn[] = "sql_Close";
  RC rc = RC_OK;
  const TraceScope trace(kFn, dbId, rc);
  if (dbId < 0) {
    UT_PARAMETER_ERROR(kFn);
    rc = RC_PARAM;
  } else {
    (void)sqlc_UseDb(dbId);
    rc = sql_CheckError();
    if (rc == RC_OK) {
      (void)sqlc_Disconnect();
      rc = sql_CheckError();
    }
  }
  std::this_thread::sleep_for(kClosePause);
  return rc;
}

RC sql_UseDb(std::int32_t dbId) {
  static const char kFn[] = "sql_UseDb";
  RC rc = RC_OK;
  const TraceScope trace(kFn, dbId, rc);
  if (dbId < 0) {
    UT_PARAMETER_ERROR(kFn);
    rc = RC_PARAM;
  } else {
    (void)sqlc_UseDb(dbId);
    rc = sql_CheckError();
  }
  return rc;
}

RC sql_TaStartLevel(std::int32_t* taId, std::int16_t level) {
  static const char kFn[] = "sql_TaStartLevel";
  RC rc = RC_OK;
  const TraceScope trace(kFn, "StartTime", sqlc_GetStatus()->taId, rc);
  if (taId == nullptr) {
    UT_PARAMETER_ERROR(kFn);
    rc = RC_PARAM;
  } else {
    if (level != 0 && sql_nTaNesting == 0) {
      if (level < 1 || level > 3) {
        UT_PARAMETER_ERROR(kFn);
        rc = RC_PARAM;
      } else {
        (void)sqlc_SetConsistency(level);
        rc = sql_CheckError();
      }
      if (ut_Trace(~0))
        ut_TracePrintf(__FILE__, __LINE__, "%s, Setting Consistency Level %d, RC = %d", kFn, level,
                       static_cast<int>(rc));
      if (rc == RC_OK) sql_nTaLevel = level;
    }
    if (rc == RC_OK) {
      (void)sqlc_Begin();
      rc = sql_CheckError();
    }
    // Meaningful only with RC_OK, written in every case.
    *taId = sqlc_GetStatus()->taId;
    if (rc == RC_OK) ++sql_nTaNesting;
  }
  return rc;
}

RC sql_TaAbort(std::int32_t taId) {
  static const char kFn[] = "sql_TaAbort";
  RC rc = RC_OK;
  const TraceScope trace(kFn, "AbortTime", taId, rc);
  if (taId < 0) {
    UT_PARAMETER_ERROR(kFn);
    rc = RC_PARAM;
  } else {
    (void)sqlc_UseTa(taId);
    rc = sql_CheckError();
    if (rc == RC_OK) {
      (void)sqlc_Abort();
      rc = sql_CheckError();
      if (rc == RC_OK) --sql_nTaNesting;
    }
  }
  return rc;
}

RC sql_TaCommit(std::int32_t taId, const char* text) {
  static const char kFn[] = "sql_TaCommit";
  RC rc = RC_OK;
  const TraceScope trace(kFn, "CommitTime", taId, rc);
  if (taId < 0) {
    UT_PARAMETER_ERROR(kFn);
    rc = RC_PARAM;
  } else {
    (void)sqlc_UseTa(taId);
    rc = sql_CheckError();
    if (rc == RC_OK) {
      (void)sqlc_Commit();
      rc = sql_CheckError();
      // Asked only while the transaction is still open: a commit that the
      // database rolled back has ended it, and a retry could not commit it.
      while (rc != RC_OK && sqlc_GetStatus()->taId == taId) {
        std::string question = res_String(kMsgList, kMsgRetry);
        if (text != nullptr) question += text;
        if (!g_retryQuestion(question)) break;
        // The question may have run other database work: select again.
        (void)sqlc_UseTa(taId);
        rc = sql_CheckError();
        if (rc != RC_OK) continue;
        (void)sqlc_Commit();
        rc = sql_CheckError();
      }
      if (rc == RC_OK || sqlc_GetStatus()->taId != taId) --sql_nTaNesting;
    }
  }
  return rc;
}

RC sql_SetTimeout(std::int16_t timeout) {
  static const char kFn[] = "sql_SetTimeout";
  RC rc = RC_OK;
  if (timeout < 0) {
    UT_PARAMETER_ERROR(kFn);
    rc = RC_PARAM;
  } else {
    (void)sqlc_SetTimeout(timeout);
    rc = sql_CheckError();
  }
  if (ut_Trace(~0)) ut_TracePrintf(__FILE__, __LINE__, "%s, Timeout %d, RC %d", kFn, timeout, static_cast<int>(rc));
  return rc;
}

RC sql_PreLoad(std::int32_t dbId, std::int16_t diskCache, const char* object, std::int16_t kind,
               std::int16_t levels) {
  static const char kFn[] = "sql_PreLoad";
  if (dbId < 0 || object == nullptr) {
    UT_PARAMETER_ERROR(kFn);
    return RC_PARAM;
  }
  (void)sqlc_UseDb(dbId);
  RC rc = sql_CheckError();
  if (rc != RC_OK) return rc;

  const bool all = levels < 1;
  const char* text = nullptr;
  switch (kind) {
    case 1: text = all ? "LOAD INDEX %s LEVELS ALL " : "LOAD INDEX %s LEVELS %s "; break;
    case 2: text = all ? "LOAD TABLE %s LEVELS ALL " : "LOAD TABLE %s LEVELS %s "; break;
    case 3: text = "LOAD TABLE %s IKACCESS "; break;
    case 4: text = all ? "LOAD TABLE %s BLOBACCESS LEVELS ALL " : "LOAD TABLE %s BLOBACCESS LEVELS %s "; break;
    default: break;
  }
  if (text == nullptr) {
    UT_PARAMETER_ERROR(kFn);
    return RC_PARAM;
  }
  // "LOAD DISKCACHE ..." is the same text with the cache word after LOAD.
  std::string statement = text;
  if (diskCache != 0) statement.insert(5, "DISKCACHE ");

  static std::int32_t cells[2][8] = {{-1, -1, -1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1, -1, -1}};
  std::int32_t* cell = &cells[diskCache != 0 ? 1 : 0][(kind - 1) * 2 + (all ? 1 : 0)];
  std::int32_t levelValue = levels;
  const t_HostVar in[2] = {{const_cast<char*>(object), HT_CHAR, 0, 0, nullptr},
                           {&levelValue, HT_INTEGER, 0, 0, nullptr}};
  const int nIn = kind == 3 || all ? 1 : 2;
  (void)sqlc_Execute(cell, statement.c_str(), nIn, in);
  rc = sql_CheckError();
  if (ut_Trace(~0)) {
    ut_TracePrintf(__FILE__, __LINE__, "%s, DBid %ld, Object %s, Kind %d, Levels %d, RC = %d", kFn,
                   static_cast<long>(dbId), object, kind, levels, static_cast<int>(rc));
    const t_SqlStatus& st = *sqlc_GetStatus();
    ut_TracePrintf(__FILE__, __LINE__, "%s, DBid %ld, DBsts %ld, TAid %ld , TAsts %ld", kFn,
                   static_cast<long>(st.dbId), static_cast<long>(st.dbState), static_cast<long>(st.taId),
                   static_cast<long>(st.taState));
  }
  return rc;
}

std::int32_t sql_CountSysLog(const char* application, std::int16_t kind, std::int16_t otherKinds) {
  if (application == nullptr) {
    UT_PARAMETER_ERROR("sql_CountSysLog");
    return 0;
  }
  if (sql_UseDb(cv2_lDbIdDisk) != RC_OK) return 0;
  static std::int32_t cells[3] = {-1, -1, -1};
  const char* text;
  std::int32_t* cell;
  if (kind == 16) {
    text = "SELECT count ( * ) FROM KVRRKVSL WHERE KVSL_ANW_KURZ = %s AND KVSL_ANW_ART = %s AND ( KVSL_ZP_ERST + "
           "TIMESPAN [ DD ] ( 400 ) ) < CURRENTDATE CAST DATETIME [ YY : DD] ";
    cell = &cells[0];
  } else if (otherKinds != 0) {
    text = "SELECT count ( * ) FROM KVRRKVSL WHERE KVSL_ANW_KURZ = %s AND KVSL_ANW_ART <> %s ";
    cell = &cells[1];
  } else {
    text = "SELECT count ( * ) FROM KVRRKVSL WHERE KVSL_ANW_KURZ = %s AND KVSL_ANW_ART = %s ";
    cell = &cells[2];
  }
  char name[101] = {};
  std::snprintf(name, sizeof name, "%s", application);
  std::int16_t kindValue = kind;
  std::int32_t count = 0;
  const t_HostVar in[2] = {{name, HT_CHAR, 0, 0, nullptr}, {&kindValue, HT_SMALLINT, 0, 0, nullptr}};
  const t_HostVar out[1] = {{&count, HT_INTEGER, 0, 0, nullptr}};
  (void)sqlc_SelectOne(cell, text, 2, in, 1, out);
  return sql_CheckError() == RC_OK && count > 0 ? count : 0;
}

RC sql_DeleteOldSysLog(std::int32_t keep, const char* condition) {
  static const char kFn[] = "sql_DeleteOldSysLog";
  static const char kCursor[] = "CDELKVSL";
  if (condition == nullptr) {
    UT_PARAMETER_ERROR(kFn);
    return RC_PARAM;
  }
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc != RC_OK) return rc;
  const std::string query =
      std::string("SELECT DISTINCT KVSL_ZP_ERST FROM KVRRKVSL ") + condition + " ORDER BY KVSL_ZP_ERST DESC";
  if (query.size() >= kStatementMax) {
    UT_PARAMETER_ERROR(kFn);
    return RC_PARAM;
  }
  static std::int32_t cursor = 0;
  (void)sqlc_OpenCursor(&cursor, kCursor, query.c_str());
  rc = sql_CheckError();
  if (rc != RC_OK) return rc;

  // The creation time fetched last is the oldest one kept.
  t_DateTime oldestKept{};
  bool fetched = false;
  const t_HostVar out[1] = {{&oldestKept, HT_DATETIME, DT_YY, DT_MS, nullptr}};
  for (std::int32_t n = 0; n < keep; ++n) {
    const std::int32_t code = sqlc_Fetch(cursor, kCursor, 1, out);
    if (code == 100) break;
    if (code != 0) {
      // A failed read must not purge by a time that is not the keep-th newest.
      rc = sql_CheckError();
      (void)sqlc_CloseCursor(&cursor, kCursor);
      return rc;
    }
    fetched = true;
  }
  (void)sqlc_CloseCursor(&cursor, kCursor);
  rc = sql_CheckError();
  if (rc != RC_OK || !fetched) return rc;

  const std::string statement = std::string("delete from KVRRKVSL ") + condition + " and KVSL_ZP_ERST < DATETIME[" +
                                RangeText(oldestKept) + "](" + sqlt_DtToText(oldestKept) + ")";
  if (statement.size() >= kStatementMax) {
    UT_PARAMETER_ERROR(kFn);
    return RC_PARAM;
  }
  (void)sqlc_ExecImmediate(statement.c_str());
  rc = sql_CheckError();
  // Nothing older than the oldest kept time is no error.
  return rc_NoRowIsOk(rc);
}

sql_RetryQuestion sql_SetRetryQuestion(sql_RetryQuestion question) {
  sql_RetryQuestion previous = g_retryQuestion;
  g_retryQuestion = question != nullptr ? question : &DefaultRetryQuestion;
  return previous;
}
