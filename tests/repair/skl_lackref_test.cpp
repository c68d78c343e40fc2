// The paint section's reference reads over the made-up repair world: which
// rows each read takes, in which order, and what it does to them (trimmed
// names, the case's price per point, two-coat rows).
#include "repair/skl_lackref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "demo/cat_repair_paint_punkt.h"
#include "repair/skl_context.h"
#include "repair/skl_punktparam.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkave.h"
#include "tests/repair/repair_fixture.h"

namespace {

class PaintRefTest : public RepairDb {
 protected:
  void SetUp() override {
    RepairDb::SetUp();
    tree_ = Order({});
    outer_ = g_pSklContext;
    g_pSklContext = &c_;
    c_.tree = tree_;
    c_.dbRef = db_;
    c_.dbCase = db_;
    c_.fza = kDemoRepairKind;
    c_.hst = types_[0].make;
    c_.ht = types_[0].mainType;
    c_.kalkArt = 'P';
    c_.paintKind = kDemoLackUni;
    std::strcpy(c_.set.xlan.XLAN_KZ_EURO, "E");
  }
  void TearDown() override {
    g_pSklContext = outer_;
    Free(tree_);
  }
  void Country(const char* lkz) { std::memcpy(c_.kalkLand, lkz, 4); }
  t_KVRRKAFL* Kafl() { return gz_Row<t_KVRRKAFL>(tree_->pHeads[GZ_KVRRKAFL]); }
  void PricePerPoint(double value) {
    t_KVRRKAFL* fl = Kafl();
    fl->KAFL_MAT_PUNKT = value;
    fl->KAFL_MAT_PUNKT_ind = 0;
  }
  void PercentPerPoint(double percent) {
    t_KVRRKAVE* ve = gz_Row<t_KVRRKAVE>(tree_->pHeads[GZ_KVRRKAVE]);
    ASSERT_NE(ve, nullptr);
    ve->KAVE_VV_ZINS_EF = percent;
    ve->KAVE_VV_ZINS_EF_ind = 0;
  }

