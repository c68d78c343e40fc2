#include "toolkit/utc_butt.h"

#include <filesystem>

#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_edit.h"
#include "tests/toolkit/tk_fixture.h"

namespace {

using UtcButt = TkGui;

struct Clicks {
  int left = 0;
  int right = 0;
  std::int32_t Left(utc_Button*) { ++left; return 0; }
  std::int32_t Right(utc_Button*) { ++right; return 0; }
};

TEST_F(UtcButt, MnemonicIsTheCharacterAfterTheFirstSingleTilde) {
  ModelessDialog d(nullptr);
  utc_Button button(&d, 0);
  struct Case {
    const char* text;
    char mnemonic;
  };
  const Case cases[] = {
      {"~Speichern", 's'}, {"A~~B ~Cd", 'c'}, {"Nur ~~ hier", 0}, {"Ende~", 0}, {"Seite ~2", '2'}, {"Ohne", 0},
  };
  for (const Case& c : cases) {
    button.SetText(c.text);
    EXPECT_EQ(button.GetMnemonic(), c.mnemonic) << c.text;
    EXPECT_EQ(button.GetAccel() != nullptr, c.mnemonic != 0) << c.text;
  }
}

TEST_F(UtcButt, KeysClickTheButton) {
  ModelessDialog d(nullptr);
  d.SetSizePixel(Size{300, 100});
  utc_Button button(&d, 0);
  button.SetPosSizePixel(Point{10, 10}, Size{100, 24});
  button.SetText("~Speichern");
  Edit other(&d);
  other.SetPosSizePixel(Point{150, 10}, Size{100, 24});
  Clicks clicks;
  button.ChangeClickHdl(tl_MakeLink<&Clicks::Left>(&clicks));
  d.Show();
  ui_DriveFocus(&other);
  ui_DriveKey(KeyCode(KEY_A + 18, KEY_MOD2));  // Alt+S
  EXPECT_EQ(clicks.left, 1);
  ui_DriveText("s");  // S alone types into the edit
  EXPECT_EQ(clicks.left, 1);
  EXPECT_EQ(other.GetText().Std(), "s");
  ui_DriveFocus(&button);
  ui_DriveText("S");
  ui_DriveKey(KeyCode(KEY_RETURN, KEY_SHIFT));
  ui_DriveKey(KeyCode(KEY_SPACE, KEY_MOD1));
  EXPECT_EQ(clicks.left, 4);
}

TEST_F(UtcButt, MouseClicksOnlyWhenReleasedInside) {
  ModelessDialog d(nullptr);
  d.SetSizePixel(Size{300, 100});
  utc_Button button(&d, 0);
  button.SetPosSizePixel(Point{10, 10}, Size{100, 24});
  button.SetText("OK");
  d.Show();
  Clicks clicks;
  // Without a click link: no click, but the right click works.
  ui_DriveClick(&button);
  ui_DriveMouse(&button, MouseAction::RightPress, Point{5, 5});
  button.ChangeRightClickHdl(tl_MakeLink<&Clicks::Right>(&clicks));
  ui_DriveMouse(&button, MouseAction::RightPress, Point{5, 5});
  EXPECT_EQ(clicks.right, 1);
  button.ChangeClickHdl(tl_MakeLink<&Clicks::Left>(&clicks));
  ui_DriveMouse(&button, MouseAction::Press, Point{5, 5});
  EXPECT_TRUE(button.HasFocus());
  ui_DriveMouse(&button, MouseAction::Move, Point{200, 5});
  ui_DriveMouse(&button, MouseAction::Move, Point{6, 6});
  ui_DriveMouse(&button, MouseAction::Release, Point{6, 6});
  EXPECT_EQ(clicks.left, 1);
  ui_DriveMouse(&button, MouseAction::Press, Point{5, 5});
  ui_DriveMouse(&button, MouseAction::Release, Point{200, 5});
  EXPECT_EQ(clicks.left, 1);
  EXPECT_EQ(clicks.right, 1);
}

}  // namespace
