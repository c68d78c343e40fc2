#include "app/in_resdll.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_timer.h"

namespace fs = std::filesystem;

namespace {

// A program folder with resource libraries (folders named as libraries).
class ResFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("kx_res_" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_program = (m_dir / "kx").string();
    cv2_sResDll = String();
    ui_ClearBoxLog();
  }
  void TearDown() override {
    fs::remove_all(m_dir);
    cv2_sResDll = String();
  }
  void AddLibrary(const std::string& name) {
    fs::create_directories(m_dir / name / "strings");
    std::ofstream(m_dir / name / "strings" / "19405.txt") << "5\t" << name << "\n";
  }
  String Choose(std::vector<std::string> args) {
    std::vector<char*> argv{m_program.data()};
    for (std::string& a : args) argv.push_back(a.data());
    String chosen;
    IN_ChooseResDll(&chosen, static_cast<int>(argv.size()), argv.data());
    return chosen;
  }
  fs::path m_dir;
  std::string m_program;
};

TEST(ResDllName, NormalisesTheSwitchValue) {
  const struct {
    const char* value;
    const char* name;
  } cases[] = {
      {"CH_F__", "UQCH_F__.DLL"},
      {"CH_F__+UQD__D__", "UQCH_F__.DLL"},  // the first candidate is taken, the rest dropped
      {"XXD__D__.DLL+UQA__D__.DLL", "UQA__D__.DLL"},
      {"uqd__d__.dll", "UQD__D__.DLL"},
      {"XXD__D__.DLL", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(IN_NormaliseResDllName(c.value), c.name) << c.value;
  EXPECT_EQ(IN_ResDllEntry("UQCH_F__.DLL"), "CH - F");
  EXPECT_EQ(IN_ResDllEntry("UQD__D__.DLL"), "D - D");
}

TEST_F(ResFolder, FindsTwelveCharacterLibrariesSorted) {
  for (const char* name : {"UQD__D__.DLL", "UQA__D__.dll", "UQD__D__X.DLL", "XXD__D__.DLL"}) AddLibrary(name);
  EXPECT_EQ(IN_FindResDlls(m_dir.string() + "/"), (std::vector<std::string>{"UQA__D__.dll", "UQD__D__.DLL"}));
}

TEST_F(ResFolder, SwitchChoosesTheLibraryAndItsCountry) {
  AddLibrary("UQD__D__.DLL");
  AddLibrary("UQCH_F__.DLL");
  cv2_sResDll = Choose({"-resCH_F__"});
  EXPECT_EQ(cv2_sResDll.Std(), "UQCH_F__.DLL");
  IN_SetResCountry();
  EXPECT_STREQ(cv2_szResCountry, "CH ");
  EXPECT_STREQ(cv2_szResLanguage, "F  ");
  std::string error;
  ASSERT_TRUE(IN_LoadResDll(m_dir.string() + "/", &error)) << error;
  EXPECT_EQ(res_String(19405, 5), "UQCH_F__.DLL");
  cv2_sResDll = String();
  IN_SetResCountry();
  EXPECT_STREQ(cv2_szResCountry, "D  ");
}

TEST_F(ResFolder, WithoutSwitchTheOnlyOrTheFirstLibrary) {
  EXPECT_EQ(Choose({}).Std(), "");  // none: the multilingual message
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text.rfind("Keine Ressource DLL vorhanden!\nNo Resource DLL available!", 0), 0u);
  AddLibrary("UQD__D__.DLL");
  EXPECT_EQ(Choose({"-RES"}).Std(), "UQD__D__.DLL");  // an empty value is no switch
  AddLibrary("UQA__D__.DLL");
  // Nobody to ask without a display: the first offered entry, as Enter would.
  EXPECT_EQ(Choose({}).Std(), "UQA__D__.DLL");
}

TEST_F(ResFolder, NamedLibraryMissingLeavesTheChoiceEmpty) {
  AddLibrary("UQD__D__.DLL");
  EXPECT_EQ(Choose({"-RESA__D__"}).Std(), "");
  ASSERT_FALSE(ui_BoxLog().empty());
  EXPECT_EQ(ui_BoxLog().back().text.rfind("<UQA__D__.DLL>\nnicht gefunden!\nnot found!", 0), 0u);
}

// The choice window with its keys, on the offscreen display: the keys are
// pressed from a timer while the window runs.
class KeyPresser : public Timer {
 public:
  explicit KeyPresser(std::vector<std::uint16_t> keys) : m_keys(std::move(keys)) { SetTimeout(50); }
  void Timeout() override {
    Window* focus = ui_GetApplication()->GetFocusWindow();
    for (std::uint16_t key : m_keys) ui_DriveKey(KeyCode(key), 0, focus);
  }

 private:
  std::vector<std::uint16_t> m_keys;
};

TEST_F(ResFolder, ChoiceWindowKeys) {
  int argc = 1;
  char* argv[] = {m_program.data(), nullptr};
  Application app(argc, argv);
  const std::vector<std::string> names{"UQA__D__.DLL", "UQCH_F__.DLL", "UQD__D__.DLL"};
  const struct {
    const char* id;
    std::vector<std::uint16_t> keys;
    std::uint16_t chosen;
  } cases[] = {
      {"enter at once", {KEY_RETURN}, 0},
      {"down twice, beyond the last stays", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_A}, 2},
      {"end, then up", {KEY_END, KEY_UP, KEY_ESCAPE}, 1},
      {"up at the first stays", {KEY_UP, KEY_RETURN}, 0},
      {"page down, then home", {KEY_PAGEDOWN, KEY_HOME, KEY_RETURN}, 0},
  };
  for (const auto& c : cases) {
    KeyPresser presser(c.keys);
    presser.Start();
    EXPECT_EQ(IN_RunResDllDialog(names, String("kx")), c.chosen) << c.id;
  }
}

}  // namespace
