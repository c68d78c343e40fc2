// The salesman commission: the rule's fallback order, the bases, the parts
// with their minimum, and stored commission rows.
#include <cstdio>
#include <tuple>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_lists.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkavp.h"
#include "tables/kvrrkffz.h"
#include "tables/kvrrkfvp.h"
#include "tables/tab_schema.h"
#include "tests/pg/kxt_db.h"
#include "valuation/c_calcprov.h"

namespace {

t_KVRRKFVP Rule(std::int16_t verk, int art, int klasse, double vkPct) {
  t_KVRRKFVP r;
  (void)sql_KVRRKFVP_Init(&r);
  r.KFVP_VERK = verk;
  r.KFVP_FZA_MA = static_cast<std::int8_t>(art);
  r.KFVP_LNR_FKL = static_cast<std::int8_t>(klasse);
  r.KFVP_PROV_VK_PR = vkPct;
  r.KFVP_KZ_VK_PR = 1;
  return r;
}

TEST(CalcProv, PartsAndMinimum) {
  struct Case {
    const char* id;
    t_ProvisionsBasen basen;
    double vkPct, b1Pct;  // percent on the sale price and on gross yield 1
    int minKind, minBase;
    double minValue;  // fixed amount, or the percent of the chosen base
    double expected;
  };
  const Case cases[] = {
      {"1 % of 10,000 and 10 % of 1,500", {10000, 1500, 0, 0}, 1, 10, 0, 0, 0, 250},
      {"a fixed minimum above the parts", {10000, 1500, 0, 0}, 1, 10, 0, 0, 300, 300},
      {"negative yield gives nothing", {10000, -500, 0, 0}, 0, 10, 0, 0, 0, 0},
      {"minimum on a negative yield is 0", {10000, -500, 0, 0}, 0, 10, 1, 1, 50, 0},
      {"minimum as 5 % of the sale price", {10000, 1500, 0, 0}, 0, 10, 1, 0, 5, 500},
      {"unknown base of the minimum", {10000, 1500, 0, 0}, 0, 10, 1, 7, 5, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    t_KVRRKFVP rule = Rule(0, 0, 0, c.vkPct);
    rule.KFVP_KZ_VK_PR = c.vkPct != 0 ? 1 : 0;
    rule.KFVP_PROV_B1_PR = c.b1Pct;
    rule.KFVP_KZ_B1_PR = 1;
    rule.KFVP_KZ_MI_PROV = static_cast<std::int8_t>(c.minKind);
    rule.KFVP_KZ_MI_PR_A = static_cast<std::int8_t>(c.minBase);
    if (c.minKind == 1) rule.KFVP_MI_PROV_PR = c.minValue;
    else rule.KFVP_MI_PROV = c.minValue;
    t_KVRRKAVP row;
    (void)sql_KVRRKAVP_Init(&row);
    EXPECT_DOUBLE_EQ(BerechneProvision(c.basen, rule, &row), c.expected);
    EXPECT_DOUBLE_EQ(BetragKAVP(row), c.expected);
  }
  EXPECT_DOUBLE_EQ(ProzentAnteil(0, 5), 0);
  EXPECT_DOUBLE_EQ(ProzentAnteil(200, 5), 2.5);
}

TEST(CalcProv, StoredRowsCountTheirLargerFigure) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_PARTS_ALL, 1), RC_OK);
  for (double minimum : {200.0, 120.0}) {
    t_KVRRKAVP row;
    (void)sql_KVRRKAVP_Init(&row);
    row.KAVP_PROV_VK = 100;
    row.KAVP_PROV_B1 = 50;
    row.KAVP_MI_PROV = minimum;
    ASSERT_NE(gz_AZAppend(tree, GZ_KVRRKAVP, &row), nullptr);
  }
  EXPECT_DOUBLE_EQ(SummeKAVP(tree), 200 + 150);
  gz_AZDelAZMemNode(tree, 0);
}

class CalcProvDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ut_QuietFlag = 1;
    std::string error;
    ASSERT_TRUE(kxt_OpenTestDb("kx_prov", "kdb.db", {"customer"}, &dir_, &location_, &db_, &error)) << error;
    cv2_lDbIdDisk = db_;
    t_KVRRKAFH kafh;
    (void)sql_KVRRKAFH_Init(&kafh);
    std::snprintf(kafh.KAFH_AZ, sizeof kafh.KAFH_AZ, "%s", "A-1");
    kafh.KAFH_FZA_MA_2 = 1;
    ASSERT_EQ(sql_KVRRKAFH_Insert(db_, &kafh), RC_OK) << sqlc_GetStatus()->message;
  }
  void TearDown() override {
    cv2_lDbIdDisk = -1;
    kxt_CloseTestDb(dir_, location_, {db_});
  }
  void Insert(const t_KVRRKFVP& r) {
    t_KVRRKFVP copy = r;
    ASSERT_EQ(sql_KVRRKFVP_Insert(db_, &copy), RC_OK) << sqlc_GetStatus()->message;
  }

  std::filesystem::path dir_;
  std::string location_;
  std::int32_t db_ = -1;
};

TEST_F(CalcProvDbTest, RuleFallbackOrder) {
  for (const auto& [art, tokl, klasse] : {std::tuple{1, " ", 3}, std::tuple{6, "a", 4}, std::tuple{6, " ", 5}}) {
    t_KVRRKFFZ band;
    (void)sql_KVRRKFFZ_Init(&band);
    band.KFFZ_FZA_MA = static_cast<std::int8_t>(art);
    band.KFFZ_LNR_FKL = static_cast<std::int8_t>(klasse);
    band.KFFZ_OBE_LIMIT = 20000;
    band.KFFZ_TOKL[0] = tokl[0];
    ASSERT_EQ(sql_KVRRKFFZ_Insert(db_, &band), RC_OK) << sqlc_GetStatus()->message;
  }
  c_kxgKVRRKFFZ_List classes;
  EXPECT_EQ(GetFahrzeugklasse(classes, 10000, 1), 3);
  EXPECT_EQ(GetFahrzeugklasse(classes, 10000, 6), 4);  // kind 6 by tonnage class "a"
  EXPECT_EQ(GetFahrzeugklasse(classes, 30000, 1), 0);
  t_KVRRKFVP rule;
  EXPECT_FALSE(GetKfvp(classes, "A-1", 10000, 7, &rule));
  EXPECT_EQ(rule.KFVP_KZ_VK_PR, 0);
  Insert(Rule(0, 0, 0, 1));
  ASSERT_TRUE(GetKfvp(classes, "A-1", 10000, 7, &rule));
  EXPECT_DOUBLE_EQ(rule.KFVP_PROV_VK_PR, 1);
  Insert(Rule(7, 0, 0, 2));
  ASSERT_TRUE(GetKfvp(classes, "A-1", 10000, 7, &rule));
  EXPECT_DOUBLE_EQ(rule.KFVP_PROV_VK_PR, 2);
  Insert(Rule(7, 1, 0, 3));
  ASSERT_TRUE(GetKfvp(classes, "A-1", 10000, 7, &rule));
  EXPECT_DOUBLE_EQ(rule.KFVP_PROV_VK_PR, 3);
  Insert(Rule(7, 1, 3, 4));
  ASSERT_TRUE(GetKfvp(classes, "A-1", 10000, 7, &rule));
  EXPECT_DOUBLE_EQ(rule.KFVP_PROV_VK_PR, 4);
  // Seller 0 tries its kind and class, then the general rule only.
  ASSERT_TRUE(GetKfvp(classes, "A-1", 10000, 0, &rule));
  EXPECT_DOUBLE_EQ(rule.KFVP_PROV_VK_PR, 1);
  EXPECT_EQ(c_CalcProv::cGetFzgArt("NONE"), 0);
}

}  // namespace
