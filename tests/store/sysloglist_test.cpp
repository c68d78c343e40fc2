#include "store/sysloglist.h"

#include "tests/store/store_testutil.h"

namespace {

class SysLogListTest : public StoreDbTest {
 protected:
  void Row(const char* time, const char* application, int satzart, int station, int user, const char* az,
           const char* text) {
    Exec(db_, std::string("INSERT INTO KVRRKVSL (KVSL_PLATTFORM, KVSL_STATION, KVSL_ZP_ERST, KVSL_ANW_KURZ, "
                          "KVSL_ANW_ART, KVSL_BENU, KVSL_ST_STATION, KVSL_AZ, KVSL_DATEN_KURZ, KVSL_KB_KUERZEL) "
                          "VALUES (1, ") +
                  std::to_string(station) + ", DATETIME[YY:MS](" + time + "), '" + application + "', " +
                  std::to_string(satzart) + ", " + std::to_string(user) + ", 0, " + az + ", " + text + ", '')");
  }
  void SetUp() override {
    StoreDbTest::SetUp();
    Row("2024-03-01 00:00:00.000", "UQ  ", 16, 1, 5, "'A1'", "'first'");
    Row("2024-03-04 09:30:00.000", "UQ  ", 16, 2, 5, "NULL", "NULL");
    Row("2024-03-05 00:00:00.000", "UQ  ", 16, 1, 6, "'x'' OR ''1''=''1'", "'third'");
    Row("2024-03-06 12:00:00.000", "FI  ", 16, 1, 5, "'A1'", "'other app'");
    Row("2024-02-28 23:59:59.999", "UQ  ", 20, 1, 5, "'A2'", "'other type'");
  }
  static t_DateTime Time(int y, int mo, int d, int h, int mi) {
    t_DateTime t;
    sqlt_DtInit(t, DT_RANGE_YYMS);
    sqlt_DtSet(t, DT_YY, static_cast<std::int16_t>(y));
    sqlt_DtSet(t, DT_MO, static_cast<std::int16_t>(mo));
    sqlt_DtSet(t, DT_DD, static_cast<std::int16_t>(d));
    sqlt_DtSet(t, DT_HH, static_cast<std::int16_t>(h));
    sqlt_DtSet(t, DT_MI, static_cast<std::int16_t>(mi));
    return t;
  }
  // The short texts of the loaded entries, in order.
  static std::vector<std::string> Texts(SysLogList& list) {
    std::vector<std::string> texts;
    for (t_SysLogListEntry* e = list.First(); e != nullptr; e = list.Next()) texts.push_back(e->sDatenKurz.Std());
    return texts;
  }
};

TEST_F(SysLogListTest, WithoutFilterEveryRowNewestFirst) {
  SysLogList list(-1, nullptr, nullptr, nullptr, -1, -1, nullptr);
  list.LoadData();
  EXPECT_EQ(list.GetCondition().Std(), " order by KVSL_ZP_ERST desc");
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"other app", "third", "", "first", "other type"}));
  list.LoadData();  // replaces, does not append
  EXPECT_EQ(list.Count(), 5u);
  t_SysLogListEntry* e = list.First();
  ASSERT_NE(e, nullptr);
  e = list.Next();
  e = list.Next();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->nStation, 2);
  EXPECT_EQ(e->sAz.Std(), "");  // null
  EXPECT_EQ(sqlt_DtToText(e->zpErst), "2024-03-04 09:30:00.000");
}

TEST_F(SysLogListTest, Filters) {
  SysLogList list(-1, nullptr, nullptr, nullptr, -1, -1, nullptr);
  list.SetApplication("UQ  ");
  list.SetRecordType(16);
  list.LoadData();
  EXPECT_EQ(list.GetCondition().Std(),
            " WHERE  KVSL_ANW_KURZ = 'UQ  ' AND  KVSL_ANW_ART = 16 order by KVSL_ZP_ERST desc");
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"third", "", "first"}));

  // "From" with a time of day takes the whole day; a row at "to" is left out.
  const t_DateTime from = Time(2024, 3, 4, 18, 0);
  const t_DateTime to = Time(2024, 3, 5, 0, 0);
  list.SetFrom(&from);
  list.SetTo(&to);
  list.LoadData();
  EXPECT_EQ(Texts(list), (std::vector<std::string>{""}));
  list.SetTo(nullptr);
  list.SetUser(6);
  list.LoadData();
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"third"}));

  SysLogList byStation(2, nullptr, nullptr, nullptr, -1, -1, nullptr);
  byStation.LoadData();
  EXPECT_EQ(byStation.Count(), 1u);
  SysLogList byCase(-1, nullptr, nullptr, "", -1, -1, "A1");
  byCase.LoadData();
  EXPECT_EQ(Texts(byCase), (std::vector<std::string>{"other app", "first"}));
}

TEST_F(SysLogListTest, ACaseNumberIsAValue) {
  SysLogList hostile(-1, nullptr, nullptr, nullptr, -1, -1, "x' OR '1'='1");
  hostile.LoadData();
  EXPECT_EQ(Texts(hostile), (std::vector<std::string>{"third"}));
  SysLogList none(-1, nullptr, nullptr, "' OR ''='", -1, -1, nullptr);
  none.LoadData();
  EXPECT_EQ(none.Count(), 0u);
  EXPECT_EQ(none.First(), nullptr);
}

}  // namespace
