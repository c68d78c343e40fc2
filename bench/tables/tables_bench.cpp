// The generated table module against raw SQLite doing the same work: write
// and read 100,000 rows of the offers table (14 columns: texts, numbers,
// dates, two time stamps of the database), in one run, and print the ratio.
// With KX_BENCH_PG set to a PostgreSQL location (a server that the user may
// create databases on, as tests/pg/pg_server.sh starts one), the same on
// PostgreSQL against raw libpq (20,000 rows: every row is a round trip).
// Each side runs five times, alternating, and the best time of each counts,
// so that a busy machine disturbs the ratio less.
//
// The raw side runs the SQL that the database client's translator makes of
// the module's own statements, binds the same values in the same stored forms
// and copies every fetched column into a record, so both do the same work.
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/ut_error.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_dialect.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkdag.h"
#include "tables/tab_schema.h"

namespace {

constexpr int kRows = 100000;
constexpr int kRuns = 5;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Fill(t_KVRRKDAG& r, int i) {
  (void)sql_KVRRKDAG_Init(&r);
  std::snprintf(r.KDAG_ANGEBOT, sizeof r.KDAG_ANGEBOT, "OFFER-%08d", i);
  r.KDAG_BENU_ERST = static_cast<std::int16_t>(i % 300);
  r.KDAG_BENU_LAE = static_cast<std::int16_t>(i % 200);
  sqlt_DtFromText("2024-05-17", DT_RANGE_YYDD, &r.KDAG_DATUM_WVOR);
  r.KDAG_DATUM_WVOR_ind = 0;
  std::strcpy(r.KDAG_ANSPRECH, "Herr M\xFCller");
  r.KDAG_ANSPRECH_ind = 0;
  std::strcpy(r.KDAG_BEM, "Angebot mit Finanzierung, Rueckruf erbeten");
  r.KDAG_BEM_ind = 0;
  std::strcpy(r.KDAG_KB_KUE_ERS, "ABC");
  std::strcpy(r.KDAG_KB_KUE_LAE, "XYZ");
}

std::string Backend(const char* text, SqlDialect dialect = SqlDialect::SQLite) {
  t_SqlTranslation tr;
  std::string error;
  if (!sql_Translate(text, dialect, &tr, &error)) std::fprintf(stderr, "translate: %s\n", error.c_str());
  return tr.text;
}

const char kInsert[] =
    "INSERT INTO KVRRKDAG VALUES ( %s , %s , CURRENTDATE , %s , CURRENTDATE , %s , %s , %s , %s , %s , %s , %s , "
    "%s , %s ) ";
const char kSelect[] =
    "SELECT KDAG_ANGEBOT , KDAG_BENU_ERST , KDAG_ZP_ERST , KDAG_BENU_LAE , KDAG_ZP_LAE , KDAG_DATUM_LKON , "
    "KDAG_DATUM_WVOR , KDAG_DATUM_BIS , KDAG_KK_KUERZEL , KDAG_ANSPRECH , KDAG_PERSOENL , KDAG_BEM , "
    "KDAG_KB_KUE_ERS , KDAG_KB_KUE_LAE FROM KVRRKDAG WHERE KDAG_ANGEBOT = %s ";

void BindText(sqlite3_stmt* st, int i, const char* s, bool null) {
  if (null) {
    sqlite3_bind_null(st, i);
  } else {
    sqlite3_bind_text(st, i, s, -1, SQLITE_STATIC);
  }
}

void Column(sqlite3_stmt* st, int i, char* out, size_t size, std::int16_t* ind) {
  const unsigned char* t = sqlite3_column_text(st, i);
  if (!t) {
    if (ind) *ind = -1;
    return;
  }
  std::memset(out, 0, size);
  std::memcpy(out, t, strnlen(reinterpret_cast<const char*>(t), size - 1));
  if (ind) *ind = 0;
}

void Date(sqlite3_stmt* st, int i, std::uint32_t range, t_DateTime* out, std::int16_t* ind) {
  const unsigned char* t = sqlite3_column_text(st, i);
  if (!t) {
    if (ind) *ind = -1;
    return;
  }
  sqlt_DtFromText(reinterpret_cast<const char*>(t), range, out);
  if (ind) *ind = 0;
}

struct Times {
  double write;
  double read;
  void KeepBest(const Times& other) {
    write = std::min(write, other.write);
    read = std::min(read, other.read);
  }
};

// The read loops stay out of line, so that a profile shows each side apart.
[[gnu::noinline]] void ModuleReads(std::int32_t db, int rows) {
  t_KVRRKDAG r;
  for (int i = 0; i < rows; ++i) {
    (void)sql_KVRRKDAG_Init(&r);
    std::snprintf(r.KDAG_ANGEBOT, sizeof r.KDAG_ANGEBOT, "OFFER-%08d", i);
    if (sql_KVRRKDAG_Read(db, &r) != RC_OK) std::fprintf(stderr, "read %d failed\n", i);
  }
}

Times Module(const std::string& path, int rows = kRows) {
  if (sqlc_CreateDatabase(path) != 0 || sqlc_Connect(path.c_str()) != 0)
    std::fprintf(stderr, "database: %s\n", sqlc_GetStatus()->message);
  std::int32_t db = sqlc_GetStatus()->dbId;
  if (tab_CreateSchema(db, "customer") != RC_OK) std::fprintf(stderr, "schema: %s\n", sqlc_GetStatus()->message);
  t_KVRRKDAG r;
  auto start = std::chrono::steady_clock::now();
  sqlc_Begin();
  for (int i = 0; i < rows; ++i) {
    Fill(r, i);
    if (sql_KVRRKDAG_Insert(db, &r) != RC_OK) std::fprintf(stderr, "insert %d failed\n", i);
  }
  sqlc_Commit();
  Times t{Seconds(start), 0};
  start = std::chrono::steady_clock::now();
  sqlc_Begin();
  ModuleReads(db, rows);
  sqlc_Abort();
  t.read = Seconds(start);
  sqlc_Disconnect();
  return t;
}

[[gnu::noinline]] void RawReads(sqlite3_stmt* ss) {
  t_KVRRKDAG r;
  for (int i = 0; i < kRows; ++i) {
    (void)sql_KVRRKDAG_Init(&r);
    std::snprintf(r.KDAG_ANGEBOT, sizeof r.KDAG_ANGEBOT, "OFFER-%08d", i);
    sqlite3_bind_text(ss, 1, r.KDAG_ANGEBOT, -1, SQLITE_STATIC);
    if (sqlite3_step(ss) != SQLITE_ROW) std::fprintf(stderr, "raw read %d failed\n", i);
    Column(ss, 0, r.KDAG_ANGEBOT, sizeof r.KDAG_ANGEBOT, nullptr);
    r.KDAG_BENU_ERST = static_cast<std::int16_t>(sqlite3_column_int(ss, 1));
    Date(ss, 2, DT_RANGE_YYMS, &r.KDAG_ZP_ERST, nullptr);
    r.KDAG_BENU_LAE = static_cast<std::int16_t>(sqlite3_column_int(ss, 3));
    Date(ss, 4, DT_RANGE_YYMS, &r.KDAG_ZP_LAE, nullptr);
    Date(ss, 5, DT_RANGE_YYDD, &r.KDAG_DATUM_LKON, &r.KDAG_DATUM_LKON_ind);
    Date(ss, 6, DT_RANGE_YYDD, &r.KDAG_DATUM_WVOR, &r.KDAG_DATUM_WVOR_ind);
    Date(ss, 7, DT_RANGE_YYDD, &r.KDAG_DATUM_BIS, &r.KDAG_DATUM_BIS_ind);
    Column(ss, 8, r.KDAG_KK_KUERZEL, sizeof r.KDAG_KK_KUERZEL, &r.KDAG_KK_KUERZEL_ind);
    Column(ss, 9, r.KDAG_ANSPRECH, sizeof r.KDAG_ANSPRECH, &r.KDAG_ANSPRECH_ind);
    Column(ss, 10, r.KDAG_PERSOENL, sizeof r.KDAG_PERSOENL, &r.KDAG_PERSOENL_ind);
    Column(ss, 11, r.KDAG_BEM, sizeof r.KDAG_BEM, &r.KDAG_BEM_ind);
    Column(ss, 12, r.KDAG_KB_KUE_ERS, sizeof r.KDAG_KB_KUE_ERS, nullptr);
    Column(ss, 13, r.KDAG_KB_KUE_LAE, sizeof r.KDAG_KB_KUE_LAE, nullptr);
    sqlite3_reset(ss);
  }
}

Times Raw(const std::string& path) {
  // The same schema, made through the client, then used by plain SQLite.
  sqlc_CreateDatabase(path);
  sqlc_Connect(path.c_str());
  (void)tab_CreateSchema(sqlc_GetStatus()->dbId, "customer");
  sqlc_Disconnect();
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  std::string ins = Backend(kInsert);
  std::string sel = Backend(kSelect);
  sqlite3_stmt* si = nullptr;
  sqlite3_stmt* ss = nullptr;
  sqlite3_prepare_v3(db, ins.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &si, nullptr);
  sqlite3_prepare_v3(db, sel.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &ss, nullptr);
  t_KVRRKDAG r;
  auto start = std::chrono::steady_clock::now();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 0; i < kRows; ++i) {
    Fill(r, i);
    std::string wvor = sqlt_DtToText(r.KDAG_DATUM_WVOR);
    BindText(si, 1, r.KDAG_ANGEBOT, false);
    sqlite3_bind_int(si, 2, r.KDAG_BENU_ERST);
    sqlite3_bind_int(si, 3, r.KDAG_BENU_LAE);
    sqlite3_bind_null(si, 4);
    BindText(si, 5, wvor.c_str(), false);
    sqlite3_bind_null(si, 6);
    BindText(si, 7, r.KDAG_KK_KUERZEL, r.KDAG_KK_KUERZEL_ind == -1);
    BindText(si, 8, r.KDAG_ANSPRECH, false);
    BindText(si, 9, r.KDAG_PERSOENL, r.KDAG_PERSOENL_ind == -1);
    BindText(si, 10, r.KDAG_BEM, false);
    BindText(si, 11, r.KDAG_KB_KUE_ERS, false);
    BindText(si, 12, r.KDAG_KB_KUE_LAE, false);
    if (sqlite3_step(si) != SQLITE_DONE) std::fprintf(stderr, "raw insert: %s\n", sqlite3_errmsg(db));
    sqlite3_reset(si);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  Times t{Seconds(start), 0};
  start = std::chrono::steady_clock::now();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  RawReads(ss);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  t.read = Seconds(start);
  sqlite3_finalize(si);
  sqlite3_finalize(ss);
  sqlite3_close(db);
  return t;
}

// PostgreSQL: the connection string of a location, as the client reads it.
std::string Conninfo(const std::string& location) {
  return location.rfind("postgresql://", 0) == 0 ? location : location.substr(std::strlen("postgresql:"));
}

void PgColumn(const PGresult* res, int i, char* out, size_t size, std::int16_t* ind) {
  if (PQgetisnull(res, 0, i)) {
    if (ind) *ind = -1;
    return;
  }
  const char* t = PQgetvalue(res, 0, i);
  std::memset(out, 0, size);
  std::memcpy(out, t, strnlen(t, size - 1));
  if (ind) *ind = 0;
}

void PgDate(const PGresult* res, int i, std::uint32_t range, t_DateTime* out, std::int16_t* ind) {
  if (PQgetisnull(res, 0, i)) {
    if (ind) *ind = -1;
    return;
  }
  sqlt_DtFromText(PQgetvalue(res, 0, i), range, out);
  if (ind) *ind = 0;
}

bool PgOk(PGresult* res, const char* what) {
  ExecStatusType st = PQresultStatus(res);
  bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
  if (!ok) std::fprintf(stderr, "%s: %s", what, PQresultErrorMessage(res));
  PQclear(res);
  return ok;
}

Times PgRaw(const std::string& location, int rows) {
  // The same schema, made through the client, then used by plain libpq.
  sqlc_CreateDatabase(location);
  sqlc_Connect(location.c_str());
  (void)tab_CreateSchema(sqlc_GetStatus()->dbId, "customer");
  sqlc_Disconnect();
  const char* keys[] = {"dbname", "client_encoding", nullptr};
  std::string conninfo = Conninfo(location);
  const char* values[] = {conninfo.c_str(), "WIN1252", nullptr};
  PGconn* c = PQconnectdbParams(keys, values, 1);
  PgOk(PQexec(c, "SET DateStyle TO ISO, YMD"), "set");
  std::string ins = Backend(kInsert, SqlDialect::PostgreSQL);
  std::string sel = Backend(kSelect, SqlDialect::PostgreSQL);
  PgOk(PQprepare(c, "ins", ins.c_str(), 0, nullptr), "prepare insert");
  PgOk(PQprepare(c, "sel", sel.c_str(), 0, nullptr), "prepare select");
  t_KVRRKDAG r;
  auto start = std::chrono::steady_clock::now();
  PgOk(PQexec(c, "BEGIN ISOLATION LEVEL REPEATABLE READ"), "begin");
  for (int i = 0; i < rows; ++i) {
    Fill(r, i);
    std::string wvor = sqlt_DtToText(r.KDAG_DATUM_WVOR);
    std::string erst = std::to_string(r.KDAG_BENU_ERST), lae = std::to_string(r.KDAG_BENU_LAE);
    const char* v[12] = {r.KDAG_ANGEBOT, erst.c_str(), lae.c_str(), nullptr, wvor.c_str(), nullptr,
                         r.KDAG_KK_KUERZEL_ind == -1 ? nullptr : r.KDAG_KK_KUERZEL, r.KDAG_ANSPRECH,
                         r.KDAG_PERSOENL_ind == -1 ? nullptr : r.KDAG_PERSOENL, r.KDAG_BEM, r.KDAG_KB_KUE_ERS,
                         r.KDAG_KB_KUE_LAE};
    PgOk(PQexecPrepared(c, "ins", 12, v, nullptr, nullptr, 0), "raw insert");
  }
  PgOk(PQexec(c, "COMMIT"), "commit");
  Times t{Seconds(start), 0};
  start = std::chrono::steady_clock::now();
  PgOk(PQexec(c, "BEGIN ISOLATION LEVEL REPEATABLE READ"), "begin");
  for (int i = 0; i < rows; ++i) {
    (void)sql_KVRRKDAG_Init(&r);
    std::snprintf(r.KDAG_ANGEBOT, sizeof r.KDAG_ANGEBOT, "OFFER-%08d", i);
    const char* v[1] = {r.KDAG_ANGEBOT};
    PGresult* res = PQexecPrepared(c, "sel", 1, v, nullptr, nullptr, 0);
    if (PQresultStatus(res) != PGRES_TUPLES_OK || PQntuples(res) != 1) std::fprintf(stderr, "raw read %d failed\n", i);
    PgColumn(res, 0, r.KDAG_ANGEBOT, sizeof r.KDAG_ANGEBOT, nullptr);
    r.KDAG_BENU_ERST = static_cast<std::int16_t>(std::atoi(PQgetvalue(res, 0, 1)));
    PgDate(res, 2, DT_RANGE_YYMS, &r.KDAG_ZP_ERST, nullptr);
    r.KDAG_BENU_LAE = static_cast<std::int16_t>(std::atoi(PQgetvalue(res, 0, 3)));
    PgDate(res, 4, DT_RANGE_YYMS, &r.KDAG_ZP_LAE, nullptr);
    PgDate(res, 5, DT_RANGE_YYDD, &r.KDAG_DATUM_LKON, &r.KDAG_DATUM_LKON_ind);
    PgDate(res, 6, DT_RANGE_YYDD, &r.KDAG_DATUM_WVOR, &r.KDAG_DATUM_WVOR_ind);
    PgDate(res, 7, DT_RANGE_YYDD, &r.KDAG_DATUM_BIS, &r.KDAG_DATUM_BIS_ind);
    PgColumn(res, 8, r.KDAG_KK_KUERZEL, sizeof r.KDAG_KK_KUERZEL, &r.KDAG_KK_KUERZEL_ind);
    PgColumn(res, 9, r.KDAG_ANSPRECH, sizeof r.KDAG_ANSPRECH, &r.KDAG_ANSPRECH_ind);
    PgColumn(res, 10, r.KDAG_PERSOENL, sizeof r.KDAG_PERSOENL, &r.KDAG_PERSOENL_ind);
    PgColumn(res, 11, r.KDAG_BEM, sizeof r.KDAG_BEM, &r.KDAG_BEM_ind);
    PgColumn(res, 12, r.KDAG_KB_KUE_ERS, sizeof r.KDAG_KB_KUE_ERS, nullptr);
    PgColumn(res, 13, r.KDAG_KB_KUE_LAE, sizeof r.KDAG_KB_KUE_LAE, nullptr);
    PQclear(res);
  }
  PgOk(PQexec(c, "COMMIT"), "commit");
  t.read = Seconds(start);
  PQfinish(c);
  return t;
}

void PgDrop(const std::string& location, const std::string& name) {
  const char* keys[] = {"dbname", "dbname", nullptr};
  std::string conninfo = Conninfo(location);
  const char* values[] = {conninfo.c_str(), "postgres", nullptr};
  PGconn* c = PQconnectdbParams(keys, values, 1);
  PgOk(PQexec(c, ("DROP DATABASE IF EXISTS " + name).c_str()), "drop");
  PQfinish(c);
}

}  // namespace

