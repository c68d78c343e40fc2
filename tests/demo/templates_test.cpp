// The demo installation's print templates: stored from the resources as
// common text blocks, found by the printout's own lookup for any user group.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "demo/demo_templates.h"
#include "print/tb_sql.h"
#include "tables/kvrrktba.h"
#include "tests/pg/kxt_db.h"

namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DemoTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    ut_QuietFlag = 1;
    std::string error;
    ASSERT_TRUE(kxt_OpenTestDb("kx_tpl", "tpl.db", {"customer"}, &dir_, &location_, &db_, &error)) << error;
  }
  void TearDown() override {
    cv2_nCurrentUserGroup = 0;
    kxt_CloseTestDb(dir_, location_, {db_});
    ut_QuietFlag = 0;
  }
  RC Fill(const std::string& folder, std::string* missing) {
    std::int32_t ta = -1;
    RC rc = sql_TaStartLevel(&ta, 3);
    if (rc == RC_OK) rc = demo_FillTemplates(db_, folder, missing);
    if (rc == RC_OK) return sql_TaCommit(ta, nullptr);
    if (ta >= 0) (void)sql_TaAbort(ta);
    return rc;
  }

  std::filesystem::path dir_;
  std::string location_;
  std::int32_t db_ = -1;
};

// The printouts look their templates up as the print does (country and
// language "D", no case), for the common group and a dealer's: the
// valuation protocol and the valuation sheet.
TEST_F(DemoTemplates, TheTemplatesAreFoundByThePrintLookup) {
  ASSERT_EQ(Fill(KX_SOURCE_DIR "/resources/templates", nullptr), RC_OK);
  const struct {
    const char* block;
    const char* file;
  } templates[] = {{" PGFB", "pgfb.tv"}, {" GFB", "gfb.tv"}};
  for (const auto& t : templates) {
    const std::string expected = FileText(std::string(KX_SOURCE_DIR "/resources/templates/") + t.file);
    ASSERT_FALSE(expected.empty()) << t.file;
    for (const std::int16_t group : {0, 1}) {
      SCOPED_TRACE(std::string(t.block) + " group " + std::to_string(group));
      cv2_nCurrentUserGroup = group;
      t_KVRRKTBA row;
      ASSERT_EQ(sql_TvGetTB(db_, t.block, "", "D", "D", &row), RC_OK);
      EXPECT_EQ(tb_RecordText(row), expected);
      tb_FreeText(&row);
      std::string text;
      EXPECT_EQ(sql_TvGetText(db_, t.block, "", "D", "D", &text), RC_OK);
      EXPECT_EQ(text, expected);
    }
  }
}

// A missing template file fails the fill with its name; nothing is stored.
TEST_F(DemoTemplates, AMissingTemplateFailsWithItsName) {
  const std::string folder = (dir_ / "no-templates").string();
  std::string missing;
  EXPECT_EQ(Fill(folder, &missing), RC_FAIL);
  EXPECT_EQ(missing, folder + "/pgfb.tv");
  EXPECT_EQ(sql_TvGetTB(db_, " PGFB", "", "D", "D", nullptr), RC_NOROW);
}

}  // namespace
