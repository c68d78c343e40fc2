// Print-row lookup in a case tree: the repair prints fetch the rows of a
// block one after the other (mode 1, then mode 2 until 100) or one row by
// its key text.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_NdKVRRTab;
struct t_KVRRKADK;

// Search modes.
constexpr std::int16_t KADK_BY_NAME = 0;   // first row whose KADK_FELD_3 is the key text
constexpr std::int16_t KADK_FIRST = 1;     // first row of kind, block and line
constexpr std::int16_t KADK_NEXT = 2;      // next row after the walk position
constexpr std::int16_t KADK_BY_KEY = 3;    // first row whose KADK_FELD_1 is the key text
constexpr std::int16_t KADK_FORGET = 4;    // forget the walk position

// Finds a row of kind and block (and line when above 0) in the list that
// starts at `first`; copies it to `row`. 0 found; 100 not found, or found by
// name with a NULL value; mode 4 gives 0.
RC sucheKadkZeile(const t_NdKVRRTab* first, std::int8_t kind, std::int8_t block, std::int16_t line,
                  const char* key, t_KVRRKADK* row, std::int16_t mode);
