#include "mainwindow/azlcompare.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_list.h"
#include "tables/kvrrkakt.h"
#include "tests/pg/kxt_db.h"
#include "toolkit/ut_listc.h"

namespace {

template <std::size_t N>
void Text(char (&field)[N], const char* value) {
  std::memset(field, 0, N);
  std::strncpy(field, value, N - 1);
}

t_AzlRow Row(const std::string& az) {
  t_AzlRow r{};
  Text(r.szAz, az.c_str());
  return r;
}

t_DateTime Stamp(int year, int month, int day) {
  t_DateTime dt;
  sqlt_DtInit(dt, DT_RANGE_YYMS);
  sqlt_DtSet(dt, DT_YY, static_cast<std::int16_t>(year));
  sqlt_DtSet(dt, DT_MO, static_cast<std::int16_t>(month));
  sqlt_DtSet(dt, DT_DD, static_cast<std::int16_t>(day));
  return dt;
}

// The resource library loaded (parameter errors only traced).
class AzlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ut_QuietFlag = 1;
  }
  void TearDown() override { ut_QuietFlag = 0; }
};

// The program's locale German; the sort settings put back after each test.
class AzlCompare : public AzlTest {
 protected:
  void SetUp() override {
    AzlTest::SetUp();
    cv2_pInternational = &intl_;
  }
  void TearDown() override {
    AzListSetSortSettings(nullptr);
    cv2_pInternational = nullptr;
    AzlTest::TearDown();
  }

  // Sorts by one column on all three levels in the direction.
  void SortBy(std::int16_t column, std::int16_t dir) {
    sort_ = {{column, column, column}, {dir, dir, dir}};
    AzListSetSortSettings(&sort_);
  }

  // Case numbers of the rows after ut_qsortList with AzListCompare.
  static std::string Sorted(std::vector<t_AzlRow>& rows) {
    List list;
    for (t_AzlRow& r : rows) list.Insert(&r, LIST_APPEND);
    ut_qsortList(&list, &AzListCompare);
    std::string order;
    for (std::uint32_t i = 0; i < list.Count(); ++i) {
      if (!order.empty()) order += ' ';
      order += static_cast<t_AzlRow*>(list.GetObject(i))->szAz;
    }
    return order;
  }

  c_International intl_{LANGUAGE_GERMAN};
  t_AzlSortSettings sort_{};
};

struct ColumnCase {
  const char* id;
  std::int16_t column;
  std::function<void(t_AzlRow&, t_AzlRow&)> fill;
  int result;  // of the column alone, ascending; 0 = tie
};

// A case's values: member m of row a gets va, of row b vb.
#define SET(m, va, vb) [](t_AzlRow& a, t_AzlRow& b) { a.m = va, b.m = vb; }
#define TXT(m, va, vb) [](t_AzlRow& a, t_AzlRow& b) { Text(a.m, va), Text(b.m, vb); }
#define NONE [](t_AzlRow&, t_AzlRow&) {}

