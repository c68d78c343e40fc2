#include "toolkit/ut_listc.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_list.h"

namespace {

int g_compares = 0;

int CompareInts(const void* a, const void* b) {
  ++g_compares;
  const int x = *static_cast<const int*>(a);
  const int y = *static_cast<const int*>(b);
  return x > y ? 1 : x < y ? -1 : 0;
}

int BadCompare(const void*, const void*) { return 7; }

std::vector<int> Values(List& list) {
  std::vector<int> out;
  for (std::uint32_t i = 0; i < list.Count(); ++i) out.push_back(*static_cast<int*>(list.GetObject(i)));
  return out;
}

class UtListc : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(std::string(KX_SOURCE_DIR) + "/resources/kx_de", &error)) << error;
    ut_QuietFlag = 1;
    g_compares = 0;
  }
  void TearDown() override {
    ut_QuietFlag = 0;
    ut_OutOfMemory = 0;
  }
};

TEST_F(UtListc, InsertChecksItsArgumentsAndCopiesWhenAsked) {
  List list;
  int value = 5;
  EXPECT_EQ(ut_ListInsert(&list, &value, 0, -1, false), RC_PARAM);
  EXPECT_EQ(ut_ListInsert(nullptr, &value, sizeof value, -1, false), RC_PARAM);
  EXPECT_EQ(ut_ListInsert(&list, nullptr, sizeof value, -1, false), RC_PARAM);
  EXPECT_EQ(list.Count(), 0u);
  ASSERT_EQ(ut_ListInsert(&list, &value, sizeof value, -1, false), RC_OK);
  ASSERT_EQ(ut_ListInsert(&list, &value, sizeof value, 0, true), RC_OK);
  EXPECT_EQ(list.GetObject(1), &value);
  ASSERT_NE(list.GetObject(0), &value);
  value = 6;
  EXPECT_EQ(*static_cast<int*>(list.GetObject(0)), 5);
  // The copy is the list owner's: removing it with the free flag frees it.
  EXPECT_EQ(ut_ListRemovePtr(&list, list.GetObject(0), true), RC_OK);
  EXPECT_EQ(ut_ListRemovePtr(&list, &value, false), RC_OK);
  EXPECT_EQ(ut_ListRemovePtr(&list, &value, false), RC_OK);  // not in the list any more
  EXPECT_EQ(list.Count(), 0u);
}

// Out of memory: the insertion reports 9 and the list is unchanged, so a
// caller that frees its data on failure leaves no dangling element.
TEST_F(UtListc, OutOfMemoryInsertsNothing) {
  List list;
  int value = 1;
  ut_OutOfMemory = 1;
  EXPECT_EQ(ut_ListInsert(&list, &value, sizeof value, -1, false), RC_NOMEM);
  EXPECT_EQ(ut_ListInsert(&list, &value, sizeof value, -1, true), RC_NOMEM);
  EXPECT_EQ(list.Count(), 0u);
}

TEST_F(UtListc, DeleteFreesOnlyWithTheFlag) {
  List list;
  int a = 1, b = 2;
  ASSERT_EQ(ut_ListInsert(&list, &a, sizeof a, -1, false), RC_OK);
  ASSERT_EQ(ut_ListInsert(&list, &b, sizeof b, -1, false), RC_OK);
  EXPECT_EQ(ut_ListDelete(&list, false), RC_OK);  // frees nothing: a and b are on the stack
  EXPECT_EQ(list.Count(), 0u);
  ASSERT_EQ(ut_ListInsert(&list, &a, sizeof a, -1, true), RC_OK);
  ASSERT_EQ(ut_ListInsert(&list, &b, sizeof b, -1, true), RC_OK);
  EXPECT_EQ(ut_ListDelete(&list, true), RC_OK);  // the sanitizer checks the copies are freed
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(ut_ListDelete(nullptr, true), RC_PARAM);
}

TEST_F(UtListc, NavigationAndSeek) {
  List list;
  int v[3] = {1, 2, 3};
  for (int& x : v) ASSERT_EQ(ut_ListInsert(&list, &x, sizeof x, -1, false), RC_OK);
  EXPECT_EQ(ut_ListFirst(&list), &v[0]);
  EXPECT_EQ(ut_ListNext(&list), &v[1]);
  EXPECT_EQ(ut_ListLast(&list), &v[2]);
  EXPECT_EQ(ut_ListPrev(&list), &v[1]);
  EXPECT_EQ(ut_ListSeekPtr(&list, &v[2]), RC_OK);
  int other = 0;
  EXPECT_EQ(ut_ListSeekPtr(&list, &other), RC_FAIL);
  EXPECT_EQ(ut_ListPtrFromIdx(&list, 1), &v[1]);
  EXPECT_EQ(ut_ListPtrFromIdx(&list, 3), nullptr);
  EXPECT_EQ(ut_ListFirst(nullptr), nullptr);
}

