#include "platform/os/os_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kUnixEpochSeconds = 11644473600LL;  // 1601-01-01 to 1970-01-01
constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t* y, unsigned* m, unsigned* d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<std::int64_t>(yoe) + era * 400 + (*m <= 2);
}

unsigned DaysInMonth(unsigned y, unsigned m) {
  static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

OsFileTime FromTimespec(const timespec& ts) {
  return static_cast<OsFileTime>((ts.tv_sec + kUnixEpochSeconds) * kTicksPerSecond + ts.tv_nsec / 100);
}

timespec ToTimespec(OsFileTime ft) {
  timespec ts;
  ts.tv_sec = static_cast<time_t>(static_cast<std::int64_t>(ft / kTicksPerSecond) - kUnixEpochSeconds);
  ts.tv_nsec = static_cast<long>(ft % kTicksPerSecond) * 100;
  return ts;
}

}  // namespace

bool os_SystemTimeToFileTime(const OsSystemTime& st, OsFileTime* ft) {
  if (!ft || st.year < 1601 || st.year > 30827 || st.month < 1 || st.month > 12 || st.day < 1 ||
      st.day > DaysInMonth(st.year, st.month) || st.hour > 23 || st.minute > 59 || st.second > 59 ||
      st.milliseconds > 999) {
    return false;
  }
  std::int64_t seconds = DaysFromCivil(st.year, st.month, st.day) * kSecondsPerDay + st.hour * 3600 +
                         st.minute * 60 + st.second + kUnixEpochSeconds;
  *ft = static_cast<OsFileTime>(seconds * kTicksPerSecond + st.milliseconds * 10000LL);
  return true;
}

bool os_FileTimeToSystemTime(OsFileTime ft, OsSystemTime* st) {
  if (!st || ft >= 0x8000000000000000ULL) return false;
  std::int64_t seconds = static_cast<std::int64_t>(ft / kTicksPerSecond) - kUnixEpochSeconds;
  std::int64_t days = seconds >= 0 ? seconds / kSecondsPerDay : (seconds - kSecondsPerDay + 1) / kSecondsPerDay;
  std::int64_t rest = seconds - days * kSecondsPerDay;
  std::int64_t y;
  unsigned m, d;
  CivilFromDays(days, &y, &m, &d);
  if (y > 30827) return false;
  st->year = static_cast<std::uint16_t>(y);
  st->month = static_cast<std::uint16_t>(m);
  st->day = static_cast<std::uint16_t>(d);
  st->dayOfWeek = static_cast<std::uint16_t>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  st->hour = static_cast<std::uint16_t>(rest / 3600);
  st->minute = static_cast<std::uint16_t>(rest / 60 % 60);
  st->second = static_cast<std::uint16_t>(rest % 60);
  st->milliseconds = static_cast<std::uint16_t>(ft % kTicksPerSecond / 10000);
  return true;
}

bool os_FileTimeToLocalFileTime(OsFileTime utc, OsFileTime* local) {
  if (!local) return false;
  timespec ts = ToTimespec(utc);
  tm parts;
  if (!localtime_r(&ts.tv_sec, &parts)) return false;
  std::int64_t shifted = static_cast<std::int64_t>(utc) + parts.tm_gmtoff * kTicksPerSecond;
  if (shifted < 0) return false;
  *local = static_cast<OsFileTime>(shifted);
  return true;
}

int os_GetFileModTime(const std::string& path, OsFileTime* ft) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return errno;
  if (ft) *ft = FromTimespec(st.st_mtim);
  return 0;
}

int os_SetFileModTime(const std::string& path, OsFileTime ft, bool* openFailed) {
  if (openFailed) *openFailed = false;
  int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (openFailed) *openFailed = true;
    return errno;
  }
  timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // last access stays
  times[1] = ToTimespec(ft);
  int rc = futimens(fd, times) == 0 ? 0 : errno;
  close(fd);
  return rc;
}

double os_DiskFreeBytes(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), ec);
  if (ec) return -1;
  for (;;) {
    struct statvfs vfs;
    if (statvfs(p.c_str(), &vfs) == 0) {
      return static_cast<double>(vfs.f_bavail) * static_cast<double>(vfs.f_frsize);
    }
    if (errno != ENOENT && errno != ENOTDIR) return -1;
    if (!p.has_relative_path()) return -1;
    p = p.parent_path();
  }
}

int os_CreateTempFile(const std::string& folder, const std::string& prefix, const std::string& suffix,
                      std::string* path) {
  if (!path) return EINVAL;
  std::string name = folder.empty() ? std::string("./") : folder;
  if (name.back() != '/') name.push_back('/');
  name.append(prefix).append("XXXXXX").append(suffix);
  int fd = mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd < 0) return errno;
  close(fd);
  *path = name;
  return 0;
}

OsFile::~OsFile() { Close(); }

int OsFile::OpenRead(const std::string& path) {
  Close();
  m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (m_fd < 0) return errno;
  // A folder opens for reading on Linux but is no file to read.
  struct stat st;
  if (fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    Close();
    return EISDIR;
  }
  return 0;
}

int OsFile::CreateReadWrite(const std::string& path) {
  Close();
  m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return m_fd < 0 ? errno : 0;
}

long OsFile::Read(void* buffer, std::size_t size) {
  ssize_t n;
  do {
    n = read(m_fd, buffer, size);
  } while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

long OsFile::Write(const void* buffer, std::size_t size) {
  const char* p = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = write(m_fd, p + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}

int OsFile::Seek(std::int64_t offset) { return lseek(m_fd, offset, SEEK_SET) < 0 ? errno : 0; }

int OsFile::Size(std::int64_t* size) {
  struct stat st;
  if (fstat(m_fd, &st) != 0) return errno;
  *size = st.st_size;
  return 0;
}

int OsFile::Sync() { return fsync(m_fd) == 0 ? 0 : errno; }

int OsFile::Close() {
  if (m_fd < 0) return 0;
  int rc = close(m_fd) == 0 ? 0 : errno;
  m_fd = -1;
  return rc;
}
