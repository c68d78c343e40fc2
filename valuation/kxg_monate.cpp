#include "valuation/kxg_monate.h"

#include <chrono>
#include <utility>

namespace {

bool Valid(std::int32_t date) {
  using namespace std::chrono;
  return year_month_day{year{date / 10000}, month{static_cast<unsigned>(date / 100 % 100)},
                        day{static_cast<unsigned>(date % 100)}}
      .ok();
}

}  // namespace

std::int16_t Kxg_MonatsDifferenz(std::int32_t d1, std::int32_t d2) {
  int sign = 1;
  if (d2 < d1) {
    std::swap(d1, d2);
    sign = -1;
  }
  const int months = 12 * (d2 / 10000 - d1 / 10000) + d2 / 100 % 100 - d1 / 100 % 100;
  return static_cast<std::int16_t>(sign * months);
}

std::int16_t Kxg_Bezugszeitraum(std::int32_t date, std::int32_t year) {
  if (!Valid(date) && year < 1970) return 0;
  const int y = date / 10000;
  const int m = y == year ? date / 100 % 100 : y < year ? 1 : 12;
  return static_cast<std::int16_t>(((year - 1970) * 12 + m) * 10);
}
