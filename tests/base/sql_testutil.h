// Helpers of the database tests: a fresh folder with a trace file, databases
// made on the backend of the test run (SQLite files in the folder, or schemas
// on the PostgreSQL server: tests/pg/kxt_db.h), and statements run straight
// through the client.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/sb_sql.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "tests/base/trace_testutil.h"
#include "tests/pg/kxt_db.h"

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ui_ClearBoxScript();
    ui_ClearBoxLog();
    sql_nTaNesting = 0;
    sql_nTaLevel = 0;
  }
  void TearDown() override {
    ui_ClearBoxScript();
    ui_ClearBoxLog();
    for (const std::string& location : m_made) kxt_DropDatabase(location);
  }

  // Creates a database for the file in the folder (SQLite) or on the server;
  // its location, for sql_Open. Removed after the test.
  std::string MakeDb(const std::string& file) {
    const std::filesystem::path full = m_folder.Dir() / file;
    std::filesystem::create_directories(full.parent_path());
    std::string error;
    const std::string location = kxt_NewDatabase(full.string(), &error);
    EXPECT_FALSE(location.empty()) << error;
    m_made.push_back(location);
    return location;
  }

  // Runs a text on the current connection; the status code.
  static std::int32_t Exec(const std::string& text) {
    std::int32_t code = sqlc_ExecImmediate(text.c_str());
    EXPECT_TRUE(code == 0 || code == 100) << text << ": " << sqlc_GetStatus()->message;
    return code;
  }

  // A single integer of a query on the current connection (-1 on failure).
  static std::int32_t Count(const std::string& query) {
    std::int32_t cell = -1;  // a new cell per call: texts differ
    std::int32_t value = -1;
    const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
    EXPECT_EQ(sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, 1, &out), 0) << query << ": "
                                                                          << sqlc_GetStatus()->message;
    return value;
  }

  static void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  TraceFolder m_folder;
  std::vector<std::string> m_made;
};
