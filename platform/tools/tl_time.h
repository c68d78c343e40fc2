// The toolkit time of day: hours, minutes, seconds and hundredths, packed as
// hours * 1000000 + minutes * 10000 + seconds * 100 + hundredths.
#pragma once

#include <cstdint>

class Time {
 public:
  Time() = default;  // 00:00:00.00
  explicit Time(std::uint32_t packed) : m_time(packed) {}
  Time(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds = 0, std::uint16_t hundredths = 0);

  static Time Now();  // the local time of day

  std::uint32_t GetTime() const { return m_time; }
  void SetTime(std::uint32_t packed) { m_time = packed; }
  std::uint16_t GetHour() const { return static_cast<std::uint16_t>(m_time / 1000000); }
  std::uint16_t GetMin() const { return static_cast<std::uint16_t>(m_time / 10000 % 100); }
  std::uint16_t GetSec() const { return static_cast<std::uint16_t>(m_time / 100 % 100); }
  std::uint16_t Get100Sec() const { return static_cast<std::uint16_t>(m_time % 100); }
  void SetHour(std::uint16_t hours);
  void SetMin(std::uint16_t minutes);
  void SetSec(std::uint16_t seconds);
  void Set100Sec(std::uint16_t hundredths);

  // Hours 0 to 23, minutes and seconds 0 to 59.
  bool IsValid() const;
  // Hundredths of a second since midnight.
  std::int32_t Get100SecOfDay() const;

  bool operator==(const Time& other) const = default;
  auto operator<=>(const Time& other) const = default;

 private:
  std::uint32_t m_time = 0;
};
