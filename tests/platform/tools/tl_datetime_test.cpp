#include "platform/tools/tl_datetime.h"

#include <gtest/gtest.h>

TEST(Date, PackedPartsAndValidity) {
  Date d(15, 12, 2026);
  EXPECT_EQ(d.GetDate(), 20261215u);
  EXPECT_EQ(d.GetDay(), 15);
  EXPECT_EQ(d.GetMonth(), 12);
  EXPECT_EQ(d.GetYear(), 2026);
  d.SetMonth(2);
  d.SetDay(29);
  EXPECT_EQ(d.GetDate(), 20260229u);
  struct Case {
    std::uint32_t packed;
    bool valid;
  } cases[] = {{20260229, false}, {20240229, true}, {20000229, true},  {19000229, false}, {20261231, true},
               {20261301, false}, {20260001, false}, {20260100, false}, {0, false},        {99991231, true},
               {10101, true}};
  for (const Case& c : cases) EXPECT_EQ(Date(c.packed).IsValid(), c.valid) << c.packed;
  EXPECT_EQ(Date::GetDaysInMonth(2, 2024), 29);
  EXPECT_EQ(Date::GetDaysInMonth(2, 2100), 28);
  EXPECT_EQ(Date::GetDaysInMonth(13, 2024), 0);
  EXPECT_TRUE(Date::Today().IsValid());
}

TEST(Date, DayArithmeticAndWeekdays) {
  struct Case {
    std::uint32_t from;
    std::int32_t days;
    std::uint32_t to;
  } cases[] = {
      {20261231, 1, 20270101},  {20240228, 1, 20240229}, {20240301, -1, 20240229}, {20230301, -1, 20230228},
      {20000101, 366, 20010101}, {10101, -5, 10101},      {99991231, 5, 99991231}, {19700101, 20454, 20260101},
  };
  for (const Case& c : cases) EXPECT_EQ((Date(c.from) + c.days).GetDate(), c.to) << c.from << " + " << c.days;
  EXPECT_EQ(Date(20270101) - Date(20261215), 17);
  EXPECT_EQ(Date(20261217).GetDayOfWeek(), THURSDAY);
  EXPECT_EQ(Date(20000101).GetDayOfWeek(), SATURDAY);
  EXPECT_EQ(Date(10101).GetDayOfWeek(), MONDAY);
  EXPECT_EQ(Date(20241231).GetDayOfYear(), 366);
  Date invalid(20261332);
  invalid += 3;
  EXPECT_EQ(invalid.GetDate(), 20261332u);  // invalid dates do not move
  for (std::int32_t n = 1; n < 3652059; n += 997) EXPECT_EQ(Date::FromDayNumber(n).GetDayNumber(), n);
  EXPECT_TRUE(Date(20260101) < Date(20260102));
}

TEST(Time, PackedPartsAndNow) {
  Time t(13, 5, 9, 42);
  EXPECT_EQ(t.GetTime(), 13050942u);
  EXPECT_EQ(t.GetHour(), 13);
  EXPECT_EQ(t.GetMin(), 5);
  EXPECT_EQ(t.GetSec(), 9);
  EXPECT_EQ(t.Get100Sec(), 42);
  t.SetSec(59);
  t.Set100Sec(1);
  EXPECT_EQ(t.GetTime(), 13055901u);
  EXPECT_EQ(t.Get100SecOfDay(), (13 * 3600 + 5 * 60 + 59) * 100 + 1);
  EXPECT_TRUE(t.IsValid());
  EXPECT_FALSE(Time(24, 0).IsValid());
  EXPECT_FALSE(Time(23, 60).IsValid());
  EXPECT_TRUE(Time::Now().IsValid());
}

TEST(DateTime, OrderByDateThenTime) {
  DateTime a(Date(20261215), Time(23, 59));
  DateTime b(Date(20261216), Time(0, 0));
  DateTime c(Date(20261216), Time(0, 0, 0, 1));
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b < c);
  EXPECT_TRUE(c > a);
  EXPECT_TRUE(b == DateTime(Date(20261216), Time(0, 0)));
  DateTime now = DateTime::Now();
  EXPECT_TRUE(now.GetDatePart().IsValid());
  EXPECT_TRUE(now.GetTimePart().IsValid());
}
