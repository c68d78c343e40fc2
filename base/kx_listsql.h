// Fragments of the case-list query: the statement that joins the case header
// with ten other case and administration tables, one row per case. The
// readers of the case list fill the placeholders (printf-style %s) and read
// the columns by position, so texts and column order are fixed.
//
// sSqlMuster, five placeholders in order: two extra column lists behind the
// base columns, a join behind "FROM KVRRKAKT", the word "where" (or empty)
// and the filter condition (or empty). It selects 50 columns; column 47 is
// "1" when the case has a row of application "UQ" in KVRRKTAV, else NULL.
// The extra column lists (20 and 23 columns) begin with ", " so that they can
// follow the base list or each other. The keeper table is joined twice:
// "halter" (KAHA_ST '2', the keeper) and "vorbes" (KAHA_ST '1', the previous
// owner).
//
// The texts are in the database client's dialect (SMJOIN, IF ... THEN ...
// ELSE ... FI). A value put into a quoted placeholder ('%s') goes in with
// every quote doubled (sql_Quote).
#pragma once

#include "platform/tools/tl_string.h"

extern const String sSqlMuster;                  // base template, five %s
extern const String sSqlMusterErweitert;         // extended column list
extern const String sSqlMusterZusatzSelectInfo;  // information column list
extern const String sSqlMusterJoinAnw;           // join on an application code ('%s', four characters)
extern const String sSqlMusterStatus;            // status clause, appended behind " where" or " and "
extern const String sSqlMusterWhereAz;           // where clause of one case number ('%s')
