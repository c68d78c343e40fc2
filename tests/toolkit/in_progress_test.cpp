#include "toolkit/in_progress.h"

#include <chrono>
#include <filesystem>

#include "platform/ui/ui_timer.h"
#include "toolkit/in_wait.h"
#include "tests/toolkit/tk_fixture.h"

namespace {

using InProgress = TkGui;

TEST_F(InProgress, BlocksFillTheShareOfTheWidth) {
  using V = std::vector<std::int32_t>;
  EXPECT_EQ(IN_ProgressIndicator::BlockPositions(200, 0), V{});
  EXPECT_EQ(IN_ProgressIndicator::BlockPositions(200, 50), (V{1, 11, 21, 31, 41, 51, 61, 71, 81}));
  EXPECT_EQ(IN_ProgressIndicator::BlockPositions(100, 100), (V{1, 11, 21, 31, 41, 51, 61, 71, 81}));
  EXPECT_EQ(IN_ProgressIndicator::BlockPositions(100, 10), V{});
  EXPECT_EQ(IN_ProgressIndicator::BlockPositions(100, 11), V{1});
}

TEST_F(InProgress, CentresOnTheParentOrTheScreen) {
  EXPECT_EQ(in_CentrePosition(Size{100, 50}, Point{200, 100}, Size{300, 150}), (Point{300, 150}));
  EXPECT_EQ(in_CentrePosition(Size{101, 51}, Point{0, 0}, Size{100, 50}), (Point{0, 0}));
  EXPECT_EQ(in_CentrePosition(Size{120, 60}, Point{0, 0}, Size{100, 50}), (Point{-10, -5}));
  ModelessDialog parent(nullptr);
  parent.SetPosSizePixel(Point{100, 100}, Size{600, 400});
  IN_ProgressDialog over(&parent, true);
  const Size size = over.GetSizePixel();
  EXPECT_EQ(over.GetPosPixel(), (Point{100 + (600 - size.width) / 2, 100 + (400 - size.height) / 2}));
  IN_ProgressDialog screen(nullptr, true);
  const Size area = app->GetScreenSize();
  EXPECT_EQ(screen.GetPosPixel(), (Point{(area.width - size.width) / 2, (area.height - size.height) / 2}));
}

// Shown by the constructor, wait pointer on while it exists; a person can
// look at the picture.
TEST_F(InProgress, DialogShowsTextAndBar) {
  {
    IN_ProgressDialog dialog(nullptr, false);
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_TRUE(app->IsWait());
    dialog.SetTextAndValue("Bewertung l\xE4uft ...", 45);
    EXPECT_EQ(dialog.GetText().Std(), "Bewertung l\xE4uft ...");
    EXPECT_EQ(dialog.GetIndicator().GetValue(), 45);
    const std::string path = std::string(KX_BINARY_DIR) + "/tk_progress_16334.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(dialog.SaveImage(path));
  }
  EXPECT_FALSE(app->IsWait());
}

TEST_F(InProgress, NestedAutoWaitScopesSwitchOnce) {
  EXPECT_EQ(InAutoWait::ScopeCount(), 0);
  {
    InAutoWait outer;
    EXPECT_TRUE(app->IsWait());
    {
      InAutoWait inner;
      EXPECT_EQ(InAutoWait::ScopeCount(), 2);
    }
    EXPECT_TRUE(app->IsWait());
  }
  EXPECT_FALSE(app->IsWait());
}

// The wait lasts at least its duration and keeps the event loop running.
TEST_F(InProgress, TimedWaitRunsTheEventLoop) {
  struct Tick {
    int count = 0;
    std::int32_t OnTimeout(Timer*) { ++count; return 0; }
  } tick;
  AutoTimer timer;
  timer.SetTimeout(10);
  timer.SetTimeoutHdl(tl_MakeLink<&Tick::OnTimeout>(&tick));
  timer.Start();
  ModelessDialog parent(nullptr);
  parent.SetSizePixel(Size{200, 100});
  const auto start = std::chrono::steady_clock::now();
  IN_Wait(20, &parent);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  EXPECT_GT(tick.count, 2);
  EXPECT_FALSE(app->IsWait());
  const auto before = std::chrono::steady_clock::now();
  IN_Wait(0, nullptr);
  IN_Wait(-5, nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
}

TEST_F(InProgress, WaitNoticeFormatsTheSeconds) {
  ModelessDialog parent(nullptr);
  InWaitDialog notice(&parent);
  EXPECT_FALSE(notice.IsVisible());
  EXPECT_NE(notice.GetText1().GetText().Search("%d"), STRING_NOTFOUND);
}

}  // namespace
