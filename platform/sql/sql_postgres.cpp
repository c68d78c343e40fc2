// PostgreSQL backend, on libpq.
//
// A database is a libpq connection string; every session is a server
// connection of its own. Texts cross the connection in UTF-8 (client_encoding
// UTF8), converted from and to the program's Windows-1252 by the client's
// text boundary (sql_utf8.h), as for SQLite. The connection string is read
// once into keyword and value arrays (pg_ConnectParams): a value cannot add a
// keyword.
//
// Transactions: every level reads one snapshot (REPEATABLE READ) and takes
// row locks at its writes; a write over a row that another transaction
// changed after the snapshot fails with SQLERR_SERIALIZE instead of losing
// that change. Level 3 also takes the database's writer lock (an advisory
// lock) before it begins, so that level-3 transactions of all workstations
// follow one another, as on SQLite; not when a session of this process holds
// it (that wait could never end). Inside a transaction a savepoint always
// marks the state before the next statement, so that a failing statement
// leaves the transaction as it was (as on SQLite), not aborted: made anew
// after each statement that changes data (in the same round trip, by the
// two savepoint commands prepared once per session); plain queries run
// without one of their own, which saves the server a subtransaction a query.
//
// Queued changes (c_SqlSession::Queues): a change whose answer the caller
// does not wait for is sent at once into the connection's pipeline, with
// neither a savepoint nor a sync, so that the server works on it while the
// program prepares the next. The pipeline stays open until a command needs
// an answer: that round trip carries the sync of everything queued before
// it and reads the queued answers first. A queued change that failed is the
// error of that round trip, the server has skipped what followed it, and the
// transaction is lost (only Abort is left): rolling back to the savepoint
// would keep the transaction going without the queued changes before the
// failed one. Every other command of the session (commit, rollback,
// deallocation, ...) waits for the queue first.
//
// Waits: lock_timeout is the client's time-out. A wait for a lock that
// another session of this process holds could never end (the program is
// single-threaded): it is found by asking the server who blocks the
// statement and cancelled at once, as SQLERR_LOCKED.
#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "platform/sql/sql_backend.h"
#include "platform/tools/tl_cp1252.h"

namespace {

// Types and functions that the translated dialect uses (sql_dialect.cpp),
// made with the database. Units: 0 ms, 1 s, 2 min, 3 h, 4 day, 5 month, 6 year.
const char kObjects[] = R"SQL(
CREATE DOMAIN kx_tinyint AS smallint CHECK (VALUE BETWEEN -128 AND 127);
CREATE DOMAIN kx_varchar AS text;
CREATE FUNCTION kx_dtadd(t timestamp, n bigint, unit integer) RETURNS timestamp
  LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT t + n * CASE unit WHEN 0 THEN interval '1 millisecond' WHEN 1 THEN interval '1 second'
    WHEN 2 THEN interval '1 minute' WHEN 3 THEN interval '1 hour' WHEN 4 THEN interval '1 day'
    WHEN 5 THEN interval '1 month' ELSE interval '1 year' END $$;
CREATE FUNCTION kx_dtadd(d date, n bigint, unit integer) RETURNS date
  LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT CAST(kx_dtadd(CAST(d AS timestamp), n, unit) AS date) $$;
CREATE FUNCTION kx_dtspan(a timestamp, b timestamp, unit integer) RETURNS bigint
  LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT CASE WHEN unit >= 5 THEN
      CAST((EXTRACT(YEAR FROM a) - EXTRACT(YEAR FROM b)) * 12 + EXTRACT(MONTH FROM a) - EXTRACT(MONTH FROM b)
           AS bigint) / CASE WHEN unit = 6 THEN 12 ELSE 1 END
    ELSE CAST(trunc(EXTRACT(EPOCH FROM (a - b)) * 1000) AS bigint) /
      CASE unit WHEN 0 THEN 1 WHEN 1 THEN 1000 WHEN 2 THEN 60000 WHEN 3 THEN 3600000 ELSE 86400000 END
    END $$;
CREATE FUNCTION kx_dtfield(t timestamp, unit integer) RETURNS integer
  LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT CAST(CASE unit WHEN 0 THEN floor(EXTRACT(MILLISECONDS FROM t)) - floor(EXTRACT(SECOND FROM t)) * 1000
    WHEN 1 THEN floor(EXTRACT(SECOND FROM t)) WHEN 2 THEN EXTRACT(MINUTE FROM t) WHEN 3 THEN EXTRACT(HOUR FROM t)
    WHEN 4 THEN EXTRACT(DAY FROM t) WHEN 5 THEN EXTRACT(MONTH FROM t) ELSE EXTRACT(YEAR FROM t) END AS integer) $$;
CREATE FUNCTION kx_subrange(b bit varying, n integer) RETURNS integer
  LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT CAST(substring(b FROM n FOR 1) = B'1' AS integer) $$;
)SQL";

// Fixed-width text columns of a database made before they were blank-padded
// (character varying) take the padded type, so that they compare as the
// program's queries expect; one statement, all or nothing.
const char kPaddedTexts[] = R"SQL(
DO $$
DECLARE c record;
BEGIN
  FOR c IN SELECT table_schema, table_name, column_name FROM information_schema.columns
           WHERE data_type = 'character varying' AND table_schema = current_schema()
  LOOP
    EXECUTE format('ALTER TABLE %I.%I ALTER COLUMN %I TYPE bpchar', c.table_schema, c.table_name, c.column_name);
  END LOOP;
END $$;
)SQL";

// The prepared statements of the savepoint before each statement.
constexpr const char* kSavepoint = "kx_savepoint";
constexpr const char* kRelease = "kx_release";

// The key of the writer lock of level-3 transactions.
constexpr long long kWriterLock = 0x6B780003;

// Queued changes without a sync: a sync after this many keeps the answers
// that wait in the socket's buffers small (the server stops reading when
// its answers cannot go out).
constexpr int kQueueLimit = 500;

