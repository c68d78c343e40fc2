// File services in the Windows forms the program uses: file times as 64-bit
// counts of 100 ns since 1601-01-01 UTC, the calendar record of a system
// time, free disk space, unique temporary files, and a plain file handle for
// block-wise copying.
#pragma once

#include <cstdint>
#include <string>

// 100-ns intervals since 1601-01-01 00:00 UTC (the Windows file time).
using OsFileTime = std::uint64_t;

// The Windows system-time record: a calendar date and time of day.
struct OsSystemTime {
  std::uint16_t year;
  std::uint16_t month;      // 1 to 12
  std::uint16_t dayOfWeek;  // Sunday 0 to Saturday 6
  std::uint16_t day;        // 1 to 31
  std::uint16_t hour;
  std::uint16_t minute;
  std::uint16_t second;
  std::uint16_t milliseconds;
};

// Calendar record to file time, taken as it is (no time-zone shift). False
// for a field out of range (years 1601 to 30827, real calendar days).
bool os_SystemTimeToFileTime(const OsSystemTime& st, OsFileTime* ft);
// File time to calendar record (day of week filled in). False beyond 30827.
bool os_FileTimeToSystemTime(OsFileTime ft, OsSystemTime* st);
// Universal file time to local file time, with the zone's offset at that
// instant. False when the instant cannot be converted.
bool os_FileTimeToLocalFileTime(OsFileTime utc, OsFileTime* local);

// Last-write time of a file: 0 or an errno.
int os_GetFileModTime(const std::string& path, OsFileTime* ft);
// Sets only the last-write time of an existing file, which is opened for
// writing to do it (as Windows requires). 0, or an errno; *openFailed tells
// whether the file could not be opened for writing.
int os_SetFileModTime(const std::string& path, OsFileTime ft, bool* openFailed);

// Bytes available to the caller on the file system of path; the nearest
// existing folder above path is asked when path itself does not exist (as a
// drive answers for any path on it). -1 when it cannot be found.
double os_DiskFreeBytes(const std::string& path);

// Creates a new, empty file folder/<prefix><unique part><suffix> (mode 0600,
// never an existing file) and closes it. 0 with *path, or an errno.
int os_CreateTempFile(const std::string& folder, const std::string& prefix, const std::string& suffix,
                      std::string* path);

// A plain file handle. Results are errno values (0 = success).
class OsFile {
 public:
  OsFile() = default;
  ~OsFile();
  OsFile(const OsFile&) = delete;
  OsFile& operator=(const OsFile&) = delete;

  // Opens an existing file for reading; a folder gives EISDIR.
  int OpenRead(const std::string& path);
  // Creates the file or truncates an existing one; read and write access.
  int CreateReadWrite(const std::string& path);
  bool IsOpen() const { return m_fd >= 0; }
  // Reads up to size bytes at the current position: the count (0 at the
  // end), -1 on error (errno set).
  long Read(void* buffer, std::size_t size);
  // Writes size bytes (retrying partial writes): the count written, less
  // than size on error (errno set).
  long Write(const void* buffer, std::size_t size);
  int Seek(std::int64_t offset);
  int Size(std::int64_t* size);
  int Sync();
  int Close();

 private:
  int m_fd = -1;
};
