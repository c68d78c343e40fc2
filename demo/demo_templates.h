// The print templates of the demo installation: the program's own template
// files (resources/templates) stored as the common text blocks that the
// printouts look up by name.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

// Stores every template of `folder` (the templates folder of the resources)
// in the text-block table of the open customer database `db`, in the
// caller's transaction: country and language "D", no case, user group 0 (so
// every group finds it). RC_FAIL when a template file cannot be read (its
// name in *missing when given); else the first failed insert's result.
RC demo_FillTemplates(std::int32_t db, const std::string& folder, std::string* missing = nullptr);
