// The valuation reference data of the made-up catalogue (cat_valuation.cpp).
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "demo/cat_generator.h"

// Writes the valuation parameters and reference data into the reference
// database `db` (the caller's transaction), after the vehicle catalogue;
// the first failure's result.
RC demo_FillValuation(std::int32_t db, CatSize size);
