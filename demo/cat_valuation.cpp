// The valuation reference data of the made-up catalogue: cost intervals,
// value-factor functions, aggregate values, the registration-month and
// mileage corrections, body and special-equipment depreciation, stock times
// and trade margins, fees and inspection items, tyres, vehicle tax, the
// partner system's codes, the country settings, messages and key lists.
// The classes and tyres that the valuation bases name come from the vehicle
// plan (cat_vehicles.h).
#include "demo/cat_valuation.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "demo/cat_vehicles.h"
#include "demo/demo_util.h"
#include "tables/kvrrdxme.h"
#include "tables/kvrrmbaa.h"
#include "tables/kvrrmbab.h"
#include "tables/kvrrmbek.h"
#include "tables/kvrrmbim.h"
#include "tables/kvrrmbmh.h"
#include "tables/kvrrmbmk.h"
#include "tables/kvrrmbmp.h"
#include "tables/kvrrmbwf.h"
#include "tables/kvrrmrei.h"
#include "tables/kvrrmrrf.h"
#include "tables/kvrrmxbi.h"
#include "tables/kvrrmxha.h"
#include "tables/kvrrmxho.h"
#include "tables/kvrrmxpa.h"
#include "tables/kvrrmxpg.h"
#include "tables/kvrrmxsz.h"
#include "tables/kvrrrfgg.h"
#include "tables/kvrrrfhe.h"
#include "tables/kvrrrfhn.h"
#include "tables/kvrrrfil.h"
#include "tables/kvrrrfkf.h"
#include "tables/kvrrrfkt.h"
#include "tables/kvrrrflk.h"
#include "tables/kvrrxlan.h"
#include "tables/kvrrxsks.h"
#include "tables/kvrrxssl.h"

