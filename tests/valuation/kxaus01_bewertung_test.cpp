// The headless equipment runs of the case dialog: automatic selection and
// valuation on cases of the generated catalogue and on a hand-entered case,
// with values derived by hand from the devaluation tables; the write-back
// leaves the case as it was when it fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/c_hbm.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "demo/cat_generator.h"
#include "demo/cat_vehicles.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrxmag.h"
#include "tables/kvrrxmaz.h"
#include "tests/pg/kxt_db.h"
#include "valuation/kxaub01.h"
#include "valuation/kxaus01.h"

namespace {

constexpr std::int16_t kHandMake = 9999;  // a make the catalogue does not know

t_DateTime Datum(int year, int month, int day) {
  t_DateTime dt;
  sqlt_DtInit(dt, DT_RANGE_YYDD);
  sqlt_DtSet(dt, DT_YY, static_cast<std::int16_t>(year));
  sqlt_DtSet(dt, DT_MO, static_cast<std::int16_t>(month));
  sqlt_DtSet(dt, DT_DD, static_cast<std::int16_t>(day));
  return dt;
}

double Cent(double x) { return std::floor(x * 100 + 0.5) / 100; }

// The case's equipment rows by equipment number (free entries by running
// number, negated).
std::map<std::int32_t, t_KVRRKAAV> Zeilen(const t_NdKVRRKAKT* tree) {
  std::map<std::int32_t, t_KVRRKAAV> rows;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAAV]; n != nullptr; n = n->pNext) {
    const auto* row = gz_Row<t_KVRRKAAV>(n);
    rows[row->KAAV_AV != 0 ? row->KAAV_AV : -row->KAAV_LNR_O_AV] = *row;
  }
  return rows;
}

