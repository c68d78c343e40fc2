#include "casestore/kxg_modes.h"

#include <gtest/gtest.h>

#include "kxg_testdb.h"

namespace {

class ModesTest : public KxgDbTest {
 protected:
  void Options(const char* hwae, const char* wunsch) {
    Exec(std::string("INSERT INTO KVRRKOAL (KOAL_LNR, KOAL_MWST_SATZ, KOAL_WERK_PREIS, KOAL_MI_BETRAG, "
                     "KOAL_KZ_WF_GETR, KOAL_INSTAND_PR, KOAL_ZP_LAE, KOAL_KZ_GAR_KOS, KOAL_KZ_INST_HS, "
                     "KOAL_KZ_HWAE_UQ, KOAL_KZ_WUN_WAE, KOAL_KZ_DR_NWAE, KOAL_KZ_ST_WEIT, KOAL_STD_AL_ME, "
                     "KOAL_STD_AL_BL, KOAL_STD_AL_IN, KOAL_STD_LL, KOAL_MAT_PR_LL, KOAL_KZ_TAB_J, "
                     "KOAL_KZ_KOR_FAK, KOAL_KZ_KVR_AUS) VALUES (1, 19, 0, 0, 'N', 0, CURRENTDATE, 0, 'N', '") +
         hwae + "', '" + wunsch + "', 'J', 0, 0, 0, 0, 0, 0, 'N', 'N', 'J')");
  }
};

TEST_F(ModesTest, CurrencyModesFromOptions) {
  Options("L", "L");
  EXPECT_EQ(Kxg_LeseAusDb_Waehrungen(), RC_OK);
  EXPECT_EQ(Kxg_GetWaehrungModus(), 2);
  EXPECT_EQ(Kxg_GetAndereWaehrungModus(), 1);
  EXPECT_EQ(Kxg_GetWunschWaehrungModus(), 1);  // "D  ": always Euro
  EXPECT_FALSE(Kxg_GetDruckNebenwaehrung());   // even with KOAL_KZ_DR_NWAE "J"
  EXPECT_EQ(Kxg_GetHonorarWaehrungModus(), 1);

  std::memcpy(cv2_szKdbCountry, "CZ ", 4);
  EXPECT_EQ(Kxg_LeseAusDb_Waehrungen(), RC_OK);
  EXPECT_EQ(Kxg_GetWunschWaehrungModus(), 2);  // follows the column

  // A failed read keeps the current mode.
  Exec("DELETE FROM KVRRKOAL");
  EXPECT_EQ(Kxg_LeseAusDb_Waehrungen(), RC_NOROW);
  EXPECT_EQ(Kxg_GetWaehrungModus(), 2);
  EXPECT_EQ(Kxg_GetWunschWaehrungModus(), 2);
}

TEST_F(ModesTest, EuroOptionsGiveModeOne) {
  Options("E", "E");
  EXPECT_EQ(Kxg_LeseAusDb_Waehrungen(), RC_OK);
  EXPECT_EQ(Kxg_GetWaehrungModus(), 1);
  std::string text;
  Kxg_GetWaehrungTextAkt(text);
  EXPECT_EQ(text, "EUR");
  EXPECT_EQ(Kxg_GetNachkommastellenAkt(), 2);
  // Back to the program's start mode for the tests that follow.
  Exec("UPDATE KVRRKOAL SET KOAL_KZ_HWAE_UQ = 'L'");
  EXPECT_EQ(Kxg_LeseAusDb_Waehrungen(), RC_OK);
  EXPECT_EQ(Kxg_GetWaehrungModus(), 2);
}

TEST(KxgModes, BranchModeAndSwitches) {
  Kxg_SetSchalterNvx(0);
  Kxg_SetFsModus(-1);
  EXPECT_EQ(Kxg_IstFsModus(), 0);
  Kxg_SetFsModus(1);
  EXPECT_EQ(Kxg_IstFsModus(), 1);
  Kxg_SetSchalterNvx(1);
  EXPECT_EQ(Kxg_IstFsModus(), 0);
  Kxg_SetSchalterNvx(0);
  Kxg_SetFsModus(0);
  Kxg_SetModus(3);
  EXPECT_EQ(Kxg_GetModus(), 3);
  Kxg_SetModus(0);
}

TEST(KxgModes, CurrencyNameInText) {
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  struct Case {
    const char* text;
    int mode;
    const char* result;
  } cases[] = {
      {"Preis in DM", 1, "Preis in EUR"},
      {"DM-Betrag", 1, "EUR-Betrag"},
      {"DMARK und ADM bleiben", 1, "DMARK und ADM bleiben"},
      {"DM/DM", 1, "EUR/EUR"},
      {"Preis in EUR", 2, "Preis in DM"},
      {"EURO bleibt", 2, "EURO bleibt"},
      {"DM 5", 2, "DM 5"},
  };
  for (const Case& c : cases) {
    std::string out;
    Kxg_WaehrungImText(out, c.text, c.mode);
    EXPECT_EQ(out, c.result) << c.text;
  }
}

}  // namespace
