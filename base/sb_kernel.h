// Start and stop of the local database kernel that the programs of one
// workstation share.
//
// Each program that needs the kernel holds one unit of the kernel semaphore
// (application code "TB  ", sb_sema.h) between IN_StartTBK and IN_StopTBK.
// The first one starts the kernel program named by cv2_sTbKernelName, the last
// one to let go ends its processes. With the embedded database (no kernel
// program configured) there is nothing to start or end; the units are held
// and given back all the same, so that the count stays right for programs
// that share a kernel. With both database hosts set (a database server) no
// kernel is used: reaching the server is the connection's business. Start and
// stop are serialised among the programs of the workstation, so that two
// programs starting at the same moment start one kernel, and a kernel being
// started is not ended by a program that is just letting go.
#pragma once

#include "base/ut_rc.h"

// 0 when the kernel runs or is not needed, RC_FAIL when starting it failed.
RC IN_StartTBK();

// Lets go of this program's unit and ends the kernel when no program holds
// one any more: 0, or the result of the last attempt to end a kernel process
// (RC_FAIL when one could not be ended in time). The application object's
// StopTBK.
RC IN_StopTBK();
