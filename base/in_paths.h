// Folders of the installation: the directory check of the start-up, the
// workstation's temporary folder, temporary file names and the paths of the
// remote-call INI file and of the data medium's information file.
//
// Folders that end in a separator end in '/'. The temporary folder is searched
// among these candidates, the first one in which a file can be created wins
// (a candidate whose exclusion word occurs in the caller's exclusion text is
// skipped):
//   "CV2TMP"  the installation's "tmp" folder, when the start folder (else the
//             current folder) is named "EXE.W95" (any case): its parent + "tmp"
//   "SYSTEMP" the folder in the environment variable TEMP
//   "SYSTMP"  the folder in the environment variable TMP
//   "CTEMP"   /tmp
// and the workstation's own sub-folder "nnn/" (its number, "000" when the
// number cannot be read) is made in it, readable by this account only. An
// existing one is used only when it is a folder of this account that no
// other account may write into (see os_MakeOwnFolder); otherwise the search
// fails.
#pragma once

#include <cstddef>
#include <string>

#include "base/ut_rc.h"

// Traces (only with a non-zero trace word) whether path is a folder that
// exists and may be written; changes nothing.
void IN_TestDir(const char* path);

// The workstation's temporary folder, ending in '/', into buffer (size
// bytes): 0, or RC_FAIL with an empty buffer. The folder found is kept and
// used again while it can be written. Under a terminal server the user's own
// temporary folder (os_TempPath) is used instead.
RC IN_GetTempDir(char* buffer, std::size_t size, const char* startFolder, const char* exclude);

// Base search followed by the workstation sub-folder (see above).
RC IN_MakeStationTempDir(char* buffer, std::size_t size, const char* startFolder,
                         const char* exclude);

// The first accepted candidate of the base search, ending in '/': 0 or RC_FAIL.
RC IN_FindTempBase(char* buffer, std::size_t size, const char* startFolder, const char* exclude);

// The user's temporary folder, ending in '/': TMP, TEMP, TMPDIR or /tmp.
std::string IN_UserTempPath();

// A new, empty temporary file in the user's temporary folder, readable by
// this account only: with an extension "<prefix><digits>.<ext>", without one
// "<prefix, first 3 characters><random>.tmp". Trailing blanks of the prefix
// are removed. Its path, or empty on failure.
std::string IN_GetTempFileName(const char* prefix, const char* extension);

// Full path of the remote-call INI file in the program folder ("rcx.ini", or
// "rcx<workstation>.ini" for database kind 31 with [RCX] WS_INI=1 in the main
// INI); empty when that file does not exist.
void IN_GetRcxIniPath(std::string& target);

// Name of the data medium's information file for the resource country and
// language: info_D.ini, info_ENG.ini, info_chF.ini, info_A.ini ...
void IN_GetCountryInfoIniName(std::string& target);
