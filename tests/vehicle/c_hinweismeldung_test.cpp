// The notice a user can silence, offscreen on a customer database: ticked
// once, it stays silent for that user only; the dialog is sized to its text.
#include "vehicle/c_hinweismeldung.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_client.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_timer.h"
#include "tests/pg/kxt_db.h"
#include "tests/toolkit/tk_fixture.h"

namespace {

// Ticks (or not) the notice's box and presses OK once its dialog runs.
struct Answer {
  Answer(c_HinweisMeldung* notice, bool tick) : notice(notice), tick(tick) {
    timer.SetTimeout(20);
    timer.SetTimeoutHdl(tl_MakeLink<&Answer::Tick>(this));
    timer.Start();
  }
  std::int32_t Tick(Timer*) {
    DialogCheckBox* dialog = notice->GetDialog();
    if (dialog == nullptr || !dialog->IsInExecute()) {
      timer.Start();
      return 0;
    }
    shown = true;
    dialog->GetCheckBox()->Check(tick);
    dialog->GetButton()->Click();
    return 0;
  }
  c_HinweisMeldung* notice;
  bool tick;
  bool shown = false;
  Timer timer;
};

class NoticeTest : public TkGui {
 protected:
  void SetUp() override {
    TkGui::SetUp();
    sql_nTaNesting = 0;
    std::string error;
    ASSERT_TRUE(kxt_OpenTestDb("kx_notice", "db.db", {"customer"}, &dir_, &path_, &db_, &error)) << error;
    cv2_lDbIdDisk = db_;
    cv2_nCurrentUser = 5;
  }
  void TearDown() override {
    kxt_CloseTestDb(dir_, path_, {db_});
    cv2_lDbIdDisk = -1;
    TkGui::TearDown();
  }
  // Shows a fresh notice as the user; whether it was shown.
  bool ShowAs(std::int16_t user, bool tick) {
    cv2_nCurrentUser = user;
    c_KX_HinweisForGreek notice(nullptr);
    Answer answer(&notice, tick);
    (void)notice.Show();
    return answer.shown;
  }
  int Stored(std::int16_t user) {
    (void)sqlc_UseDb(db_);
    std::int32_t cell = -1;
    char value[100] = {};
    const t_HostVar out{value, HT_CHAR, -99, 0, nullptr};
    const std::string query = "SELECT KTPA_DATEN FROM KVRRKTPA WHERE KTPA_ANW_KURZ = 'UQ  ' AND KTPA_GRUPPE = "
                              "'CVII:BWNAHINW' AND KTPA_SCHLUESSEL = 'CHECKBOX' AND KTPA_BENU = " +
                              std::to_string(user);
    if (sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, 1, &out) != 0) return -1;
    return std::atoi(value);
  }
  std::filesystem::path dir_;
  std::string path_;
  std::int32_t db_ = -1;
};

TEST_F(NoticeTest, SilencedForTheUserWhoTickedIt) {
  EXPECT_TRUE(ShowAs(5, false));
  EXPECT_EQ(Stored(5), 0);  // closed without ticking: comes back
  EXPECT_TRUE(ShowAs(5, true));
  EXPECT_EQ(Stored(5), 1);
  EXPECT_FALSE(ShowAs(5, false));
  EXPECT_TRUE(ShowAs(6, false));  // another user still sees it
  EXPECT_EQ(Stored(6), 0);
}

TEST_F(NoticeTest, DialogGrowsWithTheTextUpToItsLimit) {
  DialogCheckBox dialog(nullptr, String("Titel"), String("kurz"));
  std::string lines;
  for (int i = 0; i < 60; ++i) lines += "Zeile\n";
  const Size tall = dialog.MeasureText(String(lines));
  const std::int32_t line = dialog.GetTextHeight() + 2;
  EXPECT_GT(tall.height, DialogCheckBox::MAX_TEXT_HEIGHT);
  EXPECT_LE(tall.height, DialogCheckBox::MAX_TEXT_HEIGHT + line);
  dialog.AddCheckBox(String("Nicht mehr anzeigen"));
  EXPECT_GT(dialog.GetCheckBox()->GetPosPixel().y, dialog.GetMessage()->GetPosPixel().y);
  EXPECT_GT(dialog.GetButton()->GetPosPixel().y, dialog.GetCheckBox()->GetPosPixel().y);
}

TEST(QuoteListTest, TextsInQuotesJoinedByCommas) {
  const std::vector<String> two{String("A1"), String("B2")};
  const std::vector<String> none;
  EXPECT_EQ(Kxg_QuoteList(&two).Std(), "'A1','B2'");
  EXPECT_EQ(Kxg_QuoteList(&none).Std(), "");
  EXPECT_EQ(Kxg_QuoteList(nullptr).Std(), "");
}

}  // namespace
