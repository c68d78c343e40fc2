// Calls of the base initialisation and exit into parts of the program that
// are wired in by the program that owns them. Until a part is wired, its
// call fails loudly: the result is RC_NOTWIRED, the last error text names
// the missing part, and one line goes to the trace (bit 1) and, once per
// run, to standard error.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

// The PDF printer set-up: sb_InitPdf (quiet flag, COM flag) and sb_DeInitPdf.
struct ut_PdfCalls {
  bool (*initPdf)(int quiet, int com);
  void (*deInitPdf)();
};

// Wires a part in (null calls unwire it).
void ut_WirePdf(const ut_PdfCalls& calls);

// The calls as the base initialisation makes them.
RC ut_CallInitPdf(int quiet, int com, bool* ready);
RC ut_CallDeInitPdf();
