#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/gem02.h"
#include "base/sb_sql.h"
#include "tests/base/sql_testutil.h"

namespace {

class Cursor : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    m_saved[0] = cv2_lDbIdDisk;
    m_saved[1] = cv2_lDbIdCd1;
    cv2_lDbIdDisk = sql_Open(MakeDb("kunde.db").c_str(), "kx", "x");
    cv2_lDbIdCd1 = sql_Open(MakeDb("referenz.db").c_str(), "kx", "x");
    ASSERT_GE(cv2_lDbIdDisk, 0);
    ASSERT_GE(cv2_lDbIdCd1, 0);
    Exec("CREATE TABLE R (NAME CHAR(10) NOT NULL)");
    Exec("INSERT INTO R VALUES ('Referenz')");
    ASSERT_EQ(sql_UseDb(cv2_lDbIdDisk), RC_OK);
    Exec("CREATE TABLE A (C_CHAR CHAR(10), C_TINY TINYINT, C_SMALL SMALLINT, C_INT INTEGER, C_NUM NUMERIC(8,2), "
         "C_DT DATETIME[YY:MS], C_DD DATETIME[YY:DD], C_BITS BITS(12), C_BLOB BLOB, NR INTEGER NOT NULL)");
    std::string blob = "abcdefghijklmnopqrstuvwxyz";
    blob += std::string("\0\n\r\t\x80\xff", 6) + "ABCDEFGH";
    t_BlobValue value{};
    value.mode = BLOB_MEMORY;
    value.length = 40;
    value.pieces = 1;
    value.buffer = blob.data();
    std::int32_t cell = -1;
    const t_HostVar in{&value, HT_BLOB, 0, 0, nullptr};
    ASSERT_EQ(sqlc_Execute(&cell,
                           "INSERT INTO A VALUES ('Golf', -5, 1234, 123456, 1234.56, "
                           "DATETIME[YY:MS](2024-02-29 13:14:15.678), DATETIME[YY:DD](2024-12-31), 0b101100000001, "
                           "%s, 1)",
                           1, &in),
              0)
        << sqlc_GetStatus()->message;
    Exec("INSERT INTO A (NR) VALUES (2)");
  }
  void TearDown() override {
    EXPECT_EQ(sql_Close(cv2_lDbIdDisk), RC_OK);
    EXPECT_EQ(sql_Close(cv2_lDbIdCd1), RC_OK);
    cv2_lDbIdDisk = m_saved[0];
    cv2_lDbIdCd1 = m_saved[1];
    DbTest::TearDown();
  }
  // The texts of the layer's assertions in the trace.
  std::vector<std::string> Assertions() const {
    std::vector<std::string> out;
    const std::string prefix = "c_SQL_PLATTFORM::GibAusAssertion [GEMSQL] ";
    for (const TraceLine& line : m_folder.Lines())
      if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text.substr(prefix.size()));
    return out;
  }
  static constexpr const char* kAll =
      "SELECT C_CHAR, C_TINY, C_SMALL, C_INT, C_NUM, C_DT, C_DD, C_BITS, C_BLOB FROM A ORDER BY NR";

  std::int32_t m_saved[2] = {-1, -1};
};

