#include "vehicle/fzconstime.h"

#include <algorithm>

std::int16_t ut_Date2ConstructionTime(const Date& date) {
  if (!date.IsValid()) return -1;
  const int tenth = std::min((date.GetDay() - 1) / 3, 9);
  return static_cast<std::int16_t>(((date.GetYear() - 1970) * 12 + date.GetMonth()) * 10 + tenth);
}

Date ut_ConstructionTime2Date(std::int16_t time) {
  if (time <= 0) return Date();
  const int tenth = time % 10;
  const int q = time / 10;
  int years = q / 12;
  int month = q - years * 12;
  if (month == 0) {
    month = 12;
    --years;
  }
  return Date(static_cast<std::uint16_t>(tenth * 3 + 1), static_cast<std::uint16_t>(month),
              static_cast<std::uint16_t>(1970 + years));
}

std::int16_t ut_Year2BuildYear(std::int16_t year) {
  int y = year;
  if (y >= 0 && y < 50) y += 2000;
  else if (y >= 50 && y <= 99) y += 1900;
  return static_cast<std::int16_t>(3000 - y);
}
