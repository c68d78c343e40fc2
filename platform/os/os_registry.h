// The registry values the program reads, kept in a small file-backed store of
// the installation: the INI-format file "registry.ini" in the system folder
// (see os_WindowsDir). Each key is one section named by its root and path
// ("HKEY_CLASSES_ROOT\CorvaneII\WorkStationId"); a value is one line, the
// key's default value under the name "@". The store is written with the
// permissions 0644: readable by every user, writable only by its owner.
#pragma once

#include <cstddef>
#include <string>

enum class OsRegRoot { ClassesRoot, LocalMachine, CurrentUser };

// Path of the store file.
std::string os_RegistryStorePath();

// An opened key: where its values live.
struct OsRegKey {
  std::string store;
  std::string section;
};

// Opens a key for reading: 0, or ENOENT when the key does not exist.
int os_RegOpenKey(OsRegRoot root, const char* path, OsRegKey* key);

// Reads a value (null or empty name = the key's default value) of at most
// maxBytes bytes including its terminator: 0, ENODATA when the key has no
// such value, EOVERFLOW when the value is longer (value then unchanged).
int os_RegQueryValue(const OsRegKey& key, const char* name, std::string* value,
                     std::size_t maxBytes);

// Writes a value, creating key and store: 0, or the system error number.
int os_RegSetValue(OsRegRoot root, const char* path, const char* name, const std::string& value);
