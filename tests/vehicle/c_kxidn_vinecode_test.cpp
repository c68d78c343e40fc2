// The footnote check against a case's equipment: "M" footnotes remove the
// first row with their code, directly and through footnote groups; the
// list of one vehicle never carries over to the next.
#include "vehicle/c_kxidn_vinecode.h"

#include <gtest/gtest.h>

#include <vector>

#include "casestore/gz_alloc.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrmduf.h"
#include "tables/kvrrmsfg.h"
#include "tables/kvrrmsfn.h"
#include "tests/casestore/kxg_testdb.h"
#include "platform/sql/sql_client.h"
#include "users/cv2_user.h"
#include "vehicle/az_seams.h"

namespace {

class FootnoteTest : public KxgDbTest {
 protected:
  void SetUp() override {
    KxgDbTest::SetUp();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    // Model A (1/7/10/20, stored year 1000): footnote 1 "M" code 500, 2 "X"
    // code 600, group 3 holding footnote 4 "M" code 700. Model B
    // (1/7/10/21): footnote 5 "M" code 800.
    Footnote(1, "M", 500, " ");
    Footnote(2, "X", 600, " ");
    Footnote(3, "M", 0, "*");
    Footnote(4, "M", 700, " ");
    Footnote(5, "M", 800, " ");
    for (std::int16_t fn : {1, 2, 3}) Model(20, fn);
    Model(21, 5);
    t_KVRRMSFG member;
    (void)sql_KVRRMSFG_Init(&member);
    member.MSFG_FZA_MA = 1;
    member.MSFG_HST = 7;
    member.MSFG_FN_GRP = 3;
    member.MSFG_FN_ENTH = 4;
    ASSERT_EQ(sql_KVRRMSFG_Insert(db_, &member), RC_OK);
    for (std::int32_t code : {500, 600, 500, 700, 800, 900}) Equipment(code);
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    KxgDbTest::TearDown();
  }
  void Footnote(std::int16_t fn, const char* usage, std::int32_t code, const char* group) {
    t_KVRRMSFN row;
    (void)sql_KVRRMSFN_Init(&row);
    row.MSFN_FZA_MA = 1;
    row.MSFN_HST = 7;
    row.MSFN_FN = fn;
    bv_SetText(row.MSFN_FN_VERWEND, usage);
    bv_SetText(row.MSFN_FN_GRUPPE, group);
    row.MSFN_AV = code;
    row.MSFN_AV_ind = code == 0 ? -1 : 0;
    ASSERT_EQ(sql_KVRRMSFN_Insert(db_, &row), RC_OK);
  }
  void Model(std::int16_t subType, std::int16_t fn) {
    t_KVRRMDUF row;
    (void)sql_KVRRMDUF_Init(&row);
    row.MDUF_FZA_MA = 1;
    row.MDUF_HST = 7;
    row.MDUF_HT_MA = 10;
    row.MDUF_UT_REF_TX = subType;
    row.MDUF_BJ = 1000;
    row.MDUF_FN = fn;
    ASSERT_EQ(sql_KVRRMDUF_Insert(db_, &row), RC_OK);
  }
  void Equipment(std::int32_t code) {
    t_KVRRKAAV row;
    (void)sql_KVRRKAAV_Init(&row);
    row.KAAV_AV = code;
    ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAAV, &row), nullptr);
  }
  std::vector<std::int32_t> Codes() const {
    std::vector<std::int32_t> codes;
    for (const t_NdKVRRTab* n = tree_->pHeads[GZ_KVRRKAAV]; n; n = n->pNext)
      codes.push_back(gz_Row<t_KVRRKAAV>(n)->KAAV_AV);
    return codes;
  }
  static t_FootnoteModel ModelKey(std::int16_t subType) { return t_FootnoteModel{1, 7, 10, subType, 1000}; }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(FootnoteTest, MFootnotesRemoveTheFirstRowOfTheirCode) {
  c_kxidn_VINECode object;
  ASSERT_EQ(object.CheckFussnoten(tree_, ModelKey(20)), RC_OK);
  EXPECT_EQ(object.GetFootnotes().size(), 3u);  // 500, 600 and 700 through the group
  // The first 500 and the 700 go; 600 is of another usage; B's 800 stays.
  EXPECT_EQ(Codes(), (std::vector<std::int32_t>{600, 500, 800, 900}));
}

TEST_F(FootnoteTest, TheListIsResetBetweenCalls) {
  c_kxidn_VINECode object;
  ASSERT_EQ(object.CheckFussnoten(nullptr, ModelKey(20)), RC_OK);
  // After a type change only model B's footnotes count: A's 500 stays.
  ASSERT_EQ(object.CheckFussnoten(tree_, ModelKey(21)), RC_OK);
  ASSERT_EQ(object.GetFootnotes().size(), 1u);
  EXPECT_EQ(Codes(), (std::vector<std::int32_t>{500, 600, 500, 700, 900}));
  cv2_lDbIdCd1 = 999;  // a failed read removes nothing
  EXPECT_NE(object.CheckFussnoten(tree_, ModelKey(20)), RC_OK);
  EXPECT_TRUE(object.GetFootnotes().empty());
  EXPECT_EQ(Codes().size(), 5u);
  cv2_lDbIdCd1 = db_;
}

}  // namespace

namespace {

RC g_storeResult = RC_OK;
int g_stores = 0;
RC StoreAnswer(const char*, bool changed) {
  ++g_stores;
  return changed ? g_storeResult : RC_NOROW;
}

TEST_F(FootnoteTest, AFailedAnswerStoreIsReportedAndTriedAgain) {
  az_Calls calls{};
  calls.storeVinAnswer = &StoreAnswer;
  az_Wire(calls);
  c_kxidn_VINECode object;
  object.SetChanged();
  g_storeResult = RC_DBERR;
  EXPECT_EQ(object.SaveVINData("V1", nullptr), RC_DBERR);
  EXPECT_TRUE(object.IsChanged());
  g_storeResult = RC_OK;
  sqlc_RefuseCommits(1);  // stored, but the commit fails
  EXPECT_NE(object.SaveVINData("V1", nullptr), RC_OK);
  EXPECT_TRUE(object.IsChanged());
  EXPECT_EQ(sql_nTaNesting, 0);
  EXPECT_EQ(object.SaveVINData("V1", nullptr), RC_OK);
  EXPECT_FALSE(object.IsChanged());
  EXPECT_EQ(object.SaveVINData("V1", nullptr), RC_OK);  // nothing changed: nothing to store
  EXPECT_EQ(g_stores, 4);
  az_Wire(az_Calls{});
  object.SetChanged();
  EXPECT_EQ(object.SaveVINData("V1", nullptr), RC_NOTWIRED);  // never faked
  EXPECT_TRUE(object.IsChanged());
}

}  // namespace