// Type oids of the built-in types.
enum : Oid {
  OID_BOOL = 16, OID_BYTEA = 17, OID_INT8 = 20, OID_INT2 = 21, OID_INT4 = 23, OID_TEXT = 25, OID_OID = 26,
  OID_FLOAT4 = 700, OID_FLOAT8 = 701, OID_VARCHAR = 1043, OID_DATE = 1082, OID_TIMESTAMP = 1114,
  OID_NUMERIC = 1700, OID_VARBIT = 1562, OID_BIT = 1560,
};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
Result Wrap(PGresult* r) { return Result(r, &PQclear); }

// ---------------------------------------------------------------------------
// Errors

// The SQLSTATE as one number, six bits a character (the server's own packing).
std::int32_t PackState(const char* state) {
  std::int32_t v = 0;
  for (int i = 0; i < 5 && state[i] != '\0'; ++i) v |= ((state[i] - '0') & 0x3F) << (6 * i);
  return v;
}

std::int32_t MapState(const char* s) {
  auto is = [&](const char* p) { return std::strncmp(s, p, std::strlen(p)) == 0; };
  if (is("23505")) return SQLERR_DUPLICATE;
  if (is("23")) return SQLERR_CONSTRAINT;
  if (is("40001")) return SQLERR_SERIALIZE;
  if (is("40P01") || is("55P03") || is("57014")) return SQLERR_LOCKED;
  if (is("42") || is("34000") || is("26000")) return SQLERR_SYNTAX;
  if (is("22")) return SQLERR_HOSTVAR;
  if (is("08") || is("28") || is("3D000") || is("57P")) return SQLERR_CONNECT;
  if (is("53200")) return SQLERR_NOMEM;
  if (is("53") || is("58") || is("XX")) return SQLERR_IO;
  if (is("25006")) return SQLERR_READONLY;
  return SQLERR_BACKEND;
}

void SetConnError(t_BackendError* error, PGconn* conn, std::int32_t number) {
  *error = t_BackendError{number, 0, -1, conn != nullptr ? PQerrorMessage(conn) : "out of memory"};
  while (!error->message.empty() && error->message.back() == '\n') error->message.pop_back();
}

// Connects with the settings every session needs.
PGconn* Connect(const std::string& conninfo, const char* dbname, t_BackendError* error, bool readOnly = false) {
  t_PgParams params;
  if (!pg_ConnectParams(conninfo, dbname, &params, error)) return nullptr;
  std::vector<const char*> keys, values;
  for (std::size_t i = 0; i < params.keys.size(); ++i) {
    keys.push_back(params.keys[i].c_str());
    values.push_back(params.values[i].c_str());
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  // The database name as it stands: never read as a connection string.
  PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 0);
  if (conn == nullptr || PQstatus(conn) != CONNECTION_OK) {
    SetConnError(error, conn, SQLERR_CONNECT);
    PQfinish(conn);
    return nullptr;
  }
  // The server's notices (an implicit index, a cascade) are no errors: not on stderr.
  PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
  Result r = Wrap(PQexec(conn, readOnly ? "SET DateStyle TO ISO, YMD; SET IntervalStyle TO postgres; SET extra_float_digits "
                                          "TO 1; SET default_transaction_read_only TO on"
                                        : "SET DateStyle TO ISO, YMD; SET IntervalStyle TO postgres; SET extra_float_digits "
                                          "TO 1"));
  if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
    SetConnError(error, conn, SQLERR_CONNECT);
    PQfinish(conn);
    return nullptr;
  }
  return conn;
}

// ---------------------------------------------------------------------------
// Sessions

class Session;

struct Shared {
  std::string conninfo;
  bool readOnly = false;
  int timeoutMs = 10000;
  std::vector<Session*> sessions;
  PGconn* monitor = nullptr;  // asks the server who blocks whom; opened at the first need
  PGconn* spare = nullptr;    // the connection of the open, for the first session
  std::map<std::pair<Oid, int>, std::string> columnTypes;  // type name of a table column
  ~Shared() {
    PQfinish(monitor);
    PQfinish(spare);
  }
  PGconn* Monitor() {
    if (monitor == nullptr) {
      t_BackendError ignored;
      monitor = Connect(conninfo, nullptr, &ignored);
    }
    return monitor;
  }
  // The type name of a table's column as declared (a domain keeps its name).
  const std::string& ColumnTypeName(Oid table, int column);
};

// Every session of the process, of every database. Never destroyed:
// sessions still open at exit close while the client's own state is
// destroyed, which may come after this function's statics.
std::vector<Session*>& AllSessions() {
  static auto* sessions = new std::vector<Session*>;
  return *sessions;
}

class Statement;

class Session final : public c_SqlSession {
 public:
  Session(std::shared_ptr<Shared> shared, PGconn* conn) : m_shared(std::move(shared)), m_conn(conn) {
    m_shared->sessions.push_back(this);
    AllSessions().push_back(this);
    m_pid = PQbackendPID(m_conn);
  }
  ~Session() override {
    std::erase(m_shared->sessions, this);
    std::erase(AllSessions(), this);
    PQfinish(m_conn);
  }
  std::unique_ptr<c_SqlStatement> Prepare(const std::string& text) override;
  bool Exec(const char* text) override;
  bool Begin(int level) override;
  bool Commit() override;
  bool Abort() override;
  bool InTransaction() override { return ServerTransaction() || m_lost; }
  std::unique_ptr<c_SqlStatement> DeclareCursor(const std::string& name, const std::string& text) override;
  const t_BackendError& Error() const override { return m_error; }
  bool Queues() const override { return true; }
  bool QueueText(const std::string& text) override;
  bool Sync() override;

  // Sends one change (a PQsend... call) into the pipeline without waiting.
  bool Queue(const std::function<int(PGconn*)>& send);
  int Queued() const { return m_queued; }

