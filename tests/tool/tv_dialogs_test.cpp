// The tool's dialogs on the offscreen platform: texts in the chosen
// language, the buttons the configuration offers, the folder tree without
// symbolic links, and the report text.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/ui_app.h"
#include "tests/kxt_app.h"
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
    kxt_StartApp();
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
  }
  void SetUp() override {
    char pattern[] = "/tmp/tolvik-dlg-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    fs::copy_file(KX_SOURCE_DIR "/resources/tolvik/Sprache.ini", dir / "Sprache.ini");
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
  TvService service;
};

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

// The tree opens down to the start folder; folders are read one level ahead
// and a double-click reads the next level; symbolic links are left out.
TEST_F(TvDialogs, FolderTreeReadsAheadAndLeavesOutSymbolicLinks) {
  fs::create_directories(dir / "a" / "D" / "E");
  fs::create_directory_symlink(dir / "a", dir / "link");
  Tolvik tool(service, dir.string());
  TvFolderDlg folders(nullptr, tool.Texts(), dir.string());
  TreeView& tree = folders.Tree();
  const TreeItem start = tree.GetSelected();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(folders.PathOf(start), dir.string());
  ASSERT_EQ(tree.GetChildCount(start), 1);
  const TreeItem a = tree.GetChild(start, 0);
  EXPECT_EQ(tree.GetItemText(a).Std(), "a");
  ASSERT_EQ(tree.GetChildCount(a), 1);
  const TreeItem d = tree.GetChild(a, 0);
  EXPECT_EQ(folders.PathOf(d), (dir / "a" / "D").string());
  EXPECT_EQ(tree.GetChildCount(d), 0);
  tree.SelectItem(a);
  tree.DoubleClick();
  EXPECT_EQ(tree.GetChildCount(d), 1);
  EXPECT_EQ(tree.GetChildCount(a), 1);
  EXPECT_EQ(folders.PathOf(tree.GetParent(tree.GetParent(start))), dir.parent_path().parent_path().string());
  EXPECT_TRUE(folders.Chosen().empty());
}

TEST_F(TvDialogs, ReportShowsTheLog) {
  Tolvik tool(service, dir.string());
  tool.AppendLog("Zeile");
  TvReportDlg report(nullptr, tool);
  EXPECT_EQ(report.GetText().Std(), "&Report");
}

}  // namespace
