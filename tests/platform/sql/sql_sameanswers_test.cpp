// Queries that must give the same rows on every backend: blank-padded CHAR
// columns, dates against date-times at midnight, constructed dates, the
// order of padded texts. The program runs once on SQLite and once on
// PostgreSQL with the same table of cases.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sql/sql_client.h"
#include "tests/pg/kxt_db.h"

namespace {

namespace fs = std::filesystem;

class SameAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("kx_same_" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    std::string error;
    m_location = kxt_NewDatabase((m_dir / "same.db").string(), &error);
    ASSERT_FALSE(m_location.empty()) << error;
    sqlc_SetDatabaseLocation("D__SAME", m_location);
    ASSERT_EQ(sqlc_Connect("D__SAME"), 0) << sqlc_GetStatus()->message;
    Exec("CREATE TABLE KVRRSAME ( SAME_ID INTEGER NOT NULL , SAME_ANW CHAR(4) NOT NULL , SAME_ZP DATETIME[YY:MS] , "
         "SAME_DATUM DATETIME[YY:DD] , PRIMARY KEY ( SAME_ID ) )");
    // Application codes written padded and unpadded; date-times at midnight,
    // just after and just before it; dates.
    Exec("INSERT INTO KVRRSAME VALUES ( 1 , 'UQ  ' , DATETIME[YY:MS](2024-03-01 00:00:00.000) , "
         "DATETIME[YY:DD](2024-03-01) )");
    Exec("INSERT INTO KVRRSAME VALUES ( 2 , 'UQ' , DATETIME[YY:MS](2024-03-01 00:00:00.001) , "
         "DATETIME[YY:DD](2024-02-29) )");
    Exec("INSERT INTO KVRRSAME VALUES ( 3 , 'CM  ' , DATETIME[YY:MS](2024-02-29 23:59:59.999) , "
         "DATETIME[YY:DD](2024-03-02) )");
    Exec("INSERT INTO KVRRSAME VALUES ( 4 , 'CM' , DATETIME[YY:MS](2024-03-02 00:00:00.000) , NULL )");
    Exec("INSERT INTO KVRRSAME VALUES ( 5 , 'U' , NULL , DATETIME[YY:DD](2024,3,1) )");
  }
  void TearDown() override {
    EXPECT_EQ(sqlc_Disconnect(), 0);
    kxt_DropDatabase(m_location);
    fs::remove_all(m_dir);
  }
  static void Exec(const std::string& text) {
    ASSERT_EQ(sqlc_ExecImmediate(text.c_str()), 0) << text << ": " << sqlc_GetStatus()->message;
  }
  // The ids of the rows a query gives, in its order, joined by blanks.
  static std::string Ids(const std::string& text) {
    std::int32_t cursor = -1;
    if (sqlc_OpenCursor(&cursor, "CSAME", text.c_str()) != 0) return "error: " + std::string(sqlc_GetStatus()->message);
    std::int32_t id = 0;
    t_HostVar out{&id, HT_INTEGER, 0, 0, nullptr};
    std::string ids;
    while (sqlc_Fetch(cursor, "CSAME", 1, &out) == 0) ids += (ids.empty() ? "" : " ") + std::to_string(id);
    sqlc_CloseCursor(&cursor, "CSAME");
    return ids;
  }

  fs::path m_dir;
  std::string m_location;
};

