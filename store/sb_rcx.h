// Connections for remote routines that run while the program holds no
// database connection: open the customer database (and the reference
// database when asked) on demand, log the remembered user on again, and
// afterwards log the user off, close the connections and stop the local
// kernel. Also the deletion of a folder tree inside the installation.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "base/ut_rc.h"
#include "platform/tools/tl_link.h"
#include "platform/tools/tl_string.h"

// The user number that IN_RcxDisconnect logged off and IN_RcxConnect logs on
// again (0: none).
extern std::int16_t IN_nRcxUser;
// The link that the start-up passes to the reference database's open.
extern Link IN_RcxCdLink;

// Seam to the user layer (users/): logs the user of that number on again
// with its stored login name and password, and logs the current user off.
// Wired by the user layer; until then each call fails loudly (ut_NotWired).
using IN_RcxLogonFn = RC (*)(std::int16_t userNo);
using IN_RcxLogoffFn = RC (*)();
void IN_WireRcxUser(IN_RcxLogonFn logon, IN_RcxLogoffFn logoff);

bool IN_IsDiskConnected();
// False when the customer database is open already or cannot be opened.
bool IN_RcxConnect();
bool IN_RcxConnectCd1(std::uint8_t cd);
void IN_RcxDisconnect();
void IN_RcxDisconnectCd1(std::uint8_t cd);
bool IN_RcxStartKernel();
bool IN_RcxStopKernel();
// One complete system-log file with an empty case number between a connect
// and a disconnect; the result of the system-log step.
RC IN_RcxSysLog(std::int16_t satzart, std::uint16_t list, std::uint16_t item, const Link* link, ...);
// Deletes the folder tree. Only a folder strictly inside one of the
// installation's folders (home, temporary, transfer, picture and script
// folder, symbolic links resolved) is deleted. 0, or RC_FAIL (refused or
// not deleted).
RC IN_DelTree(const String& directory);
