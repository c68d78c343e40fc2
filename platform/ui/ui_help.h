// Help: the application's help object starts the help for a help id (F1 on
// the focused window); balloon help shows short texts beside the mouse.
#pragma once

#include <cstdint>

#include "platform/tools/tl_string.h"
#include "platform/ui/ui_types.h"

class Window;

class Help {
 public:
  Help() = default;
  virtual ~Help() = default;
  // Shows the help for the id; the layer has no help system of its own, so
  // the default shows nothing and answers false.
  virtual bool Start(std::uint32_t helpId);

  static void EnableBalloonHelp();
  static void DisableBalloonHelp();
  static bool IsBalloonHelpEnabled();
  // Shows text as a balloon at pos of window (window coordinates); false
  // while balloon help is off or without a window.
  static bool ShowBalloon(Window* window, const Point& pos, const String& text);
};
