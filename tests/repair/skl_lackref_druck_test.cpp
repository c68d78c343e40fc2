// The paint section's print-row helpers: material rows of blocks 38 and 39,
// the correction of the current paint line, the print options and the
// APOS2 names.
#include "repair/skl_lackdruck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkoas.h"

namespace {

class PaintRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    outer_ = g_pSklContext;
    g_pSklContext = &c_;
    std::strcpy(c_.az, "R1");
    c_.set.decimalSign = ',';
  }
  void TearDown() override { g_pSklContext = outer_; }

  // A prepared block-35 row of a paint position with `units` material units.
  static t_KVRRKADK Position(const char* units) {
    t_KVRRKADK row;
    (void)sql_KVRRKADK_Init(&row);
    row.KADK_KZ_TYP = 1;
    row.KADK_BLOCK = 35;
    std::strcpy(row.KADK_FELD_1, "10100");
    row.KADK_FELD_1_ind = 0;
    std::strcpy(row.KADK_FELD_2, "2");
    row.KADK_FELD_2_ind = 0;
    if (units) {
      std::strcpy(row.KADK_FELD_5, units);
      row.KADK_FELD_5_ind = 0;
    }
    return row;
  }
  std::vector<const t_KVRRKADK*> Block(int block) const {
    std::vector<const t_KVRRKADK*> rows;
    for (const t_KVRRKADK& r : c_.kinds[0].rows)
      if (r.KADK_BLOCK == block) rows.push_back(&r);
    return rows;
  }
  static std::string Col(const char* text, std::int16_t ind) { return ind == 0 ? text : "<null>"; }

  t_SklContext c_;
  t_SklContext* outer_ = nullptr;
};

