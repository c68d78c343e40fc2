#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sql/sql_client.h"
#include "tests/pg/kxt_db.h"

namespace {

namespace fs = std::filesystem;

t_HostVar Hv(void* value, SqlHostType type, int p1 = 0, int p2 = 0, std::int16_t* indicator = nullptr) {
  return {value, type, static_cast<std::int16_t>(p1), static_cast<std::int16_t>(p2), indicator};
}

t_DateTime Dt(std::uint32_t range, int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  t_DateTime dt;
  sqlt_DtInit(dt, range);
  const int values[7] = {ms, s, mi, h, d, mo, y};
  for (int unit = DT_MS; unit <= DT_YY; ++unit) sqlt_DtSet(dt, unit, static_cast<std::int16_t>(values[unit]));
  return dt;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A fresh database with the test tables (a file, or a schema on the
// PostgreSQL server of the test run), connected as the current connection.
class SqlClient : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    m_dir = fs::temp_directory_path() / ("kx_sql_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    std::string error;
    m_location = kxt_NewDatabase((m_dir / "test.db").string(), &error);
    ASSERT_FALSE(m_location.empty()) << error;
    sqlc_SetDatabaseLocation("D__DISK", m_location);
    m_db = Connect();
    Exec("CREATE TABLE KVRRTALL ( TALL_ID INTEGER NOT NULL, TALL_TI TINYINT, TALL_SI SMALLINT, TALL_CH CHAR(10), "
         "TALL_NU NUMERIC(13,2), TALL_ZP DATETIME[YY:MS], TALL_DATUM DATETIME[YY:DD], TALL_BITS BITS(*), "
         "TALL_BLOB BLOB, PRIMARY KEY (TALL_ID) )");
    Exec("CREATE TABLE KVRRTNUM ( TNUM_KEY SMALLINT NOT NULL, TNUM_TEXT CHAR(20) NOT NULL, PRIMARY KEY (TNUM_KEY) )");
  }
  void TearDown() override {
    for (std::int32_t id : m_open) {
      if (sqlc_UseDb(id) == 0) {
        EXPECT_EQ(sqlc_Disconnect(), 0);
      }
    }
    kxt_DropDatabase(m_location);
    fs::remove_all(m_dir);
  }

  std::int32_t Connect() {
    EXPECT_EQ(sqlc_Connect("D__DISK"), 0) << sqlc_GetStatus()->message;
    EXPECT_EQ(sqlc_Login("kx", "secret"), 0);
    std::int32_t id = sqlc_GetStatus()->dbId;
    m_open.push_back(id);
    return id;
  }
  static void Exec(const std::string& text) {
    ASSERT_EQ(sqlc_ExecImmediate(text.c_str()), 0) << text << ": " << sqlc_GetStatus()->message;
  }
  static std::int32_t Count(const char* table) {
    static std::int32_t cell = -1;
    std::int32_t n = -1;
    t_HostVar out = Hv(&n, HT_INTEGER);
    std::string text = std::string("SELECT count(*) FROM ") + table;
    EXPECT_EQ(sqlc_SelectOne(&cell, text.c_str(), 0, nullptr, 1, &out), 0) << sqlc_GetStatus()->message;
    return n;
  }
  static std::int32_t Begin(int level) {
    EXPECT_EQ(sqlc_SetConsistency(static_cast<std::int16_t>(level)), 0);
    EXPECT_EQ(sqlc_Begin(), 0) << sqlc_GetStatus()->message;
    return sqlc_GetStatus()->taId;
  }
  static std::int32_t InsertNum(int key, const char* text) {
    static std::int32_t cell = -1;
    std::int16_t k = static_cast<std::int16_t>(key);
    char t[21];
    std::snprintf(t, sizeof t, "%s", text);
    t_HostVar in[2] = {Hv(&k, HT_SMALLINT), Hv(t, HT_CHAR, -20)};
    return sqlc_Execute(&cell, "INSERT INTO KVRRTNUM VALUES ( %s , %s ) ", 2, in);
  }

  fs::path m_dir;
  std::string m_location;
  std::int32_t m_db = -1;
  std::vector<std::int32_t> m_open;
};

// The columns of KVRRTALL as host values.
struct AllRow {
  std::int32_t id = 0;
  std::int8_t ti = 0;
  std::int16_t si = 0;
  char ch[11] = {};
  t_Numeric nu{};
  t_DateTime zp{};
  t_DateTime datum{};
  t_Bits bits{};
  t_BlobValue blob{};
  std::int16_t ind[8] = {};

  std::vector<t_HostVar> Vars() {
    return {Hv(&id, HT_INTEGER),           Hv(&ti, HT_TINYINT, 0, 0, &ind[0]),
            Hv(&si, HT_SMALLINT, 0, 0, &ind[1]), Hv(ch, HT_CHAR, -10, 0, &ind[2]),
            Hv(&nu, HT_NUMERIC, 13, 2, &ind[3]), Hv(&zp, HT_DATETIME, DT_YY, DT_MS, &ind[4]),
            Hv(&datum, HT_DATETIME, DT_YY, DT_DD, &ind[5]), Hv(&bits, HT_BITS, 0, 0, &ind[6]),
            Hv(&blob, HT_BLOB, 0, 0, &ind[7])};
  }
};

std::int32_t InsertAll(AllRow& row) {
  static std::int32_t cell = -1;
  auto in = row.Vars();
  return sqlc_Execute(&cell, "INSERT INTO KVRRTALL VALUES ( %s , %s , %s , %s , %s , %s , %s , %s , %s ) ",
                      static_cast<int>(in.size()), in.data());
}

std::int32_t ReadAll(std::int32_t id, AllRow& row) {
  static std::int32_t cell = -1;
  t_HostVar key = Hv(&id, HT_INTEGER);
  auto out = row.Vars();
  return sqlc_SelectOne(&cell,
                        "SELECT TALL_ID , TALL_TI , TALL_SI , TALL_CH , TALL_NU , TALL_ZP , TALL_DATUM , TALL_BITS , "
                        "TALL_BLOB FROM KVRRTALL WHERE TALL_ID = %s ",
                        1, &key, static_cast<int>(out.size()), out.data());
}

TEST_F(SqlClient, EveryTypeRoundTripsWithAndWithoutNull) {
  static char payload[40];
  for (int i = 0; i < 40; ++i) payload[i] = static_cast<char>(i * 7);  // zero bytes included
  AllRow full;
  full.id = 1;
  full.ti = -128;
  full.si = -32768;
  std::strcpy(full.ch, "'; DROP T");  // a hostile text stays a value
  ASSERT_EQ(sqlt_DoubleToNumeric(1.005, 2, &full.nu), 0);
  full.zp = Dt(DT_RANGE_YYMS, 2024, 2, 29, 23, 59, 58, 999);
  full.datum = Dt(DT_RANGE_YYDD, 1999, 12, 31);
  full.bits.count = 12;
  full.bits.bits[0] = 0xA5;
  full.bits.bits[1] = 0xF0;
  full.blob.mode = BLOB_MEMORY;
  full.blob.length = 40;
  full.blob.pieces = 1;
  full.blob.buffer = payload;
  ASSERT_EQ(InsertAll(full), 0) << sqlc_GetStatus()->message;
  EXPECT_EQ(sqlc_GetStatus()->countValid, 1);
  EXPECT_EQ(sqlc_GetStatus()->count, 1);

  AllRow empty;
  empty.id = 2;
  for (auto& ind : empty.ind) ind = -1;
  ASSERT_EQ(InsertAll(empty), 0) << sqlc_GetStatus()->message;

  char buffer[40];
  AllRow got;
  got.blob.length = 40;
  got.blob.buffer = buffer;
  ASSERT_EQ(ReadAll(1, got), 0) << sqlc_GetStatus()->message;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(got.ind[i], 0) << i;
  EXPECT_EQ(got.ti, -128);
  EXPECT_EQ(got.si, -32768);
  EXPECT_STREQ(got.ch, "'; DROP T");
  EXPECT_EQ(got.nu.units, 101);
  EXPECT_EQ(got.nu.scale, 2);
  EXPECT_EQ(sqlt_DtToText(got.zp), "2024-02-29 23:59:58.999");
  EXPECT_EQ(got.zp.range, DT_RANGE_YYMS);
  EXPECT_EQ(sqlt_DtToText(got.datum), "1999-12-31");
  EXPECT_EQ(got.datum.range, DT_RANGE_YYDD);
  EXPECT_EQ(got.bits.count, 12);
  EXPECT_EQ(got.bits.bits[0], 0xA5);
  EXPECT_EQ(got.bits.bits[1], 0xF0);
  EXPECT_EQ(std::memcmp(buffer, payload, 40), 0);
  EXPECT_EQ(Count("KVRRTALL"), 2);
  // Bit 0 of the record (first byte's top bit) is bit 1 in SQL: 0xA5 0xF0.
  std::int32_t bitCell = -1, bitsSet = 0;
  t_HostVar bitsOut = Hv(&bitsSet, HT_INTEGER);
  ASSERT_EQ(sqlc_SelectOne(&bitCell,
                           "SELECT count(*) FROM KVRRTALL WHERE TALL_BITS SUBRANGE(1) = 1 AND TALL_BITS SUBRANGE(2) = 0 "
                           "AND TALL_BITS SUBRANGE(8) = 1 AND TALL_BITS SUBRANGE(9) = 1 AND TALL_BITS SUBRANGE(13) = 0",
                           0, nullptr, 1, &bitsOut),
            0);
  EXPECT_EQ(bitsSet, 1);

  // NULL: indicator -1, the value as it was.
  AllRow stale = got;
  stale.id = 0;
  ASSERT_EQ(ReadAll(2, stale), 0);
  EXPECT_EQ(stale.id, 2);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(stale.ind[i], -1) << i;
  EXPECT_EQ(stale.si, -32768);
  EXPECT_STREQ(stale.ch, "'; DROP T");
  EXPECT_EQ(stale.nu.units, 101);

  // Windows-1252 texts come back byte for byte, as values and in the text.
  ASSERT_EQ(InsertNum(5, "\x80 \xFC\xDF\xE9"), 0) << sqlc_GetStatus()->message;
  std::int32_t textCell = -1;
  char text[21] = "";
  t_HostVar textOut = Hv(text, HT_CHAR, -20);
  ASSERT_EQ(sqlc_SelectOne(&textCell, "SELECT TNUM_TEXT FROM KVRRTNUM WHERE TNUM_TEXT = '\x80 \xFC\xDF\xE9'", 0,
                           nullptr, 1, &textOut),
            0)
      << sqlc_GetStatus()->message;
  EXPECT_STREQ(text, "\x80 \xFC\xDF\xE9");

  // A NULL into a host value without indicator is an error.
  static std::int32_t cell = -1;
  std::int16_t si = 5;
  t_HostVar out = Hv(&si, HT_SMALLINT);
  EXPECT_EQ(sqlc_SelectOne(&cell, "SELECT TALL_SI FROM KVRRTALL WHERE TALL_ID = 2", 0, nullptr, 1, &out),
            -SQLERR_HOSTVAR);
  EXPECT_EQ(si, 5);
}

TEST_F(SqlClient, DateTimesOrderAsTheyFollowInTime) {
  const t_DateTime stamps[] = {Dt(DT_RANGE_YYMS, 2024, 1, 5, 7, 8, 9, 100), Dt(DT_RANGE_YYMS, 999, 12, 31, 23, 59, 59, 999),
                               Dt(DT_RANGE_YYMS, 2024, 1, 5, 7, 8, 9, 45), Dt(DT_RANGE_YYMS, 2023, 12, 31, 23, 59, 59, 999),
                               Dt(DT_RANGE_YYMS, 2024, 1, 5, 17, 0, 0, 0)};
  for (int i = 0; i < 5; ++i) {
    AllRow row;
    row.id = i;
    for (auto& ind : row.ind) ind = -1;
    row.zp = stamps[i];
    row.ind[4] = 0;
    ASSERT_EQ(InsertAll(row), 0) << sqlc_GetStatus()->message;
  }
  std::int32_t cursor = 0;
  ASSERT_EQ(sqlc_OpenCursor(&cursor, "CKVRRTALL", "SELECT TALL_ID , TALL_ZP FROM KVRRTALL ORDER BY TALL_ZP"), 0);
  std::int32_t id;
  t_DateTime zp, previous;
  t_HostVar out[2] = {Hv(&id, HT_INTEGER), Hv(&zp, HT_DATETIME, DT_YY, DT_MS)};
  std::vector<int> order;
  while (sqlc_Fetch(cursor, "CKVRRTALL", 2, out) == 0) {
    if (!order.empty()) {
      EXPECT_LT(sqlt_DtCompare(previous, zp), 0);
    }
    previous = zp;
    order.push_back(id);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 0, 4}));
  // A later time by the dialect's literal.
  std::int32_t cell = -1, n = 0;
  t_HostVar count = Hv(&n, HT_INTEGER);
  ASSERT_EQ(sqlc_SelectOne(&cell, "SELECT count(*) FROM KVRRTALL WHERE TALL_ZP > DATETIME[YY:MS](2024-1-5 7:8:9.05)",
                           0, nullptr, 1, &count),
            0);
  EXPECT_EQ(n, 2);
}

