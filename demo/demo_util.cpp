#include "demo/demo_util.h"

t_DateTime demo_Date(int year, int month, int day, std::uint32_t range, int hour, int minute) {
  t_DateTime dt;
  sqlt_DtInit(dt, range);
  sqlt_DtSet(dt, DT_YY, static_cast<std::int16_t>(year));
  sqlt_DtSet(dt, DT_MO, static_cast<std::int16_t>(month));
  sqlt_DtSet(dt, DT_DD, static_cast<std::int16_t>(day));
  if (range == DT_RANGE_YYMS) {
    sqlt_DtSet(dt, DT_HH, static_cast<std::int16_t>(hour));
    sqlt_DtSet(dt, DT_MI, static_cast<std::int16_t>(minute));
  }
  return dt;
}
