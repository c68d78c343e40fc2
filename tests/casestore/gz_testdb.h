// Test fixture of the case store: a fresh customer database on the backend of
// the test run (tests/pg/kxt_db.h) made from the table definitions, user 5
// ("MUE", ticket 5) and the database version number, the program log
// captured, and helpers that fill a case tree with one row in every list and
// compare trees value by value.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/gz_seams.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "tables/kvrrkakt.h"
#include "tables/tab_module.h"
#include "tables/tab_schema.h"

namespace gz_test {

extern std::vector<std::string> g_log;  // program log records written

// Fills every column of a row with a value of its type (text of its full
// width when `wide`), indicators 0; blobs get a plain block "BLOB<n>".
void FillRow(std::uint16_t head, void* row, int seed, bool wide = false);
// The values of a row as text (the module's tuple; blob bytes appended).
std::string RowText(std::uint16_t head, const void* row);
// A tree of every part with one filled row in every list the case store
// writes (case number `az`), equipment row nested under its vehicle.
t_NdKVRRKAKT* FullTree(const char* az, int seed);
// Text of every list of the tree (row texts in order), for comparison.
std::string TreeText(const t_NdKVRRKAKT* tree);
std::string ListText(const t_NdKVRRKAKT* tree, std::uint16_t head);
// Reads case `az` with every side list (user 5, ticket 5) inside a read
// transaction; the result of the first failing read goes to `result`.
t_NdKVRRKAKT* ReadWholeCase(std::int32_t db, const char* az, RC* result);

}  // namespace gz_test

class CaseStoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A further connection to the same database; its id (current).
  std::int32_t Connect();
  static std::int32_t Count(std::int32_t db, const std::string& query);
  static void Exec(std::int32_t db, const std::string& text);
  // Runs a statement on the database past the client (triggers and the like).
  void Raw(const std::string& text);

  std::filesystem::path dir_;
  std::string path_;  // the database's location
  std::int32_t db_ = -1;
  std::int32_t db2_ = -1;
};
