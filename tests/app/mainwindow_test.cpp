// The whole start-up in this process with the toolkit on the offscreen
// display: the main window opens with the demo cases listed, a filter
// narrows the list, a double click asks for the case dialog, posted calls
// reach only live targets, the window is closed from a posted call and its
// placement and column layout are kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cv2_kxapp.h"
#include "mainwindow/c_kxsuc.h"
#include "mainwindow/kxhpt.h"
#include "toolkit/kx_action.h"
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
    listed = window->CaseList().GetEntryCount();
    screenshot = window->SaveImage(KX_BINARY_DIR "/kx_mainwindow.png");
    // A double click asks for the case dialog.
    window->CaseList().SelectEntryPos(0);
    window->UpdateButtons(1);
    deleteWithOne = window->ToolButton(91)->IsEnabled();
    window->CaseList().SetNoSelection();
    window->UpdateButtons(1);
    deleteWithNone = window->ToolButton(91)->IsEnabled();
    window->CaseList().SelectEntryPos(0);
    // The case dialog has its own window test; here an action without a
    // handler is refused.
    kx_RegisterAction(KXHPT_ACT_OPEN, nullptr);
    openResult = KXHPT::Dispatcher(window, KXHPT_ACT_OPEN, 4, nullptr, 0, nullptr);
    boxesAfterOpen = ui_BoxLog().size();
    // The automatic export writes the selected case into the export folder
    // of the options.
    exportResult = KXHPT::Dispatcher(window, 187, 2, nullptr, 0, nullptr);
    boxesAfterSeams = ui_BoxLog().size();
    filterResult = window->SetFilterText("(KAIB_STATUS_KX = 2)", false);
    (void)KXHPT::Dispatcher(window, KXHPT_ACT_FILTER, 1, nullptr, 0, nullptr);
    filtered = window->CaseList().GetEntryCount();
    // The search ignores case and selects exactly the rows that hold the text.
    found = window->SucheAzListe(AZL_COL_AZ, "d00000");
    selectedAfterSearch = window->CaseList().GetSelectEntryCount();
    {
      c_KXSUC mask(window, window->Spalten(), AZL_COL_PLATE, "");
      mask.Text().SetText(String("kx"));
      mask.Uebernehmen();
      maskColumn = mask.GetSpalte();
      maskText = mask.GetSuchText();
    }
    // Server mode lets only the list actions pass; a running action refuses
    // every other call.
    window->Optionen().bServer = 1;
    serverOpen = KXHPT::Dispatcher(window, KXHPT_ACT_OPEN, 2, nullptr, 0, nullptr);
    serverLoad = KXHPT::Dispatcher(window, KXHPT_ACT_LOAD, 2, nullptr, 0, nullptr);
    window->Optionen().bServer = 0;
    g_DispatcherBusy = 1;
    busy = KXHPT::Dispatcher(window, KXHPT_ACT_LOAD, 2, nullptr, 0, nullptr);
    nested = KXHPT::DispatchNested(window, KXHPT_ACT_LOAD, 2, nullptr, 0, nullptr);
    busyAfterNested = g_DispatcherBusy;
    g_DispatcherBusy = 0;
    refused = window->SetFilterText("(KAIB_STATUS_KX = 2); DELETE FROM KVRRKAKT", false);
    ut_UnLinkAsynchron(this);
    (void)KXHPT::Dispatcher(window, KXHPT_ITEM_EXIT, 2, 0, 0, nullptr);
    return 0;
  }
  std::unique_ptr<Probe> live;
  std::string shownTitle;
  std::size_t listed = 0;
  std::size_t filtered = 0;
  std::size_t boxesAfterOpen = 0;
  std::size_t found = 0;
  RC serverOpen = RC_OK;
  RC serverLoad = RC_FAIL;
  RC busy = RC_OK;
  RC nested = RC_FAIL;
  std::int16_t busyAfterNested = 0;
  std::size_t selectedAfterSearch = 0;
  std::int16_t maskColumn = 0;
  std::string maskText;
  RC openResult = RC_OK;
  RC filterResult = RC_FAIL;
  RC refused = RC_OK;
  bool screenshot = false;
  bool deleteWithOne = false;
  RC exportResult = RC_OK;
  std::size_t boxesAfterSeams = 0;
  bool deleteWithNone = true;
};

