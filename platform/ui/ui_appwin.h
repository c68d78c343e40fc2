// The application's main window: the program's one top-level work window,
// registered by its owner when built and cleared before it is destroyed.
// Dialogs ask for it to tell a dialog over the main window from one over
// another dialog.
#pragma once

class Window;

// Registers the main window (null clears it).
void ui_SetAppWindow(Window* window);
// The registered main window, or null.
Window* ui_GetAppWindow();
