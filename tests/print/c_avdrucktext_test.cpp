// The equipment print rules: the kinds of a row, its print texts by the
// case's data date and the installation, one-line texts, depreciation texts
// and the group-code table.
#include "print/c_avdrucktext.h"

#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include "base/cv2_globals.h"
#include "base/ut_tools.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkaaa.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"

namespace {

void Put(char* column, std::size_t size, const char* text) { std::snprintf(column, size, "%s", text); }
#define PUT(column, text) Put(column, sizeof column, text)

class EquipmentText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  void SetUp() override {
    ASSERT_EQ(sql_KVRRKAAV_Init(&row_), RC_OK);
    PUT(ProgInfo.szStammNr, "2000000");
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    ib_ = gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB]);
    SetDataDate(2010, 1, 1);
    ib_->KAIB_JAHR_CD = 2010;
    ib_->KAIB_MONAT_CD = 1;
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    PUT(ProgInfo.szStammNr, "");
  }
  void SetDataDate(int y, int m, int d) {
    ib_->KAIB_DATUM_CD.range = DT_RANGE_YYDD;
    sqlt_DtSet(ib_->KAIB_DATUM_CD, DT_YY, static_cast<std::int16_t>(y));
    sqlt_DtSet(ib_->KAIB_DATUM_CD, DT_MO, static_cast<std::int16_t>(m));
    sqlt_DtSet(ib_->KAIB_DATUM_CD, DT_DD, static_cast<std::int16_t>(d));
    ib_->KAIB_DATUM_CD_ind = 0;
  }
  t_KVRRKAAV row_;
  t_NdKVRRKAKT* tree_ = nullptr;
  t_KVRRKAIB* ib_ = nullptr;
};

TEST_F(EquipmentText, RowsBelongToTheirKinds) {
  struct Case {
    const char* id;
    std::int32_t av;
    int bit;  // a set bit of KAAV_KZ_FREI, -1 none
    const char* art;
    const char* serFeh;
    const char* fn;
    const char* abwert;
    const char* prSteu;
    const char* erf;
    std::int32_t kind;
    bool full;
    bool expected;
  } const cases[] = {
      {"series G", 1, 1, "G", "N", " ", " ", " ", " ", 0, false, true},
      {"series S", 1, 4, "S", "N", " ", " ", " ", " ", 0, false, true},
      {"series S missing", 1, 4, "S", "J", " ", " ", " ", " ", 0, false, false},
      {"series F with use A", 1, 1, "F", "N", "A", " ", " ", " ", 0, false, true},
      {"number 0 is active without bits", 0, -1, "G", "N", " ", " ", " ", " ", 0, false, true},
      {"inactive row", 5, -1, "G", "N", " ", " ", " ", " ", 0, false, false},
      {"inactive row, bit 2 only", 5, 2, "G", "N", " ", " ", " ", " ", 0, false, false},
      {"special X", 1, 1, "X", "N", " ", " ", " ", " ", 1, false, true},
      {"special x lower case", 1, 1, "x", "N", " ", " ", "0", " ", 1, false, true},
      {"special X with price control 0", 1, 1, "X", "N", " ", " ", "0", " ", 1, false, false},
      {"special C exactly", 1, 1, "C", "N", " ", " ", " ", " ", 1, false, true},
      {"special c lower case", 1, 1, "c", "N", " ", " ", " ", " ", 1, false, false},
      {"special F with use M needs full", 1, 1, "F", "N", "M", " ", " ", " ", 1, false, false},
      {"special F with use M, full", 1, 1, "F", "N", "M", " ", " ", " ", 1, true, true},
      {"not valued rejected without full", 1, 1, "X", "N", " ", "N", " ", " ", 1, false, false},
      {"not valued accepted with full", 1, 1, "X", "N", " ", "N", " ", " ", 1, true, true},
      {"additional Z", 1, 1, "Z", "N", " ", " ", " ", " ", 2, false, true},
      {"package N", 1, 1, "N", "N", " ", " ", " ", " ", 3, false, true},
      {"counted: series only with m", 1, 1, "G", "N", " ", " ", " ", "m", 4, false, true},
      {"counted: series not with M", 1, 1, "G", "N", " ", " ", " ", "M", 4, false, false},
      {"not valued", 1, 1, "G", "N", " ", "n", " ", " ", 5, false, true},
      {"kind 6", 1, 1, "G", "N", " ", " ", " ", " ", 6, false, false},
  };
  for (const Case& c : cases) {
    t_KVRRKAAV r;
    ASSERT_EQ(sql_KVRRKAAV_Init(&r), RC_OK);
    r.KAAV_AV = c.av;
    if (c.bit >= 0) ut_SetBit(c.bit, &r.KAAV_KZ_FREI);
    PUT(r.KAAV_KZ_AV_ART, c.art);
    PUT(r.KAAV_KZ_SER_FEH, c.serFeh);
    PUT(r.KAAV_FN_VERWEND, c.fn);
    PUT(r.KAAV_KZ_ABWERT, c.abwert);
    PUT(r.KAAV_KZ_PR_STEU, c.prSteu);
    PUT(tree_->pData->KAKT_ERF, c.erf);
    c_AvDruckText t;
    EXPECT_EQ(t.Matches(&r, c.kind, c.full, tree_), c.expected) << c.id;
    EXPECT_EQ(t.GetKind(), c.kind) << c.id;
  }
  c_AvDruckText t;
  EXPECT_FALSE(t.Matches(nullptr, 0, true, tree_));
}

