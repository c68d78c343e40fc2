// The five diminished-value methods with hand-computed figures, their checks
// (message and focus field) in order, and the reading of amount texts.
#include <gtest/gtest.h>

#include <functional>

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
