// The main window: the menu bar and the case list area. This is the frame
// that the program body opens and closes; the case list's columns, filling
// and filter and the actions of the menu come with the main window's own
// module. Until they do, the window shows its menu and an empty case list,
// and the action dispatcher answers every action other than closing with a
// message that the action is not available yet.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_menu.h"
#include "platform/ui/ui_workwin.h"

// Resource number of the main window's menu bar.
constexpr std::uint16_t KXHPT_MENU = 4001;
// Menu item that closes the program.
constexpr std::uint16_t KXHPT_ITEM_EXIT = 2;

class KXHPT : public WorkWindow {
 public:
  // Built without being shown.
  explicit KXHPT(Window* parent);
  ~KXHPT() override;

  // Work done once after the window is shown.
  void StartupActions();
  // Runs one action of the main window with its mode (0/1 toggle, 2 menu,
  // 3 keyboard, 4 internal, 5 remote call); 0, or RC_NOTWIRED for an action
  // that this build does not have yet.
  static RC Dispatcher(KXHPT* window, std::int16_t action, std::int16_t mode, std::int16_t value1,
                       std::int16_t value2, void* data);

  void MenuSelect(std::uint16_t id) override;
  // Closing the main window ends the program's event loop.
  bool Close() override;
  void Resize() override;

  ListBox& CaseList() { return m_caseList; }

 private:
  Menu m_menu;
  ListBox m_caseList;
};
