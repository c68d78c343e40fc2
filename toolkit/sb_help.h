// HTML help: a help id becomes one HTML file in the help folder
// (<folder>/<id>.htm, or Index.htm for ids 0 and 0xFFFFFFFF), opened with
// the desktop's viewer for it (xdg-open with the path as its one argument;
// no shell sees the path).
#pragma once

#include <cstdint>

#include "platform/tools/tl_string.h"
#include "platform/ui/ui_help.h"

class c_HTMLHelp : public Help {
 public:
  explicit c_HTMLHelp(const String& helpFolder);
  ~c_HTMLHelp() override;

  // True when the help file exists, whether or not opening it worked.
  bool Start(std::uint32_t helpId) override;
  // Builds the file's full path (kept for GetHelpFileName); true when the
  // file exists, else error box 19401/210 with the path and false.
  bool BuildHelpFile(std::uint32_t helpId);

  virtual void SetHelpPath(const String& folder) { m_folder = folder; }
  const String& GetHelpPath() const { return m_folder; }
  virtual void SetHelpExtension(const String& extension) { m_extension = extension; }
  virtual String GetHelpFileName() const { return m_lastFile; }

 private:
  String m_folder;
  String m_lastFile;
  String m_extension = "htm";
};
