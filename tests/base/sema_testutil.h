// Helpers of the semaphore and kernel tests: a private semaphore folder with
// a database-client INI, and a second instance of the program.
//
// The second instance is the test program started again (fork and exec, so
// that it shares no open file or lock with the test), running only the test
// SemaPeer.DISABLED_Serve, which answers commands on descriptors 3 and 4
// until its command pipe closes. It works in the same semaphore folder and
// with the same database-client INI as the test that started it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sema.h"
#include "base/ut_trace.h"
#include "trace_testutil.h"

extern char** environ;

// Environment of a peer: its marker and the globals it takes over.
constexpr const char* kPeerMarker = "KX_SEMA_PEER";
constexpr const char* kPeerTbwin = "KX_SEMA_PEER_TBWIN";
constexpr const char* kPeerKernel = "KX_SEMA_PEER_KERNEL";

class Peer {
 public:
  Peer(const std::string& tbwinIni, const std::string& kernel) {
    int command[2], reply[2];
    if (pipe2(command, O_CLOEXEC) != 0 || pipe2(reply, O_CLOEXEC) != 0) return;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kPeerMarker) + "=1");
    env.push_back(std::string(kPeerTbwin) + "=" + tbwinIni);
    env.push_back(std::string(kPeerKernel) + "=" + kernel);
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    char exe[] = "/proc/self/exe";
    char filter[] = "--gtest_filter=SemaPeer.DISABLED_Serve";
    char disabled[] = "--gtest_also_run_disabled_tests";
    char* argv[] = {exe, filter, disabled, nullptr};
    m_pid = fork();
    if (m_pid == 0) {
      const int in = fcntl(command[0], F_DUPFD_CLOEXEC, 10);
      const int out = fcntl(reply[1], F_DUPFD_CLOEXEC, 10);
      dup2(in, 3);
      dup2(out, 4);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      execve(exe, argv, envp.data());
      _exit(127);
    }
    close(command[0]);
    close(reply[1]);
    m_command = command[1];
    m_reply = reply[0];
  }
  ~Peer() { End(false); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // Sends one command and returns the peer's answer (-1 when it gave none).
  int Ask(const std::string& command) { return Send(command) ? Answer() : -1; }
  // The two halves of Ask, for a command that the peer works on meanwhile.
  bool Send(const std::string& command) {
    const std::string line = command + "\n";
    return write(m_command, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  }
  int Answer() {
    std::string answer;
    char c;
    while (read(m_reply, &c, 1) == 1 && c != '\n') answer += c;
    return answer.empty() ? -1 : std::atoi(answer.c_str());
  }

  // Ends the peer: normally (its command pipe closes) or by SIGKILL.
  void End(bool kill) {
    if (m_pid <= 0) return;
    if (kill) ::kill(m_pid, SIGKILL);
    close(m_command);
    close(m_reply);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }

 private:
  pid_t m_pid = -1;
  int m_command = -1;
  int m_reply = -1;
};

// A fresh semaphore folder (XDG_RUNTIME_DIR) and TBWIN.INI for one test, with
// the trace file of TraceFolder; the semaphore table and the kernel number
// are reset before and after.
class SemaFolder {
 public:
  SemaFolder() {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    m_hadRuntime = old != nullptr;
    if (old) m_oldRuntime = old;
    const std::filesystem::path run = m_trace.Dir() / "run";
    std::filesystem::create_directory(run);
    std::filesystem::permissions(run, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    m_tbwin = (m_trace.Dir() / "TBWIN.INI").string();
    m_oldTbwin = cv2_sTbwinIni;
    cv2_sTbwinIni = m_tbwin;
    FreeRows();
  }
  ~SemaFolder() {
    FreeRows();
    cv2_sTbwinIni = m_oldTbwin;
    if (m_hadRuntime) {
      setenv("XDG_RUNTIME_DIR", m_oldRuntime.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }
  SemaFolder(const SemaFolder&) = delete;
  SemaFolder& operator=(const SemaFolder&) = delete;

  // Replaces TBWIN.INI by text and forgets the kernel number and the
  // semaphore objects of the table.
  void WriteTbwin(const std::string& text) {
    std::ofstream(m_tbwin, std::ios::trunc) << text;
    FreeRows();
  }
  static void FreeRows() {
    for (t_SemaRow& row : sSemaTable) {
      if (row.pSema) delete static_cast<sbSemaphore*>(ut_RemoveNewBlock(row.pSema));
      row.pSema = nullptr;
    }
    IN_nTbKernel = 0;
  }

  const std::string& Tbwin() const { return m_tbwin; }
  const std::filesystem::path& Dir() const { return m_trace.Dir(); }
  std::vector<TraceLine> TraceLines() const { return m_trace.Lines(); }

 private:
  TraceFolder m_trace;
  std::string m_tbwin;
  String m_oldTbwin;
  bool m_hadRuntime = false;
  std::string m_oldRuntime;
};
