// The input dialogs of a running template, driven offscreen as a user would.
#include <gtest/gtest.h>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_edit.h"
#include "print/tb_inp01.h"
#include "print/tb_inp02.h"
#include "print/tb_run.h"
#include "tests/kxt_app.h"
#include "tests/pg/kxt_db.h"

namespace {

class TextBlockInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  static void TearDownTestSuite() { kxt_EndApp(); }
  void SetUp() override {
    ui_ClearBoxLog();
    ui_ClearBoxScript();
  }
};

// Runs the one-line dialog: types `keys` into the edit, presses OK (and
// after a refusal sets `retry` and presses OK again, or cancels).
struct Inp01Run {
  std::int32_t rc = 0;
  std::string text;
  std::string shown;  // what the edit held after typing
  std::uint16_t maxLen = 0;
};

Inp01Run RunInp01(char kind, std::int16_t maxLen, const std::string& keys, const std::string& retry = {},
                  bool cancel = false) {
  Inp01Run out;
  TvDialogINP01 dialog(nullptr, "betrag", kind, maxLen, "");
  kxt_WhileOpen<TvDialogINP01> steps(&dialog, [&](TvDialogINP01& d) {
    ui_DriveFocus(d.GetEdit());
    for (char c : keys) ui_DriveKey(KeyCode(c >= '0' && c <= '9' ? KEY_0 + (c - '0')
                                            : c >= 'a' && c <= 'z' ? KEY_A + (c - 'a')
                                                                   : (c == ',' ? KEY_COMMA : KEY_POINT)),
                                    c, d.GetEdit());
    out.shown = d.GetEdit()->GetText().Std();
    out.maxLen = d.GetEdit()->GetMaxTextLen();
    if (cancel) {
      d.CancelHdl(nullptr);
      return;
    }
    const std::size_t boxes = ui_BoxLog().size();
    ui_ScriptBoxAnswer(BOXRET_OK);
    d.OkHdl(nullptr);
    if (ui_BoxLog().size() == boxes) return;  // taken
    ui_ClearBoxScript();
    if (retry.empty()) {
      d.CancelHdl(nullptr);
      return;
    }
    d.GetEdit()->SetText(String(retry));
    d.OkHdl(nullptr);
  });
  out.rc = dialog.Run(&out.text);
  return out;
}

TEST_F(TextBlockInput, OneLineByKind) {
  // A numeric input takes digits and the decimal sign only, at most 15.
  Inp01Run n = RunInp01('n', 20, "12x,5");
  EXPECT_EQ(n.shown, "12,5");
  EXPECT_EQ(n.maxLen, 15);
  EXPECT_EQ(n.rc, RC_OK);
  EXPECT_EQ(n.text, "12,5");
  EXPECT_TRUE(ui_BoxLog().empty());

  // Letters only: a digit is typed, but OK refuses it and keeps the dialog.
  Inp01Run a = RunInp01('a', 0, "ab1", "abc");
  EXPECT_EQ(a.shown, "ab1");
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_NE(ui_BoxLog()[0].text.find("ab1"), std::string::npos);
  EXPECT_EQ(a.rc, RC_OK);
  EXPECT_EQ(a.text, "abc");

  // Any text, limited by the statement's width; cancel ends the run.
  ui_ClearBoxLog();
  Inp01Run c = RunInp01('c', 3, "x1y2");
  EXPECT_EQ(c.shown, "x1y");
  EXPECT_EQ(c.text, "x1y");
  Inp01Run cancelled = RunInp01('c', 0, "abc", {}, true);
  EXPECT_EQ(cancelled.rc, TV_RC_CANCEL);
  EXPECT_EQ(cancelled.text, "");
  // An empty input is taken in every kind.
  EXPECT_EQ(RunInp01('n', 0, "").rc, RC_OK);
  EXPECT_EQ(RunInp01('a', 0, "").rc, RC_OK);
}

class TextBlockInputDb : public TextBlockInput {
 protected:
  void SetUp() override {
    TextBlockInput::SetUp();
    std::string error;
    sql_nTaNesting = 0;
    sql_nTaLevel = 0;
    ASSERT_TRUE(kxt_OpenTestDb("kx_tbinp", "disk.db", {"customer"}, &dir_, &path_, &db_, &error)) << error;
    cv2_lDbIdDisk = db_;
    cv2_nCurrentUser = 7;
  }
  void TearDown() override {
    kxt_CloseTestDb(dir_, path_, {db_});
    cv2_lDbIdDisk = -1;
  }
  std::filesystem::path dir_;
  std::string path_;
  std::int32_t db_ = -1;
};

TEST_F(TextBlockInputDb, SeveralLinesKeepTheirSizeAndMinimum) {
  Size min;
  {
    TvDialogINP02 dialog(nullptr, "brief", "Zeile 1\nZeile 2");
    min = dialog.GetMinimum();
    kxt_WhileOpen<TvDialogINP02> steps(&dialog, [&](TvDialogINP02& d) {
      // Smaller than the minimum snaps back; larger moves the buttons down.
      d.SetSizePixel(Size{min.width - 50, min.height - 50});
      ui_ProcessPendingEvents();
      EXPECT_GE(d.GetSizePixel().width, min.width);
      EXPECT_GE(d.GetSizePixel().height, min.height);
      const std::int32_t editBefore = d.GetEdit()->GetSizePixel().height;
      d.SetSizePixel(Size{min.width + 100, d.GetSizePixel().height + 80});
      ui_ProcessPendingEvents();
      EXPECT_EQ(d.GetEdit()->GetSizePixel().height, editBefore + 80);
      d.GetEdit()->SetText(String("neu"));
      d.OkHdl(nullptr);
    });
    std::string text = "Zeile 1\nZeile 2";
    EXPECT_EQ(dialog.Run(&text), RC_OK);
    EXPECT_EQ(text, "neu");
  }
  // The next input opens in the size the user left.
  TvDialogINP02 again(nullptr, "brief", "");
  EXPECT_EQ(again.GetSizePixel().width, min.width + 100);
}

}  // namespace
