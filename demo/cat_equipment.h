// The equipment side of the made-up catalogue (cat_equipment.cpp).
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "demo/cat_generator.h"

// Writes logic links, variant equipment, equipment groups, footnotes and the
// postcode directory into the reference database `db` (the caller's
// transaction), after the vehicle catalogue; the first failure's result.
RC demo_FillEquipment(std::int32_t db, CatSize size);
