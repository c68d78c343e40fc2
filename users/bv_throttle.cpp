#include "users/bv_throttle.h"

#include <algorithm>
#include <cctype>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kFirst{1000};
constexpr std::chrono::milliseconds kMost{30000};
// Names kept at most; beyond it the entry whose failure lies furthest back
// goes, so that trying many names cannot fill the memory.
constexpr std::size_t kMaxNames = 4096;
constexpr unsigned kMaxCounted = 64;

}  // namespace

bv_LogonThrottle::bv_LogonThrottle()
    : bv_LogonThrottle([] { return std::chrono::steady_clock::now(); },
                       [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); }) {}

bv_LogonThrottle::bv_LogonThrottle(Clock clock, Sleep sleep) : m_clock(std::move(clock)), m_sleep(std::move(sleep)) {}

std::chrono::milliseconds bv_LogonThrottle::Delay(unsigned failures) {
  if (failures == 0) return std::chrono::milliseconds(0);
  std::chrono::milliseconds wait = kFirst;
  for (unsigned i = 1; i < failures && wait < kMost; ++i) wait *= 2;
  return std::min(wait, kMost);
}

std::string bv_LogonThrottle::Key(const std::string& loginName) {
  std::string key = loginName;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

std::chrono::milliseconds bv_LogonThrottle::Remaining(const std::string& loginName) const {
  const auto it = m_entries.find(Key(loginName));
  if (it == m_entries.end()) return std::chrono::milliseconds(0);
  const auto due = it->second.last + Delay(it->second.failures);
  const auto now = m_clock();
  if (now >= due) return std::chrono::milliseconds(0);
  return std::chrono::ceil<std::chrono::milliseconds>(due - now);
}

void bv_LogonThrottle::WaitBefore(const std::string& loginName) {
  const std::chrono::milliseconds wait = Remaining(loginName);
  if (wait.count() > 0) m_sleep(wait);
}

void bv_LogonThrottle::Failed(const std::string& loginName) {
  const std::string key = Key(loginName);
  if (m_entries.size() >= kMaxNames && m_entries.find(key) == m_entries.end()) {
    auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
                                   [](const auto& a, const auto& b) { return a.second.last < b.second.last; });
    m_entries.erase(oldest);
  }
  Entry& e = m_entries[key];
  if (e.failures < kMaxCounted) ++e.failures;
  e.last = m_clock();
}

void bv_LogonThrottle::Use(Clock clock, Sleep sleep) {
  m_clock = std::move(clock);
  m_sleep = std::move(sleep);
  m_entries.clear();
}

void bv_LogonThrottle::Succeeded(const std::string& loginName) { m_entries.erase(Key(loginName)); }

bv_LogonThrottle& bv_Throttle() {
  static bv_LogonThrottle throttle;
  return throttle;
}