namespace {

// The partner system of the demo.
constexpr std::int16_t kPartner = 1;
// Cost intervals: number, months, name; 99 on a value-factor function means
// none.
const struct {
  std::int8_t number;
  std::int8_t months;
  const char* name;
} kIntervals[] = {{1, 1, "monatlich"}, {2, 3, "viertelj\xE4hrlich"}, {3, 6, "halbj\xE4hrlich"}, {4, 12, "j\xE4hrlich"}};
constexpr std::int8_t kYearly = 4;
constexpr std::int8_t kNoInterval = 99;
// Vehicle kinds that the valuation parameters are given for.
constexpr std::int8_t kKinds[] = {kCatKindCar, kCatKindVan, kCatKindMotorcycle};

RC FillIntervalsAndFunctions(std::int32_t db) {
  for (const auto& interval : kIntervals) {
    t_KVRRMXBI row;
    DEMO_TRY(sql_KVRRMXBI_Init(&row));
    row.MXBI_LNR_INTERV = interval.number;
    row.MXBI_DAUER = interval.months;
    demo_Text(row.MXBI_BENN, interval.name);
    DEMO_TRY(sql_KVRRMXBI_Insert(db, &row));
  }

  // Value-factor functions: one-time items (kind 1) and recurring ones
  // (kind 0) for every vehicle kind (0) or one; kind 99 is never listed.
  const struct {
    std::int8_t kind;
    std::int8_t vehicleKind;
    std::int16_t number;
    bool fixed;
    std::int8_t cost;
    std::int8_t interval;
    const char* name;
    double amount;  // fixed amount or percentage
    double lowest;
    double highest;
    bool standard;  // preselected for a new case
  } functions[] = {
      {1, 0, 1, true, 1, kNoInterval, "Aufbereitung", 250, 0, 0, true},
      {1, 0, 2, true, 2, kNoInterval,
       "\xDC"
       "berf\xFChrung",
       690, 0, 0, false},
      {1, 0, 3, true, 3, kNoInterval, "Zulassung", 120, 0, 0, true},
      {1, kCatKindVan, 4, false, 4, kNoInterval, "Garantieversicherung", 1.5, 200, 900, false},
      {0, 0, 5, false, 0, kYearly, "Versicherung", 2.5, 300, 1500, true},
      {0, 0, 6, true, 0, kYearly, "Kfz-Steuer", 150, 0, 0, true},
      {0, kCatKindMotorcycle, 7, true, 0, kYearly, "Saisonkennzeichen", 40, 0, 0, false},
      {99, 0, 8, true, 1, kNoInterval, "Gesperrte Funktion", 1, 0, 0, false},
  };
  for (const auto& f : functions) {
    t_KVRRMBWF row;
    DEMO_TRY(sql_KVRRMBWF_Init(&row));
    row.MBWF_KZ_FKT_ART = f.kind;
    row.MBWF_FZA_MA = f.vehicleKind;
    row.MBWF_LNR_FKT = f.number;
    row.MBWF_KZ_FKT_BER = static_cast<std::int8_t>(f.fixed ? 1 : 2);
    row.MBWF_KZ_STAND = static_cast<std::int8_t>(f.standard ? 1 : 0);
    row.MBWF_KZ_AE = 0;
    row.MBWF_KZ_KOSTEN = f.cost;
    row.MBWF_LNR_INTERV = f.interval;
    demo_Text(row.MBWF_BENN, f.name);
    demo_Text(row.MBWF_TOKL, " ");
    if (f.fixed) {
      DEMO_SET(row.MBWF_WERT_FIX, f.amount);
      DEMO_SET(row.MBWF_WERT_FIX_E, f.amount);
    } else {
      DEMO_SET(row.MBWF_WERT_PR, f.amount);
      DEMO_SET(row.MBWF_WERT_PR_MI, f.lowest);
      DEMO_SET(row.MBWF_WERT_PR_MA, f.highest);
    }
    DEMO_TRY(sql_KVRRMBWF_Insert(db, &row));
  }

  // Aggregates per vehicle-value level: the older and cheaper the vehicle,
  // the more its engine and gearbox weigh.
  const char* const aggregates[] = {"Motor", "Getriebe", "Karosserie", "Fahrwerk"};
  const double shares[3][4] = {{40, 20, 25, 15}, {35, 20, 30, 15}, {30, 15, 35, 20}};
  const double levels[3] = {0, 40, 80};
  for (const std::int8_t kind : kKinds)
    for (std::int16_t level = 0; level < 3; ++level)
      for (std::int16_t a = 0; a < 4; ++a) {
        t_KVRRMBIM row;
        DEMO_TRY(sql_KVRRMBIM_Init(&row));
        row.MBIM_FZWERT_PR = levels[level];
        row.MBIM_AGGR_PR = shares[level][a];
        row.MBIM_PR_MI = shares[level][a] - 5;
        row.MBIM_PR_MA = shares[level][a] + 5;
        demo_Text(row.MBIM_AGGR_BENN, aggregates[a]);
        row.MBIM_FZA_MA = kind;
        row.MBIM_LNR_FZWERT = static_cast<std::int16_t>(level + 1);
        row.MBIM_LNR_AGGR = static_cast<std::int16_t>(a + 1);
        DEMO_TRY(sql_KVRRMBIM_Insert(db, &row));
      }
  return RC_OK;
}

// The corrections for the month of the first registration and for the
// mileage, and the depreciation of bodies and special equipment.
RC FillCorrections(std::int32_t db) {
  // Registration-month limits of the correction levels: a deduction for the
  // months 1 to 4 (lower limit), a surcharge for the later months.
  for (const char* level : {"A", "B"})
    for (std::int8_t month = 1; month <= 12; ++month) {
      t_KVRRMBEK row;
      DEMO_TRY(sql_KVRRMBEK_Init(&row));
      demo_Text(row.MBEK_EZU_KORR, level);
      row.MBEK_EZU_MONAT = month;
      const double step = level[0] == 'A' ? 1.5 : 1.0;
      row.MBEK_EZU_PROZ = month <= 4 ? -step * (5 - month) : step * (month - 4);
      DEMO_TRY(sql_KVRRMBEK_Insert(db, &row));
    }

  // The factor at the annual mileage (running number 120) of each mileage-difference
  // scale; the steps themselves are the residual-value area's.
  for (const char* scale : {"A", "B"}) {
    const double factor = scale[0] == 'A' ? 1.0 : 0.8;  // vans lose less per kilometre
    t_KVRRMBMP yearly;
    DEMO_TRY(sql_KVRRMBMP_Init(&yearly));
    demo_Text(yearly.MBMP_KWK, scale);
    yearly.MBMP_LNR = 120;
    yearly.MBMP_KW_PR = 1.5 * factor;
    yearly.MBMP_IND_MI_BE = 0.5;
    demo_Text(yearly.MBMP_KZ_VERWEND, "G");
    DEMO_TRY(sql_KVRRMBMP_Insert(db, &yearly));
  }

  // Depreciation of bodies (classes of the sub-types) and of special
  // equipment (classes of the valuation bases), by age in months.
  for (const char* klass : {"A1", "A2"})
    for (std::int16_t months = 12; months <= 120; months = static_cast<std::int16_t>(months + 12)) {
      t_KVRRMBAA row;
      DEMO_TRY(sql_KVRRMBAA_Init(&row));
      demo_Text(row.MBAA_ABWE_KL, klass);
      row.MBAA_AAA_ALTER = months;
      row.MBAA_PR_ABWE = (klass[1] == '1' ? 90.0 : 85.0) - 0.6 * months;
      DEMO_TRY(sql_KVRRMBAA_Insert(db, &row));
    }
  for (const std::int8_t kind : kKinds)
    for (std::int16_t months = 12; months <= 120; months = static_cast<std::int16_t>(months + 12)) {
      t_KVRRMBAB row;
      DEMO_TRY(sql_KVRRMBAB_Init(&row));
      row.MBAB_FZA_MA = kind;
      row.MBAB_AST_ALTER = months;
      row.MBAB_PR_ABWE_SO = 80.0 - 0.55 * months;
      demo_Text(row.MBAB_ABWE_KL_SO, "S1");
      DEMO_TRY(sql_KVRRMBAB_Insert(db, &row));
    }

  // Stock-time classes and trade margins per class letter.
  for (const std::int8_t kind : kKinds)
    for (const char* klass : {"A", "B", "C"}) {
      t_KVRRMXSZ stock;
      DEMO_TRY(sql_KVRRMXSZ_Init(&stock));
      stock.MXSZ_FZA_MA = kind;
      demo_Text(stock.MXSZ_STZ, klass);
      stock.MXSZ_STANDTAGE = static_cast<std::int16_t>(60 + 30 * (klass[0] - 'A'));
      DEMO_TRY(sql_KVRRMXSZ_Insert(db, &stock));

      t_KVRRMBMH margin;
      DEMO_TRY(sql_KVRRMBMH_Init(&margin));
      margin.MBMH_FZA_MA = kind;
      demo_Text(margin.MBMH_STZ, klass);
      demo_Text(margin.MBMH_TOKL, " ");
      margin.MBMH_HS_PR_MA = 12.0 + 2.0 * (klass[0] - 'A');
      DEMO_TRY(sql_KVRRMBMH_Insert(db, &margin));
    }
  return RC_OK;
}

// Fee kinds and fees of the expert's report, inspection groups and items.
RC FillFeesAndInspection(std::int32_t db) {
  const struct {
    const char* number;
    const char* name;
    const char* buyOrSell;
  } kinds[] = {{"001", "Bewertungshonorar", "E"}, {"002", "Fahrtkosten", "E"}, {"003", "Fotos", "V"}};
  for (const auto& kind : kinds) {
    t_KVRRMXHA row;
    DEMO_TRY(sql_KVRRMXHA_Init(&row));
    demo_Text(row.MXHA_ART_NR_SV, kind.number);
    demo_Text(row.MXHA_BENN, kind.name);
    demo_Text(row.MXHA_KZ_EK_VK, kind.buyOrSell);
    demo_Text(row.MXHA_KZ_DRUCK_P, "J");
    DEMO_TRY(sql_KVRRMXHA_Insert(db, &row));
  }
  // Fee number "00" of each group is the group's heading row.
  const struct {
    std::int8_t group;
    const char* number;
    const char* name;
    double net;
  } fees[] = {
      {0, "00", "Grundhonorar", 0}, {0, "01", "Kurzbewertung", 45},      {0, "02", "Vollbewertung", 95},
      {1, "00", "Nebenkosten", 0},  {1, "01", "Fahrtkosten je km", 0.7}, {1, "12", "Fotodokumentation", 15},
      {2, "00", "Zuschl\xE4ge", 0}, {2, "01", "Eilzuschlag", 30},
  };
  for (const auto& fee : fees) {
    t_KVRRMXHO row;
    DEMO_TRY(sql_KVRRMXHO_Init(&row));
    row.MXHO_KZ_BETRAG = fee.group;
    demo_Text(row.MXHO_BET_NR_SV, fee.number);
    demo_Text(row.MXHO_BENN, fee.name);
    if (fee.net > 0) {
      DEMO_SET(row.MXHO_HON_B_N_SV, fee.net);
      DEMO_SET(row.MXHO_HON_B_D_SV, fee.net);
      DEMO_SET(row.MXHO_HON_B_N_E, fee.net);
    }
    demo_Text(row.MXHO_KZ_RV, "BV");
    DEMO_TRY(sql_KVRRMXHO_Insert(db, &row));
  }

  const char* const groups[] = {"Motor und Antrieb", "Fahrwerk und Bremsen", "Karosserie", "Innenraum"};
  const char* const items[4][3] = {{"\xD6lverlust", "Kupplung", "Auspuffanlage"},
                                   {"Bremsen",
                                    "Sto\xDF"
                                    "d\xE4mpfer",
                                    "Lenkung"},
                                   {"Rost", "Lack", "Verglasung"},
                                   {"Sitze", "Armaturen", "Geruch"}};
  for (const std::int8_t kind : kKinds)
    for (std::int8_t g = 0; g < 4; ++g) {
      t_KVRRMXPG group;
      DEMO_TRY(sql_KVRRMXPG_Init(&group));
      group.MXPG_LNR = static_cast<std::int8_t>(g + 1);
      demo_Text(group.MXPG_BENN, groups[g]);
      group.MXPG_FZA_MA = kind;
      DEMO_TRY(sql_KVRRMXPG_Insert(db, &group));
      for (std::int16_t i = 0; i < 3; ++i) {
        t_KVRRMXPA item;
        DEMO_TRY(sql_KVRRMXPA_Init(&item));
        item.MXPA_MXPG_LNR = group.MXPG_LNR;
        item.MXPA_LNR = static_cast<std::int16_t>(i + 1);
        demo_Text(item.MXPA_BENN, items[g][i]);
        item.MXPA_FZA_MA = kind;
        DEMO_TRY(sql_KVRRMXPA_Insert(db, &item));
      }
    }
  return RC_OK;
}

// Tyres of the plan, and the vehicle-tax classes.
RC FillTyresAndTax(std::int32_t db, const t_CatDescription& cat) {
  std::int32_t sort = 0;
  for (const t_CatTyre& tyre : cat.tyres) {
    t_KVRRMREI row;
    DEMO_TRY(sql_KVRRMREI_Init(&row));
    row.MREI_LNR = tyre.number;
    row.MREI_LNR_SORT = ++sort;
    demo_Text(row.MREI_KZ_VERFUEG, "J");
    row.MREI_TRAGFAEHIG = tyre.loadIndex;
    demo_Text(row.MREI_GESCHW, tyre.speed);
    demo_Text(row.MREI_SICHER, "TL");
    row.MREI_PROFILTIEF = 8;
    DEMO_SET(row.MREI_DPREIS, tyre.price);
    demo_Text(row.MREI_GROESSE, tyre.size);
    DEMO_SET_TEXT(row.MREI_ART, "Sommer");
    DEMO_TRY(sql_KVRRMREI_Insert(db, &row));
    for (const char kind : tyre.kinds) {
      t_KVRRMRRF offered;
      DEMO_TRY(sql_KVRRMRRF_Init(&offered));
      offered.MRRF_MREI_LNR = tyre.number;
      offered.MRRF_FZA_MA = static_cast<std::int8_t>(kind - '0');
      DEMO_TRY(sql_KVRRMRRF_Insert(db, &offered));
    }
  }

  // Tax classes by emission class; petrol and diesel rates per started
  // 100 cm3.
  const struct {
    double key;
    const char* name;
    double petrol;
    double diesel;
  } classes[] = {{1, "Euro 4", 6.75, 15.44}, {2, "Euro 5", 2.00, 9.50}, {3, "Euro 6", 2.00, 9.50}};
  for (const std::int8_t kind : {kCatKindCar, kCatKindVan})
    for (const auto& c : classes) {
      t_KVRRXSKS row;
      DEMO_TRY(sql_KVRRXSKS_Init(&row));
      row.XSKS_FZA_MA = kind;
      row.XSKS_STEU_EINT = c.key;
      row.XSKS_DATUM_AB = demo_Date(2009, 7, 1, DT_RANGE_YYDD);
      demo_Text(row.XSKS_KZ_SMOG, "N");
      demo_Text(row.XSKS_BENN, c.name);
      DEMO_SET(row.XSKS_SATZ_1, c.petrol);
      DEMO_SET(row.XSKS_SATZ_2, c.diesel);
      DEMO_TRY(sql_KVRRXSKS_Insert(db, &row));
    }
  return RC_OK;
}

// The partner system's codes: type keys of every sub-type's type approval,
// the VIN codes of its characters 7 and 8, business and take-in kinds,
// countries and two partner dealers.
RC FillPartner(std::int32_t db, const t_CatDescription& cat) {
  std::set<std::pair<std::int16_t, std::string>> vinCodes;
  for (const t_CatSubType& sub : cat.subTypes) {
    t_KVRRRFKT type;
    DEMO_TRY(sql_KVRRRFKT_Init(&type));
    type.RFKT_PSYS_SCHL = kPartner;
    demo_Text(type.RFKT_KBA_HST_SC, sub.kbaMaker);
    demo_Text(type.RFKT_KBA_TYP_SC, sub.kbaType);
    type.RFKT_TYP_SCHL_E = 1;
    demo_Text(type.RFKT_KZ_IDENT, "J");
    demo_Text(type.RFKT_FZ_TYP_SCH, "P" + sub.kbaMaker + sub.kbaType);
    DEMO_SET_TEXT(type.RFKT_BENN, sub.subName);
    DEMO_TRY(sql_KVRRRFKT_Insert(db, &type));

    // Sub-types of different main types may share the two characters.
    if (!vinCodes.insert({sub.make, sub.vinPattern.substr(6, 2)}).second) continue;
    t_KVRRRFIL code;
    DEMO_TRY(sql_KVRRRFIL_Init(&code));
    code.RFIL_PSYS_SCHL = kPartner;
    code.RFIL_HST = sub.make;
    demo_Text(code.RFIL_FZ_IDENT_T, sub.vinPattern.substr(6, 2));
    demo_Text(code.RFIL_BENN, sub.subName);
    DEMO_TRY(sql_KVRRRFIL_Insert(db, &code));
  }
  const struct {
    const char* code;
    const char* name;
  } business[] = {{"NW ", "Neuwagenverkauf"},
                  {"GW ", "Gebrauchtwagenverkauf"},
                  {"LEA",
                   "Leasingr\xFC"
                   "cknahme"}},
    takeIn[] = {{"INZ", "Inzahlungnahme"}, {"ANK", "Ankauf"}, {"KOM", "Kommission"}};
  for (const auto& b : business) {
    t_KVRRRFGG row;
    DEMO_TRY(sql_KVRRRFGG_Init(&row));
    row.RFGG_PSYS_SCHL = kPartner;
    demo_Text(row.RFGG_GGESCHA, b.code);
    demo_Text(row.RFGG_BENN, b.name);
    DEMO_TRY(sql_KVRRRFGG_Insert(db, &row));
  }
  const struct {
    const char* code;
    const char* name;
  } purchases[] = {{"BAR", "Barkauf"}, {"FIN", "Finanzierung"}, {"LEA", "Leasing"}};
  for (const auto& p : purchases) {
    t_KVRRRFKF row;
    DEMO_TRY(sql_KVRRRFKF_Init(&row));
    row.RFKF_PSYS_SCHL = kPartner;
    demo_Text(row.RFKF_KAUFA, p.code);
    demo_Text(row.RFKF_BENN, p.name);
    DEMO_TRY(sql_KVRRRFKF_Insert(db, &row));
  }
  for (const auto& t : takeIn) {
    t_KVRRRFHN row;
    DEMO_TRY(sql_KVRRRFHN_Init(&row));
    row.RFHN_PSYS_SCHL = kPartner;
    demo_Text(row.RFHN_HEREINA, t.code);
    demo_Text(row.RFHN_BENN, t.name);
    DEMO_TRY(sql_KVRRRFHN_Insert(db, &row));
  }
  const struct {
    const char* code;
    const char* name;
    const char* iso2;
    const char* iso3;
  } countries[] = {{"D  ", "Deutschland", "DE", "DEU"},
                   {"A  ", "\xD6sterreich", "AT", "AUT"},
                   {"CH ", "Schweiz", "CH", "CHE"},
                   {"F  ", "Frankreich", "FR", "FRA"}};
  std::int16_t n = 0;
  for (const auto& c : countries) {
    t_KVRRRFLK row;
    DEMO_TRY(sql_KVRRRFLK_Init(&row));
    row.RFLK_PSYS_SCHL = kPartner;
    DEMO_SET_TEXT(row.RFLK_ADR_LKZ, c.code);
    demo_Text(row.RFLK_BENN, c.name);
    demo_Text(row.RFLK_KZ_GFAEHIG, n == 0 ? "J" : "N");
    row.RFLK_LNR = ++n;
    DEMO_SET_TEXT(row.RFLK_ISO_LKZ_2, c.iso2);
    DEMO_SET_TEXT(row.RFLK_ISO_LKZ_3, c.iso3);
    DEMO_TRY(sql_KVRRRFLK_Insert(db, &row));
  }
  for (std::int32_t dealer = 1; dealer <= 2; ++dealer) {
    char number[16];
    std::snprintf(number, sizeof number, "P-%04d", dealer);
    t_KVRRRFHE row;
    DEMO_TRY(sql_KVRRRFHE_Init(&row));
    row.RFHE_PSYS_SCHL = kPartner;
    row.RFHE_LNR = dealer;
    demo_Text(row.RFHE_KZ_BOERSE, "N");
    demo_Text(row.RFHE_HAENDL_NR, number);
    DEMO_SET_TEXT(row.RFHE_FIRMA, dealer == 1 ? "Autohaus Nord GmbH"
                                              : "Autohaus S\xFC"
                                                "d KG");
    DEMO_SET_TEXT(row.RFHE_ORT, dealer == 1 ? "Nordstadt"
                                            : "S\xFC"
                                              "dheim");
    DEMO_SET_TEXT(row.RFHE_PLZ_STR, dealer == 1 ? "20001" : "80001");
    demo_Text(row.RFHE_KZ_DATEN_W, "N");
    DEMO_TRY(sql_KVRRRFHE_Insert(db, &row));
  }
  return RC_OK;
}

// Country settings, messages and key lists.
RC FillCountryAndTexts(std::int32_t db) {
  t_KVRRXLAN country;
  DEMO_TRY(sql_KVRRXLAN_Init(&country));
  demo_Text(country.XLAN_LKZ, "D  ");
  demo_Text(country.XLAN_KZ_WAEHR, "EUR");
  country.XLAN_ALTTEIL_PR = 10.0;
  demo_Text(country.XLAN_BENN, "Deutschland");
  demo_Text(country.XLAN_WAEHR_BENN, "Euro");
  demo_Text(country.XLAN_KZ_EURO, "E");
  country.XLAN_FKT_EURO = 1.0;
  country.XLAN_LNR_LAND = 1;
  DEMO_TRY(sql_KVRRXLAN_Insert(db, &country));

  const struct {
    std::int16_t number;
    const char* kind;
    const char* text;
  } messages[] = {{1, "H",
                   "Datenstand pr\xFC"
                   "fen"},
                  {2, "W", "Bewertung ohne Fahrzeugdaten"},
                  {3, "F", "Daten fehlen"}};
  for (const auto& m : messages) {
    t_KVRRDXME row;
    DEMO_TRY(sql_KVRRDXME_Init(&row));
    row.DXME_LNR_MELD = m.number;
    demo_Text(row.DXME_KZ_MELD, m.kind);
    demo_Text(row.DXME_ME_KUERZEL, m.kind);
    demo_Text(row.DXME_KZ_VERRECH, "N");
    demo_Text(row.DXME_BESCHR, m.text);
    DEMO_TRY(sql_KVRRDXME_Insert(db, &row));
  }

  // Key list 7000: the languages (key, name, abbreviation).
  const struct {
    const char* key;
    const char* name;
  } languages[] = {{"de", "Deutsch"}, {"en", "Englisch"}, {"fr", "Franz\xF6sisch"}, {"mk", "Mazedonisch"}};
  std::int16_t n = 0;
  for (const auto& language : languages) {
    t_KVRRXSSL row;
    DEMO_TRY(sql_KVRRXSSL_Init(&row));
    row.XSSL_XSSA_LNR = 7000;
    row.XSSL_LNR = ++n;
    demo_Text(row.XSSL_BENN, language.name);
    DEMO_SET_TEXT(row.XSSL_SCHL_A, language.key);
    DEMO_SET_TEXT(row.XSSL_KUERZEL, language.key);
    DEMO_TRY(sql_KVRRXSSL_Insert(db, &row));
  }
  return RC_OK;
}

}  // namespace

RC demo_FillValuation(std::int32_t db, CatSize size) {
  const t_CatDescription& cat = demo_CatalogueDescription(size);
  DEMO_TRY(FillIntervalsAndFunctions(db));
  DEMO_TRY(FillCorrections(db));
  DEMO_TRY(FillFeesAndInspection(db));
  DEMO_TRY(FillTyresAndTax(db, cat));
  DEMO_TRY(FillPartner(db, cat));
  return FillCountryAndTexts(db);
}
