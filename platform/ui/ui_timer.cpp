#include "platform/ui/ui_timer.h"

#include <QTimer>

struct ui_TimerImpl {
  QTimer timer;
};

Timer::Timer() : Timer(false) {}

Timer::Timer(bool repeat) : m_impl(std::make_unique<ui_TimerImpl>()) {
  m_impl->timer.setSingleShot(!repeat);
  QObject::connect(&m_impl->timer, &QTimer::timeout, [this] { Timeout(); });
}

Timer::~Timer() = default;

void Timer::SetTimeout(std::uint32_t milliseconds) {
  m_timeout = milliseconds;
  if (m_impl->timer.isActive()) m_impl->timer.start(static_cast<int>(m_timeout));
}

void Timer::Start() { m_impl->timer.start(static_cast<int>(m_timeout)); }
void Timer::Stop() { m_impl->timer.stop(); }
bool Timer::IsActive() const { return m_impl->timer.isActive(); }

Link Timer::SetTimeoutHdl(const Link& link) {
  Link previous = m_timeoutHdl;
  m_timeoutHdl = link;
  return previous;
}

void Timer::Timeout() { m_timeoutHdl.Call(this); }
