// The column copier: NULL in the row never overwrites the case, the case's
// indicator follows the row's, no row copies nothing.
#include "vehicle/c_rowtoazcopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/kvrrmsut.h"
#include "users/cv2_user.h"

namespace {

TEST(RowToAzCopy, NullRulesForTextsAndNumbers) {
  t_KVRRMSUT row;
  (void)sql_KVRRMSUT_Init(&row);
  bv_SetText(row.MSUT_BENN, "Golf");
  struct Case {
    const char* id;
    bool bound;
    std::int16_t sourceInd;
    const char* text;     // the case's text afterwards
    std::int16_t number;  // the case's number afterwards
    std::int16_t targetInd;
  };
  for (const Case& c : std::vector<Case>{{"value", true, 0, "Golf", 77, 0},
                                         {"NULL in the row keeps the case's value", true, -1, "old", 5, -1},
                                         {"no row copies nothing", false, 0, "old", 5, -1}}) {
    c_RowToAzCopy<t_KVRRMSUT> copy;
    copy.SetRow(c.bound ? &row : nullptr);
    char target[11] = "old";
    std::int16_t textInd = 0;
    copy.CopyTextInd(target, &textInd, 10, row.MSUT_BENN, c.sourceInd);
    EXPECT_STREQ(target, c.text) << c.id;
    EXPECT_EQ(textInd, c.targetInd) << c.id;
    std::int16_t number = 5;
    std::int16_t numberInd = 0;
    copy.CopyShortInd(&number, &numberInd, 77, c.sourceInd);
    EXPECT_EQ(number, c.number) << c.id;
    EXPECT_EQ(numberInd, c.targetInd) << c.id;
    double amount = 1.5;
    std::int16_t amountInd = 0;
    copy.CopyDoubleInd(&amount, &amountInd, 9.25, c.sourceInd);
    EXPECT_EQ(amount, c.targetInd == 0 ? 9.25 : 1.5) << c.id;
    EXPECT_EQ(amountInd, c.targetInd) << c.id;
  }
}

TEST(RowToAzCopy, TextOfTheFullLengthIsCopiedWholeAndTerminated) {
  t_KVRRMSUT row;
  (void)sql_KVRRMSUT_Init(&row);
  c_RowToAzCopy<t_KVRRMSUT> copy;
  copy.SetRow(&row);
  for (const std::string source : {"ABCDEFGHIJ", "ABCDEFGHIJKLMN", "AB"}) {
    char target[11];
    std::memset(target, 'x', sizeof target);
    copy.CopyText(target, 10, source.c_str(), 0);
    EXPECT_EQ(std::string(target), source.substr(0, 10)) << source;
    EXPECT_EQ(target[10], '\0') << source;
  }
}

}  // namespace
