#include "platform/tools/tl_link.h"

#include <gtest/gtest.h>

namespace {

struct Target {
  int base = 0;
  std::int32_t Add(int* arg) { return base + (arg ? *arg : 0); }
};

std::int32_t Plain(void* object, void* arg) { return object ? -1 : *static_cast<int*>(arg) * 2; }

}  // namespace

TEST(Link, CallsMemberWithObjectAndArgument) {
  Target t{10};
  Link link = tl_MakeLink<&Target::Add>(&t);
  int five = 5;
  EXPECT_TRUE(link.IsSet());
  EXPECT_EQ(link.GetInstance(), &t);
  EXPECT_EQ(link.Call(&five), 15);
  EXPECT_EQ(link.Call(nullptr), 10);
  Link copy = link;
  EXPECT_EQ(copy, link);
  EXPECT_EQ(copy.Call(&five), 15);
}

TEST(Link, EmptyAndObjectLessLinks) {
  int three = 3;
  EXPECT_EQ(Link().Call(&three), 0);
  EXPECT_FALSE(Link().IsSet());
  EXPECT_EQ(Link(nullptr, &Plain).Call(&three), 6);
  EXPECT_EQ(tl_MakeLink<&Target::Add>(nullptr).Call(&three), 0);  // member link without object
  EXPECT_NE(Link(nullptr, &Plain), Link());
}
