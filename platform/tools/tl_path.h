// The toolkit file path. The path is held as a program text (Windows-1252);
// the file system sees it as UTF-8. A backslash counts as a folder separator,
// as in the paths of INI files and the program's own path texts, and is held
// as "/".
#pragma once

#include <string>
#include <string_view>

#include "platform/tools/tl_string.h"

class ToolkitPath {
 public:
  ToolkitPath() = default;
  explicit ToolkitPath(const String& path);

  // The path as held.
  const String& GetFull() const { return m_path; }
  // Folder part without the final separator ("" when there is none; "/" for
  // a file in the root).
  String GetPath() const;
  // Last part (file or folder name).
  String GetName() const;
  // Name without its extension.
  String GetBase() const;
  // Extension of the name, behind its last ".", without the "."; "" when the
  // name has none (a leading "." of a hidden name starts no extension).
  String GetExtension() const;
  // Replaces the extension (adds one when there is none); an empty extension
  // removes it together with the separator.
  void SetExtension(const String& extension, char separator = '.');
  // Adds a folder or file name behind a separator.
  ToolkitPath& Append(const String& name);

  bool Exists() const;
  bool IsDirectory() const;
  // Makes the path absolute against the current folder and removes "." and
  // ".." parts; false when the current folder cannot be read.
  bool MakeAbsolute();
  // Creates the folder of this path and every missing one above it; true when
  // it exists afterwards.
  bool MakeDir() const;
  // Deletes the file (not a folder); true when it was deleted.
  bool Kill() const;

  // The path as the file system takes it (UTF-8).
  std::string FsName() const;

  bool operator==(const ToolkitPath& other) const { return m_path == other.m_path; }

 private:
  xub_StrLen NameStart() const;
  xub_StrLen ExtensionDot() const;
  String m_path;
};

// A program path text (Windows-1252, "\" or "/" as separator) as the file
// system takes it (UTF-8, "/"); and a file-system name as a program text
// (characters outside Windows-1252 become "?").
std::string tl_FsName(std::string_view path);
String tl_ProgramPath(std::string_view fsName);
