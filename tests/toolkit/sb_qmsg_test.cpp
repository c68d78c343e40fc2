#include "toolkit/sb_qmsg.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "platform/ui/ui_app.h"
#include "tests/toolkit/tk_fixture.h"
#include "toolkit/utc_list.h"

namespace {

namespace fs = std::filesystem;

using SbQmsg = TkGui;

TEST_F(SbQmsg, ShortTextGetsTheMinimumSize) {
  QuickMessage note(nullptr, "Hallo", false);
  EXPECT_EQ(note.GetSizePixel(), (Size{150, 100}));
  EXPECT_FALSE(note.GetCancelButton()->IsVisible());
  EXPECT_EQ(note.GetText().Std(), std::string(ProgInfo.szAnwKurz, 4));
}

TEST_F(SbQmsg, ButtonIsCentredAndClosesTheNote) {
  QuickMessage note(nullptr, "Bitte warten", true);
  note.ShowNow();
  const Size size = note.GetSizePixel();
  EXPECT_GE(size.width, 150);
  EXPECT_EQ(note.GetCancelButton()->GetPosPixel(), (Point{size.width / 2 - 45, size.height - 55}));
  EXPECT_FALSE(note.IsClosed());
  note.GetCancelButton()->Click();
  EXPECT_TRUE(note.IsClosed());
  EXPECT_FALSE(note.IsVisible());
}

TEST_F(SbQmsg, WideTextWrapsAtHalfTheScreen) {
  QuickMessage note(nullptr, "x", false);
  const std::int32_t half = ui_GetApplication()->GetScreenSize().width / 2;
  FixedText* text = note.GetTextControl();
  std::string line;
  while (text->GetTextWidth(line.c_str()) < half * 3 / 2) line += 'x';
  note.SetMessage(line.c_str());
  const std::int32_t lh = text->GetTextHeight();
  EXPECT_EQ(text->GetSizePixel(), (Size{half + 8, lh + 2 * lh + 2}));
}

class SbParInfoTest : public TkGui {
 protected:
  void SetUp() override {
    TkGui::SetUp();
    dir = fs::temp_directory_path() / ("kx_parinfo_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    saved = cv2_sTbwinIni;
    cv2_sTbwinIni = (dir / "TBWIN.INI").string();
    dialog = std::make_unique<ModelessDialog>(nullptr, ResId(19305));
    dialog->SetSizePixel(Size{600, 400});
    target = std::make_unique<Window>(dialog.get());
    target->SetPosSizePixel(Point{0, 50}, Size{600, 300});
  }
  void TearDown() override {
    controls.reset();  // deletes the label before its parent
    target.reset();
    dialog.reset();
    cv2_sTbwinIni = saved;
    fs::remove_all(dir);
    TkGui::TearDown();
  }
  fs::path dir;
  String saved;
  std::unique_ptr<utc_ControlList> controls = std::make_unique<utc_ControlList>();
  std::unique_ptr<ModelessDialog> dialog;
  std::unique_ptr<Window> target;
};

TEST_F(SbParInfoTest, WithoutNameItStaysHidden) {
  sbParInfo* label = nullptr;
  sbParInfo_Create(dialog.get(), target.get(), controls.get(), &label, 22, 0);
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->HasPar());
  EXPECT_EQ(target->GetSizePixel().width, 600);
  EXPECT_EQ(controls->GetKind(22), KIND_FIXEDTEXT);
}

TEST_F(SbParInfoTest, NameIsCutAndTheLabelMovesAwayFromThePointer) {
  ASSERT_TRUE(IN_WritePrivateProfileString("TBCV2", "Betrieb", "Autohaus Mustermann", cv2_sTbwinIni.GetStr()));
  sbParInfo* label = nullptr;
  sbParInfo_Create(dialog.get(), target.get(), controls.get(), &label, 22, 0);
  ASSERT_TRUE(label->HasPar());
  EXPECT_EQ(label->GetText().Std(), "Autohaus Muster");
  const std::int32_t pw = dialog->GetOutputSizePixel().width;
  EXPECT_EQ(label->GetPosPixel(), (Point{pw - 172, 50}));
  EXPECT_EQ(target->GetSizePixel().width, pw - 172);
  EXPECT_TRUE(label->UpdateAway(Point{pw - 100, 60}));  // pointer over the label
  EXPECT_EQ(label->GetSizePixel().width, 0);
  EXPECT_EQ(target->GetSizePixel().width, pw);
  EXPECT_FALSE(label->UpdateAway(Point{pw - 100, 61}));
  EXPECT_TRUE(label->UpdateAway(Point{10, 10}));  // away again
  EXPECT_EQ(label->GetSizePixel().width, 172);
  EXPECT_EQ(target->GetSizePixel().width, pw - 172);
}

}  // namespace
