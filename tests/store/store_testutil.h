// Test fixture of the stores: a fresh folder and a customer database on the
// backend of the test run (tests/pg/kxt_db.h) made from the table
// definitions, connected as the customer database (cv2_lDbIdDisk), the folder
// as temporary and transfer folder, and message boxes answered by script.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "tables/tab_schema.h"
#include "tests/pg/kxt_db.h"

class StoreDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ui_ClearBoxScript();
    ui_ClearBoxLog();
    ut_QuietFlag = 1;
    sql_nTaNesting = 0;
    sql_nTaLevel = 0;
    ASSERT_TRUE(kxt_OpenTestDb("kx_store", "disk.db", {"customer"}, &dir_, &path_, &db_, &error)) << error;
    std::filesystem::create_directories(dir_ / "tmp");
    std::filesystem::create_directories(dir_ / "xfer");
    cv2_lDbIdDisk = db_;
    cv2_sPathTmp = String((dir_ / "tmp").string() + "/");
    cv2_sPathXfer = String((dir_ / "xfer").string() + "/");
    cv2_bSysLogOff = 0;
    ProgInfo.nPlattform = 1;
    ProgInfo.nStation = 3;
    cv2_nCurrentUser = 5;
  }

  void TearDown() override {
    kxt_CloseTestDb(dir_, path_, {db2_, db_});
    cv2_lDbIdDisk = -1;
    ut_QuietFlag = 0;
    ui_ClearBoxScript();
    ui_ClearBoxLog();
  }

  // A further connection to the same database; its id (current).
  std::int32_t Connect() {
    const std::int32_t id = kxt_Connect(path_);
    EXPECT_GE(id, 0) << sqlc_GetStatus()->message;
    return id;
  }

  // One integer of a query on the connection (-1 on failure).
  static std::int32_t Count(std::int32_t db, const std::string& query) {
    (void)sqlc_UseDb(db);
    std::int32_t cell = -1;
    std::int32_t value = -1;
    const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
    EXPECT_EQ(sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, 1, &out), 0) << query << ": "
                                                                          << sqlc_GetStatus()->message;
    return value;
  }

  // One text of a query on the connection.
  static std::string Text(std::int32_t db, const std::string& query) {
    (void)sqlc_UseDb(db);
    std::int32_t cell = -1;
    char value[4001] = {};
    const t_HostVar out{value, HT_CHAR, -4000, 0, nullptr};
    EXPECT_EQ(sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, 1, &out), 0) << query << ": "
                                                                          << sqlc_GetStatus()->message;
    return value;
  }

  static void Exec(std::int32_t db, const std::string& text) {
    (void)sqlc_UseDb(db);
    EXPECT_EQ(sqlc_ExecImmediate(text.c_str()), 0) << text << ": " << sqlc_GetStatus()->message;
  }

  std::filesystem::path dir_;
  std::string path_;  // the database's location
  std::int32_t db_ = -1;
  std::int32_t db2_ = -1;
};