TEST_F(EquipmentText, BodyRowsFollowTheSameKinds) {
  t_KVRRKAAA r;
  ASSERT_EQ(sql_KVRRKAAA_Init(&r), RC_OK);
  PUT(r.KAAA_AV_ART, "P");
  PUT(r.KAAA_KZ_SER_FEH, "N");
  c_AvDruckText t;
  EXPECT_FALSE(t.MatchesAufbau(&r, 1, false));
  EXPECT_TRUE(t.MatchesAufbau(&r, 1, true));
  EXPECT_TRUE(t.MatchesAufbau(&r, 4, true));
  PUT(r.KAAA_AV_ART, "S");
  EXPECT_TRUE(t.MatchesAufbau(&r, 0, false));
  r.KAAA_AV = 77;
  PUT(r.KAAA_AV_BENN, "Ladebordwand");
  PUT(ProgInfo.szStammNr, "0000123");
  EXPECT_EQ(t.GetAufbauAvText(&r), "Ladebordwand (77)");
}

TEST_F(EquipmentText, PrintTextByInstallationDataDateAndReplacement) {
  const std::string ohne = res_String(4420, 159);
  row_.KAAV_AV = 12345;
  PUT(row_.KAAV_KZ_AV_ART, "F");
  PUT(row_.KAAV_FN_VERWEND, "M");
  PUT(row_.KAAV_AV_BENN, "Anhaengerkupplung");
  PUT(row_.KAAV_AV_BENN_LA, "Anhaengerkupplung abnehmbar");
  row_.KAAV_AV_BENN_LA_ind = 0;
  PUT(ProgInfo.szStammNr, "0000123");
  EXPECT_EQ(c_AvDruckText().GetAvText(&row_, tree_), ohne + " Anhaengerkupplung (12345/F)");
  PUT(ProgInfo.szStammNr, "1000000");
  EXPECT_EQ(c_AvDruckText().GetAvText(&row_, tree_), ohne + " Anhaengerkupplung");
  EXPECT_EQ(c_AvDruckText().GetAvText(nullptr, tree_), "");
  // Old data print the long name; the second text comes with the new data.
  SetDataDate(1999, 9, 9);
  EXPECT_EQ(c_AvDruckText().GetAvText(&row_, tree_), "Anhaengerkupplung abnehmbar");
  EXPECT_EQ(c_AvDruckText().GetAvZusatzText(&row_, tree_, false), "");
  SetDataDate(1999, 9, 10);
  EXPECT_EQ(c_AvDruckText().GetAvText(&row_, tree_), ohne + " Anhaengerkupplung");
  SetDataDate(1999, 11, 30);
  EXPECT_EQ(c_AvDruckText().GetAvZusatzText(&row_, tree_, false), "");
  SetDataDate(1999, 12, 1);
  EXPECT_EQ(c_AvDruckText().GetAvZusatzText(&row_, tree_, false), "Anhaengerkupplung abnehmbar");
  // A series row the exchange import replaced prints the replacement text.
  PUT(row_.KAAV_KZ_AV_ART, "S");
  row_.KAAV_KZ_EINO_1 = 603;
  row_.KAAV_KZ_EINO_2 = 604;
  EXPECT_EQ(c_AvDruckText().GetAvText(&row_, tree_), res_String(21555, 1));
  row_.KAAV_KZ_EINO_2 = 605;
  EXPECT_EQ(c_AvDruckText().GetAvText(&row_, tree_), "Anhaengerkupplung");
}

