#include "platform/os/os_registry.h"

#include <cerrno>

#include "platform/os/os_ini.h"

namespace {

const char* RootName(OsRegRoot root) {
  switch (root) {
    case OsRegRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
    case OsRegRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case OsRegRoot::CurrentUser: return "HKEY_CURRENT_USER";
  }
  return "";
}

std::string SectionName(OsRegRoot root, const char* path) {
  return std::string(RootName(root)) + "\\" + (path != nullptr ? path : "");
}

const char* ValueName(const char* name) { return name == nullptr || *name == '\0' ? "@" : name; }

}  // namespace

std::string os_RegistryStorePath() { return os_WindowsDir() + "/registry.ini"; }

int os_RegOpenKey(OsRegRoot root, const char* path, OsRegKey* key) {
  if (path == nullptr || key == nullptr) return EINVAL;
  const std::string store = os_RegistryStorePath();
  const std::string section = SectionName(root, path);
  // A key exists when its section does, with or without values.
  if (os_IniLookup(store, section.c_str(), "@", nullptr) == ENOENT) return ENOENT;
  key->store = store;
  key->section = section;
  return 0;
}

int os_RegQueryValue(const OsRegKey& key, const char* name, std::string* value,
                     std::size_t maxBytes) {
  std::string found;
  const int rc = os_IniLookup(key.store, key.section.c_str(), ValueName(name), &found);
  if (rc != 0) return ENODATA;
  if (found.size() + 1 > maxBytes) return EOVERFLOW;
  if (value != nullptr) *value = found;
  return 0;
}

int os_RegSetValue(OsRegRoot root, const char* path, const char* name, const std::string& value) {
  if (path == nullptr) return EINVAL;
  const std::string section = SectionName(root, path);
  errno = 0;
  if (os_WritePrivateProfileString(section.c_str(), ValueName(name), value.c_str(),
                                   os_RegistryStorePath().c_str()))
    return 0;
  return errno != 0 ? errno : EIO;
}
