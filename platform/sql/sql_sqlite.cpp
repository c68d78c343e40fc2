// SQLite backend.
//
// A database is one file in WAL mode: readers see a consistent snapshot and
// never block the one writer. Every session is a connection of its own to the
// file. SQLite locks the whole database for writing, so a write conflict is a
// conflict on the file:
// - with another process: the busy handler waits up to the time-out, then the
//   statement fails with SQLERR_LOCKED;
// - with another session of this process: waiting could never end (the other
//   session cannot move while we wait), so it fails at once, also SQLERR_LOCKED;
// - a transaction whose snapshot is older than a commit it would overwrite
//   fails with SQLERR_SERIALIZE instead of losing that commit.
//
// Durability: a commit that returns has reached the disk (WAL with
// synchronous FULL syncs the log at every commit). Checkpoints, which copy
// the log into the database file and sync it, stay off the save path: the
// automatic threshold is large, and the program checkpoints when idle and at
// the close (Checkpoint).
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/os/os_safefile.h"
#include "platform/sql/sql_backend.h"
#include "platform/sql/sql_schemaform.h"
#include "platform/sql/sql_sqlite_utf8.h"

namespace {

// ---------------------------------------------------------------------------
// Errors

std::int32_t MapError(int extended) {
  switch (extended) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
      return SQLERR_DUPLICATE;
    case SQLITE_BUSY_SNAPSHOT:
      return SQLERR_SERIALIZE;
    default:
      break;
  }
  switch (extended & 0xFF) {
    case SQLITE_CONSTRAINT: return SQLERR_CONSTRAINT;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return SQLERR_LOCKED;
    case SQLITE_ERROR:
    case SQLITE_AUTH: return SQLERR_SYNTAX;
    case SQLITE_NOMEM: return SQLERR_NOMEM;
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL: return SQLERR_IO;
    case SQLITE_READONLY: return SQLERR_READONLY;
    case SQLITE_RANGE:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG: return SQLERR_HOSTVAR;
    default: return SQLERR_BACKEND;
  }
}

void SetError(t_BackendError* error, sqlite3* db, int rc, std::int32_t number = 0) {
  error->code = db != nullptr ? sqlite3_extended_errcode(db) : rc;
  error->number = number != 0 ? number : MapError(error->code);
  error->offset = db != nullptr ? sqlite3_error_offset(db) : -1;
  error->message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// ---------------------------------------------------------------------------
// Date-time functions for the translated dialect (kx_dt...). Values are the
// texts of sqlt_DtToSqlText; a date-only text stays date-only.

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int* y, int* m, int* d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (*m <= 2));
}

bool ArgDate(sqlite3_value* v, t_DateTime* dt) {
  const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
  if (text == nullptr) return false;
  std::string_view s(text, static_cast<std::size_t>(sqlite3_value_bytes(v)));
  return sqlt_DtFromText(s, s.size() > 10 ? DT_RANGE_YYMS : DT_RANGE_YYDD, dt);
}

std::int64_t Millis(const t_DateTime& dt) {
  std::int64_t days = DaysFromCivil(sqlt_DtGet(dt, DT_YY), static_cast<unsigned>(sqlt_DtGet(dt, DT_MO)),
                                    static_cast<unsigned>(sqlt_DtGet(dt, DT_DD)));
  return ((days * 24 + sqlt_DtGet(dt, DT_HH)) * 60 + sqlt_DtGet(dt, DT_MI)) * 60000 +
         sqlt_DtGet(dt, DT_SS) * 1000 + sqlt_DtGet(dt, DT_MS);
}

