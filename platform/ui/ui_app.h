// The GUI application object: the event loop, posted user events, the
// processing of pending events, the wait pointer, the active accelerators
// and the help object. One exists at a time; ui_HasGui is true while it does.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tools/tl_string.h"
#include "platform/ui/ui_types.h"

class Accelerator;
class Help;
class Window;
struct ui_AppImpl;

class Application {
 public:
  // Creates the toolkit's application for the program's arguments; they are
  // kept (and must outlive the object).
  Application(int argc, char** argv);
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  int GetArgc() const;
  char** GetArgv() const;

  // Runs the event loop until Quit.
  int Execute();
  void Quit();
  // Handles the events waiting now, then returns.
  void Reschedule();

  // Queues UserEvent(event, data) behind the events waiting now; false
  // when it cannot be queued.
  bool PostUserEvent(std::uint32_t event, void* data);
  // Receives the posted user events; the default drops them.
  virtual void UserEvent(std::uint32_t event, void* data);

  // The wait pointer: on from the first EnterWait until the matching LeaveWait.
  void EnterWait();
  void LeaveWait();
  bool IsWait() const;

  // Active accelerators: a key goes to the most recently inserted one first;
  // the first with an enabled item for it takes the key.
  void InsertAccel(Accelerator* accel);
  void RemoveAccel(Accelerator* accel);
  bool HasAccel(const Accelerator* accel) const;
  // Offers a key to the active accelerators; true when one took it.
  bool DispatchAccel(const KeyCode& key);

  // The help object that F1 starts with the help id of the focused window.
  void SetHelp(Help* help);
  Help* GetHelp() const;

  // Name shown as the title of boxes without one.
  void SetAppName(const String& name);
  const String& GetAppName() const;
  void SetAppFont(const Font& font);

  Size GetScreenSize() const;
  // The window that has the focus, when it is one of ours.
  Window* GetFocusWindow() const;
  void Beep();

 private:
  std::unique_ptr<ui_AppImpl> m_impl;
};

// The application object, or null without one.
Application* ui_GetApplication();
