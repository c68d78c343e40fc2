#include "tool/tv_service.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/os/os_ini.h"
#include "platform/os/os_process.h"

namespace fs = std::filesystem;

void TvService::SetError(int code) { SetError(code, code != 0 ? os_SystemMessage(code) : std::string()); }

void TvService::SetError(int code, const std::string& text) {
  m_lastError = code;
  m_lastErrorText = text;
}

bool TvService::ReadIniValue(const std::string& section, const std::string& key, std::string* value,
                             const std::string& file) {
  std::string found;
  const int rc = os_IniLookup(file, section.c_str(), key.c_str(), &found);
  SetError(rc);
  if (rc != 0 || found.empty() || found == " ") {
    value->clear();
    return false;
  }
  *value = found;
  return true;
}

std::uint64_t TvService::FileSize(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) return 0;
  const std::uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

bool TvService::IsDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(fs::symlink_status(path, ec));
}

bool TvService::CopyOneFile(const std::string& source, const std::string& destination, bool failIfExists) {
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) {
    SetError(ENOENT);
    return false;
  }
  const fs::file_status target = fs::symlink_status(destination, ec);
  if (fs::is_directory(target)) {
    SetError(EISDIR);
    return false;
  }
  if (failIfExists && fs::exists(target)) {
    SetError(EEXIST);
    return false;
  }
  // Written beside the destination and renamed over it: the destination is
  // either the old file or the whole new one, and a read-only destination is
  // replaced as its folder allows.
  const fs::path part = fs::path(destination).concat(".tolvik-part");
  fs::remove(part, ec);
  fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(part, destination, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(part, ignored);
    SetError(ec.value());
    return false;
  }
  SetError(0);
  return true;
}

bool TvService::DeleteOneFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (!fs::exists(status)) {
    SetError(ENOENT);
    return false;
  }
  if (fs::is_directory(status)) {
    SetError(EISDIR);
    return false;
  }
  if (!fs::remove(path, ec)) {
    SetError(ec ? ec.value() : ENOENT);
    return false;
  }
  SetError(0);
  return true;
}

bool TvService::DirMakeAll(const std::string& path) {
  if (path.empty() || path.front() != '/') {
    SetError(EINVAL);
    return false;
  }
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec || !fs::is_directory(path, ec)) {
    SetError(ec ? ec.value() : ENOTDIR);
    return false;
  }
  SetError(0);
  return true;
}

bool TvService::StartAndWait(const std::vector<std::string>& argv, const std::string& workDir, int* exitCode) {
  *exitCode = -1;
  if (argv.empty() || argv.front().empty()) {
    SetError(EINVAL);
    return false;
  }
  OsChild child;
  const std::vector<std::string> args(argv.begin() + 1, argv.end());
  int rc = os_StartProcess(argv.front(), args, workDir, &child);
  if (rc == 0) rc = os_WaitProcess(&child, -1, exitCode);
  if (rc != 0) {
    SetError(rc);
    return false;
  }
  if (*exitCode != 0) {
    SetError(*exitCode, "exit code " + std::to_string(*exitCode));
  } else {
    SetError(0);
  }
  return true;
}

std::vector<std::string> TvService::RunningPrograms(const std::string& name) {
  std::vector<std::string> paths;
  for (const OsProcEntry& entry : os_EnumProcesses(false)) {
    if (fs::path(entry.path).filename() == name) paths.push_back(entry.path);
  }
  return paths;
}
