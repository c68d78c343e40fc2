// The five diminished-value methods with hand-computed figures, their checks
// (message and focus field) in order, and the reading of amount texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <functional>

#include "platform/sql/sql_client.h"
#include "tables/kvrrkadk.h"
#include "tests/pg/kxt_db.h"
#include "valuation/kx_mwert.h"

namespace {

struct t_Fall {
  const char* id;
  std::function<void(t_MwertEingabe&)> set;
  int meldung;
  int fokus;
  double wert;
};

void Check(t_MwertErgebnis (*method)(const t_MwertEingabe&), const t_MwertEingabe& base,
           std::initializer_list<t_Fall> cases) {
  for (const t_Fall& c : cases) {
    t_MwertEingabe in = base;
    c.set(in);
    const t_MwertErgebnis out = method(in);
    EXPECT_EQ(out.meldung, c.meldung) << c.id;
    EXPECT_EQ(out.fokus, c.fokus) << c.id;
    if (c.meldung == 0) {
      EXPECT_NEAR(out.wert, c.wert, 1e-9) << c.id;
    }
  }
}

TEST(Mwert, HamburgerModell) {
  t_MwertEingabe in;
  in.km = 5000;
  in.mwst = 19;
  in.alterMonate = 24;
  in.repKosten = 2000;
  in.hamburgerBetrag = 100;
  in.lohnKosten = 500;
  // 0.5 * 2000 * 100 * 1.19 / 500 = 238.
  Check(Kx_MwertHamburgerModell, in,
        {{"km_5000", [](auto&) {}, 0, 0, 238},
         {"km_5001", [](auto& i) { i.km = 5001; }, 0, 0, 190.4},
         {"km_100000", [](auto& i) { i.km = 100000; }, 0, 0, 47.6},
         {"km_100001", [](auto& i) { i.km = 100001; }, 200, 0, 0},
         {"km_0", [](auto& i) { i.km = 0; }, 205, 60, 0},
         {"one_keeper", [](auto& i) { i.halter = 1; }, 0, 0, 190.4},
         {"four_keepers", [](auto& i) { i.halter = 4; }, 0, 0, 47.6},
         {"five_keepers_before_age", [](auto& i) { i.halter = 5; i.alterMonate = 61; }, 202, 0, 0},
         {"negative_keepers", [](auto& i) { i.halter = -1; }, 205, 61, 0},
         {"no_vat", [](auto& i) { i.mwst = 0; }, 205, 67, 0},
         {"age_61", [](auto& i) { i.alterMonate = 61; }, 204, 0, 0},
         {"age_0", [](auto& i) { i.alterMonate = 0; }, 205, 62, 0},
         {"no_repair", [](auto& i) { i.repKosten = 0; }, 205, 68, 0},
         {"no_amount", [](auto& i) { i.hamburgerBetrag = 0; }, 203, 70, 0},
         {"no_labour", [](auto& i) { i.lohnKosten = 0; }, 205, 71, 0},
         {"excluded", [](auto& i) { i.ausschluss = true; }, 201, 0, 0}});
}

TEST(Mwert, RuhkopfSahm) {
  t_MwertEingabe in;
  in.vkWert = 10000;
  in.neupreis = 10000;
  in.alterJahre = 1;
  in.alterMonate = 10;
  in.repKosten = 1000;
  Check(Kx_MwertRuhkopfSahm, in,
        {{"ten_percent_uses_5", [](auto&) {}, 0, 0, 550},
         {"thirty_percent_uses_6", [](auto& i) { i.repKosten = 3000; }, 0, 0, 780},
         {"year_2", [](auto& i) { i.repKosten = 3000; i.alterJahre = 2; }, 0, 0, 650},
         {"year_3", [](auto& i) { i.repKosten = 3000; i.alterJahre = 3; }, 0, 0, 520},
         {"sixty_percent_uses_7", [](auto& i) { i.repKosten = 6000; }, 0, 0, 1120},
         {"ninety_percent", [](auto& i) { i.repKosten = 9000; }, 208, 0, 0},
         {"sale_value_low", [](auto& i) { i.vkWert = 3999; }, 206, 0, 0},
         {"repair_low_against_new", [](auto& i) { i.repKosten = 1999; i.vkWert = 30000; i.neupreis = 30000; }, 207, 0,
          0},
         // Above 10 % of the new price, below 10 % of the sale value.
         {"rate_0_year_1", [](auto& i) { i.vkWert = 30000; i.neupreis = 20000; i.repKosten = 2000; }, 0, 0, 0},
         {"negative_year_3",
          [](auto& i) {
            i.vkWert = 30000;
            i.neupreis = 20000;
            i.repKosten = 2000;
            i.alterJahre = 3;
          },
          220, 0, 0},
         {"age_61", [](auto& i) { i.alterMonate = 61; }, 204, 0, 0},
         {"no_years", [](auto& i) { i.alterJahre = 0; }, 205, 65, 0},
         {"no_sale_value", [](auto& i) { i.vkWert = 0; }, 205, 66, 0}});
}

TEST(Mwert, HalbgewachsOrvanta) {
  t_MwertEingabe bike;
  bike.ekWert = 10000;
  bike.repKosten = 2200;
  bike.ersatzteile = 2000;
  bike.teileGruppen[0] = 1000;
  Check(Kx_MwertHalbgewachsOrvantaK, bike,
        {{"age_0", [](auto&) {}, 0, 0, 271.4052},
         {"halved_groups_and_negative_unweighted",
          [](auto& i) {
            i.teileGruppen[0] = -50;
            for (const int g : {3, 5, 6, 7}) i.teileGruppen[g] = 100;
          },
          0, 0, 195.1582875},
         {"age_13", [](auto& i) { i.alterMonate = 13; }, 209, 0, 0},
         {"no_groups", [](auto& i) { i.teileGruppen[0] = 0; }, 210, 73, 0},
         {"no_parts", [](auto& i) { i.ersatzteile = 0; }, 205, 81, 0}});

  t_MwertEingabe car;
  car.ekWert = 10000;
  car.neupreis = 20000;
  car.repKosten = 2200;
  car.lohnKosten = 1000;
  car.ersatzteile = 1000;
  car.alterMonate = 12;
  Check(Kx_MwertHalbgewachsOrvantaP, car,
        {{"twelve_months", [](auto&) {}, 0, 0, 519.287581596019},
         {"prior_damage", [](auto& i) { i.vorschaden = true; }, 217, 0, 0},
         {"age_73", [](auto& i) { i.alterMonate = 73; }, 216, 0, 0},
         {"purchase_low", [](auto& i) { i.neupreis = 40000; }, 213, 0, 0},
         {"repair_low", [](auto& i) { i.repKosten = 1000; }, 214, 0, 0},
         {"labour_low", [](auto& i) { i.lohnKosten = 399; }, 215, 0, 0}});
}

TEST(Mwert, BVSK) {
  t_MwertEingabe in;
  in.vkWert = 10000;
  in.gesamtgewicht = 3500;
  in.mwst = 19;
  in.marktgaengigkeit = 2;
  in.schadenklasseProzent = 3;
  Check(Kx_MwertBVSK, in,
        {{"medium", [](auto&) {}, 0, 0, 357},
         {"none_chosen_counts_very_poor", [](auto& i) { i.marktgaengigkeit = 0; }, 0, 0, 595},
         {"prior_damage_no_ignores_factor", [](auto& i) { i.vorschadenFaktor = -1; }, 0, 0, 357},
         {"prior_damage_half", [](auto& i) { i.vorschaden = true; i.vorschadenFaktor = 0.5; }, 0, 0, 178.5},
         {"prior_damage_empty", [](auto& i) { i.vorschaden = true; }, 205, 82, 0},
         {"heavy", [](auto& i) { i.gesamtgewicht = 3500.01; }, 212, 0, 0},
         {"class_0_good", [](auto& i) { i.schadenklasseProzent = 0; i.marktgaengigkeit = 1; }, 211, 0, 0},
         {"negative_class", [](auto& i) { i.schadenklasseProzent = -1; }, 205, 83, 0}});
}

TEST(Mwert, AmountTextsInGermanFormat) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"1.234,56", 1234.56}, {"12,5", 12.5},       {"", 0},         {"abc", 0},
               {"-3,25", -3.25},      {" 1.000.000,01", 1000000.01}, {"250 EUR", 250}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Kx_MwertTextToDouble(c.text), c.value) << c.text;
  EXPECT_EQ(Kx_MwertTextToInt("45,000"), 45);
  EXPECT_EQ(Kx_MwertTextToInt("  -12x"), -12);
  EXPECT_EQ(Kx_MwertTextToInt("km"), 0);
}

}  // namespace

