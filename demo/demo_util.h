// Small helpers that every writer of made-up rows shares: texts into CHAR
// members, the early return on the first failure, dates, and the one
// deterministic number source (the same numbers on every machine and every
// library version, unlike the standard distributions).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sql/sql_types.h"
#include "users/cv2_user.h"

// Returns the result of `call` from the calling function unless it is RC_OK.
#define DEMO_TRY(call)            \
  do {                            \
    const RC rc_ = (call);        \
    if (rc_ != RC_OK) return rc_; \
  } while (false)

template <std::size_t N>
void demo_Text(char (&member)[N], const std::string& text) {
  bv_SetText(member, text);
}

// A linear congruential generator with a fixed seed per user.
struct demo_Mixer {
  std::uint32_t state;
  // A number in [0, bound); bound > 0.
  std::uint32_t Next(std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  }
};

// The date (and time) as a DATETIME of the given range.
t_DateTime demo_Date(int year, int month, int day, std::uint32_t range, int hour = 0, int minute = 0);
