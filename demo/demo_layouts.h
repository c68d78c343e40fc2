// The evaluation lists of the demo installation: the evaluation queries in
// the query catalogue, the program's own list layouts (resources/layouts)
// stored for them with the names they print, a saved filter without
// restrictions and one stored list per query, so that the evaluation-list
// dialog has something to run.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

// Stores them in the open customer database `db`, in the caller's
// transaction. The query names are the resource library's: it must be
// loaded. RC_FAIL when a layout file cannot be read (its name in *missing
// when given) or the library names no query; else the first failed insert's
// result.
RC demo_FillEvaluationLists(std::int32_t db, const std::string& layouts, std::string* missing = nullptr);