  // Sends the commands (each queues one with PQsend...) in one round trip and
  // returns the last result of each. Inside a transaction a savepoint marks
  // the state before them, and a failure rolls back to it, so that the
  // transaction goes on as it was. Commands that change nothing (`reads`:
  // preparing, plain queries) leave the savepoint as it stands; after others
  // it is made anew. False with the error set.
  bool Round(const std::vector<std::function<int(PGconn*)>>& commands, std::vector<Result>* results,
             bool reads = false);
  bool ServerTransaction() const { return PQtransactionStatus(m_conn) != PQTRANS_IDLE; }
  bool Usable();
  PGconn* Conn() { return m_conn; }
  Shared& Db() { return *m_shared; }
  std::string NewName(const char* prefix) { return prefix + std::to_string(++m_names); }
  void Fail(std::int32_t number, const std::string& message) { m_error = t_BackendError{number, 0, -1, message}; }
  // A transaction of this session's own for a cursor opened outside one; it
  // ends with the cursor.
  bool m_implicit = false;

 private:
  bool Simple(const char* text);
  // Sends the commands behind what is queued, then the sync, and reads every
  // answer up to it; the pipeline is closed afterwards. `all` gets the last
  // result of each queued change and command; *failed the index of the first
  // that failed (its error set), or npos. False when the connection failed.
  bool Pipeline(const std::vector<std::function<int(PGconn*)>>& commands, std::vector<Result>* all,
                std::size_t* failed);
  // The transaction is lost by a failed queued change: `e` is its error.
  void Lose(const t_BackendError& e);
  bool ApplyTimeout();
  bool PrepareSavepoints();
  bool Wait();
  bool BlockedByOwnSession();
  void ReleaseWriter();
  void ResultError(const PGresult* r);

  std::shared_ptr<Shared> m_shared;
  PGconn* m_conn;
  int m_pid = 0;
  t_BackendError m_error;
  int m_timeoutMs = -1;     // lock_timeout set on the server, -1 unknown
  bool m_writer = false;    // holds the writer lock
  bool m_lost = false;      // a failed statement could not be undone: only Abort is left
  t_BackendError m_lostError;  // why m_lost, when a queued change failed
  int m_queued = 0;         // changes sent into the open pipeline whose answers are unread
  bool m_marked = false;    // the savepoint kx_statement holds the transaction's present state
  bool m_ownBlock = false;  // the statement was cancelled: another session of ours holds its lock
  bool m_savepoints = false;  // the savepoint's two commands are prepared on the server
  int m_names = 0;
};

void Session::ResultError(const PGresult* r) {
  const char* state = r != nullptr ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  const char* position = r != nullptr ? PQresultErrorField(r, PG_DIAG_STATEMENT_POSITION) : nullptr;
  const char* text = r != nullptr ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  if (state == nullptr) {
    SetConnError(&m_error, m_conn, PQstatus(m_conn) == CONNECTION_OK ? SQLERR_BACKEND : SQLERR_CONNECT);
    return;
  }
  m_error.number = MapState(state);
  m_error.code = PackState(state);
  m_error.offset = position != nullptr ? std::atoi(position) - 1 : -1;
  m_error.message = std::string(state) + ": " + (text != nullptr ? text : "");
  if (m_ownBlock && m_error.number == SQLERR_LOCKED)
    m_error.message = "lock held by another transaction of this program";
}

bool Session::Usable() {
  if (PQstatus(m_conn) != CONNECTION_OK) {
    Fail(SQLERR_CONNECT, "connection to the database server lost");
    return false;
  }
  if (m_lost) {
    if (m_lostError.number != 0) m_error = m_lostError;
    else Fail(SQLERR_SERIALIZE, "the transaction was rolled back by the server: abort it");
    return false;
  }
  return true;
}

bool Session::BlockedByOwnSession() {
  if (AllSessions().size() < 2) return false;
  PGconn* monitor = m_shared->Monitor();
  if (monitor == nullptr) return false;
  std::string query = "SELECT pg_blocking_pids(" + std::to_string(m_pid) + ")";
  Result r = Wrap(PQexec(monitor, query.c_str()));
  if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1) return false;
  const char* p = PQgetvalue(r.get(), 0, 0);  // "{12,34}"
  while (*p != '\0') {
    if (*p < '0' || *p > '9') {
      ++p;
      continue;
    }
    char* end = nullptr;
    long pid = std::strtol(p, &end, 10);
    p = end;
    for (Session* s : AllSessions())
      if (s != this && s->m_pid == pid) return true;
  }
  return false;
}

bool Session::Wait() {
  auto start = std::chrono::steady_clock::now();
  auto nextCheck = start + std::chrono::milliseconds(50);
  bool cancelled = false;
  while (PQisBusy(m_conn)) {
    pollfd fd{PQsocket(m_conn), POLLIN, 0};
    int n = poll(&fd, 1, 50);
    if (n < 0 && errno != EINTR) return false;
    if (n > 0 && PQconsumeInput(m_conn) == 0) return false;
    if (n == 0 && !cancelled && std::chrono::steady_clock::now() >= nextCheck) {
      nextCheck = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
      if (BlockedByOwnSession()) {
        m_ownBlock = cancelled = true;
        PGcancel* cancel = PQgetCancel(m_conn);
        char buf[256];
        if (cancel != nullptr) PQcancel(cancel, buf, sizeof buf);
        PQfreeCancel(cancel);
      }
    }
  }
  return true;
}

bool Session::ApplyTimeout() {
  if (m_timeoutMs == m_shared->timeoutMs) return true;
  // 0 means no wait: the server's 0 would mean no limit.
  std::string text = "SET lock_timeout = " + std::to_string(std::max(1, m_shared->timeoutMs));
  Result r = Wrap(PQexec(m_conn, text.c_str()));
  if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
    ResultError(r.get());
    return false;
  }
  // A SET inside a transaction ends with it: set again after the transaction.
  m_timeoutMs = ServerTransaction() ? -1 : m_shared->timeoutMs;
  return true;
}

// The savepoint's commands run in every round trip of a writing transaction:
// prepared once per session, they are not parsed again each time (prepared
// statements outlive the transactions).
bool Session::PrepareSavepoints() {
  if (m_savepoints) return true;
  for (const auto& [name, text] : {std::pair{kSavepoint, "SAVEPOINT kx_statement"},
                                   std::pair{kRelease, "RELEASE SAVEPOINT kx_statement"}}) {
    Result r = Wrap(PQprepare(m_conn, name, text, 0, nullptr));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
      ResultError(r.get());
      // A failure inside the transaction has aborted it: only Abort is left.
      m_lost = PQtransactionStatus(m_conn) == PQTRANS_INERROR;
      return false;
    }
  }
  m_savepoints = true;
  return true;
}