class EquipmentRuns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_OpenTestDb("kx_equiprun", "equiprun.db", {"customer", "reference"}, &dir_, &location_, &db_,
                               &error))
        << error;
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    sql_nTaNesting = 0;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_UseDb(db_), RC_OK);
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_GenerateCatalogue(db_, CatSize::Small), RC_OK) << sqlc_GetStatus()->message;
    // Gearbox and sunroof groups of the hand-entered case's make.
    for (const auto& [group, av] : {std::pair{"AG", 7001}, std::pair{"SD", 7002}}) {
      t_KVRRXMAZ row;
      ASSERT_EQ(sql_KVRRXMAZ_Init(&row), RC_OK);
      std::snprintf(row.XMAZ_AV_GRP_KX, sizeof row.XMAZ_AV_GRP_KX, "%s", group);
      row.XMAZ_FZA = kCatKindCar;
      row.XMAZ_HST = kHandMake;
      row.XMAZ_AV = av;
      ASSERT_EQ(sql_KVRRXMAZ_Insert(db_, &row), RC_OK);
    }
    t_KVRRXMAG name;
    ASSERT_EQ(sql_KVRRXMAG_Init(&name), RC_OK);
    std::strcpy(name.XMAG_AV_GRP_KX, "AG");
    std::strcpy(name.XMAG_AG_KUERZEL, "AGT");
    std::strcpy(name.XMAG_BENN, "Automatik");
    name.XMAG_LNR = 99;
    ASSERT_EQ(sql_KVRRXMAG_Insert(db_, &name), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  static void TearDownTestSuite() {
    cv2_lDbIdCd1 = cv2_lDbIdDisk = -1;
    kxt_CloseTestDb(dir_, location_, {db_});
  }
  void SetUp() override {
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    sql_nTaNesting = 0;
    std::strcpy(cv2_szCdbCountry, "D  ");
    Kxg_SetSchalterNvx(0);
    // Valuations count to the end of the reference data's month: June 2024.
    Kxg_SetDatenstand(2024, 6);
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_PARTS_ALL, 1), RC_OK);
    ASSERT_NE(kafh(), nullptr);
    ASSERT_NE(kafz(), nullptr);
    ASSERT_NE(gz_Row<t_KVRRKARP>(tree_->pHeads[GZ_KVRRKARP]), nullptr);
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
  }

  t_KVRRKAFH* kafh() const { return gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]); }
  t_KVRRKAFZ* kafz() const { return gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]); }

  // The vehicle of a catalogue sub-type, first registered in July 2023 (12
  // months before the valuation month: devaluation age 12).
  void Fahrzeug(const t_CatSubType& sub) {
    t_KVRRKAFH* h = kafh();
    h->KAFH_FZA = h->KAFH_FZA_MA = h->KAFH_FZA_MA_2 = sub.kind;
    h->KAFH_HST = sub.make;
    h->KAFH_HT_LOGIK = h->KAFH_HT_MA = sub.mainType;
    h->KAFH_UT_LOGIK = h->KAFH_UT_REF_TX = sub.subType;
    h->KAFH_BJ = static_cast<std::int16_t>(3000 - sub.firstYear);
    h->KAFH_BJ_ind = 0;
    h->KAFH_BEW_BZ = sub.variants[0].periodFrom;
    h->KAFH_BEW_BZ_ind = 0;
    h->KAFH_ERSTZUL = Datum(2023, 7, 1);
    h->KAFH_ERSTZUL_ind = 0;
    t_KVRRKAFZ* z = kafz();
    z->KAFZ_LNP = 30000;
    z->KAFZ_KVR_VK_KOR = 15000;
    z->KAFZ_MWST_SA_NP = 19;
    z->KAFZ_MWST_SA_NP_ind = 0;
  }
  // A catalogue sub-type of kind 1 offering `code` as an option without
  // logic rows in its first build period.
  static const t_CatSubType* MitOption(std::int32_t code) {
    for (const t_CatSubType& sub : demo_CatalogueDescription(CatSize::Small).subTypes) {
      if (sub.kind != kCatKindCar || sub.variants.empty()) continue;
      bool linked = false;
      for (const t_CatLink& l : sub.links) linked = linked || l.code == code || l.condition == code;
      char kind = ' ';
      std::int16_t from = -1;
      for (const t_CatFitment& f : sub.fitments)
        if (f.code == code && f.periodFrom <= sub.variants[0].periodFrom && f.periodFrom > from) {
          from = f.periodFrom;
          kind = f.kind;
        }
      if (!linked && kind == 'X') return &sub;
    }
    return nullptr;
  }
  static double Preis(const t_CatSubType& sub, std::int32_t code) {
    const t_CatDescription& cat = demo_CatalogueDescription(CatSize::Small);
    for (const t_CatMainType& main : cat.mainTypes)
      if (main.kind == sub.kind && main.make == sub.make && main.number == sub.mainType)
        for (const t_CatEquipment& item : cat.equipment)
          if (item.code == code) return demo_CatEquipmentPrice(main, item);
    return -1;
  }
  t_KVRRKAAV* Zeile(std::int16_t lnr, std::int32_t av, char kind, double np) {
    t_KVRRKAAV row;
    (void)sql_KVRRKAAV_Init(&row);
    row.KAAV_LNR_O_AV = lnr;
    row.KAAV_AV = av;
    row.KAAV_KZ_AV_ART[0] = kind;
    row.KAAV_KZ_SER_FEH[0] = ' ';
    row.KAAV_KZ_ABWE_D[0] = '2';  // as stored: the data's class
    row.KAAV_KZ_FREI.count = 32;
    row.KAAV_KZ_FREI.bits[0] = 0x40;  // released
    std::snprintf(row.KAAV_AV_BENN, sizeof row.KAAV_AV_BENN, "Ausstattung %d", av);
    row.KAAV_AV_NP = np;
    row.KAAV_AV_NP_ind = 0;
    return gz_Row<t_KVRRKAAV>(gz_AZAppend(tree_, GZ_KVRRKAAV, &row));
  }

  static inline std::filesystem::path dir_;
  static inline std::string location_;
  static inline std::int32_t db_ = -1;
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(EquipmentRuns, AutomaticSelectionTakesOverWhatTheVehicleHasWithoutOptions) {
  const t_CatSubType* sub = MitOption(1003);
  ASSERT_NE(sub, nullptr);
  Fahrzeug(*sub);
  c_DLG_KXAUS01 engine(db_, db_);
  ASSERT_EQ(engine.Kx_BatchAvSelektion(tree_, 0), RC_OK);
  const auto rows = Zeilen(tree_);
  ASSERT_FALSE(rows.empty());
  for (const auto& [av, row] : rows) {
    EXPECT_NE(row.KAAV_KZ_AV_ART[0], 'X') << av;  // options are the user's choice
    EXPECT_NE(row.KAAV_KZ_AV_ART[0], 'G') << av;
  }
  EXPECT_EQ(rows.count(1003), 0u);
  // The engine is series equipment of the drive group.
  ASSERT_EQ(rows.count(sub->engineCode), 1u);
  const t_KVRRKAAV& engineRow = rows.at(sub->engineCode);
  EXPECT_EQ(engineRow.KAAV_KZ_AV_ART[0], 'S');
  EXPECT_STREQ(engineRow.KAAV_AV_GRP_KX, "ANTR");
  EXPECT_EQ(engineRow.KAAV_AG_KUERZEL_ind, 0);
  EXPECT_STREQ(engineRow.KAAV_AG_KUERZEL, "ANTR");

  // A case that has rows keeps them.
  const auto before = Zeilen(tree_);
  c_DLG_KXAUS01 again(db_, db_);
  ASSERT_EQ(again.Kx_BatchAvSelektion(tree_, 0), RC_OK);
  EXPECT_EQ(Zeilen(tree_).size(), before.size());
}

