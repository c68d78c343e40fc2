// The text-block table on both backends: group fallback, a group's own copy
// on change, the list order, and a stored block printed by name.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_client.h"
#include "print/tb_exchange.h"
#include "print/tb_fonts.h"
#include "print/tb_sql.h"
#include "tables/kvrrktba.h"
#include "tb_fixture.h"
#include "tests/pg/kxt_db.h"

namespace {

class TextBlockTable : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    sql_nTaNesting = 0;
    sql_nTaLevel = 0;
    ASSERT_TRUE(kxt_OpenTestDb("kx_tb", "disk.db", {"customer"}, &dir_, &path_, &db_, &error)) << error;
    cv2_lDbIdDisk = db_;
    cv2_nCurrentUserGroup = 0;
  }
  void TearDown() override {
    kxt_CloseTestDb(dir_, path_, {db_});
    cv2_lDbIdDisk = -1;
    cv2_nCurrentUserGroup = 0;
  }

  RC Add(const char* name, const char* caseNo, std::int16_t group, const std::string& text) {
    t_KVRRKTBA r;
    EXPECT_EQ(sql_KVRRKTBA_Init(&r), RC_OK);
    std::snprintf(r.KTBA_LKZ, sizeof r.KTBA_LKZ, "D");
    std::snprintf(r.KTBA_SPR, sizeof r.KTBA_SPR, "D");
    std::snprintf(r.KTBA_AZ, sizeof r.KTBA_AZ, "%s", caseNo);
    std::snprintf(r.KTBA_NAME, sizeof r.KTBA_NAME, "%s", name);
    std::memcpy(r.KTBA_FREI, "J", 2);
    std::memcpy(r.KTBA_TYP, "T", 2);
    std::memcpy(r.KTBA_EXT, " ", 2);
    std::memcpy(r.KTBA_SYN, "J", 2);
    std::memcpy(r.KTBA_KB_KUE_ERS, "TEST", 5);
    r.KTBA_BENU_GRP = group;
    tb_SetRecordText(&r, text);
    const RC rc = sql_TvAddTB(db_, &r);
    tb_FreeText(&r);
    return rc;
  }

  std::filesystem::path dir_;
  std::string path_;
  std::int32_t db_ = -1;
};

TEST_F(TextBlockTable, GroupsFallBackToTheCommonRowsAndChangeTheirOwnCopy) {
  ASSERT_EQ(Add("BRIEF", "", 0, "gemeinsam"), RC_OK);
  EXPECT_EQ(Add("BRIEF", "", 0, "doppelt"), RC_DBCLASS1);
  EXPECT_EQ(Add("1X", "", 0, "x"), RC_TV_VARIABLE);
  EXPECT_EQ(Add("A B", "", 0, "x"), RC_TV_VARIABLE);
  EXPECT_EQ(Add("4711", "4711", 0, "vorgang"), RC_OK);

  cv2_nCurrentUserGroup = 5;
  std::string text;
  ASSERT_EQ(sql_TvGetText(db_, "BRIEF", "", "D", "D", &text), RC_OK);
  EXPECT_EQ(text, "gemeinsam");
  ASSERT_EQ(sql_TvChangeTB(db_, "BRIEF", "", "D", "D", 'J', "eigen", "gruppe 5", 'J'), RC_OK);
  ASSERT_EQ(sql_TvGetText(db_, "BRIEF", "", "D", "D", &text), RC_OK);
  EXPECT_EQ(text, "gruppe 5");
  cv2_nCurrentUserGroup = 0;
  ASSERT_EQ(sql_TvGetText(db_, "BRIEF", "", "D", "D", &text), RC_OK);
  EXPECT_EQ(text, "gemeinsam");

  cv2_nCurrentUserGroup = 5;
  std::vector<TvListRow> rows;
  ASSERT_EQ(sql_TvListTB(db_, TvListFilter(), &rows), RC_OK);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "4711");
  EXPECT_EQ(rows[1].name, "BRIEF");
  EXPECT_EQ(rows[1].group, 5);
  // A hostile value is only a value.
  TvListFilter hostile;
  hostile.oneCase = true;
  hostile.caseNo = "' OR '1'='1";
  ASSERT_EQ(sql_TvListTB(db_, hostile, &rows), RC_OK);
  EXPECT_TRUE(rows.empty());

  EXPECT_EQ(sql_TvDeleteTB(db_, "BRIEF", "", "D", "D", 0), RC_OK);
  cv2_nCurrentUserGroup = 0;
  EXPECT_EQ(sql_TvGetTB(db_, "BRIEF", "", "D", "D", nullptr), RC_OK);
  EXPECT_EQ(sql_TvGetTB(db_, "FEHLT", "", "D", "D", nullptr), RC_NOROW);
}