// Every kind of column, each case on rows "A1" (a) and "A2" (b): a tie goes
// on to the case numbers (a first, whatever the direction); a column result
// is inverted by direction 2.
TEST_F(AzlCompare, EveryKindAscendingAndDescending) {
  const std::vector<ColumnCase> cases = {
      {"text by locale", AZL_COL_PLATE, TXT(szAmtlKz, "\xC4rger", "Bach"), -1},
      {"text ignores case", AZL_COL_MAKE, TXT(szHstBenn, "opel", "OPEL"), 0},
      {"text, extended", AZL_COL_CUSTOMER_NO, TXT(erw.szKundenNr, "K9", "K10"), 1},
      {"name first", AZL_COL_NAME, TXT(szName, "Abel", "Bauer"), -1},
      {"then first name", AZL_COL_NAME,
       [](t_AzlRow& a, t_AzlRow& b) {
         Text(a.szName, "Maier"), Text(a.szVorname, "Zora");
         Text(b.szName, "maier"), Text(b.szVorname, "Anna");
       },
       1},
      {"then sub type", AZL_COL_TYPE,
       [](t_AzlRow& a, t_AzlRow& b) {
         Text(a.szHtText, "Golf"), Text(a.szUtText, "GTI");
         Text(b.szHtText, "Golf"), Text(b.szUtText, "GTD");
       },
       1},
      {"report state change first", AZL_COL_REPORT_STATE, SET(cStMeldAe, 'B', 'A'), 1},
      {"then report state", AZL_COL_REPORT_STATE, SET(cStMeld, 'B', 'C'), -1},
      {"vin reversed", AZL_COL_VIN, TXT(szFzIdent, "  WVW1 ", "WVW2"), 1},
      {"vin trimmed tie", AZL_COL_VIN, TXT(szFzIdent, " X", "X  "), 0},
      {"lock mark", AZL_COL_LOCK, SET(nSperre, '*', ' '), 1},
      {"build year", AZL_COL_BUILD_YEAR, SET(nBaujahr, 1999, 2010), -1},
      {"text variables", AZL_COL_TEXT_VARS, SET(nProgDatenInd, 0, -1), 1},
      {"stock days", AZL_COL_STOCK_DAYS, SET(erw.nStandtage, -3, 2), -1},
      {"stored days", AZL_COL_STORED_DAYS, SET(erw.nStandtageKvr, 30, 3), 1},
      {"tax key", AZL_COL_TAX, SET(erw.cKzSteu, 'R', 'D'), 1},
      {"tax key signed", AZL_COL_TAX, SET(erw.cKzSteu, '\xE4', 'A'), -1},
      {"reserved", AZL_COL_RESERVED, SET(erw.cReserviert, 'J', 'N'), -1},
      {"price integer part tie", AZL_COL_PRICE, SET(dPreis, 100.9, 100.1), 0},
      {"price integer part", AZL_COL_PRICE, SET(dPreis, 100.9, 101.0), -1},
      {"seal bit 0", AZL_COL_SEAL_0, SET(cSiegelStu, 1, 2), 1},
      {"seal bit 1", AZL_COL_SEAL_1, SET(cSiegelStu, 1, 2), -1},
      {"seal bit 1 in both", AZL_COL_SEAL_1, SET(cSiegelStu, 3, 2), 0},
      {"changed", AZL_COL_CHANGED, SET(dtLae, Stamp(2024, 5, 1), Stamp(2023, 12, 31)), 1},
      {"created", AZL_COL_CREATED, SET(dtErst, Stamp(2020, 1, 2), Stamp(2020, 1, 3)), -1},
      {"first registration", AZL_COL_FIRST_REG, SET(erw.dtErstzul, Stamp(2015, 6, 1), Stamp(2015, 6, 1)), 0},
      {"reserved until", AZL_COL_RESERVED_UNTIL, SET(erw.dtResBis, Stamp(2030, 1, 1), Stamp(2029, 1, 1)), 1},
      {"both NULL", AZL_COL_PURCHASE_VALUE,
       [](t_AzlRow& a, t_AzlRow& b) { a.erw.dEweEndLb = 5, a.erw.nEweEndLbInd = -1, b.erw.nEweEndLbInd = -1; }, 0},
      {"NULL first", AZL_COL_PURCHASE_VALUE,
       [](t_AzlRow& a, t_AzlRow& b) { a.erw.dEweEndLb = 5, a.erw.nEweEndLbInd = -1, b.erw.dEweEndLb = -100; }, -1},
      {"value after NULL", AZL_COL_SALE_PRICE, SET(erw.nVkInd, 0, -1), 1},
      {"values", AZL_COL_PURCHASE_PRICE, SET(erw.dEk, 5.5, 3), 1},
      {"mileage", AZL_COL_MILEAGE, SET(erw.lKmGesch, 1000, 2000), -1},
      {"ccm NULL", AZL_COL_CCM, SET(erw.nCcmInd, -1, 0), -1},
      {"repair value without indicator", AZL_COL_REPAIR_VALUE, SET(erw.dInsWeI, 5, 3), 1},
      {"state 4 before 2", AZL_COL_STATUS, SET(cStatus, 4, 2), -1},
      {"state 1 before 4", AZL_COL_STATUS, SET(cStatus, 1, 4), -1},
      {"state 3 after 2", AZL_COL_STATUS, SET(cStatus, 3, 2), 1},
      {"case number", AZL_COL_AZ, NONE, -1},
      {"66 is the case number", 66, NONE, -1},
      {"99 is the case number", 99, TXT(szAmtlKz, "Z", ""), -1},
      {"unknown id is the case number", 200, NONE, -1},
  };
  for (const ColumnCase& c : cases) {
    t_AzlRow a = Row("A1");
    t_AzlRow b = Row("A2");
    c.fill(a, b);
    SortBy(c.column, 1);
    EXPECT_EQ(AzListCompare(&a, &b), c.result != 0 ? c.result : -1) << c.id << " ascending";
    EXPECT_EQ(AzListCompare(&b, &a), c.result != 0 ? -c.result : 1) << c.id << " ascending, swapped";
    SortBy(c.column, 2);
    EXPECT_EQ(AzListCompare(&a, &b), c.result != 0 ? -c.result : -1) << c.id << " descending";
  }
}

