// Fixture of the printout and print-dialog tests: the print fixture's
// database with three cases of the made-up catalogue, the text blocks read
// from that database, and a template stored from the program's resources.
#pragma once

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "base/sb_sql.h"
#include "casestore/gz_read.h"
#include "demo/demo_cases.h"
#include "print/c_kx_druck.h"
#include "print/tb_process.h"
#include "print/tb_sql.h"
#include "tables/kvrrktba.h"
#include "tests/forms/forms_testutil.h"
#include "tests/kxt_app.h"
#include "tests/print/ll_testutil.h"

namespace druck_test {

inline std::string ReadTemplate(const char* name) {
  std::ifstream in(std::string(KX_SOURCE_DIR "/resources/templates/") + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The whole part of an amount as the print shows it: thousands points and
// the decimal comma ("7.010,").
inline std::string Betrag(double value) {
  std::string whole = std::to_string(std::llround(std::floor(value)));
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ".");
  return whole + ",";
}

inline RC NoUpdate(Window*, const char*) { return RC_OK; }

class DruckTest : public PrintTest {
 public:
  static void SetUpTestSuite() { kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de"); }
  static void TearDownTestSuite() { kxt_EndApp(); }

 protected:
  void SetUp() override {
    PrintTest::SetUp();
    intl_ = std::make_unique<c_International>(LANGUAGE_GERMAN);
    cv2_pInternational = intl_.get();
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_FillCases(db_, 3), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    TvEnvironment env;
    env.blocks = tv_DatabaseBlocks(nullptr, nullptr);
    tv_SetEnvironment(env);
    t_DruckSeams seams;
    seams.fallAktualisieren = &NoUpdate;
    KX_Druck_SetSeams(seams);
  }
  void TearDown() override {
    if (tree_) gz_AZDelAZMemNode(tree_, 0);
    tv_SetEnvironment(TvEnvironment());
    KX_Druck_SetSeams(t_DruckSeams());
    cv2_pInternational = nullptr;
    PrintTest::TearDown();
  }
  void StoreTemplate(const std::string& name, const std::string& text) {
    t_KVRRKTBA row{};
    ASSERT_EQ(sql_KVRRKTBA_Init(&row), RC_OK);
    std::snprintf(row.KTBA_LKZ, sizeof row.KTBA_LKZ, "D  ");
    std::snprintf(row.KTBA_SPR, sizeof row.KTBA_SPR, "D  ");
    std::snprintf(row.KTBA_NAME, sizeof row.KTBA_NAME, "%s", name.c_str());
    row.KTBA_FREI[0] = 'J';
    row.KTBA_TYP[0] = 'T';
    row.KTBA_EXT[0] = 'N';
    row.KTBA_SYN[0] = 'J';
    tb_SetRecordText(&row, text);
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(sql_KVRRKTBA_Insert(db_, &row), RC_OK);  // the program's own blocks: no user may name one so
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    tb_FreeText(&row);
  }
  t_NdKVRRKAKT* Read(const char* az) {
    EXPECT_EQ(sql_AZAllocStruct(&tree_, 0, 1), RC_OK);
    std::strncpy(tree_->pData->KAKT_AZ, az, 12);
    std::int32_t ta = -1;
    EXPECT_EQ(sql_TaStartLevel(&ta, 1), RC_OK);
    EXPECT_EQ(sql_AZRead(db_, 5, 5, tree_, 0), RC_OK);
    (void)sql_TaAbort(ta);
    return tree_;
  }

  std::unique_ptr<c_International> intl_;
  t_NdKVRRKAKT* tree_ = nullptr;
};

}  // namespace druck_test
