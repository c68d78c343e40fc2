// The dialect translator: turns the SQL texts that the program writes into the
// SQL of a backend. One unit for all backends, so that what the program's
// dialect means is decided in one place.
//
// The program's dialect: "%s" host-value markers; CURRENTDATE; literals
// DATETIME[YY:MS](2024-01-31 12:00:00.000), DATETIME[YY:DD](2024-1-31) and
// DATETIME[YY:DD](2024,1,31); "<expr> CAST DATETIME[YY:DD]"; "<expr> +/-
// TIMESPAN[DD](n)"; "SELECT SIZE OF <blob>"; "SIZE <blob>" in a select list;
// "<a> SMJOIN <b>" and "<a> NLJOIN <b>" (equalities with a join-method hint); "<col> SUBRANGE(n)" (bit n of a bit field,
// counted from 1); bit literals 0b0101; "IF c THEN a ELSE b FI"; "= NULL" and
// "<> NULL" (meant as IS [NOT] NULL); "= SOME (<query>)" and "= ANY (<query>)"
// (meant as IN); "... FOR UPDATE"; "WHERE CURRENT OF
// <cursor>"; "INSERT INTO t TABLE ((...),(...))"; "LOCK <t> READ|UPDATE|
// EXCLUSIVE", "UNLOCK <t>", "LOAD ..." (cache hints); the column catalogue
// "syscolumn" with the column name (in capitals) "cname"; column types
// DATETIME[YY:MS], BITS(n), BITS(*) in CREATE TABLE; "CONSTRUCT DATETIME[YY:DD]
// (y, m, d)" (a value from one expression per unit). Texts in quotes stay as
// they are.
//
// What both backends answer alike: CHAR(n) columns compare and sort with
// trailing blanks ignored and give back the text as written; a date compares
// with a date-time as its midnight (SQLite keeps date-times as texts in the
// form of sqlt_DtToSqlText, so that this holds by text order).
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class SqlDialect { SQLite, PostgreSQL };

enum class SqlStmtKind {
  Query,   // returns rows
  Change,  // INSERT, UPDATE, DELETE: touching no row gives status 100
  Other,   // everything else without rows (CREATE TABLE, ...)
  Lock,    // LOCK <table> <mode>
  Unlock,  // UNLOCK <table>
  NoOp,    // nothing to run on this backend (cache hints)
};

struct t_SqlTranslation {
  std::string text;        // backend SQL; "?" (SQLite) or "$n" (PostgreSQL) for each host value
  int params = 0;          // number of host-value markers
  SqlStmtKind kind = SqlStmtKind::Change;
  bool forUpdate = false;  // a FOR UPDATE query: `text` selects the row's identity as its last
                           // rowKeys columns (unless nativeCursor)
  bool nativeCursor = false;  // FOR UPDATE and WHERE CURRENT OF stay in `text`: the backend runs
                              // them on a cursor of its own (PostgreSQL)
  std::string table;       // FOR UPDATE, LOCK, UNLOCK: the table
  int lockMode = 0;        // LOCK: 1 READ, 2 UPDATE, 3 EXCLUSIVE
  std::string currentOf;   // cursor named by WHERE CURRENT OF; `text` ends in rowKeys markers
                           // for the row's identity (unless nativeCursor)
  int rowKeys = 1;         // columns of a row's identity in the FOR UPDATE emulation: the row id,
                           // or the key columns of a table without row id
};

// What the SQLite translation needs to know of a table: the FOR UPDATE
// emulation names a row of a table without row id by its key, and a value
// written into a date column is cut to its date (as PostgreSQL's date type
// does). A CREATE TABLE translated for SQLite registers its table; opening a
// database registers the tables it holds.
struct t_SqlTableForm {
  std::vector<std::string> columns;  // in table order, in capitals
  std::vector<bool> dateOnly;        // per column: DATETIME[YY:DD]
  std::vector<std::string> key;      // a table without row id: its key columns; else empty
};
void sql_SetTableForm(std::string_view table, const t_SqlTableForm& form);

// Translates one statement. False with *error set when the text uses the
// dialect wrongly (a bad DATETIME literal, an IF without FI, ...).
bool sql_Translate(std::string_view text, SqlDialect dialect, t_SqlTranslation* out,
                   std::string* error);