TEST_F(Cursor, TypedGettersReadARowLeftToRight) {
  c_SQL_DBLocal q(0);
  ASSERT_EQ(q.CRead(kAll, 0), RC_OK);
  EXPECT_EQ(q.GetColumnCount(), 9);
  const char* name = nullptr;
  EXPECT_EQ(q.GetColumnName(4, &name), RC_OK);
  EXPECT_STREQ(name, "C_NUM");

  char text[11];
  std::int8_t tiny = 0;
  std::int16_t small = 0;
  std::int32_t integer = 0;
  double number = 0;
  t_DateTime stamp{};
  t_DateTime day{};
  auto bits = std::make_unique<t_Bits>();
  std::int16_t ind = 7;
  EXPECT_EQ(q.GetString(-1, text, sizeof text, &ind), RC_OK);
  EXPECT_STREQ(text, "Golf");
  EXPECT_EQ(ind, 0);
  EXPECT_EQ(q.GetByte(-1, &tiny, &ind), RC_OK);
  EXPECT_EQ(tiny, -5);
  EXPECT_EQ(q.GetShort(-1, &small, &ind), RC_OK);
  EXPECT_EQ(small, 1234);
  EXPECT_EQ(q.GetLong(-1, &integer, &ind), RC_OK);
  EXPECT_EQ(integer, 123456);
  EXPECT_EQ(q.GetDouble(-1, &number, &ind), RC_OK);
  EXPECT_DOUBLE_EQ(number, 1234.56);
  EXPECT_EQ(q.GetDate(-1, &stamp, &ind), RC_OK);
  EXPECT_EQ(sqlt_DtToText(stamp), "2024-02-29 13:14:15.678");
  EXPECT_EQ(q.GetDate(-1, &day, &ind), RC_OK);
  EXPECT_EQ(sqlt_DtToText(day), "2024-12-31");
  EXPECT_EQ(q.GetBits(-1, bits.get(), &ind), RC_OK);
  EXPECT_EQ(bits->count, 12);
  EXPECT_EQ(bits->bits[0], 0xB0);
  EXPECT_EQ(bits->bits[1], 0x10);
  t_BlobValue blob{};
  blob.mode = GEM_BLOB_ALLOC;
  EXPECT_EQ(q.GetBlob(-1, &blob, &ind), RC_OK);
  ASSERT_EQ(blob.length, 40);
  EXPECT_EQ(blob.pieces, 1);
  EXPECT_EQ(std::memcmp(blob.buffer, "abcdefghijklmnopqrstuvwxyz", 26), 0);
  std::free(blob.buffer);

  // Past the last column.
  ut_TraceWord = 1;
  EXPECT_EQ(q.GetLong(-1, &integer, &ind), RC_PARAM);
  EXPECT_EQ(Assertions(), std::vector<std::string>{"GEMSQL: Tried to access attribut 9, but only 9 available."});
  EXPECT_EQ(q.GetColumnName(9, &name), RC_PARAM);
  EXPECT_EQ(q.CRead(nullptr, 1), RC_OK);  // closed before the end
}

TEST_F(Cursor, NullsSetTheIndicatorAndLeaveTheValue) {
  c_SQL_DBLocal q(0);
  ASSERT_EQ(q.CRead(kAll, 0), RC_OK);
  ASSERT_EQ(q.CRead(nullptr, 0), RC_OK);  // the row of NULLs
  char text[5] = "xxxx";
  std::int8_t tiny = 9;
  std::int16_t small = 9;
  std::int32_t integer = 9;
  double number = 9;
  t_DateTime stamp{};
  stamp.range = 77;
  auto bits = std::make_unique<t_Bits>();
  bits->count = 77;
  t_BlobValue blob{};
  std::int16_t ind[9] = {};
  EXPECT_EQ(q.GetString(-1, text, sizeof text, &ind[0]), RC_OK);
  EXPECT_STREQ(text, "");  // the buffer is cleared first
  EXPECT_EQ(q.GetByte(-1, &tiny, &ind[1]), RC_OK);
  EXPECT_EQ(q.GetShort(-1, &small, &ind[2]), RC_OK);
  EXPECT_EQ(q.GetLong(-1, &integer, &ind[3]), RC_OK);
  EXPECT_EQ(q.GetDouble(-1, &number, &ind[4]), RC_OK);
  EXPECT_EQ(q.GetDate(-1, &stamp, &ind[5]), RC_OK);
  EXPECT_EQ(q.GetDate(-1, &stamp), RC_OK);  // no indicator: no error either
  EXPECT_EQ(q.GetBits(-1, bits.get(), &ind[7]), RC_OK);
  EXPECT_EQ(q.GetBlob(-1, &blob, &ind[8]), RC_OK);
  for (int i : {0, 1, 2, 3, 4, 5, 7, 8}) EXPECT_EQ(ind[i], -1) << i;
  EXPECT_EQ(tiny, 9);
  EXPECT_EQ(small, 9);
  EXPECT_EQ(integer, 9);
  EXPECT_EQ(number, 9);
  EXPECT_EQ(stamp.range, 77u);
  EXPECT_EQ(bits->count, 77);
  EXPECT_EQ(blob.buffer, nullptr);
  char out[8] = "x";
  std::int16_t outInd = 0;
  EXPECT_EQ(q.GetAsText(3, out, sizeof out, &outInd), RC_OK);
  EXPECT_EQ(outInd, -1);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(q.CRead(nullptr, 0), RC_NOROW);
}

