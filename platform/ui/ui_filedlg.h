// The file dialog: choose a file to open or a name to save under.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/tl_string.h"

class Window;

enum class FileDialogKind { Open, Save };

class FileDialog {
 public:
  FileDialog(Window* parent, FileDialogKind kind);
  ~FileDialog();
  FileDialog(const FileDialog&) = delete;
  FileDialog& operator=(const FileDialog&) = delete;

  void SetText(const String& title) { m_title = title; }
  // The folder or file the dialog starts with; after Execute the chosen file.
  void SetPath(const String& path) { m_path = path; }
  const String& GetPath() const { return m_path; }
  // Appended to a saved name that has no extension ("txt", without dot).
  void SetDefaultExt(const String& ext) { m_defaultExt = ext; }
  // A filter: its name and a mask such as "*.txt;*.lst".
  void AddFilter(const String& name, const String& mask);
  void SetCurFilter(const String& name) { m_curFilter = name; }

  // Returns 1 when a file was chosen (GetPath gives it), 0 when cancelled.
  std::int16_t Execute();

 private:
  Window* m_parent;
  FileDialogKind m_kind;
  String m_title;
  String m_path;
  String m_defaultExt;
  String m_curFilter;
  std::vector<std::pair<String, String>> m_filters;
};
