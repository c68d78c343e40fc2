#include "platform/tools/tl_date.h"

#include <algorithm>

#include "platform/tools/tl_datetime.h"

namespace {

constexpr std::int32_t kMinDay = 1;        // 1 January 1
constexpr std::int32_t kMaxDay = 3652059;  // 31 December 9999

std::uint32_t Pack(std::uint32_t day, std::uint32_t month, std::uint32_t year) {
  return year * 10000 + month * 100 + day;
}

}  // namespace

Date::Date(std::uint16_t day, std::uint16_t month, std::uint16_t year) : m_date(Pack(day, month, year)) {}

Date Date::Today() { return DateTime::Now().GetDatePart(); }

void Date::SetDay(std::uint16_t day) { m_date = Pack(day % 100, GetMonth(), GetYear()); }
void Date::SetMonth(std::uint16_t month) { m_date = Pack(GetDay(), month % 100, GetYear()); }
void Date::SetYear(std::uint16_t year) { m_date = Pack(GetDay(), GetMonth(), year % 10000); }

bool Date::IsLeapYear(std::uint16_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::uint16_t Date::GetDaysInMonth(std::uint16_t month, std::uint16_t year) {
  static constexpr std::uint16_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return static_cast<std::uint16_t>(kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0));
}

bool Date::IsValid() const {
  std::uint16_t year = GetYear();
  std::uint16_t day = GetDay();
  return year >= 1 && year <= 9999 && day >= 1 && day <= GetDaysInMonth();
}

// Days from the civil date: the algorithm counts March-based years so that
// the leap day falls at the end of a year.
std::int32_t Date::GetDayNumber() const {
  std::int32_t y = GetYear();
  std::int32_t m = GetMonth();
  std::int32_t d = GetDay();
  y -= m <= 2;
  std::int32_t era = y / 400;  // y >= 0 for every year from 1 on
  std::int32_t yoe = y - era * 400;
  std::int32_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  std::int32_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 306 days lie between 1 March of year 0 and 1 January of year 1.
  return std::clamp(era * 146097 + doe - 306 + 1, kMinDay, kMaxDay);
}

Date Date::FromDayNumber(std::int32_t days) {
  std::int32_t z = std::clamp(days, kMinDay, kMaxDay) - 1 + 306;
  std::int32_t era = z / 146097;
  std::int32_t doe = z - era * 146097;
  std::int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int32_t y = yoe + era * 400;
  std::int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int32_t mp = (5 * doy + 2) / 153;
  std::int32_t d = doy - (153 * mp + 2) / 5 + 1;
  std::int32_t m = mp + (mp < 10 ? 3 : -9);
  y += m <= 2;
  return Date(static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(y));
}

DayOfWeek Date::GetDayOfWeek() const {
  // Day 1 (1 January of year 1) was a Monday.
  return static_cast<DayOfWeek>((GetDayNumber() - 1) % 7);
}

std::uint16_t Date::GetDayOfYear() const {
  std::uint16_t n = GetDay();
  for (std::uint16_t m = 1; m < GetMonth() && m <= 12; ++m) n = static_cast<std::uint16_t>(n + GetDaysInMonth(m, GetYear()));
  return n;
}

Date& Date::operator+=(std::int32_t days) {
  if (IsValid()) *this = FromDayNumber(GetDayNumber() + days);
  return *this;
}

Date operator+(const Date& date, std::int32_t days) { return Date(date) += days; }
Date operator-(const Date& date, std::int32_t days) { return Date(date) -= days; }
std::int32_t operator-(const Date& a, const Date& b) { return a.GetDayNumber() - b.GetDayNumber(); }