bool Session::Pipeline(const std::vector<std::function<int(PGconn*)>>& commands, std::vector<Result>* all,
                       std::size_t* failed) {
  all->clear();
  *failed = std::string::npos;
  const std::size_t queued = static_cast<std::size_t>(m_queued);
  m_queued = 0;
  if (queued == 0 && PQenterPipelineMode(m_conn) == 0) {
    SetConnError(&m_error, m_conn, SQLERR_BACKEND);
    return false;
  }
  bool sent = true;
  for (const auto& command : commands) sent = sent && command(m_conn) != 0;
  sent = sent && PQpipelineSync(m_conn) != 0;
  if (!sent) {
    SetConnError(&m_error, m_conn, SQLERR_CONNECT);
    return false;
  }
  // Each command's results end in a null; the sync ends the pipeline.
  const std::size_t expected = queued + commands.size();
  bool ok = true;
  for (std::size_t i = 0; ok && i < expected; ++i) {
    Result last = Wrap(nullptr);
    for (;;) {
      if (!Wait()) {
        ok = false;
        break;
      }
      PGresult* r = PQgetResult(m_conn);
      if (r == nullptr) break;
      if (PQresultStatus(r) == PGRES_FATAL_ERROR && *failed == std::string::npos) {
        *failed = i;
        ResultError(r);
      }
      last = Wrap(r);
    }
    all->push_back(std::move(last));
  }
  while (ok) {  // up to the sync
    if (!Wait()) {
      ok = false;
      break;
    }
    Result r = Wrap(PQgetResult(m_conn));
    if (r == nullptr) continue;
    if (PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC) break;
  }
  if (!ok) {
    SetConnError(&m_error, m_conn, SQLERR_CONNECT);
    return false;
  }
  PQexitPipelineMode(m_conn);
  return true;
}

void Session::Lose(const t_BackendError& e) {
  if (m_lost && m_lostError.number != 0) {  // the first failure stays the reason
    m_error = m_lostError;
    return;
  }
  m_lost = true;
  m_marked = false;
  m_lostError = e;
  m_lostError.offset = -1;  // a position in the queued text, not in the caller's present one
  if (m_lostError.message.rfind("queued change: ", 0) != 0) m_lostError.message = "queued change: " + e.message;
  m_error = m_lostError;
}

bool Session::Round(const std::vector<std::function<int(PGconn*)>>& commands, std::vector<Result>* results,
                    bool reads) {
  results->clear();
  if (!Usable()) return false;
  // A changed time-out is set outside the pipeline.
  if (m_queued > 0 && m_timeoutMs != m_shared->timeoutMs && !Sync()) return false;
  const std::size_t queued = static_cast<std::size_t>(m_queued);
  if (queued == 0 && !ApplyTimeout()) return false;
  const bool guard = ServerTransaction();
  if (guard && !PrepareSavepoints()) return false;
  m_ownBlock = false;
  auto send = [](const char* name) {
    return [name](PGconn* c) { return PQsendQueryPrepared(c, name, 0, nullptr, nullptr, nullptr, 0); };
  };
  // The savepoint marks the transaction's state before these commands: made
  // now unless one stands already; renewed after commands that change data.
  const std::size_t before = guard && !m_marked ? 1 : 0;
  std::vector<std::function<int(PGconn*)>> all;
  if (before != 0) all.push_back(send(kSavepoint));
  all.insert(all.end(), commands.begin(), commands.end());
  if (guard && !reads) {
    all.push_back(send(kRelease));
    all.push_back(send(kSavepoint));
  }
  std::vector<Result> answers;
  std::size_t failed = std::string::npos;
  if (!Pipeline(all, &answers, &failed)) {
    if (queued > 0) Lose(m_error);
    return false;
  }
  if (failed < queued) {
    Lose(m_error);
    return false;
  }
  if (failed != std::string::npos) {
    // Back to the state before the commands; the savepoint stays.
    if (guard && PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
      Result r = Wrap(PQexec(m_conn, "ROLLBACK TO SAVEPOINT kx_statement"));
      if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) m_lost = true;
    }
    m_marked = guard && !m_lost;
    return false;
  }
  m_marked = guard;
  for (std::size_t i = queued + before; i < queued + before + commands.size(); ++i)
    results->push_back(std::move(answers[i]));
  return true;
}

bool Session::Queue(const std::function<int(PGconn*)>& send) {
  if (!Usable()) return false;
  if (m_queued == 0) {
    // What a round trip would do first, done before the pipeline opens.
    if (!ApplyTimeout() || !PrepareSavepoints()) return false;
    if (PQenterPipelineMode(m_conn) == 0) {
      SetConnError(&m_error, m_conn, SQLERR_BACKEND);
      return false;
    }
  }
  const bool sent = send(m_conn) != 0;
  if (sent) ++m_queued;
  // Flushed at once, so that the server works while the program goes on.
  if (!sent || PQflush(m_conn) != 0) {
    SetConnError(&m_error, m_conn, PQstatus(m_conn) == CONNECTION_OK ? SQLERR_BACKEND : SQLERR_CONNECT);
    Lose(m_error);
    return false;
  }
  m_marked = false;
  return m_queued < kQueueLimit || Sync();
}

bool Session::QueueText(const std::string& text) {
  return Queue([&text](PGconn* c) { return PQsendQueryParams(c, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0); });
}

bool Session::Sync() {
  if (m_queued > 0) {
    std::vector<Result> answers;
    std::size_t failed = std::string::npos;
    if (!Pipeline({}, &answers, &failed) || failed != std::string::npos) Lose(m_error);
  }
  return Usable();
}

bool Session::Simple(const char* text) {
  std::vector<Result> results;
  return Round({[text](PGconn* c) { return PQsendQueryParams(c, text, 0, nullptr, nullptr, nullptr, nullptr, 0); }},
               &results);
}

