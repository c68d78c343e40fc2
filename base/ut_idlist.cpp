#include "base/ut_idlist.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os/os_ini.h"

namespace {

constexpr std::size_t kListSize = 16384;

std::string g_file;

const char* KeyOf(const char* kind) {
  return kind != nullptr && std::strcmp(kind, "DUPD") == 0 ? "DUPD" : "KALK";
}

bool FileExists() {
  struct stat st {};
  return !g_file.empty() && ::stat(g_file.c_str(), &st) == 0;
}

// The list's text; empty when the file or the value is missing.
std::string Load(const char* key) {
  if (!FileExists()) return {};
  std::vector<char> buffer(kListSize);
  os_GetPrivateProfileString("DUPD", key, "", buffer.data(), kListSize, g_file.c_str());
  return buffer.data();
}

// An exclusive lock on "<file>.lck" beside the list file, held while a list
// is read, changed and written back: two program instances that change the
// lists at the same time would otherwise lose one another's entries. The
// lock file is made only beside an existing list file; the kernel drops the
// lock when its holder ends, also when it dies.
class ListLock {
 public:
  ListLock() {
    if (!FileExists()) return;
    fd_ = ::open((g_file + ".lck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    while (::fcntl(fd_, F_OFD_SETLKW, &lock) != 0) {
      if (errno == EINTR) continue;
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
  ~ListLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  ListLock(const ListLock&) = delete;
  ListLock& operator=(const ListLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

bool Save(const char* key, const std::string& list) {
  return FileExists() && os_WritePrivateProfileString("DUPD", key, list.c_str(), g_file.c_str());
}

// The numbers of a list up to the first 0 (end or a number 0).
std::vector<long> Walk(const std::string& list) {
  std::vector<long> numbers;
  const char* p = list.c_str();
  while (*p != '\0') {
    char* end = nullptr;
    const long n = std::strtol(p, &end, 10);
    if (n == 0) break;
    numbers.push_back(n);
    p = std::strchr(end, ',');
    if (p == nullptr) break;
    ++p;
  }
  return numbers;
}

bool InList(const char* key, std::int16_t number) {
  for (long n : Walk(Load(key))) {
    if (n == number) return true;
  }
  return false;
}

}  // namespace

void ut_IdListSetFile(const char* path) {
  if (path != nullptr && *path != '\0') g_file = path;
}

bool ut_IdListContains(const char* kind, std::int16_t number) {
  return InList("DUPD", number) || (std::strcmp(KeyOf(kind), "DUPD") == 0 && InList("KALK", number));
}

bool ut_IdListAdd(const char* kind, std::int16_t number) {
  const ListLock lock;
  if (!lock.Held()) return false;
  const char* key = KeyOf(kind);
  if (InList(key, number)) return false;
  std::string list = Load(key);
  const std::string entry = (list.empty() ? "" : ",") + std::to_string(number);
  if (list.size() + entry.size() > kListSize - 1) return false;
  return Save(key, list + entry);
}

bool ut_IdListRemove(const char* kind, std::int16_t number) {
  const ListLock lock;
  if (!lock.Held()) return false;
  const char* key = KeyOf(kind);
  const std::string list = Load(key);
  std::vector<long> numbers = Walk(list);
  std::size_t at = 0;
  while (at < numbers.size() && numbers[at] != number) ++at;
  if (at == numbers.size()) return false;
  // Remove the entry with the comma behind it, or, for the last, the one in
  // front of it.
  std::size_t start = 0;
  for (std::size_t i = 0; i < at; ++i) start = list.find(',', start) + 1;
  const std::size_t comma = list.find(',', start);
  std::string rest;
  if (comma != std::string::npos)
    rest = list.substr(0, start) + list.substr(comma + 1);
  else
    rest = start == 0 ? std::string() : list.substr(0, start - 1);
  return Save(key, rest);
}
