// The toolkit date-time: a date and a time of day side by side.
#pragma once

#include <compare>

#include "platform/tools/tl_date.h"
#include "platform/tools/tl_time.h"

class DateTime : public Date, public Time {
 public:
  DateTime() = default;
  DateTime(const Date& date, const Time& time) : Date(date), Time(time) {}

  static DateTime Now();  // the local date and time, read once

  const Date& GetDatePart() const { return *this; }
  const Time& GetTimePart() const { return *this; }

  bool operator==(const DateTime& other) const = default;
  // Earlier is less: the date decides, then the time.
  std::strong_ordering operator<=>(const DateTime& other) const;
};

using ToolkitDateTime = DateTime;
