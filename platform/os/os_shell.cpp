#include "platform/os/os_shell.h"

#include "platform/os/os_process.h"

bool os_ShellOpen(const std::string& target) {
  // An argument that starts with '-' would be read as an option.
  if (target.empty() || target[0] == '-') return false;
  OsChild child;
  if (os_StartProcess("xdg-open", {target}, "", &child) != 0) return false;
  int exitCode = -1;
  return os_WaitProcess(&child, -1, &exitCode) == 0 && exitCode == 0;
}