TEST_F(SameAnswers, QueriesGiveTheSameRowsOnEveryBackend) {
  struct Case {
    const char* id;
    const char* where;  // behind "SELECT SAME_ID FROM KVRRSAME "
    const char* rows;
  };
  const Case cases[] = {
      {"char equal ignores padding", "WHERE SAME_ANW = 'UQ' ORDER BY SAME_ID", "1 2"},
      {"char equal with a padded literal", "WHERE SAME_ANW = 'UQ  ' ORDER BY SAME_ID", "1 2"},
      {"char not equal", "WHERE SAME_ANW <> 'CM' ORDER BY SAME_ID", "1 2 5"},
      {"char in list", "WHERE SAME_ANW IN ('CM  ', 'U') ORDER BY SAME_ID", "3 4 5"},
      {"char like sees the text as written", "WHERE SAME_ANW LIKE 'UQ %' ORDER BY SAME_ID", "1"},
      {"char order", "ORDER BY SAME_ANW DESC, SAME_ID", "1 2 5 3 4"},
      {"char less than", "WHERE SAME_ANW < 'UQ' ORDER BY SAME_ID", "3 4 5"},
      {"time equals a date at midnight", "WHERE SAME_ZP = DATETIME[YY:DD](2024-03-01) ORDER BY SAME_ID", "1"},
      {"time up to a date", "WHERE SAME_ZP <= DATETIME[YY:DD](2024-03-01) ORDER BY SAME_ID", "1 3"},
      {"time before a date", "WHERE SAME_ZP < DATETIME[YY:DD](2024-03-01) ORDER BY SAME_ID", "3"},
      {"time after a date", "WHERE SAME_ZP > DATETIME[YY:DD](2024-03-01) ORDER BY SAME_ID", "2 4"},
      {"time between dates", "WHERE SAME_ZP BETWEEN DATETIME[YY:DD](2024-02-29) AND DATETIME[YY:DD](2024-03-02) "
       "ORDER BY SAME_ID", "1 2 3 4"},
      {"time between a date and midnight", "WHERE SAME_ZP BETWEEN DATETIME[YY:DD](2024-03-01) AND "
       "DATETIME[YY:MS](2024-03-02 00:00:00.000) ORDER BY SAME_ID", "1 2 4"},
      {"date equals midnight", "WHERE SAME_DATUM = DATETIME[YY:MS](2024-03-01 00:00:00.000) ORDER BY SAME_ID", "1 5"},
      {"date before a time", "WHERE SAME_DATUM < DATETIME[YY:MS](2024-03-01 00:00:00.001) ORDER BY SAME_ID",
       "1 2 5"},
      {"date after a time", "WHERE SAME_DATUM > DATETIME[YY:MS](2024-03-01 00:00:00.000) ORDER BY SAME_ID", "3"},
      {"date against time column", "WHERE SAME_DATUM = SAME_ZP ORDER BY SAME_ID", "1"},
      {"date up to time column", "WHERE SAME_DATUM <= SAME_ZP ORDER BY SAME_ID", "1 2"},
      {"constructed date", "WHERE SAME_DATUM = CONSTRUCT DATETIME [YY:DD] (2024,3,1) ORDER BY SAME_ID", "1 5"},
      {"constructed date from expressions",
       "WHERE SAME_DATUM = CONSTRUCT DATETIME [YY:DD] (2000 + 24, SAME_ID + 2, 1) ORDER BY SAME_ID", "1"},
      {"constructed time against midnight",
       "WHERE SAME_ZP < CONSTRUCT DATETIME [YY:MS] (2024, 3, 1, 0, 0, 0, 1) ORDER BY SAME_ID", "1 3"},
      {"time cast to its date", "WHERE SAME_ZP CAST DATETIME[YY:DD] = DATETIME[YY:DD](2024-03-01) ORDER BY SAME_ID",
       "1 2"},
      {"date plus days", "WHERE SAME_DATUM + TIMESPAN[DD](1) = DATETIME[YY:MS](2024-03-02 00:00:00.000) "
       "ORDER BY SAME_ID", "1 5"},
      {"time plus a millisecond reaches midnight",
       "WHERE SAME_ZP + TIMESPAN[MS](1) = DATETIME[YY:DD](2024-03-01) ORDER BY SAME_ID", "3"},
      {"order of dates and times", "WHERE SAME_ZP IS NOT NULL ORDER BY SAME_ZP", "3 1 2 4"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ids(std::string("SELECT SAME_ID FROM KVRRSAME ") + c.where), c.rows) << c.id;
}

TEST_F(SameAnswers, ADateColumnHoldsNoTime) {
  Exec("UPDATE KVRRSAME SET SAME_DATUM = CURRENTDATE WHERE SAME_ID = 4");
  Exec("INSERT INTO KVRRSAME ( SAME_ID , SAME_ANW , SAME_DATUM ) VALUES ( 6 , 'X' , CURRENTDATE )");
  EXPECT_EQ(Ids("SELECT SAME_ID FROM KVRRSAME WHERE SAME_DATUM = CURRENTDATE CAST DATETIME[YY:DD] ORDER BY SAME_ID"),
            "4 6");
}

TEST_F(SameAnswers, KeysIgnoreTrailingBlanksAndRefuseNull) {
  Exec("CREATE TABLE KVRRSKEY ( SKEY_ANW CHAR(4) NOT NULL , SKEY_NR INTEGER NOT NULL , PRIMARY KEY ( SKEY_ANW ) )");
  Exec("INSERT INTO KVRRSKEY VALUES ( 'UQ' , 1 )");
  EXPECT_EQ(sqlc_ExecImmediate("INSERT INTO KVRRSKEY VALUES ( 'UQ  ' , 2 )"), -SQLERR_DUPLICATE);
  // A key of one INTEGER column takes no NULL (no row id stands in for it).
  Exec("CREATE TABLE KVRRSINT ( SINT_NR INTEGER , SINT_TEXT CHAR(4) , PRIMARY KEY ( SINT_NR ) )");
  EXPECT_LT(sqlc_ExecImmediate("INSERT INTO KVRRSINT VALUES ( NULL , 'x' )"), 0);
  EXPECT_EQ(Ids("SELECT SINT_NR FROM KVRRSINT"), "");
}

TEST_F(SameAnswers, TextsReadBackAsWritten) {
  char text[5] = {};
  t_HostVar out{text, HT_CHAR, -4, 0, nullptr};
  std::int32_t cell = -1;
  ASSERT_EQ(sqlc_SelectOne(&cell, "SELECT SAME_ANW FROM KVRRSAME WHERE SAME_ID = 1", 0, nullptr, 1, &out), 0);
  EXPECT_STREQ(text, "UQ  ");
  cell = -1;
  ASSERT_EQ(sqlc_SelectOne(&cell, "SELECT SAME_ANW FROM KVRRSAME WHERE SAME_ID = 2", 0, nullptr, 1, &out), 0);
  EXPECT_STREQ(text, "UQ");
}

// A server database made before fixed-width texts were blank-padded holds
// them as character varying: the next open gives them the padded type.
TEST_F(SameAnswers, OlderServerTextColumnsArePaddedWhenOpened) {
  if (!kxt_OnPostgres()) GTEST_SKIP() << "a server's column types";
  EXPECT_EQ(sqlc_Disconnect(), 0);
  std::string error;
  ASSERT_TRUE(kxt_RunOnServer(m_location, "ALTER TABLE kvrrsame ALTER COLUMN same_anw TYPE varchar(4)", &error))
      << error;
  ASSERT_EQ(sqlc_Connect("D__SAME"), 0) << sqlc_GetStatus()->message;
  EXPECT_EQ(Ids("SELECT SAME_ID FROM KVRRSAME WHERE SAME_ANW = 'UQ' ORDER BY SAME_ID"), "1 2");
  EXPECT_EQ(Ids("SELECT SAME_ID FROM KVRRSAME WHERE SAME_ANW <> 'CM' AND SAME_ANW <> 'UQ'"), "5");
}

}  // namespace
