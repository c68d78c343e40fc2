// Starting other programs and looking at the running processes.
//
// Paths are program texts (Windows-1252, "\" or "/" as separator). A program
// is started from an argument vector, never through a shell: the Windows form
// of the command line is still built (for the trace and the messages) and
// then split by the Windows rules (os_SplitCommandLine) into the vector. So
// without the plain-command flag the program is the path as given and the
// arguments text is split; with it the whole line "path arguments" is split
// and its first word is the program.
//
// Processes are found by the full path of their executable, symbolic links
// resolved, compared exactly: on Linux two paths that differ in case name
// two different programs.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "platform/os/os_process.h"
#include "platform/tools/tl_list.h"
#include "platform/tools/tl_string.h"

// Exit code handed out when the caller did not wait or the start failed.
constexpr std::int16_t SB_STILL_ACTIVE = 259;

// Start record of a child that the caller keeps (sb_StartApp without waiting
// and with a list). Deleting it leaves the child running; it is reaped once
// it has ended.
class sb_ProcessInfo {
 public:
  explicit sb_ProcessInfo(const OsChild& child) : m_child(child) {}
  virtual ~sb_ProcessInfo();
  sb_ProcessInfo(const sb_ProcessInfo&) = delete;
  sb_ProcessInfo& operator=(const sb_ProcessInfo&) = delete;

  std::uint32_t GetProcessId() const { return static_cast<std::uint32_t>(m_child.pid); }
  // The child, for os_WaitProcess; its pid is -1 once it has been waited for.
  OsChild& Child() { return m_child; }

 private:
  OsChild m_child;
};

using sb_ProcessList = PtrList<sb_ProcessInfo>;

// One running process found by the enumeration.
struct sb_ProcEntry {
  std::uint32_t nPid;
  String sModule;  // full path of the executable
};

using sb_ProcEntryList = PtrList<sb_ProcEntry>;

// Starts the program. With a non-zero wait flag, waits for its end while the
// user interface stays alive. Without waiting and with a list, the start
// record is appended to the list (the list's owner deletes it). *exitCode
// receives the exit code when waited for (128 + signal when a signal ended
// the child), else SB_STILL_ACTIVE. The show mode has no meaning on Linux
// and is only traced. True when the program was started; a start failure
// shows the box 16408/7 with the program path.
bool sb_StartApp(const char* path, const char* arguments, const char* workDir, std::int16_t wait,
                 std::int16_t showMode, sb_ProcessList* list, std::int16_t* exitCode, bool plainCommand);

// Appends one entry per inspectable running process (of this user only, with
// sameOwnerOnly) to the list; the caller deletes the entries.
void EnumProcsNT(sb_ProcEntryList* list, bool sameOwnerOnly);

// Process id of the first running process with that program path; 0 when
// none runs or the path is null.
std::uint32_t FindProc(const char* path);
// The id when a process with it runs, else 0.
std::uint32_t FindProc(std::uint32_t pid);
// 0 when FindProc finds the program (or the id), else RC_FAIL.
RC sb_ProcessRunning(const char* path);
RC sb_ProcessIdRunning(std::uint32_t pid);
// Number of running processes with that program path (of this user only,
// with sameOwnerOnly); 0 for a null path.
std::int16_t CountProc(const char* path, bool sameOwnerOnly);

// Ends the first process with that program path at once (SIGKILL: its exit
// code reads 137, not Windows' 1). 0, or RC_FAIL when none runs or it could
// not be ended (message 19405/43 traced and, unless quiet, shown).
RC IN_StopProcess(const char* path, bool quiet);

// The system's message text for an errno value (-1: the last one), as a
// program text.
std::string ut_SystemMessage(int errnum);
