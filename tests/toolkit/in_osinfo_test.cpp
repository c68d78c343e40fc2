#include "toolkit/in_osinfo.h"

#include <gtest/gtest.h>

namespace {

TEST(InOsInfo, VersionsCondenseToPlatformCodes) {
  struct Case {
    const char* id;
    std::uint32_t platform, major, minor, build;
    std::int32_t code;
    bool nt;
    std::uint32_t buildAfter;
  };
  const Case cases[] = {
      {"98", OS_PLATFORM_WIN9X, 4, 10, 0x040A07CE, 4, false, 0x07CE},
      {"95", OS_PLATFORM_WIN9X, 4, 0, 950, 5, false, 950},
      {"Me", OS_PLATFORM_WIN9X, 4, 90, 3000, 5, false, 3000},
      {"9x 5", OS_PLATFORM_WIN9X, 5, 0, 1, 0, false, 1},
      {"2000", OS_PLATFORM_NT, 5, 0, 2195, 6, true, 2195},
      {"XP", OS_PLATFORM_NT, 5, 1, 2600, 7, true, 2600},
      {"2003", OS_PLATFORM_NT, 5, 2, 3790, 2, true, 3790},
      {"NT 3.51", OS_PLATFORM_NT, 3, 51, 1057, 2, true, 1057},
      {"other", 3, 1, 1, 1, 1, false, 0},
  };
  for (const Case& c : cases) {
    c_IN_OSInfo info(c.platform, c.major, c.minor, c.build, "SP");
    EXPECT_EQ(info.GetPlatformCode(), c.code) << c.id;
    EXPECT_EQ(info.IsNTFamily(), c.nt) << c.id;
    EXPECT_EQ(info.GetBuildNumber(), c.buildAfter) << c.id;
  }
}

// Linux stands in for a current NT system: not NT 3.x, not an old system.
TEST(InOsInfo, LinuxReportsACurrentNtSystem) {
  c_IN_OSInfo info;
  EXPECT_EQ(info.GetPlatformCode(), 2);
  EXPECT_TRUE(info.IsNTFamily());
  EXPECT_EQ(info.GetMajorVersion(), 10u);
  EXPECT_FALSE(info.GetServicePack().IsEmpty());
}

}  // namespace
