// The toolkit date: day, month and year, packed as year * 10000 + month * 100
// + day (0 = no date). Day arithmetic uses the Gregorian calendar throughout.
#pragma once

#include <cstdint>

enum DayOfWeek : std::uint16_t { MONDAY, TUESDAY, WEDNESDAY, THURSDAY, FRIDAY, SATURDAY, SUNDAY };

class Date {
 public:
  Date() = default;  // no date (packed 0)
  explicit Date(std::uint32_t packed) : m_date(packed) {}
  Date(std::uint16_t day, std::uint16_t month, std::uint16_t year);

  static Date Today();  // the local date

  std::uint32_t GetDate() const { return m_date; }
  void SetDate(std::uint32_t packed) { m_date = packed; }
  std::uint16_t GetDay() const { return static_cast<std::uint16_t>(m_date % 100); }
  std::uint16_t GetMonth() const { return static_cast<std::uint16_t>(m_date / 100 % 100); }
  std::uint16_t GetYear() const { return static_cast<std::uint16_t>(m_date / 10000); }
  void SetDay(std::uint16_t day);
  void SetMonth(std::uint16_t month);
  void SetYear(std::uint16_t year);

  // A real calendar day of the years 1 to 9999.
  bool IsValid() const;
  bool IsLeapYear() const { return IsLeapYear(GetYear()); }
  static bool IsLeapYear(std::uint16_t year);
  // Days of the date's month (0 for a month outside 1 to 12).
  std::uint16_t GetDaysInMonth() const { return GetDaysInMonth(GetMonth(), GetYear()); }
  static std::uint16_t GetDaysInMonth(std::uint16_t month, std::uint16_t year);
  DayOfWeek GetDayOfWeek() const;
  std::uint16_t GetDayOfYear() const;

  // Day number counted from 1 January of year 1 (= 1); the date of a day
  // number. Both expect a valid date; outside 1 to 9999 the result is clamped.
  std::int32_t GetDayNumber() const;
  static Date FromDayNumber(std::int32_t days);

  // Moves the date by days (valid dates only; an invalid date stays as it is).
  Date& operator+=(std::int32_t days);
  Date& operator-=(std::int32_t days) { return *this += -days; }
  Date& operator++() { return *this += 1; }
  Date& operator--() { return *this += -1; }

  bool operator==(const Date& other) const = default;
  auto operator<=>(const Date& other) const = default;

 private:
  std::uint32_t m_date = 0;
};

Date operator+(const Date& date, std::int32_t days);
Date operator-(const Date& date, std::int32_t days);
// Difference in days (a - b).
std::int32_t operator-(const Date& a, const Date& b);
