// The correction factors of the installation: the type factor by its ten
// queries in precedence order, the colour factor, their combination kept
// within 70 to 130, and the rows of one kind held by their row keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "masterdata/kxsdfk_list.h"
#include "masterdata/kxsdfkd1.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkfkv.h"
#include "tests/pg/kxt_db.h"

namespace {

// Build periods: June 2008 lies inside every open-ended row, March 2005
// inside the general factor that ends with 2006.
constexpr std::int16_t kJun2008 = 38 * 120 + 60;
constexpr std::int16_t kMar2005 = 35 * 120 + 30;

struct t_Row {
  const char* gueltig;
  int kind, make;
  const char* fuelOrColour;
  int main, von, bis, factor;
  const char* changed = "2020-01-02 03:04:05.000";
};

// Type rows: "J" current, "N" history; colour rows: "j", the second and
// third colour characters as codes in the main-type and period columns.
const t_Row kRows[] = {
    {"J", 0, 0, " ", 0, 10, 4400, 101},          // general, until 2006
    {"J", 0, 0, "D", 0, 10, 9990, 102},          // diesel
    {"J", 1, 0, " ", 0, 10, 9990, 103},          // kind 1
    {"J", 0, 7, " ", 0, 10, 9990, 105},          // make 7
    {"J", 1, 7, "D", 0, 10, 9990, 108},          // diesel of kind 1, make 7
    {"J", 0, 7, " ", 3, 4000, 9990, 109},        // make 7, main type 3
    {"J", 0, 7, "B", 3, 4300, 9990, 111},        // the same from a later period
    {"J", 1, 7, " ", 5, 10, 9990, 60},           // kind 1, make 7, main type 5
    {"N", 1, 7, " ", 5, 10, 9990, 125},          // its history: never used
    {"J", 3, 10, " ", 1, 10, 9990, 0},           // a stored 0 counts
    {"j", 0, 0, "A", 'B', 0, 0, 102},            // colour "AB", every kind
    {"j", 1, 0, "A", 'B', 0, 0, 120},            // colour "AB", kind 1
    {"j", 0, 0, "R", 0, 0, 0, 0},                // colour "R": a 0 is ignored
};

class KorrFaktorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    sql_nTaNesting = 0;
    ASSERT_TRUE(kxt_OpenTestDb("kx_kf", "kf.db", {"customer"}, &dir_, &location_, &db_, &error)) << error;
    cv2_lDbIdDisk = db_;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    for (const t_Row& r : kRows) {
      t_KVRRKFKV row = Row(r);
      ASSERT_EQ(sql_KVRRKFKV_Insert(db_, &row), RC_OK) << r.factor;
    }
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  static void TearDownTestSuite() {
    cv2_lDbIdDisk = -1;
    kxt_CloseTestDb(dir_, location_, {db_});
  }

  static t_KVRRKFKV Row(const t_Row& r) {
    t_KVRRKFKV row;
    (void)sql_KVRRKFKV_Init(&row);
    std::snprintf(row.KFKV_KZ_GUELT, sizeof row.KFKV_KZ_GUELT, "%s", r.gueltig);
    row.KFKV_FZA_MA = static_cast<std::int8_t>(r.kind);
    row.KFKV_HST = static_cast<std::int16_t>(r.make);
    std::snprintf(row.KFKV_KSTOFF_TYP, sizeof row.KFKV_KSTOFF_TYP, "%s", r.fuelOrColour);
    row.KFKV_HT_MA = static_cast<std::int16_t>(r.main);
    row.KFKV_BZ_VON = static_cast<std::int16_t>(r.von);
    row.KFKV_BZ_BIS = static_cast<std::int16_t>(r.bis);
    row.KFKV_KOR_FAK = static_cast<std::int16_t>(r.factor);
    std::snprintf(row.KFKV_KZ_AKTION, sizeof row.KFKV_KZ_AKTION, "N");
    EXPECT_TRUE(sqlt_DtFromText(r.changed, DT_RANGE_YYMS, &row.KFKV_ZP_LAE));
    return row;
  }

  static inline std::filesystem::path dir_;
  static inline std::string location_;
  static inline std::int32_t db_ = -1;
};

