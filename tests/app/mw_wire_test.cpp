// The main window's valuation of a case without its dialog, as the program
// wires it, on a demo installation: the gross conversion of a case taken
// over with net prices values it through the case dialog and stores the
// gross prices; a case whose valuation fails stays as it was and unlocked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/cv2_kxapp.h"
#include "app/kx_wire.h"
#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_async.h"
#include "base/ut_error.h"
#include "casestore/gz_sql.h"
#include "demo/cat_vehicles.h"
#include "demo_fixture.h"
#include "mainwindow/kxhpt.h"
#include "mainwindow/kxhpt_brutto.h"
#include "platform/sql/sql_client.h"
#include "platform/ui/ui_box.h"

namespace {

// Runs the conversions once the main window is shown, then closes it.
class ConvertingApp : public cv2_KXApplication {
 public:
  RC AfterLogon() override {
    ut_LinkAsynchron(this);
    EXPECT_TRUE(ut_PostAsyncCall(tl_MakeLink<&ConvertingApp::WhenShown>(this), nullptr));
    return RC_OK;
  }
  std::int32_t WhenShown(void*) {
    KXHPT* window = GetKxMainWindow();
    if (window == nullptr || !window->IsVisible()) {
      (void)ut_PostAsyncCall(tl_MakeLink<&ConvertingApp::WhenShown>(this), nullptr);
      return 0;
    }
    GiveCatalogueVehicle("D0000002");
    converted = kxhpt_BruttoUmstellungAz(window, "D0000002");
    failed = kxhpt_BruttoUmstellungAz(window, "D0000003");
    lockAfter = sql_AZGetLock(cv2_lDbIdDisk, "D0000003", nullptr, 0);
    ut_UnLinkAsynchron(this);
    (void)KXHPT::Dispatcher(window, KXHPT_ITEM_EXIT, 2, nullptr, 0, nullptr);
    return 0;
  }
  // The case gets a valued vehicle of the catalogue with a selling price.
  static void GiveCatalogueVehicle(const char* az) {
    std::int32_t v[5] = {};
    std::vector<t_HostVar> out;
    for (std::int32_t& value : v) out.push_back(t_HostVar{&value, HT_INTEGER, 0, 0, nullptr});
    (void)sqlc_UseDb(cv2_lDbIdCd1);
    std::int32_t cell = -1;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 1), RC_OK);
    const std::string query = "SELECT MDUB_FZA_MA, MDUB_HST, MDUB_HT_MA, MDUB_UT_REF_TX, MDUB_BJ FROM KVRRMDUB "
                              "WHERE MDUB_FZA_MA = " + std::to_string(kCatKindCar) +
                              " AND MDUB_KZ_BEWERT = 'J' AND MDUB_VKPREIS IS NOT NULL "
                              "ORDER BY MDUB_HST, MDUB_HT_MA, MDUB_UT_REF_TX, MDUB_BJ";
    ASSERT_EQ(sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, 5, out.data()), 0) << sqlc_GetStatus()->message;
    (void)sql_TaAbort(ta);
    (void)sqlc_UseDb(cv2_lDbIdDisk);
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    char text[400];
    std::snprintf(text, sizeof text,
                  "UPDATE KVRRKAFH SET KAFH_FZA_MA = %d, KAFH_FZA_MA_2 = %d, KAFH_HST = %d, KAFH_HT_MA = %d, "
                  "KAFH_HT_MA_2 = %d, KAFH_UT_REF_TX = %d, KAFH_BJ = %d WHERE KAFH_AZ = '%s'",
                  v[0], v[0], v[1], v[2], v[2], v[3], v[4], az);
    EXPECT_EQ(sqlc_Execute(&cell, text, 0, nullptr), 0) << sqlc_GetStatus()->message;
    EXPECT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  RC converted = RC_NOTWIRED;
  RC failed = RC_OK;
  std::int16_t lockAfter = 0;
};

// Runs the statements on the database, in one transaction.
void Exec(const std::string& location, const std::vector<std::string>& texts) {
  const std::int32_t id = sql_Open(location.c_str(), "", "");
  ASSERT_GE(id, 0);
  (void)sqlc_UseDb(id);
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  for (const std::string& text : texts) {
    std::int32_t cell = -1;
    EXPECT_EQ(sqlc_Execute(&cell, text.c_str(), 0, nullptr), 0) << text << ": " << sqlc_GetStatus()->message;
  }
  EXPECT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  (void)sql_Close(id);
}

