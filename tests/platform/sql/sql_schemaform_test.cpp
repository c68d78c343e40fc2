// The one-time conversion of a SQLite database made before keyed tables had
// no row id and CHAR columns the RTRIM collation: a file in the old form is
// opened through the client and must come out converted, whole, once.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sql/sql_client.h"
#include "platform/sql/sql_schemaform.h"
#include "tests/pg/kxt_db.h"

namespace {

namespace fs = std::filesystem;

// Runs statements on a file past the client; the rows of the last query as
// texts joined by "|" and rows by ";".
std::string Raw(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return "cannot open";
  auto collect = [](void* p, int n, char** values, char**) {
    auto* s = static_cast<std::string*>(p);
    if (!s->empty()) *s += ";";
    for (int i = 0; i < n; ++i) *s += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
    return 0;
  };
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), collect, &out, &error) != SQLITE_OK) out = std::string("error: ") + error;
  sqlite3_free(error);
  sqlite3_close(db);
  return out;
}

class SchemaForm : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kxt_OnPostgres()) GTEST_SKIP() << "a conversion of SQLite files";
    m_dir = fs::temp_directory_path() / ("kx_form_" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_path = (m_dir / "old.db").string();
    // The old form: row ids beside the keys, CHAR without collation,
    // midnight written out in full, a time in a date column; bit 0 of the
    // user version belongs to another conversion and must stay.
    ASSERT_EQ(Raw(m_path,
                  "PRAGMA user_version = 1;"
                  "CREATE TABLE KVRROLD1 ( OLD1_ANW CHAR(4) NOT NULL , OLD1_NR INTEGER NOT NULL , "
                  "OLD1_ZP DATETIME[YY:MS] , OLD1_DATUM DATETIME[YY:DD] , OLD1_TEXT VARCHAR(20) , "
                  "PRIMARY KEY ( OLD1_ANW , OLD1_NR ) );"
                  "CREATE INDEX KVRROLD1_ZP ON KVRROLD1 ( OLD1_ZP );"
                  "INSERT INTO KVRROLD1 VALUES ( 'UQ  ' , 1 , '2024-03-01 00:00:00.000' , '2024-03-01 12:00:00.000' , "
                  "'a' );"
                  "INSERT INTO KVRROLD1 VALUES ( 'CM' , 2 , '2024-03-01 00:00:00.001' , '2024-03-02' , NULL );"
                  "CREATE TABLE KVRROLD2 ( OLD2_NR INTEGER , OLD2_TEXT CHAR(2) , PRIMARY KEY ( OLD2_NR ) );"
                  "INSERT INTO KVRROLD2 VALUES ( 7 , 'x' );"),
              "");
  }
  void TearDown() override {
    if (!m_dir.empty()) fs::remove_all(m_dir);
  }
  std::int32_t Connect() {
    sqlc_SetDatabaseLocation("D__FORM", "sqlite:" + m_path);
    if (sqlc_Connect("D__FORM") != 0) return -1;
    return sqlc_GetStatus()->dbId;
  }

  fs::path m_dir;
  std::string m_path;
};

TEST_F(SchemaForm, ConvertsAnOldDatabaseOnceOnOpen) {
  ASSERT_GE(Connect(), 0) << sqlc_GetStatus()->message;
  // Keys and values kept; midnight as its date; the date column's time gone.
  std::int32_t cursor = 0;
  ASSERT_EQ(sqlc_OpenCursor(&cursor, "CFORM",
                            "SELECT OLD1_NR FROM KVRROLD1 WHERE OLD1_ANW = 'UQ' AND "
                            "OLD1_ZP = DATETIME[YY:DD](2024-03-01) AND OLD1_DATUM = DATETIME[YY:DD](2024-03-01) "
                            "FOR UPDATE"),
            0)
      << sqlc_GetStatus()->message;
  std::int32_t nr = 0;
  t_HostVar out{&nr, HT_INTEGER, 0, 0, nullptr};
  ASSERT_EQ(sqlc_Fetch(cursor, "CFORM", 1, &out), 0);
  EXPECT_EQ(nr, 1);
  // The update cursor names its row by the key.
  EXPECT_EQ(sqlc_ExecImmediate("UPDATE KVRROLD1 SET OLD1_TEXT = 'b' WHERE CURRENT OF CFORM"), 0)
      << sqlc_GetStatus()->message;
  sqlc_CloseCursor(&cursor, "CFORM");
  EXPECT_EQ(sqlc_Disconnect(), 0);

  EXPECT_EQ(Raw(m_path, "SELECT OLD1_ANW, OLD1_NR, OLD1_ZP, OLD1_DATUM, OLD1_TEXT FROM KVRROLD1 ORDER BY OLD1_NR"),
            "UQ  |1|2024-03-01|2024-03-01|b;CM|2|2024-03-01 00:00:00.001|2024-03-02|NULL");
  EXPECT_EQ(Raw(m_path, "SELECT OLD2_NR, OLD2_TEXT FROM KVRROLD2"), "7|x");
  const std::string schema = Raw(m_path, "SELECT name, sql FROM sqlite_schema ORDER BY name");
  EXPECT_NE(schema.find("OLD1_ANW\" CHAR(4) COLLATE RTRIM NOT NULL"), std::string::npos) << schema;
  EXPECT_NE(schema.find("PRIMARY KEY ( \"OLD1_ANW\", \"OLD1_NR\" ) ) WITHOUT ROWID"), std::string::npos) << schema;
  EXPECT_NE(schema.find("KVRROLD1_ZP|CREATE INDEX KVRROLD1_ZP ON KVRROLD1 ( OLD1_ZP )"), std::string::npos) << schema;
  EXPECT_EQ(schema.find("kx_schemaform_new"), std::string::npos) << schema;
  EXPECT_EQ(Raw(m_path, "PRAGMA user_version"), std::to_string(1 | kSchemaFormBit));
  // An INTEGER key no longer stands for a row id: NULL is refused.
  EXPECT_EQ(Raw(m_path, "INSERT INTO KVRROLD2 VALUES ( NULL , 'y' )").rfind("error: NOT NULL", 0), 0u);

  // Once: a database in the form is left as it is.
  ASSERT_EQ(Raw(m_path, "INSERT INTO KVRROLD1 VALUES ( 'FI' , 3 , '2024-03-05 00:00:00.000' , NULL , NULL )"), "");
  ASSERT_GE(Connect(), 0) << sqlc_GetStatus()->message;
  EXPECT_EQ(sqlc_Disconnect(), 0);
  EXPECT_EQ(Raw(m_path, "SELECT OLD1_ZP FROM KVRROLD1 WHERE OLD1_NR = 3"), "2024-03-05 00:00:00.000");
}

TEST_F(SchemaForm, AFailedConversionLeavesTheDatabaseAsItWas) {
  // Two keys that differ only by trailing blanks are one key in the new form.
  ASSERT_EQ(Raw(m_path, "INSERT INTO KVRROLD1 VALUES ( 'UQ' , 1 , NULL , NULL , 'c' )"), "");
  EXPECT_LT(Connect(), 0);
  EXPECT_NE(std::string(sqlc_GetStatus()->message).find("UNIQUE"), std::string::npos) << sqlc_GetStatus()->message;
  EXPECT_EQ(Raw(m_path, "SELECT count(*) FROM KVRROLD1"), "3");
  EXPECT_EQ(Raw(m_path, "PRAGMA user_version"), "1");
  const std::string schema = Raw(m_path, "SELECT group_concat(sql) FROM sqlite_schema");
  EXPECT_EQ(schema.find("WITHOUT ROWID"), std::string::npos) << schema;
}

}  // namespace
