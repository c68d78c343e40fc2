#include "platform/ui/ui_appwin.h"

namespace {
Window* g_appWindow = nullptr;
}  // namespace

void ui_SetAppWindow(Window* window) { g_appWindow = window; }

Window* ui_GetAppWindow() { return g_appWindow; }
