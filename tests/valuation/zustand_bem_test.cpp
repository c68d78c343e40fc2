// The condition remarks dialog offscreen on a customer database: input mode
// keeps one entry per title and replaces the user's stored pairs on OK;
// select mode lists the user's and the preset pairs and appends remarks to
// the text it hands back.
#include "valuation/c_dlg_zust_bem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/kxg_users.h"
#include "platform/sql/sql_client.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_timer.h"
#include "tables/kvrrkfte.h"
#include "tests/kxt_app.h"
#include "tests/pg/kxt_db.h"

namespace {

using WhileOpen = kxt_WhileOpen<c_dlg_Zust_Bem>;

void Press(c_dlg_Zust_Bem& d, std::uint16_t id) { static_cast<Button*>(d.GetControls().FindControl(id))->Click(); }

void Add(c_dlg_Zust_Bem& d, const char* title, const char* remark) {
  d.GetControls().FindControl(c_dlg_Zust_Bem::ID_TITLE)->SetText(String(title));
  d.GetControls().FindControl(c_dlg_Zust_Bem::ID_REMARK)->SetText(String(remark));
  (void)d.OnModifyEdit(nullptr);
  Press(d, c_dlg_Zust_Bem::ID_ADD);
}

void Select(c_dlg_Zust_Bem& d, std::uint16_t pos) {
  auto* titles = static_cast<ListBox*>(d.GetControls().FindControl(c_dlg_Zust_Bem::ID_TITLES));
  titles->SelectEntryPos(pos);
  (void)d.OnLbSelect(titles);
}

class ZustandBemTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(std::string(KX_SOURCE_DIR) + "/resources/kx_de", &error)) << error;
  }
  static void TearDownTestSuite() { kxt_EndApp(); }
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(kxt_OpenTestDb("kx_zubem", "kunde.db", {"customer"}, &dir_, &location_, &db_, &error)) << error;
    cv2_lDbIdDisk = db_;
    cv2_nCurrentUser = 7;
    ui_ClearBoxLog();
  }
  void TearDown() override {
    ui_ClearBoxScript();
    cv2_lDbIdDisk = -1;
    kxt_CloseTestDb(dir_, location_, {db_});
  }
  void Store(std::int16_t user, std::int16_t number, const char* title, const char* remark) {
    t_KVRRKFTE row;
    (void)sql_KVRRKFTE_Init(&row);
    row.KFTE_TEXT_ART = 1;
    std::snprintf(row.KFTE_ANW_KURZ, sizeof row.KFTE_ANW_KURZ, "UQ  ");
    row.KFTE_BENU = user;
    row.KFTE_LNR = number;
    // The dialog reads the user's pairs under the short name read once per
    // run (an earlier test of this program may have read one); the presets
    // under none.
    const std::string shortName = user == 0 || Kxg_GetBenutzerName().empty() ? " " : Kxg_GetBenutzerName();
    std::snprintf(row.KFTE_KB_KUERZEL, sizeof row.KFTE_KB_KUERZEL, "%s", shortName.c_str());
    std::snprintf(row.KFTE_TITEL, sizeof row.KFTE_TITEL, "%s", title);
    row.KFTE_TITEL_ind = 0;
    std::snprintf(row.KFTE_TE, sizeof row.KFTE_TE, "%s", remark);
    row.KFTE_TE_ind = 0;
    ASSERT_EQ(sqlc_Begin(), 0);
    ASSERT_EQ(sql_KVRRKFTE_Insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
    ASSERT_EQ(sqlc_Commit(), 0);
  }
  // The stored pairs of a user in their order: "number title=remark".
  std::vector<std::string> Stored(std::int16_t user) {
    std::vector<std::string> out;
    std::int32_t ta = -1;
    EXPECT_EQ(sql_TaStartLevel(&ta, 1), RC_OK);
    t_KVRRKFTE row;
    const std::string where = " where KFTE_BENU = " + std::to_string(user) + " order by KFTE_LNR";
    for (RC rc = sql_KVRRKFTE_CRead(db_, where.c_str(), &row); rc == RC_OK;
         rc = sql_KVRRKFTE_CRead(db_, nullptr, &row)) {
      std::string title = row.KFTE_TITEL, remark = row.KFTE_TE;
      while (!title.empty() && title.back() == ' ') title.pop_back();
      while (!remark.empty() && remark.back() == ' ') remark.pop_back();
      out.push_back(std::to_string(row.KFTE_LNR) + " " + title + "=" + remark);
    }
    (void)sql_KVRRKFTE_CRead(db_, nullptr, nullptr);
    (void)sql_TaAbort(ta);
    return out;
  }

  std::filesystem::path dir_;
  std::string location_;
  std::int32_t db_ = -1;
};

