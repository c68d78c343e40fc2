// A tree of text items with expand buttons and lines. Items are addressed by
// handles that stay valid until the item or the whole tree is removed; a null
// parent inserts a top-level item. Select runs when the user selects an item,
// DoubleClick when an item is double-clicked or Return is pressed on it,
// Expand when the user opens an item (ExpandedItem names it); none of them
// runs for changes made by the program.
#pragma once

#include "platform/ui/ui_window.h"

struct ui_TreeItem;
using TreeItem = ui_TreeItem*;

class TreeView : public Control {
 public:
  explicit TreeView(Window* parent);
  ~TreeView() override;

  // Appends an item below parent (null: at the top level); its handle.
  TreeItem InsertItem(TreeItem parent, const String& text);
  void Clear();
  String GetItemText(TreeItem item) const;
  // The parent of item; null for a top-level item.
  TreeItem GetParent(TreeItem item) const;
  // Children of parent (null: the top-level items).
  std::uint16_t GetChildCount(TreeItem parent) const;
  TreeItem GetChild(TreeItem parent, std::uint16_t pos) const;

  // The selected item; null without one.
  TreeItem GetSelected() const;
  void SelectItem(TreeItem item);
  void ExpandItem(TreeItem item, bool expand = true);
  bool IsExpanded(TreeItem item) const;
  // The item the running Expand call is about.
  TreeItem ExpandedItem() const { return m_expanded; }

  Link SetSelectHdl(const Link& link);
  Link SetDoubleClickHdl(const Link& link);
  Link SetExpandHdl(const Link& link);
  // Call the links with this tree.
  virtual void Select();
  virtual void DoubleClick();
  virtual void Expand();

 private:
  Link m_selectHdl;
  Link m_doubleClickHdl;
  Link m_expandHdl;
  TreeItem m_expanded = nullptr;
  bool m_programChanges = false;
};
