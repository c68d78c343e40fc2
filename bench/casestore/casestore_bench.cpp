// The case store against raw SQLite doing the same work, in one run: a full
// case (a row in every case table, blobs included, text block, picture and
// customer rows) stored as a new case, loaded, written back over the stored
// case unchanged, and written back once more with a number changed in every
// row, each in one transaction per case; prints the time of each step, the
// ratio case store / raw, the cases per second and, on SQLite, the settings
// that both sides run with (read back from the project's own session, so
// that the floor follows the project's open function) and the WAL pages of
// each kind of save. With
// KX_BENCH_PG set to a PostgreSQL location (a server that the user may
// create databases on, as tests/pg/pg_server.sh starts one; the password
// from PGPASSFILE), the same on PostgreSQL against raw libpq (a fifth of the
// cases: every statement is a round trip), and the raw side once more with
// its writes pipelined, on a database of its own.
//
// Both sides start from the trees of the case-store test fixture and load
// into case trees of the same allocation. The raw side runs the SQL that the
// database client's translator makes of the table modules' own statements
// (and plain SELECTs of every column by case number), binds the values in the
// client's stored forms and copies every fetched column into the row, so
// both do the same work but for what the case store adds (its checks, the
// lock test, the user list, the log record). Before the timing starts, one
// case written by each side is read back by the case store and compared.
//
//   kx_bench_casestore [cases [rounds]]     (default 100 cases, 3 rounds; the
//   best round of each step counts)
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_trace.h"
#include "casestore/gz_ins.h"
#include "casestore/gz_mig.h"
#include "casestore/gz_read.h"
#include "casestore/gz_upd.h"
#include "casestore/gz_util.h"
#include "platform/sql/sql_dialect.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkbki.h"
#include "tables/kvrrkfaa.h"
#include "tables/kvrrkfha.h"
#include "tables/kvrrktav.h"
#include "tests/casestore/gz_testdb.h"
#include "tests/pg/kxt_db.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The fixture of the case-store tests, set up outside a test.
struct Store : CaseStoreTest {
  void TestBody() override {}
  void Open() { SetUp(); }
  void Close() { TearDown(); }
  std::int32_t db() const { return db_; }
  // The database file on SQLite.
  std::string File() const { return path_.substr(std::strlen("sqlite:")); }
};

// The values of a few settings that read back, on a project connection
// (`db`) through the client or on a raw one, for the report: both sides must
// show the same.
const char* const kShownSettings[] = {"journal_mode", "synchronous", "cache_size", "temp_store", "locking_mode"};

std::string ProjectSettings(std::int32_t db) {
  static std::int32_t cells[std::size(kShownSettings)] = {-1, -1, -1, -1, -1};
  std::string shown;
  for (std::size_t i = 0; i < std::size(kShownSettings); ++i) {
    char value[64] = {};
    const t_HostVar out{value, HT_CHAR, -63, 0, nullptr};
    const std::string text = std::string("SELECT * FROM pragma_") + kShownSettings[i];
    (void)sqlc_UseDb(db);
    if (sqlc_SelectOne(&cells[i], text.c_str(), 0, nullptr, 1, &out) != 0) std::strcpy(value, "?");
    shown += std::string(shown.empty() ? "" : ", ") + kShownSettings[i] + "=" + value;
  }
  return shown;
}

