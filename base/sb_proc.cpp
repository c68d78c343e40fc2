#include "base/sb_proc.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "base/in_errorbox.h"
#include "base/in_tracefiles.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/tools/tl_cp1252.h"
#include "platform/tools/tl_path.h"
#include "platform/ui/ui_box.h"

namespace {

constexpr std::uint16_t kListFiles = 16408;
constexpr std::uint16_t kItemStartFailed = 7;
constexpr std::uint16_t kListStartUp = 19405;
constexpr std::uint16_t kItemStopFailed = 43;
// The waiting start lets the user interface handle its events this often.
constexpr int kPumpSliceMs = 100;

// The full path of a program as the process list shows it.
std::string ListedPath(const char* path) { return os_CanonicalPath(tl_FsName(path)); }

// Enumeration lines: trace bit 8, written to trace-file slot 3.
void TraceList(const char* text) {
  if (ut_Trace(8)) IN_TraceToSlot3(__FILE__, __LINE__, text);
}

// The running processes, with the enumeration's trace lines.
std::vector<OsProcEntry> Enumerate(bool sameOwnerOnly) {
  std::vector<OsProcEntry> procs = os_EnumProcesses(sameOwnerOnly);
  if (ut_Trace(8)) {
    char line[UT_MAX_PATH + 64];
    std::snprintf(line, sizeof line, "EnumProcessModules=%zu", procs.size());
    TraceList(line);
    for (const OsProcEntry& p : procs) {
      std::snprintf(line, sizeof line, "ProcessId=%u", p.pid);
      TraceList(line);
      std::snprintf(line, sizeof line, "F\xFCge in Name <%s>, Pid <%u> in Liste ein.", p.path.c_str(), p.pid);
      TraceList(line);
    }
  }
  return procs;
}

// Walks the process list: with stopAtFirst the id of the first process with
// that path, otherwise the number of them.
std::uint32_t Match(const char* path, bool sameOwnerOnly, bool stopAtFirst) {
  const std::string wanted = ListedPath(path);
  std::uint32_t result = 0;
  for (const OsProcEntry& p : Enumerate(sameOwnerOnly)) {
    if (p.path != wanted) continue;
    if (stopAtFirst) return p.pid;
    ++result;
  }
  return result;
}

}  // namespace

sb_ProcessInfo::~sb_ProcessInfo() { os_ReleaseProcess(&m_child); }

bool sb_StartApp(const char* path, const char* arguments, const char* workDir, std::int16_t wait,
                 std::int16_t showMode, sb_ProcessList* list, std::int16_t* exitCode, bool plainCommand) {
  const std::string prog = path ? path : "";
  const std::string args = arguments ? arguments : "";
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "sb_StartApp Entry, Wait=%d, Show=%d", wait, showMode);
  }
  // The command line in its Windows form; the argument vector comes from it.
  const std::string commandLine = plainCommand ? prog + " " + args : "\"" + prog + "\" " + args;
  std::vector<std::string> argv;
  if (plainCommand) {
    argv = os_SplitCommandLine(commandLine);
  } else {
    argv = os_SplitCommandLine(args);
    argv.insert(argv.begin(), prog);
  }
  std::vector<std::string> childArgs;
  for (std::size_t i = 1; i < argv.size(); ++i) childArgs.push_back(cp1252_ToUtf8(argv[i]));

  OsChild child;
  int err = argv.empty() || argv[0].empty()
                ? ENOENT
                : os_StartProcess(tl_FsName(argv[0]), childArgs, workDir && *workDir ? tl_FsName(workDir) : "",
                                  &child);
  bool started = err == 0;
  std::int16_t code = SB_STILL_ACTIVE;
  if (started) {
    if (ut_Trace(1)) {
      ut_TracePrintf(__FILE__, __LINE__, "Prozess <%d> mit <%s> gestartet!", child.pid, commandLine.c_str());
    }
    if (wait) {
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Warte auf Beendigung von Prozess <%d>!", child.pid);
      const int pid = child.pid;
      int exit = 0;
      if (os_WaitProcessPumping(&child, kPumpSliceMs, [] { ui_ProcessPendingEvents(); }, &exit) == 0) {
        code = static_cast<std::int16_t>(exit);
      } else {
        os_ReleaseProcess(&child);  // the wait itself failed: the code stays "still active"
      }
      if (ut_Trace(1)) {
        ut_TracePrintf(__FILE__, __LINE__, "Prozess <%d> wurde mit <%d> beendet !", pid, code);
      }
    } else if (list) {
      if (ut_Trace(1)) {
        ut_TracePrintf(__FILE__, __LINE__, "F\xFCge Prozess <%d> in die Prozessliste ein!", child.pid);
      }
      list->Insert(new sb_ProcessInfo(child));
    } else {
      os_ReleaseProcess(&child);
    }
  } else {
    if (ut_Trace(1)) {
      ut_TracePrintf(__FILE__, __LINE__, "Fehler beim Starten von Prozess <%s>: %d", commandLine.c_str(), err);
    }
    utc_String text;
    text.PrintfRes(kListFiles, kItemStartFailed, prog.c_str());
    text.Append("\n");
    text.Append(ut_SystemMessage(err).c_str());
    IN_ErrorBox(BOX_OK, text.Std());
  }
  if (exitCode) *exitCode = code;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "sb_StartApp Exit, bRC = %d", started ? 1 : 0);
  return started;
}

void EnumProcsNT(sb_ProcEntryList* list, bool sameOwnerOnly) {
  if (!list) return;
  for (const OsProcEntry& p : Enumerate(sameOwnerOnly)) {
    list->Insert(new sb_ProcEntry{p.pid, tl_ProgramPath(p.path)});
  }
}

std::uint32_t FindProc(const char* path) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "FindProc Entry, searching %s", path ? path : "(null)");
  std::uint32_t pid = path ? Match(path, false, true) : 0;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "FindProc Exit, PID = %u", pid);
  return pid;
}

std::uint32_t FindProc(std::uint32_t pid) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "FindProc Entry, searching process nr. %u", pid);
  std::uint32_t found = os_ProcessExists(pid) ? pid : 0;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "FindProc Exit, PID = %u", found);
  return found;
}

RC sb_ProcessRunning(const char* path) { return FindProc(path) != 0 ? RC_OK : RC_FAIL; }

RC sb_ProcessIdRunning(std::uint32_t pid) { return FindProc(pid) != 0 ? RC_OK : RC_FAIL; }

std::int16_t CountProc(const char* path, bool sameOwnerOnly) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "CountProc Entry, searching %s", path ? path : "(null)");
  std::uint32_t count = path ? Match(path, sameOwnerOnly, false) : 0;
  if (count > 32767) count = 32767;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "CountProc Exit, amount = %u", count);
  return static_cast<std::int16_t>(count);
}

RC IN_StopProcess(const char* path, bool quiet) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_StopProcess Entry");
  RC rc = RC_FAIL;
  std::uint32_t pid = path ? FindProc(path) : 0;
  if (pid != 0) {
    int err = os_KillProcess(pid);
    if (err == 0) {
      rc = RC_OK;
    } else {
      utc_String text;
      text.PrintfRes(kListStartUp, kItemStopFailed, ut_SystemMessage(err).c_str());
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s", text.GetStr());
      if (!quiet) IN_ErrorBox(BOX_OK, text.Std());
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_StopProcess Exit RC=%d", rc);
  return rc;
}

std::string ut_SystemMessage(int errnum) {
  if (errnum == -1) errnum = errno;
  std::string text;
  cp1252_FromUtf8(os_SystemMessage(errnum), &text);
  return text;
}
