// The residual-value equipment list: the conflict rule between a search row
// and the list, and the whole-table write that lands whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/sql/sql_client.h"
#include "tests/pg/kxt_db.h"
#include "valuation/kxsdan00.h"

namespace {

t_KVRRKORA Row(std::int32_t av, std::int8_t kind, std::int16_t make, const char* text = "Navigationssystem") {
  t_KVRRKORA row;
  (void)sql_KVRRKORA_Init(&row);
  row.KORA_RESTW_AV = av;
  row.KORA_FZA_MA = 1;
  row.KORA_FZA = kind;
  row.KORA_HST = make;
  std::snprintf(row.KORA_BENN, sizeof row.KORA_BENN, "%s", text);
  row.KORA_BENN_ind = 0;
  return row;
}

TEST(SdanConflict, KindAndMakeCoverage) {
  struct {
    const char* id;
    std::int8_t kE;
    std::int16_t mE;
    std::int8_t kS;
    std::int16_t mS;
    t_SdanKonflikt want;
  } const cases[] = {
      {"list_row_for_all", 0, 0, 3, 5, t_SdanKonflikt::Gedeckt},
      {"search_row_for_all", 3, 5, 0, 0, t_SdanKonflikt::Deckt},
      {"list_row_all_makes_of_kind", 3, 0, 3, 5, t_SdanKonflikt::Gedeckt},
      {"search_row_all_makes_of_kind", 3, 5, 3, 0, t_SdanKonflikt::Deckt},
      {"list_row_all_kinds_of_make", 0, 5, 3, 5, t_SdanKonflikt::Gedeckt},
      {"same", 3, 5, 3, 5, t_SdanKonflikt::Gleich},
      {"other_kind", 3, 5, 4, 5, t_SdanKonflikt::Keiner},
  };
  for (const auto& c : cases) {
    int at = 0;
    EXPECT_EQ(Kx_SdanPruefeErgebnis(Row(1003, c.kS, c.mS), {Row(1003, c.kE, c.mE)}, &at), c.want) << c.id;
    EXPECT_EQ(at, c.want == t_SdanKonflikt::Keiner ? -1 : 0) << c.id;
  }
  int at = 0;
  EXPECT_EQ(Kx_SdanPruefeErgebnis(Row(1003, 3, 5), {Row(1003, 0, 0, "Navigation Plus")}, &at),
            t_SdanKonflikt::Keiner);
  EXPECT_EQ(Kx_SdanPruefeErgebnis(Row(1003, 3, 5), {Row(1004, 0, 0)}, &at), t_SdanKonflikt::Keiner);
}

class SdanWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(kxt_OpenTestDb("kx_sdan", "cust.db", {"customer"}, &dir_, &location_, &db_, &error)) << error;
  }
  void TearDown() override { kxt_CloseTestDb(dir_, location_, {db_}); }
  std::vector<std::int32_t> Stored() {
    std::vector<t_KVRRKORA> rows;
    EXPECT_EQ(sqlc_Begin(), 0);
    EXPECT_EQ(Kx_SdanLeseKora(db_, &rows), RC_OK);
    (void)sqlc_Abort();
    std::vector<std::int32_t> out;
    for (const auto& r : rows) out.push_back(r.KORA_RESTW_AV * 100 + r.KORA_FZA * 10 + r.KORA_HST);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::filesystem::path dir_;
  std::string location_;
  std::int32_t db_ = -1;
};

TEST_F(SdanWrite, ReplacesTheWholeTableOrNothing) {
  ASSERT_EQ(Kx_SdanSchreibeKora(db_, {Row(1003, 0, 0), Row(1005, 1, 2), Row(1009, 2, 0)}), RC_OK);
  const std::vector<std::int32_t> before{100300, 100512, 100920};
  EXPECT_EQ(Stored(), before);
  // The third insert of the new list fails (same key twice): nothing of the
  // new list stays and the old rows are back.
  EXPECT_NE(Kx_SdanSchreibeKora(db_, {Row(1004, 0, 0), Row(1006, 0, 0), Row(1006, 0, 0)}), RC_OK);
  EXPECT_EQ(Stored(), before);
  ASSERT_EQ(Kx_SdanSchreibeKora(db_, {}), RC_OK);
  EXPECT_TRUE(Stored().empty());
}

}  // namespace