// The pages that commits added to a database's WAL: Take() gives the frames
// written since the WAL last started over and checkpoints them, so that the
// next commit starts it anew. Called around one save, the second figure is
// that save's pages.
class WalPages {
 public:
  explicit WalPages(const std::string& file) {
    sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(m_db, 10000);
  }
  ~WalPages() { sqlite3_close(m_db); }
  int Take() {
    sqlite3_stmt* st = nullptr;
    int frames = -1;
    if (sqlite3_prepare_v2(m_db, "PRAGMA wal_checkpoint(PASSIVE)", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      frames = sqlite3_column_int(st, 1);
    sqlite3_finalize(st);
    return frames;
  }

 private:
  sqlite3* m_db = nullptr;
};

std::string CaseNumber(int i) {
  char az[13];
  std::snprintf(az, sizeof az, "C%06d", i);
  return az;
}

// ---------------------------------------------------------------------------
// Case store side

RC StoreInsert(std::int32_t db, t_NdKVRRKAKT* tree) {
  std::int32_t ta = -1;
  RC rc = sql_UseDb(db);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  rc = sql_AZInsertExtended(tree, db);
  if (rc == RC_OK) rc = sql_TaCommit(ta, nullptr);
  else (void)sql_TaAbort(ta);
  return rc;
}

// The whole case with every side list, as the case-store tests read it.
t_NdKVRRKAKT* StoreLoad(std::int32_t db, const std::string& az, RC* result) {
  return gz_test::ReadWholeCase(db, az.c_str(), result);
}

RC StoreUpdate(std::int32_t db, t_NdKVRRKAKT* tree) {
  std::int32_t ta = -1;
  RC rc = sql_UseDb(db);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  rc = sql_AZUpdateExtended(tree, db);
  if (rc == RC_OK) rc = sql_TaCommit(ta, nullptr);
  else (void)sql_TaAbort(ta);
  return rc;
}

// ---------------------------------------------------------------------------
// Raw side

const char* At(const void* row, std::uint32_t offset) { return static_cast<const char*>(row) + offset; }
char* At(void* row, std::uint32_t offset) { return static_cast<char*>(row) + offset; }

bool IsNull(const tab_Column& c, const void* row) {
  if (!(c.flags & TAB_NULL)) return false;
  std::int16_t ind;
  std::memcpy(&ind, At(row, static_cast<std::uint32_t>(c.indOffset)), sizeof ind);
  return ind == -1;
}

void SetInd(const tab_Column& c, void* row, std::int16_t ind) {
  if (c.flags & TAB_NULL) std::memcpy(At(row, static_cast<std::uint32_t>(c.indOffset)), &ind, sizeof ind);
}

// A column's value as text in the client's stored form (not for blobs).
void ValueText(const tab_Column& c, const void* row, std::string* out) {
  const char* v = At(row, c.offset);
  switch (c.type) {
    case TAB_TINYINT: *out = std::to_string(*reinterpret_cast<const std::int8_t*>(v)); break;
    case TAB_SMALLINT: *out = std::to_string(*reinterpret_cast<const std::int16_t*>(v)); break;
    case TAB_INTEGER: *out = std::to_string(*reinterpret_cast<const std::int32_t*>(v)); break;
    case TAB_NUMERIC: {
      double d;
      std::memcpy(&d, v, sizeof d);
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(c.scale), d);
      *out = buf;
      break;
    }
    case TAB_CHAR:
    case TAB_VARCHAR: out->assign(v, strnlen(v, c.width)); break;
    case TAB_DATETIME_MS:
    case TAB_DATETIME_DD: {
      t_DateTime dt;
      std::memcpy(&dt, v, sizeof dt);
      *out = sqlt_DtToText(dt);
      break;
    }
    case TAB_BITS: {
      t_Bits bits;
      std::memcpy(&bits, v, sizeof bits);
      out->assign(static_cast<std::size_t>(bits.count), '0');
      for (std::int32_t n = 0; n < bits.count; ++n)
        if (bits.bits[n / 8] & (0x80 >> (n % 8))) (*out)[static_cast<std::size_t>(n)] = '1';
      break;
    }
    case TAB_BLOB: out->clear(); break;
  }
}

// Puts a fetched value (text, or the blob's bytes) into column `c` of the row.
void SetColumn(const tab_Column& c, void* row, const char* text, std::size_t size) {
  SetInd(c, row, 0);
  char* v = At(row, c.offset);
  switch (c.type) {
    case TAB_TINYINT: *reinterpret_cast<std::int8_t*>(v) = static_cast<std::int8_t>(std::atoi(text)); break;
    case TAB_SMALLINT: *reinterpret_cast<std::int16_t*>(v) = static_cast<std::int16_t>(std::atoi(text)); break;
    case TAB_INTEGER: *reinterpret_cast<std::int32_t*>(v) = std::atoi(text); break;
    case TAB_NUMERIC: {
      const double d = std::strtod(text, nullptr);
      std::memcpy(v, &d, sizeof d);
      break;
    }
    case TAB_CHAR:
    case TAB_VARCHAR:
      std::memset(v, 0, c.width + 1u);
      std::memcpy(v, text, std::min<std::size_t>(size, c.width));
      break;
    case TAB_DATETIME_MS:
    case TAB_DATETIME_DD: {
      t_DateTime dt;
      sqlt_DtFromText(std::string_view(text, size), c.type == TAB_DATETIME_MS ? DT_RANGE_YYMS : DT_RANGE_YYDD, &dt);
      std::memcpy(v, &dt, sizeof dt);
      break;
    }
    case TAB_BITS: {
      t_Bits bits{};
      bits.count = static_cast<std::int32_t>(size);
      for (std::int32_t n = 0; n < bits.count; ++n)
        if (text[n] == '1') bits.bits[n / 8] = static_cast<std::uint8_t>(bits.bits[n / 8] | (0x80 >> (n % 8)));
      std::memcpy(v, &bits, sizeof bits);
      break;
    }
    case TAB_BLOB: {
      t_BlobValue b{};
      b.mode = BLOB_MEMORY;
      b.pieces = 1;
      b.length = size > 0 ? static_cast<std::int32_t>(size) : 4;
      b.buffer = std::calloc(1, static_cast<std::size_t>(b.length));
      std::memcpy(b.buffer, text, size);
      std::memcpy(v, &b, sizeof b);
      break;
    }
  }
}

// A connection that runs prepared statements with positional values: the
// raw backend under the raw side.
class RawConnection {
 public:
  enum Outcome { Done, Duplicate, Failed };
  virtual ~RawConnection() = default;
  // Prepares a text of the program's dialect (translated here); its number.
  virtual int Prepare(const std::string& text) = 0;
  virtual void BindNull(int st, int i) = 0;
  virtual void BindText(int st, int i, const char* text, std::size_t size) = 0;
  virtual void BindBlob(int st, int i, const void* data, std::size_t size) = 0;
  virtual Outcome Execute(int st) = 0;
  // A query: Open runs it, Next moves to each row in turn, Column reads the
  // current row (false for NULL), Close ends it.
  virtual bool Open(int st) = 0;
  virtual bool Next(int st) = 0;
  virtual bool Column(int st, int i, const char** text, std::size_t* size) = 0;
  virtual void Close(int st) = 0;
  virtual void Begin(bool write) = 0;
  virtual void Commit() = 0;
  virtual const char* Error() = 0;
  // Around a write that may meet an existing row: a refused statement ends
  // no transaction (PostgreSQL: a savepoint before, rolled back to after it).
  virtual void Mark() {}
  virtual void Undo() {}

  void Bind(int st, int i, const tab_Column& c, const void* row) {
    if (IsNull(c, row)) return BindNull(st, i);
    if (m_scratch.size() <= static_cast<std::size_t>(i)) m_scratch.resize(static_cast<std::size_t>(i) + 1);
    if (c.type == TAB_BLOB) {
      t_BlobValue b;
      std::memcpy(&b, At(row, c.offset), sizeof b);
      return BindBlob(st, i, b.buffer ? b.buffer : "", static_cast<std::size_t>(b.length));
    }
    std::string& v = m_scratch[static_cast<std::size_t>(i)];
    ValueText(c, row, &v);
    BindText(st, i, v.data(), v.size());
  }
  virtual void Fetch(int st, int i, const tab_Column& c, void* row) {
    const char* text = nullptr;
    std::size_t size = 0;
    if (Column(st, i, &text, &size)) SetColumn(c, row, text, size);
    else SetInd(c, row, -1);
  }

 private:
  std::deque<std::string> m_scratch;  // values alive until the statement ran (growing moves none)
};

std::string Translate(const std::string& text, SqlDialect dialect) {
  t_SqlTranslation tr;
  std::string error;
  if (!sql_Translate(text, dialect, &tr, &error)) std::fprintf(stderr, "translate: %s\n", error.c_str());
  return tr.text;
}

class SqliteConnection : public RawConnection {
 public:
  // The connection runs what every session of the client runs on opening.
  explicit SqliteConnection(const std::string& file) {
    sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (sqlite3_exec(m_db, sqlc_SqliteSessionSettings(), nullptr, nullptr, nullptr) != SQLITE_OK)
      std::fprintf(stderr, "settings: %s\n", sqlite3_errmsg(m_db));
    m_begin = PrepareBackend("BEGIN");
    m_beginWrite = PrepareBackend("BEGIN IMMEDIATE");
    m_commit = PrepareBackend("COMMIT");
  }
  ~SqliteConnection() override {
    for (sqlite3_stmt* st : m_statements) sqlite3_finalize(st);
    sqlite3_close(m_db);
  }
  int Prepare(const std::string& text) override { return PrepareBackend(Translate(text, SqlDialect::SQLite)); }
  void BindNull(int st, int i) override { sqlite3_bind_null(S(st), i + 1); }
  void BindText(int st, int i, const char* text, std::size_t size) override {
    sqlite3_bind_text(S(st), i + 1, text, static_cast<int>(size), SQLITE_STATIC);
  }
  void BindBlob(int st, int i, const void* data, std::size_t size) override {
    sqlite3_bind_blob(S(st), i + 1, data, static_cast<int>(size), SQLITE_STATIC);
  }
  Outcome Execute(int st) override {
    const int rc = sqlite3_step(S(st));
    sqlite3_reset(S(st));
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return Done;
    return (rc & 0xFF) == SQLITE_CONSTRAINT ? Duplicate : Failed;
  }
  bool Open(int) override { return true; }
  bool Next(int st) override { return sqlite3_step(S(st)) == SQLITE_ROW; }
  bool Column(int st, int i, const char** text, std::size_t* size) override {
    sqlite3_stmt* s = S(st);
    const int type = sqlite3_column_type(s, i);
    if (type == SQLITE_NULL) return false;
    *text = type == SQLITE_BLOB ? static_cast<const char*>(sqlite3_column_blob(s, i))
                                : reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    *size = static_cast<std::size_t>(sqlite3_column_bytes(s, i));
    return true;
  }
  void Close(int st) override { sqlite3_reset(S(st)); }
  void Begin(bool write) override { Execute(write ? m_beginWrite : m_begin); }
  void Commit() override { Execute(m_commit); }
  const char* Error() override { return sqlite3_errmsg(m_db); }

