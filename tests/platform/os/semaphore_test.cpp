#include "platform/os/os_semaphore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <new>
#include <vector>

namespace {

constexpr std::int32_t kMax = 2147483647;

// A second process that runs a body, reports one byte and keeps holding what
// it opened until the test lets it end (Finish) or kills it (Crash).
class Peer {
 public:
  explicit Peer(const std::function<char()>& body) {
    int result[2], hold[2];
    if (pipe(result) != 0 || pipe(hold) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      close(result[0]);
      close(hold[1]);
      char c = body();
      (void)!write(result[1], &c, 1);
      char dummy;
      (void)!read(hold[0], &dummy, 1);  // until the parent closes its end
      _exit(0);
    }
    close(result[1]);
    close(hold[0]);
    m_result = result[0];
    m_hold = hold[1];
  }
  ~Peer() {
    if (m_pid > 0) Crash();
  }
  char Result() {
    char c = '?';
    if (read(m_result, &c, 1) != 1) c = '!';
    return c;
  }
  void Finish() { End(false); }
  void Crash() { End(true); }

 private:
  void End(bool crash) {
    if (crash) kill(m_pid, SIGKILL);
    close(m_hold);
    close(m_result);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }
  pid_t m_pid = -1;
  int m_result = -1, m_hold = -1;
};

std::string UniqueName(const char* tag) {
  return std::string("KXTEST_") + tag + "_" + std::to_string(getpid());
}

std::int32_t CountOf(const OsSemaphore& sem) {
  std::int32_t n = -1;
  EXPECT_EQ(0, sem.Count(&n));
  return n;
}

TEST(Semaphore, TwoProcessesShareOneCount) {
  const std::string name = UniqueName("share");
  EXPECT_FALSE(OsSemaphore::Exists(name));
  OsSemaphore sem;
  bool created = false;
  ASSERT_EQ(0, sem.Open(name, kMax, kMax, &created));
  EXPECT_TRUE(created);
  EXPECT_TRUE(OsSemaphore::Exists(name));
  ASSERT_TRUE(sem.TryTake());
  EXPECT_EQ(kMax - 1, CountOf(sem));

  Peer peer([&] {
    OsSemaphore mine;
    bool made = true;
    if (mine.Open(name, 5, 5, &made) != 0 || made) return 'o';  // existing counts are kept
    if (!mine.TryTake()) return 't';
    if (CountOf(mine) != kMax - 2) return 'c';
    mine.Close();  // gives its unit back
    static OsSemaphore kept;  // held until the process ends
    if (kept.Open(name, 5, 5, &made) != 0 || made || !kept.TryTake()) return 'r';
    return 'y';
  });
  EXPECT_EQ('y', peer.Result());
  EXPECT_EQ(kMax - 2, CountOf(sem)) << "the peer's Close gave its first unit back";

  // A crashed holder gives its unit back.
  peer.Crash();
  EXPECT_EQ(kMax - 1, CountOf(sem));

  std::int32_t previous = 0;
  EXPECT_EQ(0, sem.Release(1, &previous));
  EXPECT_EQ(kMax - 1, previous);
  EXPECT_EQ(kMax, CountOf(sem));
  sem.Close();
  EXPECT_FALSE(OsSemaphore::Exists(name));
}

TEST(Semaphore, ExistsOnlyWhileSomeProcessHoldsIt) {
  const std::string name = UniqueName("life");
  Peer holder([&] {
    static OsSemaphore held;
    bool made = false;
    return held.Open(name, 2, 3, &made) == 0 && made && held.TryTake() ? 'y' : 'n';
  });
  ASSERT_EQ('y', holder.Result());
  EXPECT_TRUE(OsSemaphore::Exists(name));
  {
    OsSemaphore sem;
    bool created = true;
    ASSERT_EQ(0, sem.Open(name, 9, 9, &created));
    EXPECT_FALSE(created);
    EXPECT_EQ(1, CountOf(sem)) << "initial 2 less the holder's unit";
  }
  EXPECT_TRUE(OsSemaphore::Exists(name));

  holder.Crash();
  EXPECT_FALSE(OsSemaphore::Exists(name));

  // The next life starts with its own creator's counts.
  OsSemaphore sem;
  bool created = false;
  ASSERT_EQ(0, sem.Open(name, 9, 9, &created));
  EXPECT_TRUE(created);
  EXPECT_EQ(9, CountOf(sem));
}

TEST(Semaphore, NoUnitWhenTheCountIsZero) {
  const std::string name = UniqueName("one");
  OsSemaphore sem;
  ASSERT_EQ(0, sem.Open(name, 1, 1, nullptr));
  ASSERT_TRUE(sem.TryTake());
  EXPECT_FALSE(sem.TryTake());

  auto takeOne = [&] {
    static OsSemaphore peerSem;
    if (peerSem.Open(name, 1, 1, nullptr) != 0) return 'o';
    return peerSem.TryTake() ? 'y' : 'n';
  };
  Peer refused(takeOne);
  EXPECT_EQ('n', refused.Result());
  refused.Finish();

  std::int32_t previous = -1;
  ASSERT_EQ(0, sem.Release(1, &previous));
  EXPECT_EQ(0, previous);

  Peer taker(takeOne);
  EXPECT_EQ('y', taker.Result());
  EXPECT_FALSE(sem.TryTake());
  taker.Finish();  // ends without giving the unit back
  EXPECT_TRUE(sem.TryTake());
}

// Several processes taking and giving back units at once never hold more
// units than the count allows.
TEST(Semaphore, ConcurrentTakersNeverExceedTheCount) {
  const std::string name = UniqueName("race");
  struct Shared {
    std::atomic<int> holding;
    std::atomic<int> most;
    std::atomic<int> takes;
  };
  void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(MAP_FAILED, mem);
  Shared* shared = new (mem) Shared{{0}, {0}, {0}};
  OsSemaphore keeper;  // keeps the semaphore alive across the run
  ASSERT_EQ(0, keeper.Open(name, 2, 2, nullptr));
  std::vector<pid_t> pids;
  for (int i = 0; i < 4; ++i) {
    pid_t pid = fork();
    if (pid == 0) {
      OsSemaphore sem;
      if (sem.Open(name, 2, 2, nullptr) != 0) _exit(1);
      for (int round = 0; round < 200; ++round) {
        if (!sem.TryTake()) continue;
        int now = ++shared->holding;
        int most = shared->most.load();
        while (now > most && !shared->most.compare_exchange_weak(most, now)) {
        }
        ++shared->takes;
        --shared->holding;
        if (sem.Release(1, nullptr) != 0) _exit(2);
      }
      _exit(0);
    }
    pids.push_back(pid);
  }
  for (pid_t pid : pids) {
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_LE(shared->most.load(), 2);
  EXPECT_GT(shared->takes.load(), 0);
  EXPECT_EQ(2, CountOf(keeper));
  munmap(mem, sizeof(Shared));
}

TEST(Semaphore, BadArgumentsAndReleases) {
  const std::string name = UniqueName("args");
  OsSemaphore sem;
  EXPECT_EQ(EINVAL, sem.Open("", 1, 1, nullptr));
  EXPECT_EQ(EINVAL, sem.Open(name, 2, 1, nullptr));
  EXPECT_EQ(EINVAL, sem.Open(name, -1, 1, nullptr));
  EXPECT_EQ(EINVAL, sem.Open(name, 0, 0, nullptr));
  EXPECT_FALSE(sem.TryTake());
  EXPECT_EQ(EBADF, sem.Release(1, nullptr));

  ASSERT_EQ(0, sem.Open(name, 3, 3, nullptr));
  EXPECT_EQ(EBUSY, sem.Open(name, 3, 3, nullptr));
  EXPECT_EQ(EINVAL, sem.Release(1, nullptr)) << "holds no unit";
  ASSERT_TRUE(sem.TryTake());
  ASSERT_TRUE(sem.TryTake());
  EXPECT_EQ(EINVAL, sem.Release(3, nullptr));
  EXPECT_EQ(EINVAL, sem.Release(0, nullptr));
  std::int32_t previous = -1;
  EXPECT_EQ(0, sem.Release(2, &previous));
  EXPECT_EQ(1, previous);
  EXPECT_EQ(3, CountOf(sem));
}

TEST(Semaphore, NamesStayInsideTheFolderAndApart) {
  OsSemaphore a, b;
  const std::string base = UniqueName("esc");
  ASSERT_EQ(0, a.Open(base + "/../x", 1, 1, nullptr));
  EXPECT_FALSE(OsSemaphore::Exists(base + "%2F..%2Fx"));
  ASSERT_EQ(0, b.Open("Global\\" + base, 1, 1, nullptr));
  EXPECT_TRUE(OsSemaphore::Exists("Global\\" + base));
  EXPECT_FALSE(OsSemaphore::Exists(base));
}

}  // namespace
