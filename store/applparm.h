// Unique numbers of the installation: named counters kept as rows of the
// parameter table KVRRKTPA (user 0, no application, group "UniqueNumber",
// type "2", data = the last value handed out) and advanced under an
// exclusive lock of the table, so that two workstations never draw the same
// value. The lock lasts until the caller's transaction ends: draw inside an
// open transaction (sql_TaStartLevel), use the number, then commit or abort.
// Values 0 and -1 are never handed out; a counter wraps past its largest
// value to the most negative one and on to -2, then 1.
//
// Beside them: a test for a column name in the database catalogue and the
// key columns of the parameter rows that a condition selects.
#pragma once

#include <cstdint>
#include <vector>

#include "base/ut_rc.h"
#include "platform/sql/sql_types.h"

// One row of the parameter table without its data.
struct t_KtpaListEntry {
  std::int16_t nBenu;
  char szAnwKurz[5];
  char szGruppe[33];
  char szSchluessel[33];
  char szTyp[2];
  t_DateTime zpErst;
  t_DateTime zpLae;
};

// Draws the next value of the counter (name cut to 32 characters). RC_PARAM
// for a negative connection, an empty name or no output; RC_DBERR when the
// connection, the lock or the read fails; else the update's or insert's code.
RC sql_CreateUniqueNumber(std::int32_t dbId, const char* name, std::int32_t* value, bool wide);
RC sql_CreateUnique16Number(std::int32_t dbId, const char* name, std::int16_t* value);
RC sql_CreateUnique32Number(std::int32_t dbId, const char* name, std::int32_t* value);
// Sets the counter's last value (the 16-bit setter reads its value unsigned);
// the next draw hands out the value after it.
RC sql_SetUniqueNumber(std::int32_t dbId, const char* name, std::int32_t value);
RC sql_SetUnique16Number(std::int32_t dbId, const char* name, std::int16_t value);
RC sql_SetUnique32Number(std::int32_t dbId, const char* name, std::int32_t value);

// RC_OK when a column of that name exists in any table of the database,
// RC_FAIL when none does or the query failed. taId: the caller's open
// transaction, or null for a read transaction of its own.
RC sql_ColumnExists(std::int32_t dbId, const std::int32_t* taId, const char* column);

struct t_KVRRKTPA;
// Stores a parameter row: updates the row of the record's key with the
// record's data (keeping the row's creation time), inserts the record when
// the update fails. The code of the last statement.
RC sql_KVRRKTPA_Store(std::int32_t dbId, const t_KVRRKTPA& record);

// Inserts an entry at the head of the list for every row that satisfies the
// condition (an SQL search condition without WHERE, written by the caller
// with every value quoted). RC_OK when all rows were read.
RC sql_KVRRKTPA_List(std::int32_t dbId, const char* condition, std::vector<t_KtpaListEntry>* list);
