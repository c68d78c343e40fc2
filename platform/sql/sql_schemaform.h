// The form of a SQLite database's tables that this program's SQL relies on,
// and the one-time conversion of a database made before that form.
//
// The form: a table with a key has no row id (WITHOUT ROWID), CHAR(n)
// columns compare with trailing blanks ignored (COLLATE RTRIM), and a
// date-time that falls on midnight is kept as its date alone (the text form
// of sqlt_DtToSqlText), a date column holds no time. Bit 1 of the database's
// user version (value 2) marks a database in this form; the other bits belong
// to other conversions and are kept.
#pragma once

struct sqlite3;

// Brings a writable database into the form, in one transaction, when its
// marker bit is not set; then registers the form of its tables
// (sql_SetTableForm). A write-protected database is only
// registered. Returns SQLITE_OK, or the SQLite result of the step that failed
// (the database's error message tells which; the conversion is then not
// committed: closing the database rolls it back).
int sqlite_SchemaForm(sqlite3* db);

// The marker bit in PRAGMA user_version.
constexpr int kSchemaFormBit = 2;
