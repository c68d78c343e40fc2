// Test fixture of the global lookups: a fresh database on the backend of the
// test run (tests/pg/kxt_db.h) holding both the customer and the reference
// tables, connected as both databases, with the resource library loaded and
// message boxes only logged.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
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

class KxgDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ui_ClearBoxScript();
    ui_ClearBoxLog();
    ut_QuietFlag = 0;  // boxes go to the box log (no GUI in tests)
    sql_nTaNesting = 0;
    sql_nTaLevel = 0;
    ASSERT_TRUE(kxt_OpenTestDb("kx_kxg", "db.db", {"customer", "reference"}, &dir_, &path_, &db_, &error))
        << error;
    cv2_lDbIdDisk = db_;
    cv2_lDbIdCd1 = db_;
    cv2_nCurrentUser = 5;
    std::memcpy(cv2_szKdbCountry, "D  ", 4);
  }

  void TearDown() override {
    kxt_CloseTestDb(dir_, path_, {db2_, db_});
    cv2_lDbIdDisk = -1;
    cv2_lDbIdCd1 = -1;
    ui_ClearBoxLog();
  }

  // A further connection to the same database; its id (current).
  std::int32_t Connect() {
    const std::int32_t id = kxt_Connect(path_);
    EXPECT_GE(id, 0) << sqlc_GetStatus()->message;
    return id;
  }

  void Exec(const std::string& text) {
    (void)sqlc_UseDb(db_);
    EXPECT_EQ(sqlc_ExecImmediate(text.c_str()), 0) << text << ": " << sqlc_GetStatus()->message;
  }

  static std::int32_t Count(std::int32_t db, const std::string& query) {
    (void)sqlc_UseDb(db);
    std::int32_t cell = -1;
    std::int32_t value = -1;
    const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
    EXPECT_EQ(sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, 1, &out), 0) << query << ": "
                                                                          << sqlc_GetStatus()->message;
    return value;
  }

  // Error boxes asked for since the last clear.
  static std::size_t ErrorBoxes() {
    std::size_t n = 0;
    for (const ui_BoxRecord& r : ui_BoxLog())
      if (r.kind == BoxKind::Error) ++n;
    return n;
  }

  std::filesystem::path dir_;
  std::string path_;
  std::int32_t db_ = -1;
  std::int32_t db2_ = -1;
};