bool Session::Exec(const char* text) { return Simple(text); }

void Session::ReleaseWriter() {
  if (!m_writer) return;
  Result r = Wrap(PQexec(m_conn, ("SELECT pg_advisory_unlock(" + std::to_string(kWriterLock) + ")").c_str()));
  m_writer = false;
}

bool Session::Begin(int level) {
  if (!Usable()) return false;
  if (level >= 3) {
    bool ours = false;
    for (Session* other : AllSessions())
      ours = ours || (other != this && other->m_writer && other->m_shared->conninfo == m_shared->conninfo);
    if (!ours) {
      // A round trip of its own: the begin's snapshot must come after the
      // lock (a pipeline would run both in one implicit transaction).
      if (!Simple(("SELECT pg_advisory_lock(" + std::to_string(kWriterLock) + ")").c_str())) return false;
      m_writer = true;
    }
  }
  if (!Simple("BEGIN ISOLATION LEVEL REPEATABLE READ")) {
    ReleaseWriter();
    return false;
  }
  return true;
}

bool Session::Commit() {
  // A queued change that failed fails the commit and leaves the transaction
  // to Abort.
  if (!Usable() || !Sync()) return false;
  m_marked = false;
  // The writer lock goes in the same round trip, unless the COMMIT fails
  // (the pipeline then skips it: released below).
  const std::string unlock = "SELECT pg_advisory_unlock(" + std::to_string(kWriterLock) + ")";
  std::vector<std::function<int(PGconn*)>> commands = {
      [](PGconn* c) { return PQsendQueryParams(c, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0); }};
  if (m_writer)
    commands.push_back(
        [&unlock](PGconn* c) { return PQsendQueryParams(c, unlock.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0); });
  std::vector<Result> answers;
  std::size_t failed = std::string::npos;
  bool ok = Pipeline(commands, &answers, &failed) && failed != 0;
  if (ok && std::strcmp(PQcmdStatus(answers[0].get()), "ROLLBACK") == 0) {
    ok = false;
    Fail(SQLERR_ROLLED_BACK, "the transaction was rolled back by the server");
  }
  if (m_writer && answers.size() == 2 && failed == std::string::npos) m_writer = false;
  // A failed COMMIT ends the server's transaction: ended for the client too.
  if (!ok && !ServerTransaction()) {
    m_lost = false;
    m_lostError = {};
    if (m_error.number != SQLERR_SERIALIZE && m_error.number != SQLERR_LOCKED) {
      m_error.number = SQLERR_ROLLED_BACK;
      m_error.message = "commit failed, transaction rolled back: " + m_error.message;
    }
  }
  if (!ServerTransaction()) ReleaseWriter();
  return ok;
}

bool Session::Abort() {
  // What is queued is answered first (the pipeline must close); its outcome
  // no longer matters.
  (void)Sync();
  m_lost = false;
  m_lostError = {};
  m_marked = false;
  m_implicit = false;
  bool ok = true;
  if (ServerTransaction()) {
    Result r = Wrap(PQexec(m_conn, "ROLLBACK"));
    ok = PQresultStatus(r.get()) == PGRES_COMMAND_OK;
    if (!ok) ResultError(r.get());
  }
  ReleaseWriter();
  return ok;
}

// ---------------------------------------------------------------------------
// Statements

// Converts a timestamp or date text of the server into the client's form.
std::string DateText(const char* text, Oid type) {
  t_DateTime dt;
  std::uint32_t range = type == OID_DATE ? DT_RANGE_YYDD : DT_RANGE_YYMS;
  if (!sqlt_DtFromText(text, range, &dt)) return text;
  return sqlt_DtToText(dt);
}

std::string Unhex(const char* text) {
  std::string out;
  if (text[0] != '\\' || text[1] != 'x') return text;
  auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  for (const char* p = text + 2; p[0] != '\0' && p[1] != '\0'; p += 2)
    out.push_back(static_cast<char>(digit(p[0]) << 4 | digit(p[1])));
  return out;
}

// True for a SELECT that neither changes data nor locks rows (the dialect's
// functions change nothing).
bool PlainQuery(const std::string& text) {
  std::string upper;
  for (char c : text) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  const std::size_t start = upper.find_first_not_of(" \t\r\n(");
  if (start == std::string::npos || upper.compare(start, 7, "SELECT ") != 0) return false;
  for (const char* locking : {" FOR UPDATE", " FOR SHARE", " FOR NO KEY", " FOR KEY SHARE", " INTO ", "NEXTVAL",
                              "SETVAL", "PG_ADVISORY"})
    if (upper.find(locking) != std::string::npos) return false;
  return true;
}

class Statement final : public c_SqlStatement {
 public:
  // A prepared statement, or a cursor (FOR UPDATE) of the given name.
  Statement(Session* session, std::string prepared, Result description, std::string cursor, std::string text)
      : m_session(session), m_prepared(std::move(prepared)), m_description(std::move(description)),
        m_cursor(std::move(cursor)), m_text(std::move(text)) {
    int n = 0;
    if (m_description != nullptr) {
      n = PQnparams(m_description.get());
      m_cells.resize(static_cast<std::size_t>(PQnfields(m_description.get())));
    }
    m_query = m_cursor.empty() && PlainQuery(m_text);
    m_values.resize(static_cast<std::size_t>(n));
    m_null.assign(static_cast<std::size_t>(n), true);
    m_lengths.assign(static_cast<std::size_t>(n), 0);
    m_formats.assign(static_cast<std::size_t>(n), 0);
  }
  ~Statement() override {
    Reset();
    if (m_session->Queued() > 0) (void)m_session->Sync();  // no deallocation while the pipeline is open
    if (PQstatus(m_session->Conn()) == CONNECTION_OK && PQtransactionStatus(m_session->Conn()) != PQTRANS_INERROR) {
      Result r = Wrap(PQexec(m_session->Conn(), ("DEALLOCATE " + m_prepared).c_str()));
    }
  }
  bool Bind(int index, const t_SqlValue& value) override;
  int Step() override;
  void Reset() override;
  int ColumnCount() override { return static_cast<int>(m_cells.size()); }
  t_SqlValue Value(int column) override;
  SqlColumnType ColumnType(int column) override;
  const char* ColumnName(int column) override;
  int ColumnScale(int column) override;
  std::uint32_t ColumnRange(int column) override;
  std::int64_t Changes() override { return m_changes; }
  bool Queue() override;