// The valuation of a chosen option: gross price, table 2 of the catalogue
// at age 12 (80 - 6 x 0.8 = 75.2 %); the user's residual value counts
// unless the new valuation drops it.
TEST_F(EquipmentRuns, ValuationOfAChosenOptionOnTheCatalogue) {
  const t_CatSubType* sub = MitOption(1003);
  ASSERT_NE(sub, nullptr);
  const double np = Cent(Preis(*sub, 1003) * 119.0 / 100.0);
  const double rwD = Cent(0.752 * np);
  struct {
    const char* id;
    int mode;
    bool userValueStays;
    double total;
  } cases[] = {{"valuation keeps the user value", 0, true, 123}, {"new valuation drops it", 1, false, std::round(rwD)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    gz_AZDelList(tree_, GZ_KVRRKAAV, 0);
    Fahrzeug(*sub);
    t_KVRRKAAV* chosen = Zeile(1, 1003, 'X', 0);
    chosen->KAAV_AV_RW_B = 123;
    chosen->KAAV_AV_RW_B_ind = 0;
    chosen->KAAV_KZ_AV_RW[0] = 'M';
    c_DLG_KXAUS01 engine(db_, db_);
    ASSERT_EQ(engine.Kx_BatchBewAv(tree_, 0, c.mode), RC_OK);
    const auto rows = Zeilen(tree_);
    ASSERT_EQ(rows.count(1003), 1u);
    const t_KVRRKAAV& row = rows.at(1003);
    EXPECT_EQ(row.KAAV_KZ_AV_ART[0], 'X');
    EXPECT_DOUBLE_EQ(row.KAAV_AV_NP, np);
    EXPECT_EQ(row.KAAV_AV_RW_D_ind, 0);
    EXPECT_DOUBLE_EQ(row.KAAV_AV_RW_D, rwD);
    EXPECT_EQ(row.KAAV_AV_RW_B_ind, c.userValueStays ? 0 : -1);
    EXPECT_EQ(rows.count(sub->engineCode), 1u);
    EXPECT_DOUBLE_EQ(kafz()->KAFZ_FU_SO_WE, c.total);
    EXPECT_DOUBLE_EQ(kafz()->KAFZ_FU_SO_WE_N, std::round(np));
  }
}

// A hand-entered case is valued from its own rows. With a 10 % new-price
// discount, list price 30000 and corrected value 15000 (value percentage
// 50):
//   7001 option, class 2 (T2), fitted July 2023 (age 12: 75.2 %): 1000 less 10 % -> 676.80
//   0    addition, class 3 (T3), fitted July 2022 (age 24: 70 - 18 x 0.7 = 57.4 %): 500 -> 287.00
//   7003 option, class R: 50 % of 2000 -> 1000.00
//   7004 option with the user's 555 (reference: 75.2 % of 720 = 541.44)
//   7002 series sunroof: not a grid line, but present for the roof flag.
TEST_F(EquipmentRuns, HandEnteredCaseValuedFromItsRowsWithGroupsAndFlags) {
  Fahrzeug(*MitOption(1003));
  kafh()->KAFH_HST = kHandMake;
  tree_->pData->KAKT_ERF[0] = 'm';
  kafz()->KAFZ_RABATT_NP = 10;
  kafz()->KAFZ_RABATT_NP_ind = 0;
  Zeile(1, 7001, 'X', 1000)->KAAV_DATUM_EIN = Datum(2023, 7, 1);
  gz_Row<t_KVRRKAAV>(tree_->pHeads[GZ_KVRRKAAV])->KAAV_DATUM_EIN_ind = 0;
  t_KVRRKAAV* addition = Zeile(2, 0, 'Z', 500);
  addition->KAAV_KZ_ABWERT[0] = '3';
  addition->KAAV_DATUM_EIN = Datum(2022, 7, 1);
  addition->KAAV_DATUM_EIN_ind = 0;
  Zeile(3, 7003, 'X', 2000)->KAAV_KZ_ABWERT[0] = 'R';
  t_KVRRKAAV* user = Zeile(4, 7004, 'X', 800);
  user->KAAV_AV_RW_B = 555;
  user->KAAV_AV_RW_B_ind = 0;
  Zeile(5, 7002, 'S', 0);

  c_DLG_KXAUS01 engine(db_, db_);
  ASSERT_EQ(engine.Kx_BatchBewAv(tree_, 0, 0), RC_OK);
  const auto rows = Zeilen(tree_);
  ASSERT_EQ(rows.size(), 5u);
  const struct {
    std::int32_t key;
    double rwD;
  } values[] = {{7001, 676.80}, {-1, 287.00}, {7003, 1000.00}, {7004, 541.44}};
  for (const auto& v : values) {
    SCOPED_TRACE(v.key);
    ASSERT_EQ(rows.count(v.key), 1u);
    EXPECT_EQ(rows.at(v.key).KAAV_AV_RW_D_ind, 0);
    EXPECT_DOUBLE_EQ(rows.at(v.key).KAAV_AV_RW_D, v.rwD);
  }
  EXPECT_DOUBLE_EQ(rows.at(7004).KAAV_AV_RW_B, 555);
  EXPECT_DOUBLE_EQ(kafz()->KAFZ_FU_SO_WE, 677 + 287 + 1000 + 555);
  EXPECT_DOUBLE_EQ(kafz()->KAFZ_FU_SO_WE_N, 1000 + 500 + 2000 + 800);
  // Groups: the gearbox group with its short code, the roof group without
  // one, the others none.
  EXPECT_STREQ(rows.at(7001).KAAV_AV_GRP_KX, "AG");
  EXPECT_STREQ(rows.at(7001).KAAV_AG_KUERZEL, "AGT");
  EXPECT_STREQ(rows.at(7003).KAAV_AV_GRP_KX, "");
  EXPECT_EQ(rows.at(7003).KAAV_AG_KUERZEL_ind, -1);
  const auto* karp = gz_Row<t_KVRRKARP>(tree_->pHeads[GZ_KVRRKARP]);
  EXPECT_EQ(karp->KARP_GETRA_ind, 0);
  EXPECT_STREQ(karp->KARP_GETRA, "A");
  EXPECT_EQ(karp->KARP_DACHA_ind, 0);
  EXPECT_STREQ(karp->KARP_DACHA, "mS");
}

// A write-back whose group read fails changes nothing in the case: rows,
// reporting row and valuation row stay byte for byte.
TEST_F(EquipmentRuns, FailedWriteBackLeavesTheCaseAsItWas) {
  Fahrzeug(*MitOption(1003));
  kafh()->KAFH_HST = kHandMake;
  tree_->pData->KAKT_ERF[0] = 'm';
  Zeile(1, 7001, 'X', 1000);
  Zeile(2, 7002, 'S', 0)->KAAV_KZ_SER_FEH[0] = 'L';
  const auto rowsBefore = Zeilen(tree_);
  const t_KVRRKAFZ kafzBefore = *kafz();
  const t_KVRRKARP karpBefore = *gz_Row<t_KVRRKARP>(tree_->pHeads[GZ_KVRRKARP]);
  cv2_lDbIdCd1 = -1;  // the reference database is gone
  c_DLG_KXAUS01 engine(-1, -1);
  EXPECT_EQ(engine.Kx_BatchBewAv(tree_, 0, 0), RC_FAIL);
  const auto rowsAfter = Zeilen(tree_);
  ASSERT_EQ(rowsAfter.size(), rowsBefore.size());
  for (const auto& [av, row] : rowsBefore)
    EXPECT_EQ(std::memcmp(&row, &rowsAfter.at(av), sizeof row), 0) << av;
  EXPECT_EQ(std::memcmp(&kafzBefore, kafz(), sizeof kafzBefore), 0);
  EXPECT_EQ(std::memcmp(&karpBefore, gz_Row<t_KVRRKARP>(tree_->pHeads[GZ_KVRRKARP]), sizeof karpBefore), 0);
}

// Rows of a case switched to manual entry: missing series rows go, kinds
// become series or special, the rest is numbered anew.
TEST_F(EquipmentRuns, CaseRowsConvertedForManualEntry) {
  const struct {
    std::int16_t lnr;
    std::int32_t av;
    char kind;
    char use;
    char serFeh;
    char expected;  // 0: removed
  } rows[] = {{3, 1001, 'N', ' ', ' ', 'S'}, {7, 1002, 'F', 'M', ' ', 'X'}, {8, 1003, 'S', ' ', 'J', 0},
              {9, 1004, 'G', ' ', ' ', 'X'}, {11, 1005, 'F', 'A', ' ', 'S'}};
  for (const auto& r : rows) {
    t_KVRRKAAV* row = Zeile(r.lnr, r.av, r.kind, 10);
    row->KAAV_FN_VERWEND[0] = r.use;
    row->KAAV_KZ_SER_FEH[0] = r.serFeh;
    row->KAAV_KZ_ABWERT[0] = 'F';
  }
  c_DLG_KXAUS01 engine(-1, -1);
  ASSERT_EQ(engine.Kx_CdAvToManAv(tree_), RC_OK);
  std::vector<char> kinds;
  std::int16_t expectedLnr = 0;
  for (const t_NdKVRRTab* n = tree_->pHeads[GZ_KVRRKAAV]; n != nullptr; n = n->pNext) {
    const auto* row = gz_Row<t_KVRRKAAV>(n);
    kinds.push_back(row->KAAV_KZ_AV_ART[0]);
    EXPECT_EQ(row->KAAV_LNR_O_AV, ++expectedLnr);
    EXPECT_EQ(row->KAAV_AV, 0);
    EXPECT_EQ(row->KAAV_KZ_ABWERT[0], 'T');
  }
  EXPECT_EQ(kinds, (std::vector<char>{'S', 'X', 'X', 'S'}));
}

}  // namespace

