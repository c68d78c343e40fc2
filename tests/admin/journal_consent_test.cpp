// The journal's order and the keeper consent on in-memory case trees.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "casestore/gz_alloc.h"
#include "casestore/kxg_fields.h"
#include "tables/kvrrkaha.h"
#include "tests/casestore/gz_testdb.h"
#include "valuation/c_kunde.h"
#include "valuation/kxbjo01.h"
#include "valuation/kxkus01.h"
#include "valuation/kxhal02.h"

namespace {

Ut_BJO_Struktur Line(const char* az, const char* price, const char* ready) {
  Ut_BJO_Struktur l;
  l.text[BJO_AZ - BJO_ZIEL] = az;
  l.text[BJO_PREIS - BJO_ZIEL] = price;
  l.text[BJO_BEREIT - BJO_ZIEL] = ready;
  return l;
}

std::string Order(const std::vector<Ut_BJO_Struktur>& lines) {
  std::string out;
  for (const Ut_BJO_Struktur& l : lines) out += l.Get(BJO_AZ) + " ";
  return out;
}

TEST(Journal, NumbersAsNumbersDatesAsDatesMissingValuesLast) {
  const std::vector<Ut_BJO_Struktur> lines = {Line("A", "9999", "02.01.2025"), Line("B", "10000", ""),
                                              Line("C", "", "31.12.2024"), Line("D", "950", "01.02.2024")};
  const struct {
    std::uint16_t column;
    bool descending;
    const char* order;
  } cases[] = {{BJO_PREIS, false, "D A B C "},
               {BJO_PREIS, true, "B A D C "},
               {BJO_BEREIT, false, "D C A B "},
               {BJO_BEREIT, true, "A C D B "},
               {BJO_AZ, true, "D C B A "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + (c.descending ? " desc" : " asc"));
    std::vector<Ut_BJO_Struktur> sorted = lines;
    Kx_BjoSortieren(sorted, c.column, c.descending);
    EXPECT_EQ(Order(sorted), c.order);
  }
}

class ConsentTest : public CaseStoreTest {};

TEST_F(ConsentTest, OpeningAndCancelChangeNothingSaveWritesTheMask) {
  t_NdKVRRKAKT* tree = gz_test::FullTree("D1", 4);
  t_KVRRKAHA* keeper = gz_Row<t_KVRRKAHA>(tree->pHeads[GZ_KVRRKAHA]);
  keeper->KAHA_DATUM_DSE_ind = -1;  // no declaration yet
  std::strcpy(keeper->KAHA_ST, "1");
  const std::string before = gz_test::TreeText(tree);
  const char kind = keeper->KAHA_ST[0];
  c_DLG_HAL02 dialog(tree, kind);
  const t_KxDseMaske shown = dialog.Kx_LeseMaske();
  EXPECT_FALSE(shown.hasDatum);
  EXPECT_EQ(shown.zustimmung[0], t_KxZustimmung::NICHT_ANGEGEBEN);
  EXPECT_EQ(gz_test::TreeText(tree), before);  // Cancel: nothing written

  const std::string third(keeper->KAHA_KZ_DSE_N_3);
  t_KxDseMaske mask;
  mask.hasDatum = true;
  mask.datum = Date(3, 4, 2024);
  mask.zustimmung = {t_KxZustimmung::JA, t_KxZustimmung::NEIN, t_KxZustimmung::NICHT_ANGEGEBEN, t_KxZustimmung::JA};
  ASSERT_EQ(dialog.Kx_SpeichernKaha(mask, t_KxDseBenutzer{5, "MUE", "Mueller"}), RC_OK);
  EXPECT_STREQ(keeper->KAHA_KZ_DSE_N_1, "Y");
  EXPECT_STREQ(keeper->KAHA_KZ_DSE_N_5, "N");
  EXPECT_EQ(keeper->KAHA_KZ_DSE_N_2_ind, -1);
  EXPECT_STREQ(keeper->KAHA_KZ_DSE_N_4, "Y");
  EXPECT_EQ(std::string(keeper->KAHA_KZ_DSE_N_3), third);
  EXPECT_EQ(keeper->KAHA_BENU_DSE, 5);
  EXPECT_STREQ(keeper->KAHA_KB_NA_DSE, "Mueller");
  const t_KxDseMaske reread = c_DLG_HAL02(tree, kind).Kx_LeseMaske();
  EXPECT_TRUE(reread.hasDatum);
  EXPECT_EQ(reread.datum, Date(3, 4, 2024));
  EXPECT_EQ(reread.zustimmung[1], t_KxZustimmung::NEIN);
  gz_AZDelAZMemNode(tree, 0);
}

}  // namespace

namespace {

TEST(CustomerList, NumbersAsNumbersLettersAfterThemMissingLast) {
  std::vector<std::unique_ptr<c_Kunde>> list;
  for (const char* nr : {"10000", "K7", "", "9999", "A1", "00042"}) {
    auto k = std::make_unique<c_Kunde>();
    k->kundenNr = nr;
    list.push_back(std::move(k));
  }
  const auto order = [&] {
    std::string out;
    for (const auto& k : list) out += (k->kundenNr.IsEmpty() ? std::string("-") : k->kundenNr.Std()) + " ";
    return out;
  };
  Kx_KusSortieren(list, KUS_KUNDEN_NR, false);
  EXPECT_EQ(order(), "00042 9999 10000 A1 K7 - ");
  Kx_KusSortieren(list, KUS_KUNDEN_NR, true);
  EXPECT_EQ(order(), "10000 9999 00042 K7 A1 - ");
  list[0]->geburt = Date(2, 1, 1990);
  list[1]->geburt = Date(1, 12, 1980);
  Kx_KusSortieren(list, KUS_GEBURT, false);
  EXPECT_EQ(Kx_KusSpalte(*list[0], KUS_GEBURT), "01.12.1980");
  EXPECT_EQ(Kx_KusSpalte(*list[1], KUS_GEBURT), "02.01.1990");
  EXPECT_EQ(Kx_KusSpalte(*list[2], KUS_GEBURT), "");
}

}  // namespace
