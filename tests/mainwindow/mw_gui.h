// The fixture of the main window's dialog tests: the toolkit on the
// offscreen display with the resource library, and a fresh customer database
// of the test's backend as the program's customer database.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_res.h"
#include "tests/kxt_app.h"
#include "tests/pg/kxt_db.h"

inline std::string R(std::uint16_t list, std::uint16_t item) { return res_String(list, item); }

class kxt_MwGuiTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
  }

 protected:
  void SetUp() override {
    std::string error;
    ut_QuietFlag = 1;
    ASSERT_TRUE(kxt_OpenTestDb("kx_mwgui", "db.db", {"customer"}, &dir_, &location_, &db_, &error)) << error;
    cv2_lDbIdDisk = db_;
    std::strcpy(cv2_szKdbCountry, "D  ");
    std::strcpy(cv2_szKdbLanguage, "D  ");
    std::strcpy(ProgInfo.szAnwKurz, "UQ  ");
    ui_ClearBoxScript();
    ui_ClearBoxLog();
  }
  void TearDown() override {
    ui_ClearBoxScript();
    kxt_CloseTestDb(dir_, location_, {db_});
    cv2_lDbIdDisk = -1;
    ut_QuietFlag = 0;
  }
  // The one number a query gives.
  std::int32_t Count(const std::string& text) {
    (void)sql_UseDb(db_);
    std::int32_t cell = -1;
    std::int32_t value = -1;
    const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
    EXPECT_EQ(sqlc_SelectOne(&cell, text.c_str(), 0, nullptr, 1, &out), 0) << text;
    return value;
  }

  std::filesystem::path dir_;
  std::string location_;
  std::int32_t db_ = -1;
};
