// Slowing down repeated failed logons of one login name.
//
// After n failed logons in a row of a login name (compared without regard to
// case), the next attempt for it waits until Delay(n) has passed since the
// last failure: 1 s after the first, doubling per failure up to 30 s. A
// successful logon clears the name. The throttle lives in the process (the
// logon dialog's loop, the remote callers' user switch); the clock and the
// wait are injected so that tests need not sleep.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

class bv_LogonThrottle {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Sleep = std::function<void(std::chrono::milliseconds)>;

  bv_LogonThrottle();
  bv_LogonThrottle(Clock clock, Sleep sleep);

  // The wait after n failures in a row (0 for none).
  static std::chrono::milliseconds Delay(unsigned failures);

  // What is left of the name's wait now.
  std::chrono::milliseconds Remaining(const std::string& loginName) const;
  // Waits for what is left of the name's wait.
  void WaitBefore(const std::string& loginName);
  void Failed(const std::string& loginName);
  void Succeeded(const std::string& loginName);
  // Takes another clock and wait and forgets every failure.
  void Use(Clock clock, Sleep sleep);

 private:
  struct Entry {
    unsigned failures = 0;
    std::chrono::steady_clock::time_point last;
  };
  static std::string Key(const std::string& loginName);

  Clock m_clock;
  Sleep m_sleep;
  std::map<std::string, Entry> m_entries;
};

// The process's throttle.
bv_LogonThrottle& bv_Throttle();
