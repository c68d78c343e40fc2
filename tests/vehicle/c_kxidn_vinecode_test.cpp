// The identification-number object on a small case: "M" footnotes remove
// the first row of their code (directly and through footnote groups), the
// list of one vehicle never carries over to the next; the answer's equipment
// taken for the chosen vehicle; the answer stored, restored and removed.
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
#include "base/ut_tools.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkabe.h"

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

// An answer of two vehicles for model A (1/7/10/20, build year 2000) and B
// (1/7/10/21), with equipment elements that show each rule of the take-over.
NetVinAnswer TwoVehicleAnswer() {
  NetVinAnswer a;
  a.vin = "WDB00000000000001";
  const std::int16_t period2000 = (2000 - 1970) * 120 + 10;
  NetVinVehicle first{1, 7, 10, 20, 1, period2000, 0, period2000, {{1, 7, 10, 20, ""}}};
  NetVinVehicle second{1, 7, 10, 21, 2, period2000, 0, period2000, {{1, 7, 10, 21, ""}}};
  a.vehicles = {first, second};
  a.equipment = {
      {"", "P0", "ohne Code", 0, 0, 0, "", ""},          // no code: left out
      {"950", "P950", "Nur B", 0, 0, 0, "1", ""},        // only the second vehicle
      {"500", "P500", "Schon da", 0, 0, 0, "", ""},      // the case holds it
      {"700", "P700", "M-Fussnote", 0, 0, 0, "", ""},    // "M" footnote through the group
      {"960", "P960", "Neu", 0, 0, 0, "0,1", ""},        // taken
  };
  return a;
}

t_SelectKeyParts KeyOf(std::int16_t subType) {
  t_SelectKeyParts key;
  key.catalogueKind = key.shownKind = 1;
  key.make = 7;
  key.catalogueMainType = key.shownMainType = 10;
  key.subType = subType;
  key.buildYear = 2000;
  return key;
}

TEST_F(FootnoteTest, FillAvTakesTheAnswersEquipmentOfTheChosenVehicle) {
  const NetVinAnswer answer = TwoVehicleAnswer();
  c_kxidn_VINECode object;
  ASSERT_EQ(object.Init(tree_, &answer, nullptr), RC_OK);
  EXPECT_EQ(object.GetChosenVehicleText(), ",0,");  // no remark 14 yet
  EXPECT_EQ(object.FootnoteModelOf(KeyOf(20)).buildYear, 1000);
  EXPECT_TRUE(object.FillAV(tree_, KeyOf(20)));
  EXPECT_EQ(Codes(), (std::vector<std::int32_t>{500, 600, 500, 700, 800, 900, 960}));
  const t_KVRRKAAV* added = nullptr;
  for (const t_NdKVRRTab* n = tree_->pHeads[GZ_KVRRKAAV]; n; n = n->pNext) added = gz_Row<t_KVRRKAAV>(n);
  EXPECT_STREQ(added->KAAV_AV_CODE, "P960");
  EXPECT_EQ(added->KAAV_AV_CODE_ind, 0);
  EXPECT_STREQ(added->KAAV_AV_BENN, "Neu");
  EXPECT_STREQ(added->KAAV_KZ_AV_ART, "X");
  EXPECT_EQ(ut_IsBit(1, &added->KAAV_KZ_FREI), 1);
  const t_NdKVRRTab* remark = tree_->pHeads[GZ_KVRRKABE];
  ASSERT_NE(remark, nullptr);
  EXPECT_EQ(gz_Row<t_KVRRKABE>(remark)->KABE_LNR, 14);
  EXPECT_STREQ(gz_Row<t_KVRRKABE>(remark)->KABE_BEM, "0");

  // The second vehicle chosen: its element comes in, the remark follows,
  // and a later object reads the choice back from the case.
  EXPECT_TRUE(object.FillAV(tree_, KeyOf(21)));
  EXPECT_EQ(Codes().back(), 950);
  EXPECT_STREQ(gz_Row<t_KVRRKABE>(remark)->KABE_BEM, "1");
  c_kxidn_VINECode reopened;
  ASSERT_EQ(reopened.Init(tree_, nullptr, nullptr), RC_OK);
  EXPECT_EQ(reopened.GetChosenVehicle(), 1);
}

TEST_F(FootnoteTest, FixedEquipmentAndTheSelectionOfTheAnswer) {
  const NetVinAnswer answer = TwoVehicleAnswer();
  c_kxidn_VINECode object;
  ASSERT_EQ(object.Init(nullptr, &answer, nullptr), RC_OK);
  EXPECT_TRUE(object.HasFixedEquipmentCode(960));
  EXPECT_FALSE(object.HasFixedEquipmentCode(950));  // another vehicle's
  EXPECT_TRUE(object.HasFixedEquipmentText("M-Fuss"));
  EXPECT_FALSE(object.HasFixedEquipmentText("Nur B"));
  t_SelectKeyParts key;
  std::string eCode;
  ASSERT_TRUE(object.GetSelection(&key, &eCode));
  EXPECT_EQ(key.subType, 20);
  EXPECT_EQ(key.buildYear, 2000);
  EXPECT_EQ(eCode, "010070100200001");
  object.ChooseVehicle(KeyOf(21));
  ASSERT_TRUE(object.GetSelection(&key, &eCode));
  EXPECT_EQ(key.subType, 21);
  object.ChooseVehicle(KeyOf(99));  // no vehicle of the answer: the first
  EXPECT_EQ(object.GetChosenVehicleText(), ",0,");
}

TEST_F(FootnoteTest, AFailedAnswerStoreIsReportedAndTriedAgain) {
  const NetVinAnswer answer = TwoVehicleAnswer();
  c_kxidn_VINECode object;
  EXPECT_EQ(object.SaveVINData("V1", nullptr), RC_OK);  // nothing to store
  ASSERT_EQ(object.Init(nullptr, &answer, nullptr), RC_OK);
  object.SetChanged();
  cv2_lDbIdDisk = 999;  // the start fails
  EXPECT_NE(object.SaveVINData("V1", nullptr), RC_OK);
  EXPECT_TRUE(object.IsChanged());
  cv2_lDbIdDisk = db_;
  sqlc_RefuseCommits(1);  // stored, but the commit fails
  EXPECT_NE(object.SaveVINData("V1", nullptr), RC_OK);
  EXPECT_TRUE(object.IsChanged());
  EXPECT_EQ(sql_nTaNesting, 0);
  EXPECT_EQ(object.SaveVINData("V1", nullptr), RC_OK);
  EXPECT_FALSE(object.IsChanged());

  // A later object of the case restores the answer.
  c_kxidn_VINECode reopened("V1", tree_, nullptr);
  ASSERT_TRUE(reopened.HasAnswerData());
  EXPECT_EQ(reopened.GetAnswer()->vin, answer.vin);
  EXPECT_EQ(reopened.GetAnswer()->equipment.size(), 5u);

  // A reset identification removes the stored answer at the next save.
  reopened.SetChanged();
  reopened.ResetVINData();
  EXPECT_EQ(reopened.SaveVINData("V1", nullptr), RC_OK);
  c_kxidn_VINECode empty("V1", tree_, nullptr);
  EXPECT_FALSE(empty.HasAnswerData());
}

}  // namespace
