// The folder dialog of the manual search: the technician walks the folder
// tree below the file system's root and picks the folder of one
// installation. Folders are read one level ahead, so that an expand button
// shows where there is more; symbolic links to folders are not offered.
#pragma once

#include <string>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_treeview.h"

class TvTexts;

class TvFolderDlg : public ModalDialog {
 public:
  // The tree opens down to start (when it is a folder) and selects it.
  TvFolderDlg(Window* parent, TvTexts& texts, const std::string& start);
  // The chosen folder after OK; empty after cancel.
  const std::string& Chosen() const { return m_chosen; }
  // The folder an item stands for: the root for the drive item, empty for
  // the top item.
  std::string PathOf(TreeItem item) const;
  TreeView& Tree() { return m_tree; }

 private:
  // Inserts the subfolders of the item's folder below it, sorted by name.
  void InsertSubfolders(TreeItem item);
  // Gives every child of item that has none yet its own subfolders.
  void FillAhead(TreeItem item);
  std::int32_t OnSelect(void*);
  std::int32_t OnDoubleClick(void*);
  std::int32_t OnExpand(void*);
  std::int32_t OnOk(void*);
  std::int32_t OnCancel(void*);

  TvTexts& m_texts;
  std::string m_chosen;
  TreeItem m_top = nullptr;
  TreeItem m_drive = nullptr;
  // Folders read so far, shown in the caption while the tree fills.
  std::size_t m_read = 0;
  // A double-click that also expands an item fills it only once.
  bool m_fillOnExpand = true;
  FixedText m_hint;
  TreeView m_tree;
  FixedText m_path;
  PushButton m_ok;
  PushButton m_cancel;
};
