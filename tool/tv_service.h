// File, process and INI services of the maintenance tool. Every file-system,
// process and INI access of the tool goes through one TvService, which keeps
// the last error (an errno value and its text) of the operation that failed.
//
// What always holds:
// - an INI key whose value is empty or a single blank counts as missing;
// - nothing here follows a symbolic link to a folder, deletes a folder or
//   hands a command line to a shell: programs start from an argument vector;
// - a copy replaces its destination whole (written beside it, then renamed
//   over it), so a failed copy leaves the old destination as it was;
// - the running-program lookup only reads /proc/<pid>/exe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TvService {
 public:
  virtual ~TvService() = default;

  // True when [section] key of file exists with a value that is neither empty
  // nor a single blank; value then holds it, else value is emptied.
  bool ReadIniValue(const std::string& section, const std::string& key, std::string* value,
                    const std::string& file);

  // The size of the regular file at path (symbolic links to files count),
  // 0 when there is none: callers use it as the existence test.
  std::uint64_t FileSize(const std::string& path);
  // True for an existing folder that is not reached through a symbolic link
  // in its last component.
  bool IsDirectory(const std::string& path);

  // Copies the regular file source to destination. With failIfExists an
  // existing destination is kept and the result is false. A destination that
  // is a folder is refused. The copy keeps the source's permission bits.
  bool CopyOneFile(const std::string& source, const std::string& destination, bool failIfExists);
  // Removes one file or symbolic link; folders are refused (EISDIR).
  bool DeleteOneFile(const std::string& path);
  // Creates every missing folder of the absolute path; false when the path is
  // relative or a creation failed.
  bool DirMakeAll(const std::string& path);

  // Starts argv[0] with the arguments argv[1..] in workDir and waits for its
  // end. True when it was started and its exit code read (*exitCode); a code
  // other than 0 also becomes the last error.
  bool StartAndWait(const std::vector<std::string>& argv, const std::string& workDir, int* exitCode);

  // The full paths of the running processes' program files that have the
  // name (the part behind the last '/'). Virtual so that a test can stand in
  // for the machine's process table.
  virtual std::vector<std::string> RunningPrograms(const std::string& name);

  int LastError() const { return m_lastError; }
  const std::string& LastErrorText() const { return m_lastErrorText; }

 private:
  void SetError(int code);
  void SetError(int code, const std::string& text);

  int m_lastError = 0;
  std::string m_lastErrorText;
};