  // The settings of kShownSettings as they read back, for the report.
  std::string Settings() {
    std::string shown;
    for (const char* name : kShownSettings) {
      sqlite3_stmt* st = nullptr;
      std::string value = "?";
      if (sqlite3_prepare_v2(m_db, (std::string("SELECT * FROM pragma_") + name).c_str(), -1, &st, nullptr) ==
              SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
      shown += std::string(shown.empty() ? "" : ", ") + name + "=" + value;
    }
    return shown;
  }

  // Numbers straight from SQLite's own values, as a program on SQLite reads them.
  void Fetch(int st, int i, const tab_Column& c, void* row) override {
    sqlite3_stmt* s = S(st);
    if (sqlite3_column_type(s, i) == SQLITE_NULL || c.type > TAB_NUMERIC) return RawConnection::Fetch(st, i, c, row);
    SetInd(c, row, 0);
    char* v = At(row, c.offset);
    switch (c.type) {
      case TAB_TINYINT: *reinterpret_cast<std::int8_t*>(v) = static_cast<std::int8_t>(sqlite3_column_int(s, i)); break;
      case TAB_SMALLINT:
        *reinterpret_cast<std::int16_t*>(v) = static_cast<std::int16_t>(sqlite3_column_int(s, i));
        break;
      case TAB_INTEGER: *reinterpret_cast<std::int32_t*>(v) = sqlite3_column_int(s, i); break;
      default: {
        const double d = sqlite3_column_double(s, i);
        std::memcpy(v, &d, sizeof d);
      }
    }
  }

 private:
  int PrepareBackend(const std::string& text) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(m_db, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
      std::fprintf(stderr, "prepare %s: %s\n", text.c_str(), sqlite3_errmsg(m_db));
    m_statements.push_back(st);
    return static_cast<int>(m_statements.size()) - 1;
  }
  sqlite3_stmt* S(int st) { return m_statements[static_cast<std::size_t>(st)]; }
  sqlite3* m_db = nullptr;
  std::vector<sqlite3_stmt*> m_statements;
  int m_begin, m_beginWrite, m_commit;
};

// On PostgreSQL, `pipelined`: writes go into the connection's pipeline
// without waiting (each flushed at once), and the pipeline is synced before
// anything that waits for an answer: a query, a write whose outcome counts
// (after Mark), the commit. The floor of the case store's queued writes.
class PgConnection : public RawConnection {
 public:
  explicit PgConnection(const std::string& location, bool pipelined = false) : m_pipelined(pipelined) {
    const std::string conninfo = location.substr(std::strlen("postgresql:"));
    const char* keys[] = {"dbname", "client_encoding", nullptr};
    const char* values[] = {conninfo.c_str(), "WIN1252", nullptr};
    m_c = PQconnectdbParams(keys, values, 1);
    if (PQstatus(m_c) != CONNECTION_OK) std::fprintf(stderr, "libpq: %s", PQerrorMessage(m_c));
    PQclear(PQexec(m_c, "SET DateStyle TO ISO, YMD"));
  }
  ~PgConnection() override {
    for (PGresult* r : m_results) PQclear(r);
    PQfinish(m_c);
  }
  int Prepare(const std::string& text) override {
    const int n = static_cast<int>(m_params.size());
    PGresult* r = PQprepare(m_c, Name(n).c_str(), Translate(text, SqlDialect::PostgreSQL).c_str(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) std::fprintf(stderr, "prepare: %s", PQresultErrorMessage(r));
    PQclear(r);
    m_params.emplace_back();
    m_results.push_back(nullptr);
    m_rows.push_back(-1);
    return n;
  }
  void BindNull(int st, int i) override { Param(st, i) = {nullptr, 0, 0}; }
  void BindText(int st, int i, const char* text, std::size_t size) override {
    Param(st, i) = {text, static_cast<int>(size), 0};
  }
  void BindBlob(int st, int i, const void* data, std::size_t size) override {
    Param(st, i) = {static_cast<const char*>(data), static_cast<int>(size), 1};
  }
  Outcome Execute(int st) override {
    if (m_pipelined && !m_answerNext) {
      Send(st);
      return Done;
    }
    m_answerNext = false;
    PGresult* r = Run(st);
    const ExecStatusType status = PQresultStatus(r);
    Outcome outcome = Done;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
      outcome = state && std::strcmp(state, "23505") == 0 ? Duplicate : Failed;
      m_error = PQresultErrorMessage(r);
    }
    PQclear(r);
    return outcome;
  }
  bool Open(int st) override {
    Sync();
    PGresult* r = Run(st);
    m_results[static_cast<std::size_t>(st)] = r;
    m_rows[static_cast<std::size_t>(st)] = -1;
    if (PQresultStatus(r) == PGRES_TUPLES_OK) return true;
    m_error = PQresultErrorMessage(r);
    return false;
  }
  bool Next(int st) override {
    PGresult* r = m_results[static_cast<std::size_t>(st)];
    return r && ++m_rows[static_cast<std::size_t>(st)] < PQntuples(r);
  }
  bool Column(int st, int i, const char** text, std::size_t* size) override {
    PGresult* r = m_results[static_cast<std::size_t>(st)];
    const int row = m_rows[static_cast<std::size_t>(st)];
    if (PQgetisnull(r, row, i)) return false;
    *text = PQgetvalue(r, row, i);
    *size = static_cast<std::size_t>(PQgetlength(r, row, i));
    if (PQfformat(r, i) == 0 && (*text)[0] == '\\' && (*text)[1] == 'x' && PQftype(r, i) == 17) {  // bytea
      std::string& bytes = m_bytes;
      bytes.clear();
      auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
      for (const char* p = *text + 2; p[0] != '\0' && p[1] != '\0'; p += 2)
        bytes.push_back(static_cast<char>(digit(p[0]) << 4 | digit(p[1])));
      *text = bytes.data();
      *size = bytes.size();
    }
    return true;
  }
  void Close(int st) override {
    PQclear(m_results[static_cast<std::size_t>(st)]);
    m_results[static_cast<std::size_t>(st)] = nullptr;
  }
  void Begin(bool) override { PQclear(PQexec(m_c, "BEGIN ISOLATION LEVEL REPEATABLE READ")); }
  void Mark() override {
    Sync();
    m_answerNext = m_pipelined;
    PQclear(PQexec(m_c, "SAVEPOINT raw"));
  }
  void Undo() override { PQclear(PQexec(m_c, "ROLLBACK TO SAVEPOINT raw")); }
  void Commit() override {
    Sync();
    PQclear(PQexec(m_c, "COMMIT"));
  }
  const char* Error() override { return m_error.c_str(); }

