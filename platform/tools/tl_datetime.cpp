#include "platform/tools/tl_datetime.h"

#include <ctime>

DateTime DateTime::Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  Date date(static_cast<std::uint16_t>(local.tm_mday), static_cast<std::uint16_t>(local.tm_mon + 1),
            static_cast<std::uint16_t>(local.tm_year + 1900));
  Time time(static_cast<std::uint16_t>(local.tm_hour), static_cast<std::uint16_t>(local.tm_min),
            static_cast<std::uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec),
            static_cast<std::uint16_t>(ts.tv_nsec / 10000000));
  return DateTime(date, time);
}

std::strong_ordering DateTime::operator<=>(const DateTime& other) const {
  if (auto c = GetDate() <=> other.GetDate(); c != 0) return c;
  return GetTime() <=> other.GetTime();
}
