#include "platform/sql/sql_sqlite_utf8.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/tools/tl_cp1252.h"

namespace {

bool NonAscii(sqlite3_value* v) {
  if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
  const unsigned char* p = sqlite3_value_text(v);
  const int n = sqlite3_value_bytes(v);
  for (int i = 0; i < n; ++i)
    if (p[i] >= 0x80) return true;
  return false;
}

// kx_nonascii(x): 1 for a text with a byte above 0x7F.
void NonAsciiFn(sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_int(ctx, NonAscii(argv[0])); }

// kx_cp1252_utf8(x): a text's UTF-8; any other value as it is.
void ToUtf8Fn(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (!NonAscii(argv[0])) return sqlite3_result_value(ctx, argv[0]);
  std::string_view text(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                        static_cast<std::size_t>(sqlite3_value_bytes(argv[0])));
  std::string utf8 = cp1252_ToUtf8(text);
  sqlite3_result_text(ctx, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

int UserVersion(sqlite3* db, int* version) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(db);
  if (rc == SQLITE_OK) *version = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  return rc;
}

int SetUserVersion(sqlite3* db, int version) {
  const std::string text = "PRAGMA user_version = " + std::to_string(version);
  return sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
}

std::string Quoted(const std::string& name) {
  std::string q = "\"";
  for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

// The first column of every row of a query with one text parameter.
int Names(sqlite3* db, const char* query, const std::string& parameter, std::vector<std::string>* names) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, query, -1, &st, nullptr);
  if (rc == SQLITE_OK && sqlite3_bind_parameter_count(st) > 0)
    rc = sqlite3_bind_text(st, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
  int step = SQLITE_DONE;
  while (rc == SQLITE_OK && (step = sqlite3_step(st)) == SQLITE_ROW)
    names->emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  if (rc == SQLITE_OK && step != SQLITE_DONE) rc = step;
  sqlite3_finalize(st);
  return rc;
}

// One UPDATE per table rewrites the rows that hold a non-ASCII text.
int ConvertTables(sqlite3* db) {
  std::vector<std::string> tables;
  int rc = Names(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                 "", &tables);
  for (const std::string& table : tables) {
    std::vector<std::string> columns;
    if (rc == SQLITE_OK) rc = Names(db, "SELECT name FROM pragma_table_info(?1)", table, &columns);
    if (rc != SQLITE_OK || columns.empty()) continue;
    std::string set, where;
    for (const std::string& column : columns) {
      set += (set.empty() ? "" : ", ") + Quoted(column) + " = kx_cp1252_utf8(" + Quoted(column) + ")";
      where += (where.empty() ? "" : " OR ") + std::string("kx_nonascii(") + Quoted(column) + ")";
    }
    const std::string update = "UPDATE " + Quoted(table) + " SET " + set + " WHERE " + where;
    rc = sqlite3_exec(db, update.c_str(), nullptr, nullptr, nullptr);
  }
  return rc;
}

}  // namespace

int sqlite_TextsAreUtf8(sqlite3* db, bool* utf8) {
  int version = 0;
  int rc = UserVersion(db, &version);
  *utf8 = (version & kSqliteUtf8TextsBit) != 0;
  return rc;
}

int sqlite_MarkTextsUtf8(sqlite3* db) {
  int version = 0;
  int rc = UserVersion(db, &version);
  return rc != SQLITE_OK ? rc : SetUserVersion(db, version | kSqliteUtf8TextsBit);
}

int sqlite_ConvertTextsToUtf8(sqlite3* db, std::string* message) {
  bool done = false;
  int rc = sqlite_TextsAreUtf8(db, &done);
  if (rc != SQLITE_OK || done) {
    if (rc != SQLITE_OK) *message = sqlite3_errmsg(db);
    return rc;
  }
  rc = sqlite3_create_function_v2(db, "kx_nonascii", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, NonAsciiFn,
                                      nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function_v2(db, "kx_cp1252_utf8", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, ToUtf8Fn,
                                    nullptr, nullptr, nullptr);
  // The write lock first, then the mark again: another workstation may have
  // converted the file meanwhile.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    *message = sqlite3_errmsg(db);
    return sqlite3_extended_errcode(db);
  }
  int version = 0;
  rc = UserVersion(db, &version);
  if (rc == SQLITE_OK && (version & kSqliteUtf8TextsBit) == 0) {
    rc = ConvertTables(db);
    if (rc == SQLITE_OK) rc = SetUserVersion(db, version | kSqliteUtf8TextsBit);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const int failure = sqlite3_extended_errcode(db);
    *message = std::string("texts not converted to UTF-8: ") + sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failure != SQLITE_OK ? failure : rc;
  }
  return SQLITE_OK;
}
