// The action table: action number -> handler. The main window's dispatcher
// and the dialogs of every subsystem meet here, below both: each subsystem
// registers the actions it owns when the program is wired, the dispatcher
// looks them up, and a dialog that wants the main window to run an action
// asks through kx_RunAction, so that no dialog folder includes the main
// window and the main window includes no dialog folder.
//
// Single-threaded, as the program's event loop.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

// One call of an action as the dispatcher hands it to a handler. The handler
// sets the refresh requests that the dispatcher carries out after it.
struct kx_ActionCall {
  std::uint16_t id = 0;      // action number
  std::int16_t mode = 0;     // 0/1 toggle, 2 menu, 3 key, 4 internal, 5 remote call
  void* param1 = nullptr;    // action-specific (a case tree, a filter text)
  std::int32_t param2 = 0;   // action-specific
  void* caller = nullptr;    // the dialog that asked, null for the main window
  bool applyOptions = false; // read the case-list options again
  bool reload = false;       // read the case list anew
  bool resort = false;       // sort the case list again
  bool refill = false;       // put the lines into the list box again
  bool keepPlaceholder = false;
  bool info = false;         // show the information of the current case
};

using kx_ActionHandler = RC (*)(kx_ActionCall& call);

// Registers the handler of an action; a later registration replaces an
// earlier one, null removes it.
void kx_RegisterAction(std::uint16_t id, kx_ActionHandler handler);
// The handler of an action, null when none is registered.
kx_ActionHandler kx_FindAction(std::uint16_t id);

// What runs an action on behalf of a dialog: the main window's nested
// dispatch while it lives. Null removes it.
using kx_ActionRunner = RC (*)(std::uint16_t id, std::int16_t mode, void* param1, std::int32_t param2,
                               void* caller);
void kx_SetActionRunner(kx_ActionRunner runner);
// Asks the main window to run an action; RC_NOTWIRED (reported through
// ut_NotWired) while no main window is there to run it.
RC kx_RunAction(std::uint16_t id, std::int16_t mode, void* param1, std::int32_t param2, void* caller);