namespace {

TEST(Mwert, FieldTextsClassesAndAge) {
  EXPECT_EQ(Kx_MwertDoubleToText(1234.5), "1234,50");
  EXPECT_EQ(Kx_MwertDoubleToText(0), "0,00");
  EXPECT_EQ(Kx_MwertDoubleToText(-0.5), "-0,50");
  EXPECT_EQ(Kx_MwertDoubleToText(-1), "");
  const struct {
    double percent;
    int klass;
  } classes[] = {{0, 1}, {0.49, 1}, {0.5, 2}, {2.5, 4}, {5.99, 6}, {6, 7}, {7.99, 7}, {8, 0}, {9, 0}, {-0.1, 0}};
  for (const auto& c : classes) EXPECT_EQ(Kx_MwertSchadenklasse(c.percent), c.klass) << c.percent;
  EXPECT_STREQ(Kx_MwertSchadenklasseText(2), "Schadenklasse 2");
  EXPECT_STREQ(Kx_MwertSchadenklasseBereich(2), "0.5 bis 1.5");
  const struct {
    int reg[3];
    int today[3];
    int years, months;
  } ages[] = {{{2010, 8, 20}, {2013, 3, 10}, 3, 31},
              {{2010, 3, 1}, {2013, 3, 15}, 4, 36},
              {{2010, 3, 15}, {2013, 3, 15}, 3, 36},
              {{2010, 3, 31}, {2013, 4, 1}, 4, 37}};
  for (const auto& a : ages) {
    int years = 0, months = 0;
    Kx_MwertAlter(a.reg[0], a.reg[1], a.reg[2], a.today[0], a.today[1], a.today[2], &years, &months);
    EXPECT_EQ(years, a.years);
    EXPECT_EQ(months, a.months);
  }
  EXPECT_TRUE(Kx_MwertVorschadenGueltig(0.5));
  EXPECT_TRUE(Kx_MwertVorschadenGueltig(0.8));
  EXPECT_FALSE(Kx_MwertVorschadenGueltig(0.45));
  EXPECT_FALSE(Kx_MwertVorschadenGueltig(0.81));
  EXPECT_EQ(Kx_MwertBereinige("12."), "12,");
  EXPECT_EQ(Kx_MwertBereinige("12a"), "12");
  EXPECT_EQ(Kx_MwertBereinige("1a2"), "1a2");
}

class MwertCase : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(kxt_OpenTestDb("kx_mwert", "cust.db", {"customer"}, &dir_, &location_, &db_, &error)) << error;
  }
  void TearDown() override { kxt_CloseTestDb(dir_, location_, {db_}); }
  void Row(const char* az, std::int16_t line, const char* code, const char* amount) {
    t_KVRRKADK row;
    ASSERT_EQ(sql_KVRRKADK_Init(&row), RC_OK);
    std::snprintf(row.KADK_AZ, sizeof row.KADK_AZ, "%s", az);
    row.KADK_BLOCK = 20;
    row.KADK_ZEILE = line;
    std::snprintf(row.KADK_FELD_1, sizeof row.KADK_FELD_1, "%s", code);
    row.KADK_FELD_1_ind = 0;
    if (amount != nullptr) {
      std::snprintf(row.KADK_FELD_9, sizeof row.KADK_FELD_9, "%s", amount);
      row.KADK_FELD_9_ind = 0;
    }
    std::snprintf(row.KADK_KZ_ZEILE, sizeof row.KADK_KZ_ZEILE, "%s", " ");
    ASSERT_EQ(sql_KVRRKADK_Insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
  }
  std::filesystem::path dir_;
  std::string location_;
  std::int32_t db_ = -1;
};

