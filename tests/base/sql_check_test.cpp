#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/sql_check.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "tests/base/trace_testutil.h"

namespace {

class SqlCheckError : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ui_ClearBoxLog();
    ut_QuietFlag = 0;
    ut_TraceWord = 1;
    (void)sql_SetErrorCallback(nullptr);
  }
  void TearDown() override {
    ut_QuietFlag = 0;
    ut_TraceWord = 0;
    (void)sql_SetErrorCallback(nullptr);
    SetStatus(0);
  }
  // The status record of a statement that ended with `code`.
  static void SetStatus(std::int32_t code, char warn0 = ' ', char warn1 = ' ', char warn3 = ' ') {
    t_SqlStatus* st = sqlc_GetStatus();
    st->code = code;
    std::memset(st->warn, ' ', sizeof st->warn);
    st->warn[0] = warn0;
    st->warn[1] = warn1;
    st->warn[3] = warn3;
    st->value[0] = 11;
    st->value[1] = 22;
    st->value[2] = 33;
  }
  TraceFolder m_folder;
};

TEST_F(SqlCheckError, MapsStatusToResultCodes) {
  struct Case {
    std::int32_t code;
    RC rc;
    bool boxed;
  } cases[] = {
      {0, RC_OK, false},          {100, RC_NOROW, false},      {-8009, RC_DBERR, true},
      {-8010, RC_DBCLASS1, false}, {-903, RC_DBCLASS1, false}, {-914, RC_DBCLASS1, false},
      {-2112, RC_DBCLASS1, false}, {-8011, RC_DBCLASS1, false}, {-9142, RC_DBCLASS1, false},
      {-9147, RC_DBCLASS1, false}, {-9151, RC_DBCLASS1, false}, {-11027, RC_DBCLASS2, false},
      {-11028, RC_DBCLASS2, false}, {-11029, RC_DBERR, true},   {-2420, RC_DBCLASS3, false},
      {-16003, RC_DBCLASS3, false}, {-16023, RC_DBCLASS3, false}, {5, RC_DBERR, true},
      {-SQLERR_SYNTAX, RC_DBERR, true},
  };
  for (const Case& c : cases) {
    ui_ClearBoxLog();
    SetStatus(c.code);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sql_CheckError(), c.rc) << c.code;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ut_GetLastErrorNumber(), -c.code) << c.code;
    EXPECT_EQ(ui_BoxLog().size(), c.boxed ? 1u : 0u) << c.code;
    if (c.boxed) {
      std::string expected = "Datenbankfehler " + std::to_string(-c.code) + " (Zusatzangaben: 11, 22, 33).";
      EXPECT_EQ(ui_BoxLog()[0].text, expected) << c.code;
      EXPECT_EQ(ui_BoxLog()[0].kind, BoxKind::Error);
      EXPECT_EQ(ut_GetLastErrorText(), expected) << c.code;
    } else {
      EXPECT_EQ(ut_GetLastErrorText(), "") << c.code;
    }
  }
}

TEST_F(SqlCheckError, NoRowIsSilentAndClearsTheLastError) {
  ut_SetLastErrorText("old");
  SetStatus(100);
  EXPECT_EQ(sql_CheckError(), RC_NOROW);
  EXPECT_EQ(ut_GetLastErrorText(), "");
  EXPECT_EQ(ut_GetLastErrorNumber(), -100);
  EXPECT_TRUE(m_folder.Lines().empty());
  EXPECT_TRUE(ui_BoxLog().empty());
}

TEST_F(SqlCheckError, TracesErrorsWithTheRawStatus) {
  SetStatus(-8010);
  EXPECT_EQ(sql_CheckError(), RC_DBCLASS1);
  const std::vector<TraceLine> lines = m_folder.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].name, "    ut_tools");
  EXPECT_EQ(lines[0].text, "sql_CheckError Datenbankfehler 8010 (Zusatzangaben: 11, 22, 33).");
  EXPECT_EQ(lines[1].text.rfind("sql_CheckError - sqlca.sqlcode: -8010, nRetCode: 103, sqlca.sqlwarn0:  , "
                                "pSqlErrCallback: ",
                                0),
            0u)
      << lines[1].text;
}