double Number(const std::string& location, const std::string& text) {
  const std::int32_t id = sql_Open(location.c_str(), "", "");
  EXPECT_GE(id, 0);
  (void)sqlc_UseDb(id);
  std::int32_t cell = -1;
  double value = -1;
  const t_HostVar out{&value, HT_DOUBLE, 0, 0, nullptr};
  EXPECT_EQ(sqlc_SelectOne(&cell, text.c_str(), 0, nullptr, 1, &out), 0) << text;
  (void)sql_Close(id);
  return value;
}

TEST(MainWindow, GrossConversionValuesThroughTheCaseDialog) {
  DemoInstallation demo;
  const std::string fill = KX_BINARY_DIR "/demo/kx_demo cases " + demo.Root().string() + " 5 >/dev/null";
  ASSERT_EQ(std::system(fill.c_str()), 0);
  // Two cases taken over with net prices; the second names a make the
  // catalogue does not hold, so its valuation fails.
  Exec(demo.CustomerLocation(),
       {"UPDATE KVRRKAIB SET KAIB_KZ_WF_INI = 'M', KAIB_STATUS_KX = 2 WHERE KAIB_AZ IN ('D0000002', 'D0000003')",
        "UPDATE KVRRKAVE SET KAVE_EK = 1000, KAVE_VK = 2000 WHERE KAVE_AZ IN ('D0000002', 'D0000003')",
        "UPDATE KVRRKAFH SET KAFH_HST = 999 WHERE KAFH_AZ = 'D0000003'"});
  const std::string handed = demo.Logon();
  ASSERT_FALSE(handed.empty());
  DemoInstallation::HandOverInProcess(handed);
  std::vector<std::string> args{(demo.ProgramDir() / "kx").string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  const auto cwd = std::filesystem::current_path();
  const char* oldWin = std::getenv("KX_WINDIR");
  const std::string savedWin = oldWin ? oldWin : "";
  ::setenv("KX_WINDIR", (demo.Root() / "win").c_str(), 1);
  ui_ClearBoxLog();
  // The failed valuation says so in a box.
  for (int i = 0; i < 4; ++i) ui_ScriptBoxAnswer(BOXRET_OK);
  kx_WireProgram();
  cv2_Application::ForceToolkit(true);
  {
    ConvertingApp app;
    EXPECT_EQ(app.Main(static_cast<int>(argv.size()), argv.data()), 0);
    EXPECT_EQ(app.converted, RC_OK) << ut_GetLastErrorText();
    EXPECT_NE(app.failed, RC_OK);
    EXPECT_EQ(app.lockAfter, -1);
  }
  cv2_Application::ForceToolkit(false);
  std::filesystem::current_path(cwd);
  if (oldWin) ::setenv("KX_WINDIR", savedWin.c_str(), 1);
  else ::unsetenv("KX_WINDIR");
  ui_ClearBoxScript();
  for (const ui_BoxRecord& box : ui_BoxLog()) std::cout << "box: " << box.text << "\n";

  const std::string& db = demo.CustomerLocation();
  const double vat = Number(db, "SELECT KAFZ_MWST_SATZ FROM KVRRKAFZ WHERE KAFZ_AZ = 'D0000002'");
  EXPECT_GT(vat, 0);
  EXPECT_DOUBLE_EQ(Number(db, "SELECT KAVE_EK FROM KVRRKAVE WHERE KAVE_AZ = 'D0000002'"),
                   std::floor(1000 * (1 + vat / 100) + 0.5));
  EXPECT_EQ(Number(db, "SELECT COUNT(*) FROM KVRRKAIB WHERE KAIB_AZ = 'D0000002' AND KAIB_KZ_WF_INI = 'J'"), 1);
  EXPECT_DOUBLE_EQ(Number(db, "SELECT KAVE_EK FROM KVRRKAVE WHERE KAVE_AZ = 'D0000003'"), 1000);
  EXPECT_EQ(Number(db, "SELECT COUNT(*) FROM KVRRKAIB WHERE KAIB_AZ = 'D0000003' AND KAIB_KZ_WF_INI = 'M'"), 1);
}

}  // namespace
