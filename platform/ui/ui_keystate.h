// The keyboard's modifier state at this moment, for operations that change
// their behaviour while a key is held (not tied to a key event).
#pragma once

// True while a Ctrl key is held down; false without a GUI application.
bool ui_IsCtrlDown();
