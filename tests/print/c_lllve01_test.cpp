// The layout manager offscreen: its lists (administrator-only queries by the
// user's right), user groups saved only by OK, a description with a quote,
// deleting several layouts, a taken name; the copy dialog's name check.
#include "print/c_lllve01.h"

#include <cstring>

#include "casestore/kxg_users.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_listbox.h"
#include "print/c_lllve02.h"
#include "tables/kvrrkdab.h"
#include "tables/kvrrkdal.h"
#include "tests/kxt_app.h"
#include "tests/print/ll_testutil.h"
#include "toolkit/utc_comb.h"
#include "users/cv2_user.h"

namespace {

class LayoutManager : public PrintTest {
 public:
  static void SetUpTestSuite() { kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de"); }
  static void TearDownTestSuite() { kxt_EndApp(); }

 protected:
  void SetUp() override {
    PrintTest::SetUp();
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    Kxg_SetApplication(&user_);
    for (const char* q : {"AKTE", "AKTE_VERTRAG", "LISTE"}) Exec(db_, std::string("INSERT INTO KVRRKDAB VALUES ('") + q +
                                                                 "', 0, NULL, 'D  ', 'D  ', 'UQ  ')");
    Store("AKTE", "Vertrag", 1, "D  ");
    Store("AKTE", "Vertrag", 1, "A  ");
    Store("AKTE_VERTRAG", "Geheim", 1, "D  ");
    Store("LISTE", "Bestand", 0, "D  ");
  }
  void TearDown() override {
    Kxg_SetApplication(nullptr);
    ui_ClearBoxScript();
    PrintTest::TearDown();
  }
  void Store(const char* query, const char* layout, std::int16_t bearb, const char* country) {
    t_KVRRKDAL r;
    ASSERT_EQ(sql_KVRRKDAL_Init(&r), RC_OK);
    std::strcpy(r.KDAL_ABFRAGE, query);
    std::strcpy(r.KDAL_LAYOUT, layout);
    std::strcpy(r.KDAL_LKZ, country);
    std::strcpy(r.KDAL_SPR, "D  ");
    std::strcpy(r.KDAL_BESCHR, "alt");
    r.KDAL_BESCHR_ind = 0;
    r.KDAL_KZ_BEARB = bearb;
    std::string blob = "[Project]\n{\n}\n";
    r.KDAL_DATEN.mode = BLOB_MEMORY;
    r.KDAL_DATEN.buffer = blob.data();
    r.KDAL_DATEN.length = static_cast<std::int32_t>(blob.size());
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(sql_KVRRKDAL_Insert(db_, &r), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  static std::vector<std::string> Lines(c_LLLVE01& d) {
    std::vector<std::string> out;
    for (std::uint16_t i = 0; i < d.LayoutListe()->GetEntryCount(); ++i) {
      std::string line = d.LayoutListe()->GetEntry(i).Std();
      // The padding of the name column as one blank.
      std::string compact;
      for (char c : line) {
        if (c != ' ' || compact.empty() || compact.back() != ' ') compact += c;
      }
      out.push_back(compact);
    }
    return out;
  }
  void Select(c_LLLVE01& d, std::initializer_list<std::uint16_t> rows) {
    d.LayoutListe()->SetNoSelection();
    for (std::uint16_t r : rows) d.LayoutListe()->SelectEntryPos(r);
    (void)d.LayoutLstSelectHdl(nullptr);
  }
  std::string Column(const std::string& select) { return Text(db_, select); }
  cv2_USER user_;
  const std::string extra_ = "KDAL_LAYOUT not in ('') ";
};

TEST_F(LayoutManager, AdministratorQueriesShowOnlyWithTheRight) {
  {
    c_LLLVE01 d(nullptr, extra_);
    EXPECT_EQ(d.Abfragen()->GetEntryCount(), 3) << "all, AKTE, LISTE";
    EXPECT_EQ(Lines(d), (std::vector<std::string>{"Vertrag / AKTE", "Bestand / LISTE"}));
    EXPECT_EQ(d.ShownLayout(), "Vertrag");
    EXPECT_TRUE(d.Controls().FindControl(34)->IsEnabled());
    Select(d, {1});
    EXPECT_EQ(d.ShownQuery(), "LISTE");
    EXPECT_FALSE(d.Controls().FindControl(34)->IsEnabled()) << "a layout of the supplier is not edited";
    EXPECT_FALSE(d.Controls().FindControl(35)->IsEnabled());
    EXPECT_TRUE(d.Controls().FindControl(36)->IsEnabled()) << "it may be copied";
  }
  user_.AddRight(LL_RIGHT_LAYOUT_ADMIN);
  c_LLLVE01 d(nullptr, extra_);
  EXPECT_EQ(d.Abfragen()->GetEntryCount(), 4);
  EXPECT_EQ(Lines(d), (std::vector<std::string>{"Vertrag / AKTE", "Geheim / AKTE_VERTRAG", "Bestand / LISTE"}));
  // A query without layouts shows nothing.
  Exec(db_, "INSERT INTO KVRRKDAB VALUES ('LEER', 0, NULL, 'D  ', 'D  ', 'UQ  ')");
  ui_ScriptBoxAnswer(BOXRET_OK);
  c_LLLVE01 leer(nullptr, extra_);
  leer.Abfragen()->SetText(String("LEER"));
  EXPECT_EQ(leer.Show_KDAL_Data(), RC_CANCEL);
  EXPECT_EQ(leer.Controls().FindControl(25)->GetText().Std(), "");
}

TEST_F(LayoutManager, UserGroupsReachTheTableOnlyThroughOk) {
  const std::string rights = "SELECT COUNT(*) FROM KVRRKDAL WHERE KDAL_ZRECHT = 10002";
  {
    c_LLLVE01 d(nullptr, extra_);
    auto* radio = static_cast<RadioButton*>(d.Controls().FindControl(44));
    radio->Check(true);
    (void)d.RightHdl(radio);
    (void)d.CancelHdl(nullptr);
    EXPECT_EQ(Count(db_, rights), 0);
  }
  c_LLLVE01 d(nullptr, extra_);
  auto* radio = static_cast<RadioButton*>(d.Controls().FindControl(44));
  radio->Check(true);
  (void)d.RightHdl(radio);
  (void)d.OkHdl(nullptr);
  EXPECT_EQ(Count(db_, rights), 2) << "every row of the layout name, all countries";
}

TEST_F(LayoutManager, AConfirmedDescriptionIsStoredAsTyped) {
  c_LLLVE01 d(nullptr, extra_);
  d.Controls().FindControl(29)->SetText(String("Kunde's Vertrag"));
  ui_ScriptBoxAnswer(BOXRET_NO);
  d.CheckAndSaveBeschr();
  EXPECT_EQ(d.Controls().FindControl(29)->GetText().Std(), "alt") << "refused: shown as stored";
  d.Controls().FindControl(29)->SetText(String("Kunde's Vertrag"));
  ui_ScriptBoxAnswer(BOXRET_YES);
  d.CheckAndSaveBeschr();
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKDAL WHERE KDAL_BESCHR = 'Kunde''s Vertrag'"), 2);
}

TEST_F(LayoutManager, DeletingSeveralLayoutsDeletesEach) {
  user_.AddRight(LL_RIGHT_LAYOUT_ADMIN);
  c_LLLVE01 d(nullptr, extra_);
  Select(d, {0, 2});
  ui_ScriptBoxAnswer(BOXRET_YES);
  (void)d.DeleteHdl(nullptr);
  EXPECT_EQ(Lines(d), (std::vector<std::string>{"Geheim / AKTE_VERTRAG"}));
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKDAL"), 1);
}

TEST_F(LayoutManager, ANewLayoutNeedsAFreeName) {
  c_LLLVE01 d(nullptr, extra_);
  ui_ScriptBoxAnswer(BOXRET_OK);
  (void)d.NewHdl(nullptr);
  EXPECT_FALSE(d.IsNewMode()) << "the entry for all queries takes no new layout";
  d.Abfragen()->SetText(String("AKTE"));
  (void)d.NewHdl(nullptr);
  ASSERT_TRUE(d.IsNewMode());
  d.Controls().FindControl(25)->SetText(String("Bestand"));
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_FALSE(d.CheckLayoutName()) << "a name of another query is taken too";
  d.Controls().FindControl(25)->SetText(String("Frei"));
  EXPECT_TRUE(d.CheckLayoutName());
  (void)d.CancelHdl(nullptr);
  EXPECT_FALSE(d.IsNewMode());
}

TEST_F(LayoutManager, TheCopyDialogWantsAName) {
  std::string neu;
  c_LLLVE02 d(nullptr, &neu, "Vertrag");
  kxt_WhileOpen<c_LLLVE02> steps(&d, [](c_LLLVE02& dlg) {
    ui_ScriptBoxAnswer(BOXRET_OK);
    static_cast<Button*>(dlg.Controls().FindControl(46))->Click();
    EXPECT_TRUE(dlg.IsInExecute()) << "an empty name keeps the dialog open";
    dlg.Controls().FindControl(50)->SetText(String("Vertrag 2"));
    static_cast<Button*>(dlg.Controls().FindControl(46))->Click();
  });
  EXPECT_EQ(d.Execute(), 0);
  EXPECT_TRUE(steps.ran);
  EXPECT_EQ(neu, "Vertrag 2");
  EXPECT_EQ(d.Controls().FindControl(49)->GetText().Std(), "Vertrag");
}

}  // namespace