TEST_F(ZustandBemTest, InputModeKeepsOneEntryPerTitleAndReplacesTheStoredPairs) {
  Store(7, 1, "Alt", "wird ersetzt");
  Store(0, 1, "Vorgabe", "bleibt");
  c_dlg_Zust_Bem dialog(nullptr, c_dlg_Zust_Bem::MODE_INPUT, std::string());
  WhileOpen steps(&dialog, [](c_dlg_Zust_Bem& d) {
    Add(d, "Lack", "Kratzer");
    Add(d, "Reifen", "abgefahren");
    Add(d, "Lack", "Delle");  // the same title: its remark is replaced in place
    Add(d, "", "ohne Titel");  // refused with a box
    d.GetControls().FindControl(c_dlg_Zust_Bem::ID_TITLE)->SetText(String());
    d.GetControls().FindControl(c_dlg_Zust_Bem::ID_REMARK)->SetText(String());
    Add(d, "Innen", "Flecken");
    Select(d, 0);  // "Alt"
    Press(d, c_dlg_Zust_Bem::ID_REMOVE);
    Press(d, c_dlg_Zust_Bem::ID_OK);
  });
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(dialog.Execute(), 0);
  EXPECT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(Stored(7), (std::vector<std::string>{"1 Lack=Delle", "2 Reifen=abgefahren", "3 Innen=Flecken"}));
  EXPECT_EQ(Stored(0), (std::vector<std::string>{"1 Vorgabe=bleibt"}));
}

TEST_F(ZustandBemTest, CancelStoresNothing) {
  Store(7, 1, "Alt", "bleibt");
  c_dlg_Zust_Bem dialog(nullptr, c_dlg_Zust_Bem::MODE_INPUT, std::string());
  WhileOpen steps(&dialog, [](c_dlg_Zust_Bem& d) {
    Add(d, "Neu", "nicht gespeichert");
    Press(d, c_dlg_Zust_Bem::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  EXPECT_EQ(Stored(7), (std::vector<std::string>{"1 Alt=bleibt"}));
}

TEST_F(ZustandBemTest, SelectModeAppendsRemarksToTheText) {
  Store(7, 1, "Lack", "Kratzer. ");
  Store(0, 1, "Lack", "Vorgabe. ");
  c_dlg_Zust_Bem dialog(nullptr, c_dlg_Zust_Bem::MODE_SELECT, "Befund: ");
  WhileOpen steps(&dialog, [](c_dlg_Zust_Bem& d) {
    Press(d, c_dlg_Zust_Bem::ID_PUT);  // nothing selected: nothing appended
    Select(d, 1);                     // the preset of the same title
    Press(d, c_dlg_Zust_Bem::ID_PUT);
    Press(d, c_dlg_Zust_Bem::ID_PUT);
    Press(d, c_dlg_Zust_Bem::ID_OK);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  EXPECT_EQ(dialog.Remarks(), (std::vector<std::string>{"Kratzer.", "Vorgabe."}));
  EXPECT_EQ(dialog.GetHandover(), "Befund: Vorgabe.Vorgabe.");
  EXPECT_FALSE(dialog.GetControls().FindControl(c_dlg_Zust_Bem::ID_ADD)->IsEnabled());
}

}  // namespace
