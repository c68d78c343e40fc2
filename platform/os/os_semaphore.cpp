#include "platform/os/os_semaphore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/os/os_safefile.h"

namespace {

constexpr std::int64_t kMutexByte = 0;
constexpr std::int64_t kHolderByte = 1;
constexpr std::int64_t kFirstUnit = 2;
constexpr std::int64_t kUnitsEnd = kFirstUnit + 2147483647LL;

// The file name of a semaphore name: letters, digits, '_', '-' and '.' stay,
// every other byte becomes %XX, so that no name reaches outside the folder
// and two names never share a file.
std::string FileName(const std::string& name) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
        c == '-' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out + ".sem";
}

int SetLock(int fd, short type, std::int64_t start, std::int64_t len, bool wait) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = len;
  int r;
  do {
    r = fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
  } while (r != 0 && wait && errno == EINTR);
  return r == 0 ? 0 : errno;
}

// One lock of another open file description inside [a, b): 1 with its range
// clipped to [a, b), 0 when there is none, -1 on error.
int FindLock(int fd, std::int64_t a, std::int64_t b, std::int64_t* s, std::int64_t* e) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = a;
  fl.l_len = b - a;
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return -1;
  if (fl.l_type == F_UNLCK) return 0;
  *s = fl.l_start < a ? a : fl.l_start;
  *e = (fl.l_len == 0 || fl.l_start + fl.l_len > b) ? b : fl.l_start + fl.l_len;
  return 1;
}

// Bytes of [a, b) that other descriptions hold locked; -1 on error.
std::int64_t CountLocked(int fd, std::int64_t a, std::int64_t b) {
  std::int64_t total = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> todo{{a, b}};
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    if (x >= y) continue;
    std::int64_t s, e;
    int r = FindLock(fd, x, y, &s, &e);
    if (r < 0) return -1;
    if (r == 0) continue;
    total += e - s;
    todo.push_back({x, s});
    todo.push_back({e, y});
  }
  return total;
}

// The lowest byte of [a, b) that no other description holds; b when none is
// free, -1 on error.
std::int64_t FindFree(int fd, std::int64_t a, std::int64_t b) {
  while (a < b) {
    std::int64_t s, e;
    int r = FindLock(fd, a, b, &s, &e);
    if (r < 0) return -1;
    if (r == 0) return a;
    if (s > a) {
      std::int64_t left = FindFree(fd, a, s);
      if (left != s) return left;
    }
    a = e;
  }
  return b;
}

// A second open file description of the semaphore file that holds the
// operation mutex while it lives. Seen from it, the handle's own locks are
// other descriptions' locks, so counts include them.
class Operation {
 public:
  explicit Operation(const std::string& path) {
    m_fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (m_fd < 0) {
      m_rc = errno;
      return;
    }
    m_rc = SetLock(m_fd, F_WRLCK, kMutexByte, 1, true);
  }
  ~Operation() {
    if (m_fd >= 0) close(m_fd);  // drops the mutex
  }
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;
  int rc() const { return m_rc; }
  int fd() const { return m_fd; }

 private:
  int m_fd = -1;
  int m_rc = 0;
};

bool HeldByAny(int fd) {
  std::int64_t s, e;
  return FindLock(fd, kHolderByte, kHolderByte + 1, &s, &e) == 1;
}

}  // namespace

std::string os_SemaphoreDirectory() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  std::string dir = (xdg && xdg[0] == '/') ? std::string(xdg) + "/kx-sem"
                                           : "/tmp/kx-sem-" + std::to_string(geteuid());
  return os_MakeOwnFolder(dir) == 0 ? dir : "";
}

OsSemaphore::~OsSemaphore() { Close(); }

int OsSemaphore::Open(const std::string& name, std::int32_t initial, std::int32_t maximum,
                      bool* created) {
  if (created) *created = false;
  if (m_fd >= 0) return EBUSY;
  if (name.empty() || maximum < 1 || initial < 0 || initial > maximum) return EINVAL;
  std::string dir = os_SemaphoreDirectory();
  if (dir.empty()) return EACCES;
  std::string path = dir + "/" + FileName(name);

  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno;
  Operation op(path);
  if (op.rc() != 0) {
    close(fd);
    return op.rc();
  }
  int rc = 0;
  std::int32_t init = initial;
  if (!HeldByAny(op.fd())) {
    // A new life of the semaphore: its counts are the creator's.
    char text[40];
    int len = std::snprintf(text, sizeof text, "%d %d\n", initial, maximum);
    if (ftruncate(fd, 0) != 0 || pwrite(fd, text, static_cast<std::size_t>(len), 0) != len) rc = errno;
    if (rc == 0 && created) *created = true;
  } else {
    char text[40] = {};
    std::int32_t stored = 0, storedMax = 0;
    if (pread(fd, text, sizeof text - 1, 0) > 0 && std::sscanf(text, "%d %d", &stored, &storedMax) == 2 &&
        stored >= 0 && stored <= storedMax) {
      init = stored;
    }
  }
  if (rc == 0) rc = SetLock(fd, F_RDLCK, kHolderByte, 1, false);
  if (rc != 0) {
    close(fd);
    return rc;
  }
  m_fd = fd;
  m_path = path;
  m_initial = init;
  return 0;
}

bool OsSemaphore::TryTake() {
  if (m_fd < 0) return false;
  Operation op(m_path);
  if (op.rc() != 0) return false;
  std::int64_t taken = CountLocked(op.fd(), kFirstUnit, kUnitsEnd);
  if (taken < 0 || taken >= m_initial) return false;
  std::int64_t unit = FindFree(op.fd(), kFirstUnit, kUnitsEnd);
  if (unit < 0 || unit >= kUnitsEnd) return false;
  if (SetLock(m_fd, F_WRLCK, unit, 1, false) != 0) return false;
  m_units.push_back(unit);
  return true;
}

int OsSemaphore::Release(std::int32_t n, std::int32_t* previous) {
  if (m_fd < 0) return EBADF;
  if (n < 1 || n > Held()) return EINVAL;
  Operation op(m_path);
  if (op.rc() != 0) return op.rc();
  std::int64_t taken = CountLocked(op.fd(), kFirstUnit, kUnitsEnd);
  if (taken < 0) return errno;
  for (std::int32_t i = 0; i < n; ++i) {
    int rc = SetLock(m_fd, F_UNLCK, m_units.back(), 1, false);
    if (rc != 0) return rc;
    m_units.pop_back();
  }
  if (previous) *previous = static_cast<std::int32_t>(m_initial - taken);
  return 0;
}

int OsSemaphore::Count(std::int32_t* count) const {
  if (m_fd < 0) return EBADF;
  Operation op(m_path);
  if (op.rc() != 0) return op.rc();
  std::int64_t taken = CountLocked(op.fd(), kFirstUnit, kUnitsEnd);
  if (taken < 0) return errno;
  if (count) *count = static_cast<std::int32_t>(m_initial - taken);
  return 0;
}

void OsSemaphore::Close() {
  if (m_fd >= 0) close(m_fd);  // drops the hold and every unit at once
  m_fd = -1;
  m_units.clear();
  m_path.clear();
  m_initial = 0;
}

bool OsSemaphore::Exists(const std::string& name) {
  if (name.empty()) return false;
  std::string dir = os_SemaphoreDirectory();
  if (dir.empty()) return false;
  int fd = open((dir + "/" + FileName(name)).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  bool held = HeldByAny(fd);
  close(fd);
  return held;
}
