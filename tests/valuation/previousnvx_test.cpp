// The earlier residual-value forecasts of a user in the parameter store:
// newest first, at most eight, pieces of 3690 characters, current vehicles
// only, and a save that lands whole or not at all.
#include <cstdio>
#include <cstdlib>

#include "base/cv2_globals.h"
#include "base/sb_tb.h"
#include "base/ut_error.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "store/sb_parm.h"
#include "tables/kvrrkafh.h"
#include "tests/pg/kxt_db.h"
#include "vehicle/kx_previousnvx.h"

namespace {

// A stand-in of the exchange format for these tests: the case is its build
// year and a filler of some length; a build year of 1 cannot be exported.
RC ExportAz(const t_NdKVRRKAKT* tree, std::string* text) {
  const t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  if (kafh->KAFH_BJ == 1) return RC_FAIL;
  *text = std::to_string(kafh->KAFH_BJ) + ";" + std::string(static_cast<std::size_t>(kafh->KAFH_KM_GESCH), 'x');
  return RC_OK;
}

RC ImportAz(const std::string& text, t_NdKVRRKAKT** tree) {
  RC rc = sql_AZAllocStruct(tree, GZ_PARTS_ALL, 1);
  if (rc != RC_OK) return rc;
  t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>((*tree)->pHeads[GZ_KVRRKAFH]);
  kafh->KAFH_BJ = static_cast<std::int16_t>(std::atoi(text.c_str()));
  kafh->KAFH_KM_GESCH = static_cast<std::int32_t>(text.size() - text.find(';') - 1);
  return RC_OK;
}

class PreviousNvxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ut_QuietFlag = 1;
    std::string error;
    ASSERT_TRUE(kxt_OpenTestDb("kx_prevnvx", "kdb.db", {"customer"}, &dir_, &location_, &db_, &error)) << error;
    Kx_SetNvxAzText({&ExportAz, &ImportAz});
    cv2_CdRelease.nJahrCd = 2024;
    cv2_CdRelease.nMonatCd = 2;
  }
  void TearDown() override {
    Kx_SetNvxAzText({nullptr, nullptr});
    for (t_NdKVRRKAKT* t : trees_) gz_AZDelAZMemNode(t, 1);
    kxt_CloseTestDb(dir_, location_, {db_});
  }
  // A case built in `year` (stored 3000 - year) whose text is `length` long.
  t_NdKVRRKAKT* Case(int year, int length = 10) {
    t_NdKVRRKAKT* tree = nullptr;
    EXPECT_EQ(sql_AZAllocStruct(&tree, GZ_PARTS_ALL, 1), RC_OK);
    t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
    kafh->KAFH_BJ = static_cast<std::int16_t>(year == 1 ? 1 : 3000 - year);
    kafh->KAFH_KM_GESCH = length;
    trees_.push_back(tree);
    return tree;
  }
  c_KX_Nvx_Vorgabe Options(std::int16_t months) {
    c_KX_Nvx_Vorgabe o;
    o.Laufzeiten() = {months};
    o.Laufleistungen() = {15000};
    return o;
  }

  std::filesystem::path dir_;
  std::string location_;
  std::int32_t db_ = -1;
  std::vector<t_NdKVRRKAKT*> trees_;
};

TEST_F(PreviousNvxTest, NewestFirstAtMostEight) {
  c_PreviousNVX list(db_, 3, false);
  EXPECT_EQ(list.LadeErgebnis(), RC_OK);
  EXPECT_EQ(list.Anzahl(), 0u);
  for (int i = 1; i <= 9; ++i) ASSERT_EQ(list.Add(Case(2024), Options(static_cast<std::int16_t>(i * 6))), RC_OK);
  ASSERT_EQ(list.Anzahl(), 8u);
  EXPECT_EQ(list.Aktuell()->options.Laufzeiten()[0], 54);
  EXPECT_EQ(list.Eintrag(7)->options.Laufzeiten()[0], 12);  // the first one is gone
  EXPECT_EQ(list.Text(0).substr(0, 2), "1:");
  EXPECT_EQ(list.Text(7).substr(0, 2), "8:");
}

