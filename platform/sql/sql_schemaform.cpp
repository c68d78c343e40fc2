// Conversion of a SQLite database into the table form of sql_schemaform.h.
//
// A table is rebuilt when it has a key but a row id, or a CHAR(n) column
// without the RTRIM collation: a new table in the form is made from the old
// one's columns (name, declared type, NOT NULL, default, key), the rows are
// copied with their date-times in the SQL text form, the old table is dropped,
// the new one takes its name and the old one's indexes and triggers are made
// again. A table already in the form only has its date-times rewritten. All of
// it is one transaction with the marker bit: a database is converted whole
// or not at all.
#include "platform/sql/sql_schemaform.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/sql/sql_dialect.h"
#include "platform/sql/sql_quote.h"

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string Text(sqlite3_stmt* st, int column) {
  const unsigned char* p = sqlite3_column_text(st, column);
  return p != nullptr ? reinterpret_cast<const char*>(p) : std::string();
}

// The rows of a query with every value as text (NULL as empty text).
int Rows(sqlite3* db, const std::string& sql, std::vector<std::vector<std::string>>* rows) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    rows->emplace_back();
    for (int i = 0; i < sqlite3_column_count(st); ++i) rows->back().push_back(Text(st, i));
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

int UserVersion(sqlite3* db, int* version) {
  std::vector<std::vector<std::string>> rows;
  int rc = Rows(db, "PRAGMA user_version", &rows);
  *version = rc == SQLITE_OK && !rows.empty() ? std::stoi(rows[0][0]) : 0;
  return rc;
}

struct Column {
  std::string name;
  std::string type;  // declared, in capitals without blanks
  std::string declared;
  bool notNull = false;
  std::string defaultValue;
  int keyPosition = 0;  // 1, 2, ... in the key; 0 no key column
};

bool IsChar(const Column& c) { return c.type.rfind("CHAR(", 0) == 0; }

// The expression that gives a column's value in the SQL text form.
std::string FormValue(const Column& c) {
  const std::string q = Quoted(c.name);
  if (c.type.rfind("DATETIME", 0) != 0) return q;
  if (c.type.find("[YY:DD]") != std::string::npos)
    return "CASE WHEN length(" + q + ") > 10 THEN substr(" + q + ", 1, 10) ELSE " + q + " END";
  return "CASE WHEN " + q + " LIKE '% 00:00:00.000' THEN substr(" + q + ", 1, 10) ELSE " + q + " END";
}

int ConvertTable(sqlite3* db, const std::string& table, const std::string& createSql) {
  std::vector<std::vector<std::string>> info;
  int rc = Rows(db, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(" + Quoted(table) + ")",
                &info);
  if (rc != SQLITE_OK) return rc;
  std::vector<Column> columns;
  int keyColumns = 0;
  for (const auto& row : info) {
    Column c;
    c.name = row[0];
    c.declared = row[1];
    for (char ch : Upper(row[1]))
      if (ch != ' ') c.type += ch;
    c.notNull = row[2] == "1";
    c.defaultValue = row[3];
    c.keyPosition = std::stoi(row[4]);
    if (c.keyPosition > 0) ++keyColumns;
    columns.push_back(c);
  }
  const std::string sqlUpper = Upper(createSql);
  bool rebuild = keyColumns > 0 && sqlUpper.find("WITHOUT ROWID") == std::string::npos;
  for (const Column& c : columns) rebuild = rebuild || (IsChar(c) && sqlUpper.find("COLLATE RTRIM") == std::string::npos);

  std::string values, dateTimes;
  for (const Column& c : columns) {
    values += (values.empty() ? "" : ", ") + FormValue(c);
    if (FormValue(c) != Quoted(c.name)) dateTimes += (dateTimes.empty() ? "" : ", ") + Quoted(c.name) + " = " + FormValue(c);
  }
  if (!rebuild) return dateTimes.empty() ? SQLITE_OK : Exec(db, "UPDATE " + Quoted(table) + " SET " + dateTimes);

  std::string create = "CREATE TABLE kx_schemaform_new (";
  std::vector<std::string> key(static_cast<std::size_t>(keyColumns));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    create += (i ? ", " : " ") + Quoted(c.name) + " " + c.declared;
    if (IsChar(c)) create += " COLLATE RTRIM";
    if (c.notNull) create += " NOT NULL";
    if (!c.defaultValue.empty()) create += " DEFAULT " + c.defaultValue;
    if (c.keyPosition > 0 && c.keyPosition <= keyColumns) key[static_cast<std::size_t>(c.keyPosition - 1)] = Quoted(c.name);
  }
  if (keyColumns > 0) {
    create += ", PRIMARY KEY (";
    for (std::size_t i = 0; i < key.size(); ++i) create += (i ? ", " : " ") + key[i];
    create += " )";
  }
  create += keyColumns > 0 ? " ) WITHOUT ROWID" : " )";

  std::vector<std::vector<std::string>> dependents;
  rc = Rows(db,
            "SELECT sql FROM sqlite_schema WHERE tbl_name = " + sql_Quote(table) +
                " AND type IN ('index', 'trigger') AND sql IS NOT NULL ORDER BY type",
            &dependents);
  if (rc == SQLITE_OK) rc = Exec(db, create);
  if (rc == SQLITE_OK) rc = Exec(db, "INSERT INTO kx_schemaform_new SELECT " + values + " FROM " + Quoted(table));
  if (rc == SQLITE_OK) rc = Exec(db, "DROP TABLE " + Quoted(table));
  if (rc == SQLITE_OK) rc = Exec(db, "ALTER TABLE kx_schemaform_new RENAME TO " + Quoted(table));
  for (std::size_t i = 0; rc == SQLITE_OK && i < dependents.size(); ++i) rc = Exec(db, dependents[i][0]);
  return rc;
}

