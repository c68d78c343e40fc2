// The running system's version condensed into one platform code, taken
// when the object is made. On Linux the system reports itself as the NT
// family at version 10.0 (a current system: not NT 3.x, not an old system,
// processes listed the NT way); the build number and the service-pack text
// carry the kernel's release.
#pragma once

#include <cstdint>

#include "platform/tools/tl_string.h"

// Platform identifiers as the version query reports them.
constexpr std::uint32_t OS_PLATFORM_WIN9X = 1;
constexpr std::uint32_t OS_PLATFORM_NT = 2;

class c_IN_OSInfo {
 public:
  // Queries the system.
  c_IN_OSInfo();
  // Condenses a reported version (for the query and the tests).
  c_IN_OSInfo(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor, std::uint32_t build,
              const String& servicePack);
  virtual ~c_IN_OSInfo() = default;

  std::int32_t GetPlatformCode() const { return m_platformCode; }
  std::uint32_t GetMajorVersion() const { return m_major; }
  std::uint32_t GetMinorVersion() const { return m_minor; }
  std::uint32_t GetBuildNumber() const { return m_build; }
  const String& GetServicePack() const { return m_servicePack; }
  // Codes 2, 6 and 7.
  bool IsNTFamily() const;

 private:
  std::int32_t m_platformCode = 0;
  std::uint32_t m_major = 0;
  std::uint32_t m_minor = 0;
  std::uint32_t m_build = 0;
  String m_servicePack;
};
