// The condition valuation's test case on the made-up catalogue: a car-like
// test vehicle (kind 5) whose series tyres are four of catalogue tyre 502
// (8 mm, 105 net), a maximum trade margin of 10 % and a one-off margin
// factor of 1,200 in the case.
#pragma once

#include <cstdio>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/tl_date.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkare.h"
#include "tables/kvrrkawf.h"
#include "tables/kvrrmbmh.h"
#include "tables/kvrrmdub.h"
#include "demo/cat_generator.h"
#include "tests/pg/kxt_db.h"
#include "tests/residual/nvx_fixture.h"
#include "valuation/c_achsreifen.h"
#include "valuation/c_bereifung.h"
#include "valuation/c_reifenbewertung.h"
#include "valuation/c_zustandbewertung.h"

namespace zustand_test {

template <std::size_t N>
inline void Text(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

constexpr std::int32_t kTyre = 502;  // catalogue tyre: 205/55 R16, 8 mm, 105

// A valuation-base row of the test make (101, main type 1, built 2005) for a
// sub type, with series tyres of type 1, type 2 and the spare.
inline t_KVRRMDUB SeriesRow(int kind, int subType, int count1, std::int32_t number1, int count2, std::int32_t number2,
                     std::int32_t spare) {
  t_KVRRMDUB row;
  (void)sql_KVRRMDUB_Init(&row);
  row.MDUB_FZA_MA = static_cast<std::uint8_t>(kind);
  row.MDUB_HST = 101;
  row.MDUB_HT_MA = 1;
  row.MDUB_UT_REF_TX = static_cast<std::int16_t>(subType);
  row.MDUB_BJ = 995;
  Text(row.MDUB_KZ_BEWERT, "J");
  Text(row.MDUB_TOKL, " ");
  Text(row.MDUB_STZ, "S");
  row.MDUB_STZ_ind = 0;
  if (number1 > 0) row.MDUB_MREI_LNR = number1, row.MDUB_MREI_LNR_ind = 0, row.MDUB_ANZ_REI = static_cast<std::int8_t>(count1), row.MDUB_ANZ_REI_ind = 0;
  if (number2 > 0) row.MDUB_MREI_LNR_2 = number2, row.MDUB_MREI_LNR_2_ind = 0, row.MDUB_ANZ_REI_2 = static_cast<std::int8_t>(count2), row.MDUB_ANZ_REI_2_ind = 0;
  if (spare > 0) row.MDUB_MREI_LNR_E = spare, row.MDUB_MREI_LNR_E_ind = 0;
  return row;
}

// The database is made once per suite: the tests read it and change only
// their case trees.
class ZustandTest : public ::testing::Test {
 public:
  // A tyre row of catalogue tyre 502 with two positions at the given tread
  // in hundredths of a millimetre.
  void AddTyres(int axle, int mm) {
    t_KVRRKARE row;
    (void)sql_KVRRKARE_Init(&row);
    Text(row.KARE_AZ, "ZUS-1");
    row.KARE_LNR_ACHSE = static_cast<std::int8_t>(axle);
    row.KARE_MREI_LNR = kTyre;
    row.KARE_PROFILTIEF = 8;
    Text(row.KARE_KZ_REI_M, "A");
    t_ReifenPositionen p;
    p.pos[0] = {static_cast<std::int16_t>(mm), 0};
    p.pos[1] = {static_cast<std::int16_t>(mm), 0};
    (void)c_AchsReifen(&row).SchreibePositionen("M", &p, 8);
    ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKARE, &row), nullptr);
  }

 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_OpenTestDb("kx_zus", "zus.db", {"customer", "reference"}, &dir_, &location_, &db_, &error))
        << error;
    ASSERT_EQ(sqlc_Begin(), 0);
    ASSERT_EQ(demo_GenerateCatalogue(db_, CatSize::Small), RC_OK) << sqlc_GetStatus()->message;
    ASSERT_TRUE(nvxt_FillVehicle(db_)) << sqlc_GetStatus()->message;
    for (t_KVRRMDUB row : {SeriesRow(5, 1, 4, kTyre, 0, 0, 0), SeriesRow(5, 2, 4, kTyre, 0, 0, 501),
                           SeriesRow(5, 3, 2, kTyre, 2, 503, 0), SeriesRow(4, 4, 2, 701, 0, 0, 0)}) {
      t_KVRRMDUB held = row;
      (void)sql_KVRRMDUB_Delete(db_, &held);
      ASSERT_EQ(sql_KVRRMDUB_Insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
    }
    t_KVRRMBMH cap;
    (void)sql_KVRRMBMH_Init(&cap);
    cap.MBMH_FZA_MA = 5;
    Text(cap.MBMH_STZ, "S");
    Text(cap.MBMH_TOKL, " ");
    cap.MBMH_HS_PR_MA = 10;
    ASSERT_EQ(sql_KVRRMBMH_Insert(db_, &cap), RC_OK) << sqlc_GetStatus()->message;
    ASSERT_EQ(sqlc_Commit(), 0);
  }
  static void TearDownTestSuite() { kxt_CloseTestDb(dir_, location_, {db_}); }
  void SetUp() override {
    ut_QuietFlag = 1;
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    std::snprintf(cv2_szKdbCountry, sizeof cv2_szKdbCountry, "D  ");
  }
  void TearDown() override {
    Free();
    cv2_lDbIdCd1 = cv2_lDbIdDisk = -1;
  }
  void Free() {
    if (tree_ != nullptr) gz_AZDelAZMemNode(tree_, 0);
    tree_ = nullptr;
  }

  // A fresh case of the test vehicle with the chain's inputs.
  void NewCase(int subType = 1, int kind = 5) {
    Free();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_PARTS_ALL, 1), RC_OK);
    Text(tree_->pData->KAKT_AZ, "ZUS-1");
    kafz_ = gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]);
    kafh_ = gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]);
    t_KVRRKAIB* kaib = gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB]);
    ASSERT_TRUE(kafz_ && kafh_ && kaib);
    kafh_->KAFH_FZA_MA = kafh_->KAFH_FZA_MA_2 = static_cast<std::uint8_t>(kind);
    kafh_->KAFH_HST = 101;
    kafh_->KAFH_HT_MA = kafh_->KAFH_HT_MA_2 = 1;
    kafh_->KAFH_UT_REF_TX = static_cast<std::int16_t>(subType);
    kafh_->KAFH_BJ = kafh_->KAFH_BJ_BENU = 995;
    kafh_->KAFH_BJ_ind = 0;
    Text(kafh_->KAFH_TOKL, " ");
    Text(kaib->KAIB_KZ_INST_HS, "N");
    kafz_->KAFZ_KVR_VK_KOR = 10000;
    kafz_->KAFZ_FU_SO_WE = 500;
    kafz_->KAFZ_KOR_FAK = 100;
    kafz_->KAFZ_MWST_SATZ = 19;
    Text(kafz_->KAFZ_KZ_STEU, "D");
    Text(kafz_->KAFZ_KZ_REIFEN, "M");
    Text(kafz_->KAFZ_KZ_RWE_M, "A");
    Text(kafz_->KAFZ_KZ_NOTRAD, "N");
    Text(kafz_->KAFZ_KZ_INS_S_I, " ");
    Text(kafz_->KAFZ_STZ, "S");
    kafz_->KAFZ_STZ_ind = 0;
    kafz_->KAFZ_TAGE_FKL_ind = kafz_->KAFZ_TAGE_KVR_ind = kafz_->KAFZ_HS_PR_MA_ind = -1;
    t_KVRRKAWF margin;
    (void)sql_KVRRKAWF_Init(&margin);
    margin.KAWF_KZ_FKT_GRP = 0;
    margin.KAWF_KZ_FKT_ART = 1;
    margin.KAWF_KZ_FKT_BER = 1;
    margin.KAWF_WERT_FIX = 1200;
    margin.KAWF_WERT_FIX_ind = 0;
    Text(margin.KAWF_BENN, "Marge");
    ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAWF, &margin), nullptr);
  }

  int TyreRows() const {
    int n = 0;
    for (const t_NdKVRRTab* node = tree_->pHeads[GZ_KVRRKARE]; node; node = node->pNext) ++n;
    return n;
  }

  static inline std::filesystem::path dir_;
  static inline std::string location_;
  static inline std::int32_t db_ = -1;
  t_NdKVRRKAKT* tree_ = nullptr;
  t_KVRRKAFZ* kafz_ = nullptr;
  t_KVRRKAFH* kafh_ = nullptr;
};

}  // namespace zustand_test