#undef SET
#undef TXT
#undef NONE

TEST_F(AzlCompare, IdentificationNumberAscendingIsTextDescending) {
  const char* texts[] = {"WDB3", "  wdb1", "VF7 ", "ZFA2", "WDB2"};
  std::vector<t_AzlRow> rows(5);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i] = Row(std::to_string(i));
    Text(rows[i].szFzIdent, texts[i]);
    Text(rows[i].szAmtlKz, texts[i] + std::strspn(texts[i], " "));
  }
  SortBy(AZL_COL_VIN, 1);
  const std::string vinAscending = Sorted(rows);
  SortBy(AZL_COL_PLATE, 2);
  EXPECT_EQ(vinAscending, Sorted(rows));
  EXPECT_EQ(vinAscending, "3 0 4 1 2");
}

TEST_F(AzlCompare, RepeatedLevelIsSkippedAndTiesEndAtTheCaseNumber) {
  // Levels (50, 50, 45): a tie of 50 goes straight to 45, then the case number.
  struct Data {
    const char* az;
    const char* report;
    const char* plate;
  };
  const Data data[] = {{"B", "x", "P2"}, {"A", "x", "P2"}, {"C", "x", "P1"}, {"D", "a", "P9"}};
  std::vector<t_AzlRow> rows;
  for (const Data& d : data) {
    t_AzlRow r = Row(d.az);
    Text(r.szMeld, d.report);
    Text(r.szAmtlKz, d.plate);
    rows.push_back(r);
  }
  sort_ = {{AZL_COL_REPORT_TEXT, AZL_COL_REPORT_TEXT, AZL_COL_PLATE}, {1, 2, 1}};
  AzListSetSortSettings(&sort_);
  EXPECT_EQ(Sorted(rows), "D C A B");
  // Level 2 alone repeats nothing: 45, then the case number.
  EXPECT_EQ(AzListCompareLevel(&rows[0], &rows[1], 2), 1);
  EXPECT_EQ(AzListCompareLevel(&rows[2], &rows[0], 2), -1);
  // Level 3 and beyond compare the case numbers without a direction.
  sort_.nDir[2] = 2;
  EXPECT_EQ(AzListCompareLevel(&rows[0], &rows[1], 3), 1);
  EXPECT_EQ(AzListCompareLevel(&rows[1], &rows[1], 7), 0);
}

TEST_F(AzlCompare, EachDescendingLevelInvertsOnlyItsOwnResult) {
  t_AzlRow a = Row("A1");
  t_AzlRow b = Row("A2");
  Text(a.szAmtlKz, "P");
  Text(b.szAmtlKz, "P");
  Text(a.szHaendlNr, "1");
  Text(b.szHaendlNr, "2");
  sort_ = {{AZL_COL_PLATE, AZL_COL_DEALER, AZL_COL_MAKE}, {2, 2, 2}};
  AzListSetSortSettings(&sort_);
  EXPECT_EQ(AzListCompare(&a, &b), 1);  // the dealer level, inverted once
  sort_.nDir[1] = 1;
  EXPECT_EQ(AzListCompare(&a, &b), -1);
  Text(b.szHaendlNr, "1");
  EXPECT_EQ(AzListCompare(&a, &b), -1);  // all tie: case number, never inverted
}

