// A database of the test's backend with the generated catalogue, and a case
// of a catalogue vehicle: a sub type with three valuable build years in a
// row (the middle one valued), its valuation rows read from the catalogue.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "demo/cat_generator.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrmdub.h"
#include "tests/pg/kxt_db.h"

class KxezkDb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    sql_nTaNesting = 0;
    ASSERT_TRUE(kxt_OpenTestDb("kx_ezk", "ezk.db", {"customer", "reference"}, &dir_, &location_, &db_, &error))
        << error;
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_GenerateCatalogue(db_, CatSize::Small), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    // The newest three valuable years in a row of the first passenger-car
    // sub type that has them.
    t_KVRRMDUB row;
    (void)sql_KVRRMDUB_Init(&row);
    RC rc = sql_KVRRMDUB_CRead(db_, "where MDUB_FZA_MA = 5 order by MDUB_HST, MDUB_HT_MA, MDUB_UT_REF_TX, MDUB_BJ",
                               &row);
    int run = 0;
    while (rc == RC_OK) {
      const bool valuable = row.MDUB_KZ_BEWERT[0] != 'N' && row.MDUB_VKPREIS_ind == 0;
      const bool follows = run > 0 && row.MDUB_HST == rows_[run - 1].MDUB_HST &&
                           row.MDUB_HT_MA == rows_[run - 1].MDUB_HT_MA &&
                           row.MDUB_UT_REF_TX == rows_[run - 1].MDUB_UT_REF_TX &&
                           row.MDUB_BJ == rows_[run - 1].MDUB_BJ + 1;
      run = valuable ? (follows ? run + 1 : 1) : 0;
      if (run > 0) rows_[run - 1] = row;
      if (run == 3) break;
      rc = sql_KVRRMDUB_CRead(db_, nullptr, &row);
    }
    if (rc == RC_OK) (void)sql_KVRRMDUB_CRead(db_, nullptr, nullptr);
    ASSERT_EQ(run, 3) << "no sub type with three valuable years";
  }
  static void TearDownTestSuite() {
    cv2_lDbIdCd1 = cv2_lDbIdDisk = -1;
    kxt_CloseTestDb(dir_, location_, {db_});
  }

  void SetUp() override {
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_PARTS_ALL, 1), RC_OK);
    kafh_ = gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]);
    kafz_ = gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]);
    ASSERT_TRUE(kafh_ && kafz_);
    const t_KVRRMDUB& akt = Akt();
    kafh_->KAFH_FZA_MA = akt.MDUB_FZA_MA;
    kafh_->KAFH_FZA_MA_2 = akt.MDUB_FZA_MA;
    kafh_->KAFH_HST = akt.MDUB_HST;
    kafh_->KAFH_HT_MA = akt.MDUB_HT_MA;
    kafh_->KAFH_UT_REF_TX = akt.MDUB_UT_REF_TX;
    kafh_->KAFH_BJ = akt.MDUB_BJ;
    kafh_->KAFH_BJ_ind = 0;
    kafz_->KAFZ_MWST_SATZ = 19;
    kafz_->KAFZ_RWE_SERIE = 0;
    kafz_->KAFZ_GRUNDWERT = 10000;
    std::snprintf(kafz_->KAFZ_KZ_ANZ_D_M, sizeof kafz_->KAFZ_KZ_ANZ_D_M, "A");
    std::snprintf(kafz_->KAFZ_KZ_AB_KM_M, sizeof kafz_->KAFZ_KZ_AB_KM_M, "A");
    SetErstzul(BuildYear(), 5);
    SetKm(NormalKm());
  }
  void TearDown() override { gz_AZDelAZMemNode(tree_, 0); }

  // Middle year (the valued one), the year before it and the year after.
  static const t_KVRRMDUB& Akt() { return rows_[1]; }
  static const t_KVRRMDUB& Vor() { return rows_[2]; }
  static const t_KVRRMDUB& Nach() { return rows_[0]; }
  static int BuildYear() { return 3000 - Akt().MDUB_BJ; }
  static std::int32_t NormalKm() { return Akt().MDUB_BEZ_FSTR * 1000; }

  void SetErstzul(int year, int month) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-15", year, month);
    ASSERT_TRUE(sqlt_DtFromText(text, DT_RANGE_YYDD, &kafh_->KAFH_ERSTZUL));
    kafh_->KAFH_ERSTZUL_ind = 0;
  }
  void SetKm(std::int32_t km) {
    kafh_->KAFH_KM_GESCH = km;
    kafh_->KAFH_KM_GESCH_ind = 0;
  }

  static inline std::filesystem::path dir_;
  static inline std::string location_;
  static inline std::int32_t db_ = -1;
  // By build year: the year after, the valued year, the year before.
  static inline t_KVRRMDUB rows_[3];

  t_NdKVRRKAKT* tree_ = nullptr;
  t_KVRRKAFH* kafh_ = nullptr;
  t_KVRRKAFZ* kafz_ = nullptr;
};
