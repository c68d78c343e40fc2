// Ten trace-file slots and the current trace file.
//
// Each slot holds a path (at most 260 characters), empty at program load. One
// slot is the current trace file, slot 0 at first; the trace writer appends
// to it. The base initialisation fills every slot with the default trace file
// in the workstation's temporary folder; callers redirect single slots and
// switch to one for a few lines (the INI read writes its missing-key lines to
// slot 3 and switches back to slot 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/ut_rc.h"

constexpr int IN_TRACE_SLOTS = 10;

// Name of the default trace file, "KX_PRG.TXT" at program load. The fixed
// "C:\" trace paths of the program are file names here: the folder is always
// the temporary folder.
extern std::string IN_sDefTraceFile;

// Fills all ten slots with the temporary folder + the default trace file's
// name (its part after the last separator); leaves them unchanged when the
// name is empty or no temporary folder can be found.
void IN_InitTraceFiles();

// 0, or RC_FAIL for a slot outside 0..9 or a missing or empty path.
RC IN_SetTraceFile(int slot, const char* path);

// A copy of the slot's path; empty for a slot outside 0..9.
std::string IN_GetTraceFile(int slot);

// Makes slot 0..9 the current trace file; any other value is ignored.
void IN_SelectTraceFile(int slot);

// Makes slot 0 the current trace file.
void IN_ResetTraceFile();

// For a second or further running instance of the program (and not under a
// terminal server): "<application code padded with '_' to 4><count as %04d>.txt"
// into buffer (size bytes), and defTraceFile then refers to it; otherwise
// nothing changes. The trace word is held at 0 meanwhile.
void IN_MakeInstanceTraceName(std::string& defTraceFile, char* buffer, std::size_t size);

// Writes one trace line to slot 3 and returns to slot 0 (used for the lines
// of missing INI keys and of the process list).
void IN_TraceToSlot3(const char* file, unsigned line, const char* text);