 private:
  Oid Type(int column) const { return PQftype(m_description.get(), column); }

  Session* m_session;
  std::string m_prepared;
  Result m_description;
  std::string m_cursor;  // cursor name; empty for a prepared statement
  std::string m_text;
  bool m_declared = false;
  std::vector<std::string> m_values;
  std::vector<bool> m_null;
  std::vector<int> m_lengths;
  std::vector<int> m_formats;
  Result m_result = Wrap(nullptr);
  int m_row = -1;
  std::int64_t m_changes = 0;
  std::vector<std::string> m_cells;  // converted values of the current row
  std::vector<std::string> m_names;
  bool m_query = false;  // a plain query: changes nothing, locks no row
};

bool Statement::Bind(int index, const t_SqlValue& value) {
  if (index < 0 || index >= static_cast<int>(m_values.size())) {
    m_session->Fail(SQLERR_HOSTVAR, "host value without a marker in the text");
    return false;
  }
  auto i = static_cast<std::size_t>(index);
  std::string& v = m_values[i];
  m_null[i] = value.kind == t_SqlValue::Null;
  m_formats[i] = 0;
  char buf[40];
  switch (value.kind) {
    case t_SqlValue::Null: v.clear(); break;
    case t_SqlValue::Int: v = std::to_string(value.i); break;
    case t_SqlValue::Real:
      std::snprintf(buf, sizeof buf, "%.17g", value.d);
      v = buf;
      break;
    case t_SqlValue::Numeric: v = sqlt_NumericToText(value.num); break;
    case t_SqlValue::Text: v.assign(value.bytes.data(), strnlen(value.bytes.data(), value.bytes.size())); break;
    case t_SqlValue::Blob:
      v.assign(value.bytes);
      m_formats[i] = 1;
      break;
    case t_SqlValue::BadText:
      m_session->Fail(SQLERR_HOSTVAR, "text value the database cannot hold");
      return false;
  }
  m_lengths[i] = static_cast<int>(v.size());
  return true;
}

bool Statement::Queue() {
  std::vector<const char*> values(m_values.size());
  for (std::size_t i = 0; i < m_values.size(); ++i) values[i] = m_null[i] ? nullptr : m_values[i].c_str();
  return m_session->Queue([&](PGconn* c) {
    return PQsendQueryPrepared(c, m_prepared.c_str(), static_cast<int>(values.size()), values.data(),
                               m_lengths.data(), m_formats.data(), 0);
  });
}

int Statement::Step() {
  std::vector<const char*> values(m_values.size());
  for (std::size_t i = 0; i < m_values.size(); ++i) values[i] = m_null[i] ? nullptr : m_values[i].c_str();
  const int n = static_cast<int>(values.size());
  std::vector<Result> results;
  if (!m_cursor.empty()) {
    // FOR UPDATE: the server's cursor, a row a fetch, so that WHERE CURRENT
    // OF meets the row fetched last.
    if (!m_declared) {
      if (!m_session->ServerTransaction()) {
        if (!m_session->Exec("BEGIN ISOLATION LEVEL REPEATABLE READ")) return -1;
        m_session->m_implicit = true;
      }
      std::string declare = "DECLARE " + m_cursor + " NO SCROLL CURSOR FOR " + m_text;
      if (!m_session->Round({[&](PGconn* c) {
                              return PQsendQueryParams(c, declare.c_str(), n, nullptr, values.data(), m_lengths.data(),
                                                       m_formats.data(), 0);
                            }},
                            &results))
        return -1;
      m_declared = true;
    }
    std::string fetch = "FETCH NEXT FROM " + m_cursor;
    if (!m_session->Round({[&](PGconn* c) {
                            return PQsendQueryParams(c, fetch.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
                          }},
                          &results))
      return -1;
    m_result = std::move(results[0]);
    m_row = 0;
    return PQntuples(m_result.get()) > 0 ? 1 : 0;
  }
  if (m_result == nullptr) {
    if (!m_session->Round({[&](PGconn* c) {
                            return PQsendQueryPrepared(c, m_prepared.c_str(), n, values.data(), m_lengths.data(),
                                                       m_formats.data(), 0);
                          }},
                          &results, m_query))
      return -1;
    m_result = std::move(results[0]);
    const char* tuples = PQcmdTuples(m_result.get());
    m_changes = *tuples != '\0' ? std::atoll(tuples) : 0;
    m_row = 0;
  } else {
    ++m_row;
  }
  return m_row < PQntuples(m_result.get()) ? 1 : 0;
}

void Statement::Reset() {
  m_result.reset();
  m_row = -1;
  if (!m_declared) return;
  m_declared = false;
  if (m_session->ServerTransaction()) {
    std::string close = "CLOSE " + m_cursor;
    m_session->Exec(close.c_str());
  }
  if (m_session->m_implicit) {
    m_session->m_implicit = false;
    m_session->Commit();
  }
}

t_SqlValue Statement::Value(int column) {
  t_SqlValue v;
  if (m_result == nullptr || m_row < 0 || m_row >= PQntuples(m_result.get()) || column < 0 ||
      column >= PQnfields(m_result.get()) || PQgetisnull(m_result.get(), m_row, column))
    return v;
  const char* text = PQgetvalue(m_result.get(), m_row, column);
  std::string& cell = m_cells[static_cast<std::size_t>(column)];
  char* end = nullptr;
  switch (PQftype(m_result.get(), column)) {
    case OID_BOOL:
      v.kind = t_SqlValue::Int;
      v.i = text[0] == 't' ? 1 : 0;
      return v;
    case OID_INT2:
    case OID_INT4:
    case OID_INT8:
    case OID_OID:
      v.kind = t_SqlValue::Int;
      v.i = std::strtoll(text, nullptr, 10);
      return v;
    case OID_NUMERIC:
      // As SQLite holds it: whole numbers as integers, others as doubles.
      if (std::strchr(text, '.') == nullptr) {
        errno = 0;
        v.i = std::strtoll(text, &end, 10);
        if (errno == 0 && *end == '\0') {
          v.kind = t_SqlValue::Int;
          return v;
        }
      }
      [[fallthrough]];
    case OID_FLOAT4:
    case OID_FLOAT8:
      v.kind = t_SqlValue::Real;
      v.d = std::strtod(text, nullptr);
      return v;
    case OID_DATE:
    case OID_TIMESTAMP:
      cell = DateText(text, PQftype(m_result.get(), column));
      v.kind = t_SqlValue::Text;
      break;
    case OID_BYTEA:
      cell = Unhex(text);
      v.kind = t_SqlValue::Blob;
      break;
    default:
      cell.assign(text, static_cast<std::size_t>(PQgetlength(m_result.get(), m_row, column)));
      v.kind = t_SqlValue::Text;
      break;
  }
  v.bytes = cell;
  return v;
}

const std::string& Shared::ColumnTypeName(Oid table, int column) {
  auto key = std::make_pair(table, column);
  auto it = columnTypes.find(key);
  if (it != columnTypes.end()) return it->second;
  std::string name;
  if (PGconn* m = Monitor()) {
    std::string q = "SELECT t.typname FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid WHERE a.attrelid = " +
                    std::to_string(table) + " AND a.attnum = " + std::to_string(column);
    Result r = Wrap(PQexec(m, q.c_str()));
    if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 1) name = PQgetvalue(r.get(), 0, 0);
  }
  return columnTypes.emplace(key, name).first->second;
}

