#include "casestore/kxg_round.h"

#include <gtest/gtest.h>

#include <cmath>

#include "casestore/kxg_fields.h"

namespace {

TEST(KxgRound, RoundingTypes) {
  struct Case {
    double amount;
    int type;
    double result;
  } cases[] = {
      {1012.49, 2, 1000}, {1012.5, 2, 1025}, {1037.5, 2, 1050}, {1037.49, 2, 1025},
      {1012.49, 3, 1000}, {1012.5, 3, 1025}, {-12.5, 2, 0},     {12.345, 0, 12.35},
      {12.5, 1, 13},      {-12.5, 1, -12},   {12.3456, 7, 12.3456}, {12.3456, -1, 12.3456},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Kxg_RundeBetrag(c.amount, c.type, 1), c.result) << c.amount << " type " << c.type;
  // Half up on the scaled double, not on the decimal text.
  EXPECT_DOUBLE_EQ(Kxg_RundeAuf2Stellen(2.675), std::floor(2.675 * 100 + 0.5) / 100);
}

TEST(KxgRound, Percentages) {
  EXPECT_DOUBLE_EQ(Kxg_MinusProzent(119, 19), 100.00);
  EXPECT_DOUBLE_EQ(Kxg_EnthaltenerProzentanteil(119, 19), 19.00);
  EXPECT_DOUBLE_EQ(Kxg_PlusProzent(100, 19), 119.00);
  EXPECT_DOUBLE_EQ(Kxg_Prozentanteil(33.33, 19), 6.33);
}

TEST(KxgFields, FormatNumber) {
  struct Case {
    std::int32_t n;
    const char* text;
  } cases[] = {{0, "000.000"}, {42, "000.042"}, {-5, "-000.005"}, {1234567, "1.234.567"}, {999999, "999.999"},
               {123456789, "123.456.789"}};
  for (const Case& c : cases) {
    std::string out;
    Kxg_FormatiereZahl(out, c.n, false);
    EXPECT_EQ(out, c.text) << c.n;
  }
}

TEST(KxgFields, TextInColumn) {
  char column[7] = "old";
  std::int16_t ind = 0;
  Kxg_TextInFeld(column, sizeof column, &ind, "");
  EXPECT_EQ(ind, -1);
  EXPECT_STREQ(column, "old");  // an empty text leaves the buffer
  Kxg_TextInFeld(column, sizeof column, &ind, "abcdefghij");
  EXPECT_EQ(ind, 0);
  EXPECT_STREQ(column, "abcdef");  // at most size - 1 characters
  std::string out;
  Kxg_GetFeldText(out, column, -1);
  EXPECT_EQ(out, "");
  Kxg_GetFeldText(out, " x ", 0);
  EXPECT_EQ(out, " x ");
  EXPECT_EQ(Kxg_StrTrim("  a b  "), "a b");
  EXPECT_EQ(Kxg_StrTrim("   "), "");
}

}  // namespace

#include <cstring>

#include "casestore/gz_casetree.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkakt.h"
#include "users/cv2_user.h"

namespace {

// A case tree on the stack: case row, vehicle row and two address rows.
struct SmallTree {
  t_KVRRKAKT akt{};
  t_KVRRKAFH fh{};
  t_KVRRKAHA keeper{}, other{};
  t_NdKVRRTab fhNode{}, keeperNode{}, otherNode{};
  t_NdKVRRKAKT root{};
  SmallTree() {
    (void)sql_KVRRKAFH_Init(&fh);
    (void)sql_KVRRKAHA_Init(&keeper);
    (void)sql_KVRRKAHA_Init(&other);
    bv_SetText(akt.KAKT_AZ, " 4711 ");
    bv_SetText(other.KAHA_ST, "1");
    bv_SetText(keeper.KAHA_ST, "2");
    root.pData = &akt;
    root.nHeads = GZ_HEADS;
    fhNode.pData = &fh;
    otherNode.pData = &other;
    keeperNode.pData = &keeper;
    otherNode.pNext = &keeperNode;
    keeperNode.pPrev = &otherNode;
    root.pHeads[GZ_KVRRKAFH] = &fhNode;
    root.pHeads[GZ_KVRRKAHA] = &otherNode;
  }
};

TEST(KxgCaseTexts, CaptionLine) {
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  SmallTree t;
  std::string line;
  Kxg_AzInfoZeile(line, &t.root);
  EXPECT_EQ(line, "Akte 4711 / --- / --- / --- / ---");

  bv_SetText(t.keeper.KAHA_NAME, " Meier ");
  t.keeper.KAHA_NAME_ind = 0;
  bv_SetText(t.fh.KAFH_HST_BENN, "Marke");
  t.fh.KAFH_HST_BENN_ind = 0;
  bv_SetText(t.fh.KAFH_HT_BE_1_MA, "Typ");
  t.fh.KAFH_HT_BE_1_MA_ind = 0;
  bv_SetText(t.fh.KAFH_AA_KUERZEL, "LI");
  t.fh.KAFH_AA_KUERZEL_ind = 0;
  t.fh.KAFH_ANZ_TUE_SI = 4;
  t.fh.KAFH_ANZ_TUE_SI_ind = 0;
  bv_SetText(t.fh.KAFH_UT_MA_BENN, "1.6 ");
  t.fh.KAFH_UT_MA_BENN_ind = 0;
  Kxg_AzInfoZeile(line, &t.root);
  EXPECT_EQ(line, "Akte 4711 / Meier / Marke / Typ / LI 4 1.6");
}

TEST(KxgCaseTexts, Addresses) {
  SmallTree t;
  EXPECT_EQ(Kxg_GetAdresse(&t.root, "2"), &t.keeper);
  EXPECT_EQ(Kxg_GetAdresse(&t.root, "1"), &t.other);
  EXPECT_EQ(Kxg_GetAdresse(&t.root, "3"), nullptr);
  bv_SetText(t.other.KAHA_ST, "4");
  EXPECT_EQ(Kxg_GetAdresse(&t.root, "4"), nullptr);  // not an address kind, though the row exists
  EXPECT_FALSE(Kxg_AzHatAdresse(&t.root, "2"));
  t.keeper.KAHA_FIRMA_ind = 0;
  EXPECT_TRUE(Kxg_AzHatAdresse(&t.root, "2"));

  bv_SetText(t.keeper.KAHA_AZ, "4711");
  Kxg_AdresseLeeren(&t.keeper);
  EXPECT_STREQ(t.keeper.KAHA_AZ, "4711");
  EXPECT_STREQ(t.keeper.KAHA_ST, "2");
  EXPECT_EQ(t.keeper.KAHA_FIRMA_ind, -1);

  std::string text;
  Kxg_SondermodellText(&t.root, text);
  EXPECT_EQ(text, "");
}

TEST(KxgFields, ValuationTraceFile) {
  Kxg_BwProtokoll(nullptr);
  Kxg_BwProtokoll("Wert %d", 5);
  Kxg_BwProtokoll("Ende");
  std::FILE* f = std::fopen(Kxg_BwProtokollDatei().c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[64] = {};
  const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), "Wert 5\nEnde\n");
  Kxg_BwProtokoll(nullptr);
  EXPECT_EQ(std::fopen(Kxg_BwProtokollDatei().c_str(), "r"), nullptr);
}

}  // namespace
