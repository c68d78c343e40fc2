// The residual-value reference rows of the made-up catalogue: default
// mileages per duration (KVRRMBKF), mileage-difference steps (KVRRMBMK),
// correction values (KVRRMBMP) and special-equipment depreciation curves
// (KVRRMBAB).
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

// Mileage classes 'A', 'B', 'C' with 15,000, 20,000 and 30,000 km a year;
// the same letters name the correction classes.
RC demo_FillResidual(std::int32_t db);

// The default total mileage in thousands of km after `months` for a
// mileage class, as written into KVRRMBKF.
std::int16_t demo_DefaultMileage(char klasse, int months);
