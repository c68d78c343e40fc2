#include "casestore/kxg_lists.h"

#include <gtest/gtest.h>

#include "base/ut_tools.h"
#include "casestore/c_hbm.h"
#include "kxg_testdb.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_round.h"
#include "tables/kvrrhhst.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrmsaa.h"
#include "tables/kvrrkfhr.h"
#include "tables/kvrrmbab.h"
#include "tables/kvrrmbax.h"
#include "tables/kvrrmdux.h"
#include "platform/tools/tl_date.h"
#include "tables/kvrrmsht.h"
#include "tables/kvrrmsut.h"
#include "tables/kvrrxlpo.h"
#include "users/cv2_user.h"

namespace {

class LookupListTest : public KxgDbTest {
 protected:
  template <class Row>
  void Insert(RC (*insert)(std::int32_t, Row*), Row& row) {
    ASSERT_EQ(insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
  }
  void Colour(const char* code, const char* kuerzel, const char* met, const char* name) {
    t_KVRRMSFB r;
    (void)sql_KVRRMSFB_Init(&r);
    bv_SetText(r.MSFB_FARBE, code);
    bv_SetText(r.MSFB_FB_KUERZEL, kuerzel);
    bv_SetText(r.MSFB_KZ_MET, met);
    bv_SetText(r.MSFB_BENN, name);
    Insert(sql_KVRRMSFB_Insert, r);
  }
  void Make(std::int16_t hst, const char* name, int bit) {
    t_KVRRHHST r;
    (void)sql_KVRRHHST_Init(&r);
    r.HHST_HST = hst;
    bv_SetText(r.HHST_BENN, name);
    t_Bits bits{};
    bits.count = 8;
    if (bit >= 0) (void)ut_SetBit(bit, &bits);
    std::memcpy(&r.HHST_KZ_FREI, &bits, sizeof bits);
    Insert(sql_KVRRHHST_Insert, r);
  }
  void Postcode(std::int32_t lnr, const char* plz, const char* ort) {
    t_KVRRXLPO r;
    (void)sql_KVRRXLPO_Init(&r);
    r.XLPO_LNR_ORT = lnr;
    bv_SetText(r.XLPO_PLZ, plz);
    r.XLPO_PLZ_ind = 0;
    bv_SetText(r.XLPO_ORT, ort);
    Insert(sql_KVRRXLPO_Insert, r);
  }
};

TEST_F(LookupListTest, Colours) {
  Colour("RT", "R", "M", "Rot");
  Colour("BLA", "B", "I", "Blau");
  c_KVRRMSFB_List list;
  ASSERT_EQ(list.GetState(), RC_OK);
  EXPECT_EQ(list.GetText("RT").Std(), "Rot");  // a two-character probe is padded to three
  EXPECT_EQ(list.GetText("BLAU").Std(), "");   // four characters find nothing
  EXPECT_EQ(list.GetKuerzel("BLA").Std(), "B");
  EXPECT_TRUE(list.IsKzM("RT"));
  EXPECT_FALSE(list.IsKzM("BLA"));
  EXPECT_TRUE(list.IsKzI("BLA"));
  EXPECT_FALSE(list.IsKzM("XX"));
  EXPECT_EQ(list.GetFarbeByText("Blau").Std(), "BLA");
  String text;
  ASSERT_TRUE(list.GetNextText(&text, true));
  ASSERT_TRUE(list.GetNextText(&text, false));
  EXPECT_FALSE(list.GetNextText(&text, false));
  EXPECT_EQ(text.Std(), "");
}

TEST_F(LookupListTest, MakesNeedReleaseBit) {
  Make(1, "Alpha", 1);
  Make(2, "Beta", 4);
  Make(3, "Gamma", 2);  // neither bit 1 nor bit 4: left out
  c_kxgKVRRHHST_List list(0);
  ASSERT_EQ(list.Load(), RC_OK);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.GetText(2).Std(), "Beta");
  EXPECT_FALSE(list.HasKey(3));
}

TEST_F(LookupListTest, MainTypesByBuildYear) {
  struct Type {
    std::int16_t ht, von, bis;
  } types[] = {{1, 1000, 990}, {2, 995, 995}, {3, 1000, 996}, {4, 994, 990}};
  for (const Type& t : types) {
    t_KVRRMSHT r;
    (void)sql_KVRRMSHT_Init(&r);
    r.MSHT_FZA_MA = 1;
    r.MSHT_HST = 7;
    r.MSHT_HT_MA = t.ht;
    r.MSHT_SORT = t.ht;
    bv_SetText(r.MSHT_BENN_1, "Typ");
    r.MSHT_BENN_1_ind = 0;
    bv_SetText(r.MSHT_BENN_2, std::to_string(t.ht));
    r.MSHT_BENN_2_ind = 0;
    r.MSHT_BJ_VON = t.von;  // 3000 - year: 1000 is 2000
    r.MSHT_BJ_VON_ind = 0;
    r.MSHT_BJ_BIS = t.bis;
    r.MSHT_BJ_BIS_ind = 0;
    Insert(sql_KVRRMSHT_Insert, r);
  }
  c_kxgKVRRMSHT_List list(1, 7, 2005, 2005);
  ASSERT_EQ(list.Load(), RC_OK);
  ASSERT_EQ(list.Count(), 2u);  // production through 2005: types 1 and 2
  EXPECT_EQ(list.GetText(1).Std(), "Typ 1");
  EXPECT_TRUE(list.HasKey(2));
  EXPECT_FALSE(list.HasKey(3));
}

TEST_F(LookupListTest, SubTypeText) {
  t_KVRRMSUT r;
  (void)sql_KVRRMSUT_Init(&r);
  r.MSUT_FZA_MA = 1;
  r.MSUT_HST = 7;
  r.MSUT_HT_MA = 3;
  r.MSUT_UT_REF_TX = 11;
  bv_SetText(r.MSUT_AUFBAUA, "LI   ");
  r.MSUT_AUFBAUA_ind = 0;
  r.MSUT_ANZ_TUE_SI = 4;
  Insert(sql_KVRRMSUT_Insert, r);
  r.MSUT_UT_REF_TX = 12;
  bv_SetText(r.MSUT_BENN, "1.6");
  r.MSUT_BENN_ind = 0;
  bv_SetText(r.MSUT_BENN_SOMO, "Sport");
  r.MSUT_BENN_SOMO_ind = 0;
  Insert(sql_KVRRMSUT_Insert, r);
  c_kxgKVRRMSUT_List list(1, 7, 3, 0, 0);
  ASSERT_EQ(list.Load(), RC_OK);
  EXPECT_EQ(list.GetText(11).Std(), "LI4");
  EXPECT_EQ(list.GetText(12).Std(), "LI4 1.6 >Sport<");
}

TEST_F(LookupListTest, PostcodeCacheAndQuoting) {
  // The list reads one row at its start: the only row then, as the order of
  // an unordered read is the backend's.
  Postcode(1, "10115", "Berlin");
  c_kxgKVRRXLPO_List list;
  ASSERT_EQ(list.Count(), 1u);
  Postcode(2, "80331", "M\xFCnchen");
  Postcode(3, "O'1", "Quote");
  EXPECT_EQ(list.SucheOrtZuPlz("80331").Std(), "M\xFCnchen");
  EXPECT_EQ(list.Count(), 2u);
  Exec("DELETE FROM KVRRXLPO WHERE XLPO_LNR_ORT = 2");
  EXPECT_EQ(list.SucheOrtZuPlz("80331").Std(), "M\xFCnchen");  // from memory, no read
  EXPECT_EQ(list.SucheOrtZuPlz("99999").Std(), "");
  // A typed quote is a value, not SQL.
  EXPECT_EQ(list.SucheOrtZuPlz("x' OR '1'='1").Std(), "");
  EXPECT_EQ(list.SucheOrtZuPlz("O'1").Std(), "Quote");
}

TEST_F(LookupListTest, DefaultStockDayGroups) {
  std::string error;
  c_kxgKVRRKFHR_List_StdZGruppen groups;
  ASSERT_EQ(groups.GetState(), RC_OK);
  ASSERT_EQ(groups.Count(), 4u);
  EXPECT_EQ(groups.GetText(60).Std(), "0 - 60 Tage");
  EXPECT_EQ(groups.GetText(120).Std(), "61 - 120 Tage");
  EXPECT_EQ(groups.GetText(180).Std(), "121 - 180 Tage");
  EXPECT_EQ(groups.GetText(32767).Std(), "ab 181 Tage");
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKFHR WHERE KFHR_LNR_HST_RE < 0"), 3);
  c_kxgKVRRKFHR_List_StdZGruppen again;  // existing groups: nothing written
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKFHR WHERE KFHR_LNR_HST_RE < 0"), 3);
  c_kxgKVRRKFHR_List makers;  // tyre makers leave the groups out
  EXPECT_EQ(makers.Count(), 0u);
}

TEST_F(LookupListTest, FixedLists) {
  c_kxgKzUnfall_List unfall;
  EXPECT_EQ(unfall.Count(), 6u);
  EXPECT_EQ(unfall.GetText("K").Std(), "Kein Unfall");
  EXPECT_TRUE(Kxg_KzUnfallIstNOderK("K"));
  EXPECT_FALSE(Kxg_KzUnfallIstNOderK("U"));
  EXPECT_TRUE(Kxg_KzUnfallIstU("U"));
  c_kxgKFGrund_List grund;
  EXPECT_EQ(grund.Count(), 15u);
  EXPECT_EQ(grund.GetKey("Alter").Std(), "Alter");
  c_VkProvArt_List prov;
  EXPECT_EQ(prov.GetTextByNumber("3").Std(), "Festbetrag");
  c_Besteuerung_List steuer;
  EXPECT_EQ(steuer.GetText("D").Std(), "Differenzbesteuert");
  EXPECT_EQ(steuer.TextLen(), 19);  // the longer text's length + 1
}

TEST_F(LookupListTest, BodyTypesAndVehicleText) {
  t_KVRRMSAA body;
  (void)sql_KVRRMSAA_Init(&body);
  body.MSAA_FZA_MA = 1;
  bv_SetText(body.MSAA_AUFBAUA, "LI");
  bv_SetText(body.MSAA_AA_KUERZEL, "Lim");
  bv_SetText(body.MSAA_BENN, "Limousine");
  Insert(sql_KVRRMSAA_Insert, body);
  c_KVRRMSAA_List list;
  EXPECT_EQ(list.GetBenn(1, "LI").Std(), "Limousine");
  EXPECT_EQ(list.GetAaKuerzel(1, "LI").Std(), "Lim");
  EXPECT_EQ(list.GetBenn(2, "LI").Std(), "");

  t_pNdKVRRKAKT tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  t_KVRRKAFH* fh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  fh->KAFH_FZA_MA = 1;
  bv_SetText(fh->KAFH_AUFBAUA, "LI");
  bv_SetText(fh->KAFH_AUFBAUA_FH, "4-t\xFCrig  ");
  bv_SetText(fh->KAFH_UT_MA_BENN, "1.6");
  fh->KAFH_UT_MA_BENN_ind = 0;
  std::string text;
  Kxg_FahrzeugText(text, tree);
  EXPECT_EQ(text, "Limousine 4-t\xFCrig/1.6");
  fh->KAFH_FZA_MA_2 = 4;
  bv_SetText(fh->KAFH_HT_BE_1_MA, "Actros");
  fh->KAFH_HT_BE_1_MA_ind = 0;
  Kxg_FahrzeugText(text, tree);
  EXPECT_EQ(text, "Actros");
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(LookupListTest, MonthTableProbe) {
  const Date today = Date::Today();
  const std::int32_t now = today.GetYear() * 100 + today.GetMonth();
  const struct {
    std::int32_t month;
    std::int16_t hst;
  } rows[] = {{now, 905}, {202001, 1}, {now, 2}};  // a month held twice is listed once
  for (const auto& r : rows) {
    t_KVRRMDUX m;
    (void)sql_KVRRMDUX_Init(&m);
    m.MDUX_JAHR_MONAT = r.month;
    m.MDUX_FZA_MA = 5;
    m.MDUX_HST = r.hst;
    Insert(sql_KVRRMDUX_Insert, m);
  }
  std::memcpy(cv2_szKdbCountry, "A  ", 4);
  { c_HBM other; }
  EXPECT_EQ(Kxg_HbmVerfuegbar(), 0);  // no probe outside "D  "
  std::memcpy(cv2_szKdbCountry, "D  ", 4);
  c_HBM hbm;
  EXPECT_EQ(Kxg_HbmVerfuegbar(), 1);
  EXPECT_EQ(Kxg_GetHbmMonate(), (std::vector<std::int32_t>{202001, now}));
  EXPECT_EQ(Kxg_GetHbmMonat(), now);
  Kxg_SetHbmAktiv(1);
  Kxg_SetHbmMonat(202001);
  Date d;
  EXPECT_EQ(Kxg_GetAbrechnungsMonat(d).GetDate(), 20200101u);
  Kxg_SetHbmAktiv(0);
}

TEST_F(LookupListTest, MonthTables) {
  // Base row and two month rows of the age deviations.
  t_KVRRMBAB base;
  (void)sql_KVRRMBAB_Init(&base);
  base.MBAB_FZA_MA = 1;
  base.MBAB_AST_ALTER = 12;
  base.MBAB_PR_ABWE_SO = 1.5;
  bv_SetText(base.MBAB_ABWE_KL_SO, "A1");
  Insert(sql_KVRRMBAB_Insert, base);
  for (std::int32_t month : {202004, 202005}) {
    t_KVRRMBAX m;
    (void)sql_KVRRMBAX_Init(&m);
    m.MBAX_JAHR_MONAT = month;
    m.MBAX_FZA_MA = 1;
    m.MBAX_AST_ALTER = 12;
    m.MBAX_PR_ABWE_SO = month % 100;
    bv_SetText(m.MBAX_ABWE_KL_SO, "A1");
    Insert(sql_KVRRMBAX_Insert, m);
  }
  const char* clause = " where  MBAB_FZA_MA=1 and MBAB_ABWE_KL_SO='A1' order by MBAB_AST_ALTER";

  Kxg_SetHbmAktiv(0);
  EXPECT_EQ(c_HBM::PrepareQry(clause, true), clause);  // byte for byte while off
  t_KVRRMBAB row;
  (void)sql_KVRRMBAB_Init(&row);
  ASSERT_EQ(hbm_KVRRMBAB_CRead(db_, clause, &row), RC_OK);
  EXPECT_DOUBLE_EQ(row.MBAB_PR_ABWE_SO, 1.5);
  EXPECT_EQ(hbm_KVRRMBAB_CRead(db_, nullptr, &row), RC_NOROW);

  Kxg_SetHbmAktiv(1);
  Kxg_SetHbmMonat(202005);
  EXPECT_EQ(c_HBM::PrepareQry(clause, true),
            " where  MBAX_FZA_MA=1 and MBAX_ABWE_KL_SO='A1'  AND  MBAX_JAHR_MONAT = 202005 order by MBAX_AST_ALTER");
  (void)sql_KVRRMBAB_Init(&row);
  ASSERT_EQ(hbm_KVRRMBAB_CRead(db_, clause, &row), RC_OK);
  EXPECT_DOUBLE_EQ(row.MBAB_PR_ABWE_SO, 5);
  EXPECT_EQ(hbm_KVRRMBAB_CRead(db_, nullptr, &row), RC_NOROW);
  Kxg_SetHbmMonat(202004);
  (void)sql_KVRRMBAB_Init(&row);
  row.MBAB_FZA_MA = 1;
  row.MBAB_AST_ALTER = 12;
  bv_SetText(row.MBAB_ABWE_KL_SO, "A1");
  ASSERT_EQ(hbm_KVRRMBAB_Read(db_, &row), RC_OK);
  EXPECT_DOUBLE_EQ(row.MBAB_PR_ABWE_SO, 4);

  struct Case {
    const char* query;
    bool month;
    const char* result;
  } cases[] = {
      {"order by MXBI_DAUER", true, "order by MXBI_DAUER"},
      {"order by MBAB_AST_ALTER", true, " where  MBAX_JAHR_MONAT = 202004 order by MBAX_AST_ALTER"},
      {"select * from KVRRMSFN, KVRRMDUF where MSFN_X=MDUF_X", true,
       "select * from KVRRMSFX, KVRRMDUY where MSFX_X=MDUY_X AND  MSFX_JAHR_MONAT = 202004  AND  MDUY_JAHR_MONAT = 202004 "},
      {"select * from KVRRMSFN where MSFN_X=1", false, "select * from KVRRMSFX where MSFX_X=1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c_HBM::PrepareQry(c.query, c.month), c.result) << c.query;
  Kxg_SetHbmAktiv(0);
}

}  // namespace
