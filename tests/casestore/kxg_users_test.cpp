#include "casestore/kxg_users.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kxg_testdb.h"
#include "store/sb_parm.h"
#include "tables/kvrrkbzu.h"
#include "users/cv2_user.h"

namespace {

class UsersTest : public KxgDbTest {
 protected:
  void User(std::int16_t no, const char* id, const char* shortName, const char* aktiv, std::int8_t art,
            const char* persNr) {
    t_KVRRKBKB row;
    (void)sql_KVRRKBKB_Init(&row);
    row.KBKB_BENU = no;
    bv_SetText(row.KBKB_BENU_ID, id);
    bv_SetText(row.KBKB_KB_KUERZEL, shortName);
    bv_SetText(row.KBKB_KZ_AKTIV, aktiv);
    row.KBKB_KZ_ART = art;
    if (persNr) {
      bv_SetText(row.KBKB_PERS_NR, persNr);
      row.KBKB_PERS_NR_ind = 0;
    }
    ASSERT_EQ(sql_KVRRKBKB_Insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
  }
  void Right(std::int16_t no, const char* name) {
    t_KVRRKBZU row;
    (void)sql_KVRRKBZU_Init(&row);
    row.KBZU_ZRECHT = no;
    bv_SetText(row.KBZU_ZRECHT_NA, name);
    ASSERT_EQ(sql_KVRRKBZU_Insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
  }
};

TEST_F(UsersTest, UserListLookups) {
  User(1, "anna", "AN", "A", 2, nullptr);
  User(2, "bert", "BE", "I", 4, "P-17");
  User(3, "carl", "BE", "A", 2, nullptr);
  User(4, "dora", "DO", "A", 1, nullptr);
  c_kxgKVRRKBKB_List list;
  list.SetWhereArt();
  ASSERT_EQ(list.Load(), RC_OK);
  EXPECT_EQ(list.Count(), 3u);  // kinds 2 and 4 only; the inactive user is in the list
  EXPECT_STREQ(Kxg_FindeListenText(&list, "bert"), "BE");
  EXPECT_EQ(Kxg_FindeListenText(&list, "dora"), nullptr);
  EXPECT_STREQ(Kxg_FindeZusatzZuText(&list, "BE  "), "carl");  // the later of two with that short name
  EXPECT_STREQ(Kxg_FindeZusatzZuText(&list, "XX"), "");
  ASSERT_NE(list.FindByPersNr("P-17"), nullptr);
  EXPECT_EQ(*list.FindByPersNr("P-17"), 2);
  EXPECT_EQ(list.FindByPersNr("P-1"), nullptr);
  EXPECT_TRUE(list.HasPersNr());

  EXPECT_EQ(Kxg_LeseBenutzerName(3), "BE");
  EXPECT_EQ(Kxg_LeseBenutzerName(99), "");
}

TEST_F(UsersTest, RightCheck) {
  Right(1500, "Programm beenden");
  c_kxgKVRRKBZU_List rights;
  ASSERT_EQ(rights.GetState(), RC_OK);
  ut_RechteListe = &rights;
  cv2_USER user;
  Kxg_SetApplication(&user);

  std::string text;
  EXPECT_TRUE(Kxg_CheckRecht(1234, false, &text));  // not named by the rights table: granted
  EXPECT_TRUE(text.empty());
  EXPECT_FALSE(Kxg_CheckRecht(1500, false, &text));
  EXPECT_FALSE(text.empty());
  EXPECT_TRUE(ui_BoxLog().empty());  // no box without the show flag
  user.AddRight(1500);
  EXPECT_TRUE(Kxg_CheckRecht(1500, true, nullptr));

  Kxg_SetApplication(nullptr);
  EXPECT_FALSE(Kxg_CheckRecht(1500, false, nullptr));  // no logged-on user: a named right is refused
  ut_RechteListe = nullptr;
  EXPECT_TRUE(Kxg_CheckRecht(1500, false, nullptr));   // without the rights list every right counts
}

TEST_F(UsersTest, ColumnLayoutRoundTrip) {
  Ut_AzSpaltenDef defs[] = {
      {40, 1, 1, 10, 0, 1, 1}, {41, 1, 2, 20, 0, 1, 2}, {42, 1, 3, 30, 0, 1, 3}, {0, 0, 0, 0, 0, 0, 0}};
  {
    utc_ApplParameter par(db_, 5, "UQ  ");
    ASSERT_TRUE(par.Write(String("12;1;1;0||30;0;2;7"), "WINDOW", "Test"));
    ASSERT_TRUE(par.Write(String("42"), "WINDOWs", "Test"));
  }
  std::int16_t sort = 0;
  {
    utc_ApplParameter par(db_, 5, "UQ  ");
    kxg_LadeSpaltenLayout({&par, "WINDOW", "Test", defs, &sort, 0});
  }
  EXPECT_EQ(defs[0].nBreite, 12);
  EXPECT_EQ(defs[1].nBreite, 20);  // empty token: unchanged
  EXPECT_EQ(defs[2].nBreite, 30);
  EXPECT_EQ(defs[2].cSichtbar, 0);
  EXPECT_EQ(defs[2].nPosition, 2);
  EXPECT_EQ(defs[2].cMarker, 7);
  EXPECT_EQ(sort, 42);

  {
    utc_ApplParameter par(db_, 5, "UQ  ");
    kxg_SpeichereSpaltenLayout({&par, "WINDOW", "Test", defs, nullptr, 41});
  }
  utc_ApplParameter par(db_, 5, "UQ  ");
  String stored, storedSort;
  ASSERT_TRUE(par.Read(&stored, "WINDOW", "Test"));
  EXPECT_EQ(stored.Std(), "12;1;1;0|20;1;2;0|30;0;2;7");
  ASSERT_TRUE(par.Read(&storedSort, "WINDOWs", "Test"));
  EXPECT_EQ(storedSort.Std(), "41");
}

TEST(KxgMasks, NumberMasks) {
  EXPECT_EQ(Kxg_NummerInMaske("GAR-@@@@@@", 1234, '@'), "GAR-001234");
  EXPECT_EQ(Kxg_NummerInMaske("GAR-@@@@@@", 1234567, '@'), "GAR-@@@@@@");
  EXPECT_EQ(Kxg_NummerInMaske("@@-X", 7, '@'), "07-X");
  struct Case {
    const char* value;
    const char* mask;
    RC fits;
    std::int32_t number;
  } cases[] = {
      {"GAR-001234", "GAR-@@@@@@", RC_OK, 1234},
      {"GAR-00123", "GAR-@@@@@@", RC_FAIL, 0},    // one shorter
      {"GAR-0012a4", "GAR-@@@@@@", RC_FAIL, 0},
      {"GAX-001234", "GAR-@@@@@@", RC_FAIL, 0},
      {"12/ab", "@@/ab", RC_OK, 12},
      {"12/ac", "@@/ab", RC_FAIL, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Kxg_PasstZurMaske(c.value, c.mask), c.fits) << c.value;
    std::int32_t n = -1;
    EXPECT_EQ(Kxg_NummerAusMaske(c.value, c.mask, &n), c.fits == RC_OK) << c.value;
    EXPECT_EQ(n, c.fits == RC_OK ? c.number : -1) << c.value;
  }
  EXPECT_EQ(Kxg_ZaehleZeichen("a@b@@", '@'), 3);
  EXPECT_TRUE(Kxg_IstNull(0.0000009));
  EXPECT_FALSE(Kxg_IstNull(-0.000001));
}

}  // namespace
