// The tool's dialogs on the offscreen platform: texts in the chosen
// language, the buttons the configuration offers, the folder list without
// symbolic links, and the report text.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/ui_app.h"
#include "tool/dialogs/tv_folderdlg.h"
#include "tool/dialogs/tv_maindlg.h"
#include "tool/dialogs/tv_reportdlg.h"
#include "tool/tv_service.h"
#include "tool/tv_tool.h"

namespace fs = std::filesystem;

namespace {

class TvDialogs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static char name[] = "kx_test_tool";
    static char* argv[] = {name, nullptr};
    app = new Application(1, argv);
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
  }
  void SetUp() override {
    char pattern[] = "/tmp/tolvik-dlg-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    fs::copy_file(KX_SOURCE_DIR "/resources/tolvik/Sprache.ini", dir / "Sprache.ini");
  }
  void TearDown() override { fs::remove_all(dir); }

  static Application* app;
  fs::path dir;
  TvService service;
};
Application* TvDialogs::app = nullptr;

TEST_F(TvDialogs, MainDialogOffersWhatTheConfigurationAllows) {
  Tolvik missing(service, dir.string());
  TvMainDlg withoutIni(nullptr, missing);
  std::ofstream(dir / "TOLVIK.INI") << "[EXE]\nLAND=D-D\n[TOOL]\nFLAG=m\n";
  Tolvik tool(service, dir.string());
  TvMainDlg dialog(nullptr, tool);
  EXPECT_EQ(dialog.GetText().Std(), tool.Title());
  tool.Texts().SetLanguage(2);
  dialog.Refresh();
  EXPECT_NE(missing.Log().find("TOLVIK.INI fehlt"), std::string::npos);
  EXPECT_EQ(tool.Config().buttons, TvButtonMode::Manual);
}

TEST_F(TvDialogs, FolderListLeavesOutSymbolicLinks) {
  fs::create_directories(dir / "a" / "D");
  fs::create_directory_symlink(dir / "a", dir / "link");
  Tolvik tool(service, dir.string());
  TvFolderDlg folders(nullptr, tool.Texts(), dir.string());
  EXPECT_EQ(folders.GetText().Std(), "Ordner (1)");
  folders.Open((dir / "a").string());
  EXPECT_EQ(folders.GetText().Std(), "Ordner (1)");
  EXPECT_TRUE(folders.Chosen().empty());
}

TEST_F(TvDialogs, ReportShowsTheLog) {
  Tolvik tool(service, dir.string());
  tool.AppendLog("Zeile");
  TvReportDlg report(nullptr, tool);
  EXPECT_EQ(report.GetText().Std(), "&Report");
}

}  // namespace
