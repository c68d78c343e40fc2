#include "platform/tools/tl_time.h"

#include "platform/tools/tl_datetime.h"

namespace {

std::uint32_t Pack(std::uint32_t h, std::uint32_t m, std::uint32_t s, std::uint32_t hs) {
  return h * 1000000 + m * 10000 + s * 100 + hs;
}

}  // namespace

Time::Time(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds, std::uint16_t hundredths)
    : m_time(Pack(hours, minutes % 100, seconds % 100, hundredths % 100)) {}

Time Time::Now() { return DateTime::Now().GetTimePart(); }

void Time::SetHour(std::uint16_t hours) { m_time = Pack(hours, GetMin(), GetSec(), Get100Sec()); }
void Time::SetMin(std::uint16_t minutes) { m_time = Pack(GetHour(), minutes % 100, GetSec(), Get100Sec()); }
void Time::SetSec(std::uint16_t seconds) { m_time = Pack(GetHour(), GetMin(), seconds % 100, Get100Sec()); }
void Time::Set100Sec(std::uint16_t hundredths) { m_time = Pack(GetHour(), GetMin(), GetSec(), hundredths % 100); }

bool Time::IsValid() const { return GetHour() < 24 && GetMin() < 60 && GetSec() < 60; }

std::int32_t Time::Get100SecOfDay() const {
  return ((GetHour() * 60 + GetMin()) * 60 + GetSec()) * 100 + Get100Sec();
}
