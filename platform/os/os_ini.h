// Private-profile INI files with the semantics the program relies on:
// sections and keys compared without regard to case, the first matching
// section and key win, a default value for what is missing, values cut to the
// caller's buffer, writes that create file and section, an absent value that
// deletes the key and an absent key that deletes the section.
//
// A file name without a folder (no '/') means the file in the system folder:
// the folder named by the environment variable KX_WINDIR, default /etc/kx.
// Files are read under a shared lock. A write takes the file's exclusive
// lock, writes the new text to a temporary file in the same folder, syncs it
// and renames it over the file: readers and a crash see the old or the new
// file whole, and a failed write leaves the old one as it was. Lines keep
// their line ending (CR LF or LF); new files are written with LF and with the
// permissions 0644 (less the umask); a rewritten file keeps its permissions.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// The system folder (without a trailing '/').
std::string os_WindowsDir();

// The path that an INI file name denotes (see above).
std::string os_IniPath(const char* file);

// Reads a value into buffer (size bytes, always terminated when size > 0).
// A null section lists the section names, a null key the key names of the
// section: each name terminated by a zero byte, the list by a second one.
// Returns the number of characters copied without the terminator; a value
// that does not fit gives size - 1, a list that does not fit size - 2. What is
// missing gives the default (trailing blanks removed; null = empty). Quotes
// around a whole value ("..." or '...') are removed, as are blanks around
// keys and values.
std::uint32_t os_GetPrivateProfileString(const char* section, const char* key,
                                         const char* defaultValue, char* buffer,
                                         std::uint32_t size, const char* file);

// Writes key = value into section, creating file and section when missing.
// A null value deletes the key, a null key deletes the whole section; all
// three null flushes the file (every write is on disk already). True when the
// file was written (or nothing had to change).
bool os_WritePrivateProfileString(const char* section, const char* key, const char* value,
                                  const char* file);

// Looks up one value: 0 when found, ENOENT when the file or the section is
// missing, ENODATA when the section has no such key. path is used as given.
int os_IniLookup(const std::string& path, const char* section, const char* key,
                 std::string* value);

// A whole INI file read once, for a reader of many keys: Find answers as
// os_IniLookup does, without reading the file again.
class OsIniSnapshot {
 public:
  // Reads the file (path as given): 0, or ENOENT when it cannot be read.
  int Load(const std::string& path);
  // The value of section/key, or null when either is missing.
  const std::string* Find(const char* section, const char* key) const;

 private:
  std::unordered_map<std::string, std::string> m_values;  // folded "SECTION\nKEY": first value
};