TEST_F(PreviousNvxTest, StoredInPiecesAndReadBackCurrentOnly) {
  {
    c_PreviousNVX list(db_, 3, false);
    ASSERT_EQ(list.Add(Case(2022), Options(12)), RC_OK);
    ASSERT_EQ(list.Add(Case(2023), Options(24)), RC_OK);
    ASSERT_EQ(list.Add(Case(2024, 7400 - 5), Options(36)), RC_OK);  // "976;" and 7395 characters
    ASSERT_EQ(list.Save(), RC_OK);
  }
  {
    utc_ApplParameter p(db_, 3, "NVX ");
    String piece;
    EXPECT_TRUE(p.Read(&piece, "PROGNOSEN", "AZ 0_0", utc_ApplParameter::READ_OWN_ONLY));
    EXPECT_EQ(std::string(piece.GetStr()).size(), c_PreviousNVX::kPiece);
    EXPECT_TRUE(p.Read(&piece, "PROGNOSEN", "AZ 0_2", utc_ApplParameter::READ_OWN_ONLY));
    EXPECT_EQ(std::string(piece.GetStr()).size(), 7399u - 2 * c_PreviousNVX::kPiece);
    EXPECT_FALSE(p.Read(&piece, "PROGNOSEN", "AZ 0_3", utc_ApplParameter::READ_OWN_ONLY));
  }
  // Released in February 2024: built 2024 and 2023 are current, 2022 is not.
  c_PreviousNVX again(db_, 3, false);
  ASSERT_EQ(again.Anzahl(), 2u);
  EXPECT_EQ(again.Eintrag(0)->options.Laufzeiten()[0], 36);
  EXPECT_EQ(again.Eintrag(1)->options.Laufzeiten()[0], 24);
  cv2_CdRelease.nMonatCd = 4;
  EXPECT_EQ(c_PreviousNVX(db_, 3, false).Anzahl(), 1u);
  EXPECT_EQ(c_PreviousNVX(db_, 3, true).Anzahl(), 0u);  // Ctrl held: nothing read
  EXPECT_EQ(c_PreviousNVX(db_, 4, false).Anzahl(), 0u);  // another user's list
}

TEST_F(PreviousNvxTest, AFailedSaveIsReportedAndStoresNothing) {
  {
    c_PreviousNVX list(db_, 3, false);
    ASSERT_EQ(list.Add(Case(2024), Options(12)), RC_OK);
    ASSERT_EQ(list.Save(), RC_OK);
  }
  {
    c_PreviousNVX list(db_, 3, false);
    ASSERT_EQ(list.Add(Case(2024), Options(48)), RC_OK);
    ASSERT_EQ(list.Add(Case(1), Options(60)), RC_FAIL);  // cannot be copied: not taken
    ASSERT_EQ(list.Anzahl(), 2u);
    ASSERT_EQ(list.Save(), RC_OK);
  }
  c_PreviousNVX stored(db_, 3, false);
  ASSERT_EQ(stored.Anzahl(), 2u);
  EXPECT_EQ(stored.Eintrag(0)->options.Laufzeiten()[0], 48);
  EXPECT_EQ(stored.Eintrag(1)->options.Laufzeiten()[0], 12);
  // A case that cannot be written fails the whole save before anything is
  // written: the earlier list stays whole.
  {
    c_PreviousNVX list(db_, 3, false);
    ASSERT_EQ(list.Add(Case(2024), Options(6)), RC_OK);
    gz_Row<t_KVRRKAFH>(list.Eintrag(2)->tree->pHeads[GZ_KVRRKAFH])->KAFH_BJ = 1;
    EXPECT_EQ(list.Save(), RC_FAIL);
  }
  c_PreviousNVX after(db_, 3, false);
  ASSERT_EQ(after.Anzahl(), 2u);
  EXPECT_EQ(after.Eintrag(0)->options.Laufzeiten()[0], 48);
}

TEST_F(PreviousNvxTest, WithoutTheExchangeFormatNothingIsPretended) {
  Kx_SetNvxAzText({nullptr, nullptr});
  c_PreviousNVX list(db_, 3, false);
  EXPECT_EQ(list.LadeErgebnis(), RC_NOTWIRED);
  EXPECT_EQ(list.Add(Case(2024), Options(12)), RC_NOTWIRED);
  EXPECT_EQ(list.Save(), RC_NOTWIRED);
}

}  // namespace
