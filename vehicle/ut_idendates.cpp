#include "vehicle/ut_idendates.h"

#include <cstdio>

std::uint16_t ut_MonthsBetween(const Date& from, const Date& to) {
  return static_cast<std::uint16_t>((to.GetYear() * 12 + to.GetMonth()) - (from.GetYear() * 12 + from.GetMonth()));
}

std::int32_t ut_YearsBetween(const Date& from, const Date& to) {
  return static_cast<std::int32_t>(to.GetYear()) - static_cast<std::int32_t>(from.GetYear());
}

Date ut_AddMonths(const Date& date, std::int32_t months) {
  const std::int32_t total = date.GetMonth() - 1 + months;
  std::int32_t month = total % 12;
  std::int32_t year = date.GetYear() + total / 12;
  if (month < 0) {
    month += 12;
    --year;
  }
  std::uint16_t day = date.GetDay();
  const std::uint16_t last = Date::GetDaysInMonth(static_cast<std::uint16_t>(month + 1), static_cast<std::uint16_t>(year));
  if (day > last) day = last;
  return Date(day, static_cast<std::uint16_t>(month + 1), static_cast<std::uint16_t>(year));
}

String ut_MonthCodeText(std::int32_t code) {
  if (code <= 0) return String();
  std::int32_t month = (code % 120) / 10;
  std::int32_t years = code / 120;
  if (month == 0) {
    month = 12;
    --years;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%04d", month, 1970 + years);
  return String(text);
}
