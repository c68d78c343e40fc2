// The one generator of made-up reference data: a deterministic catalogue
// (same rows on every run) for the demo installation, the tests and the
// benchmarks. Each area of the reference database has its own source file;
// this entry runs them in order so that every key one table names exists in
// the table it points to.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

// How much to make: small for tests and the demo, large (thousands of
// sub-types) for benchmarks.
enum class CatSize { Small, Large };

// Fills the open reference database `db` in the caller's transaction; the
// first failure's result.
RC demo_GenerateCatalogue(std::int32_t db, CatSize size);
