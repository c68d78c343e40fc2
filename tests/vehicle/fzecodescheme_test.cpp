// The E-code of a case: written into the remark rows and, under the new
// scheme, into the second vehicle-data row; read back by a later object;
// a case with its own repair-calculation part keeps that part's E-code.
#include "vehicle/fzecodescheme.h"

#include <gtest/gtest.h>

#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkaan.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrxlan.h"
#include "tests/casestore/kxg_testdb.h"
#include "users/cv2_user.h"
#include "vehicle/c_kvrecode.h"

namespace {

constexpr const char* kECode = "010070100200001";

class ECodeCaseTest : public KxgDbTest {
 protected:
  void SetUp() override {
    KxgDbTest::SetUp();
    qef_ResetNewECodeActive();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    ASSERT_NE(tree_->pHeads[GZ_KVRRKAF2], nullptr);
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    qef_ResetNewECodeActive();
    KxgDbTest::TearDown();
  }
  // The country table's switch value of the new scheme.
  void Country(double value) {
    t_KVRRXLAN row;
    (void)sql_KVRRXLAN_Init(&row);
    bv_SetText(row.XLAN_LKZ, "D  ");
    bv_SetText(row.XLAN_KZ_WAEHR, "EUR ");
    row.XLAN_BE_KEIN_E = value;
    row.XLAN_BE_KEIN_E_ind = 0;
    ASSERT_EQ(sql_KVRRXLAN_Insert(db_, &row), RC_OK);
  }
  std::vector<std::int16_t> Lines() const {
    std::vector<std::int16_t> lines;
    for (const t_NdKVRRTab* n = tree_->pHeads[GZ_KVRRKABE]; n; n = n->pNext) lines.push_back(gz_Row<t_KVRRKABE>(n)->KABE_LNR);
    return lines;
  }
  static c_KVRECode Code() {
    c_KVRECode code;
    code.SetECode(kECode);
    code.SetValid(true);
    code.SetContainerKey("DE001");
    code.SetConstructionPeriod("4234");
    return code;
  }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(ECodeCaseTest, TheSwitchOfTheNewScheme) {
  const struct {
    double value;
    bool active;
  } cases[] = {{0, false}, {2, true}, {3.7, true}, {6, true}, {5, false}, {-2, false}};
  for (const auto& c : cases) {
    ASSERT_EQ(rc_NoRowIsOk(sql_KVRRXLAN_CDelete(db_, "")), RC_OK);
    Country(c.value);
    qef_ResetNewECodeActive();
    EXPECT_EQ(qef_IsNewECodeActive(-100), c.active) << c.value;
  }
  ASSERT_EQ(rc_NoRowIsOk(sql_KVRRXLAN_CDelete(db_, "")), RC_OK);
  Country(2);
  EXPECT_FALSE(qef_IsNewECodeActive(-100));  // the decision is kept for the run
}

TEST_F(ECodeCaseTest, RemarksOnlyWithoutTheNewScheme) {
  Code().WriteToCase(tree_);
  EXPECT_EQ(Lines(), (std::vector<std::int16_t>{3, 5, 4, 6}));
  EXPECT_NE(gz_Row<t_KVRRKAF2>(tree_->pHeads[GZ_KVRRKAF2])->KAF2_E_CODE_UQ_ind, 0);
  std::string eCode, container = "none";
  ASSERT_TRUE(c_KVRECode::GetCaseECode(tree_, &eCode, &container, nullptr));
  EXPECT_EQ(eCode, kECode);
  EXPECT_EQ(container, "none");
  c_KVRECode back;
  back.ReadFromCase(tree_);
  EXPECT_TRUE(back.IsValid());
  EXPECT_EQ(back.GetECode(), kECode);
  EXPECT_EQ(back.GetHst(), "007");

  // An invalid object takes its rows away again.
  c_KVRECode none;
  none.WriteToCase(tree_);
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(c_KVRECode::GetCaseECode(tree_, nullptr, nullptr, nullptr));
}

TEST_F(ECodeCaseTest, ColumnsUnderTheNewSchemeAndTheRepairPartKeepsItsOwn) {
  Country(2);
  Code().WriteToCase(tree_);
  const t_KVRRKAF2* kaf2 = gz_Row<t_KVRRKAF2>(tree_->pHeads[GZ_KVRRKAF2]);
  EXPECT_STREQ(kaf2->KAF2_E_CODE_UQ, kECode);
  EXPECT_EQ(kaf2->KAF2_BZ_UQ, 4234);
  EXPECT_STREQ(kaf2->KAF2_CONT_UQ, "DE001");
  EXPECT_STREQ(kaf2->KAF2_E_CODE_FI, kECode);
  EXPECT_STREQ(kaf2->KAF2_CONT_FI, "DE000");
  std::string eCode, container, period;
  ASSERT_TRUE(c_KVRECode::GetCaseRepairECode(tree_, &eCode, &container, &period));
  EXPECT_EQ(container, "DE000");
  EXPECT_EQ(period, "4234");

  // With its own repair part the case keeps the repair E-code.
  t_KVRRKAAN part;
  (void)sql_KVRRKAAN_Init(&part);
  bv_SetText(part.KAAN_ANW_KURZ, "FI  ");
  ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAAN, &part), nullptr);
  c_KVRECode other = Code();
  other.SetECode("020080110210002");
  other.WriteToCase(tree_);
  EXPECT_STREQ(kaf2->KAF2_E_CODE_UQ, "020080110210002");
  EXPECT_STREQ(kaf2->KAF2_E_CODE_FI, kECode);

  // A column code of 14 characters is not taken; the remark's stays.
  bv_SetText(gz_Row<t_KVRRKAF2>(tree_->pHeads[GZ_KVRRKAF2])->KAF2_E_CODE_UQ, "01007010020000");
  c_KVRECode back;
  back.ReadFromCase(tree_);
  EXPECT_EQ(back.GetECode(), "020080110210002");
  EXPECT_EQ(back.GetContainerKey(), "DE001");
  EXPECT_EQ(back.GetConstructionPeriod(), "4234");
}

}  // namespace
