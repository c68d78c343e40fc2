// The application's help objects: a help file of the program, or the folder
// of HTML help pages. The program has no help viewer of its own; the objects
// keep which file or folder the help of the current context lives in.
#pragma once

#include "platform/tools/tl_string.h"
#include "platform/ui/ui_help.h"

class cv2_HelpFile : public Help {
 public:
  explicit cv2_HelpFile(const String& file = String()) : m_file(file) {}
  void SetHelpFile(const String& file) { m_file = file; }
  const String& GetHelpFile() const { return m_file; }

 private:
  String m_file;
};

// HTML help rooted at a folder (pages with the extension "htm").
class c_HTMLHelp : public cv2_HelpFile {
 public:
  explicit c_HTMLHelp(const String& path) : cv2_HelpFile(path) {}
};