TEST_F(PaintRowTest, MaterialRowOfAPosition) {
  t_SklLackMatEh uni{"1", 4.5, "Lackmaterial Uni"};
  t_SklLackKalk element;
  element.szMatKz = "7";
  element.szMatText = "Klarlack";
  element.dMatEhPreis = 2.25;
  const t_SklLackKalk noMaterial;
  struct Case {
    const char* id;
    const char* indexKz;
    const char* units;
    const t_SklLackKalk* element;
    char method;
    double amount;
    std::string expect;  // code|units|unit price|amount|text; empty: no row
  } cases[] = {
      {"paint kind's material", "", "3", nullptr, ' ', 0, "1|3|4,50|13,50|Lackmaterial Uni"},
      {"element's material", "", " 4 Stk", &element, ' ', 0, "7| 4 Stk|2,25|9,00|Klarlack"},
      {"point method amount", "", "2", &noMaterial, 'P', 17.456, "<null>|2|<null>|17,46|<null>"},
      {"percent unit code", "%", "3", nullptr, ' ', 0, ""},
      {"percent with a blank is a code", "% ", "3", nullptr, ' ', 0, "1|3|4,50|13,50|Lackmaterial Uni"},
      {"no unit count", "", nullptr, nullptr, ' ', 0, ""},
      {"no digits", "", "x", nullptr, ' ', 0, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    c_.kinds[0].rows.clear();
    skl_Lack()->szLackIndexKz = k.indexKz;
    c_.kalkArt = k.method;
    const t_KVRRKADK row = Position(k.units);
    ASSERT_EQ(skl_DVNLackmaterialdaten(&row, uni, k.element, k.amount), RC_OK);
    const auto rows = Block(38);
    if (k.expect.empty()) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    ASSERT_EQ(rows.size(), 1u);
    const t_KVRRKADK& r = *rows[0];
    EXPECT_EQ(Col(r.KADK_FELD_3, r.KADK_FELD_3_ind) + "|" + Col(r.KADK_FELD_5, r.KADK_FELD_5_ind) + "|" +
                  Col(r.KADK_FELD_7, r.KADK_FELD_7_ind) + "|" + Col(r.KADK_FELD_9, r.KADK_FELD_9_ind) + "|" +
                  Col(r.KADK_FELD_4, r.KADK_FELD_4_ind),
              k.expect);
    EXPECT_STREQ(r.KADK_FELD_1, "10100");
    EXPECT_EQ(r.KADK_ZEILE, 1);  // the number the next block-35 row gets
  }
  skl_Lack()->szLackIndexKz = "";
  skl_Lack()->sPauschalLackMat = 1;
  c_.kinds[0].rows.clear();
  const t_KVRRKADK row = Position("3");
  ASSERT_EQ(skl_DVNLackmaterialdaten(&row, uni, nullptr, 0), RC_OK);
  EXPECT_TRUE(Block(38).empty());
  EXPECT_EQ(skl_DVNLackmaterialdaten(nullptr, uni, nullptr, 0), RC_PARAM);
}

TEST_F(PaintRowTest, PriceRowOfAMaterialElementAndItsCorrection) {
  t_SklLackKalk element;
  element.cLs = '3';
  element.szMatKz = "9";
  element.szMatText = "Grundierung";
  // Without a current paint position, or without units: no row.
  ASSERT_EQ(skl_LMPreisInKadk39(&element, 2, 0), RC_OK);
  skl_Lack()->sSpZeileN = 4;
  ASSERT_EQ(skl_LMPreisInKadk39(&element, 0, 0), RC_OK);
  EXPECT_TRUE(Block(39).empty());
  // Without a unit price: count and text only.
  ASSERT_EQ(skl_LMPreisInKadk39(&element, 2, 1), RC_OK);
  element.dMatEhPreis = 1.5;
  ASSERT_EQ(skl_LMPreisInKadk39(&element, 3, 0), RC_OK);
  const auto rows = Block(39);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_STREQ(rows[0]->KADK_FELD_1, "4");
  EXPECT_STREQ(rows[0]->KADK_FELD_2, "3");
  EXPECT_STREQ(rows[0]->KADK_FELD_5, "2");
  EXPECT_STREQ(rows[0]->KADK_FELD_6, "*");
  EXPECT_EQ(rows[0]->KADK_FELD_9_ind, -1);
  EXPECT_STREQ(rows[0]->KADK_FELD_4, "Grundierung");
  EXPECT_STREQ(rows[1]->KADK_FELD_7, "1,50");
  EXPECT_STREQ(rows[1]->KADK_FELD_9, "4,50");
  EXPECT_EQ(skl_LMPreisInKadk39(nullptr, 1, 0), RC_PARAM);

  // The correction of the current line's rows (line 4 of blocks 38 and 35).
  c_.kinds[0].rows.clear();
  for (int block : {35, 35, 35, 35}) {
    t_KVRRKADK r = Position("1");
    r.KADK_BLOCK = static_cast<std::int8_t>(block);
    ASSERT_EQ(skl_InsertDsInKadk(&r, 0), RC_OK);
  }
  t_KVRRKADK m = Position("1");
  m.KADK_BLOCK = 38;
  m.KADK_ZEILE = 4;
  ASSERT_EQ(skl_InsertDsInKadk(&m, 0), RC_OK);
  ASSERT_EQ(skl_DsInKadk38Aktualisieren(12.345, 1), RC_OK);  // count unchanged: the amount only
  EXPECT_STREQ(Block(38)[0]->KADK_FELD_9, "12,35");
  EXPECT_STREQ(Block(35)[3]->KADK_FELD_5, "1");
  ASSERT_EQ(skl_DsInKadk38Aktualisieren(20, 5), RC_OK);
  EXPECT_STREQ(Block(38)[0]->KADK_FELD_5, "5");
  EXPECT_STREQ(Block(38)[0]->KADK_FELD_9, "20,00");
  EXPECT_STREQ(Block(35)[3]->KADK_FELD_5, "5");
  EXPECT_STREQ(Block(35)[2]->KADK_FELD_5, "1");
}

TEST_F(PaintRowTest, PrintOptionsBlankTheirColumns) {
  t_KVRRKOAS koas;
  (void)sql_KVRRKOAS_Init(&koas);
  struct Case {
    const char* mat;
    const char* aw;
    const char* dm;
    const char* expect;
  } cases[] = {{"J", "J", "J", "m*|t*|a*"}, {"N", "J", "J", "|t*|a*"}, {"J", "N", "J", "m*||a*"},
               {"J", "J", "N", "m*|t*|"},   {"N", "N", "N", "||"},     {" ", "x", "n", "m*|t*|a*"}};
  for (const Case& k : cases) {
    std::strcpy(koas.KOAS_KZ_LL_MAT, k.mat);
    std::strcpy(koas.KOAS_KZ_LL_AW, k.aw);
    std::strcpy(koas.KOAS_KZ_LL_DM, k.dm);
    t_KVRRKADK row;
    (void)sql_KVRRKADK_Init(&row);
    const struct {
      char* text;
      std::int16_t* ind;
      const char* value;
    } cols[] = {{row.KADK_FELD_5, &row.KADK_FELD_5_ind, "m"},  {row.KADK_FELD_6, &row.KADK_FELD_6_ind, "*"},
                {row.KADK_FELD_7, &row.KADK_FELD_7_ind, "t"},  {row.KADK_FELD_8, &row.KADK_FELD_8_ind, "*"},
                {row.KADK_FELD_9, &row.KADK_FELD_9_ind, "a"},  {row.KADK_FELD_10, &row.KADK_FELD_10_ind, "*"}};
    for (const auto& col : cols) {
      std::strcpy(col.text, col.value);
      *col.ind = 0;
    }
    ASSERT_EQ(skl_LlKoasKadkSpalten(&koas, &row), RC_OK);
    std::string got;
    for (std::size_t i = 0; i < 6; ++i) {
      got += *cols[i].ind == 0 ? cols[i].text : "";
      if (i % 2 == 1 && i < 5) got += "|";
    }
    EXPECT_EQ(got, k.expect) << k.mat << k.aw << k.dm;
  }
  EXPECT_EQ(skl_LlKoasKadkSpalten(nullptr, nullptr), RC_PARAM);
}

TEST_F(PaintRowTest, Apos2Names) {
  char buffer[8];
  std::strcpy(buffer, "old");
  ASSERT_EQ(skl_Apos2IdBenennung(2, 5, buffer, sizeof buffer), RC_OK);
  EXPECT_STREQ(buffer, "old");  // no table: untouched
  skl_Lack()->Apos2Namen = {{"Tuer lackieren", 3}, {"Dach", 7}};
  struct Case {
    std::int16_t kind;
    std::int32_t id;
    const char* expect;
  } cases[] = {{2, 3, "Tuer la"}, {2, 7, "Dach"}, {2, 5, ""}, {2, 9, ""}, {1, 3, "old"}};
  for (const Case& k : cases) {
    std::strcpy(buffer, "old");
    ASSERT_EQ(skl_Apos2IdBenennung(k.kind, k.id, buffer, sizeof buffer), RC_OK);
    EXPECT_STREQ(buffer, k.expect) << k.id;
  }
  EXPECT_EQ(skl_Apos2IdBenennung(2, 3, nullptr, 8), RC_PARAM);
}

}  // namespace
