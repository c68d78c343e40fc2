#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/os/os_registry.h"

namespace fs = std::filesystem;

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kx_reg_XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    ::setenv("KX_WINDIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("KX_WINDIR");
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(RegistryTest, WritesAndReadsTheDefaultValue) {
  EXPECT_EQ(os_RegistryStorePath(), (dir_ / "registry.ini").string());
  OsRegKey key;
  EXPECT_EQ(os_RegOpenKey(OsRegRoot::ClassesRoot, "CorvaneII\\WorkStationId", &key), ENOENT);
  ASSERT_EQ(os_RegSetValue(OsRegRoot::ClassesRoot, "CorvaneII\\WorkStationId", nullptr, "12"), 0);
  ASSERT_EQ(os_RegOpenKey(OsRegRoot::ClassesRoot, "corvaneii\\workstationid", &key), 0);
  std::string value;
  EXPECT_EQ(os_RegQueryValue(key, "", &value, 100), 0);
  EXPECT_EQ(value, "12");
  EXPECT_EQ(os_RegQueryValue(key, "Other", &value, 100), ENODATA);
  EXPECT_EQ(os_RegQueryValue(key, nullptr, &value, 2), EOVERFLOW);
  // Another root is another key.
  EXPECT_EQ(os_RegOpenKey(OsRegRoot::LocalMachine, "CorvaneII\\WorkStationId", &key), ENOENT);

  struct stat st {};
  ASSERT_EQ(::stat(os_RegistryStorePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0022, 0u);
}

}  // namespace
