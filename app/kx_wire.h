// Wires the calls that lower parts of the program make into parts above
// them: the release row of the reference database, the system log and the
// branch store for the user functions, the system log and the installation's
// values for the case store, the rights table for the no-right box, the
// application information texts, and the PDF printer. Called once by the program entry before Main. Calls whose
// targets are not built stay unwired and fail loudly (ut_NotWired): the
// case store's branch-exchange state and stock days, and the remote-call
// user logon.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "base/sb_tb.h"

void kx_WireProgram();

// The reader of the reference database's release row (IN_CdReleaseReader).
RC kx_ReadCdRelease(std::int32_t dbId, const char* condition, t_CdRelease* release);
