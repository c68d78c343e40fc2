// The equipment key list and the special make groups.
#include "vehicle/fzkeys.h"

#include <gtest/gtest.h>

namespace {

TEST(AVKeyList, StopsAtZeroAndDropsRepeats) {
  const c_AVKeyList list{5, 7, 5, 0, 9};
  EXPECT_EQ(list.ToText(), "5,7");
  EXPECT_TRUE(list.Contains(7));
  EXPECT_FALSE(list.Contains(9));
  EXPECT_EQ(list.First(), 5);
  EXPECT_EQ(c_AVKeyList{}.First(), 0);
  EXPECT_EQ(c_AVKeyList{}.ToText(), "");
  c_AVKeyList wide{0x12345};
  EXPECT_EQ(wide.First(), 0x2345);
}

TEST(AVKeyList, SpecialMakeGroups) {
  struct Case {
    std::int16_t make, group;
  };
  for (const Case& c : {Case{720, 1072}, Case{194, 1072}, Case{550, 1073}, Case{551, 0}, Case{0, 0}}) {
    EXPECT_EQ(Kx_HstSonderGruppe(c.make), c.group) << c.make;
    EXPECT_EQ(Kx_IstHstSonderGruppe(c.make), c.group != 0) << c.make;
  }
}

}  // namespace
