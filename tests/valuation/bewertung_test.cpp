// The valuation sum as a table of hand-computed cases, and the same figures
// taken from a case tree.
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkafz.h"
#include "valuation/kxg_bewertung.h"

namespace {

bool g_active = false;
bool Active() { return g_active; }
RC Value(const t_NdKVRRKAKT*, double* value) {
  *value = 250;
  return RC_OK;
}

class BewertungTest : public ::testing::Test {
 protected:
  void SetUp() override { Kxg_SetPrivatImport({&Active, &Value}); }
  void TearDown() override {
    Kxg_SetPrivatImport({nullptr, nullptr});
    g_active = false;
  }
};

TEST_F(BewertungTest, SumsByHand) {
  struct Case {
    const char* id;
    t_KxgBewertung in;
    bool va32;
    double zwischensumme, anpassung, besitzer, ergebnis;
  };
  const Case cases[] = {
      // 10000 + 500 + 0 + 300 - 800 + 400 - 150 = 10250; neutral factor, no keepers.
      {"neutral", {10000, 500, 0, 300, 800, 400, 150, 100, 0, 0}, false, 10250, 0, 0, 10250},
      // 10250 x 5 % = 512.5 up; 10250 x 3 % = 307.5 off.
      {"factor 105, keepers 3 %", {10000, 500, 0, 300, 800, 400, 150, 105, 3, 0}, false, 10250, 512.5, 307.5, 10455},
      // 8000 x -10 % = -800.
      {"factor 90", {8000, 0, 0, 0, 0, 0, 0, 90, 0, 0}, false, 8000, -800, 0, 7200},
      // bodies count; 1234.567 x 1 % rounds to cents.
      {"bodies and cents", {1000, 0, 234.567, 0, 0, 0, 0, 100, 1, 0}, false, 1234.567, 0, 12.35, 1222.217},
      {"private import off", {5000, 0, 0, 0, 0, 0, 0, 100, 0, 700}, false, 5000, 0, 0, 5000},
      {"private import on", {5000, 0, 0, 0, 0, 0, 0, 100, 0, 700}, true, 5700, 0, 0, 5700},
      {"private import below a cent", {5000, 0, 0, 0, 0, 0, 0, 100, 0, 0.005}, true, 5000, 0, 0, 5000},
      {"private import of minus a cent", {5000, 0, 0, 0, 0, 0, 0, 100, 0, -0.01}, true, 4999.99, 0, 0, 4999.99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    g_active = c.va32;
    t_KxgBewertungErgebnis out;
    kxg_Bewertung(c.in, &out);
    EXPECT_NEAR(out.dZwischensumme, c.zwischensumme, 1e-9);
    EXPECT_NEAR(out.dAnpassung, c.anpassung, 1e-9);
    EXPECT_NEAR(out.dBesitzerAbzug, c.besitzer, 1e-9);
    EXPECT_NEAR(out.dBewertungsergebnis, c.ergebnis, 1e-9);
  }
}

TEST_F(BewertungTest, FromTheCaseTree) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_PARTS_ALL, 1), RC_OK);
  t_KVRRKAFZ* kafz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
  ASSERT_NE(kafz, nullptr);
  kafz->KAFZ_KVR_VK_KOR = 12000;
  kafz->KAFZ_FU_SO_WE = 600;
  kafz->KAFZ_AUFBAU_WE = 900;
  kafz->KAFZ_AUFBAU_WE_ind = 0;
  kafz->KAFZ_AUFB_WE_M = 0;  // a manual body value of 0 wins over the automatic one
  kafz->KAFZ_AUFB_WE_M_ind = 0;
  kafz->KAFZ_WERT_MIND = 1000;
  kafz->KAFZ_RWE_GESAMT = 300;
  kafz->KAFZ_RWE_SERIE = 100;
  kafz->KAFZ_KOR_FAK = 140;  // passed as stored, also outside 70 to 130
  kafz->KAFZ_AB_HW_PR = 10;
  g_active = true;
  t_KxgBewertungErgebnis out;
  kxg_AzBewertung(tree, &out);
  // 12000 + 600 + 0 - 1000 + 250 + 300 - 100 = 12050; +40 % = 4820; -10 % = 1205.
  EXPECT_DOUBLE_EQ(out.dZwischensumme, 12050);
  EXPECT_DOUBLE_EQ(out.dAnpassung, 4820);
  EXPECT_DOUBLE_EQ(out.dBesitzerAbzug, 1205);
  EXPECT_DOUBLE_EQ(out.dBewertungsergebnis, 15665);
  kafz->KAFZ_AUFB_WE_M_ind = -1;
  EXPECT_DOUBLE_EQ(Kxg_GetAufbauwert(tree), 900);
  gz_AZDelAZMemNode(tree, 0);
  t_KxgBewertungErgebnis untouched;
  kxg_AzBewertung(nullptr, &untouched);
  EXPECT_EQ(untouched.dBewertungsergebnis, 0);
}

}  // namespace
