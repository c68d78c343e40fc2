#include "platform/os/os_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

extern char** environ;

namespace {

// Released children that have not ended yet; reaped by ReapReleased.
std::mutex g_releasedMutex;
std::vector<int> g_released;

void ReapReleased() {
  std::lock_guard<std::mutex> lock(g_releasedMutex);
  for (auto it = g_released.begin(); it != g_released.end();) {
    int status = 0;
    pid_t r = waitpid(*it, &status, WNOHANG);
    if (r == *it || (r < 0 && errno == ECHILD)) {
      it = g_released.erase(it);
    } else {
      ++it;
    }
  }
}

int OpenPidFd(int pid) {
#ifdef SYS_pidfd_open
  long fd = syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) {
    fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
  }
#else
  (void)pid;
#endif
  return -1;
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 255;
}

void CloseChild(OsChild* child) {
  if (child->pidfd >= 0) close(child->pidfd);
  child->pidfd = -1;
  child->pid = -1;
}

// Reaps the child when it has ended: 0 (ended, *exitCode set), ETIMEDOUT
// (still running) or the errno of waitpid.
int TryReap(OsChild* child, int* exitCode) {
  int status = 0;
  pid_t r;
  do {
    r = waitpid(child->pid, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return errno;
  if (r == 0) return ETIMEDOUT;
  *exitCode = ExitCodeOf(status);
  CloseChild(child);
  return 0;
}

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Blocks at most ms milliseconds (negative: without limit) or until the child
// may have ended.
void SleepOnChild(const OsChild& child, int ms) {
  if (child.pidfd >= 0) {
    pollfd pfd{child.pidfd, POLLIN, 0};
    poll(&pfd, 1, ms);  // EINTR just ends the slice early
    return;
  }
  // Without a process descriptor: short sleeps, so that an ended child is
  // noticed within 10 ms.
  int step = (ms < 0 || ms > 10) ? 10 : ms;
  timespec ts{0, static_cast<long>(step) * 1000000L};
  nanosleep(&ts, nullptr);
}

}  // namespace

int os_StartProcess(const std::string& program, const std::vector<std::string>& args,
                    const std::string& workDir, OsChild* child) {
  if (!child || program.empty()) return EINVAL;
  ReapReleased();

  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);

  int rc = 0;
  if (!workDir.empty()) rc = posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  if (rc == 0) rc = posix_spawnattr_setsigmask(&attr, &none);
  if (rc == 0) rc = posix_spawnattr_setsigdefault(&attr, &all);
  if (rc == 0) rc = posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  if (rc == 0) rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ);

  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return rc;

  child->pid = pid;
  child->pidfd = OpenPidFd(pid);
  return 0;
}

int os_WaitProcess(OsChild* child, int timeoutMs, int* exitCode) {
  if (!child || child->pid <= 0 || !exitCode) return EINVAL;
  long long deadline = timeoutMs < 0 ? -1 : NowMs() + timeoutMs;
  for (;;) {
    int rc = TryReap(child, exitCode);
    if (rc != ETIMEDOUT) return rc;
    int left = -1;
    if (deadline >= 0) {
      long long rest = deadline - NowMs();
      if (rest <= 0) return ETIMEDOUT;
      left = static_cast<int>(rest);
    }
    SleepOnChild(*child, left);
  }
}

int os_WaitProcessPumping(OsChild* child, int sliceMs, const std::function<void()>& keepAlive,
                          int* exitCode) {
  if (sliceMs <= 0) sliceMs = 1;
  for (;;) {
    int rc = os_WaitProcess(child, sliceMs, exitCode);
    if (rc != ETIMEDOUT) return rc;
    if (keepAlive) keepAlive();
  }
}

void os_ReleaseProcess(OsChild* child) {
  if (!child || child->pid <= 0) return;
  {
    std::lock_guard<std::mutex> lock(g_releasedMutex);
    g_released.push_back(child->pid);
  }
  CloseChild(child);
  ReapReleased();
}

std::vector<std::string> os_SplitCommandLine(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0, n = line.size();
  for (;;) {
    while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= n) break;
    std::string arg;
    bool quoted = false;
    while (i < n) {
      char c = line[i];
      if (!quoted && (c == ' ' || c == '\t')) break;
      if (c == '\\') {
        std::size_t slashes = 0;
        while (i < n && line[i] == '\\') {
          ++slashes;
          ++i;
        }
        if (i < n && line[i] == '"') {
          arg.append(slashes / 2, '\\');
          if (slashes % 2 == 1) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(slashes, '\\');
        }
        continue;
      }
      if (c == '"') {
        if (quoted && i + 1 < n && line[i + 1] == '"') {
          arg += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      arg += c;
      ++i;
    }
    out.push_back(std::move(arg));
  }
  return out;
}

std::vector<OsProcEntry> os_EnumProcesses(bool sameOwnerOnly) {
  ReapReleased();
  std::vector<OsProcEntry> list;
  DIR* dir = opendir("/proc");
  if (!dir) return list;
  uid_t me = geteuid();
  while (dirent* e = readdir(dir)) {
    char* end = nullptr;
    unsigned long pid = std::strtoul(e->d_name, &end, 10);
    if (pid == 0 || !end || *end != '\0') continue;
    std::string base = std::string("/proc/") + e->d_name;
    if (sameOwnerOnly) {
      struct stat st;
      if (stat(base.c_str(), &st) != 0 || st.st_uid != me) continue;
    }
    char buf[PATH_MAX];
    ssize_t len = readlink((base + "/exe").c_str(), buf, sizeof buf - 1);
    if (len <= 0) continue;
    list.push_back({static_cast<std::uint32_t>(pid), std::string(buf, static_cast<std::size_t>(len))});
  }
  closedir(dir);
  return list;
}

bool os_ProcessExists(std::uint32_t pid) {
  if (pid == 0) return false;
  ReapReleased();
  // A zombie has no executable any more; it counts as ended.
  std::string stat = "/proc/" + std::to_string(pid) + "/stat";
  int fd = open(stat.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[512];
  ssize_t len = read(fd, buf, sizeof buf - 1);
  close(fd);
  if (len <= 0) return false;
  buf[len] = '\0';
  const char* paren = std::strrchr(buf, ')');
  return !(paren && paren[1] == ' ' && (paren[2] == 'Z' || paren[2] == 'X'));
}

int os_KillProcess(std::uint32_t pid) {
  // 0 and values that turn negative as pid_t would name process groups.
  if (pid == 0 || pid > static_cast<std::uint32_t>(INT_MAX)) return EINVAL;
  if (kill(static_cast<pid_t>(pid), SIGKILL) != 0) return errno;
  return 0;
}

std::string os_CanonicalPath(const std::string& path) {
  char buf[PATH_MAX];
  if (realpath(path.c_str(), buf)) return buf;
  return path;
}

std::string os_SystemMessage(int errnum) {
  char buf[256];
  // GNU strerror_r: returns the text, which may or may not be buf.
  return strerror_r(errnum, buf, sizeof buf);
}