TEST_F(SqlClient, NumericAtEachScaleAndLimits) {
  Exec("CREATE TABLE KVRRTSCL ( A NUMERIC(15,0), B NUMERIC(4,1), C NUMERIC(13,2), D NUMERIC(14,10) )");
  const double values[4] = {123456789012345.0, -999.9, 12345678901.23, 1234.0123456789};
  const int precision[4] = {15, 4, 13, 14}, scale[4] = {0, 1, 2, 10};
  t_Numeric in[4], out[4];
  t_HostVar vin[4], vout[4];
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(sqlt_DoubleToNumeric(values[i], scale[i], &in[i]), 0) << i;
    vin[i] = Hv(&in[i], HT_NUMERIC, precision[i], scale[i]);
    vout[i] = Hv(&out[i], HT_NUMERIC, precision[i], scale[i]);
  }
  std::int32_t insert = -1, select = -1;
  ASSERT_EQ(sqlc_Execute(&insert, "INSERT INTO KVRRTSCL VALUES ( %s , %s , %s , %s )", 4, vin), 0)
      << sqlc_GetStatus()->message;
  ASSERT_EQ(sqlc_SelectOne(&select, "SELECT A , B , C , D FROM KVRRTSCL", 0, nullptr, 4, vout), 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(out[i].units, in[i].units) << i;
    EXPECT_EQ(out[i].scale, scale[i]) << i;
  }
  // A value wider than its precision is refused, nothing is written.
  ASSERT_EQ(sqlt_DoubleToNumeric(10000.0, 1, &in[1]), 0);
  EXPECT_EQ(sqlc_Execute(&insert, "INSERT INTO KVRRTSCL VALUES ( %s , %s , %s , %s )", 4, vin), -SQLERR_HOSTVAR);
  EXPECT_EQ(Count("KVRRTSCL"), 1);
}

