// Wires the calls that lower parts of the program make into parts above
// them: the release row of the reference database, the system log and the
// branch store for the user functions, and the installation's values for the
// case store. Called once by the program entry before Main.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "base/sb_tb.h"

void kx_WireProgram();

// The reader of the reference database's release row (IN_CdReleaseReader).
RC kx_ReadCdRelease(std::int32_t dbId, const char* condition, t_CdRelease* release);
