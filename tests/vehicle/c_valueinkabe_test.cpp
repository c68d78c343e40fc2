// Case values in the remarks rows of a case tree: text forms, tokens and
// the holders' load, store and remove.
#include "vehicle/c_valueinkabe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casestore/gz_alloc.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkakt.h"
#include "users/cv2_user.h"

namespace {

class KabeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    bv_SetText(tree_->pData->KAKT_AZ, "K9");
  }
  void TearDown() override { gz_AZDelAZMemNode(tree_, 0); }
  void Row(std::int16_t number, const char* text) {
    t_KVRRKABE row;
    (void)sql_KVRRKABE_Init(&row);
    row.KABE_LNR = number;
    bv_SetText(row.KABE_BEM, text);
    ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKABE, &row), nullptr);
  }
  int Rows() const {
    int n = 0;
    for (const t_NdKVRRTab* node = tree_->pHeads[GZ_KVRRKABE]; node; node = node->pNext) ++n;
    return n;
  }
  std::string Text(std::int16_t number) {
    String text;
    (void)c_KABEContainer(number).GetText(tree_, &text);
    return text.Std();
  }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(KabeTest, TextFormsReadAsTheirValues) {
  struct Case {
    const char* text;
    RC doubleRc;
    double doubleValue;
    RC longRc;
    std::int32_t longValue;
    bool boolValue;
  };
  const std::vector<Case> cases = {
      {"1.234,5", RC_OK, 1234.5, RC_OK, 1, false},
      {"21,500000", RC_OK, 21.5, RC_OK, 21, false},
      {"-17", RC_OK, -17, RC_OK, -17, false},
      {"abc", RC_OK, 0, RC_OK, 0, false},
      {"J", RC_OK, 0, RC_OK, 0, true},
      {"N", RC_OK, 0, RC_OK, 0, false},
      {"", RC_FAIL, 0, RC_FAIL, 99, false},
  };
  for (const Case& c : cases) {
    gz_AZDelList(tree_, GZ_KVRRKABE, 0);
    Row(5, c.text);
    double d = -1;
    EXPECT_EQ(c_KABEDoubleContainer(5).GetDouble(tree_, &d), c.doubleRc) << c.text;
    EXPECT_DOUBLE_EQ(d, c.doubleValue) << c.text;
    std::int32_t l = 99;
    EXPECT_EQ(c_KABELongContainer(5).GetLong(tree_, &l), c.longRc) << c.text;
    EXPECT_EQ(l, c.longValue) << c.text;
    bool b = false;
    (void)c_KABEBoolContainer(5).GetBool(tree_, &b);
    EXPECT_EQ(b, c.boolValue) << c.text;
  }
}

TEST_F(KabeTest, TokensReplaceOnlyTheirPlace) {
  struct Case {
    const char* before;  // null: no row
    const char* after;
  };
  for (const Case& c : std::vector<Case>{{nullptr, "||KM"}, {"a", "a||KM"}, {"a|b|c|d", "a|b|KM|d"}}) {
    gz_AZDelList(tree_, GZ_KVRRKABE, 0);
    if (c.before != nullptr) Row(16, c.before);
    const c_KABETokenInContainer third(16, 3, '|');
    ASSERT_EQ(third.SetToken(tree_, String("KM")), RC_OK);
    EXPECT_EQ(Text(16), c.after);
    String token;
    EXPECT_EQ(third.GetToken(tree_, &token), RC_OK);
    EXPECT_EQ(token.Std(), "KM");
  }
  // Token 32 of a text with 31 tokens: the default stays.
  gz_AZDelList(tree_, GZ_KVRRKABE, 0);
  Row(57, std::string(30, '|').c_str());
  const c_KabeToken32 withDefault(tree_, 57, String("MI"));
  EXPECT_EQ(withDefault.Get().Std(), "MI");
  EXPECT_TRUE(withDefault.IsLoaded());  // a non-empty default counts
  const c_KabeToken32 withoutDefault(tree_, 57, String());
  EXPECT_FALSE(withoutDefault.IsLoaded());
}

TEST_F(KabeTest, HoldersLoadStoreAndRemove) {
  c_KabeLong value(tree_, 60, -2147483647);
  EXPECT_FALSE(value.IsLoaded());
  EXPECT_FALSE(value.IsSet());
  value.Set(1500);
  EXPECT_EQ(Rows(), 0);  // memory only
  ASSERT_EQ(value.Store(), RC_OK);
  EXPECT_TRUE(value.IsLoaded());
  EXPECT_EQ(Text(60), "1500");
  EXPECT_STREQ(gz_Row<t_KVRRKABE>(tree_->pHeads[GZ_KVRRKABE])->KABE_AZ, "K9");

  Row(60, "7");  // a second row with the number: the first one is used
  EXPECT_EQ(value.Remove(), RC_FAIL);
  EXPECT_EQ(value.Get(), 7);
  EXPECT_EQ(value.Remove(), RC_OK);
  EXPECT_EQ(value.Get(), -2147483647);

  c_ValueInKabeBem amount(tree_, 53);
  EXPECT_FALSE(amount.IsSet());
  amount.Set(21.5);
  EXPECT_TRUE(amount.IsSet());
  ASSERT_EQ(amount.Store(), RC_OK);
  EXPECT_DOUBLE_EQ(amount.Get(), 21.5);
  EXPECT_TRUE(amount.IsLoaded());
  EXPECT_EQ(amount.Remove(), RC_OK);
  EXPECT_FALSE(amount.IsSet());

  c_KabeBool flag(tree_, 61, false);
  flag.Set(true);
  ASSERT_EQ(flag.Store(), RC_OK);
  EXPECT_EQ(Text(61), "J");
  EXPECT_TRUE(flag.IsSet());
}

}  // namespace
