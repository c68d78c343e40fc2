#include "base/in_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/in_station.h"
#include "base/ut_trace.h"
#include "platform/os/os_safefile.h"

namespace fs = std::filesystem;

namespace {

// Cache of the temporary folder found, ending in '/'.
std::string g_tempCache;

std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

bool Writable(const std::string& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

// A candidate is accepted when a temporary file can be created in it.
bool CanCreateFile(const std::string& folder) {
  std::string name = WithSlash(folder) + "kvrXXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(name.c_str());
  return true;
}

bool CopyOut(const std::string& text, char* buffer, std::size_t size) {
  if (buffer == nullptr || size == 0) return false;
  if (text.size() + 1 > size) {
    buffer[0] = '\0';
    return false;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

bool Excluded(const char* exclude, const char* word) {
  return exclude != nullptr && std::strstr(exclude, word) != nullptr;
}

bool EqualNoCase(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

void IN_TestDir(const char* path) {
  if (ut_TraceWord == 0) return;
  const std::string text = path != nullptr ? path : "";
  std::error_code ec;
  const std::string full = text.empty() ? text : fs::absolute(text, ec).lexically_normal().string();
  ut_TracePrintf(__FILE__, __LINE__, "ut_Init, Teste Verzeichnis <%s>!", full.c_str());
  if (full.empty()) {
    ut_TracePrintf(__FILE__, __LINE__, "ut_Init, Verzeichnis <%s> ist ung\xFCltig!", full.c_str());
    return;
  }
  struct stat st {};
  if (::stat(full.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode))
      ut_TracePrintf(__FILE__, __LINE__, "ut_Init, <%s> ist kein Verzeichnis!", full.c_str());
    else if (::access(full.c_str(), W_OK) != 0)
      ut_TracePrintf(__FILE__, __LINE__, "ut_Init, <%s> ist Read-Only!", full.c_str());
  } else {
    ut_TracePrintf(__FILE__, __LINE__, "ut_Init, Verzeichnis <%s> existiert nicht!", full.c_str());
  }
}

std::string IN_UserTempPath() {
  for (const char* name : {"TMP", "TEMP", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return WithSlash(value);
  }
  return "/tmp/";
}

RC IN_FindTempBase(char* buffer, std::size_t size, const char* startFolder, const char* exclude) {
  std::string found;
  if (!Excluded(exclude, "CV2TMP")) {
    std::error_code ec;
    fs::path start = startFolder != nullptr && *startFolder != '\0' ? fs::path(startFolder)
                                                                     : fs::current_path(ec);
    start = start.lexically_normal();
    if (!start.has_filename()) start = start.parent_path();  // trailing separator
    if (EqualNoCase(start.filename().string(), "EXE.W95")) {
      const std::string candidate = (start.parent_path() / "tmp").string();
      if (CanCreateFile(candidate)) found = candidate;
    }
  }
  const struct {
    const char* word;
    const char* variable;
  } environment[] = {{"SYSTEMP", "TEMP"}, {"SYSTMP", "TMP"}};
  for (const auto& e : environment) {
    if (!found.empty() || Excluded(exclude, e.word)) continue;
    const char* value = std::getenv(e.variable);
    if (value != nullptr && *value != '\0' && CanCreateFile(value)) found = value;
  }
  if (found.empty() && !Excluded(exclude, "CTEMP") && CanCreateFile("/tmp")) found = "/tmp";
  if (found.empty() || !CopyOut(WithSlash(found), buffer, size)) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return RC_FAIL;
  }
  return RC_OK;
}

RC IN_MakeStationTempDir(char* buffer, std::size_t size, const char* startFolder,
                         const char* exclude) {
  char base[UT_MAX_PATH + 1];
  if (IN_FindTempBase(base, sizeof base, startFolder, exclude) != RC_OK) return RC_FAIL;
  char station[16];
  std::snprintf(station, sizeof station, "%03d/",
                SB_ReadRegStation() == RC_OK ? static_cast<int>(ProgInfo.nStation) : 0);
  const std::string folder = std::string(base) + station;
  // The base may be a folder that every account writes to: an existing
  // station folder is used only when it is this account's own.
  const int made = os_MakeOwnFolder(folder);
  if (made != 0 && ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "IN_MakeStationTempDir <%s> abgelehnt: %s", folder.c_str(),
                   std::strerror(made));
  if (made != 0 || !CopyOut(folder, buffer, size)) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return RC_FAIL;
  }
  return RC_OK;
}

RC IN_GetTempDir(char* buffer, std::size_t size, const char* startFolder, const char* exclude) {
  if (buffer == nullptr || size == 0) return RC_FAIL;
  if (!g_tempCache.empty() && Writable(g_tempCache) && CopyOut(g_tempCache, buffer, size))
    return RC_OK;
  if (cv2_bTerminalServer) {
    const std::string user = IN_UserTempPath();
    if (user.size() <= UT_MAX_PATH && CopyOut(user, buffer, size)) {
      g_tempCache = user;
      return RC_OK;
    }
    buffer[0] = '\0';
    return RC_FAIL;
  }
  g_tempCache.clear();
  char folder[UT_MAX_PATH + 1];
  if (IN_MakeStationTempDir(folder, sizeof folder, startFolder, exclude) != RC_OK ||
      !CopyOut(folder, buffer, size)) {
    buffer[0] = '\0';
    return RC_FAIL;
  }
  g_tempCache = folder;
  return RC_OK;
}

std::string IN_GetTempFileName(const char* prefix, const char* extension) {
  std::string pre = prefix != nullptr ? prefix : "";
  while (!pre.empty() && pre.back() == ' ') pre.pop_back();
  const std::string folder = IN_UserTempPath();
  if (extension != nullptr && *extension != '\0') {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 1000; ++attempt) {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%06u", static_cast<unsigned>(random() % 1000000));
      const std::string name = folder + pre + digits + "." + extension;
      // Created at once, so that nothing can be planted at the name before
      // the caller writes to it.
      int fd = -1;
      const int rc = os_CreateNewFile(name, &fd);
      if (rc == 0) {
        ::close(fd);
        return name;
      }
      if (rc != EEXIST) return {};
    }
    return {};
  }
  std::string name = folder + pre.substr(0, 3) + "XXXXXX.tmp";
  const int fd = ::mkstemps(name.data(), 4);
  if (fd < 0) return {};
  ::close(fd);
  return name;
}

void IN_GetRcxIniPath(std::string& target) {
  std::string name = "rcx.ini";
  if (cv2_cKDBType == 31) {
    std::string wsIni = "0";
    IN_GetPrivateProfileString("RCX", "WS_INI", wsIni, cv2_sIniFile.GetStr());
    if (wsIni.substr(0, 1) == "1") name = "rcx" + std::to_string(ProgInfo.nStation) + ".ini";
  }
  std::error_code ec;
  const fs::path path = fs::absolute(fs::path(cv2_sPathExe.Std()) / name, ec).lexically_normal();
  target = fs::is_regular_file(path, ec) ? path.string() : std::string();
}

void IN_GetCountryInfoIniName(std::string& target) {
  std::string name = "info_";
  const std::string country = cv2_szResCountry;
  if (country == "CH ") {
    name += "ch";
    name += cv2_szResLanguage;
  } else if (country == "D  ") {
    name += std::string(cv2_szResLanguage) == "D  " ? "D  " : "ENG";
  } else {
    name += country;
  }
  const std::size_t b = name.find_first_not_of(' ');
  const std::size_t e = name.find_last_not_of(' ');
  target = (b == std::string::npos ? std::string() : name.substr(b, e - b + 1)) + ".ini";
}
