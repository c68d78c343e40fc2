// A date-time pair as the program's records and log entries hold it: the
// toolkit date and time, both packed values.
#pragma once

#include "platform/tools/tl_datetime.h"

class c_DB_DateTime : public DateTime {
 public:
  c_DB_DateTime() = default;
  c_DB_DateTime(const Date& date, const Time& time) : DateTime(date, time) {}
  c_DB_DateTime(const c_DB_DateTime& other) = default;
  // Copies the date and the time of other.
  c_DB_DateTime& operator=(const c_DB_DateTime& other) = default;
};
