#include "platform/report/rpt_designer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/report/rpt_job.h"
#include "platform/report/rpt_print.h"
#include "platform/ui/ui_app.h"
#include "tests/kxt_app.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class RptDesigner : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    kxt_StartApp();
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
  }
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kxdes_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    file = (dir / "LAY.LST").string();
    fs::copy_file(std::string(KX_TEST_DATA) + "/list.lst", file);
    job = rpt_JobOpen(1);
    rpt_DefineVariable(job, "Firma", "Autohaus Nord", RPT_TYPE_TEXT);
    rpt_DefineField(job, "Nr", "4711", RPT_TYPE_TEXT);
    rpt_DefineField(job, "Typ", "Kombi", RPT_TYPE_TEXT);
  }
  void TearDown() override {
    rpt_JobClose(job);
    fs::remove_all(dir);
  }
  fs::path dir;
  std::string file;
  std::int32_t job = -1;
};

TEST_F(RptDesigner, ATextChangedInTheTreeShowsInThePreviewAndIsSavedAlone) {
  rpt_Designer designer(job, RPT_PROJECT_LIST, file);
  std::string error;
  ASSERT_EQ(designer.Load(&error), 0) << error;
  const auto paths = designer.ObjectPaths();
  for (const char* path : {"Project", "PageHeader/Text", "PageHeader/Text/Font", "PageHeader/Line", "Table/Body/Line",
                           "Table/Body/Line/Columns/Column#2", "Table/Footer/Line/Options"})
    EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
  EXPECT_EQ(designer.Fields(), (std::vector<std::pair<std::string, std::string>>{
                                   {"Firma", "Autohaus Nord"}, {"Nr", "4711"}, {"Typ", "Kombi"}}));

  ASSERT_EQ(designer.RefreshPreview(), 0);
  auto texts = designer.PreviewTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Bestand Autohaus Nord"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Kombi"), texts.end()) << "a sample row";

  EXPECT_FALSE(designer.SetProperty("Text", "x")) << "nothing chosen";
  ASSERT_TRUE(designer.Select("PageHeader/Text"));
  EXPECT_EQ(designer.Properties()[3], (std::pair<std::string, std::string>{"Text", "Bestand {Firma}"}));
  EXPECT_FALSE(designer.SetProperty("Text", "zwei\nZeilen"));
  EXPECT_FALSE(designer.IsModified());
  ASSERT_TRUE(designer.SetProperty("Text", "Lager {Firma}"));
  EXPECT_TRUE(designer.IsModified());
  ASSERT_EQ(designer.RefreshPreview(), 0);
  texts = designer.PreviewTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Lager Autohaus Nord"), texts.end());

  const std::string before = ReadFile(file);
  ASSERT_EQ(designer.Save(&error), 0) << error;
  EXPECT_FALSE(designer.IsModified());
  std::string expected = before;
  expected.replace(expected.find("Text=Bestand {Firma}"), 20, "Text=Lager {Firma}");
  EXPECT_EQ(ReadFile(file), expected) << "only the changed line differs";
}

TEST_F(RptDesigner, ANewLayoutStartsAsAnEmptyProjectOfItsType) {
  rpt_Designer designer(job, RPT_PROJECT_CARD, (dir / "NEU.CRD").string());
  std::string error;
  ASSERT_EQ(designer.Load(&error), 0);
  EXPECT_EQ(designer.ObjectPaths(), std::vector<std::string>{"Project"});
  EXPECT_TRUE(designer.IsModified());
  ASSERT_TRUE(designer.Select("Project"));
  EXPECT_EQ(designer.Properties(), (std::vector<std::pair<std::string, std::string>>{{"Type", "Card"}}));
  ASSERT_EQ(designer.Save(&error), 0);
  EXPECT_EQ(ReadFile((dir / "NEU.CRD").string()), "[Project]\n{\n Type=Card\n}\n");

  rpt_Designer broken(job, RPT_PROJECT_LIST, file);
  std::ofstream(file) << "[A]\n";
  EXPECT_EQ(broken.Load(&error), RPT_ERR_SYNTAX);
}

}  // namespace