TEST_F(TextBlockTable, AStoredBlockPrintsByNameWithItsIncludes) {
  ASSERT_EQ(Add("HAUPT", "", 0, "Sehr geehrte [.baustein anrede]Damen und Herren"), RC_OK);
  ASSERT_EQ(Add("ANREDE", "", 0, "liebe "), RC_OK);
  TbFixture f;
  TvEnvironment env = tv_Environment();
  env.blocks = tv_DatabaseBlocks(nullptr, nullptr);
  tv_SetEnvironment(env);
  TvFixedMetrics metrics;
  TvPageModel model(2100, 2970, &metrics);
  TvRunRequest q;
  q.name = "HAUPT";
  q.caseNo = "4711";
  q.area.device = &model;
  ASSERT_EQ(TvProcessText(q), RC_OK);
  EXPECT_EQ(TbJoin(model.AllLines()), "Sehr geehrte liebe Damen und Herren");
  q.name = "FEHLT";
  EXPECT_EQ(TvProcessText(q), RC_NOROW);
}

}  // namespace

namespace {

bool Refuse(void*, std::int16_t) { return false; }
bool Agree(void*, std::int16_t) { return true; }

TEST_F(TextBlockTable, SavingAFontUnderAnotherNumberReplacesNoFontUnasked) {
  TvFontEntry arial;
  arial.number = 1;
  arial.font.name = "Arial";
  arial.font.height = 10;
  arial.comment = "Brief";
  TvFontEntry courier = arial;
  courier.number = 2;
  courier.font.name = "Courier New";
  courier.protect = true;
  ASSERT_EQ(TvSaveFont(db_, arial, 0, nullptr, nullptr), RC_OK);
  ASSERT_EQ(TvSaveFont(db_, courier, 0, nullptr, nullptr), RC_OK);
  // A new font under a used number is refused.
  EXPECT_EQ(TvSaveFont(db_, arial, 0, nullptr, nullptr), RC_DBCLASS1);

  // Font 1 moved to number 2, where Courier is: not without asking.
  TvFontEntry moved = arial;
  moved.number = 2;
  EXPECT_EQ(TvSaveFont(db_, moved, 1, Refuse, nullptr), RC_TV_CANCEL);
  std::vector<TvFontEntry> fonts;
  ASSERT_EQ(TvLoadFonts(db_, &fonts), RC_OK);
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(fonts[1].font.name.Std(), "Courier New");
  EXPECT_TRUE(fonts[1].protect);

  ASSERT_EQ(TvSaveFont(db_, moved, 1, Agree, nullptr), RC_OK);
  ASSERT_EQ(TvLoadFonts(db_, &fonts), RC_OK);
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].number, 2);
  EXPECT_EQ(fonts[0].font.name.Std(), "Arial");
  EXPECT_EQ(fonts[0].comment, "Brief");

  TvFont read;
  EXPECT_TRUE(tv_ReadTemplateFont(nullptr, 2, &read));
  EXPECT_EQ(read.font.face, "Arial");
  EXPECT_FALSE(tv_ReadTemplateFont(nullptr, 1, &read));
}

}  // namespace

namespace {

int RenameOnce(void* ctx, const std::string&, std::string* newName) {
  auto* asked = static_cast<int*>(ctx);
  ++*asked;
  *newName = "brief2";
  return 0;
}

TEST_F(TextBlockTable, ExportedBlocksImportForTheImportingUserAndABrokenChecksumIsRefused) {
  ASSERT_EQ(Add("BRIEF", "", 7, "Text [!1+1]"), RC_OK);
  cv2_nCurrentUserGroup = 7;
  const std::string file = (dir_ / "bausteine.qef").string();
  std::vector<std::string> log;
  ASSERT_EQ(TvExportBlocks(db_, {{"BRIEF", "", "D", "D"}}, file, &log), RC_OK);
  std::vector<TvBlockKey> listed;
  ASSERT_EQ(TvListImportFile(file, &listed), RC_OK);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "BRIEF");

  // Another user group imports it: the name is taken in its group already? No:
  // group 3 has no BRIEF, so it stores without asking.
  cv2_nCurrentUserGroup = 3;
  int asked = 0;
  ASSERT_EQ(TvImportBlocks(db_, file, {}, 12, "IMP", RenameOnce, &asked, &log), RC_OK);
  EXPECT_EQ(asked, 0);
  t_KVRRKTBA row;
  ASSERT_EQ(sql_TvGetTB(db_, "BRIEF", "", "D", "D", &row), RC_OK);
  EXPECT_EQ(row.KTBA_BENU_GRP, 3);
  EXPECT_EQ(row.KTBA_FREI[0], 'P');
  EXPECT_EQ(row.KTBA_BENU_ERST, 12);
  EXPECT_EQ(tb_RecordText(row), "Text [!1+1]");
  tb_FreeText(&row);
  // A second import meets the stored block and is renamed.
  ASSERT_EQ(TvImportBlocks(db_, file, {}, 12, "IMP", RenameOnce, &asked, &log), RC_OK);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(sql_TvGetTB(db_, "BRIEF2", "", "D", "D", nullptr), RC_OK);

  // A changed line breaks the checksum: nothing is stored.
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::size_t at = text.find("BRIEF");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 5, "BRIEX");
  std::ofstream(file, std::ios::binary) << text;
  EXPECT_EQ(TvImportBlocks(db_, file, {}, 12, "IMP", RenameOnce, &asked, &log), RC_QEF_CHECKSUM);
  EXPECT_EQ(sql_TvGetTB(db_, "BRIEX", "", "D", "D", nullptr), RC_NOROW);
}

}  // namespace