#include "base/c_international.h"

namespace {

// Edited cells of the value grid, read with the program's German locale.
TEST(EquipmentCells, EditedTextsGoIntoTheLine) {
  International settings(LANGUAGE_GERMAN);
  settings.EnableNumThousandSep(true);
  c_International intl(settings);
  cv2_pInternational = &intl;
  Kxg_SetDatenstand(2024, 6);
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_PARTS_ALL, 1), RC_OK);
  {
    c_DLG_KXAUB01 grid(tree, {}, 0, true);
    t_AvElement line;
    line.KzAvArt = 'X';
    ASSERT_EQ(grid.Kx_CopyField(&line, "1.234,56", 2), RC_OK);
    EXPECT_EQ(line.AvNp_ind, 0);
    EXPECT_DOUBLE_EQ(line.AvNp, 1234.56);
    ASSERT_EQ(grid.Kx_CopyField(&line, "", 2), RC_OK);
    EXPECT_EQ(line.AvNp_ind, -1);
    ASSERT_EQ(grid.Kx_CopyField(&line, "15.03.2022", 1), RC_OK);
    EXPECT_EQ(line.DatumEin_ind, 0);
    EXPECT_EQ(sqlt_DtGet(line.DatumEin, DT_MO), 3);
    // A date after the valuation month becomes the valuation month.
    ASSERT_EQ(grid.Kx_CopyField(&line, "01.01.2030", 1), RC_OK);
    EXPECT_EQ(sqlt_DtGet(line.DatumEin, DT_YY), 2024);
    EXPECT_EQ(sqlt_DtGet(line.DatumEin, DT_MO), 6);
    ASSERT_EQ(grid.Kx_CopyField(&line, "31.02.2022", 1), RC_OK);
    EXPECT_EQ(line.DatumEin_ind, -1);
    ASSERT_EQ(grid.Kx_CopyField(&line, "85", 6), RC_OK);
    EXPECT_EQ(line.BwPr, 85);
    // A user value removed again drops the user's class too.
    line.KzAbwert = '3';
    ASSERT_EQ(grid.Kx_CopyField(&line, "2.000", 7), RC_OK);
    EXPECT_DOUBLE_EQ(line.AvRwB, 2000);
    ASSERT_EQ(grid.Kx_CopyField(&line, "", 7), RC_OK);
    EXPECT_EQ(line.AvRwB_ind, -1);
    EXPECT_EQ(line.KzAbwert, ' ');
    EXPECT_EQ(grid.Kx_CopyField(nullptr, "1", 2), RC_PARAM);
  }
  gz_AZDelAZMemNode(tree, 0);
  cv2_pInternational = nullptr;
}

}  // namespace