TEST_F(AzlCompare, StateOrder) {
  std::vector<t_AzlRow> rows;
  for (std::uint8_t state : {3, 2, 4, 1, 0}) {
    t_AzlRow r = Row(std::to_string(state));
    r.cStatus = state;
    rows.push_back(r);
  }
  SortBy(AZL_COL_STATUS, 1);
  EXPECT_EQ(Sorted(rows), "0 1 4 2 3");
  SortBy(AZL_COL_STATUS, 2);
  EXPECT_EQ(Sorted(rows), "3 2 4 1 0");
}

TEST_F(AzlCompare, DefaultSettingsAndBadArguments) {
  t_AzlRow a = Row("b2");
  t_AzlRow b = Row("B10");
  Text(a.szAmtlKz, "Z");
  EXPECT_EQ(AzListCompare(&a, &b), 1);  // case number, ignoring case
  EXPECT_EQ(AzListCompareLevel(nullptr, &b, 0), 0);
  EXPECT_EQ(AzListCompareLevel(&a, &b, -1), 0);
}

TEST(UtTestFlagBit, BitsAndIndicator) {
  struct Case {
    std::int16_t bit;
    std::int32_t value;
    std::int16_t ind;
    bool set;
  };
  const Case cases[] = {{0, 1, 0, true},          {1, 1, 0, false},   {1, 2, 0, true},
                        {0, 1, -1, false},        {0, 3, 1, false},   {7, 128, 0, true},
                        {31, INT32_MIN, 0, true}, {32, -1, 0, false}, {-1, -1, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(ut_TestFlagBit(c.bit, c.value, c.ind), c.set) << c.bit << " " << c.value << " " << c.ind;
}

// AzIsBusy on a database of the test run's backend.
class AzIsBusyTest : public AzlTest {
 protected:
  void SetUp() override {
    AzlTest::SetUp();
    std::string error;
    sql_nTaNesting = 0;
    sql_nTaLevel = 0;
    ASSERT_TRUE(kxt_OpenTestDb("kx_azl", "db.db", {"customer"}, &dir_, &location_, &db_, &error)) << error;
    cv2_lDbIdDisk = db_;
    Insert("FREE", -1);
    Insert("ZERO", 0);
    Insert("HELD", 7);
    Insert("LONGCASE0012", -1);
  }
  void TearDown() override {
    kxt_CloseTestDb(dir_, location_, {db_});
    cv2_lDbIdDisk = -1;
    AzlTest::TearDown();
  }

  void Insert(const char* az, std::int32_t ticket) {
    t_KVRRKAKT r;
    ASSERT_EQ(sql_KVRRKAKT_Init(&r), RC_OK);
    Text(r.KAKT_AZ, az);
    Text(r.KAKT_LKZ, "D  ");
    r.KAKT_ZUG_SCHL = ticket;
    ASSERT_EQ(sql_UseDb(db_), RC_OK);
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(sql_KVRRKAKT_Insert(db_, &r), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }

  std::filesystem::path dir_;
  std::string location_;
  std::int32_t db_ = -1;
};

TEST_F(AzIsBusyTest, FreeLockedAndMissingCases) {
  struct Case {
    const char* az;
    std::int16_t busy;
  };
  const Case cases[] = {{"FREE", 0}, {"ZERO", 0},         {"HELD", 1},         {"NONE", 1},
                        {"", 1},     {"LONGCASE0012", 0}, {"LONGCASE0012X", 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(AzIsBusy(c.az), c.busy) << c.az;
    EXPECT_EQ(sql_nTaNesting, 0) << c.az << ": the read transaction was ended";
  }
  EXPECT_EQ(AzIsBusy(nullptr), 1);
}

TEST_F(AzIsBusyTest, NoConnectionCountsAsBusy) {
  cv2_lDbIdDisk = -1;
  EXPECT_EQ(AzIsBusy("FREE"), 1);
}

}  // namespace