 private:
  struct Value {
    const char* data;
    int length;
    int format;
  };
  Value& Param(int st, int i) {
    std::vector<Value>& p = m_params[static_cast<std::size_t>(st)];
    if (p.size() <= static_cast<std::size_t>(i)) p.resize(static_cast<std::size_t>(i) + 1);
    return p[static_cast<std::size_t>(i)];
  }
  PGresult* Run(int st) {
    const std::vector<Value>& p = m_params[static_cast<std::size_t>(st)];
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const Value& v : p) {
      values.push_back(v.data);
      lengths.push_back(v.length);
      formats.push_back(v.format);
    }
    return PQexecPrepared(m_c, Name(st).c_str(), static_cast<int>(p.size()), values.data(), lengths.data(),
                          formats.data(), 0);
  }
  // Sends a write into the pipeline (opened by the first).
  void Send(int st) {
    const std::vector<Value>& p = m_params[static_cast<std::size_t>(st)];
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const Value& v : p) {
      values.push_back(v.data);
      lengths.push_back(v.length);
      formats.push_back(v.format);
    }
    if (m_pending == 0) PQenterPipelineMode(m_c);
    if (PQsendQueryPrepared(m_c, Name(st).c_str(), static_cast<int>(p.size()), values.data(), lengths.data(),
                            formats.data(), 0) == 0 ||
        PQflush(m_c) != 0)
      std::fprintf(stderr, "libpq send: %s", PQerrorMessage(m_c));
    ++m_pending;
  }
  // Reads the answers of the pipeline's writes up to its sync and closes it.
  void Sync() {
    if (m_pending == 0) return;
    PQpipelineSync(m_c);
    for (; m_pending > 0; --m_pending)
      while (PGresult* r = PQgetResult(m_c)) {
        if (PQresultStatus(r) == PGRES_FATAL_ERROR) {
          m_error = PQresultErrorMessage(r);
          std::fprintf(stderr, "raw pipelined write: %s", m_error.c_str());
        }
        PQclear(r);
      }
    while (PGresult* r = PQgetResult(m_c)) {
      const bool synced = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
      PQclear(r);
      if (synced) break;
    }
    PQexitPipelineMode(m_c);
  }
  static std::string Name(int st) {
    char name[16];
    std::snprintf(name, sizeof name, "s%d", st);
    return name;
  }
  PGconn* m_c = nullptr;
  const bool m_pipelined;
  bool m_answerNext = false;  // the next write's outcome counts
  int m_pending = 0;          // writes in the pipeline whose answers are unread
  std::vector<std::vector<Value>> m_params;
  std::vector<PGresult*> m_results;
  std::vector<int> m_rows;
  std::string m_bytes;
  std::string m_error;
};

// The same rows as the case store writes and reads, by prepared statements.
class Raw {
 public:
  explicit Raw(RawConnection& c) : m_c(c) {
    for (std::uint16_t h = 0; h < GZ_HEADS; ++h) {
      const tab_Table& t = *gz_HeadOf(h).module->table;
      Statements& s = m_heads[h];
      s.insert = c.Prepare(t.insert.text);
      const char* az = gz_HeadOf(h).azColumn;
      std::string where;
      switch (h) {
        case GZ_KVRRKFFF: where = "WHERE KFFF_AZ_FZ_OBJ = %s AND KFFF_ANW_KURZ like 'UQ%' "; break;
        case GZ_KVRRKTVI: where = "WHERE KTVI_KVR_STAMM = %s AND KTVI_LNR = %s "; break;
        case GZ_KVRRKTVV: where = "WHERE KTVV_KVR_STAMM = %s AND KTVV_KTVI_LNR = %s "; break;
        case GZ_KVRRKTVL: where = "WHERE KTVL_KVR_STAMM = %s AND KTVL_KTVI_LNR = %s AND KTVL_AZ = %s "; break;
        case GZ_KVRRKBKI: where = "WHERE KBKI_KVR_STAMM = %s AND KBKI_KVR_IDENT = %s "; break;
        case GZ_KVRRKBKU: where = "WHERE KBKU_KVR_STAMM = %s "; break;
        default:
          if (az) where = std::string("WHERE ") + az + " = %s ";
      }
      if (where.empty()) continue;  // no case link: neither side reads it
      const std::string select = SelectAll(t);
      if (h == GZ_KVRRKTBA) s.select = c.Prepare(select + where + "AND KTBA_TYP = 'G' AND KTBA_ANW_KURZ = 'UQ  ' ");
      else s.select = c.Prepare(select + where);
      // The picture list rows stay when a case is written back (as pictures do).
      if (az && h != GZ_KVRRKTVL) {
        const std::string clause = h == GZ_KVRRKFFF ? where : std::string("WHERE ") + az + " = %s ";
        s.remove = c.Prepare(std::string("DELETE FROM ") + t.name + " " + clause);
      }
    }
    const tab_Table& kakt = *tab_KVRRKAKT.table;
    m_kaktInsert = c.Prepare(kakt.insert.text);
    for (int i = 0; i < kakt.updateCount; ++i) m_kaktUpdate.push_back(c.Prepare(kakt.update[i].text));
    m_kaktSelect = c.Prepare(SelectAll(kakt) + "WHERE KAKT_AZ = %s ");
    m_bkiStamp = c.Prepare("SELECT KBKI_ZP_LAE FROM KVRRKBKI WHERE KBKI_KVR_STAMM = %s AND KBKI_KVR_IDENT = %s ");
    for (int i = 0; i < tab_KVRRKBKI.table->updateCount; ++i)
      m_bkiUpdate.push_back(c.Prepare(tab_KVRRKBKI.table->update[i].text));
  }

  bool Insert(const t_NdKVRRKAKT* tree) {
    m_c.Begin(true);
    bool ok = Write(m_kaktInsert, *tab_KVRRKAKT.table, tab_KVRRKAKT.table->insert, tree->pData);
    ok = ok && WriteLists(tree);
    m_c.Commit();
    return ok;
  }

  bool Update(const t_NdKVRRKAKT* tree) {
    m_c.Begin(true);
    const tab_Table& kakt = *tab_KVRRKAKT.table;
    bool ok = true;
    for (int i = 0; i < kakt.updateCount && ok; ++i) ok = Write(m_kaktUpdate[i], kakt, kakt.update[i], tree->pData);
    for (std::uint16_t h = 0; h < GZ_HEADS && ok; ++h) {
      if (m_heads[h].remove < 0) continue;
      Text(m_heads[h].remove, 0, tree->pData->KAKT_AZ);
      ok = m_c.Execute(m_heads[h].remove) == RawConnection::Done;
    }
    ok = ok && WriteLists(tree);
    m_c.Commit();
    return ok;
  }

