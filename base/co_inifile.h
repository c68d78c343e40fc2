// A small INI file addressed by one object: the path is made absolute once,
// values read are valid until the next read through the same object.
#pragma once

#include <memory>
#include <string>

#include "base/ut_rc.h"

class co_IniFile {
 public:
  // A null file name gives an object without a path (every operation fails).
  explicit co_IniFile(const char* fileName);
  virtual ~co_IniFile();
  co_IniFile(const co_IniFile&) = delete;
  co_IniFile& operator=(const co_IniFile&) = delete;

  // 0 when the file can be opened for reading, else RC_FAIL.
  RC Exists() const;
  // The value (at most 16,383 characters), empty when nothing was read or
  // section or key is null or empty.
  const char* Read(const char* section, const char* key);
  // RC_FAIL when an argument is null, section or key empty, or the write
  // failed; else 0.
  RC Write(const char* value, const char* section, const char* key);
  // Removes the key: RC_FAIL for a null or empty section or key or a failed
  // write; else 0.
  RC DeleteKey(const char* section, const char* key);

  const std::string& Path() const { return m_path; }

 private:
  static constexpr std::size_t kBufferSize = 16384;
  std::string m_path;  // empty when no name was given
  std::unique_ptr<char[]> m_buffer;
};
