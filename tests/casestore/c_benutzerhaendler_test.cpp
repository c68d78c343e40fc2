#include "casestore/c_benutzerhaendler.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "kxg_testdb.h"
#include "store/sb_parm.h"
#include "tables/kvrrkaan.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkvhe.h"
#include "users/cv2_user.h"

namespace {

class AppCheckTest : public KxgDbTest {
 protected:
  void User(std::int16_t no, const char* shortName, std::int16_t group) {
    t_KVRRKBKB row;
    (void)sql_KVRRKBKB_Init(&row);
    row.KBKB_BENU = no;
    bv_SetText(row.KBKB_BENU_ID, std::string("u") + std::to_string(no));
    bv_SetText(row.KBKB_KB_KUERZEL, shortName);
    row.KBKB_BENU_GRP = group;
    ASSERT_EQ(sql_KVRRKBKB_Insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
  }
};

TEST_F(AppCheckTest, CaseRegisteredForApplication) {
  t_KVRRKAAN row;
  (void)sql_KVRRKAAN_Init(&row);
  bv_SetText(row.KAAN_AZ, "K1");
  bv_SetText(row.KAAN_ANW_KURZ, "UQ  ");
  ASSERT_EQ(sql_KVRRKAAN_Insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
  EXPECT_TRUE(kxg_CheckAz4App("K1", "UQ  "));
  EXPECT_FALSE(kxg_CheckAz4App("K1", "MMA "));
  EXPECT_FALSE(kxg_CheckAz4App("K'1", "UQ  "));
  EXPECT_FALSE(kxg_CheckAz4App(nullptr, "UQ  "));
}

TEST_F(AppCheckTest, UserGroupAndDealer) {
  User(5, "AB", 3);
  User(6, "C'D", 3);
  User(7, "EF", 4);
  cv2_nCurrentUser = 5;
  {
    c_BenutzerHaendler bh;  // no dealer row for the group
    EXPECT_EQ(bh.GetGruppe(), 3);
    EXPECT_EQ(bh.GetGruppenBenutzer(), "'AB', 'C''D'");  // a usable IN list, an apostrophe too
    EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKBKB WHERE KBKB_KB_KUERZEL IN (" + bh.GetGruppenBenutzer() + ")"), 2);
    EXPECT_EQ(bh.GetHaendlerLnr(), 1);
    EXPECT_EQ(bh.GetFirma(), "");
  }
  t_KVRRKVHE r;
  (void)sql_KVRRKVHE_Init(&r);
  r.KVHE_LNR = 9;
  r.KVHE_BENU_GRP = 3;
  bv_SetText(r.KVHE_HAENDL_NR, "H9");
  bv_SetText(r.KVHE_FIRMA, "Autohaus");
  r.KVHE_FIRMA_ind = 0;
  bv_SetText(r.KVHE_KVR_STAMM, "1234567");
  r.KVHE_KVR_STAMM_ind = 0;
  ASSERT_EQ(sql_KVRRKVHE_Insert(db_, &r), RC_OK) << sqlc_GetStatus()->message;
  ut_AnzBenutzergruppen = 1;
  c_BenutzerHaendler bh;
  EXPECT_EQ(bh.GetHaendlerLnr(), 9);
  EXPECT_EQ(bh.GetFirma(), "Autohaus");
  EXPECT_EQ(bh.GetHaendlerNr(), "H9");
  EXPECT_EQ(bh.GetKvrStamm(), "");  // one user group: always empty
  ut_AnzBenutzergruppen = 2;
  bh.SetBenutzer(5);
  EXPECT_EQ(bh.GetKvrStamm(), "1234567");
  ut_AnzBenutzergruppen = 0;
}

TEST_F(AppCheckTest, OptionDefaults) {
  kxg_VorgabenVergessen();
  const Kxg_Vorgaben* v = kxg_GetVorgaben();
  EXPECT_STREQ(v->szProvision, "M");
  EXPECT_STREQ(v->szBesteuerung, "D");
  EXPECT_EQ(v->nAnzahl, 5);
  {
    utc_ApplParameter par(db_, 0, "UQ  ");
    ASSERT_TRUE(par.Write(std::int32_t{1}, "VORGABEN", "PROVISION_P"));
    ASSERT_TRUE(par.Write(std::int32_t{0}, "VORGABEN", "BESTEUERUNG_R"));
    ASSERT_TRUE(par.Write(std::int32_t{3}, "VORGABEN", "ANZAHL"));
  }
  EXPECT_STREQ(kxg_GetVorgaben()->szProvision, "M");  // cached until forgotten
  kxg_VorgabenVergessen();
  v = kxg_GetVorgaben();
  EXPECT_STREQ(v->szProvision, "P");
  EXPECT_STREQ(v->szBesteuerung, "D");  // a stored 0 is the default
  EXPECT_EQ(v->nAnzahl, 3);
  kxg_VorgabenVergessen();
}

TEST_F(AppCheckTest, FileLines) {
  const std::string path = (dir_ / "trace.txt").string();
  kxg_AnDateiAnhaengen((std::string(300, 'x') + "\n").c_str(), path.c_str());
  kxg_AnDateiAnhaengen("abc\tdef\r\n", path.c_str());
  std::vector<std::string> lines;
  ASSERT_EQ(kxg_DateiZeilen(path.c_str(), 0, 100000, &lines), RC_OK);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), 119u);
  EXPECT_EQ(lines[2].size(), 62u);
  EXPECT_EQ(lines[3], "abc     def");
  lines.clear();
  ASSERT_EQ(kxg_DateiZeilen(path.c_str(), 3, 3, &lines), RC_OK);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(kxg_DateiZeilen((dir_ / "none").c_str(), 0, 10, &lines), RC_FAIL);
  EXPECT_EQ(kxg_GetHaendlerNr(nullptr), "");
}

}  // namespace