TEST(EquipmentTextLines, MultiLineTextsBecomeOneLine) {
  struct Case {
    const char* in;
    const char* out;
  } const cases[] = {
      {"- erstens\n- zweitens\n\nletzte  Zeile", "erstens; zweitens; letzte Zeile"},
      {"\n\n- a\nb\n", "a; b"},
      {"a\r\nb  \r", "a; b"},
      {"a\n\n\nb", "a; ; b"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c_AvDruckText::EinzeiligerText(c.in), c.out) << c.in;
}

TEST_F(EquipmentText, DepreciationTextsByCodeAndVehicleKind) {
  const std::string tabelle = res_String(4420, 110);
  struct Case {
    const char* abwert;
    const char* abweD;
    std::int32_t kind;
    std::string text;
  } const cases[] = {
      {"3", " ", 1, tabelle},           {"3", " ", 4, tabelle + "3"},
      {" ", "R", 1, res_String(4420, 111)}, {"T", " ", 1, tabelle + "2"},
      {"V", " ", 1, res_String(4420, 114)}, {"Q", " ", 1, "Q"},
      {"n", " ", 1, "n"},
  };
  for (const Case& c : cases) {
    PUT(row_.KAAV_KZ_ABWERT, c.abwert);
    PUT(row_.KAAV_KZ_ABWE_D, c.abweD);
    EXPECT_EQ(c_AvDruckText::GetAbwertText(c.kind, row_), c.text) << c.abwert << c.abweD << c.kind;
  }
  PUT(row_.KAAV_KZ_AV_ART, "Z");
  PUT(row_.KAAV_KZ_ABWERT, "2");
  EXPECT_FALSE(c_AvDruckText::HatAbwertung(row_));
  PUT(row_.KAAV_KZ_AV_ART, "X");
  EXPECT_TRUE(c_AvDruckText::HatAbwertung(row_));
  PUT(row_.KAAV_KZ_ABWE_D, " ");
  EXPECT_FALSE(c_AvDruckText::HatAbwertungUndAbweichung(row_));
}

TEST(EquipmentTextCodes, GroupCodesGiveTheirLastNumber) {
  c_AvDruckText t;
  struct Case {
    const char* code;
    std::uint16_t number;
  } const cases[] = {{"KLI2", 284}, {"LEDE", 281}, {"SPAU", 282}, {"SPSI", 283}, {"SITZ", 269},
                     {"____", 274}, {"ABS ", 258}, {"ABS", 0},    {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(t.GetCodeNummer(c.code), c.number) << c.code;
  int count = 0;
  for (const c_AvDruckText::t_Code* c = t.ErsterCode(); c != nullptr; c = t.NaechsterCode()) ++count;
  EXPECT_EQ(count, 47);
  t.LeereCodeTabelle();
  EXPECT_EQ(t.GetCodeNummer("ESP1"), 439);
}

}  // namespace
