#include "platform/os/os_safefile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kOthersBits = 077;

// Cuts an open file's permissions to its owner's bits.
int RestrictOpen(int fd, const struct stat& st) {
  if ((st.st_mode & kOthersBits) == 0) return 0;
  return fchmod(fd, st.st_mode & 0700) == 0 ? 0 : errno;
}

// The path without trailing separators: "folder/" would resolve a link at
// "folder" even for a call that follows none.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

void os_PrivateFilesFromNowOn() { umask(kOthersBits); }

int os_CreateNewFile(const std::string& path, int* fd) {
  if (fd == nullptr || path.empty()) return EINVAL;
  *fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
  return *fd < 0 ? errno : 0;
}

int os_OpenOwnFile(const std::string& path, OsOwnWrite how, int* fd) {
  if (fd == nullptr || path.empty()) return EINVAL;
  *fd = -1;
  // Non-blocking, so that a planted FIFO cannot hold the program.
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                    (how == OsOwnWrite::Append ? O_APPEND : 0);
  const int opened = open(path.c_str(), flags, kFileMode);
  if (opened < 0) return errno;
  struct stat st {};
  int rc = fstat(opened, &st) == 0 ? 0 : errno;
  if (rc == 0 && (!S_ISREG(st.st_mode) || st.st_uid != geteuid() || st.st_nlink != 1)) rc = EPERM;
  if (rc == 0) rc = RestrictOpen(opened, st);
  if (rc == 0 && how == OsOwnWrite::Truncate && ftruncate(opened, 0) != 0) rc = errno;
  if (rc == 0 && fcntl(opened, F_SETFL, flags & O_APPEND) != 0) rc = errno;
  if (rc != 0) {
    close(opened);
    return rc;
  }
  *fd = opened;
  return 0;
}

std::FILE* os_FopenOwn(const std::string& path, OsOwnWrite how) {
  int fd = -1;
  const int rc = os_OpenOwnFile(path, how, &fd);
  if (rc != 0) {
    errno = rc;
    return nullptr;
  }
  std::FILE* stream = fdopen(fd, how == OsOwnWrite::Append ? "a" : "w");
  if (stream == nullptr) {
    const int saved = errno;
    close(fd);
    errno = saved;
  }
  return stream;
}

int os_MakeOwnFolder(const std::string& given) {
  if (given.empty()) return EINVAL;
  const std::string path = WithoutTrailingSlash(given);
  if (mkdir(path.c_str(), kFolderMode) == 0) return 0;
  if (errno != EEXIST) return errno;
  // Opened without following a link, so that what is checked is what is tightened.
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOTDIR ? EPERM : errno;
  struct stat st {};
  int rc = fstat(fd, &st) == 0 ? 0 : errno;
  if (rc == 0 && (st.st_uid != geteuid() || (st.st_mode & 022) != 0)) rc = EPERM;
  if (rc == 0) rc = RestrictOpen(fd, st);
  close(fd);
  return rc;
}

int os_MakeTempFolder(const std::string& parent, const std::string& prefix, std::string* path) {
  if (path == nullptr) return EINVAL;
  std::string name = parent.empty() ? std::string("./") : parent;
  if (name.back() != '/') name.push_back('/');
  name.append(prefix).append("XXXXXX");
  if (mkdtemp(name.data()) == nullptr) return errno;
  *path = name;
  return 0;
}

int os_RestrictToOwner(const std::string& given) {
  const std::string path = WithoutTrailingSlash(given);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (st.st_uid != geteuid()) return EPERM;
  if ((st.st_mode & kOthersBits) == 0) return 0;
  return chmod(path.c_str(), st.st_mode & 0700) == 0 ? 0 : errno;
}

int os_ProtectDatabaseFile(const std::string& path) {
  int first = 0;
  for (const char* side : {"", "-wal", "-shm", "-journal"}) {
    const int rc = os_RestrictToOwner(path + side);
    if (first == 0) first = rc;
  }
  return first;
}