TEST_F(SqlClient, StatusCodesOfStatements) {
  ASSERT_EQ(InsertNum(1, "eins"), 0);
  EXPECT_EQ(InsertNum(1, "nochmal"), -SQLERR_DUPLICATE);
  // The backend's own code: SQLite's constraint code, the SQLSTATE 23505 packed.
  EXPECT_EQ(sqlc_GetStatus()->value[0] & (kxt_OnPostgres() ? 0x3FFFFFFF : 0xFF),
            kxt_OnPostgres() ? (2 | 3 << 6 | 5 << 12 | 0 << 18 | 5 << 24) : 19);
  std::int32_t cell = -1;
  std::int16_t key = 9;
  t_HostVar in = Hv(&key, HT_SMALLINT);
  EXPECT_EQ(sqlc_Execute(&cell, "UPDATE KVRRTNUM SET TNUM_TEXT = 'x' WHERE TNUM_KEY = %s", 1, &in), 100);
  EXPECT_EQ(sqlc_GetStatus()->count, 0);
  EXPECT_EQ(sqlc_Execute(&cell, "DELETE FROM KVRRTNUM WHERE TNUM_KEY = %s", 1, &in), 100);
  EXPECT_EQ(sqlc_ExecImmediate("INSERT INTO KVRRTNUM SELECT TNUM_KEY + 1, TNUM_TEXT FROM KVRRTNUM WHERE 0 = 1"),
            100);  // an INSERT that inserted nothing
  char text[21] = "?";
  t_HostVar out = Hv(text, HT_CHAR, -20);
  std::int32_t select = -1;
  EXPECT_EQ(sqlc_SelectOne(&select, "SELECT TNUM_TEXT FROM KVRRTNUM WHERE TNUM_KEY = %s", 1, &in, 1, &out), 100);
  EXPECT_STREQ(text, "?");

  std::int16_t missing = -1;
  t_HostVar nullKey = Hv(&key, HT_SMALLINT, 0, 0, &missing);
  char t2[21] = "x";
  t_HostVar two[2] = {nullKey, Hv(t2, HT_CHAR, -20)};
  std::int32_t insert = -1;
  EXPECT_EQ(sqlc_Execute(&insert, "INSERT INTO KVRRTNUM VALUES ( %s , %s )", 2, two), -SQLERR_CONSTRAINT);
  EXPECT_EQ(sqlc_Execute(&insert, "INSERT INTO KVRRTNUM VALUES ( %s , %s )", 1, two), -SQLERR_HOSTVAR);
  EXPECT_EQ(sqlc_ExecImmediate("SELEC 1"), -SQLERR_SYNTAX);
  EXPECT_GE(sqlc_GetStatus()->value[1], 0);  // where the backend stopped
  EXPECT_EQ(sqlc_ExecImmediate("DELETE FROM KVRRNONE"), -SQLERR_SYNTAX);
  EXPECT_EQ(sqlc_ExecImmediate("select * from KVRRTNUM where x = DATETIME[YY:DD](2023-02-29)"), -SQLERR_SYNTAX);

  // A CHAR value longer than its host value is cut, with a warning.
  char shortText[4];
  t_HostVar cut = Hv(shortText, HT_CHAR, -3);
  key = 1;
  ASSERT_EQ(sqlc_SelectOne(&select, "SELECT TNUM_TEXT FROM KVRRTNUM WHERE TNUM_KEY = %s", 1, &in, 1, &cut), 0);
  EXPECT_STREQ(shortText, "ein");
  EXPECT_EQ(sqlc_GetStatus()->warn[0], 'W');
  EXPECT_EQ(sqlc_GetStatus()->warn[1], 'W');
  ASSERT_EQ(sqlc_SelectOne(&select, "SELECT TNUM_TEXT FROM KVRRTNUM WHERE TNUM_KEY = %s", 1, &in, 1, &out), 0);
  EXPECT_EQ(sqlc_GetStatus()->warn[0], ' ');  // every call starts clean
}

TEST_F(SqlClient, OneCellServesChangingTextsAndSessions) {
  // A cell given another text prepares the new one; each session keeps its own.
  std::int32_t cell = -1;
  std::int32_t n = 0;
  t_HostVar out = Hv(&n, HT_INTEGER);
  ASSERT_EQ(sqlc_SelectOne(&cell, "SELECT 1", 0, nullptr, 1, &out), 0);
  EXPECT_EQ(n, 1);
  ASSERT_EQ(sqlc_SelectOne(&cell, "SELECT 2", 0, nullptr, 1, &out), 0);
  EXPECT_EQ(n, 2);
  Begin(1);
  ASSERT_EQ(sqlc_SelectOne(&cell, "SELECT 2", 0, nullptr, 1, &out), 0);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(sqlc_Abort(), 0);
}