  // Reads the case into a fresh tree (null after a failure).
  t_NdKVRRKAKT* Load(const std::string& az) {
    t_NdKVRRKAKT* tree = nullptr;
    if (sql_AZAllocStruct(&tree, 0, 0) != RC_OK) return nullptr;
    for (std::uint16_t h = 0; h < GZ_HEADS; ++h) gz_AZDelList(tree, h, 0);  // every row comes from the database
    tree->pData = static_cast<t_KVRRKAKT*>(ut_AddMallocBlock(sizeof(t_KVRRKAKT), __FILE__, __LINE__));
    (void)tab_Init(tab_KVRRKAKT, tree->pData);
    m_c.Begin(false);
    Text(m_kaktSelect, 0, az.c_str());
    bool ok = m_c.Open(m_kaktSelect) && m_c.Next(m_kaktSelect);
    if (ok) FetchRow(m_kaktSelect, *tab_KVRRKAKT.table, tree->pData);
    m_c.Close(m_kaktSelect);
    for (std::uint16_t h = 0; h < GZ_HEADS && ok; ++h) {
      const int st = m_heads[h].select;
      if (st < 0 || h == GZ_KVRRKTVI || h == GZ_KVRRKTVV || h == GZ_KVRRKTVL) continue;
      if (h == GZ_KVRRKBKI) {
        Text(st, 0, tree->pData->KAKT_KVR_STAMM);
        Text(st, 1, tree->pData->KAKT_KVR_IDENT);
      } else if (h == GZ_KVRRKBKU) {
        Text(st, 0, tree->pData->KAKT_KVR_STAMM);
      } else {
        Text(st, 0, az.c_str());
      }
      ok = ReadList(st, tree, h);
    }
    // The pictures of the case's picture links.
    for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKTAV]; n && ok; n = n->pNext) {
      const auto* link = static_cast<const t_KVRRKTAV*>(n->pData);
      const std::string number = std::to_string(link->KTAV_KTVI_LNR);
      for (std::uint16_t h : {GZ_KVRRKTVI, GZ_KVRRKTVV, GZ_KVRRKTVL}) {
        const int st = m_heads[h].select;
        Text(st, 0, link->KTAV_KVR_STAMM);
        m_c.BindText(st, 1, number.data(), number.size());
        if (h == GZ_KVRRKTVL) Text(st, 2, az.c_str());
        ok = ok && ReadList(st, tree, h);
      }
    }
    m_c.Commit();
    Az_KAAA_2_KAABKAAA(tree);
    if (!ok) {
      gz_AZDelAZMemNode(tree, 0);
      return nullptr;
    }
    return tree;
  }

  const char* Error() const { return m_c.Error(); }

 private:
  struct Statements {
    int insert = -1;
    int remove = -1;
    int select = -1;
  };

  static std::string SelectAll(const tab_Table& t) {
    std::string select = "SELECT ";
    for (int i = 0; i < t.columnCount; ++i) select += std::string(i ? " , " : "") + t.columns[i].name;
    return select + " FROM " + t.name + " ";
  }

  void Text(int st, int i, const char* value) { m_c.BindText(st, i, value, std::strlen(value)); }

  // Binds the statement's columns from the row and runs it. A row that
  // exists already (a picture, a customer) counts as written.
  bool Write(int st, const tab_Table& t, const tab_Statement& s, const void* row) {
    for (int i = 0; i < s.inCount; ++i) m_c.Bind(st, i, t.columns[s.in[i]], row);
    const RawConnection::Outcome outcome = m_c.Execute(st);
    m_duplicate = outcome == RawConnection::Duplicate;
    if (outcome == RawConnection::Failed) std::fprintf(stderr, "raw write %s: %s\n", t.name, m_c.Error());
    return outcome != RawConnection::Failed;
  }

  bool WriteRow(std::uint16_t h, const void* row) {
    const tab_Table& t = *gz_HeadOf(h).module->table;
    const bool shared = h == GZ_KVRRKTVI || h == GZ_KVRRKTVV || h == GZ_KVRRKTVL || h == GZ_KVRRKBKU || h == GZ_KVRRKBKI;
    if (shared) m_c.Mark();
    if (!Write(m_heads[h].insert, t, t.insert, row)) return false;
    if (!m_duplicate) return true;
    if (!shared) {
      std::fprintf(stderr, "raw write %s: duplicate\n", t.name);
      return false;
    }
    m_c.Undo();
    if (h != GZ_KVRRKBKI) return true;
    // A stored customer identity is written over when it is older.
    const auto* bki = static_cast<const t_KVRRKBKI*>(row);
    Text(m_bkiStamp, 0, bki->KBKI_KVR_STAMM);
    Text(m_bkiStamp, 1, bki->KBKI_KVR_IDENT);
    t_DateTime stored;
    sqlt_DtInit(stored, DT_RANGE_YYMS);
    const char* text = nullptr;
    std::size_t size = 0;
    if (m_c.Open(m_bkiStamp) && m_c.Next(m_bkiStamp) && m_c.Column(m_bkiStamp, 0, &text, &size))
      sqlt_DtFromText(std::string_view(text, size), DT_RANGE_YYMS, &stored);
    m_c.Close(m_bkiStamp);
    t_DateTime mine;
    std::memcpy(&mine, &bki->KBKI_ZP_LAE, sizeof mine);
    if (sqlt_DtCompare(stored, mine) >= 0) return true;
    const tab_Table& bt = *tab_KVRRKBKI.table;
    for (int i = 0; i < bt.updateCount; ++i)
      if (!Write(m_bkiUpdate[i], bt, bt.update[i], row)) return false;
    return true;
  }

  bool WriteLists(const t_NdKVRRKAKT* tree) {
    for (std::uint16_t h = 0; h < GZ_HEADS; ++h) {
      for (const t_NdKVRRTab* n = tree->pHeads[h]; n; n = n->pNext) {
        if (n->pData && !WriteRow(h, n->pData)) return false;
        if (h != GZ_KVRRKAAB || n->nHeads == 0) continue;
        for (const t_NdKVRRTab* a = n->pHeads[0]; a; a = a->pNext)
          if (a->pData && !WriteRow(GZ_KVRRKAAA, a->pData)) return false;
      }
    }
    return true;
  }

  void FetchRow(int st, const tab_Table& t, void* row) {
    for (int i = 0; i < t.columnCount; ++i) m_c.Fetch(st, i, t.columns[i], row);
  }

  bool ReadList(int st, t_NdKVRRKAKT* tree, std::uint16_t h) {
    const tab_Table& t = *gz_HeadOf(h).module->table;
    bool ok = m_c.Open(st);
    while (ok && m_c.Next(st)) {
      t_NdKVRRTab* n = gz_AZAppend(tree, h, nullptr);
      if (!n) {
        ok = false;
        break;
      }
      (void)tab_Init(*gz_HeadOf(h).module, n->pData);
      FetchRow(st, t, n->pData);
    }
    m_c.Close(st);
    return ok;
  }

  RawConnection& m_c;
  Statements m_heads[GZ_HEADS];
  int m_kaktInsert = -1;
  std::vector<int> m_kaktUpdate;
  int m_kaktSelect = -1;
  int m_bkiStamp = -1;
  std::vector<int> m_bkiUpdate;
  bool m_duplicate = false;
};

}  // namespace

