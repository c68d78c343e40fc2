#include "toolkit/sb_help.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ui/ui_box.h"
#include "tests/toolkit/tk_fixture.h"

namespace {

namespace fs = std::filesystem;

// A help folder with two pages and a stand-in for the desktop's viewer on
// PATH that writes each argument it gets on a line of its own.
class SbHelp : public TkGui {
 protected:
  void SetUp() override {
    TkGui::SetUp();
    root = fs::temp_directory_path() / ("kx_help_" + std::to_string(::getpid()));
    fs::remove_all(root);
    folder = root / "help dir; echo x";  // a shell would split this
    fs::create_directories(folder);
    fs::create_directories(root / "bin");
    std::ofstream(folder / "4711.htm") << "<html></html>";
    std::ofstream(folder / "Index.htm") << "<html></html>";
    const fs::path viewer = root / "bin" / "xdg-open";
    std::ofstream(viewer) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << (root / "argv").string()
                          << "'; done\n";
    fs::permissions(viewer, fs::perms::owner_all);
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", ((root / "bin").string() + ":" + oldPath).c_str(), 1);
    ui_ClearBoxLog();
  }
  void TearDown() override {
    ::setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(root);
    ui_ClearBoxScript();
    TkGui::TearDown();
  }
  std::string Recorded() const {
    std::ifstream in(root / "argv");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path root, folder;
  std::string oldPath;
};

TEST_F(SbHelp, OpensThePageOfTheIdWithTheViewer) {
  c_HTMLHelp help(folder.string().c_str());
  EXPECT_TRUE(help.Start(4711));
  EXPECT_EQ(help.GetHelpFileName().Std(), (folder / "4711.htm").string());
  EXPECT_TRUE(help.Start(0));
  EXPECT_TRUE(help.Start(0xFFFFFFFFu));
  const std::string index = (folder / "Index.htm").string();
  EXPECT_EQ(Recorded(), (folder / "4711.htm").string() + "\n" + index + "\n" + index + "\n");
  EXPECT_TRUE(ui_BoxLog().empty());
}

TEST_F(SbHelp, MissingPageShowsTheBoxAndOpensNothing) {
  c_HTMLHelp help(folder.string().c_str());
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_FALSE(help.Start(12));
  const std::string missing = (folder / "12.htm").string();
  EXPECT_EQ(help.GetHelpFileName().Std(), missing);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_NE(ui_BoxLog()[0].text.find(missing), std::string::npos);
  EXPECT_EQ(Recorded(), "");
}

TEST_F(SbHelp, ExtensionAndRelativeFolder) {
  const fs::path old = fs::current_path();
  fs::current_path(root);
  c_HTMLHelp help("help dir; echo x");
  std::ofstream(folder / "5.html") << "x";
  help.SetHelpExtension("html");
  EXPECT_TRUE(help.Start(5));
  EXPECT_EQ(help.GetHelpFileName().Std(), (folder / "5.html").string());
  fs::current_path(old);
}

}  // namespace
