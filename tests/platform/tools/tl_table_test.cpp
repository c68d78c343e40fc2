#include "platform/tools/tl_table.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Table, KeyedEntriesInKeyOrder) {
  int a = 1, b = 2, c = 3;
  Table table(16, 16);
  EXPECT_EQ(table.GetCurKey(), TABLE_ENTRY_NOTFOUND);
  EXPECT_EQ(table.First(), nullptr);
  EXPECT_TRUE(table.Insert(30, &c));
  EXPECT_TRUE(table.Insert(10, &a));
  EXPECT_TRUE(table.Insert(20, &b));
  EXPECT_FALSE(table.Insert(20, &a));  // a key is there once
  EXPECT_EQ(table.Get(20), &b);
  EXPECT_EQ(table.Get(25), nullptr);
  EXPECT_TRUE(table.IsKeyValid(10));
  EXPECT_FALSE(table.IsKeyValid(11));

  std::vector<std::uint32_t> keys;
  for (void* p = table.First(); p; p = table.Next()) keys.push_back(table.GetCurKey());
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{10, 20, 30}));

  table.First();
  EXPECT_EQ(table.Remove(10), &a);
  EXPECT_EQ(table.GetCurKey(), 20u);  // the next entry moves up
  EXPECT_EQ(table.Remove(10), nullptr);
  table.Next();
  EXPECT_EQ(table.Remove(30), &c);
  EXPECT_EQ(table.GetCurKey(), 20u);
  EXPECT_EQ(table.Count(), 1u);
  table.Clear();
  EXPECT_EQ(table.GetCurObject(), nullptr);
  EXPECT_EQ(table.GetCurKey(), TABLE_ENTRY_NOTFOUND);
}
