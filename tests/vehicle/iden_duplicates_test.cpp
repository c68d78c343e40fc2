// The duplicate checks of VIN and plate at sale against the other cases of
// a customer database (both backends).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "casestore/c_qefnode.h"
#include "casestore/gz_alloc.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tests/casestore/gz_testdb.h"
#include "users/cv2_user.h"
#include "vehicle/c_idenazaccess.h"
#include "vehicle/c_idenvincheck.h"

namespace {

class DuplicateTest : public CaseStoreTest {
 protected:
  void SetUp() override {
    CaseStoreTest::SetUp();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    bv_SetText(tree_->pData->KAKT_AZ, "OWN");
    bv_SetText(Kafh()->KAFH_AZ, "OWN");
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    CaseStoreTest::TearDown();
  }
  t_KVRRKAFH* Kafh() { return gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]); }
  // A stored case `az` with VIN and plate at sale.
  void Case(const std::string& az, const std::string& vin, const std::string& plate) {
    t_KVRRKAFH row;
    (void)sql_KVRRKAFH_Init(&row);
    bv_SetText(row.KAFH_AZ, az);
    bv_SetText(row.KAFH_FZ_IDENT, vin);
    row.KAFH_FZ_IDENT_ind = vin.empty() ? -1 : 0;
    bv_SetText(row.KAFH_AMTL_KZ_VK, plate);
    row.KAFH_AMTL_KZ_VK_ind = plate.empty() ? -1 : 0;
    ASSERT_EQ(sql_KVRRKAFH_Insert(db_, &row), RC_OK);
  }
  static std::string LastBox() { return ui_BoxLog().empty() ? std::string() : ui_BoxLog().back().text; }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(DuplicateTest, VinIsFittedAndCheckedAgainstOtherCases) {
  String vin("ABC");
  EXPECT_EQ(ut_FitVin(vin).Std(), std::string(14, ' ') + "ABC");
  vin = "WDB12345678901234XYZ";
  EXPECT_EQ(ut_FitVin(vin).Std(), "WDB12345678901234");

  Case("OWN", "WDB12345678901234", "");
  Case("A7", "WDB12345678901234", "");
  Case("B8", "WDB12345678901234", "");
  Case("C9", "WDB00000000000000", "");
  struct Row {
    const char* id;
    const char* vin;
    std::int16_t answer;  // scripted box answer, 0 for none
    std::uint16_t code;
  };
  for (const Row& r : std::vector<Row>{{"short, OK pressed", "WDB1234567890123", BOXRET_OK, IDEN_VIN_SHORT},
                                       {"empty", "", BOXRET_OK, IDEN_VIN_SHORT},
                                       {"two others, Yes", "WDB12345678901234", BOXRET_YES, 0},
                                       {"two others, No", "WDB12345678901234", BOXRET_NO, IDEN_VIN_DUPLICATE},
                                       {"no other", "WDB99999999999999", 0, 0}}) {
    ui_ClearBoxLog();
    if (r.answer != 0) ui_ScriptBoxAnswer(r.answer);
    c_IdenVinCheck check(tree_, nullptr);
    check.SetVin(String(r.vin));
    EXPECT_EQ(check.Check(), r.code) << r.id;
    EXPECT_EQ(ui_BoxLog().size(), r.answer != 0 ? 1u : 0u) << r.id;
  }
  c_IdenVinCheck check(tree_, nullptr);
  check.SetVin(String("WDB12345678901234"));
  EXPECT_EQ(check.FindDuplicates(), IDEN_VIN_DUPLICATE);
  EXPECT_EQ(check.GetDuplicates().Std(), "A7, B8");  // never the case itself
}

TEST_F(DuplicateTest, PlateListStopsAfterSixAndAnswersTheUser) {
  for (int i = 1; i <= 8; ++i) Case("P" + std::to_string(i), "", "HH-AB 12");
  c_IdenAzAccess access(tree_, nullptr);
  String list;
  ASSERT_EQ(access.FindPlateDuplicates(String("HH-AB 12"), &list), RC_OK);
  EXPECT_EQ(list.Std(), "P1, P2, P3, P4, P5, P6, ...");
  ui_ScriptBoxAnswer(BOXRET_NO);
  EXPECT_EQ(access.CheckPlateDuplicate(String("HH-AB 12")), RC_FAIL);
  EXPECT_NE(LastBox().find("HH-AB 12"), std::string::npos);
  ui_ScriptBoxAnswer(BOXRET_YES);
  EXPECT_EQ(access.CheckPlateDuplicate(String("HH-AB 12")), RC_OK);
  ui_ClearBoxLog();
  EXPECT_EQ(access.CheckPlateDuplicate(String("O'NEIL 1")), RC_OK);  // a quote is a value, not SQL
  EXPECT_TRUE(ui_BoxLog().empty());
}

TEST_F(DuplicateTest, DatabaseErrorIsNeitherNoDuplicateNorTaken) {
  cv2_lDbIdDisk = 999;  // no such connection: every read fails
  c_IdenVinCheck check(tree_, nullptr);
  check.SetVin(String("WDB12345678901234"));
  const std::uint16_t vinCode = check.Check();
  EXPECT_NE(vinCode, 0);
  EXPECT_NE(vinCode, IDEN_VIN_DUPLICATE);
  c_IdenAzAccess access(tree_, nullptr);
  const RC plateCode = access.CheckPlateDuplicate(String("HH-AB 12"));
  EXPECT_NE(plateCode, RC_OK);
  EXPECT_NE(plateCode, RC_FAIL);
  cv2_lDbIdDisk = db_;
}

TEST_F(DuplicateTest, PlateAtSaleCarriesThePlateUnlessSold) {
  struct Row {
    const char* id;
    std::int8_t status;
    const char* text;
    std::int16_t saleInd;
    const char* plate;
    std::int16_t plateInd;
  };
  for (const Row& r : std::vector<Row>{{"in stock", 2, "  M-X 1 ", 0, "M-X 1", 0},
                                       {"in stock, emptied", 2, "   ", -1, "M-X 1", -1},
                                       {"sold", 3, "K-Y 2", 0, "OLD", 0}}) {
    gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = r.status;
    bv_SetText(Kafh()->KAFH_AMTL_KZ, "OLD");
    Kafh()->KAFH_AMTL_KZ_ind = 0;
    bv_SetText(Kafh()->KAFH_AMTL_KZ_VK, "M-X 1");
    c_IdenAzAccess access(tree_, nullptr);
    access.SetText30(String(r.text));
    EXPECT_EQ(Kafh()->KAFH_AMTL_KZ_VK_ind, r.saleInd) << r.id;
    EXPECT_STREQ(Kafh()->KAFH_AMTL_KZ, r.plate) << r.id;
    EXPECT_EQ(Kafh()->KAFH_AMTL_KZ_ind, r.plateInd) << r.id;
    EXPECT_EQ(access.GetText30().Std(), r.saleInd == 0 ? std::string(Kafh()->KAFH_AMTL_KZ_VK) : std::string()) << r.id;
  }
}

}  // namespace
