// Timers: Timeout runs on the event loop when the time is up. A Timer
// fires once per Start; an AutoTimer repeats until stopped.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tools/tl_link.h"

struct ui_TimerImpl;

class Timer {
 public:
  Timer();
  virtual ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void SetTimeout(std::uint32_t milliseconds);
  std::uint32_t GetTimeout() const { return m_timeout; }
  void Start();
  void Stop();
  bool IsActive() const;

  // The link gets this timer; returns the previous one.
  Link SetTimeoutHdl(const Link& link);
  virtual void Timeout();

 protected:
  explicit Timer(bool repeat);

 private:
  std::unique_ptr<ui_TimerImpl> m_impl;
  std::uint32_t m_timeout = 0;
  Link m_timeoutHdl;
};

class AutoTimer : public Timer {
 public:
  AutoTimer() : Timer(true) {}
};
