// The folder dialog of the manual search: the technician walks the folder
// tree (a double-click opens a folder, ".." goes up) and picks the folder of
// one installation. Symbolic links to folders are not offered.
#pragma once

#include <string>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"

class TvTexts;

class TvFolderDlg : public ModalDialog {
 public:
  TvFolderDlg(Window* parent, TvTexts& texts, std::string start);
  // The chosen folder after OK; empty after cancel.
  const std::string& Chosen() const { return m_chosen; }
  // Shows the subfolders of folder.
  void Open(const std::string& folder);

 private:
  std::int32_t OnOpen(void*);
  std::int32_t OnOk(void*);
  std::int32_t OnCancel(void*);

  TvTexts& m_texts;
  std::string m_folder;
  std::string m_chosen;
  FixedText m_hint;
  FixedText m_path;
  ListBox m_list;
  PushButton m_ok;
  PushButton m_cancel;
};