TEST_F(MwertCase, SparePartSumsOfTheMotorcycleGroups) {
  ASSERT_EQ(sqlc_Begin(), 0);
  Row("AZ1", 1, "64000", "100,50");   // groups 1 and 2 (overlapping ranges)
  Row("AZ1", 2, "75001", "7,00");     // a bound counts nowhere
  Row("AZ1", 3, "01000", nullptr);    // no amount: adds nothing ...
  Row("AZ1", 4, "01500", "1.234,56"); // ... and the rows after it still count
  Row("AZ1", 5, "77100", "10");
  Row("AZ2", 1, "01000", "999");      // another case
  ASSERT_EQ(sqlc_Commit(), 0);
  double sums[8];
  ASSERT_EQ(sqlc_Begin(), 0);
  ASSERT_EQ(Kx_MwertTeileGruppen(db_, "AZ1", sums), RC_OK);
  (void)sqlc_Abort();
  const double want[8] = {100.5, 100.5, 0, 0, 0, 0, 10, 1234.56};
  for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(sums[i], want[i]) << i;
}

}  // namespace

namespace {

// The amount and integer readers take the user's typing: a bounded run of
// mutated texts must neither crash nor read outside the text.
TEST(Mwert, ReadersSurviveMutatedTexts) {
  const std::string seeds[] = {"1.234,56", "-12,5e3", "  45,000", "1..2,,3", "9999999999999999999999,99"};
  const char alphabet[] = "0123456789.,-+eE \t%x\xFC";
  std::uint32_t state = 12345;
  const auto next = [&] { return state = state * 1103515245u + 12345u; };
  for (int n = 0; n < 4000; ++n) {
    std::string text = seeds[n % 5];
    for (int k = next() % 4; k >= 0; --k) {
      const std::size_t at = text.empty() ? 0 : next() % (text.size() + 1);
      switch (next() % 3) {
        case 0: text.insert(at, 1, alphabet[next() % (sizeof alphabet - 1)]); break;
        case 1: if (at < text.size()) text.erase(at, 1); break;
        default: if (at < text.size()) text[at] = alphabet[next() % (sizeof alphabet - 1)]; break;
      }
    }
    const double value = Kx_MwertTextToDouble(text);
    EXPECT_FALSE(std::isnan(value)) << text;
    (void)Kx_MwertTextToInt(text);
    (void)Kx_MwertBereinige(text);
  }
}

}  // namespace
