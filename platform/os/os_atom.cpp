#include "platform/os/os_atom.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/os_semaphore.h"

namespace {

bool ValidName(const std::string& name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '-' || c == '.')) {
      return false;
    }
  }
  return true;
}

// The atom's file, or empty when the name is bad or the folder is missing.
std::string AtomPath(const std::string& name, int* rc) {
  *rc = 0;
  if (!ValidName(name)) {
    *rc = EINVAL;
    return "";
  }
  const std::string dir = os_SemaphoreDirectory();
  if (dir.empty()) {
    *rc = EACCES;
    return "";
  }
  return dir + "/" + name + ".atom";
}

}  // namespace

int os_GlobalAddAtom(const std::string& name) {
  int rc;
  const std::string path = AtomPath(name, &rc);
  if (rc != 0) return rc;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno;
  close(fd);
  return 0;
}

bool os_GlobalFindAtom(const std::string& name) {
  int rc;
  const std::string path = AtomPath(name, &rc);
  return rc == 0 && access(path.c_str(), F_OK) == 0;
}

int os_GlobalDeleteAtom(const std::string& name) {
  int rc;
  const std::string path = AtomPath(name, &rc);
  if (rc != 0) return rc;
  return unlink(path.c_str()) == 0 ? 0 : errno;
}