  t_SklContext c_;
  t_SklContext* outer_ = nullptr;
  t_NdKVRRKAKT* tree_ = nullptr;
};

std::vector<double> Factors(const t_KVRRDLFP& r) {
  return {r.DLFP_FKT_LS_1, r.DLFP_FKT_LS_2, r.DLFP_FKT_LS_3, r.DLFP_FKT_LS_4, r.DLFP_FKT_LS_5};
}

std::vector<double> Scaled(const double* f, double by) {
  std::vector<double> v;
  for (int i = 0; i < 5; ++i) v.push_back(f[i] * by);
  return v;
}

TEST_F(PaintRefTest, PaintKindsAndTextParts) {
  ASSERT_EQ(skl_HoleDlarDaten(), RC_OK);
  const t_SklLack& lack = *skl_Lack();
  ASSERT_EQ(lack.pDlar.size(), 4u);
  EXPECT_STREQ(lack.pDlar[0].DLAR_LA, kDemoLackUni);
  EXPECT_STREQ(lack.pDlar[0].DLAR_BENN, "Uni 2-Schicht");
  EXPECT_STREQ(lack.pDlar[3].DLAR_LA, kDemoLackPerl4);

  // Kinds 2, 1 and 4 of the vehicle kind for every make, in DATK_LNR order;
  // rows of another vehicle kind or of a make are not read.
  ASSERT_EQ(skl_HoleDatkDaten(), RC_OK);
  std::string parts;
  for (const t_KVRRDATK& r : lack.pDatk) parts += std::to_string(r.DATK_KZ_ART) + ":" + r.DATK_TE_TEIL + "|";
  EXPECT_EQ(parts, "4:()|2:,|1:lackieren|");
  ASSERT_EQ(skl_HoleDatk_Art5Daten(), RC_OK);
  ASSERT_EQ(lack.pDatk5.size(), 1u);
  EXPECT_STREQ(lack.pDatk5[0].DATK_TE_TEIL, "AW-Text");
}

TEST_F(PaintRefTest, SearchKeysOnlyUnderThePointMethod) {
  ASSERT_EQ(skl_HoleMsuc_A19Daten(), RC_OK);
  const t_SklLack& lack = *skl_Lack();
  ASSERT_EQ(lack.pMsucA19.size(), 2u);
  EXPECT_STREQ(lack.pMsucA19[0].MSUC_FZ_CODE, "TYP1");  // the exact vehicle first
  EXPECT_STREQ(lack.pMsucA19[1].MSUC_FZ_CODE, "ALLE");

  c_.kalkArt = 'H';
  EXPECT_EQ(skl_HoleMsuc_A19Daten(), RC_OK);
  EXPECT_TRUE(lack.pMsucA19.empty());

  // A vehicle kind without keys of its own still has the general key; a
  // main type with none at all is 100.
  c_.kalkArt = 'P';
  c_.fza = 7;
  EXPECT_EQ(skl_HoleMsuc_A19Daten(), RC_OK);
  EXPECT_EQ(lack.pMsucA19.size(), 1u);
}

TEST_F(PaintRefTest, PriceFactorsOutsideChAreTheCasePricePerPoint) {
  Country("D  ");
  PricePerPoint(2.50);
  PercentPerPoint(80);
  t_SklPunktParam param;
  param.sAnzSchichten = 2;
  ASSERT_EQ(skl_HoleDlfpDaten(&param), RC_OK);
  ASSERT_EQ(param.pDlfp.size(), 4u);  // metal and sheet parts, by construction kind
  EXPECT_STREQ(param.pDlfp[0].DLFP_LA, kDemoLackUni);  // own paint kind before every paint kind
  EXPECT_STREQ(param.pDlfp[1].DLFP_LA, "  ");
  for (const t_KVRRDLFP& r : param.pDlfp) EXPECT_EQ(Factors(r), std::vector<double>(5, 2.0));
  EXPECT_DOUBLE_EQ(Kafl()->KAFL_MAT_PUNKT, 2.0);
  EXPECT_TRUE(param.pDlfp2.empty());

  // A second pass of the run (the optimised run) applies the percent to the
  // price the case was given, not to the price it already changed.
  ASSERT_EQ(skl_HoleDlfpDaten(&param), RC_OK);
  EXPECT_DOUBLE_EQ(Kafl()->KAFL_MAT_PUNKT, 2.0);
  EXPECT_EQ(Factors(param.pDlfp[0]), std::vector<double>(5, 2.0));
}

TEST_F(PaintRefTest, PriceFactorsOfChAreTheTables) {
  struct Case {
    const char* id;
    const char* country;
    std::int16_t coats;
    std::int16_t twoCoat;
    std::int16_t mpSatz;
    std::size_t twoCoatRows;
    double twoCoatScale;
  } cases[] = {
      {"CH, equal currencies", "CH ", 2, 0, 0, 0, 1.0},
      {"A, three coats, two-coat position", "A  ", 3, 1, 0, 4, 1.0},
      {"A, four coats, two-coat position", "A  ", 4, 1, 0, 4, 1.5},
      {"A, four coats, no two-coat position", "A  ", 4, 0, 0, 0, 1.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    Country(k.country);
    PricePerPoint(9.99);
    skl_Lack()->sZweiSchichtDa = k.twoCoat;
    skl_Lack()->sMpSatz = k.mpSatz;
    t_SklPunktParam param;
    param.sAnzSchichten = k.coats;
    ASSERT_EQ(skl_HoleDlfpDaten(&param), RC_OK);
    ASSERT_EQ(param.pDlfp.size(), 4u);
    EXPECT_EQ(Factors(param.pDlfp[0]), Scaled(kDemoDlfpUni, 1.0));
    EXPECT_EQ(Factors(param.pDlfp[1]), Scaled(kDemoDlfpAlle, 1.0));
    ASSERT_EQ(param.pDlfp2.size(), k.twoCoatRows);
    if (k.twoCoatRows) EXPECT_EQ(Factors(param.pDlfp2[0]), Scaled(kDemoDlfpUni, k.twoCoatScale));
  }
  // With the material-point rate Switzerland takes the case's price too.
  Country("CH ");
  skl_Lack()->sMpSatz = 1;
  t_SklPunktParam param;
  param.sAnzSchichten = 2;
  ASSERT_EQ(skl_HoleDlfpDaten(&param), RC_OK);
  EXPECT_EQ(Factors(param.pDlfp[1]), std::vector<double>(5, 9.99));
}

TEST_F(PaintRefTest, CurrencyOfPriceFactors) {
  t_KVRRDLFP row;
  (void)sql_KVRRDLFP_Init(&row);
  row.DLFP_FKT_LS_2 = 3.0;
  row.DLFP_FKT_LS_2_ind = 0;
  EXPECT_EQ(skl_WaehrEuDLFP("E", "E", &row), RC_OK);
  EXPECT_DOUBLE_EQ(row.DLFP_FKT_LS_2, 3.0);
  EXPECT_EQ(skl_WaehrEuDLFP("X", "Y", &row), RC_PARAM);
  EXPECT_EQ(skl_WaehrEuDLFP("E", "L", nullptr), RC_PARAM);
  EXPECT_DOUBLE_EQ(row.DLFP_FKT_LS_2, 3.0);
}

TEST_F(PaintRefTest, PointTablesByCoats) {
  t_SklPunktParam param;
  param.sAnzSchichten = 3;
  ASSERT_EQ(skl_HoleDlpkDaten(&param), RC_OK);
  ASSERT_EQ(param.pDlpk.size(), 1u);
  EXPECT_DOUBLE_EQ(param.pDlpk[0].DLPK_PUNKT_KORR, kDemoDlpk3Ls1);
  EXPECT_EQ(param.pDlpk2.size(), 2u);  // the two-coat rows too

  // No rows for four coats: 100, and the two-coat read is not made.
  param.sAnzSchichten = 4;
  EXPECT_EQ(skl_HoleDlpkDaten(&param), RC_NOROW);
  EXPECT_TRUE(param.pDlpk.empty());
  EXPECT_TRUE(param.pDlpk2.empty());

  param.sAnzSchichten = 2;
  ASSERT_EQ(skl_HoleDlvzDaten(&param), RC_OK);
  EXPECT_EQ(param.pDlvz.size(), 6u);
  ASSERT_EQ(skl_HoleDlvdDaten(&param), RC_OK);
  ASSERT_EQ(param.pDlvd.size(), 4u);
  EXPECT_TRUE(std::any_of(param.pDlvd.begin(), param.pDlvd.end(),
                          [](const t_KVRRDLVD& r) { return r.DLVD_DVN == kDemoHood; }));
  param.sAnzSchichten = 3;
  EXPECT_EQ(skl_HoleDlvdDaten(&param), RC_NOROW);
  EXPECT_EQ(skl_HoleDlvdDaten(nullptr), RC_PARAM);
}

TEST_F(PaintRefTest, BatchTextsGoToTheBatchParents) {
  t_SklPunktParam param;
  t_SklLackKalk plain, parent, material, other;
  plain.lDvn = kDemoBumper;
  parent.lDvn = kDemoPaintBatch;
  parent.cPartie = 'V';
  material = parent;
  material.cArt = '6';
  other.lDvn = 12345;
  other.cPartie = 'V';
  // Without a batch parent nothing is read.
  EXPECT_EQ(skl_HoleDlpdDaten(&param, {&plain}), RC_OK);
  EXPECT_TRUE(param.pDlpd.empty());

  ASSERT_EQ(skl_HoleDlpdDaten(&param, {&plain, &parent, &material, &other}), RC_OK);
  ASSERT_EQ(param.pDlpd.size(), 1u);
  EXPECT_EQ(parent.pszText, kDemoBatchText);
  EXPECT_EQ(material.pszText, kDemoBatchText);  // every parent of the position
  EXPECT_EQ(other.pszText, "");
  EXPECT_EQ(plain.pszText, "");

  // Parents whose positions have no text: 100.
  EXPECT_EQ(skl_HoleDlpdDaten(&param, {&other}), RC_NOROW);
}

}  // namespace
