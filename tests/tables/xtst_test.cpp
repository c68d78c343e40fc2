// The test table KVRRXTST: VARCHAR, NUMERIC at scales 0, 1 and 4, BITS and
// a date, and a hand-written operation in place of the generated one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/sql_check.h"
#include "platform/sql/sql_client.h"
#include "tab_testdb.h"
#include "tables/kvrrxtst.h"
#include "tables/tab_module.h"

extern int g_xtstDeletes;

namespace {

class Xtst : public TabDbTest {
 protected:
  void SetUp() override {
    TabDbTest::SetUp();
    sqlc_ExecImmediate(tab_KVRRXTST.table->create);
    ASSERT_EQ(sql_CheckError(), RC_OK) << sqlc_GetStatus()->message;
  }

  static t_KVRRXTST Row() {
    t_KVRRXTST r;
    EXPECT_EQ(sql_KVRRXTST_Init(&r), RC_OK);
    r.XTST_NR = 42;
    std::strcpy(r.XTST_NAME, "O'Ne");
    r.XTST_NAME_ind = 0;
    r.XTST_SATZ = -1234.5;
    r.XTST_SATZ_ind = 0;
    r.XTST_KURS = 12345678.1234;
    r.XTST_MENGE = 1234567;
    r.XTST_BITS.count = 5;
    r.XTST_BITS.bits[0] = 0xB0;  // 1 0 1 1 0
    r.XTST_BITS_ind = 0;
    sqlt_DtFromText("2024-02-29", DT_RANGE_YYDD, &r.XTST_DATUM);
    r.XTST_DATUM_ind = 0;
    return r;
  }
};

TEST_F(Xtst, InitTakesTheDefinitionsValue) {
  t_KVRRXTST r;
  std::memset(&r, 0x55, sizeof r);
  ASSERT_EQ(sql_KVRRXTST_Init(&r), RC_OK);
  double menge = r.XTST_MENGE;
  EXPECT_EQ(menge, 5.0);
  EXPECT_EQ(r.XTST_BITS.count, 0);
  EXPECT_EQ(r.XTST_BITS_ind, -1);
  EXPECT_EQ(r.XTST_NAME[0], 0);
}

TEST_F(Xtst, ValuesRoundTripAndFormat) {
  t_KVRRXTST r = Row();
  char buffer[256];
  ASSERT_EQ(sql_KVRRXTST_MakeTupel(&r, buffer, sizeof buffer), RC_OK);
  EXPECT_STREQ(buffer, "(42,'O''Ne',-1234.5,12345678.1234,1234567,0b10110,DATETIME[YY:DD](2024-02-29))");

  ASSERT_EQ(sql_KVRRXTST_Insert(db_, &r), RC_OK);
  t_KVRRXTST got;
  ASSERT_EQ(sql_KVRRXTST_Init(&got), RC_OK);
  got.XTST_NR = 42;
  ASSERT_EQ(sql_KVRRXTST_Read(db_, &got), RC_OK);
  char again[256];
  ASSERT_EQ(sql_KVRRXTST_MakeTupel(&got, again, sizeof again), RC_OK);
  EXPECT_STREQ(again, buffer);

  // The value list inserts the same row under another key.
  std::string text = std::string("TABLE (") + buffer + ")";
  text.replace(text.find("42"), 2, "43");
  ASSERT_EQ(sql_KVRRXTST_CInsert(db_, text.c_str()), RC_OK) << text;
  got.XTST_NR = 43;
  ASSERT_EQ(sql_KVRRXTST_Read(db_, &got), RC_OK);
  ASSERT_EQ(sql_KVRRXTST_MakeTupel(&got, again, sizeof again), RC_OK);
  EXPECT_STREQ(again, "(43,'O''Ne',-1234.5,12345678.1234,1234567,0b10110,DATETIME[YY:DD](2024-02-29))");
}

TEST_F(Xtst, NullBitsAndRounding) {
  t_KVRRXTST r = Row();
  r.XTST_BITS_ind = -1;
  r.XTST_SATZ = 0.25;  // rounded half away from zero at scale 1
  r.XTST_MENGE = 2.5;
  ASSERT_EQ(sql_KVRRXTST_Insert(db_, &r), RC_OK);
  t_KVRRXTST got = Row();
  ASSERT_EQ(sql_KVRRXTST_Read(db_, &got), RC_OK);
  EXPECT_EQ(got.XTST_BITS_ind, -1);
  EXPECT_EQ(got.XTST_BITS.count, 5) << "a NULL leaves the member as it was";
  double satz = got.XTST_SATZ, menge = got.XTST_MENGE;
  EXPECT_EQ(satz, 0.3);
  EXPECT_EQ(menge, 3.0);
}

TEST_F(Xtst, HandwrittenOperationReplacesTheGenerated) {
  t_KVRRXTST r = Row();
  ASSERT_EQ(sql_KVRRXTST_Insert(db_, &r), RC_OK);
  int before = g_xtstDeletes;
  EXPECT_EQ(sql_KVRRXTST_Delete(db_, &r), RC_OK);
  EXPECT_EQ(sql_KVRRXTST_Delete(db_, &r), RC_NOROW);
  EXPECT_EQ(g_xtstDeletes, before + 2);
}

}  // namespace
