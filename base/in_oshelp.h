// Small services around the operating system: a wait that keeps the user
// interface alive, opening an address with the desktop's handler, the help
// folder check, the system queries of the program (in their Linux form), the
// registry key rights and the version of the program's files.
#pragma once

#include <cstdint>

#include "platform/os/os_registry.h"

// Waits ms milliseconds, sleeping a tenth of the wait (at least 10 ms) at a
// time and processing the pending user-interface events after each sleep.
void ut_WaitPumping(std::uint32_t ms);

// Opens the address with the desktop's default handler (xdg-open, without a
// shell); an address without a scheme is taken for "http://". True when the
// handler accepted it.
bool ut_OpenUrl(const char* url);

// True when base folder + sub-folder is an existing folder; without a base
// folder "../help.w95/" is used. A null sub-folder gives false.
bool ut_HelpDirExists(const char* subFolder, const char* baseFolder);

// System queries. On Linux: the system counts as the current generation
// (true), there are no editions (product type 0: unknown), no older family,
// "64-bit" means a 32-bit program on a 64-bit kernel, and the session is the
// process's session id.
bool ut_IsWindows6OrLater();
std::uint32_t ut_GetProductType();
bool ut_IsNotStarterEdition();
bool ut_IsBusinessEdition();
bool ut_IsWin9x();
bool ut_IsWow64();
// True when the environment variable KVR_TS is set (any value).
bool ut_IsTerminalServer();
std::uint32_t ut_GetSessionId();

// Keeps the registry store's normal permissions (readable by all, writable by
// its owner) and grants nothing further: true when the key exists.
bool ut_OpenRegistryKeyToAll(OsRegRoot root, const char* subKey);

// Version of a file of this installation (the program folder's files carry
// the program's version and build): 0, or the system error number (ENOENT
// when the file does not exist, ENODATA when it carries no version).
int ut_GetFileVersion(const char* path, std::uint16_t* major, std::uint16_t* minor,
                      std::uint16_t* build, std::uint16_t* revision);
