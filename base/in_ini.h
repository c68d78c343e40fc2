// The program's INI access with its rule for file names without a folder.
#pragma once

#include <cstdint>
#include <string>

// Reads section/key into target. A file given without an absolute path is
// looked for in the program folder (cv2_sPathExe) first and then by its name
// as given (a bare name: the file in the system folder). The process's current
// folder becomes the program folder. The target changes only when a non-empty
// value was found; missing files, sections and keys are no error. Returns the
// number of characters of the last read (0 = nothing found; values longer
// than 4,096 characters are cut). With trace bit 8 the reads that find
// nothing are traced to trace-file slot 3.
std::uint32_t IN_GetPrivateProfileString(const char* section, const char* key,
                                         std::string& target, const char* file);

// Writes section/key = value into the file as named (a bare name: the file
// in the system folder) and flushes it. An empty or null value deletes the
// key. True when the write succeeded.
bool IN_WritePrivateProfileString(const char* section, const char* key, const char* value,
                                  const char* file);
