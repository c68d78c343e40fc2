#include "tables/kvrrkaph_moment.h"

#include <ctime>

namespace {

// Milliseconds since 1970 of a [YY:MS] value, counted as plain calendar
// arithmetic (no time zone), so that adding one carries into the second,
// minute, day, month and year.
long long ToMillis(const t_DateTime& dt) {
  std::tm t{};
  t.tm_year = sqlt_DtGet(dt, DT_YY) - 1900;
  t.tm_mon = sqlt_DtGet(dt, DT_MO) - 1;
  t.tm_mday = sqlt_DtGet(dt, DT_DD);
  t.tm_hour = sqlt_DtGet(dt, DT_HH);
  t.tm_min = sqlt_DtGet(dt, DT_MI);
  t.tm_sec = sqlt_DtGet(dt, DT_SS);
  return static_cast<long long>(timegm(&t)) * 1000 + sqlt_DtGet(dt, DT_MS);
}

void FromMillis(long long ms, t_DateTime& dt) {
  long long seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
  std::time_t s = static_cast<std::time_t>(seconds);
  std::tm t{};
  gmtime_r(&s, &t);
  sqlt_DtInit(dt, DT_RANGE_YYMS);
  sqlt_DtSet(dt, DT_YY, static_cast<std::int16_t>(t.tm_year + 1900));
  sqlt_DtSet(dt, DT_MO, static_cast<std::int16_t>(t.tm_mon + 1));
  sqlt_DtSet(dt, DT_DD, static_cast<std::int16_t>(t.tm_mday));
  sqlt_DtSet(dt, DT_HH, static_cast<std::int16_t>(t.tm_hour));
  sqlt_DtSet(dt, DT_MI, static_cast<std::int16_t>(t.tm_min));
  sqlt_DtSet(dt, DT_SS, static_cast<std::int16_t>(t.tm_sec));
  sqlt_DtSet(dt, DT_MS, static_cast<std::int16_t>(ms - seconds * 1000));
}

}  // namespace

void kaph_NewMoment(const t_DateTime* latest, t_DateTime* moment) {
  sqlt_DtNow(*moment, DT_RANGE_YYMS);
  if (latest && sqlt_DtCompare(*moment, *latest) <= 0) FromMillis(ToMillis(*latest) + 1, *moment);
}