TEST_F(UtListc, QuickSortSortsAndLeavesShortListsAlone) {
  List list;
  std::vector<int> v = {42, 7, 19, 7, 100, -3, 0, 55, 19, 8, 1};
  for (int& x : v) list.Insert(&x);
  EXPECT_EQ(ut_ListSort(&list, CompareInts), RC_OK);
  EXPECT_EQ(Values(list), (std::vector<int>{-3, 0, 1, 7, 7, 8, 19, 19, 42, 55, 100}));
  List one;
  one.Insert(&v[0]);
  g_compares = 0;
  ut_qsortList(&one, CompareInts);
  EXPECT_EQ(g_compares, 0);
  EXPECT_EQ(ut_ListSort(&list, nullptr), RC_PARAM);
}

TEST_F(UtListc, CompareResultOutsideMinusOneToOneIsReported) {
  List list;
  int a = 1, b = 2, c = 3;
  list.Insert(&a);
  list.Insert(&b);
  list.Insert(&c);
  ut_SetLastErrorText("");
  ut_qsortList(&list, BadCompare);
  EXPECT_NE(ut_GetLastErrorText().find("quicksort, compare result"), std::string::npos);
  ut_SetLastErrorText("");
  EXPECT_EQ(ut_bsearchList(&list, &a, BadCompare, BSEARCH_FIND), nullptr);
  EXPECT_NE(ut_GetLastErrorText().find("ut_bsearchList, compare result"), std::string::npos);
}

TEST_F(UtListc, BinarySearchFindsAndInsertsInPlace) {
  struct Case {
    int key;
    ut_BSearchMode mode;
    std::vector<int> after;
    bool returnsKey;
  };
  const Case cases[] = {
      {25, BSEARCH_INSERT_ALWAYS, {10, 20, 25, 30, 40}, true},
      {5, BSEARCH_INSERT_ALWAYS, {5, 10, 20, 30, 40}, true},
      {50, BSEARCH_INSERT_ALWAYS, {10, 20, 30, 40, 50}, true},
      {35, BSEARCH_INSERT_ABSENT, {10, 20, 30, 35, 40}, true},
      {15, BSEARCH_INSERT_ABSENT, {10, 15, 20, 30, 40}, true},
      {30, BSEARCH_INSERT_ABSENT, {10, 20, 30, 40}, false},
      {30, BSEARCH_FIND, {10, 20, 30, 40}, false},
      {31, BSEARCH_FIND, {10, 20, 30, 40}, false},
  };
  for (const Case& c : cases) {
    List list;
    int v[4] = {10, 20, 30, 40};
    for (int& x : v) list.Insert(&x);
    int key = c.key;
    void* result = ut_bsearchList(&list, &key, CompareInts, c.mode);
    EXPECT_EQ(Values(list), c.after) << c.key << "/" << c.mode;
    if (c.returnsKey) {
      EXPECT_EQ(result, &key) << c.key;
    } else if (c.key == 30) {
      EXPECT_EQ(result, &v[2]) << c.key;
    } else {
      EXPECT_EQ(result, nullptr) << c.key;
    }
  }
  // An equal key in mode 2 goes in front of the element it equals.
  List list;
  int v[4] = {10, 20, 30, 40};
  for (int& x : v) list.Insert(&x);
  int twenty = 20;
  ut_bsearchList(&list, &twenty, CompareInts, BSEARCH_INSERT_ALWAYS);
  EXPECT_EQ(list.GetObject(1), &twenty);
  EXPECT_EQ(list.GetObject(2), &v[1]);
}

TEST_F(UtListc, SearchOnAnEmptyListCallsNoCompare) {
  List list;
  int key = 1;
  EXPECT_EQ(ut_ListSearchBinary(&list, &key, CompareInts), nullptr);
  EXPECT_EQ(g_compares, 0);
  EXPECT_EQ(ut_bsearchList(&list, &key, CompareInts, BSEARCH_INSERT_ABSENT), &key);
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_EQ(ut_bsearchList(nullptr, &key, CompareInts, BSEARCH_FIND), nullptr);
}

}  // namespace