t_KVRRKAFH Vehicle(int kind, int make, int main, const char* fuel, int year, int month, const char* colour) {
  t_KVRRKAFH kafh;
  (void)sql_KVRRKAFH_Init(&kafh);
  kafh.KAFH_FZA_MA_2 = static_cast<std::int8_t>(kind);
  kafh.KAFH_HST = static_cast<std::int16_t>(make);
  kafh.KAFH_HT_MA = static_cast<std::int16_t>(main);
  std::snprintf(kafh.KAFH_KSTOFF_TYP, sizeof kafh.KAFH_KSTOFF_TYP, "%s", fuel);
  kafh.KAFH_KSTOFF_TYP_ind = 0;
  if (year > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-15", year, month);
    EXPECT_TRUE(sqlt_DtFromText(text, DT_RANGE_YYDD, &kafh.KAFH_ERSTZUL));
    kafh.KAFH_ERSTZUL_ind = 0;
  }
  if (colour != nullptr) {
    std::memset(kafh.KAFH_FARBE, 0, sizeof kafh.KAFH_FARBE);
    for (std::size_t i = 0; i + 1 < sizeof kafh.KAFH_FARBE && colour[i] != '\0'; ++i) kafh.KAFH_FARBE[i] = colour[i];
    kafh.KAFH_FARBE_ind = 0;
  }
  return kafh;
}

TEST_F(KorrFaktorTest, CombinedFactorOfAVehicle) {
  struct {
    const char* id;
    t_KVRRKAFH kafh;
    int type, colour, total;
  } const cases[] = {
      {"make_and_main_type_beats_fuel_kind_make", Vehicle(1, 7, 3, "D", 2008, 6, nullptr), 111, 100, 111},
      {"fuel_kind_make", Vehicle(1, 7, 4, "D", 2008, 6, nullptr), 108, 100, 108},
      {"kind_make_without_fuel", Vehicle(1, 7, 4, "B", 2008, 6, nullptr), 105, 100, 105},
      {"kind_make_main_type_kept_at_70", Vehicle(1, 7, 5, "B", 2008, 6, nullptr), 60, 100, 70},
      {"kind_only", Vehicle(1, 9, 1, " ", 2008, 6, nullptr), 103, 100, 103},
      {"general_within_its_periods", Vehicle(2, 9, 1, " ", 2005, 3, nullptr), 101, 100, 101},
      {"after_every_period_neutral", Vehicle(2, 9, 1, " ", 2008, 6, nullptr), 100, 100, 100},
      {"no_first_registration_neutral", Vehicle(1, 7, 3, "D", 0, 0, nullptr), 100, 100, 100},
      {"no_kind_neutral", Vehicle(0, 7, 3, "D", 2008, 6, nullptr), 100, 100, 100},
      {"colour_of_every_kind", Vehicle(2, 9, 1, " ", 2008, 6, "AB"), 100, 102, 102},
      {"colour_of_own_kind_wins", Vehicle(1, 9, 1, " ", 2008, 6, "AB"), 103, 120, 123},
      {"sum_kept_at_130", Vehicle(1, 7, 3, "D", 2008, 6, "AB"), 111, 120, 130},
      {"stored_colour_0_ignored", Vehicle(2, 9, 1, " ", 2008, 6, "R"), 100, 100, 100},
      {"unknown_colour", Vehicle(2, 9, 1, " ", 2008, 6, "ZZ"), 100, 100, 100},
      {"stored_type_0_counts", Vehicle(3, 10, 1, " ", 2008, 6, nullptr), 0, 100, 70},
  };
  for (const auto& c : cases) {
    std::int16_t type = -1, colour = -1, total = -1;
    (void)c_kxsdfkd1_DATA(c_kxsdfkd1_DATA::ART_TYP).kx_GetKorrekturfaktorFuerTyp(&c.kafh, &type);
    (void)c_kxsdfkd1_DATA(c_kxsdfkd1_DATA::ART_FARBE).kx_GetKorrekturfaktorFuerTyp(&c.kafh, &colour);
    EXPECT_EQ(Kxg_GetKorrFaktoren(&c.kafh, &total), RC_OK) << c.id;
    EXPECT_EQ(type, c.type) << c.id;
    EXPECT_EQ(colour, c.colour) << c.id;
    EXPECT_EQ(total, c.total) << c.id;
  }
}

TEST_F(KorrFaktorTest, MissingVehicleOrKindGivesNeutralFactors) {
  std::int16_t f = -1;
  EXPECT_EQ(c_kxsdfkd1_DATA(c_kxsdfkd1_DATA::ART_TYP).kx_GetKorrekturfaktorFuerTyp(nullptr, &f), RC_PARAM);
  EXPECT_EQ(f, 100);
  EXPECT_EQ(c_kxsdfkd1_DATA(c_kxsdfkd1_DATA::ART_FARBE).kx_GetKorrekturfaktorFuerTyp(nullptr, &f), RC_OK);
  EXPECT_EQ(f, 100);
  EXPECT_EQ(c_kxsdfkd1_DATA(2).kx_GetKorrekturfaktorFuerTyp(nullptr, &f), RC_PARAM);
  EXPECT_EQ(Kxg_GetKorrFaktoren(nullptr, &f), RC_OK);
  EXPECT_EQ(f, 100);
}