TEST_F(SqlCheckError, Warnings) {
  struct Case {
    char warn1, warn3;
    std::string text;
  } cases[] = {
      {'W', ' ', "Datenbankwarnung (Zusatzangaben: 11, 22): Ein Textwert wurde beim Lesen gek\xFCrzt."},
      {' ', 'W', "Datenbankwarnung (Zusatzangaben: 11, 22): Die Anzahl der Spalten passt nicht zur Anzahl der "
                 "Variablen."},
      {' ', ' ', ""},
  };
  for (const Case& c : cases) {
    ui_ClearBoxLog();
    SetStatus(0, 'W', c.warn1, c.warn3);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sql_CheckError(), RC_DBWARN);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ut_GetLastErrorNumber(), 0);
    EXPECT_EQ(ut_GetLastErrorText(), c.text);
    ASSERT_EQ(ui_BoxLog().size(), 1u);
    EXPECT_EQ(ui_BoxLog()[0].text, c.text);
  }
  SetStatus(0, ' ', 'W', 'W');  // kinds without the overall flag: no warning
  EXPECT_EQ(sql_CheckError(), RC_OK);
}

TEST_F(SqlCheckError, QuietFlagCallbackAndStatusMinusOne) {
  ut_QuietFlag = 1;
  SetStatus(-8009);
  EXPECT_EQ(sql_CheckError(), RC_DBERR);
  EXPECT_EQ(ut_GetLastErrorText(), "Datenbankfehler 8009 (Zusatzangaben: 11, 22, 33).");
  EXPECT_TRUE(ui_BoxLog().empty());
  ut_QuietFlag = 0;

  static std::vector<std::pair<std::int32_t, std::string>> calls;
  static bool answer = false;
  calls.clear();
  sql_ErrorCallback previous = sql_SetErrorCallback([](std::int32_t number, const std::string& message) {
    calls.emplace_back(number, message);
    return answer;
  });
  EXPECT_EQ(previous, nullptr);
  SetStatus(-11029);
  EXPECT_EQ(sql_CheckError(), RC_DBERR);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, 11029);
  EXPECT_EQ(calls[0].second, "Datenbankfehler 11029 (Zusatzangaben: 11, 22, 33).");
  EXPECT_TRUE(ui_BoxLog().empty());  // the callback said no
  answer = true;
  testing::internal::CaptureStderr();
  EXPECT_EQ(sql_CheckError(), RC_DBERR);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ui_BoxLog().size(), 1u);
  SetStatus(-8010);
  EXPECT_EQ(sql_CheckError(), RC_DBCLASS1);
  EXPECT_EQ(calls.size(), 2u);  // the classes are never reported here
  EXPECT_NE(sql_SetErrorCallback(nullptr), nullptr);

  // Status -1: 101, neither stored nor shown.
  ui_ClearBoxLog();
  SetStatus(-1);
  EXPECT_EQ(sql_CheckError(), RC_DBERR);
  EXPECT_EQ(ut_GetLastErrorText(), "");
  EXPECT_EQ(ut_GetLastErrorNumber(), 1);
  EXPECT_TRUE(ui_BoxLog().empty());
}

TEST_F(SqlCheckError, ReadsTheClientsOwnStatus) {
  // A real statement's status: a statement without a connection.
  EXPECT_EQ(sqlc_UseDb(12345), -SQLERR_NO_CONNECTION);
  ut_QuietFlag = 1;
  EXPECT_EQ(sql_CheckError(), RC_DBERR);
  EXPECT_EQ(ut_GetLastErrorNumber(), SQLERR_NO_CONNECTION);
}

}  // namespace