SqlColumnType Statement::ColumnType(int column) {
  if (m_description == nullptr || column < 0 || column >= PQnfields(m_description.get()))
    return static_cast<SqlColumnType>(0);
  const PGresult* d = m_description.get();
  // The domains of the dialect's types show as their base types: a table
  // column's declared type tells them apart; CAST(x AS TINYINT) names its
  // column after the domain.
  auto declared = [&]() -> std::string {
    Oid table = PQftable(d, column);
    if (table != InvalidOid) return m_session->Db().ColumnTypeName(table, PQftablecol(d, column));
    return PQfname(d, column);
  };
  switch (Type(column)) {
    case OID_INT2: return declared() == "kx_tinyint" ? CT_TINYINT : CT_SMALLINT;
    case OID_INT4:
    case OID_INT8: return CT_INTEGER;
    case OID_NUMERIC: return CT_NUMERIC;
    case OID_FLOAT8: return CT_DOUBLE;
    case OID_FLOAT4: return CT_FLOAT;
    case OID_DATE:
    case OID_TIMESTAMP: return CT_DATETIME;
    case OID_BIT:
    case OID_VARBIT: return CT_BITS;
    case OID_BYTEA: return CT_BLOB;
    case OID_BOOL: return CT_BOOL;
    case OID_TEXT: return declared() == "kx_varchar" ? CT_VARCHAR : CT_CHAR;
    default: return CT_CHAR;
  }
}

const char* Statement::ColumnName(int column) {
  if (m_description == nullptr || column < 0 || column >= PQnfields(m_description.get())) return nullptr;
  // The server folds unquoted names to lower case; the program writes them in capitals.
  if (m_names.empty()) {
    for (int i = 0; i < PQnfields(m_description.get()); ++i) {
      std::string name = PQfname(m_description.get(), i);
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      m_names.push_back(name);
    }
  }
  return m_names[static_cast<std::size_t>(column)].c_str();
}

int Statement::ColumnScale(int column) {
  if (m_description == nullptr || Type(column) != OID_NUMERIC) return 0;
  int mod = PQfmod(m_description.get(), column);
  return mod >= 4 ? (mod - 4) & 0xFFFF : 0;
}

std::uint32_t Statement::ColumnRange(int column) {
  if (m_description == nullptr) return 0;
  if (Type(column) == OID_DATE) return DT_RANGE_YYDD;
  if (Type(column) == OID_TIMESTAMP) return DT_RANGE_YYMS;
  return 0;
}

std::unique_ptr<c_SqlStatement> Session::Prepare(const std::string& text) {
  // LOCK TABLE belongs in a transaction; outside one it only checks the table,
  // as a lock of a single statement would end at once.
  std::string run = text;
  if (text.rfind("LOCK TABLE ", 0) == 0 && !ServerTransaction()) {
    std::size_t end = text.find(' ', 11);
    run = "SELECT 1 FROM " + text.substr(11, end - 11) + " WHERE false";
  }
  std::string name = NewName("kx_s");
  std::vector<Result> results;
  if (!Round({[&](PGconn* c) { return PQsendPrepare(c, name.c_str(), run.c_str(), 0, nullptr); },
              [&](PGconn* c) { return PQsendDescribePrepared(c, name.c_str()); }},
             &results, true))
    return nullptr;
  return std::make_unique<Statement>(this, name, std::move(results[1]), "", run);
}

std::unique_ptr<c_SqlStatement> Session::DeclareCursor(const std::string& name, const std::string& text) {
  // Prepared too, for the description of its columns and host values.
  std::string prepared = NewName("kx_s");
  std::vector<Result> results;
  if (!Round({[&](PGconn* c) { return PQsendPrepare(c, prepared.c_str(), text.c_str(), 0, nullptr); },
              [&](PGconn* c) { return PQsendDescribePrepared(c, prepared.c_str()); }},
             &results, true))
    return nullptr;
  return std::make_unique<Statement>(this, prepared, std::move(results[1]), name, text);
}

