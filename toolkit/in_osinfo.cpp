#include "toolkit/in_osinfo.h"

#include <sys/utsname.h>

#include <cstdio>

namespace {

// The NT version this system stands in for.
constexpr std::uint32_t LINUX_AS_MAJOR = 10;
constexpr std::uint32_t LINUX_AS_MINOR = 0;

}  // namespace

c_IN_OSInfo::c_IN_OSInfo() {
  utsname name{};
  if (uname(&name) != 0) return;
  unsigned a = 0, b = 0, c = 0;
  std::sscanf(name.release, "%u.%u.%u", &a, &b, &c);
  *this = c_IN_OSInfo(OS_PLATFORM_NT, LINUX_AS_MAJOR, LINUX_AS_MINOR, a * 10000 + b * 100 + c, String(name.release));
}

c_IN_OSInfo::c_IN_OSInfo(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor, std::uint32_t build,
                         const String& servicePack)
    : m_servicePack(servicePack) {
  if (platformId == OS_PLATFORM_NT) {
    m_platformCode = 2;
    if (major == 5 && minor == 0) m_platformCode = 6;
    if (major == 5 && minor == 1) m_platformCode = 7;
    m_major = major;
    m_minor = minor;
    m_build = build;
  } else if (platformId == OS_PLATFORM_WIN9X) {
    m_major = major;
    m_minor = minor;
    m_build = build & 0xFFFF;
    if (major == 4) m_platformCode = minor == 10 ? 4 : 5;
  } else {
    m_platformCode = 1;
  }
}

bool c_IN_OSInfo::IsNTFamily() const { return m_platformCode == 2 || m_platformCode == 6 || m_platformCode == 7; }
