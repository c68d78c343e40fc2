// A test program that ctest runs as shards (GTEST_TOTAL_SHARDS and
// GTEST_SHARD_INDEX) may start copies of itself to play another workstation
// or a process to kill. Those children run the one test their filter names,
// not a share of it: the shard settings are dropped once this program has
// chosen its own share, before any test runs.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ChildrenRunUnsharded : public testing::Environment {
 public:
  void SetUp() override {
    ::unsetenv("GTEST_TOTAL_SHARDS");
    ::unsetenv("GTEST_SHARD_INDEX");
  }
};

[[maybe_unused]] testing::Environment* const kChildrenRunUnsharded =
    testing::AddGlobalTestEnvironment(new ChildrenRunUnsharded);

}  // namespace
