// Driving windows as a user would: keys, typed text and mouse clicks sent
// through the toolkit's normal event path (accelerators first, then the
// window's own handlers). Tests and scripted runs use it; it needs the
// application object.
#pragma once

#include "platform/tools/tl_string.h"
#include "platform/ui/ui_types.h"

class Window;

// Makes the window's top-level window the active one and puts the focus on
// the window, then lets the focus events run.
void ui_DriveFocus(Window* window);
// Makes the window's top-level window the active one, as a window manager
// does when a window appears; the focus goes where the window had put it.
void ui_DriveActivate(Window* window);
// Presses and releases a key on target, or without one on the open popup
// menu, else the window with the focus; ch is the character the key types,
// 0 for none.
void ui_DriveKey(const KeyCode& key, char ch = 0, Window* target = nullptr);
// Types each character of a Windows-1252 text as a key.
void ui_DriveText(const String& text, Window* target = nullptr);
// Presses and releases the left mouse button at pos (window coordinates;
// the centre when pos is null), twice for clicks 2.
void ui_DriveClick(Window* window, const Point* pos = nullptr, int clicks = 1);

enum class MouseAction { Press, Move, Release, RightPress };
// One mouse event at pos (window coordinates) of the window itself, with the
// left button (the right one for RightPress) held or just released.
void ui_DriveMouse(Window* window, MouseAction action, const Point& pos);
