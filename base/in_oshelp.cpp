#include "base/in_oshelp.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "base/cv2_globals.h"
#include "platform/os/os_shell.h"
#include "platform/ui/ui_box.h"

namespace fs = std::filesystem;

void ut_WaitPumping(std::uint32_t ms) {
  const auto start = std::chrono::steady_clock::now();
  const auto step = std::chrono::milliseconds(std::max<std::uint32_t>(ms / 10, 10));
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(ms)) {
    std::this_thread::sleep_for(step);
    ui_ProcessPendingEvents();
  }
}

bool ut_OpenUrl(const char* url) {
  if (url == nullptr || *url == '\0') return false;
  std::string address = url;
  // A scheme is a letter followed by letters, digits, '+', '-' or '.' and ':'.
  std::size_t i = 0;
  if (std::isalpha(static_cast<unsigned char>(address[0]))) {
    while (i < address.size() && (std::isalnum(static_cast<unsigned char>(address[i])) ||
                                  address[i] == '+' || address[i] == '-' || address[i] == '.'))
      ++i;
  }
  if (i == 0 || i >= address.size() || address[i] != ':') address = "http://" + address;
  return os_ShellOpen(address);
}

bool ut_HelpDirExists(const char* subFolder, const char* baseFolder) {
  if (subFolder == nullptr) return false;
  std::string path = baseFolder != nullptr ? baseFolder : "../help.w95/";
  if (path.empty() || path.back() != '/') path += '/';
  path += subFolder;
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool ut_IsWindows6OrLater() {
  struct utsname name {};
  return ::uname(&name) == 0;
}

std::uint32_t ut_GetProductType() { return 0; }

bool ut_IsNotStarterEdition() {
  const std::uint32_t type = ut_GetProductType();
  return type != 0 && type != 11;
}

bool ut_IsBusinessEdition() {
  switch (ut_GetProductType()) {
    case 0: case 2: case 3: case 5: case 11: case 26: return false;
    default: return true;
  }
}

bool ut_IsWin9x() { return false; }

bool ut_IsWow64() {
  if (sizeof(void*) != 4) return false;
  struct utsname name {};
  if (::uname(&name) != 0) return false;
  const std::string machine = name.machine;
  return machine == "x86_64" || machine == "aarch64" || machine == "ppc64le" ||
         machine == "s390x" || machine == "riscv64";
}

bool ut_IsTerminalServer() { return std::getenv("KVR_TS") != nullptr; }

std::uint32_t ut_GetSessionId() {
  const pid_t sid = ::getsid(0);
  return sid < 0 ? 0 : static_cast<std::uint32_t>(sid);
}

bool ut_OpenRegistryKeyToAll(OsRegRoot root, const char* subKey) {
  OsRegKey key;
  return os_RegOpenKey(root, subKey, &key) == 0;
}

int ut_GetFileVersion(const char* path, std::uint16_t* major, std::uint16_t* minor,
                      std::uint16_t* build, std::uint16_t* revision) {
  if (path == nullptr) return EINVAL;
  std::error_code ec;
  const fs::path file = fs::absolute(path, ec).lexically_normal();
  if (ec || !fs::is_regular_file(file, ec)) return ENOENT;
  const fs::path folder = fs::absolute(cv2_sPathExe.Std(), ec).lexically_normal();
  if (cv2_sPathExe.IsEmpty() || file.parent_path() != (folder.has_filename() ? folder : folder.parent_path()))
    return ENODATA;
  if (major != nullptr) *major = static_cast<std::uint16_t>(CV2_VERSION / 100);
  if (minor != nullptr) *minor = static_cast<std::uint16_t>(CV2_VERSION % 100);
  if (build != nullptr) *build = static_cast<std::uint16_t>(CV2_BUILD_NUMBER);
  if (revision != nullptr) *revision = 0;
  return 0;
}
