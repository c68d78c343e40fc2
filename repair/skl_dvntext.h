// Reference lookups of the kernel for callers outside a calculation run:
// the type-book name and the general name of a position, and whether the
// supplier defines preparation labour for a vehicle type.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

// The type-book name of a position of a main type (the position as either
// side of a pair); empty when the type book does not list it. 0, 10 without
// a target, or the read's result.
RC skl_TypheftDvnText(std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int32_t dvn, std::string* text);

// The general name of a position of a vehicle kind; empty when none. 0, 10
// without a target, or the read's result.
RC skl_DDvnText(std::int8_t fza, std::int32_t dvn, std::string* text);

// Whether preparation labour is defined for the main type: by the constants
// for commercial vehicles (kinds 7 and 8, constants 139 to 141) and for
// make 750 of kind 4 (constant 45); by the make list of constant 91 (a
// listed make has it unless `makeList` is 1); otherwise by the main type's
// row with a preparation time, position and mark. 0 with *found set; 100
// when the constants do not decide; 10 without a target; else the read's
// result.
RC skl_AlVorbereitungDa(std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int16_t makeList, std::int16_t* found);
