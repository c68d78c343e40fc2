// Menus: items with ids, texts ("~" before the mnemonic letter) and shown
// shortcuts, separators and sub-menus; built by hand or from a menu
// resource. A PopupMenu runs at a point and returns the chosen item.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tools/tl_link.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_types.h"

class Window;
struct ui_MenuImpl;

class Menu {
 public:
  Menu();
  // The items of a menu resource (none when the library lacks it).
  explicit Menu(const ResId& id);
  virtual ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  void InsertItem(std::uint16_t id, const String& text, const KeyCode& key = KeyCode());
  void InsertSeparator();
  // Puts a sub-menu under item id; the menu keeps it.
  void SetPopupMenu(std::uint16_t id, std::unique_ptr<Menu> popup);
  Menu* GetPopupMenu(std::uint16_t id) const;

  std::uint16_t GetItemCount() const;
  // Id of the item at pos (0 for a separator or beyond the end).
  std::uint16_t GetItemId(std::uint16_t pos) const;
  String GetItemText(std::uint16_t id) const;
  void SetItemText(std::uint16_t id, const String& text);
  // Removes the item (or separator) at pos with its sub-menu; nothing
  // beyond the end.
  void RemoveItemAt(std::uint16_t pos);
  void EnableItem(std::uint16_t id, bool enable = true);
  bool IsItemEnabled(std::uint16_t id) const;
  void CheckItem(std::uint16_t id, bool check = true);
  bool IsItemChecked(std::uint16_t id) const;

  // The link gets this menu when an item is chosen; returns the previous one.
  Link SetSelectHdl(const Link& link);
  std::uint16_t GetCurItemId() const { return m_curId; }
  virtual void Select();

  ui_MenuImpl* Impl() const { return m_impl.get(); }

 private:
  std::unique_ptr<ui_MenuImpl> m_impl;
  Link m_selectHdl;
  std::uint16_t m_curId = 0;
};

class PopupMenu : public Menu {
 public:
  using Menu::Menu;
  // Runs the menu at pos of window; the chosen item id, 0 when none was chosen.
  std::uint16_t Execute(Window* window, const Point& pos);
};
