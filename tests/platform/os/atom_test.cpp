#include "platform/os/os_atom.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

TEST(Atom, AddFindDelete) {
  const std::string name = "KXTEST_ATOM_" + std::to_string(getpid());
  EXPECT_FALSE(os_GlobalFindAtom(name));
  EXPECT_EQ(ENOENT, os_GlobalDeleteAtom(name));
  ASSERT_EQ(0, os_GlobalAddAtom(name));
  EXPECT_EQ(0, os_GlobalAddAtom(name));
  EXPECT_TRUE(os_GlobalFindAtom(name));
  EXPECT_EQ(0, os_GlobalDeleteAtom(name));  // no reference count: one delete removes it
  EXPECT_FALSE(os_GlobalFindAtom(name));
}

TEST(Atom, NamesThatCouldLeaveTheFolderAreRefused) {
  for (const char* name : {"", ".", "..", "../x", "a/b", "a b"}) {
    EXPECT_EQ(EINVAL, os_GlobalAddAtom(name)) << name;
    EXPECT_FALSE(os_GlobalFindAtom(name)) << name;
    EXPECT_EQ(EINVAL, os_GlobalDeleteAtom(name)) << name;
  }
}

}  // namespace