int Convert(sqlite3* db) {
  int version = 0;
  int rc = UserVersion(db, &version);
  if (rc != SQLITE_OK || (version & kSchemaFormBit) != 0) return rc;
  std::vector<std::vector<std::string>> tables;
  rc = Rows(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
            &tables);
  for (std::size_t i = 0; rc == SQLITE_OK && i < tables.size(); ++i) rc = ConvertTable(db, tables[i][0], tables[i][1]);
  if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA user_version = " + std::to_string(version | kSchemaFormBit));
  return rc;
}

int RegisterForms(sqlite3* db) {
  std::vector<std::vector<std::string>> rows;
  int rc = Rows(db,
                "SELECT m.name, p.name, upper(replace(p.type, ' ', '')), p.pk, upper(m.sql) LIKE '%WITHOUT ROWID%' "
                "FROM sqlite_schema m, pragma_table_info(m.name) p WHERE m.type = 'table' ORDER BY m.name, p.cid",
                &rows);
  for (std::size_t i = 0; rc == SQLITE_OK && i < rows.size();) {
    t_SqlTableForm form;
    std::vector<std::pair<int, std::string>> key;
    std::size_t j = i;
    for (; j < rows.size() && rows[j][0] == rows[i][0]; ++j) {
      form.columns.push_back(Upper(rows[j][1]));
      form.dateOnly.push_back(rows[j][2].rfind("DATETIME[YY:DD]", 0) == 0);
      if (rows[j][3] != "0" && rows[j][4] == "1") key.emplace_back(std::stoi(rows[j][3]), Upper(rows[j][1]));
    }
    std::sort(key.begin(), key.end());
    for (const auto& k : key) form.key.push_back(k.second);
    sql_SetTableForm(rows[i][0], form);
    i = j;
  }
  return rc;
}

}  // namespace

int sqlite_SchemaForm(sqlite3* db) {
  int version = 0;
  int rc = UserVersion(db, &version);
  if (rc == SQLITE_OK && (version & kSchemaFormBit) == 0 && sqlite3_db_readonly(db, "main") == 0) {
    // The marker is read again under the write lock: another workstation may
    // have converted the database meanwhile.
    rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA legacy_alter_table = ON");
    if (rc == SQLITE_OK) rc = Convert(db);
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK) return rc;  // the open transaction ends with the connection
    rc = Exec(db, "PRAGMA legacy_alter_table = OFF");
  }
  if (rc == SQLITE_OK) rc = RegisterForms(db);
  return rc;
}
