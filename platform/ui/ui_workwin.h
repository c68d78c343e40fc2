// Work windows: a program's top-level main window with a menu bar above its
// client area. Child windows are placed in the client area by their owner
// (ClientTop() gives where it begins). Closing the window from its title bar
// asks Close(); choosing a menu item calls MenuSelect with the item's id.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui_window.h"

class Menu;

class WorkWindow : public Window {
 public:
  explicit WorkWindow(Window* parent);
  ~WorkWindow() override;

  // Shows the items of menu (its sub-menus as the bar's drop-downs) as the
  // window's menu bar, in place of the one before; the menu must live as
  // long as the window shows it. Null removes the bar.
  void SetMenuBar(Menu* menu);
  Menu* GetMenuBar() const { return m_menu; }
  // First pixel row of the client area (below the menu bar).
  std::int32_t ClientTop() const;

  // Called when a menu item is chosen; the default does nothing.
  virtual void MenuSelect(std::uint16_t id);
  // Asked when the user closes the window; the default hides it and agrees.
  virtual bool Close();

  void Minimize();
  void Maximize();
  // Back to the normal state from minimised or maximised.
  void Restore();
  bool IsMinimized() const;
  bool IsMaximized() const;

  // Writes the window as it looks now into a PNG file; false on failure.
  bool SaveImage(const std::string& path) const;

 private:
  Menu* m_menu = nullptr;
};
