// Opening a document or address with the desktop's default handler.
#pragma once

#include <string>

// Hands target to xdg-open as its one argument (no shell is involved) and
// waits for xdg-open to return. True when it reported success.
bool os_ShellOpen(const std::string& target);