std::int32_t Count(const std::string& location, const char* text) {
  const std::int32_t id = sql_Open(location.c_str(), "", "");
  EXPECT_GE(id, 0);
  (void)sqlc_UseDb(id);
  std::int32_t cell = -1;
  std::int32_t value = -1;
  const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
  EXPECT_EQ(sqlc_SelectOne(&cell, text, 0, nullptr, 1, &out), 0) << text;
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
  const std::string fill = KX_BINARY_DIR "/demo/kx_demo cases " + demo.Root().string() + " 40 >/dev/null";
  ASSERT_EQ(std::system(fill.c_str()), 0);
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
  ui_ScriptBoxAnswer(BOXRET_OK);  // the case dialog's absence
  ui_ScriptBoxAnswer(BOXRET_OK);  // the refused filter

  kx_WireProgram();
  cv2_Application::ForceToolkit(true);
  int exitCode = -1;
  {
    DrivenApp app;
    exitCode = app.Main(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(app.live->hits, 1);
    EXPECT_EQ(app.shownTitle, "kx Gebrauchtwagen [UQHPT]");
    EXPECT_TRUE(app.screenshot);
    EXPECT_TRUE(app.deleteWithOne);
    EXPECT_FALSE(app.deleteWithNone);
    EXPECT_EQ(app.listed, 40u);
    EXPECT_EQ(app.openResult, RC_NOTWIRED);
    EXPECT_EQ(app.boxesAfterOpen, 1u);
    EXPECT_EQ(app.exportResult, RC_OK);
    EXPECT_EQ(app.boxesAfterSeams, app.boxesAfterOpen);
    EXPECT_EQ(app.filterResult, RC_OK);
    EXPECT_EQ(app.refused, RC_FAIL);
    EXPECT_EQ(static_cast<std::int32_t>(app.filtered),
              Count(demo.CustomerLocation(), "SELECT COUNT(*) FROM KVRRKAIB WHERE KAIB_STATUS_KX = 2"));
    EXPECT_LT(app.filtered, app.listed);
    EXPECT_EQ(app.found, app.filtered);
    EXPECT_EQ(app.serverOpen, RC_PARAM);  // result 10: refused in server mode
    EXPECT_EQ(app.serverLoad, RC_OK);
    EXPECT_EQ(app.busy, RC_BUSY);
    EXPECT_EQ(app.nested, RC_OK);
    EXPECT_EQ(app.busyAfterNested, 1);
    EXPECT_EQ(app.selectedAfterSearch, app.filtered);
    EXPECT_EQ(app.maskColumn, AZL_COL_PLATE);
    EXPECT_EQ(app.maskText, "kx");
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
  EXPECT_EQ(ui_ScriptedAnswersLeft(), 0u);
  ui_ClearBoxScript();
  ASSERT_EQ(ui_BoxLog().size(), 2u);  // the case dialog's absence and the refused filter
  EXPECT_NE(ui_BoxLog()[0].text.find("(ID:21)"), std::string::npos) << ui_BoxLog()[0].text;
  EXPECT_NE(ui_BoxLog()[1].text.find("Filter"), std::string::npos) << ui_BoxLog()[1].text;
  // State, position, size and the column layout.
  EXPECT_EQ(Count(demo.CustomerLocation(),
                  "SELECT COUNT(*) FROM KVRRKTPA WHERE KTPA_BENU = 2 AND KTPA_GRUPPE = 'WINDOW'"),
            4);
  EXPECT_TRUE(std::filesystem::exists(KX_BINARY_DIR "/kx_mainwindow.png"));
}

}  // namespace
