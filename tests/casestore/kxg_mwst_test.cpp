#include "casestore/kxg_mwst.h"

#include <gtest/gtest.h>

#include "kxg_testdb.h"
#include "platform/tools/tl_date.h"

namespace {

class VatTest : public KxgDbTest {
 protected:
  // The options row: standard rate and the old rate (negative: NULL).
  void Options(double satz, double alter) {
    Exec("INSERT INTO KVRRKOAL (KOAL_LNR, KOAL_MWST_SATZ, KOAL_WERK_PREIS, KOAL_MI_BETRAG, KOAL_KZ_WF_GETR, "
         "KOAL_INSTAND_PR, KOAL_ZP_LAE, KOAL_KZ_GAR_KOS, KOAL_KZ_INST_HS, KOAL_KZ_HWAE_UQ, KOAL_KZ_WUN_WAE, "
         "KOAL_KZ_DR_NWAE, KOAL_KZ_ST_WEIT, KOAL_STD_AL_ME, KOAL_STD_AL_BL, KOAL_STD_AL_IN, KOAL_STD_LL, "
         "KOAL_MAT_PR_LL, KOAL_KZ_TAB_J, KOAL_KZ_KOR_FAK, KOAL_MWST_ALTER, KOAL_KZ_KVR_AUS) VALUES (1, " +
         std::to_string(satz) + ", 0, 0, 'N', 0, CURRENTDATE, 0, 'N', 'E', 'E', 'N', 0, 0, 0, 0, 0, 0, 'N', 'N', " +
         (alter < 0 ? std::string("NULL") : std::to_string(alter)) + ", 'J')");
  }
  // A reference row valid from the date with standard and "2" rates.
  void Reference(int lnr, const char* from, double satz, const char* alt2) {
    Exec("INSERT INTO KVRRXLMS (XLMS_LNR, XLMS_GUELT_VON, XLMS_MWST_SATZ, XLMS_MWST_ALT_2, XLMS_KRITER_1, "
         "XLMS_KRITER_2) VALUES (" + std::to_string(lnr) + ", DATETIME[YY:DD](" + from + "), " +
         std::to_string(satz) + ", " + alt2 + ", 'x', 'y')");
  }
};

TEST_F(VatTest, RateByKindDateAndFlag) {
  Options(19, -1);
  Reference(1, "1998-04-01", 16, "7");
  Reference(2, "2007-01-01", 19, "NULL");
  Reference(3, "2020-07-01", 16, "5");
  Reference(4, "2021-01-01", 19, "-1");
  const Date d2005(1, 6, 2005), d2020(15, 8, 2020), d1990(1, 1, 1990);
  struct Case {
    const char* id;
    const Date* date;
    const char* kind;
    bool dvd;
    double rate;
  } cases[] = {
      {"options, no date", nullptr, "S", false, 19},
      {"empty kind is S", nullptr, "", false, 19},
      {"blank kind is S", nullptr, " 1", false, 19},
      {"null kind is S", nullptr, nullptr, false, 19},
      {"date without flag: options", &d2005, "S", false, 19},
      {"date with flag: reference", &d2005, "S", true, 16},
      {"second-half 2020 rate", &d2020, "S", true, 16},
      {"kind 2 from reference", &d2005, "2", false, 7},
      {"kind 2 at 2020", &d2020, "2", false, 5},
      {"negative newest rate: next older row", nullptr, "2", false, 5},
      {"old rate missing everywhere", nullptr, "A", false, -1},
      {"before every validity start", &d1990, "S", true, -1},
      {"unknown kind", nullptr, "X", false, -1},
  };
  for (const Case& c : cases) {
    ui_ClearBoxLog();
    EXPECT_DOUBLE_EQ(kxg_GetMwstSatz(c.date, c.kind, c.dvd), c.rate) << c.id;
    EXPECT_EQ(ErrorBoxes(), c.rate < 0 ? 1u : 0u) << c.id;
  }
}

TEST_F(VatTest, MissingOptionsRowIsNoZeroRate) {
  // Without the options row the reference rate decides, never 0 %.
  Reference(1, "2007-01-01", 19, "NULL");
  EXPECT_DOUBLE_EQ(kxg_GetMwstSatz(nullptr, "S", false), 19);
  Exec("DELETE FROM KVRRXLMS");
  ui_ClearBoxLog();
  EXPECT_DOUBLE_EQ(kxg_GetMwstSatz(nullptr, "S", false), -1);
  EXPECT_EQ(ErrorBoxes(), 1u);
}

TEST_F(VatTest, OldRateFromOptions) {
  Options(19, 16);
  EXPECT_DOUBLE_EQ(kxg_GetMwstSatz(nullptr, "A", false), 16);
}

TEST(KxgClauses, Builders) {
  std::string out;
  Kxg_HochkommaVerdoppeln(out, "O'Neil");
  EXPECT_EQ(out, "O''Neil");
  Kxg_BitKlausel(out, "HHST_KZ_FREI", 4);
  EXPECT_EQ(out, "(HHST_KZ_FREI SUBRANGE(4) = 1)");
  Kxg_LkzWhereKlausel(out, true, true, true, {"XLMS", "MSFA"});
  EXPECT_EQ(out, "");

  struct Case {
    const char* text;
    const char* search;
    const char* repl;
    const char* result;
  } cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},        // a replacement is not searched again
      {"abcabc", "bc", "", "aa"},
      {"abc", "", "x", "abc"},             // empty search: unchanged
      {"x%y%", "%", "%%", "x%%y%%"},
      {"none", "q", "r", "none"},
  };
  for (const Case& c : cases) {
    Kxg_StrErsetzeAlle(out, c.text, c.search, c.repl);
    EXPECT_EQ(out, c.result) << c.text << " / " << c.search;
  }
}

TEST(KxgProcess, StartAndWait) {
  EXPECT_EQ(Kxg_StarteProgrammUndWarte("true", nullptr), RC_OK);
  EXPECT_EQ(Kxg_StarteProgrammUndWarte("sh -c \"exit 3\"", "/"), RC_OK);  // ended: its code is not ours
  EXPECT_EQ(Kxg_StarteProgrammUndWarte("/nonexistent/program", nullptr), RC_FAIL);
  EXPECT_EQ(Kxg_StarteProgrammUndWarte("", nullptr), RC_FAIL);
  std::string name;
  EXPECT_EQ(Kxg_GetTempFileName(name, "kxg", "tmp"), RC_OK);
  EXPECT_NE(name.find("kxg"), std::string::npos);
}

}  // namespace