// A colour key with a quote reaches the query as a value, not as SQL.
TEST_F(KorrFaktorTest, ColourKeyIsAValue) {
  const t_KVRRKAFH kafh = Vehicle(2, 9, 1, " ", 2008, 6, "'x");
  std::int16_t f = -1;
  EXPECT_EQ(c_kxsdfkd1_DATA(c_kxsdfkd1_DATA::ART_FARBE).kx_GetKorrekturfaktorFuerTyp(&kafh, &f), RC_OK);
  EXPECT_EQ(f, 100);
}

TEST(KorrFaktorFormat, BuildPeriodText) {
  const c_kxsdfkd1_DATA data(c_kxsdfkd1_DATA::ART_TYP);
  EXPECT_EQ(c_kxsdfkd1_DATA::Bauzeit(2006, 3), 4350);
  EXPECT_EQ(data.FormatBauzeit(4440, false), "12/06");
  EXPECT_EQ(data.FormatBauzeit(10, false), "01/70");
  EXPECT_EQ(data.FormatBauzeit(4350, true), "03/06");
  EXPECT_EQ(data.FormatBauzeit(9990, false), "03/53");
  EXPECT_EQ(data.FormatBauzeit(9990, true), res_String(4958, 76));
}

TEST(KorrFaktorKey, RowKeysOfBothKinds) {
  t_KVRRKFKV row;
  (void)sql_KVRRKFKV_Init(&row);
  std::snprintf(row.KFKV_KSTOFF_TYP, sizeof row.KFKV_KSTOFF_TYP, "D");
  row.KFKV_FZA_MA = 1;
  row.KFKV_HST = 7;
  row.KFKV_HT_MA = 3;
  row.KFKV_BZ_VON = 4300;
  ASSERT_TRUE(sqlt_DtFromText("2020-01-02 03:04:05.000", DT_RANGE_YYMS, &row.KFKV_ZP_LAE));
  EXPECT_EQ(c_kxsdfkd1_DATA::BildeSchluessel(0, row), "D17  3   430020200102030405");
  std::snprintf(row.KFKV_KSTOFF_TYP, sizeof row.KFKV_KSTOFF_TYP, "A");
  row.KFKV_HT_MA = 'B';
  row.KFKV_BZ_VON = 0;
  EXPECT_EQ(c_kxsdfkd1_DATA::BildeSchluessel(1, row), "1AB          20200102030405");
  EXPECT_EQ(c_kxsdfkd1_DATA::BildeSchluessel(1, row).size(), 27u);
  EXPECT_EQ(c_kxsdfkd1_DATA::BildeSchluessel(2, row), "");
}

// The current rows of a kind held by key: a key of the same factor at
// another change time finds the entry, a row is copied over it, and an
// unknown key is refused.
TEST_F(KorrFaktorTest, CurrentRowsByKey) {
  c_kxsdfkd1_DATA data(c_kxsdfkd1_DATA::ART_TYP);
  ASSERT_EQ(data.kx_LeseAktuell(""), RC_OK);
  EXPECT_EQ(data.Aktuell()->Count(), 9u);
  ASSERT_EQ(data.kx_LeseHistorie(""), RC_OK);
  EXPECT_EQ(data.Historie()->Count(), 1u);
  t_KVRRKFKV row = Row({"J", 1, 7, "D", 0, 10, 9990, 108, "2024-05-06 07:08:09.000"});
  std::string found;
  ASSERT_TRUE(data.SucheEintrag(data.BildeSchluessel(row), &found));
  EXPECT_EQ(found, "D17  0   10  20200102030405");
  row.KFKV_KOR_FAK = 99;
  EXPECT_EQ(data.AendereEintrag(found, row), RC_OK);
  const auto* held = static_cast<const t_KVRRKFKV*>(data.Aktuell()->FindExtra(found.c_str(), 0));
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->KFKV_KOR_FAK, 99);
  EXPECT_EQ(data.AendereEintrag(data.BildeSchluessel(row), row), RC_KF_NOENTRY);
  row.KFKV_HST = 99;
  EXPECT_FALSE(data.SucheEintrag(data.BildeSchluessel(row), &found));
  EXPECT_EQ(data.NeuerEintrag(data.BildeSchluessel(row), row), RC_OK);
  EXPECT_TRUE(data.SucheEintrag(data.BildeSchluessel(row), &found));
}

}  // namespace
