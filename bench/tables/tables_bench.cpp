// The generated table module against raw SQLite doing the same work: write
// and read 100,000 rows of the offers table (14 columns: texts, numbers,
// dates, two time stamps of the database), in one run, and print the ratio.
//
// The raw side runs the SQL that the database client's translator makes of
// the module's own statements, binds the same values in the same stored forms
// and copies every fetched column into a record, so both do the same work.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Fill(t_KVRRKDAG& r, int i) {
  sql_KVRRKDAG_Init(&r);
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

std::string Backend(const char* text) {
  t_SqlTranslation tr;
  std::string error;
  if (!sql_Translate(text, SqlDialect::SQLite, &tr, &error)) std::fprintf(stderr, "translate: %s\n", error.c_str());
  return tr.text;
}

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
};

Times Module(const std::string& path) {
  sqlc_CreateDatabase(path);
  sqlc_Connect(path.c_str());
  std::int32_t db = sqlc_GetStatus()->dbId;
  if (tab_CreateSchema(db, "customer") != RC_OK) std::fprintf(stderr, "schema: %s\n", sqlc_GetStatus()->message);
  t_KVRRKDAG r;
  auto start = std::chrono::steady_clock::now();
  sqlc_Begin();
  for (int i = 0; i < kRows; ++i) {
    Fill(r, i);
    if (sql_KVRRKDAG_Insert(db, &r) != RC_OK) std::fprintf(stderr, "insert %d failed\n", i);
  }
  sqlc_Commit();
  Times t{Seconds(start), 0};
  start = std::chrono::steady_clock::now();
  sqlc_Begin();
  for (int i = 0; i < kRows; ++i) {
    sql_KVRRKDAG_Init(&r);
    std::snprintf(r.KDAG_ANGEBOT, sizeof r.KDAG_ANGEBOT, "OFFER-%08d", i);
    if (sql_KVRRKDAG_Read(db, &r) != RC_OK) std::fprintf(stderr, "read %d failed\n", i);
  }
  sqlc_Abort();
  t.read = Seconds(start);
  sqlc_Disconnect();
  return t;
}

Times Raw(const std::string& path) {
  // The same schema, made through the client, then used by plain SQLite.
  sqlc_CreateDatabase(path);
  sqlc_Connect(path.c_str());
  tab_CreateSchema(sqlc_GetStatus()->dbId, "customer");
  sqlc_Disconnect();
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  std::string ins = Backend(
      "INSERT INTO KVRRKDAG VALUES ( %s , %s , CURRENTDATE , %s , CURRENTDATE , %s , %s , %s , %s , %s , %s , %s , "
      "%s , %s ) ");
  std::string sel = Backend(
      "SELECT KDAG_ANGEBOT , KDAG_BENU_ERST , KDAG_ZP_ERST , KDAG_BENU_LAE , KDAG_ZP_LAE , KDAG_DATUM_LKON , "
      "KDAG_DATUM_WVOR , KDAG_DATUM_BIS , KDAG_KK_KUERZEL , KDAG_ANSPRECH , KDAG_PERSOENL , KDAG_BEM , "
      "KDAG_KB_KUE_ERS , KDAG_KB_KUE_LAE FROM KVRRKDAG WHERE KDAG_ANGEBOT = %s ");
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
  for (int i = 0; i < kRows; ++i) {
    sql_KVRRKDAG_Init(&r);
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
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  t.read = Seconds(start);
  sqlite3_finalize(si);
  sqlite3_finalize(ss);
  sqlite3_close(db);
  return t;
}

}  // namespace

int main() {
  ut_QuietFlag = 1;
  std::string base = (std::filesystem::temp_directory_path() / ("kx_tables_bench_" + std::to_string(::getpid()))).string();
  Times raw = Raw(base + "_raw.db");
  Times mod = Module(base + "_module.db");
  for (const char* suffix : {"_raw.db", "_raw.db-wal", "_raw.db-shm", "_module.db", "_module.db-wal", "_module.db-shm"})
    std::filesystem::remove(base + suffix);
  std::printf("%d rows of KVRRKDAG          write s   read s\n", kRows);
  std::printf("raw SQLite prepared        %8.3f %8.3f\n", raw.write, raw.read);
  std::printf("generated module           %8.3f %8.3f\n", mod.write, mod.read);
  std::printf("ratio module / raw         %8.2f %8.2f   (goal <= 1.2)\n", mod.write / raw.write, mod.read / raw.read);
  return 0;
}