TEST_F(Cursor, WrongTypeIsReportedByName) {
  ut_TraceWord = 1;
  c_SQL_DBLocal q(0);
  ASSERT_EQ(q.CRead(kAll, 0), RC_OK);
  std::int32_t value = 0;
  EXPECT_EQ(q.GetLong(2, &value), RC_FAIL);
  EXPECT_EQ(Assertions(),
            std::vector<std::string>{"GEMSQL: Failed to access attribut 2 (C_SMALL). The Data type TB__SMALLINT required."});
  // A failed read does not move the current column.
  std::int16_t small = 0;
  EXPECT_EQ(q.GetShort(-1, &small), RC_FAIL);  // -1 is column 0, a text
  char text[4];
  EXPECT_EQ(q.GetString(-1, text, sizeof text), RC_OK);
  EXPECT_STREQ(text, "Gol");  // cut to the buffer
  q.ResetColumn();
  EXPECT_EQ(q.GetString(-1, text, sizeof text), RC_OK);
}

TEST_F(Cursor, LoopEndsWithNoRowAndClosesTheCursor) {
  ut_TraceWord = 1;
  c_SQL_DBLocal q(0);
  int rows = 0;
  std::int32_t nr = 0;
  std::int32_t sum = 0;
  for (RC rc = q.CRead("SELECT NR FROM A", 0); rc == RC_OK; rc = q.CRead(nullptr, 0)) {
    ASSERT_EQ(q.GetLong(-1, &nr), RC_OK);
    sum += nr;
    ++rows;
  }
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(sum, 3);
  EXPECT_EQ(q.GetColumnCount(), 0);
  EXPECT_EQ(q.CRead(nullptr, 0), RC_PARAM);
  EXPECT_EQ(q.CRead("SELECT NR FROM A WHERE NR > 5", 0), RC_NOROW);
  EXPECT_EQ(q.CRead(nullptr, 1), RC_OK);  // closing a closed cursor
  EXPECT_EQ(q.CRead("SELECT NR FROM A", 5), RC_OK);  // a bad flag acts as a close
  EXPECT_EQ(Assertions(), (std::vector<std::string>{"c_SQL_PLATTFORM::CRead: Erster Aufruf fehlt.",
                                                    "c_SQL_PLATTFORM::CRead: bCursorClose undefiniert."}));
  EXPECT_EQ(q.CRead("SELEKT", 0), RC_DBERR);
}

TEST_F(Cursor, ExclusiveCursorsAndTheSecondDatabase) {
  ut_TraceWord = 1;
  std::vector<std::unique_ptr<c_SQL_DBLocal>> exclusive;
  for (int i = 1; i <= 4; ++i) {
    exclusive.push_back(std::make_unique<c_SQL_DBLocal>(1));
    EXPECT_EQ(exclusive.back()->GetCursorName(), "CKVRR_" + std::to_string(i));
  }
  {
    c_SQL_DBLocal fifth(1);
    EXPECT_EQ(fifth.GetCursorName(), "CKVRR_0");
    EXPECT_EQ(Assertions(), std::vector<std::string>{"Number of exclusive cursors exceeded."});
  }
  exclusive[1].reset();  // number 2 is free again
  EXPECT_EQ(c_SQL_DBLocal(1).GetCursorName(), "CKVRR_2");
  exclusive.clear();

  // A second query while the first is read, on the other database.
  c_SQL_DBLocal outer(0);
  c_SQL_DBCdRom inner(1);
  int rows = 0;
  for (RC rc = outer.CRead("SELECT NR FROM A", 0); rc == RC_OK; rc = outer.CRead(nullptr, 0)) {
    ASSERT_EQ(inner.CRead("SELECT NAME FROM R", 0), RC_OK);
    char name[16];
    ASSERT_EQ(inner.GetString(0, name, sizeof name), RC_OK);
    EXPECT_STREQ(name, "Referenz");
    EXPECT_EQ(inner.CRead(nullptr, 0), RC_NOROW);
    std::int32_t nr = 0;
    ASSERT_EQ(outer.GetLong(0, &nr), RC_OK);
    EXPECT_EQ(nr, ++rows);
  }
  EXPECT_EQ(rows, 2);
}