namespace {

// The fixture's rows repeat their values every few seeds; the two tables
// whose key leaves out the case number get a key of the case.
void UniqueKeys(t_NdKVRRKAKT* tree, int i) {
  if (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKFAA]) {
    auto* row = static_cast<t_KVRRKFAA*>(n->pData);
    std::snprintf(row->KFAA_NR, sizeof row->KFAA_NR, "%s", tree->pData->KAKT_AZ);
  }
  if (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKFHA]) static_cast<t_KVRRKFHA*>(n->pData)->KFHA_LNR_URK = static_cast<std::int16_t>(i);
}

// Changes one number in every row of every list (the last non-key SMALLINT,
// INTEGER or NUMERIC column with a value, plus one), so that a save has
// every list to write.
void ChangeAll(t_NdKVRRKAKT* tree) {
  auto change = [](std::uint16_t h, void* row) {
    const tab_Table& t = *gz_HeadOf(h).module->table;
    for (int i = t.columnCount - 1; i >= 0; --i) {
      const tab_Column& c = t.columns[i];
      if ((c.flags & TAB_KEY) || IsNull(c, row)) continue;
      char* v = At(row, c.offset);
      if (c.type == TAB_SMALLINT) {
        std::int16_t n;
        std::memcpy(&n, v, sizeof n);
        n = static_cast<std::int16_t>(n == 30000 ? 1 : n + 1);
        std::memcpy(v, &n, sizeof n);
      } else if (c.type == TAB_INTEGER) {
        std::int32_t n;
        std::memcpy(&n, v, sizeof n);
        ++n;
        std::memcpy(v, &n, sizeof n);
      } else if (c.type == TAB_NUMERIC) {
        double d;
        std::memcpy(&d, v, sizeof d);
        d = d >= 1000 ? 1 : d + 1;
        std::memcpy(v, &d, sizeof d);
      } else {
        continue;
      }
      return;
    }
  };
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h)
    for (t_NdKVRRTab* n = tree->pHeads[h]; n; n = n->pNext) {
      if (n->pData) change(h, n->pData);
      if (h == GZ_KVRRKAAB && n->nHeads > 0)
        for (t_NdKVRRTab* a = n->pHeads[0]; a; a = a->pNext)
          if (a->pData) change(GZ_KVRRKAAA, a->pData);
    }
}

// What the case store does to a tree in memory before it writes a new case:
// the case number in every row, and in the header the writer (user 5 "MUE",
// ticket 5) and the data version 7; so that the raw side stores the same rows.
void PrepareHeader(t_NdKVRRKAKT* tree) {
  (void)sql_AZMigrate(tree, nullptr);
  t_KVRRKAKT& kakt = *tree->pData;
  kakt.KAKT_ZUG_SCHL = 5;
  kakt.KAKT_BENU_ERST = 5;
  kakt.KAKT_BENU_LAE = 5;
  std::strcpy(kakt.KAKT_KB_KUE_ERS, "MUE");
  std::strcpy(kakt.KAKT_KB_KUE_LAE, "MUE");
  kakt.KAKT_LNR_AZ_UPD = 7;
}

std::string HeaderText(const t_NdKVRRKAKT* tree) {
  std::vector<char> buffer(100000);
  if (tab_MakeTupel(tab_KVRRKAKT, tree->pData, buffer.data(), static_cast<std::int32_t>(buffer.size())) != RC_OK)
    return "<no header>";
  return buffer.data();
}

std::string CaseText(const t_NdKVRRKAKT* tree) {
  return tree ? HeaderText(tree) + "\n" + gz_test::TreeText(tree) : std::string("<not read>");
}

int Rows(const t_NdKVRRKAKT* tree) {
  int rows = 1;
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h)
    for (const t_NdKVRRTab* n = tree->pHeads[h]; n; n = n->pNext) {
      ++rows;
      if (h == GZ_KVRRKAAB && n->nHeads > 0)
        for (const t_NdKVRRTab* a = n->pHeads[0]; a; a = a->pNext) ++rows;
    }
  return rows;
}

// The first line where two case texts differ, for the report.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const std::size_t start = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i) + 1;
  return "case store: " + a.substr(start, 160) + "\n    raw:        " + b.substr(start, 160);
}

// One case written, read and written back by both sides; the case store
// reads each side's database and the texts must agree.
bool Check(Store& store, std::int32_t rawConnection, Raw& raw) {
  const std::string az = "CHECK1";
  t_NdKVRRKAKT* mine = gz_test::FullTree(az.c_str(), 7);
  t_NdKVRRKAKT* theirs = gz_test::FullTree(az.c_str(), 7);
  PrepareHeader(theirs);
  RC rc = StoreInsert(store.db(), mine);
  const bool rawOk = raw.Insert(theirs);
  gz_AZDelAZMemNode(mine, 0);
  gz_AZDelAZMemNode(theirs, 0);
  if (rc != RC_OK || !rawOk) {
    std::fprintf(stderr, "check: insert failed (case store %d, raw %s)\n", static_cast<int>(rc), raw.Error());
    return false;
  }
  bool same = true;
  auto compare = [&](const char* step, const t_NdKVRRKAKT* a, const t_NdKVRRKAKT* b) {
    const std::string ta = CaseText(a), tb = CaseText(b);
    if (ta == tb) return;
    std::fprintf(stderr, "check %s differs:\n    %s\n", step, FirstDifference(ta, tb).c_str());
    same = false;
  };
  RC r1 = RC_OK, r2 = RC_OK;
  t_NdKVRRKAKT* storeRead = StoreLoad(store.db(), az, &r1);
  t_NdKVRRKAKT* rawStored = StoreLoad(rawConnection, az, &r2);
  t_NdKVRRKAKT* rawRead = raw.Load(az);
  compare("insert", storeRead, rawStored);
  compare("load", rawStored, rawRead);
  // Written back from what each side loaded.
  rc = StoreUpdate(store.db(), storeRead);
  if (rc != RC_OK || !rawRead || !raw.Update(rawRead)) {
    std::fprintf(stderr, "check: update failed (case store %d, raw %s)\n", static_cast<int>(rc), raw.Error());
    same = false;
  }
  t_NdKVRRKAKT* storeAgain = StoreLoad(store.db(), az, &r1);
  t_NdKVRRKAKT* rawAgain = StoreLoad(rawConnection, az, &r2);
  compare("update", storeAgain, rawAgain);
  for (t_NdKVRRKAKT* t : {storeRead, rawStored, rawRead, storeAgain, rawAgain}) gz_AZDelAZMemNode(t, 0);
  return same && r1 == RC_OK && r2 == RC_OK;
}

