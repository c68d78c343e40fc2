// The base library's file services: block-wise copy with progress, free disk
// space, file modification times and the date-time conversions behind them,
// the folder for log files, unique temporary files, a recursive file search
// and the path of the database client's configuration file.
//
// Paths are program texts (Windows-1252, "\" or "/" as separator) and go to
// the file system through tl_FsName.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/os/os_file.h"
#include "platform/tools/tl_datetime.h"
#include "platform/tools/tl_link.h"
#include "platform/tools/tl_list.h"
#include "platform/tools/tl_string.h"

// Size of the copy block.
constexpr std::uint16_t IN_COPY_BLOCK = 0xF800;  // 63,488 bytes

// Handed to the progress link (as its argument) after every block. The
// counts are 64-bit so that files beyond 4 GB are reported right.
struct IN_CopyProgress {
  std::int64_t nCopied;  // bytes copied so far
  std::int64_t nTotal;   // size of the source
  String sSource;        // source path
};

// Copies source to target (created or truncated), block by block; calls the
// progress link (may be null or empty) after each block. 0 when every byte was
// copied, else RC_FAIL; a copy that ends early deletes the target and shows
// the box 16408/1. A target that is the source itself is refused (RC_FAIL,
// nothing changed).
RC IN_CopyFile(const char* source, const char* target, const Link* progress);

// Reads up to blockSize bytes from source and writes them to target: the
// count (0 at the end of the source), -1 on a read error, a write error or a
// short write.
std::int32_t IN_CopyOneBlock(OsFile& source, OsFile& target, char* buffer, std::uint16_t blockSize);

// Free bytes available to the caller on the file system of path; -1 when
// they cannot be found.
double IN_GetDiskFreeSpace(const char* path);

// Sets the file's last-write time, the date-time taken as universal time (as
// IN_DateTime2FileTime does). 0; RC_FILEOPEN when the file cannot be opened
// for writing (also a missing file); RC_FAIL when the time cannot be set.
RC IN_SetFileModificationDateTime(const char* path, const DateTime& dateTime);

// The system-time record of a date-time: day of week Sunday 0 to Saturday 6,
// milliseconds 0.
void IN_DateTime2SystemTime(const DateTime& dateTime, OsSystemTime* systemTime);
// The file time of a date-time taken as it is (no local-to-universal
// shift). False when the date-time is no valid calendar time.
bool IN_DateTime2FileTime(const DateTime& dateTime, OsFileTime* fileTime);
// A file's universal date-time as local date-time (milliseconds become the
// hundredths of the time). The output is unchanged when it cannot be converted.
void IN_FileDateTimeToLocalDateTime(const DateTime& utc, DateTime* local);

// The folder for log files, ending in '/', proven writable; empty when no
// usable folder is found. Candidates: "TMP" (or "tmp") beside the program's
// folder, then the environment variables TEMP and TMP (TMP wins), then /tmp.
String IN_GetLogPath();

// Creates a new, empty temporary file "cv2<unique>.<extension>" in the
// temporary folder (cv2_sPathTmp; the user's temporary folder when that is
// not set yet) and hands its full path out. 0 or RC_FAIL; without a path
// argument nothing is done and the result is 0.
RC IN_FileCreateTempFile(const char* extension, String* path);

// Appends the full path of every file in folder that matches pattern (a
// Windows wildcard pattern: "*" and "?", letters of any case, "x.*" also
// matches "x") to the list as a new String, which the caller deletes. With
// recurse, sub-folders whose names match are searched the same way (each
// folder once). Returns the list's element count.
std::uint32_t sb_FindFiles(const char* folder, const char* pattern, PtrList<String>* list, bool recurse);

// A copy of the full path of the database client's configuration file
// (cv2_sTbwinIni).
String sb_GetIniFileName();
