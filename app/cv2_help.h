// The application's help file: the program has no viewer for help files of
// its own, so the object only keeps which file the help of the current
// context lives in. HTML help (pages in a folder, opened with the desktop's
// viewer) is the toolkit's c_HTMLHelp.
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