// Seconds of each step over all cases of a round: a new case, its load, the
// loaded case saved again unchanged, and saved once more with a number
// changed in every row.
struct Times {
  double insert = 0;
  double load = 0;
  double update = 0;
  double changed = 0;
  double Total() const { return insert + load + update + changed; }
};

// The best of each step over the rounds: the machine's other work only adds.
void KeepBest(Times& best, const Times& round) {
  if (best.Total() == 0) {
    best = round;
    return;
  }
  best.insert = std::min(best.insert, round.insert);
  best.load = std::min(best.load, round.load);
  best.update = std::min(best.update, round.update);
  best.changed = std::min(best.changed, round.changed);
}

void Print(const char* name, const Times& t, int cases) {
  std::printf("%-26s %9.3f %9.3f %9.3f %9.3f %9.3f %9.0f\n", name, t.insert, t.load, t.update, t.changed, t.Total(),
              cases / t.Total());
}

// One round: `cases` new cases from number `first` on, stored by both sides
// case by case in turn, then each loaded and written back. False after a
// failure.
bool Round(Store& store, Raw& raw, int first, int cases, Times* mine, Times* theirs, int* rows) {
  for (int i = first; i < first + cases; ++i) {
    const std::string az = CaseNumber(i);
    t_NdKVRRKAKT* a = gz_test::FullTree(az.c_str(), i);
    t_NdKVRRKAKT* b = gz_test::FullTree(az.c_str(), i);
    UniqueKeys(a, i);
    UniqueKeys(b, i);
    PrepareHeader(b);
    *rows = Rows(a);
    auto start = Clock::now();
    const bool rawOk = raw.Insert(b);
    theirs->insert += Since(start);
    start = Clock::now();
    const RC rc = StoreInsert(store.db(), a);
    mine->insert += Since(start);
    gz_AZDelAZMemNode(a, 0);
    gz_AZDelAZMemNode(b, 0);
    gz_test::g_log.clear();
    if (rc != RC_OK || !rawOk) {
      std::fprintf(stderr, "insert %s failed (case store %d, raw %s)\n", az.c_str(), static_cast<int>(rc),
                   raw.Error());
      return false;
    }
  }
  for (int i = first; i < first + cases; ++i) {
    const std::string az = CaseNumber(i);
    RC rc = RC_OK;
    auto start = Clock::now();
    t_NdKVRRKAKT* b = raw.Load(az);
    theirs->load += Since(start);
    start = Clock::now();
    t_NdKVRRKAKT* a = StoreLoad(store.db(), az, &rc);
    mine->load += Since(start);
    start = Clock::now();
    const bool rawOk = b && raw.Update(b);
    theirs->update += Since(start);
    start = Clock::now();
    if (rc == RC_OK) rc = StoreUpdate(store.db(), a);
    mine->update += Since(start);
    bool changedOk = rawOk;
    if (rc == RC_OK && rawOk) {
      ChangeAll(b);
      ChangeAll(a);
      start = Clock::now();
      changedOk = raw.Update(b);
      theirs->changed += Since(start);
      start = Clock::now();
      rc = StoreUpdate(store.db(), a);
      mine->changed += Since(start);
    }
    gz_AZDelAZMemNode(a, 0);
    gz_AZDelAZMemNode(b, 0);
    if (rc != RC_OK || !rawOk || !changedOk) {
      std::fprintf(stderr, "load/update %s failed (case store %d, raw %s)\n", az.c_str(), static_cast<int>(rc),
                   raw.Error());
      return false;
    }
  }
  return true;
}

// The raw side alone (the pipelined floor, on a database of its own): the
// same steps as Round. False after a failure.
bool RawRound(Raw& raw, int first, int cases, Times* times) {
  for (int i = first; i < first + cases; ++i) {
    t_NdKVRRKAKT* b = gz_test::FullTree(CaseNumber(i).c_str(), i);
    UniqueKeys(b, i);
    PrepareHeader(b);
    const auto start = Clock::now();
    const bool ok = raw.Insert(b);
    times->insert += Since(start);
    gz_AZDelAZMemNode(b, 0);
    if (!ok) return false;
  }
  for (int i = first; i < first + cases; ++i) {
    auto start = Clock::now();
    t_NdKVRRKAKT* b = raw.Load(CaseNumber(i));
    times->load += Since(start);
    start = Clock::now();
    bool ok = b && raw.Update(b);
    times->update += Since(start);
    if (ok) {
      ChangeAll(b);
      start = Clock::now();
      ok = raw.Update(b);
      times->changed += Since(start);
    }
    gz_AZDelAZMemNode(b, 0);
    if (!ok) return false;
  }
  return true;
}

// Mean WAL pages of each kind of save (new, unchanged re-save, every row
// changed), each side on its own database, over `cases` new cases from
// number `first` on. False after a failure.
struct Pages {
  double insert = 0, update = 0, changed = 0;
};
bool CountPages(Store& store, Raw& raw, const std::string& rawFile, int first, int cases, Pages* mine,
                Pages* theirs) {
  WalPages storeWal(store.File()), rawWal(rawFile);
  bool ok = true;
  for (int i = first; i < first + cases && ok; ++i) {
    const std::string az = CaseNumber(i);
    t_NdKVRRKAKT* a = gz_test::FullTree(az.c_str(), i);
    t_NdKVRRKAKT* b = gz_test::FullTree(az.c_str(), i);
    UniqueKeys(a, i);
    UniqueKeys(b, i);
    PrepareHeader(b);
    rawWal.Take();
    ok = raw.Insert(b);
    theirs->insert += rawWal.Take();
    storeWal.Take();
    ok = StoreInsert(store.db(), a) == RC_OK && ok;
    mine->insert += storeWal.Take();
    gz_AZDelAZMemNode(a, 0);
    gz_AZDelAZMemNode(b, 0);
    RC rc = RC_OK;
    b = raw.Load(az);
    a = StoreLoad(store.db(), az, &rc);
    ok = ok && b && rc == RC_OK;
    for (double Pages::*kind : {&Pages::update, &Pages::changed}) {
      if (!ok) break;
      if (kind == &Pages::changed) {
        ChangeAll(a);
        ChangeAll(b);
      }
      rawWal.Take();
      ok = raw.Update(b);
      theirs->*kind += rawWal.Take();
      storeWal.Take();
      ok = StoreUpdate(store.db(), a) == RC_OK && ok;
      mine->*kind += storeWal.Take();
    }
    gz_AZDelAZMemNode(a, 0);
    gz_AZDelAZMemNode(b, 0);
  }
  for (Pages* p : {mine, theirs}) {
    p->insert /= cases;
    p->update /= cases;
    p->changed /= cases;
  }
  return ok;
}