void FromMillis(std::int64_t ms, t_DateTime* dt) {
  std::int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  std::int64_t rest = ms - days * 86400000;
  int y, m, d;
  CivilFromDays(days, &y, &m, &d);
  sqlt_DtSet(*dt, DT_YY, static_cast<std::int16_t>(y));
  sqlt_DtSet(*dt, DT_MO, static_cast<std::int16_t>(m));
  sqlt_DtSet(*dt, DT_DD, static_cast<std::int16_t>(d));
  sqlt_DtSet(*dt, DT_HH, static_cast<std::int16_t>(rest / 3600000));
  sqlt_DtSet(*dt, DT_MI, static_cast<std::int16_t>(rest / 60000 % 60));
  sqlt_DtSet(*dt, DT_SS, static_cast<std::int16_t>(rest / 1000 % 60));
  sqlt_DtSet(*dt, DT_MS, static_cast<std::int16_t>(rest % 1000));
}

constexpr std::int64_t kUnitMillis[] = {1, 1000, 60000, 3600000, 86400000};

void ResultDate(sqlite3_context* ctx, const t_DateTime& dt) {
  if (!sqlt_DtValid(dt)) {
    sqlite3_result_null(ctx);
    return;
  }
  std::string text = sqlt_DtToSqlText(dt);
  sqlite3_result_text(ctx, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// kx_dtadd(datetime, amount, unit): the value moved by amount units.
void DtAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
  t_DateTime dt;
  if (!ArgDate(argv[0], &dt) || sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  std::int64_t amount = sqlite3_value_int64(argv[1]);
  int unit = sqlite3_value_int(argv[2]);
  if (unit < DT_DD && sqlt_DtLowest(dt) >= DT_DD) {
    // A date-only text is also a time at midnight: a time unit moves it so.
    t_DateTime full;
    sqlt_DtInit(full, DT_RANGE_YYMS);
    for (int u = DT_DD; u <= DT_YY; ++u) sqlt_DtSet(full, u, sqlt_DtGet(dt, u));
    dt = full;
  }
  if (unit >= DT_MO) {
    std::int64_t months = sqlt_DtGet(dt, DT_YY) * 12LL + sqlt_DtGet(dt, DT_MO) - 1 +
                          (unit == DT_YY ? amount * 12 : amount);
    int y = static_cast<int>(months / 12), m = static_cast<int>(months % 12) + 1;
    int day = sqlt_DtGet(dt, DT_DD);
    static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > days[m - 1]) day = days[m - 1];
    if (m == 2 && day == 29 && !((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) day = 28;
    sqlt_DtSet(dt, DT_YY, static_cast<std::int16_t>(y));
    sqlt_DtSet(dt, DT_MO, static_cast<std::int16_t>(m));
    sqlt_DtSet(dt, DT_DD, static_cast<std::int16_t>(day));
  } else if (unit >= DT_MS) {
    FromMillis(Millis(dt) + amount * kUnitMillis[unit], &dt);
  }
  ResultDate(ctx, dt);
}

// kx_dtspan(a, b, unit): a - b in whole units.
void DtSpan(sqlite3_context* ctx, int, sqlite3_value** argv) {
  t_DateTime a, b;
  if (!ArgDate(argv[0], &a) || !ArgDate(argv[1], &b)) return sqlite3_result_null(ctx);
  int unit = sqlite3_value_int(argv[2]);
  if (unit >= DT_MO) {
    std::int64_t months = (sqlt_DtGet(a, DT_YY) - sqlt_DtGet(b, DT_YY)) * 12LL + sqlt_DtGet(a, DT_MO) -
                          sqlt_DtGet(b, DT_MO);
    return sqlite3_result_int64(ctx, unit == DT_YY ? months / 12 : months);
  }
  sqlite3_result_int64(ctx, (Millis(a) - Millis(b)) / kUnitMillis[unit < 0 ? 0 : unit]);
}

// kx_dtfield(datetime, unit): one field of the value.
void DtField(sqlite3_context* ctx, int, sqlite3_value** argv) {
  t_DateTime dt;
  if (!ArgDate(argv[0], &dt)) return sqlite3_result_null(ctx);
  sqlite3_result_int(ctx, sqlt_DtGet(dt, sqlite3_value_int(argv[1])));
}

// kx_dtfull(datetime): the value as a [YY:MS] text.
void DtFull(sqlite3_context* ctx, int, sqlite3_value** argv) {
  t_DateTime dt, full;
  if (!ArgDate(argv[0], &dt)) return sqlite3_result_null(ctx);
  sqlt_DtInit(full, DT_RANGE_YYMS);
  for (int unit = DT_MS; unit <= DT_YY; ++unit) sqlt_DtSet(full, unit, sqlt_DtGet(dt, unit));
  ResultDate(ctx, full);
}

// kx_subrange(bits, n): bit n (from 1) of a bit field, 0 or 1.
void SubRange(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
    return sqlite3_result_null(ctx);
  const unsigned char* bits = sqlite3_value_text(argv[0]);
  int count = sqlite3_value_bytes(argv[0]);
  std::int64_t n = sqlite3_value_int64(argv[1]);
  sqlite3_result_int(ctx, n >= 1 && n <= count && bits[n - 1] == '1' ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Declared types of result columns

SqlColumnType TypeFromName(std::string_view decl) {
  std::string u;
  for (char c : decl) u.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  auto starts = [&](const char* p) { return u.rfind(p, 0) == 0; };
  if (starts("TINYINT")) return CT_TINYINT;
  if (starts("SMALLINT")) return CT_SMALLINT;
  if (starts("INT")) return CT_INTEGER;
  if (starts("NUMERIC") || starts("DECIMAL")) return CT_NUMERIC;
  if (starts("DOUBLE") || starts("REAL")) return CT_DOUBLE;
  if (starts("FLOAT")) return CT_FLOAT;
  if (starts("VARCHAR")) return CT_VARCHAR;
  if (starts("CHAR") || starts("TEXT") || starts("STRING")) return CT_CHAR;
  if (starts("DATETIME")) return CT_DATETIME;
  if (starts("TIMESPAN")) return CT_TIMESPAN;
  if (starts("BITS")) return CT_BITS;
  if (starts("BLOB")) return CT_BLOB;
  if (starts("BOOL")) return CT_BOOL;
  return static_cast<SqlColumnType>(0);
}

// The type of an expression column named "CAST(... AS <type>)".
SqlColumnType TypeFromCastName(const char* name) {
  if (name == nullptr) return static_cast<SqlColumnType>(0);
  std::string_view s(name);
  std::size_t as = s.rfind(" AS ");
  if (s.rfind("CAST", 0) != 0 && s.rfind("cast", 0) != 0) return static_cast<SqlColumnType>(0);
  if (as == std::string_view::npos || s.empty() || s.back() != ')') return static_cast<SqlColumnType>(0);
  std::string_view type = s.substr(as + 4, s.size() - as - 5);
  while (!type.empty() && type.front() == ' ') type.remove_prefix(1);
  return TypeFromName(type);
}

// ---------------------------------------------------------------------------
// Sessions

struct Shared {
  std::string path;
  std::string open;  // what sqlite3_open_v2 is given: the path, or a URI when read-only
  int flags = SQLITE_OPEN_READWRITE;
  bool readOnly = false;
  bool utf8 = true;  // texts held as UTF-8 (false: an old file opened read-only)
  int timeoutMs = 10000;
};

// Pages the log may grow to before a commit checkpoints on its own (about
// 40 MB with 4 KB pages); idle time and the close checkpoint long before.
constexpr int kAutoCheckpointPages = 10000;

class Session;
// Every open session of this process, by database file. Never destroyed:
// sessions still open at exit close while the client's own state is
// destroyed, which may come after this function's statics.
std::unordered_map<std::string, std::vector<Session*>>& OpenSessions() {
  static auto* sessions = new std::unordered_map<std::string, std::vector<Session*>>;
  return *sessions;
}

class Statement final : public c_SqlStatement {
 public:
  Statement(Session* session, sqlite3_stmt* stmt) : m_session(session), m_stmt(stmt) {}
  ~Statement() override { sqlite3_finalize(m_stmt); }
  bool Bind(int index, const t_SqlValue& value) override;
  int Step() override;
  void Reset() override { sqlite3_reset(m_stmt); }
  int ColumnCount() override { return sqlite3_column_count(m_stmt); }
  t_SqlValue Value(int column) override;
  SqlColumnType ColumnType(int column) override;
  const char* ColumnName(int column) override { return sqlite3_column_name(m_stmt, column); }
  int ColumnScale(int column) override;
  std::uint32_t ColumnRange(int column) override;
  std::int64_t Changes() override { return sqlite3_changes64(sqlite3_db_handle(m_stmt)); }

 private:
  Session* m_session;
  sqlite3_stmt* m_stmt;
};

class Session final : public c_SqlSession {
 public:
  Session(std::shared_ptr<Shared> shared, sqlite3* db) : m_shared(std::move(shared)), m_db(db) {
    OpenSessions()[m_shared->path].push_back(this);
    sqlite3_busy_handler(m_db, &Session::Busy, this);
  }
  ~Session() override {
    auto& list = OpenSessions()[m_shared->path];
    std::erase(list, this);
    if (list.empty()) OpenSessions().erase(m_shared->path);
    for (sqlite3_stmt* st : m_control) sqlite3_finalize(st);
    sqlite3_close_v2(m_db);
  }
  std::unique_ptr<c_SqlStatement> Prepare(const std::string& text) override;
  bool Exec(const char* text) override;
  bool Begin(int level) override;
  bool Commit() override;
  bool Abort() override { return sqlite3_get_autocommit(m_db) != 0 || Control(kRollback); }
  bool InTransaction() override { return sqlite3_get_autocommit(m_db) == 0; }
  std::unique_ptr<c_SqlStatement> DeclareCursor(const std::string&, const std::string&) override {
    m_error = t_BackendError{SQLERR_CURSOR, SQLITE_MISUSE, -1, "cursors are emulated on SQLite"};
    return nullptr;
  }
  const t_BackendError& Error() const override { return m_error; }

  void Fail(int rc) { SetError(&m_error, m_db, rc); }
  bool HoldsWriteLock() { return sqlite3_txn_state(m_db, "main") == SQLITE_TXN_WRITE; }

 private:
  // True when another session of this process holds the write lock on the file.
  bool OwnWriterElsewhere();
  static int Busy(void* self, int count);
  // Runs a transaction-control statement, prepared once per session (a case
  // load or save begins and ends a transaction each time).
  enum ControlText { kBegin, kBeginImmediate, kCommit, kRollback, kControlTexts };
  bool Control(ControlText which);

  std::shared_ptr<Shared> m_shared;
  sqlite3* m_db;
  sqlite3_stmt* m_control[kControlTexts] = {};
  t_BackendError m_error;
  std::chrono::steady_clock::time_point m_waitStart;
};

bool Statement::Bind(int index, const t_SqlValue& value) {
  int rc;
  switch (value.kind) {
    case t_SqlValue::Null: rc = sqlite3_bind_null(m_stmt, index + 1); break;
    case t_SqlValue::Int: rc = sqlite3_bind_int64(m_stmt, index + 1, value.i); break;
    case t_SqlValue::Real: rc = sqlite3_bind_double(m_stmt, index + 1, value.d); break;
    case t_SqlValue::Numeric:
      rc = value.num.scale == 0 ? sqlite3_bind_int64(m_stmt, index + 1, value.num.units)
                                : sqlite3_bind_double(m_stmt, index + 1, sqlt_NumericToDouble(value.num));
      break;
    case t_SqlValue::Text:
      rc = sqlite3_bind_text(m_stmt, index + 1, value.bytes.data(), static_cast<int>(value.bytes.size()),
                             SQLITE_STATIC);
      break;
    case t_SqlValue::Blob:
      rc = sqlite3_bind_blob(m_stmt, index + 1, value.bytes.empty() ? "" : value.bytes.data(),
                             static_cast<int>(value.bytes.size()), SQLITE_STATIC);
      break;
    default: rc = SQLITE_MISMATCH; break;
  }
  if (rc != SQLITE_OK) m_session->Fail(rc);
  return rc == SQLITE_OK;
}

int Statement::Step() {
  int rc = sqlite3_step(m_stmt);
  if (rc == SQLITE_ROW) return 1;
  if (rc == SQLITE_DONE) return 0;
  m_session->Fail(rc);
  return -1;
}

t_SqlValue Statement::Value(int column) {
  t_SqlValue v;
  // The column's value object once, not a look-up for each property (the
  // program is single-threaded: its unprotected value may be read).
  sqlite3_value* value = sqlite3_column_value(m_stmt, column);
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      v.kind = t_SqlValue::Int;
      v.i = sqlite3_value_int64(value);
      break;
    case SQLITE_FLOAT:
      v.kind = t_SqlValue::Real;
      v.d = sqlite3_value_double(value);
      break;
    case SQLITE_TEXT: {
      v.kind = t_SqlValue::Text;
      const char* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
      v.bytes = std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(value)));
      break;
    }
    case SQLITE_BLOB: {
      v.kind = t_SqlValue::Blob;
      const char* p = static_cast<const char*>(sqlite3_value_blob(value));
      v.bytes = std::string_view(p == nullptr ? "" : p, static_cast<std::size_t>(sqlite3_value_bytes(value)));
      break;
    }
    default: break;
  }
  return v;
}

SqlColumnType Statement::ColumnType(int column) {
  const char* decl = sqlite3_column_decltype(m_stmt, column);
  SqlColumnType type = decl != nullptr ? TypeFromName(decl) : TypeFromCastName(ColumnName(column));
  if (type != 0) return type;
  // An expression: by the value it holds in this row.
  switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: return CT_INTEGER;
    case SQLITE_FLOAT: return CT_DOUBLE;
    case SQLITE_BLOB: return CT_BLOB;
    default: return CT_CHAR;
  }
}

int Statement::ColumnScale(int column) {
  const char* decl = sqlite3_column_decltype(m_stmt, column);
  const char* comma = decl != nullptr ? std::strchr(decl, ',') : nullptr;
  return comma != nullptr ? std::atoi(comma + 1) : 0;
}

std::uint32_t Statement::ColumnRange(int column) {
  const char* decl = sqlite3_column_decltype(m_stmt, column);
  if (decl == nullptr) return 0;
  std::string u;
  for (const char* p = decl; *p != '\0'; ++p)
    if (*p != ' ') u.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
  if (u.find("[YY:DD]") != std::string::npos) return DT_RANGE_YYDD;
  if (u.rfind("DATETIME", 0) == 0) return DT_RANGE_YYMS;
  return 0;
}

std::unique_ptr<c_SqlStatement> Session::Prepare(const std::string& text) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v3(m_db, text.c_str(), static_cast<int>(text.size() + 1), SQLITE_PREPARE_PERSISTENT,
                              &stmt, nullptr);
  if (rc != SQLITE_OK) {
    Fail(rc);
    return nullptr;
  }
  if (stmt == nullptr) {  // blank text
    SetError(&m_error, nullptr, SQLITE_ERROR, SQLERR_SYNTAX);
    m_error.message = "empty statement";
    return nullptr;
  }
  return std::make_unique<Statement>(this, stmt);
}

