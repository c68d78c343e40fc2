// The whole start-up in this process with the toolkit on the offscreen
// display: the main window opens, posted calls reach only live targets, the
// window is closed from a posted call and its placement is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cv2_kxapp.h"
#include "mainwindow/kxhpt.h"
#include "app/kx_wire.h"
#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_async.h"
#include "demo_fixture.h"
#include "platform/sql/sql_client.h"
#include "platform/ui/ui_box.h"
#include "store/sb_parm.h"

namespace {

// A target of posted calls that counts them while it lives.
struct Probe {
  Probe() { ut_LinkAsynchron(this); }
  ~Probe() { ut_UnLinkAsynchron(this); }
  std::int32_t Hit(void*) {
    ++hits;
    return 0;
  }
  int hits = 0;
};

// The program's application object with a test hook after the logon: it
// posts calls before the body runs; one of them closes the main window once
// it is shown.
class DrivenApp : public cv2_KXApplication {
 public:
  RC AfterLogon() override {
    live = std::make_unique<Probe>();
    auto gone = std::make_unique<Probe>();
    EXPECT_TRUE(ut_PostAsyncCall(tl_MakeLink<&Probe::Hit>(live.get()), nullptr));
    EXPECT_TRUE(ut_PostAsyncCall(tl_MakeLink<&Probe::Hit>(gone.get()), nullptr));
    gone.reset();  // closed before the event loop runs: its call is dropped
    ut_LinkAsynchron(this);
    EXPECT_TRUE(ut_PostAsyncCall(tl_MakeLink<&DrivenApp::CloseWhenShown>(this), nullptr));
    return RC_OK;
  }
  std::int32_t CloseWhenShown(void*) {
    KXHPT* window = GetKxMainWindow();
    if (window == nullptr || !window->IsVisible()) {  // not yet: look again after the next events
      (void)ut_PostAsyncCall(tl_MakeLink<&DrivenApp::CloseWhenShown>(this), nullptr);
      return 0;
    }
    shownTitle = window->GetText().Std();
    screenshot = window->SaveImage(KX_BINARY_DIR "/kx_mainwindow.png");
    ut_UnLinkAsynchron(this);
    (void)KXHPT::Dispatcher(window, KXHPT_ITEM_EXIT, 2, 0, 0, nullptr);
    return 0;
  }
  std::unique_ptr<Probe> live;
  std::string shownTitle;
  bool screenshot = false;
};

std::int32_t CountWindowRows(const std::string& location) {
  const std::int32_t id = sql_Open(location.c_str(), "", "");
  EXPECT_GE(id, 0);
  (void)sqlc_UseDb(id);
  std::int32_t cell = -1;
  std::int32_t value = -1;
  const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
  EXPECT_EQ(sqlc_SelectOne(&cell, "SELECT COUNT(*) FROM KVRRKTPA WHERE KTPA_BENU = 2 AND KTPA_GRUPPE = 'WINDOW'", 0,
                           nullptr, 1, &out),
            0);
  (void)sql_Close(id);
  return value;
}

// A stored window wider than the screen: restored as a normal window at the
// screen's right edge.
void StoreTooWide(const std::string& location) {
  const std::int32_t id = sql_Open(location.c_str(), "", "");
  ASSERT_GE(id, 0);
  {
    utc_ApplParameter parameters(id, 2, "UQ  ", 0);
    EXPECT_TRUE(parameters.Write(Size{5000, 300}, "WINDOW", "HauptfensterGroesse"));
    EXPECT_TRUE(parameters.Write(std::int32_t{3}, "WINDOW", "HauptfensterZustand"));
  }
  (void)sql_Close(id);
}

TEST(MainWindow, OpensRunsAndClosesWithThePlacementKept) {
  DemoInstallation demo;
  StoreTooWide(demo.CustomerLocation());
  const auto handed = demo.Logon();
  ASSERT_EQ(handed.size(), 5u);
  std::vector<std::string> args{(demo.ProgramDir() / "kx").string()};
  args.insert(args.end(), handed.begin(), handed.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  const auto cwd = std::filesystem::current_path();
  const char* oldWin = std::getenv("KX_WINDIR");
  const std::string savedWin = oldWin ? oldWin : "";
  ::setenv("KX_WINDIR", (demo.Root() / "win").c_str(), 1);
  ui_ClearBoxLog();

  kx_WireProgram();
  cv2_Application::ForceToolkit(true);
  int exitCode = -1;
  {
    DrivenApp app;
    exitCode = app.Main(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(app.live->hits, 1);
    EXPECT_EQ(app.shownTitle, "UQ - DEMO");
    EXPECT_TRUE(app.screenshot);
    EXPECT_EQ(app.GetMainWindow(), nullptr);  // deleted by the shut-down
    EXPECT_EQ(app.GetUser(), nullptr);
    EXPECT_EQ(app.GetWindowState(), 1);
    EXPECT_GT(app.GetWindowPos().x, 0);
  }
  cv2_Application::ForceToolkit(false);
  std::filesystem::current_path(cwd);
  if (oldWin) ::setenv("KX_WINDIR", savedWin.c_str(), 1);
  else ::unsetenv("KX_WINDIR");

  EXPECT_EQ(exitCode, 0);
  for (const auto& box : ui_BoxLog()) ADD_FAILURE() << "unexpected box: " << box.text;
  EXPECT_EQ(CountWindowRows(demo.CustomerLocation()), 3);  // state, position and size
  EXPECT_TRUE(std::filesystem::exists(KX_BINARY_DIR "/kx_mainwindow.png"));
}

}  // namespace