TEST_F(Cursor, GetAsTextOfEveryClass) {
  c_SQL_DBLocal q(0);
  ASSERT_EQ(q.CRead(kAll, 0), RC_OK);
  struct Case {
    std::int16_t index;
    std::int32_t length;
    const char* expected;
  };
  const Case cases[] = {
      {0, 20, "Golf"},         {1, 20, "-5"},
      {2, 20, "1234"},         {3, 20, "123456"},
      {4, 20, "1234.56"},      {5, 40, "2024-02-29 13:14:15.678"},
      {6, 20, "2024-12-31"},   {7, 8, "1011000"},  // 12 bits, 7 fit
      {7, 20, "101100000001"},
  };
  for (const Case& c : cases) {
    std::vector<char> buffer(static_cast<std::size_t>(c.length), 'x');
    std::int16_t ind = 5;
    EXPECT_EQ(q.GetAsText(c.index, buffer.data(), c.length, &ind), RC_OK) << c.index;
    EXPECT_STREQ(buffer.data(), c.expected) << c.index;
    EXPECT_EQ(ind, 0) << c.index;
  }
  char dump[512];
  ASSERT_EQ(q.GetAsText(8, dump, sizeof dump), RC_OK);
  EXPECT_STREQ(dump,
               "Blob (40 Bytes)\n"
               "6162636465666768696a6b6c6d6e6f70 abcdefghijklmnop\n"
               "7172737475767778797a000a0d0980ff qrstuvwxyz......\n"
               "4142434445464748 ABCDEFGH\n");
  // Only whole lines that fit: the header and one line need 67 bytes.
  ASSERT_EQ(q.GetAsText(8, dump, 67), RC_OK);
  EXPECT_STREQ(dump, "Blob (40 Bytes)\n6162636465666768696a6b6c6d6e6f70 abcdefghijklmnop\n");
  ASSERT_EQ(q.GetAsText(8, dump, 66), RC_OK);
  EXPECT_STREQ(dump, "Blob (40 Bytes)\n");
}

TEST_F(Cursor, BlobIntoTheCallersBuffer) {
  ut_TraceWord = 1;
  c_SQL_DBLocal q(0);
  ASSERT_EQ(q.CRead(kAll, 0), RC_OK);
  char buffer[40];
  t_BlobValue blob{};
  blob.mode = GEM_BLOB_CALLER;
  blob.pieces = 1;
  blob.buffer = buffer;
  blob.length = 39;  // one byte short: nothing is written
  EXPECT_EQ(q.GetBlob(8, &blob), RC_FAIL);
  EXPECT_EQ(blob.length, 40);
  EXPECT_EQ(q.GetBlob(8, &blob), RC_OK);
  EXPECT_EQ(std::memcmp(buffer, "abcdefghijklmnopqrstuvwxyz", 26), 0);
  blob.pieces = 0;  // no buffer marked as present
  EXPECT_EQ(q.GetBlob(8, &blob), RC_NOMEM);
  blob.mode = 7;
  EXPECT_EQ(q.GetBlob(8, &blob), RC_NOMEM);
  EXPECT_EQ(Assertions(), std::vector<std::string>{"c_SQL_TBX::LeseErgebnisAttribut: Blob 'C_BLOB' wasn't initialized."});
}

TEST_F(Cursor, ExecuteCountsTheRowsItChanged) {
  c_SQL_DBLocal q(0);
  std::int32_t count = -1;
  EXPECT_EQ(q.Execute("UPDATE A SET C_INT = 7", &count), RC_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(q.Execute("UPDATE A SET C_INT = 7 WHERE NR = 99", &count), RC_NOROW);
  EXPECT_EQ(q.Execute("DELETE FROM A WHERE NR = 2"), RC_OK);
  std::int32_t err = 0;
  EXPECT_EQ(q.Execute("DELETE FROM FEHLT"), RC_DBERR);
  EXPECT_EQ(q.GetErrorInfo(&err, nullptr, nullptr, nullptr), RC_OK);
  EXPECT_EQ(err, SQLERR_SYNTAX);
  EXPECT_EQ(q.NoOperation(), RC_OK);
  // A cursor object made while its database is closed refuses to work.
  const std::int32_t saved = cv2_lDbIdDisk;
  cv2_lDbIdDisk = -1;
  c_SQL_DBLocal closed(0);
  cv2_lDbIdDisk = saved;
  EXPECT_EQ(closed.CRead("SELECT NR FROM A", 0), RC_PARAM);
  EXPECT_EQ(closed.Execute("DELETE FROM A"), RC_PARAM);
  ASSERT_EQ(sql_UseDb(cv2_lDbIdDisk), RC_OK);
  EXPECT_EQ(Count("SELECT count(*) FROM A"), 1);
}
}  // namespace