int main() {
  ut_QuietFlag = 1;
  std::string base = (std::filesystem::temp_directory_path() / ("kx_tables_bench_" + std::to_string(::getpid()))).string();
  Times raw{1e9, 1e9}, mod{1e9, 1e9};
  for (int run = 0; run < kRuns; ++run) {
    raw.KeepBest(Raw(base + "_raw.db"));
    mod.KeepBest(Module(base + "_module.db"));
    for (const char* suffix :
         {"_raw.db", "_raw.db-wal", "_raw.db-shm", "_module.db", "_module.db-wal", "_module.db-shm"})
      std::filesystem::remove(base + suffix);
  }
  std::printf("%d rows of KVRRKDAG          write s   read s\n", kRows);
  std::printf("raw SQLite prepared        %8.3f %8.3f\n", raw.write, raw.read);
  std::printf("generated module           %8.3f %8.3f\n", mod.write, mod.read);
  std::printf("ratio module / raw         %8.2f %8.2f   (goal <= 1.2)\n", mod.write / raw.write, mod.read / raw.read);

  const char* pg = std::getenv("KX_BENCH_PG");
  if (pg == nullptr || *pg == '\0') {
    std::printf("PostgreSQL: KX_BENCH_PG not set (a location such as \"postgresql:host=/tmp/x user=kx\")\n");
    return 0;
  }
  const int rows = kRows / 5;
  const std::string name = "kxbench_" + std::to_string(::getpid());
  const std::string location = std::string(pg) + " dbname=" + name;
  Times pgRaw{1e9, 1e9}, pgMod{1e9, 1e9};
  for (int run = 0; run < kRuns; ++run) {
    pgRaw.KeepBest(PgRaw(location + "_raw", rows));
    pgMod.KeepBest(Module(location + "_module", rows));
    PgDrop(location, name + "_raw");
    PgDrop(location, name + "_module");
  }
  std::printf("%d rows of KVRRKDAG, PostgreSQL  write s   read s\n", rows);
  std::printf("raw libpq prepared         %8.3f %8.3f\n", pgRaw.write, pgRaw.read);
  std::printf("generated module           %8.3f %8.3f\n", pgMod.write, pgMod.read);
  std::printf("ratio module / raw         %8.2f %8.2f   (goal <= 1.2)\n", pgMod.write / pgRaw.write,
              pgMod.read / pgRaw.read);
  return 0;
}
