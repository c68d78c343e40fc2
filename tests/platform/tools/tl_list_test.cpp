#include "platform/tools/tl_list.h"

#include <gtest/gtest.h>

namespace {

int v[5] = {0, 1, 2, 3, 4};

// The list's entries as the indexes of v.
std::string Content(const List& list) {
  std::string s;
  for (std::uint32_t i = 0; i < list.Count(); ++i) s += static_cast<char>('0' + (static_cast<int*>(list.GetObject(i)) - v));
  return s;
}

}  // namespace

TEST(List, InsertAtPositionsAndWalk) {
  List list(1024, 16, 16);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.GetCurObject(), nullptr);
  list.Insert(&v[1]);
  list.Insert(&v[3], LIST_APPEND);
  list.Insert(&v[0], 0);
  list.Insert(&v[2], 2);
  list.Insert(&v[4], 1000);
  EXPECT_EQ(Content(list), "01234");
  EXPECT_EQ(list.GetCurObject(), &v[4]);  // the inserted entry is current

  std::string walk;
  for (void* p = list.First(); p; p = list.Next()) walk += static_cast<char>('0' + (static_cast<int*>(p) - v));
  EXPECT_EQ(walk, "01234");
  EXPECT_EQ(list.GetCurObject(), &v[4]);  // Next past the end stays on the last entry
  walk.clear();
  for (void* p = list.Last(); p; p = list.Prev()) walk += static_cast<char>('0' + (static_cast<int*>(p) - v));
  EXPECT_EQ(walk, "43210");
  EXPECT_EQ(list.Seek(2), &v[2]);
  EXPECT_EQ(list.GetCurPos(), 2u);
  EXPECT_EQ(list.Seek(5), nullptr);
  EXPECT_EQ(list.GetPos(&v[3]), 3u);
  EXPECT_EQ(list.GetPos(nullptr), LIST_ENTRY_NOTFOUND);
  EXPECT_EQ(list.GetObject(5), nullptr);
}

TEST(List, RemoveKeepsCurrentPositionSensible) {
  List list;
  for (int& x : v) list.Insert(&x);
  list.Seek(2);
  EXPECT_EQ(list.Remove(), &v[2]);
  EXPECT_EQ(list.GetCurObject(), &v[3]);  // the one behind moves up
  EXPECT_EQ(list.Remove(0u), &v[0]);
  EXPECT_EQ(list.GetCurObject(), &v[3]);  // still the same entry
  list.Last();
  EXPECT_EQ(list.Remove(), &v[4]);
  EXPECT_EQ(list.GetCurObject(), &v[3]);  // the new last one
  EXPECT_EQ(list.RemoveObject(&v[1]), &v[1]);
  EXPECT_EQ(list.RemoveObject(&v[1]), nullptr);
  EXPECT_EQ(Content(list), "3");
  EXPECT_EQ(list.Remove(7u), nullptr);
  EXPECT_EQ(list.Remove(), &v[3]);
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.GetCurObject(), nullptr);
  EXPECT_EQ(list.Remove(), nullptr);
  EXPECT_EQ(list.Prev(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
}

TEST(List, ReplaceClearAndTypedList) {
  PtrList<int> list(1024, 16, 16);
  list.Insert(&v[0]);
  list.Insert(&v[1]);
  EXPECT_EQ(list.Replace(&v[4], 1), &v[1]);
  EXPECT_EQ(list.Replace(&v[4], 2), nullptr);
  int* first = list.First();
  EXPECT_EQ(first, &v[0]);
  EXPECT_EQ(list.Next(), &v[4]);
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.First(), nullptr);
}
