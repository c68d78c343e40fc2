// The update of a case read from an exchange file or text, before it is
// stored: the calculation status of a case that arrives without its
// calculation results, user references and currency flags converted, the
// case number carried into every row, the installation's identity filled
// where an older file left it empty, and the type-approval keys given
// their leading zeros. It works in memory and writes nothing.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/tl_link.h"

// `code` is the result of reading the case, `problem` the reader's problem
// flag for it (1: a side file could not be read); `message` (may be empty)
// gets the notice of a reset calculation status. Returns the code: the
// conversions run only for a case read without fault, the identity and key
// rules for every case. A case whose checksum failed stays refused.
RC qef_NachbereiteAzNachImport(RC code, t_NdKVRRKAKT* tree, std::uint8_t problem, const Link& message);
