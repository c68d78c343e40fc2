// The rows of the demo installation: data made up for the demo, not a
// supplier's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/ut_rc.h"

// The demo users: login name, password, user number, whether they may work
// with the program (right 8000).
struct t_DemoUser {
  const char* login;
  const char* password;
  std::int16_t userNo;
  bool mayWork;
};
extern const t_DemoUser kDemoUsers[3];

// Workstation and platform of the demo installation.
constexpr std::int16_t kDemoStation = 1;
constexpr std::int16_t kDemoPlatform = 1;

// Data version of the demo databases. The case store stamps it into every
// case it writes and refuses to write without one; the exchange import takes
// cases of this version or older (versions above 3999 are the current
// generation of the exchange text).
constexpr std::int16_t kDemoDataVersion = 4422;

// Fill the open customer database (in the caller's transaction); the first
// failure's result. The reference database is the catalogue generator's
// (demo/cat_generator.h).
RC demo_FillCustomer(std::int32_t db);
