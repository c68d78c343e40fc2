// Child processes and the process list of the workstation.
//
// Programs are started with posix_spawn from an argument vector: no shell
// ever sees the arguments. A started child belongs to its OsChild until it
// has been waited for or released; a released child is reaped by this layer
// once it has ended, so that no ended child is left as a zombie.
//
// The process list is read from /proc: a process is listed with the path of
// its executable (/proc/<pid>/exe). Processes whose executable the caller may
// not read (other users' processes, kernel threads, ended children not yet
// reaped) are left out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A started child. pidfd is the kernel's process descriptor when the kernel
// offers one (-1 otherwise; waiting then polls).
struct OsChild {
  int pid = -1;
  int pidfd = -1;
};

// Starts program with the arguments args (argv[1] on) in workDir (empty: the
// current folder). A program without '/' is searched in PATH. The child
// inherits no descriptor beyond 0, 1 and 2 and starts with default signal
// handling. Returns 0, or the errno of the failure (ENOENT when the program
// does not exist, EACCES when it may not be run, ...).
int os_StartProcess(const std::string& program, const std::vector<std::string>& args,
                    const std::string& workDir, OsChild* child);

// Waits up to timeoutMs milliseconds (negative: without limit) for the
// child's end. 0 with *exitCode when it ended (128 + the signal number when a
// signal ended it; the handle is then closed), ETIMEDOUT while it still runs,
// another errno when the wait itself failed.
int os_WaitProcess(OsChild* child, int timeoutMs, int* exitCode);

// Waits for the child's end and calls keepAlive after every sliceMs
// milliseconds of waiting, so that the caller's user interface stays alive.
// Result as os_WaitProcess without the time-out.
int os_WaitProcessPumping(OsChild* child, int sliceMs, const std::function<void()>& keepAlive,
                          int* exitCode);

// Gives up the handle and leaves the child running; the layer reaps it once
// it has ended.
void os_ReleaseProcess(OsChild* child);

// Splits a Windows command line into arguments by the C runtime's rules:
// blanks and tabs separate, double quotes group (a doubled quote inside a
// quoted part is one quote), 2n backslashes before a quote give n
// backslashes, 2n+1 give n backslashes and a literal quote, other
// backslashes are literal.
std::vector<std::string> os_SplitCommandLine(const std::string& line);

// One running process.
struct OsProcEntry {
  std::uint32_t pid;
  std::string path;  // full path of the executable
};

// The running processes that can be inspected, in /proc order; with
// sameOwnerOnly only those of this process's effective user.
std::vector<OsProcEntry> os_EnumProcesses(bool sameOwnerOnly);

// True when a process with that id exists (an ended, unreaped child does not
// count).
bool os_ProcessExists(std::uint32_t pid);

// Ends the process at once (SIGKILL). 0 or the errno of the failure.
int os_KillProcess(std::uint32_t pid);

// The path as the process list shows it: symbolic links resolved
// (realpath); the path itself when it cannot be resolved.
std::string os_CanonicalPath(const std::string& path);

// The system's message text for an errno value.
std::string os_SystemMessage(int errnum);