bool Session::Exec(const char* text) {
  int rc = sqlite3_exec(m_db, text, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(rc);
  return rc == SQLITE_OK;
}

bool Session::Control(ControlText which) {
  static const char* const kTexts[kControlTexts] = {"BEGIN", "BEGIN IMMEDIATE", "COMMIT", "ROLLBACK"};
  sqlite3_stmt*& st = m_control[which];
  int rc = st != nullptr ? SQLITE_OK
                         : sqlite3_prepare_v3(m_db, kTexts[which], -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  if (rc == SQLITE_DONE) {
    sqlite3_reset(st);
    return true;
  }
  Fail(rc);
  if (st != nullptr) sqlite3_reset(st);
  return false;
}

bool Session::Commit() {
  if (Control(kCommit)) return true;
  // A full disk or an I/O error at the commit rolls the transaction back;
  // a busy database leaves it open for another try.
  if (sqlite3_get_autocommit(m_db) != 0 && m_error.number != SQLERR_SERIALIZE && m_error.number != SQLERR_LOCKED) {
    m_error.number = SQLERR_ROLLED_BACK;
    m_error.message = "commit failed, transaction rolled back: " + m_error.message;
  }
  return false;
}

bool Session::Begin(int level) {
  // Level 3 takes the write lock now, so that it waits for another
  // workstation here; not when a session of ours holds it (that wait would
  // never end): then at the first write, as levels 1 and 2 do.
  // A read-only database has no write lock to wait for.
  return Control(level >= 3 && !m_shared->readOnly && !OwnWriterElsewhere() ? kBeginImmediate : kBegin);
}

bool Session::OwnWriterElsewhere() {
  for (Session* other : OpenSessions()[m_shared->path])
    if (other != this && other->HoldsWriteLock()) return true;
  return false;
}

int Session::Busy(void* self, int count) {
  auto* session = static_cast<Session*>(self);
  if (session->OwnWriterElsewhere()) return 0;
  auto now = std::chrono::steady_clock::now();
  if (count == 0) session->m_waitStart = now;
  if (now - session->m_waitStart >= std::chrono::milliseconds(session->m_shared->timeoutMs)) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(count < 10 ? 1 : 10));
  return 1;
}

class Database final : public c_SqlDatabase {
 public:
  explicit Database(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
  SqlDialect Dialect() const override { return SqlDialect::SQLite; }
  std::unique_ptr<c_SqlSession> NewSession(t_BackendError* error) override;
  void SetTimeout(int milliseconds) override { m_shared->timeoutMs = milliseconds; }
  bool Utf8Texts() const override { return m_shared->utf8; }
  bool Checkpoint(t_BackendError* error) override;

 private:
  std::shared_ptr<Shared> m_shared;
};

sqlite3* OpenFile(const std::string& path, int flags, t_BackendError* error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    // The file must be a database: reading its schema tells.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    SetError(error, db, rc, SQLERR_CONNECT);
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

std::unique_ptr<c_SqlSession> Database::NewSession(t_BackendError* error) {
  sqlite3* db = OpenFile(m_shared->open, m_shared->flags, error);
  if (db == nullptr) return nullptr;
  struct Function {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
  };
  static const Function functions[] = {{"kx_dtadd", 3, DtAdd},     {"kx_dtspan", 3, DtSpan},
                                       {"kx_dtfield", 2, DtField}, {"kx_dtfull", 1, DtFull},
                                       {"kx_subrange", 2, SubRange}};
  int rc = sqlite3_exec(db, sqlc_SqliteSessionSettings(), nullptr, nullptr, nullptr);
  for (const Function& f : functions)
    if (rc == SQLITE_OK)
      rc = sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.fn,
                                      nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    SetError(error, db, rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  return std::make_unique<Session>(m_shared, db);
}

bool Database::Checkpoint(t_BackendError* error) {
  if (m_shared->readOnly) return true;
  sqlite3* db = OpenFile(m_shared->open, m_shared->flags, error);
  if (db == nullptr) return false;
  // PASSIVE: copies what no reader still needs and never waits; a busy
  // database is no failure, the next idle time goes on.
  int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  const bool ok = rc == SQLITE_OK || (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
  if (!ok) SetError(error, db, rc);
  sqlite3_close_v2(db);
  return ok;
}

// An existing file of no bytes is no database: SQLite would take it as an
// empty one and make it one at the first write.
bool RefuseEmptyFile(const std::string& path, t_BackendError* error) {
  struct stat st{};
  if (stat(path.c_str(), &st) != 0 || st.st_size != 0) return false;
  *error = t_BackendError{SQLERR_CONNECT, SQLITE_NOTADB, -1, "file is not a database (empty): " + path};
  return true;
}

std::string CanonicalPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string s(real);
  std::free(real);
  return s;
}

// A read-only URI of the file; immutable: nothing changes the file while it
// is open, so that no lock or shared-memory file is needed.
std::string ReadOnlyUri(const std::string& path, bool immutable) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

// True when the file and its folder can be written (the medium is not write-protected).
bool Writable(const std::string& path) {
  std::string folder = path.substr(0, path.find_last_of('/') + 1);
  return access(path.c_str(), W_OK) == 0 && access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

std::unique_ptr<c_SqlDatabase> OpenReadOnly(const std::string& path, t_BackendError* error) {
  if (RefuseEmptyFile(path, error)) return nullptr;
  auto shared = std::make_shared<Shared>();
  shared->path = CanonicalPath(path);
  shared->readOnly = true;
  shared->flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  shared->open = ReadOnlyUri(path, false);
  sqlite3* db = OpenFile(shared->open, shared->flags, error);
  if (db == nullptr && !Writable(path)) {
    // A WAL file on a write-protected medium: its shared memory cannot be made.
    shared->open = ReadOnlyUri(path, true);
    db = OpenFile(shared->open, shared->flags, error);
  }
  if (db == nullptr) return nullptr;
  // An old file holds Windows-1252: read as it is, since it may not be converted here.
  int rc = sqlite_TextsAreUtf8(db, &shared->utf8);
  if (rc != SQLITE_OK) SetError(error, db, rc, SQLERR_CONNECT);
  sqlite3_close_v2(db);
  if (rc != SQLITE_OK) return nullptr;
  return std::make_unique<Database>(shared);
}

}  // namespace

const char* sqlc_SqliteSessionSettings() {
  // Commits sync (a save reported done survives a power cut); checkpoints are
  // rare on the save path and run when the program is idle or closes.
  static const std::string settings =
      "PRAGMA case_sensitive_like = ON; PRAGMA synchronous = FULL; PRAGMA wal_autocheckpoint = " +
      std::to_string(kAutoCheckpointPages);
  return settings.c_str();
}

std::unique_ptr<c_SqlDatabase> sqlite_OpenDatabase(const std::string& path, bool readOnly, t_BackendError* error) {
  if (readOnly) return OpenReadOnly(path, error);
  if (RefuseEmptyFile(path, error)) return nullptr;
  (void)os_ProtectDatabaseFile(path);  // an installation made before is tightened when opened
  sqlite3* db = OpenFile(path, SQLITE_OPEN_READWRITE, error);
  if (db == nullptr) return nullptr;
  // WAL is kept in the file; a database made elsewhere is switched once, and
  // an old file's texts and then its tables are converted once (a write-protected file, such as a
  // reference database on a data medium, stays as it is).
  auto shared = std::make_shared<Shared>();
  std::string message;
  sqlite3_busy_timeout(db, shared->timeoutMs);  // another workstation's save
  int rc = SQLITE_OK;
  if (sqlite3_db_readonly(db, "main") == 1) {
    rc = sqlite_TextsAreUtf8(db, &shared->utf8);
  } else {
    rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite_ConvertTextsToUtf8(db, &message);
  }
  if (rc == SQLITE_OK) rc = sqlite_SchemaForm(db);
  if (rc != SQLITE_OK) {
    SetError(error, db, rc, SQLERR_CONNECT);
    if (!message.empty()) error->message = message + " (" + path + ")";
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_close_v2(db);
  shared->path = CanonicalPath(path);
  shared->open = path;
  return std::make_unique<Database>(shared);
}

bool sqlite_CreateDatabase(const std::string& path, t_BackendError* error) {
  struct stat st{};
  if (stat(path.c_str(), &st) == 0) {
    *error = t_BackendError{SQLERR_CONNECT, SQLITE_CANTOPEN, -1, "database exists already: " + path};
    return false;
  }
  sqlite3* db = OpenFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
  if (db == nullptr) return false;
  int rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite_MarkTextsUtf8(db);
  if (rc != SQLITE_OK) SetError(error, db, rc, SQLERR_CONNECT);
  sqlite3_close_v2(db);
  return rc == SQLITE_OK;
}
