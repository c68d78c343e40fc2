#include "platform/os/os_volume.h"

#include <gtest/gtest.h>

namespace {

TEST(Volume, RootIsTheLongestMountPointAboveThePath) {
  struct Case {
    const char* path;
    const char* root;
  } cases[] = {
      {"/proc/sys/kernel", "/proc"},
      {"/proc", "/proc"},
      {"/proc/", "/proc"},
      {"/proc/../proc/self/../x", "/proc"},
      {"/procfoo/bar", "/"},  // a mount point counts only as a whole folder
      {"/", "/"},
      {"relative/path", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(os_VolumeRoot(c.path), c.root) << c.path;
}

}  // namespace