TEST_F(SqlClient, CursorLoopsToStatus100) {
  for (int k = 1; k <= 5; ++k) ASSERT_EQ(InsertNum(k, ("t" + std::to_string(k)).c_str()), 0);
  std::int32_t cursor = 0;
  ASSERT_EQ(sqlc_OpenCursor(&cursor, "CKVRRTNUM", "SELECT DISTINCT TNUM_KEY ,TNUM_TEXT FROM KVRRTNUM WHERE TNUM_KEY > 1 "
                                                  "ORDER BY TNUM_KEY"),
            0);
  EXPECT_GT(cursor, 0);
  std::int16_t key;
  char text[21];
  t_HostVar out[2] = {Hv(&key, HT_SMALLINT), Hv(text, HT_CHAR, -20)};
  std::vector<int> keys;
  std::int32_t rc;
  while ((rc = sqlc_Fetch(cursor, "CKVRRTNUM", 2, out)) == 0) keys.push_back(key);
  EXPECT_EQ(rc, 100);
  EXPECT_EQ(keys, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(sqlc_CloseCursor(&cursor, "CKVRRTNUM"), 0);
  EXPECT_EQ(sqlc_CloseCursor(&cursor, "CKVRRTNUM"), 0);  // harmless when closed
  EXPECT_EQ(sqlc_Fetch(cursor, "CKVRRTNUM", 2, out), -SQLERR_CURSOR);

  // Opening an open cursor restarts it; an input value may be bound.
  std::int16_t from = 4;
  t_HostVar in = Hv(&from, HT_SMALLINT);
  ASSERT_EQ(sqlc_OpenCursor(&cursor, "CKVRRTNUM", "SELECT TNUM_KEY , TNUM_TEXT FROM KVRRTNUM ORDER BY 1"), 0);
  ASSERT_EQ(sqlc_Fetch(cursor, "CKVRRTNUM", 2, out), 0);
  ASSERT_EQ(sqlc_OpenCursor(&cursor, "CKVRRTNUM", "SELECT TNUM_KEY , TNUM_TEXT FROM KVRRTNUM WHERE TNUM_KEY >= %s "
                                                  "ORDER BY 1", 1, &in),
            0);
  ASSERT_EQ(sqlc_Fetch(cursor, "CKVRRTNUM", 2, out), 0);
  EXPECT_EQ(key, 4);
  EXPECT_EQ(sqlc_Fetch(cursor, "CKVRRTNUM", 1, out), -SQLERR_HOSTVAR);  // one host value for two columns

  // Opened again on a text it ran before, the cursor runs it with the new
  // values; after a wrong count of values, and after another text, too.
  const char* from2 = "SELECT TNUM_KEY , TNUM_TEXT FROM KVRRTNUM WHERE TNUM_KEY >= %s ORDER BY 1";
  for (std::int16_t start : {2, 5, 3}) {
    from = start;
    EXPECT_EQ(sqlc_OpenCursor(&cursor, "CKVRRTNUM", from2, 0, nullptr), -SQLERR_HOSTVAR);
    ASSERT_EQ(sqlc_OpenCursor(&cursor, "CKVRRTNUM", from2, 1, &in), 0);
    ASSERT_EQ(sqlc_Fetch(cursor, "CKVRRTNUM", 2, out), 0);
    EXPECT_EQ(key, start);
    ASSERT_EQ(sqlc_OpenCursor(&cursor, "CKVRRTNUM", "SELECT TNUM_KEY , TNUM_TEXT FROM KVRRTNUM ORDER BY 1 DESC"), 0);
    ASSERT_EQ(sqlc_Fetch(cursor, "CKVRRTNUM", 2, out), 0);
    EXPECT_EQ(key, 5);
  }
  EXPECT_EQ(sqlc_OpenCursor(&cursor, "CKVRRTNUM", "DELETE FROM KVRRTNUM"), -SQLERR_CURSOR);
  EXPECT_EQ(Count("KVRRTNUM"), 5);
}

TEST_F(SqlClient, DynamicRowDescribesItsColumns) {
  AllRow row;
  row.id = 7;
  row.ind[0] = -1;
  row.si = 12;
  std::strcpy(row.ch, "abc");
  ASSERT_EQ(sqlt_DoubleToNumeric(2.5, 2, &row.nu), 0);
  row.zp = Dt(DT_RANGE_YYMS, 2024, 5, 6, 7, 8, 9, 10);
  row.datum = Dt(DT_RANGE_YYDD, 2024, 5, 6);
  row.bits.count = 3;
  row.ind[7] = -1;
  ASSERT_EQ(InsertAll(row), 0) << sqlc_GetStatus()->message;

  std::int32_t cursor = 0;
  ASSERT_EQ(sqlc_OpenCursor(&cursor, "CKVRR_0",
                            "SELECT TALL_ID, TALL_TI, TALL_SI, TALL_CH, TALL_NU, TALL_ZP, TALL_DATUM, TALL_BITS, "
                            "TALL_BLOB, count(*), CAST(1 AS TINYINT) FROM KVRRTALL GROUP BY TALL_ID"),
            0);
  EXPECT_EQ(sqlc_ColumnCount(cursor), 0);  // no row yet
  ASSERT_EQ(sqlc_Fetch(cursor, "CKVRR_0", 0, nullptr), 0);
  ASSERT_EQ(sqlc_ColumnCount(cursor), 11);
  const SqlColumnType types[11] = {CT_INTEGER, CT_TINYINT, CT_SMALLINT, CT_CHAR, CT_NUMERIC, CT_DATETIME,
                                   CT_DATETIME, CT_BITS, CT_BLOB, CT_INTEGER, CT_TINYINT};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(sqlc_ColumnType(cursor, i), types[i]) << i;
  EXPECT_STREQ(sqlc_ColumnName(cursor, 2), "TALL_SI");
  EXPECT_EQ(sqlc_ColumnScale(cursor, 4), 2);
  EXPECT_EQ(sqlc_ColumnRange(cursor, 5), DT_RANGE_YYMS);
  EXPECT_EQ(sqlc_ColumnRange(cursor, 6), DT_RANGE_YYDD);
  EXPECT_TRUE(sqlc_ColumnIsNull(cursor, 1));
  EXPECT_TRUE(sqlc_ColumnIsNull(cursor, 8));
  EXPECT_FALSE(sqlc_ColumnIsNull(cursor, 2));
  EXPECT_EQ(sqlc_ColumnLength(cursor, 3), 3);
  t_DateTime zp;
  std::int16_t ind = 5;
  ASSERT_EQ(sqlc_GetColumn(cursor, 5, Hv(&zp, HT_DATETIME, DT_YY, DT_MS, &ind)), 0);
  EXPECT_EQ(sqlt_DtToText(zp), "2024-05-06 07:08:09.010");
  EXPECT_EQ(ind, 0);
  EXPECT_EQ(sqlc_GetColumn(cursor, 11, Hv(&zp, HT_DATETIME, DT_YY, DT_MS)), -SQLERR_CURSOR);
  EXPECT_EQ(sqlc_ColumnName(cursor, 11), nullptr);
  EXPECT_EQ(sqlc_Fetch(cursor, "CKVRR_0", 0, nullptr), 100);
  EXPECT_EQ(sqlc_ColumnCount(cursor), 0);
  EXPECT_EQ(sqlc_CloseCursor(&cursor, "CKVRR_0"), 0);
}

TEST_F(SqlClient, ForUpdateWithCurrentOfUpdatesAndDeletes) {
  for (int k = 1; k <= 6; ++k) ASSERT_EQ(InsertNum(k, "x"), 0);
  Begin(3);
  std::int32_t cursor = 0;
  ASSERT_EQ(sqlc_OpenCursor(&cursor, "CKVRRTNUMU",
                            "SELECT TNUM_KEY ,TNUM_TEXT FROM KVRRTNUM WHERE TNUM_KEY < 6 ORDER BY TNUM_KEY FOR UPDATE"),
            0)
      << sqlc_GetStatus()->message;
  std::int16_t key;
  char text[21];
  t_HostVar out[2] = {Hv(&key, HT_SMALLINT), Hv(text, HT_CHAR, -20)};
  EXPECT_EQ(sqlc_ExecImmediate("DELETE FROM KVRRTNUM WHERE CURRENT OF CKVRRTNUMU"), -SQLERR_CURSOR);  // no row yet
  int visited = 0;
  std::int32_t rc;
  while ((rc = sqlc_Fetch(cursor, "CKVRRTNUMU", 2, out)) == 0) {
    ++visited;
    if (key % 2 == 0) {
      ASSERT_EQ(sqlc_ExecImmediate("DELETE FROM KVRRTNUM WHERE CURRENT OF CKVRRTNUMU"), 0);
    } else {
      // Moving the key upwards must not show the row again.
      ASSERT_EQ(sqlc_ExecImmediate("UPDATE KVRRTNUM SET TNUM_KEY = TNUM_KEY + 100 , TNUM_TEXT = 'neu' "
                                   "WHERE CURRENT OF CKVRRTNUMU"),
                0)
          << sqlc_GetStatus()->message;
    }
  }
  EXPECT_EQ(rc, 100);
  EXPECT_EQ(visited, 5);
  EXPECT_EQ(sqlc_ExecImmediate("DELETE FROM KVRRTNUM WHERE CURRENT OF CKVRRTNUMU"), -SQLERR_CURSOR);  // past the end
  EXPECT_EQ(sqlc_ExecImmediate("DELETE FROM KVRRTNUM WHERE CURRENT OF CNOSUCH"), -SQLERR_CURSOR);
  ASSERT_EQ(sqlc_Commit(), 0);

  ASSERT_EQ(sqlc_OpenCursor(&cursor, "CKVRRTNUM", "SELECT TNUM_KEY ,TNUM_TEXT FROM KVRRTNUM ORDER BY TNUM_KEY"), 0);
  std::vector<std::string> rows;
  while (sqlc_Fetch(cursor, "CKVRRTNUM", 2, out) == 0) rows.push_back(std::to_string(key) + text);
  EXPECT_EQ(rows, (std::vector<std::string>{"6x", "101neu", "103neu", "105neu"}));
}

TEST_F(SqlClient, ForUpdateCursorOutsideATransaction) {
  ASSERT_EQ(InsertNum(1, "x"), 0);
  std::int32_t cursor = 0;
  ASSERT_EQ(sqlc_OpenCursor(&cursor, "CKVRRTNUMU", "SELECT TNUM_KEY FROM KVRRTNUM FOR UPDATE"), 0)
      << sqlc_GetStatus()->message;
  std::int16_t key = 0;
  t_HostVar out = Hv(&key, HT_SMALLINT);
  ASSERT_EQ(sqlc_Fetch(cursor, "CKVRRTNUMU", 1, &out), 0);
  ASSERT_EQ(sqlc_ExecImmediate("UPDATE KVRRTNUM SET TNUM_TEXT = 'neu' WHERE CURRENT OF CKVRRTNUMU"), 0)
      << sqlc_GetStatus()->message;
  EXPECT_EQ(sqlc_Fetch(cursor, "CKVRRTNUMU", 1, &out), 100);
  ASSERT_EQ(sqlc_CloseCursor(&cursor, "CKVRRTNUMU"), 0);
  // Another workstation sees the change: it was not left in an open transaction.
  ASSERT_EQ(sqlc_UseDb(Connect()), 0);
  std::int32_t cell = -1;
  char text[21] = "";
  t_HostVar textOut = Hv(text, HT_CHAR, -20);
  ASSERT_EQ(sqlc_SelectOne(&cell, "SELECT TNUM_TEXT FROM KVRRTNUM WHERE TNUM_KEY = 1", 0, nullptr, 1, &textOut), 0);
  EXPECT_STREQ(text, "neu");
}

TEST_F(SqlClient, RolledBackWorkLeavesNothingAndTransactionsNest) {
  std::int32_t outer = Begin(3);
  ASSERT_EQ(InsertNum(1, "outer"), 0);
  EXPECT_EQ(sqlc_GetStatus()->taId, outer);
  EXPECT_EQ(sqlc_GetStatus()->value[2], 0);

  // A second transaction while the first is open: its own session, it sees
  // only committed rows; it becomes current.
  std::int32_t inner = Begin(1);
  EXPECT_NE(inner, outer);
  EXPECT_EQ(Count("KVRRTNUM"), 0);
  ASSERT_EQ(sqlc_Commit(), 0);
  EXPECT_EQ(sqlc_GetStatus()->taId, outer);  // the open one is current again
  EXPECT_EQ(Count("KVRRTNUM"), 1);

  ASSERT_EQ(sqlc_Abort(), 0);
  EXPECT_EQ(sqlc_GetStatus()->taId, -1);
  EXPECT_EQ(Count("KVRRTNUM"), 0);
  EXPECT_EQ(sqlc_Abort(), -SQLERR_NO_TRANSACTION);
  EXPECT_EQ(sqlc_UseTa(outer), -SQLERR_NO_TRANSACTION);

  // Switching between two open transactions by number.
  std::int32_t a = Begin(1);
  std::int32_t b = Begin(1);
  ASSERT_EQ(InsertNum(2, "b"), 0);  // b holds the write lock now
  ASSERT_EQ(sqlc_UseTa(a), 0);
  EXPECT_EQ(Count("KVRRTNUM"), 0);
  ASSERT_EQ(sqlc_Commit(), 0);  // a
  EXPECT_EQ(sqlc_GetStatus()->taId, b);
  ASSERT_EQ(sqlc_Commit(), 0);  // b
  EXPECT_EQ(Count("KVRRTNUM"), 1);
  EXPECT_EQ(sqlc_SetConsistency(4), -SQLERR_HOSTVAR);
}

TEST_F(SqlClient, FailedStatementLeavesItsTransactionUsable) {
  // Insert, and Update when the row exists: the transaction goes on after the
  // refused statement, with what it did before.
  Begin(3);
  ASSERT_EQ(InsertNum(1, "eins"), 0);
  EXPECT_EQ(InsertNum(1, "nochmal"), -SQLERR_DUPLICATE);
  EXPECT_EQ(sqlc_ExecImmediate("SELEC 1"), -SQLERR_SYNTAX);
  EXPECT_EQ(sqlc_GetStatus()->taState, 1);
  Exec("UPDATE KVRRTNUM SET TNUM_TEXT = 'zwei' WHERE TNUM_KEY = 1");
  ASSERT_EQ(InsertNum(2, "drei"), 0);
  ASSERT_EQ(sqlc_Commit(), 0) << sqlc_GetStatus()->message;
  EXPECT_EQ(Count("KVRRTNUM"), 2);
}

// A commit that the backend rolls back (SQLite: the log cannot grow past the
// file-size limit; PostgreSQL: a deferred key check fails) ends the
// transaction here too, under its own number; the connection goes on.
TEST_F(SqlClient, CommitRolledBackByTheBackendEndsTheTransaction) {
  if (kxt_OnPostgres())
    Exec("CREATE TABLE KVRRTDEF ( TDEF_KEY SMALLINT NOT NULL, CONSTRAINT TDEF_U UNIQUE (TDEF_KEY) DEFERRABLE "
         "INITIALLY DEFERRED )");
  const std::int32_t ta = Begin(3);
  ASSERT_EQ(InsertNum(1, std::string(18, 'x').c_str()), 0);
  if (kxt_OnPostgres()) {
    Exec("INSERT INTO KVRRTDEF VALUES (1)");
    Exec("INSERT INTO KVRRTDEF VALUES (1)");
  }
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  tiny.rlim_cur = 1;
  if (!kxt_OnPostgres()) {
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  }
  const std::int32_t code = sqlc_Commit();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(code, -SQLERR_ROLLED_BACK) << sqlc_GetStatus()->message;
  EXPECT_EQ(sqlc_GetStatus()->taState, 0);
  EXPECT_EQ(sqlc_UseTa(ta), -SQLERR_NO_TRANSACTION);
  EXPECT_EQ(Count("KVRRTNUM"), 0);
  Begin(3);
  ASSERT_EQ(InsertNum(2, "zwei"), 0);
  ASSERT_EQ(sqlc_Commit(), 0) << sqlc_GetStatus()->message;
  EXPECT_EQ(Count("KVRRTNUM"), 1);
}

// A read-only location reads, in every consistency level, and refuses writes.
TEST_F(SqlClient, ReadOnlyLocationReadsAndRefusesWrites) {
  ASSERT_EQ(InsertNum(1, "eins"), 0);
  ASSERT_EQ(sqlc_Connect((m_location + "?mode=ro").c_str()), 0) << sqlc_GetStatus()->message;
  m_open.push_back(sqlc_GetStatus()->dbId);
  EXPECT_EQ(Count("KVRRTNUM"), 1);
  EXPECT_EQ(InsertNum(2, "zwei"), -SQLERR_READONLY) << sqlc_GetStatus()->message;
  Begin(3);
  EXPECT_EQ(Count("KVRRTNUM"), 1);
  EXPECT_EQ(sqlc_ExecImmediate("DELETE FROM KVRRTNUM"), -SQLERR_READONLY) << sqlc_GetStatus()->message;
  ASSERT_EQ(sqlc_Commit(), 0) << sqlc_GetStatus()->message;
  ASSERT_EQ(sqlc_UseDb(m_db), 0);
  EXPECT_EQ(Count("KVRRTNUM"), 1);
}

// A WAL database on a write-protected medium (here: a folder and file that
// the user may not write) opens read-only and reads.
TEST_F(SqlClient, ReadOnlyLocationOnAWriteProtectedMedium) {
  if (kxt_OnPostgres()) GTEST_SKIP() << "a medium is SQLite's";
  ASSERT_EQ(InsertNum(1, "eins"), 0);
  ASSERT_EQ(sqlc_UseDb(m_db), 0);
  ASSERT_EQ(sqlc_Disconnect(), 0);  // the last connection: the -wal and -shm files go
  m_open.clear();
  const std::string file = m_location.substr(7);
  ASSERT_FALSE(fs::exists(file + "-shm"));
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // Root writes anything: as another user, as on a write-protected medium.
    if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
    std::int32_t cell = -1, n = -1;
    t_HostVar out = Hv(&n, HT_INTEGER);
    if (sqlc_Connect((m_location + "?mode=ro").c_str()) != 0) _exit(11);
    if (sqlc_SelectOne(&cell, "SELECT count(*) FROM KVRRTNUM", 0, nullptr, 1, &out) != 0) _exit(12);
    _exit(n == 1 ? 0 : 13);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  fs::permissions(m_dir, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// FLOAT and DOUBLE values and expressions reach a double host value with
// every digit; a double goes in as it is.
TEST_F(SqlClient, DoubleHostValueKeepsEveryDigit) {
  AllRow row;
  row.id = 1;
  for (std::int16_t& i : row.ind) i = -1;
  ASSERT_EQ(InsertAll(row), 0) << sqlc_GetStatus()->message;
  std::int32_t cell = -1;
  double third = 0, stored = 0;
  t_HostVar out = Hv(&third, HT_DOUBLE);
  ASSERT_EQ(sqlc_SelectOne(&cell, "SELECT TALL_ID / 3.0 FROM KVRRTALL", 0, nullptr, 1, &out), 0)
      << sqlc_GetStatus()->message;
  EXPECT_EQ(third, 1.0 / 3.0);
  double in = 1234.56;
  t_HostVar hv = Hv(&in, HT_DOUBLE);
  std::int32_t update = -1;
  ASSERT_EQ(sqlc_Execute(&update, "UPDATE KVRRTALL SET TALL_NU = %s", 1, &hv), 0) << sqlc_GetStatus()->message;
  std::int16_t ind = 0;
  out = Hv(&stored, HT_DOUBLE, 0, 0, &ind);
  std::int32_t read = -1;
  ASSERT_EQ(sqlc_SelectOne(&read, "SELECT TALL_NU FROM KVRRTALL", 0, nullptr, 1, &out), 0);
  EXPECT_EQ(stored, 1234.56);
  EXPECT_EQ(ind, 0);
  std::int32_t text = -1;
  EXPECT_EQ(sqlc_SelectOne(&text, "SELECT 'x1' FROM KVRRTALL", 0, nullptr, 1, &out), -SQLERR_HOSTVAR);
}

TEST_F(SqlClient, WriteConflictInsideTheProcessFailsAtOnce) {
  std::int32_t first = m_db;
  std::int32_t second = Connect();
  ASSERT_EQ(sqlc_UseDb(first), 0);
  Begin(3);
  ASSERT_EQ(InsertNum(1, "first"), 0);

  ASSERT_EQ(sqlc_UseDb(second), 0);
  ASSERT_EQ(sqlc_SetTimeout(5), 0);
  auto start = std::chrono::steady_clock::now();
  Begin(3);  // the write lock is ours elsewhere: taken at the first write
  EXPECT_EQ(InsertNum(1, "second"), -SQLERR_LOCKED);  // the same row
  EXPECT_LT(Seconds(start), 1.0);
  ASSERT_EQ(sqlc_Abort(), 0);

  ASSERT_EQ(sqlc_UseDb(first), 0);
  ASSERT_EQ(sqlc_Commit(), 0);
  ASSERT_EQ(sqlc_UseDb(second), 0);
  Begin(3);
  ASSERT_EQ(InsertNum(2, "second"), 0);
  ASSERT_EQ(sqlc_Commit(), 0);
  EXPECT_EQ(Count("KVRRTNUM"), 2);
}

TEST_F(SqlClient, StaleSnapshotCannotOverwriteANewerCommit) {
  ASSERT_EQ(InsertNum(1, "first"), 0);
  std::int32_t second = Connect();
  ASSERT_EQ(sqlc_UseDb(m_db), 0);
  Begin(1);
  EXPECT_EQ(Count("KVRRTNUM"), 1);  // the snapshot starts here
  ASSERT_EQ(sqlc_UseDb(second), 0);
  Exec("UPDATE KVRRTNUM SET TNUM_TEXT = 'committed' WHERE TNUM_KEY = 1");  // autocommit
  ASSERT_EQ(sqlc_UseDb(m_db), 0);
  EXPECT_EQ(sqlc_ExecImmediate("UPDATE KVRRTNUM SET TNUM_TEXT = 'late' WHERE TNUM_KEY = 1"), -SQLERR_SERIALIZE);
  ASSERT_EQ(sqlc_Abort(), 0);
  std::int32_t cell = -1;
  char text[21] = "";
  t_HostVar out = Hv(text, HT_CHAR, -20);
  ASSERT_EQ(sqlc_SelectOne(&cell, "SELECT TNUM_TEXT FROM KVRRTNUM WHERE TNUM_KEY = 1", 0, nullptr, 1, &out), 0);
  EXPECT_STREQ(text, "committed");
}

TEST_F(SqlClient, WriteConflictWithAnotherProcessWaitsThenEndsInACode) {
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other workstation: holds the write lock for two seconds.
    int ok = sqlc_Connect("D__DISK") == 0 && sqlc_SetConsistency(3) == 0 && sqlc_Begin() == 0 &&
             InsertNum(1, "child") == 0;
    char c = ok ? '1' : '0';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    usleep(2000000);
    ok = ok && sqlc_Commit() == 0;
    _exit(ok ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, '1');

  ASSERT_EQ(sqlc_SetTimeout(1), 0);
  ASSERT_EQ(sqlc_SetConsistency(3), 0);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(sqlc_Begin(), -SQLERR_LOCKED);  // waited one second, then gave up
  double waited = Seconds(start);
  EXPECT_GE(waited, 0.9);
  EXPECT_LT(waited, 1.9);

  ASSERT_EQ(sqlc_SetTimeout(10), 0);
  start = std::chrono::steady_clock::now();
  ASSERT_EQ(sqlc_Begin(), 0) << sqlc_GetStatus()->message;  // waits for the child's commit
  EXPECT_GT(Seconds(start), 0.3);
  ASSERT_EQ(InsertNum(2, "parent"), 0);
  ASSERT_EQ(sqlc_Commit(), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Count("KVRRTNUM"), 2);  // nothing lost
  close(ready[0]);
  close(ready[1]);
  close(done[0]);
  close(done[1]);
}

TEST_F(SqlClient, KilledWorkstationLosesOnlyItsOpenSave) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other workstation dies in the middle of its save.
    int ok = sqlc_Connect("D__DISK") == 0 && sqlc_SetConsistency(3) == 0 && sqlc_Begin() == 0 &&
             InsertNum(1, "child") == 0;
    char c = ok ? '1' : '0';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    for (;;) pause();
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, '1');
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  // Its locks went with it: the same row is saved here at once.
  ASSERT_EQ(sqlc_SetTimeout(5), 0);
  auto start = std::chrono::steady_clock::now();
  Begin(3);
  ASSERT_EQ(InsertNum(1, "parent"), 0) << sqlc_GetStatus()->message;
  ASSERT_EQ(sqlc_Commit(), 0);
  EXPECT_LT(Seconds(start), 3.0);
  EXPECT_EQ(Count("KVRRTNUM"), 1);
  close(ready[0]);
  close(ready[1]);
}

TEST_F(SqlClient, LockAndUnlock) {
  std::int32_t other = Connect();
  ASSERT_EQ(sqlc_UseDb(m_db), 0);
  struct Case {
    const char* lock;
    bool blocksWriters;
  } cases[] = {{"LOCK KVRRTNUM READ ", false}, {"LOCK KVRRTNUM UPDATE ", true}, {"LOCK KVRRTNUM EXCLUSIVE ", true}};
  int key = 0;
  for (const Case& c : cases) {
    ASSERT_EQ(sqlc_UseDb(m_db), 0);
    Begin(1);
    ASSERT_EQ(sqlc_ExecFixed(c.lock), 0) << c.lock;
    std::int32_t before = Count("KVRRTNUM");
    ASSERT_EQ(sqlc_UseDb(other), 0);
    EXPECT_EQ(InsertNum(++key, "other"), c.blocksWriters ? -SQLERR_LOCKED : 0) << c.lock;
    ASSERT_EQ(sqlc_UseDb(m_db), 0);
    EXPECT_EQ(Count("KVRRTNUM"), before) << c.lock;  // the locker reads what it read
    // UNLOCK keeps the lock to the end of the transaction.
    ASSERT_EQ(sqlc_ExecFixed("UNLOCK KVRRTNUM "), 0);
    ASSERT_EQ(sqlc_UseDb(other), 0);
    EXPECT_EQ(InsertNum(++key, "other"), c.blocksWriters ? -SQLERR_LOCKED : 0) << c.lock;
    ASSERT_EQ(sqlc_UseDb(m_db), 0);
    ASSERT_EQ(sqlc_Commit(), 0);
    ASSERT_EQ(sqlc_UseDb(other), 0);
    EXPECT_EQ(InsertNum(++key, "after"), 0) << c.lock;
  }
  ASSERT_EQ(sqlc_UseDb(m_db), 0);
  EXPECT_EQ(sqlc_ExecFixed("LOCK KVRRNONE EXCLUSIVE "), -SQLERR_SYNTAX);
  EXPECT_EQ(sqlc_ExecFixed("LOCK KVRRTNUM SHARE "), -SQLERR_SYNTAX);
  EXPECT_EQ(sqlc_ExecFixed("LOAD TABLE KVRRTNUM LEVELS ALL "), 0);
}

TEST_F(SqlClient, DialectFormsRunOnTheBackend) {
  Exec("CREATE TABLE KVRRTDAT ( D_ID SMALLINT NOT NULL, D_ZP DATETIME[YY:MS], D_DATUM DATETIME[YY:DD], "
       "D_FREI BITS(16), D_TEXT CHAR(20) )");
  Exec("INSERT INTO KVRRTDAT TABLE ((1, DATETIME[YY:MS](2024-01-31 10:00:00.000), DATETIME[YY:DD](2024-1-31), "
       "0b0100000000000001, 'a'),(2, CURRENTDATE, NULL, 0b1, NULL))");
  struct Case {
    const char* query;
    const char* expected;
  } cases[] = {
      {"SELECT D_ZP + TIMESPAN[DD](30) FROM KVRRTDAT WHERE D_ID = 1", "2024-03-01 10:00:00.000"},
      {"SELECT D_DATUM - TIMESPAN[MO](3) FROM KVRRTDAT WHERE D_ID = 1", "2023-10-31"},
      {"SELECT D_DATUM + TIMESPAN[MO](1) FROM KVRRTDAT WHERE D_ID = 1", "2024-02-29"},
      {"SELECT DD OF(D_DATUM - DATETIME[YY:DD](2023-12-31)) FROM KVRRTDAT WHERE D_ID = 1", "31"},
      {"SELECT MO OF(D_DATUM) FROM KVRRTDAT WHERE D_ID = 1", "1"},
      {"SELECT D_ZP CAST DATETIME[YY:DD] FROM KVRRTDAT WHERE D_ID = 1", "2024-01-31"},
      {"SELECT count(*) FROM KVRRTDAT WHERE D_FREI SUBRANGE(2) = 1", "1"},
      {"SELECT count(*) FROM KVRRTDAT WHERE D_FREI SUBRANGE(16) = 1 AND D_FREI SUBRANGE(1) = 0", "1"},
      {"SELECT count(*) FROM KVRRTDAT WHERE D_FREI SUBRANGE(1) = 1", "1"},
      {"SELECT count(*) FROM KVRRTDAT WHERE D_TEXT = NULL", "1"},
      {"SELECT count(*) FROM KVRRTDAT WHERE D_TEXT <> NULL", "1"},
      {"SELECT IF D_TEXT = NULL THEN 'leer' ELSE D_TEXT FI FROM KVRRTDAT WHERE D_ID = 2", "leer"},
      {"SELECT count(*) FROM KVRRTDAT a, KVRRTDAT b WHERE a.D_ID SMJOIN b.D_ID", "2"},
      {"SELECT count(*) FROM KVRRTDAT WHERE D_ZP + TIMESPAN[DD](1) > CURRENTDATE", "1"},
      {"SELECT count(*) FROM KVRRTDAT WHERE D_ZP CAST DATETIME[YY:DD] = CURRENTDATE CAST DATETIME[YY:DD]", "1"},
      {"SELECT count(*) FROM KVRRTDAT WHERE D_TEXT LIKE 'A%'", "0"},  // LIKE minds the case
      {"SELECT SIZE OF D_TEXT FROM KVRRTDAT WHERE D_ID = 1", "1"},
  };
  for (const Case& c : cases) {
    std::int32_t cell = -1;
    char text[40] = "";
    std::int16_t ind = 0;
    t_HostVar out = Hv(text, HT_CHAR, -39, 0, &ind);
    ASSERT_EQ(sqlc_SelectOne(&cell, c.query, 0, nullptr, 1, &out), 0) << c.query << ": " << sqlc_GetStatus()->message;
    EXPECT_STREQ(text, c.expected) << c.query;
  }
  // CURRENTDATE is the local time now.
  std::int32_t cell = -1;
  t_DateTime stamp, now;
  t_HostVar out = Hv(&stamp, HT_DATETIME, DT_YY, DT_MS);
  ASSERT_EQ(sqlc_SelectOne(&cell, "SELECT D_ZP FROM KVRRTDAT WHERE D_ID = 2", 0, nullptr, 1, &out), 0);
  sqlt_DtNow(now, DT_RANGE_YYDD);
  EXPECT_EQ(sqlt_DtCompare(stamp, now), 0);
}

TEST_F(SqlClient, BlobThroughFilesAndSizeSelect) {
  fs::path source = m_dir / "in.bin", target = m_dir / "out.bin";
  std::string content(100000, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 251);
  std::ofstream(source, std::ios::binary) << content;
  std::string sourceName = source.string(), targetName = target.string();

  AllRow row;
  row.id = 1;
  for (int i = 0; i < 7; ++i) row.ind[i] = -1;
  row.blob.mode = BLOB_FILE;
  row.blob.fileName = sourceName.c_str();
  ASSERT_EQ(InsertAll(row), 0) << sqlc_GetStatus()->message;

  std::int32_t cell = -1, size = 0, id = 1;
  t_HostVar key = Hv(&id, HT_INTEGER), out = Hv(&size, HT_INTEGER);
  ASSERT_EQ(sqlc_SelectOne(&cell, "SELECT SIZE OF TALL_BLOB FROM KVRRTALL WHERE TALL_ID = %s", 1, &key, 1, &out), 0);
  EXPECT_EQ(size, 100000);

  AllRow got;
  got.blob.mode = BLOB_FILE;
  got.blob.fileName = targetName.c_str();
  ASSERT_EQ(ReadAll(1, got), 0) << sqlc_GetStatus()->message;
  std::ifstream in(target, std::ios::binary);
  std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(back, content);

  // An empty value into a 4-byte buffer: the buffer cleared, its length kept.
  row.id = 2;
  row.blob.mode = 2;  // not 1: memory
  row.blob.length = 0;
  row.blob.buffer = nullptr;
  ASSERT_EQ(InsertAll(row), 0);
  char four[4] = {'x', 'x', 'x', 'x'};
  got.blob.mode = BLOB_MEMORY;
  got.blob.length = 4;
  got.blob.buffer = four;
  ASSERT_EQ(ReadAll(2, got), 0);
  EXPECT_EQ(got.blob.length, 4);
  EXPECT_EQ(std::string(four, 4), std::string(4, '\0'));

  // Allocating: the client makes a buffer of the value's size (4 bytes for an
  // empty value) that the caller frees; a NULL leaves the descriptor; never written.
  for (const auto& [id, expected] : {std::pair{1, content}, std::pair{2, std::string(4, '\0')}}) {
    got.blob = t_BlobValue{};
    got.blob.mode = BLOB_ALLOCATE;
    ASSERT_EQ(ReadAll(id, got), 0) << id;
    ASSERT_EQ(got.blob.mode, BLOB_MEMORY) << id;
    EXPECT_EQ(std::string(static_cast<char*>(got.blob.buffer), static_cast<std::size_t>(got.blob.length)), expected);
    std::free(got.blob.buffer);
  }
  row.id = 4;
  row.ind[7] = -1;
  ASSERT_EQ(InsertAll(row), 0);
  got.blob = t_BlobValue{};
  got.blob.mode = BLOB_ALLOCATE;
  ASSERT_EQ(ReadAll(4, got), 0);
  EXPECT_EQ(got.ind[7], -1);
  EXPECT_EQ(got.blob.mode, BLOB_ALLOCATE);
  row.id = 5;
  row.ind[7] = 0;
  row.blob.mode = BLOB_ALLOCATE;
  EXPECT_EQ(InsertAll(row), -SQLERR_HOSTVAR);

  row.id = 3;
  row.blob.mode = BLOB_FILE;
  std::string missing = (m_dir / "missing.bin").string();
  row.blob.fileName = missing.c_str();
  EXPECT_EQ(InsertAll(row), -SQLERR_IO);
}

TEST_F(SqlClient, ConnectionsByNumber) {
  EXPECT_EQ(sqlc_GetStatus()->dbId, m_db);
  EXPECT_EQ(sqlc_Connect("D__NONE"), -SQLERR_CONNECT);  // no such file: never created
  EXPECT_EQ(sqlc_Connect("postgresql:host=/nonexistent dbname=db"), -SQLERR_CONNECT);  // no server there
  // A password never stands in a location: the password file or PGPASSWORD gives it.
  EXPECT_EQ(sqlc_Connect("postgresql:host=/nonexistent dbname=db password=geheim"), -SQLERR_CONNECT);
  EXPECT_NE(std::string(sqlc_GetStatus()->message).find("no password"), std::string::npos);
  EXPECT_EQ(sqlc_Connect("postgresql://kx:geheim@localhost/db"), -SQLERR_CONNECT);
  EXPECT_NE(std::string(sqlc_GetStatus()->message).find("no password"), std::string::npos);
  std::string notDb = (m_dir / "plain.txt").string();
  std::ofstream(notDb) << "no database";
  EXPECT_EQ(sqlc_Connect(notDb.c_str()), -SQLERR_CONNECT);
  EXPECT_EQ(sqlc_CreateDatabase(m_location), -SQLERR_CONNECT);  // exists already
  EXPECT_EQ(sqlc_UseDb(99), -SQLERR_NO_CONNECTION);
  EXPECT_EQ(sqlc_UseDb(-1), -SQLERR_NO_CONNECTION);

  // Closing a connection rolls its open transactions back.
  std::int32_t second = Connect();
  Begin(3);
  ASSERT_EQ(InsertNum(1, "lost"), 0);
  ASSERT_EQ(sqlc_Disconnect(), 0);
  m_open.pop_back();
  EXPECT_EQ(sqlc_GetStatus()->dbId, -1);
  EXPECT_EQ(sqlc_ExecImmediate("DELETE FROM KVRRTNUM"), -SQLERR_NO_CONNECTION);
  EXPECT_EQ(sqlc_UseDb(second), -SQLERR_NO_CONNECTION);
  ASSERT_EQ(sqlc_UseDb(m_db), 0);
  EXPECT_EQ(Count("KVRRTNUM"), 0);
}

// Run only by ExitWithOpenDatabaseEndsCleanly: connects, starts a
// transaction, writes and leaves the program without closing anything.
TEST(SqlClientChild, DISABLED_ExitWithOpenDatabase) {
  const char* location = std::getenv("KX_SQL_CHILD_DB");
  ASSERT_NE(location, nullptr);
  ASSERT_EQ(sqlc_Connect(location), 0) << sqlc_GetStatus()->message;
  ASSERT_EQ(sqlc_Login("kx", "secret"), 0);
  ASSERT_EQ(sqlc_SetConsistency(3), 0);
  ASSERT_EQ(sqlc_Begin(), 0) << sqlc_GetStatus()->message;
  ASSERT_EQ(sqlc_ExecImmediate("INSERT INTO KVRRTNUM VALUES (7, 'open at exit')"), 0) << sqlc_GetStatus()->message;
  std::fflush(nullptr);
  std::exit(0);
}

// A program that ends with its database still open ends cleanly, and what it
// did not commit is not stored.
TEST_F(SqlClient, ExitWithOpenDatabaseEndsCleanly) {
  char self[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    setenv("KX_SQL_CHILD_DB", m_location.c_str(), 1);
    execl(self, self, "--gtest_filter=SqlClientChild.DISABLED_ExitWithOpenDatabase",
          "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_EQ(sqlc_UseDb(m_db), 0);
  EXPECT_EQ(Count("KVRRTNUM"), 0);
}

}  // namespace

// Queued writes: a failure among them is the answer of the sync on
// PostgreSQL (SQLite answers every statement at once); the transaction then
// takes nothing but its abort, and the table is as it was before it.
TEST_F(SqlClient, QueuedWriteThatFailsLeavesTheTableAsBefore) {
  struct Case {
    const char* name;
    std::int32_t (*fail)();
    std::int32_t code;
  };
  const Case cases[] = {
      {"duplicate key", [] { return InsertNum(1, "doppelt"); }, -SQLERR_DUPLICATE},
      {"NOT NULL column without a value",
       [] {
         static std::int32_t cell = -1;
         std::int16_t key = 7, ind = -1;
         char text[21] = "";
         t_HostVar in[2] = {Hv(&key, HT_SMALLINT), Hv(text, HT_CHAR, -20, 0, &ind)};
         return sqlc_Execute(&cell, "INSERT INTO KVRRTNUM VALUES ( %s , %s ) ", 2, in);
       },
       -SQLERR_CONSTRAINT},
      {"text without host values", [] { return sqlc_ExecImmediate("INSERT INTO KVRRTNUM VALUES ( 1 , 'x' )"); },
       -SQLERR_DUPLICATE},
  };
  ASSERT_EQ(InsertNum(1, "eins"), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t ta = Begin(3);
    ASSERT_EQ(sqlc_QueueWrites(true), 0);
    ASSERT_EQ(InsertNum(2, "zwei"), 0);
    const std::int32_t failed = c.fail();
    const std::int32_t after = InsertNum(3, "drei");
    if (kxt_OnPostgres()) {
      EXPECT_EQ(failed, 0);
      EXPECT_EQ(after, 0);
      EXPECT_EQ(sqlc_SyncWrites(), c.code) << sqlc_GetStatus()->message;
      // Lost: every further call answers with the same failure, the commit
      // too, which leaves the transaction open for the abort.
      EXPECT_EQ(InsertNum(4, "vier"), c.code);
      EXPECT_EQ(sqlc_SyncWrites(), c.code);
      EXPECT_EQ(sqlc_Commit(), c.code);
      EXPECT_EQ(sqlc_GetStatus()->taId, ta);
    } else {
      EXPECT_EQ(failed, c.code);
      EXPECT_EQ(after, 0);
      EXPECT_EQ(sqlc_SyncWrites(), 0);
    }
    ASSERT_EQ(sqlc_Abort(), 0) << sqlc_GetStatus()->message;
    EXPECT_EQ(Count("KVRRTNUM"), 1);
  }
  // The session serves the next transaction: its queued writes go with the commit.
  Begin(3);
  ASSERT_EQ(sqlc_QueueWrites(true), 0);
  ASSERT_EQ(InsertNum(2, "zwei"), 0);
  ASSERT_EQ(sqlc_Commit(), 0) << sqlc_GetStatus()->message;
  EXPECT_EQ(Count("KVRRTNUM"), 2);
}

// Queued writes are seen by the transaction's own queries, give no row
// count, and queuing ends when asked and with the transaction.
TEST_F(SqlClient, QueuedWritesAreSeenByTheTransactionAndEndWithIt) {
  Begin(3);
  ASSERT_EQ(sqlc_QueueWrites(true), 0);
  ASSERT_EQ(InsertNum(1, "eins"), 0);
  ASSERT_EQ(InsertNum(2, "zwei"), 0);
  EXPECT_EQ(sqlc_ExecImmediate("DELETE FROM KVRRTNUM WHERE TNUM_KEY = 9"), kxt_OnPostgres() ? 0 : 100);
  EXPECT_EQ(Count("KVRRTNUM"), 2);
  ASSERT_EQ(sqlc_QueueWrites(false), 0);
  EXPECT_EQ(InsertNum(1, "doppelt"), -SQLERR_DUPLICATE);  // answered at once: the transaction goes on
  ASSERT_EQ(sqlc_Commit(), 0) << sqlc_GetStatus()->message;
  Begin(3);
  ASSERT_EQ(sqlc_QueueWrites(true), 0);
  ASSERT_EQ(sqlc_Commit(), 0);
  Begin(3);  // on the same session again, which queues no more
  EXPECT_EQ(InsertNum(2, "doppelt"), -SQLERR_DUPLICATE);
  ASSERT_EQ(sqlc_Abort(), 0);
  ASSERT_EQ(sqlc_QueueWrites(true), 0);  // outside a transaction: nothing to queue
  EXPECT_EQ(InsertNum(1, "doppelt"), -SQLERR_DUPLICATE);
  EXPECT_EQ(Count("KVRRTNUM"), 2);
}

// The server connection of a transaction with queued writes is cut: the sync
// tells it, the transaction ends, nothing of it is stored, and the next
// transaction gets a connection of its own.
TEST_F(SqlClient, ConnectionCutUnderQueuedWrites) {
  if (!kxt_OnPostgres()) GTEST_SKIP() << "a server connection";
  ASSERT_EQ(InsertNum(1, "eins"), 0);
  Begin(3);
  ASSERT_EQ(sqlc_QueueWrites(true), 0);
  const std::int32_t ta = sqlc_GetStatus()->taId;
  ASSERT_EQ(InsertNum(2, "zwei"), 0);
  std::string error;
  ASSERT_TRUE(kxt_RunOnServer(m_location,
                              "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname = "
                              "current_database() AND backend_xid IS NOT NULL AND pid <> pg_backend_pid()",
                              &error))
      << error;
  (void)InsertNum(3, "drei");
  EXPECT_EQ(sqlc_SyncWrites(), -SQLERR_CONNECT) << sqlc_GetStatus()->message;
  (void)sqlc_Abort();
  EXPECT_EQ(sqlc_UseTa(ta), -SQLERR_NO_TRANSACTION);
  EXPECT_EQ(Count("KVRRTNUM"), 1);
  Begin(3);
  ASSERT_EQ(InsertNum(2, "zwei"), 0) << sqlc_GetStatus()->message;
  ASSERT_EQ(sqlc_Commit(), 0) << sqlc_GetStatus()->message;
  EXPECT_EQ(Count("KVRRTNUM"), 2);
}
