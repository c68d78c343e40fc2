// The maker's option codes of equipment numbers: rows of the sub type, the
// main type and the make in their order, later periods and other types
// left out; refused arguments change nothing.
#include "vehicle/vin_prcodes.h"

#include <gtest/gtest.h>

#include "tables/kvrrhhac.h"
#include "tests/casestore/kxg_testdb.h"
#include "users/cv2_user.h"

namespace {

class PrCodesTest : public KxgDbTest {
 protected:
  void SetUp() override {
    KxgDbTest::SetUp();
    Row(100, 10, 20, 3000, "P100a");
    Row(100, 10, 0, 2000, "P100b");
    Row(100, 0, 0, 1000, "P100c");
    Row(100, 10, 20, 5000, "later");
    Row(200, 11, 0, 1000, "other main type");
    Row(300, 10, 20, 1000, " ");
    Row(0, 0, 0, 1000, "ALL");
  }
  void Row(std::int32_t av, std::int16_t ht, std::int16_t ut, std::int16_t from, const char* code) {
    t_KVRRHHAC row;
    (void)sql_KVRRHHAC_Init(&row);
    row.HHAC_FZA = 1;
    row.HHAC_HST = 7;
    row.HHAC_AV = av;
    row.HHAC_HT = ht;
    row.HHAC_UT = ut;
    row.HHAC_BZ_VON = from;
    bv_SetText(row.HHAC_AV_CODE, code);
    ASSERT_EQ(sql_KVRRHHAC_Insert(db_, &row), RC_OK);
  }
};

TEST_F(PrCodesTest, CodesOfTheTypeInTheirOrder) {
  std::string codes = "old";
  ASSERT_EQ(GetPRCodes(1, 7, 10, 20, 4000, "100, 200,300", &codes, false), RC_OK);
  EXPECT_EQ(codes, "ALL,P100a,P100b,P100c");
  ASSERT_EQ(GetPRCodes(1, 7, 10, 20, 4000, "7", &codes, false), RC_OK);
  EXPECT_EQ(codes, "ALL");
  ASSERT_EQ(GetPRCodes(1, 7, 10, 21, 1500, "100", &codes, false), RC_OK);
  EXPECT_EQ(codes, "ALL,P100c");
}

TEST_F(PrCodesTest, RefusedArgumentsChangeNothing) {
  const struct {
    const char* name;
    std::int16_t period;
    const char* numbers;
  } cases[] = {
      {"period 0", 0, "100"},
      {"no numbers", 4000, ""},
      {"not a number list", 4000, "100) or (1=1"},
      {"a trailing comma", 4000, "100,"},
  };
  for (const auto& c : cases) {
    std::string codes = "unchanged";
    EXPECT_EQ(GetPRCodes(1, 7, 10, 20, c.period, c.numbers, &codes, false), RC_PARAM) << c.name;
    EXPECT_EQ(codes, "unchanged") << c.name;
  }
  EXPECT_EQ(GetPRCodes(1, 7, 10, 20, 4000, "100", nullptr, false), RC_PARAM);
}

}  // namespace
