// Test helpers for the table modules: a fresh SQLite customer database with
// every defined table, and values for any column, written through the
// column descriptions of the generated modules.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sql/sql_types.h"
#include "tables/tab_catalogue.h"
#include "tables/tab_module.h"

// A database of its own per test (a file, or a schema on the PostgreSQL
// server of the test run, see tests/pg/kxt_db.h), with the customer schema
// (or what CreateTables makes), connected and current. Message boxes are off.
class TabDbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual RC CreateTables();
  std::int32_t db_ = -1;
  std::string path_;      // the SQLite file; also a name base for the test's own files
  std::string location_;  // the database's location
};

// Writes a value into a record's column that depends on the seed; seeds give
// different values. A text fills the whole width and holds a quote from 3
// characters on. A blob gets a memory value that the helper owns.
void tt_SetValue(const tab_Column& c, void* record, int seed);
// Sets the column's NULL indicator (nullable columns only).
void tt_SetNull(const tab_Column& c, void* record, bool null);
std::int16_t tt_Indicator(const tab_Column& c, const void* record);
// True when both records hold the same value in the column (for a blob: the
// same bytes); writes what differs to `why`.
bool tt_Equal(const tab_Column& c, const void* a, const void* b, std::string* why);
// The column's value as an SQL literal ('te''xt', 12, 1.50, DATETIME[..](..)).
std::string tt_Literal(const tab_Column& c, const void* record);
// "WHERE k1 = v1 AND ..." for the record's key.
std::string tt_KeyClause(const tab_Table& t, const void* record);
// True when the DATETIME column holds a time within two minutes of now.
bool tt_IsNow(const tab_Column& c, const void* record);
// Frees a blob buffer that a Read put into the record (memory mode, value
// not NULL).
void tt_FreeBlob(const tab_Table& t, void* record);
// A fixed DATETIME of the column's range.
t_DateTime tt_FixedTime(const tab_Column& c);

// A record buffer of the table's size.
std::vector<unsigned char> tt_Record(const tab_Table& t);