class Database final : public c_SqlDatabase {
 public:
  explicit Database(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
  SqlDialect Dialect() const override { return SqlDialect::PostgreSQL; }
  std::unique_ptr<c_SqlSession> NewSession(t_BackendError* error) override {
    PGconn* conn = m_shared->spare;
    m_shared->spare = nullptr;
    if (conn == nullptr) conn = Connect(m_shared->conninfo, nullptr, error, m_shared->readOnly);
    if (conn == nullptr) return nullptr;
    return std::make_unique<Session>(m_shared, conn);
  }
  void SetTimeout(int milliseconds) override { m_shared->timeoutMs = milliseconds; }
  bool Utf8Texts() const override { return true; }
  // The server checkpoints on its own; a commit returns once its log is flushed.
  bool Checkpoint(t_BackendError*) override { return true; }

 private:
  std::shared_ptr<Shared> m_shared;
};

bool RunScript(PGconn* conn, const char* text, t_BackendError* error) {
  Result r = Wrap(PQexec(conn, text));
  if (PQresultStatus(r.get()) == PGRES_COMMAND_OK || PQresultStatus(r.get()) == PGRES_TUPLES_OK) return true;
  const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
  *error = t_BackendError{SQLERR_CONNECT, state != nullptr ? PackState(state) : 0, -1, PQerrorMessage(conn)};
  while (!error->message.empty() && error->message.back() == '\n') error->message.pop_back();
  return false;
}

// True when the current schema still holds a text column of the type the
// padded conversion replaces. A look into the catalogue costs a fraction of
// the conversion's scan of every column, which an ordinary open then skips;
// when the look fails the conversion runs and reports what failed.
bool HasVaryingTexts(PGconn* conn) {
  Result r = Wrap(PQexec(conn,
                         "SELECT EXISTS (SELECT 1 FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                         "WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind IN ('r', 'p') "
                         "AND a.attnum > 0 AND NOT a.attisdropped AND a.atttypid = 'varchar'::regtype)"));
  return PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQgetvalue(r.get(), 0, 0)[0] == 't';
}

bool HasControl(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// The value of a keyword in the arrays; empty when it is not there.
std::string ParamValue(const t_PgParams& params, const char* key) {
  for (std::size_t i = 0; i < params.keys.size(); ++i)
    if (params.keys[i] == key) return params.values[i];
  return "";
}

}  // namespace

bool pg_ConnectParams(const std::string& conninfo, const char* dbname, t_PgParams* params, t_BackendError* error) {
  params->keys.clear();
  params->values.clear();
  auto refuse = [&](const std::string& why) {
    *error = t_BackendError{SQLERR_CONNECT, 0, -1, why};
    return false;
  };
  // A line break, vertical tab or form feed separates keywords as a blank
  // does: refused before libpq reads the string, so that a value taken from
  // an INI file cannot start a keyword of its own.
  if (HasControl(conninfo)) return refuse("a PostgreSQL location holds a control character");
  char* message = nullptr;
  PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &message);
  if (options == nullptr) {
    std::string why = std::string("bad PostgreSQL location: ") + (message != nullptr ? message : "out of memory");
    PQfreemem(message);
    while (!why.empty() && why.back() == '\n') why.pop_back();
    return refuse(why);
  }
  std::string why;
  for (PQconninfoOption* o = options; why.empty() && o->keyword != nullptr; ++o) {
    if (o->val == nullptr) continue;
    const std::string key = o->keyword;
    std::string value = cp1252_ToUtf8(o->val);
    if (HasControl(value))
      why = "a PostgreSQL location holds a control character in " + key;
    else if (key == "password" && !value.empty())
      why = "a PostgreSQL location holds no password (password file or PGPASSWORD)";
    else if (key != "client_encoding" && key != "application_name" && (key != "dbname" || dbname == nullptr)) {
      params->keys.push_back(key);
      params->values.push_back(std::move(value));
    }  // else the session's own, below
  }
  PQconninfoFree(options);
  if (!why.empty()) {
    params->keys.clear();
    params->values.clear();
    return refuse(why);
  }
  if (dbname != nullptr) {
    params->keys.emplace_back("dbname");
    params->values.emplace_back(dbname);
  }
  params->keys.insert(params->keys.end(), {"client_encoding", "application_name"});
  params->values.insert(params->values.end(), {"UTF8", "kx"});
  return true;
}

std::unique_ptr<c_SqlDatabase> pg_OpenDatabase(const std::string& conninfo, bool readOnly, t_BackendError* error) {
  PGconn* conn = Connect(conninfo, nullptr, error, readOnly);
  if (conn == nullptr) return nullptr;
  // A database that the server's administrator made: the dialect's objects now.
  Result r = Wrap(PQexec(conn, "SELECT to_regtype('kx_varchar') IS NULL"));
  bool ok = PQresultStatus(r.get()) == PGRES_TUPLES_OK;
  if (ok && PQgetvalue(r.get(), 0, 0)[0] == 't') ok = RunScript(conn, kObjects, error);
  else if (!ok) SetConnError(error, conn, SQLERR_CONNECT);
  if (ok && !readOnly && HasVaryingTexts(conn)) ok = RunScript(conn, kPaddedTexts, error);
  if (!ok) {
    PQfinish(conn);
    return nullptr;
  }
  auto shared = std::make_shared<Shared>();
  shared->conninfo = conninfo;
  shared->readOnly = readOnly;
  shared->spare = conn;
  return std::make_unique<Database>(shared);
}

bool pg_CreateDatabase(const std::string& conninfo, t_BackendError* error) {
  t_PgParams params;
  if (!pg_ConnectParams(conninfo, nullptr, &params, error)) return false;
  const std::string name = ParamValue(params, "dbname");
  if (name.empty()) {
    *error = t_BackendError{SQLERR_CONNECT, 0, -1, "no database name in " + conninfo};
    return false;
  }
  PGconn* server = Connect(conninfo, "postgres", error);
  if (server == nullptr) return false;
  char* quoted = PQescapeIdentifier(server, name.c_str(), name.size());
  std::string create = std::string("CREATE DATABASE ") + (quoted != nullptr ? quoted : "\"\"") +
                       " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'";
  PQfreemem(quoted);
  bool ok = RunScript(server, create.c_str(), error);
  if (!ok && error->code == PackState("42P04")) error->message = "database exists already: " + name;
  PQfinish(server);
  if (!ok) return false;
  PGconn* conn = Connect(conninfo, nullptr, error);
  if (conn == nullptr) return false;
  ok = RunScript(conn, kObjects, error);
  PQfinish(conn);
  return ok;
}
