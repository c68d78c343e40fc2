#include "app/cv2_kxapp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cv2_application.h"
#include "app/cv2_help.h"
#include "toolkit/sb_help.h"
#include "app/kx_consts.h"
#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/in_locale.h"

namespace {

class ArgsApp : public cv2_KXApplication {
 public:
  explicit ArgsApp(std::vector<std::string> args) : m_args(std::move(args)) {
    for (std::string& a : m_args) m_argv.push_back(a.data());
    SetArgs(static_cast<int>(m_argv.size()), m_argv.data());
  }

 private:
  std::vector<std::string> m_args;
  std::vector<char*> m_argv;
};

TEST(KxApplication, ArgumentTests) {
  const ArgsApp app({"/inst/kx", "-STOPGUI", "-StopGUIx", "-Dfirst", "-dsecond", "nvx"});
  EXPECT_TRUE(app.IstArgumentVorhanden("-StopGUI", false));
  EXPECT_TRUE(app.IstArgumentVorhanden("NVX", false));
  EXPECT_TRUE(app.IstArgumentVorhanden("/inst/kx", false));  // the program path counts
  EXPECT_FALSE(app.IstArgumentVorhanden("-Stop", false));
  EXPECT_TRUE(app.IstArgumentVorhanden("-Stop", true));
  ASSERT_NE(app.GetArgumentWert("-D"), nullptr);
  EXPECT_STREQ(app.GetArgumentWert("-D"), "second");  // the later one
  EXPECT_EQ(app.GetArgumentWert("-x"), nullptr);
}

TEST(KxApplication, SwitchingTheHelpFile) {
  ArgsApp app({"/inst/EXE.W95/kx"});
  cv2_sPathHelp = "/inst/HELP.W95";
  cv2_sExecName = "/inst/EXE.W95/kx";
  EXPECT_EQ(app.SetHelpFile(String("nvx.hlp")).Std(), "");  // no help object yet
  ASSERT_EQ(app.InitHelp(), RC_OK);
  EXPECT_EQ(app.SetHelpFile(String("nvx.hlp")).Std(), "/inst/HELP.W95/kx.HLP");
  EXPECT_EQ(app.SetHelpFile(String("kx.HLP")).Std(), "/inst/HELP.W95/nvx.hlp");
  app.InitHTMLHelp();
  EXPECT_EQ(app.IsHTMLHelp(), 1);
  EXPECT_EQ(app.SetHelpFile(String("nvx.hlp")).Std(), "UQ");
  EXPECT_EQ(dynamic_cast<c_HTMLHelp*>(app.GetHelp())->GetHelpPath().Std(), "/inst/HELP.W95/nvx");
  cv2_sPathHelp = String();
  cv2_sExecName = String();
}

TEST(KxApplication, VersionTexts) {
  const std::pair<std::int16_t, std::string> cases[] = {{1, "32"}, {2, "3.46"}, {3, "3916"}, {6, "44"}, {7, ""}, {0, ""}};
  for (const auto& [kind, text] : cases) EXPECT_EQ(sb_GetVersionText(kind), text) << kind;
  EXPECT_FALSE(sb_GetVersionText(4).empty());
}

TEST(KxApplication, CountryOfTheDatabasesFromTheDataMedium) {
  const std::string ini = (std::filesystem::temp_directory_path() / "kx_app_tbwin.ini").string();
  cv2_sTbwinIni = ini;
  const struct {
    const char* value;  // null: no such key
    const char* country;
    const char* language;
  } cases[] = {
      {nullptr, "D  ", "D  "},
      {"1|2|x|4|CH|F", "CH ", "F  "},
      {"1|2|x|4| C H |I|7", "CH ", "I  "},
      {"1|2|x|4", "   ", "   "},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(ini);
    if (c.value) {
      ASSERT_TRUE(IN_WritePrivateProfileString("CV2_CD", "1", c.value, ini.c_str()));
    }
    for (char* code : {cv2_szKdbCountry, cv2_szKdbLanguage, cv2_szCdbCountry, cv2_szCdbLanguage})
      std::memcpy(code, "D  ", 4);
    IN_ReadCountryCd();
    EXPECT_STREQ(cv2_szKdbCountry, c.country) << (c.value ? c.value : "none");
    EXPECT_STREQ(cv2_szCdbCountry, c.country);
    EXPECT_STREQ(cv2_szKdbLanguage, c.language);
    EXPECT_STREQ(cv2_szCdbLanguage, c.language);
  }
  std::filesystem::remove(ini);
  cv2_sTbwinIni = String();
}

TEST(KxConstants, CorrectionFactorCodes) {
  const std::pair<char, std::uint16_t> cases[] = {{'A', 43}, {'N', 41}, {'B', 44}, {'L', 42}, {'U', 45}, {'Z', 45}};
  for (const auto& [code, text] : cases) EXPECT_EQ(kxmd_CorrectionCodeText(code), text) << code;
  EXPECT_NEAR(kxgar_dUpperBound, 7352.87, 0.01);
}

}  // namespace
