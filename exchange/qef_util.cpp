// Exchange file utilities: lock, side-file numbers, names and deletion.
#include "exchange/qef_util.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/ut_trace.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBlobFields[] = {"KFAA_DATEN", "KFHA_DATEN_AZ", "KTBA_TE", "KTVI_DATEN", "KTVV_DATEN"};
constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::chrono::milliseconds g_lockPause{1000};

// The lock is taken on the open file itself (flock): exclusive whatever the
// file was opened for, so that a second reader of the same file, in this
// process or another, is refused; closing another descriptor of the file
// does not drop it.
int Lock(std::FILE* file, bool take, bool wait) {
  if (!file) return -1;
  const int fd = fileno(file);
  if (!take) return flock(fd, LOCK_UN) == 0 ? 0 : -1;
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(g_lockPause);
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (!wait || errno != EWOULDBLOCK) break;
  }
  return -1;
}

void MakeWritable(const fs::path& p) {
  std::error_code ec;
  fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
}

std::int32_t Decode(const std::string& ext) {
  if (ext.size() < 3) return -1;
  std::int32_t v = 0;
  for (int i = 0; i < 3; ++i) {
    const char* at = std::strchr(kDigits, std::toupper(static_cast<unsigned char>(ext[i])));
    if (!at || !*at) return -1;
    v = v * 36 + static_cast<std::int32_t>(at - kDigits);
  }
  return v;
}

// Calls `take` with the side-file name of every blob line of the file,
// under the file's lock.
template <class Take>
void ScanBlobNames(const std::string& path, Take take) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return;
  const bool locked = qef_LockFile(file) == 0;
  std::string line;
  for (int c = std::fgetc(file);; c = std::fgetc(file)) {
    if (c == EOF || c == '\n' || c == '\r') {
      const std::string name = qef_LineSideFile(line);
      if (!name.empty()) take(name);
      line.clear();
      if (c == EOF) break;
    } else if (line.size() < 32700) {
      line.push_back(static_cast<char>(c));
    }
  }
  if (locked) (void)qef_UnlockFile(file);
  std::fclose(file);
}

}  // namespace

int qef_LockFile(std::FILE* file) { return Lock(file, true, true); }
int qef_UnlockFile(std::FILE* file) { return Lock(file, false, false); }
void qef_SetLockPause(std::int32_t milliseconds) { g_lockPause = std::chrono::milliseconds(milliseconds); }

std::string qef_LineSideFile(const std::string& line) {
  for (const char* field : kBlobFields)
    if (line.find(field) != std::string::npos) return qef_SideFileName(line);
  return {};
}

std::string qef_SideFileName(const std::string& line) {
  const std::size_t open = line.find('"');
  if (open == std::string::npos) return {};
  const std::size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return {};
  std::string name = line.substr(open + 1, close - open - 1);
  std::replace(name.begin(), name.end(), '\\', '/');
  const fs::path p(name);
  if (name.empty() || p.is_absolute()) return {};
  for (const fs::path& part : p)
    if (part == "..") return {};
  return name;
}

std::int32_t qef_NextBlobCounter(const std::string& path) {
  std::int32_t highest = 1;
  ScanBlobNames(path, [&highest](const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) highest = std::max(highest, Decode(name.substr(dot + 1)));
  });
  return highest > 1 ? highest + 1 : 1;
}

std::string qef_MakeFileNameSafe(const std::string& text) {
  std::string s = text;
  for (char& c : s) {
    if (c == '<') c = '[';
    else if (c == '>') c = ']';
    else if (c == '/') c = '~';
    else if (c == ':') c = '\'';
  }
  return s;
}

void qef_DeleteFileByBlobNames(const std::string& path, bool keepFile) {
  const fs::path folder = fs::absolute(path).parent_path();
  fs::path lastFolder;
  ScanBlobNames(path, [&](const std::string& name) {
    const fs::path side = folder / name;
    std::error_code ec;
    if (fs::is_symlink(side, ec) || fs::exists(side, ec)) {
      MakeWritable(side);
      fs::remove(side, ec);
    }
    lastFolder = side.parent_path();
  });
  std::error_code ec;
  if (!lastFolder.empty() && lastFolder != folder && fs::is_empty(lastFolder, ec)) fs::remove(lastFolder, ec);
  if (!keepFile && fs::exists(path, ec)) {
    MakeWritable(path);
    fs::remove(path, ec);
  }
}

std::int64_t qef_GetFileSize(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}