// On PostgreSQL, raw libpq with its writes pipelined, on a database of its
// own; prints its line and the case store's ratio to both floors. 0, or 1
// after a failure.
int PipelinedFloor(const Times& storeBest, int cases, int rounds) {
  std::string error;
  const std::string location = kxt_NewDatabase(
      (std::filesystem::temp_directory_path() / ("kx_casestore_pipe_" + std::to_string(::getpid()) + ".db")).string(),
      &error);
  std::int32_t connection = -1;
  if (!location.empty() && sqlc_Connect(location.c_str()) == 0) connection = sqlc_GetStatus()->dbId;
  int status = 0;
  if (connection < 0 || tab_CreateSchema(connection, "customer") != RC_OK) {
    std::fprintf(stderr, "pipelined raw database: %s %s\n", error.c_str(), sqlc_GetStatus()->message);
    status = 1;
  } else {
    PgConnection pipelined(location, true);
    Raw raw(pipelined);
    Times best;
    for (int r = 0; r < rounds && status == 0; ++r) {
      Times round;
      if (!RawRound(raw, r * cases, cases, &round)) status = 1;
      KeepBest(best, round);
    }
    Print("raw libpq pipelined", best, cases);
    std::printf("%-26s %9.2f %9.2f %9.2f %9.2f %9.2f\n", "ratio case store / piped", storeBest.insert / best.insert,
                storeBest.load / best.load, storeBest.update / best.update, storeBest.changed / best.changed,
                storeBest.Total() / best.Total());
  }
  if (connection >= 0) {
    (void)sqlc_UseDb(connection);
    (void)sqlc_Disconnect();
  }
  if (!location.empty()) kxt_DropDatabase(location);
  return status;
}

// The comparison on one backend: the case-store test fixture's database and a
// second one of the same schema for the raw side. 0, or 1 after a failure.
int Compare(bool postgres, int cases, int rounds) {
  Store store;
  store.Open();
  if (store.db() < 0) return 1;
  // The raw side's database: the same schema, made through the client; the
  // client's connection to it serves the check.
  std::string error;
  const std::string rawFile = (std::filesystem::temp_directory_path() /
                               ("kx_casestore_bench_" + std::to_string(::getpid()) + ".db"))
                                  .string();
  const std::string rawLocation = kxt_NewDatabase(rawFile, &error);
  std::int32_t rawConnection = -1;
  if (!rawLocation.empty() && sqlc_Connect(rawLocation.c_str()) == 0) rawConnection = sqlc_GetStatus()->dbId;
  int status = 0;
  if (rawConnection < 0 || tab_CreateSchema(rawConnection, "customer") != RC_OK) {
    std::fprintf(stderr, "raw database: %s %s\n", error.c_str(), sqlc_GetStatus()->message);
    status = 1;
  } else {
    std::unique_ptr<RawConnection> connection;
    std::string settings;
    if (postgres) {
      connection = std::make_unique<PgConnection>(rawLocation);
    } else {
      auto sqlite = std::make_unique<SqliteConnection>(rawFile);
      settings = "  case store: " + ProjectSettings(store.db()) + "\n  raw:        " + sqlite->Settings();
      connection = std::move(sqlite);
    }
    Raw raw(*connection);
    const bool same = Check(store, rawConnection, raw);
    if (!same) status = 1;
    Times storeBest, rawBest;
    int rows = 0;
    for (int r = 0; r < rounds && status == 0; ++r) {
      Times mine, theirs;
      if (!Round(store, raw, r * cases, cases, &mine, &theirs, &rows)) status = 1;
      KeepBest(storeBest, mine);
      KeepBest(rawBest, theirs);
    }
    std::printf("%s: %d full cases of %d rows, best of %d rounds\n", postgres ? "PostgreSQL" : "SQLite", cases, rows,
                rounds);
    if (!postgres)
      std::printf("settings (each session runs \"%s\"):\n%s\n", sqlc_SqliteSessionSettings(), settings.c_str());
    std::printf("%-26s %9s %9s %9s %9s %9s %9s\n", "", "new s", "load s", "resave s", "changed s", "total s",
                "cases/s");
    Print(postgres ? "raw libpq prepared" : "raw SQLite prepared", rawBest, cases);
    Print("case store", storeBest, cases);
    std::printf("%-26s %9.2f %9.2f %9.2f %9.2f %9.2f\n", "ratio case store / raw", storeBest.insert / rawBest.insert,
                storeBest.load / rawBest.load, storeBest.update / rawBest.update,
                storeBest.changed / rawBest.changed, storeBest.Total() / rawBest.Total());
    if (postgres && status == 0) status = PipelinedFloor(storeBest, cases, rounds);
    std::printf("%-26s %9s %9s %9s %9s   (goals: saves <= 1.1, loads <= 1.2)\n", "", "", "", "", "");
    std::printf("  resave: the loaded case written back unchanged (raw writes every row; the case store the\n"
                "  lists that differ); changed: written again with a number changed in every row\n");
    std::printf("rows check (one case read back from both databases): %s\n", same ? "equal" : "DIFFERENT");
    if (!postgres && status == 0) {
      const int sample = std::min(cases, 20);
      Pages mine, theirs;
      if (!CountPages(store, raw, rawFile, rounds * cases, sample, &mine, &theirs)) status = 1;
      std::printf("WAL pages per save, mean of %d cases  %9s %9s %9s\n", sample, "new", "resave", "changed");
      std::printf("%-37s %9.1f %9.1f %9.1f\n", "raw SQLite prepared", theirs.insert, theirs.update, theirs.changed);
      std::printf("%-37s %9.1f %9.1f %9.1f\n", "case store", mine.insert, mine.update, mine.changed);
    }
  }
  if (rawConnection >= 0) {
    (void)sqlc_UseDb(rawConnection);
    (void)sqlc_Disconnect();
  }
  if (!rawLocation.empty()) kxt_DropDatabase(rawLocation);
  store.Close();
  return status;
}

// Removes the database that the test fixture made on the server for this run.
void DropRunDatabase(const std::string& server) {
  const std::string conninfo = server.substr(std::strlen("postgresql:")) + " dbname=postgres";
  PGconn* c = PQconnectdb(conninfo.c_str());
  const std::string drop = "DROP DATABASE IF EXISTS kxt_" + std::to_string(::getpid()) + " WITH (FORCE)";
  PQclear(PQexec(c, drop.c_str()));
  PQfinish(c);
}

}  // namespace

int main(int argc, char** argv) {
  const int cases = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const char* pg = std::getenv("KX_BENCH_PG");
  const std::string server = pg != nullptr ? pg : "";
  ::unsetenv("KX_TEST_PG");  // the test fixture's databases on SQLite first
  int status = Compare(false, cases, rounds);
  if (server.empty()) {
    std::printf("PostgreSQL: KX_BENCH_PG not set (a location such as \"postgresql:host=/tmp/x user=kx\")\n");
    return status;
  }
  ::setenv("KX_TEST_PG", server.c_str(), 1);
  status |= Compare(true, std::max(1, cases / 5), rounds);
  DropRunDatabase(server);
  return status;
}
