// Writes the planned vehicle catalogue (cat_vehicles_plan.cpp) into the
// reference database: first the code tables that other rows name, then
// makes and kinds, then per main type and per sub-type the rows of both
// catalogues (valuation and repair type tree) and the maps between them.
#include "demo/cat_vehicles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "base/ut_tools.h"
#include "demo/demo_util.h"
#include "tables/kvrrhhav.h"
#include "tables/kvrrhhfa.h"
#include "tables/kvrrhhhf.h"
#include "tables/kvrrhhrs.h"
#include "tables/kvrrhhst.h"
#include "tables/kvrrhtah.h"
#include "tables/kvrrhtbu.h"
#include "tables/kvrrhtht.h"
#include "tables/kvrrhtut.h"
#include "tables/kvrrhtuv.h"
#include "tables/kvrrmdkb.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmduv.h"
#include "tables/kvrrmkag.h"
#include "tables/kvrrmkhe.h"
#include "tables/kvrrmsaa.h"
#include "tables/kvrrmsat.h"
#include "tables/kvrrmsfa.h"
#include "tables/kvrrmsfb.h"
#include "tables/kvrrmshf.h"
#include "tables/kvrrmsht.h"
#include "tables/kvrrmska.h"
#include "tables/kvrrmsut.h"
#include "tables/kvrrxkba.h"
#include "tables/kvrrxlcd.h"
#include "tables/kvrrxlr1.h"
#include "tables/kvrrxmhg.h"
#include "tables/kvrrxmhz.h"

namespace {

constexpr double kVat = 1.19;

// Build years are stored as 3000 minus the year.
std::int16_t StoredYear(int year) { return static_cast<std::int16_t>(3000 - year); }

// Release flags: the bits that the program's lists and identifications test
// (counted from 1 in SQL: 1 to 21) are all set.
void Released(t_Bits& bits) {
  bits.count = 0;
  for (std::int32_t bit = 0; bit < 21; ++bit) (void)ut_SetBit(bit, &bits);
}

// The data release the catalogue belongs to, and the one before it.
RC FillRelease(std::int32_t db, const t_CatDescription& cat) {
  t_KVRRXLCD release;
  DEMO_TRY(sql_KVRRXLCD_Init(&release));
  demo_Text(release.XLCD_LKZ, "D  ");
  demo_Text(release.XLCD_SPR, "D  ");
  release.XLCD_LNR_CD = 1;
  release.XLCD_ZP = demo_Date(cat.releaseYear, cat.releaseMonth, 15, DT_RANGE_YYMS, 8, 0);
  release.XLCD_LNR_TECH = 1;
  release.XLCD_LNR_DATEN = static_cast<std::int16_t>((cat.releaseYear - 2000) * 12 + cat.releaseMonth);
  release.XLCD_JAHR_CD = static_cast<std::int16_t>(cat.releaseYear);
  release.XLCD_MONAT_CD = static_cast<std::int8_t>(cat.releaseMonth);
  release.XLCD_LNR_IM_MON = 1;
  DEMO_SET_TEXT(release.XLCD_BENN, "Demo-Datenstand");
  release.XLCD_LNR_UPD = 0;
  DEMO_TRY(sql_KVRRXLCD_Insert(db, &release));

  t_KVRRXLR1 before;
  DEMO_TRY(sql_KVRRXLR1_Init(&before));
  demo_Text(before.XLR1_LKZ, "D  ");
  demo_Text(before.XLR1_SPR, "D  ");
  before.XLR1_LNR_CD = 1;
  before.XLR1_ZP = demo_Date(cat.releaseYear, cat.releaseMonth - 1, 15, DT_RANGE_YYMS, 8, 0);
  before.XLR1_LNR_TECH = 1;
  before.XLR1_LNR_DATEN = static_cast<std::int16_t>(release.XLCD_LNR_DATEN - 1);
  before.XLR1_JAHR_CD = release.XLCD_JAHR_CD;
  before.XLR1_MONAT_CD = static_cast<std::int8_t>(cat.releaseMonth - 1);
  before.XLR1_LNR_IM_MON = 1;
  DEMO_SET_TEXT(before.XLR1_BENN, "Demo-Datenstand (Vormonat)");
  return sql_KVRRXLR1_Insert(db, &before);
}

// Kinds, body types, fuel kinds, drive types and colours.
RC FillCodes(std::int32_t db) {
  struct {
    std::int8_t kind;
    const char* name;
    const char* shortName;
    bool repair;  // also a kind of the repair type tree
  } const kinds[] = {
      {kCatKindCar, "Pkw", "Pkw", true},
      {kCatKindVan, "Transporter", "Trans", true},
      {kCatKindMotorcycle, "Motorrad", "Krad", true},
      {kCatKindTrailer, "Anh\xE4nger", "Anh", false},
  };
  for (const auto& kind : kinds) {
    t_KVRRMSFA row;
    DEMO_TRY(sql_KVRRMSFA_Init(&row));
    row.MSFA_FZA_MA = kind.kind;
    demo_Text(row.MSFA_KZ_FZA_TYP, "S");
    demo_Text(row.MSFA_KZ_PROD, "J");
    if (kind.repair) DEMO_SET(row.MSFA_FZA, kind.kind);
    DEMO_SET(row.MSFA_MI_BETRAG, 500.0);
    DEMO_SET(row.MSFA_MI_BETR_E, 500.0);
    demo_Text(row.MSFA_BENN, kind.name);
    DEMO_SET_TEXT(row.MSFA_BENN_KURZ, kind.shortName);
    DEMO_TRY(sql_KVRRMSFA_Insert(db, &row));
    if (!kind.repair) continue;
    t_KVRRHHFA repair;
    DEMO_TRY(sql_KVRRHHFA_Init(&repair));
    repair.HHFA_FZA = kind.kind;
    demo_Text(repair.HHFA_KZ_FZA_TYP, "S");
    Released(repair.HHFA_KZ_FREI);
    demo_Text(repair.HHFA_BENN, kind.name);
    demo_Text(repair.HHFA_KZ_PROD, "J");
    DEMO_SET_TEXT(repair.HHFA_BENN_KURZ, kind.shortName);
    DEMO_TRY(sql_KVRRHHFA_Insert(db, &repair));
  }

  struct {
    std::int8_t kind;
    const char* code;
    const char* name;
  } const bodies[] = {
      {kCatKindCar, "LIM", "Limousine"},
      {kCatKindCar, "KOM", "Kombi"},
      {kCatKindCar, "SUV", "Gel\xE4ndewagen"},
      {kCatKindCar, "CAB", "Cabriolet"},
      {kCatKindVan, "KAS", "Kastenwagen"},
      {kCatKindVan, "PRI", "Pritsche"},
      {kCatKindMotorcycle, "NAK", "Naked Bike"},
      {kCatKindMotorcycle, "TOU", "Tourer"},
      {kCatKindTrailer, "KOF", "Kofferanh\xE4nger"},
  };
  for (const auto& body : bodies) {
    t_KVRRMSAA row;
    DEMO_TRY(sql_KVRRMSAA_Init(&row));
    row.MSAA_FZA_MA = body.kind;
    demo_Text(row.MSAA_AUFBAUA, body.code);
    demo_Text(row.MSAA_AA_KUERZEL, body.code);
    demo_Text(row.MSAA_GRP, "A");
    demo_Text(row.MSAA_BENN, body.name);
    DEMO_TRY(sql_KVRRMSAA_Insert(db, &row));
  }

  // The last fuel kind comes from the type-approval register only ("K"):
  // it is left out of every list.
  struct {
    const char* code;
    const char* type;
    const char* name;
    const char* origin;
  } const fuels[] = {
      {"B ", "B", "Benzin", "A"},
      {"D ", "D", "Diesel", "A"},
      {"E ", "E", "Elektro", "A"},
      {"H ", "H", "Hybrid", "A"},
      {"X ", "S", "Sonstige (Register)", "K"},
  };
  for (const auto& fuel : fuels) {
    t_KVRRMSKA row;
    DEMO_TRY(sql_KVRRMSKA_Init(&row));
    demo_Text(row.MSKA_KSTOFF_ART, fuel.code);
    demo_Text(row.MSKA_KA_KUERZEL, fuel.code);
    demo_Text(row.MSKA_KSTOFF_TYP, fuel.type);
    demo_Text(row.MSKA_BENN, fuel.name);
    demo_Text(row.MSKA_KZ_KVR_KBA, fuel.origin);
    DEMO_TRY(sql_KVRRMSKA_Insert(db, &row));
  }

  struct {
    const char* code;
    const char* name;
    const char* shortName;
  } const drives[] = {
      {"FRONT", "Frontantrieb", "FA"},
      {"HECK", "Heckantrieb", "HA"},
      {"ALLRAD", "Allradantrieb", "4x4"},
      {"KETTE", "Kettenantrieb", "KA"},
      {"DIREKT", "Direktantrieb (K\xFChlaggregat)", "DA"},
      {"AUTARK", "Eigenantrieb (K\xFChlaggregat)", "EA"},
  };
  for (const auto& drive : drives) {
    t_KVRRMSAT row;
    DEMO_TRY(sql_KVRRMSAT_Init(&row));
    demo_Text(row.MSAT_ANTRIEB, drive.code);
    demo_Text(row.MSAT_BENN, drive.name);
    demo_Text(row.MSAT_KZ_KVR_KBA, "A");
    demo_Text(row.MSAT_KUERZEL, drive.shortName);
    DEMO_TRY(sql_KVRRMSAT_Insert(db, &row));
  }

  struct {
    const char* code;
    const char* name;
    const char* metallic;
  } const colours[] = {
      {"SW", "Schwarz", " "}, {"WS", "Wei\xDF", " "},     {"RT", "Rot", " "},     {"BL", "Blau", "M"},
      {"SI", "Silber", "M"},  {"GR", "Grau", "M"},        {"GN", "Gr\xFCn", " "}, {"GE", "Gelb", " "},
      {"BR", "Braun", "M"},   {"PW", "Perlwei\xDF", "I"},
  };
  for (const auto& colour : colours) {
    t_KVRRMSFB row;
    DEMO_TRY(sql_KVRRMSFB_Init(&row));
    demo_Text(row.MSFB_FARBE, colour.code);
    demo_Text(row.MSFB_FB_KUERZEL, colour.code);
    demo_Text(row.MSFB_KZ_MET, colour.metallic);
    demo_Text(row.MSFB_KZ_SONDER, colour.metallic[0] == 'I' ? "S" : " ");
    demo_Text(row.MSFB_KZ_AUS_HE, "H");
    demo_Text(row.MSFB_KZ_AUS_DU, " ");
    demo_Text(row.MSFB_BENN, colour.name);
    DEMO_TRY(sql_KVRRMSFB_Insert(db, &row));
  }

  // Refrigeration units of van bodies: makers and their units by loading
  // length (millimetres); the last unit has no national price.
  const char* const makers[] = {"Frostwerk", "Polarkraft"};
  for (std::int16_t m = 1; m <= 2; ++m) {
    t_KVRRMKHE maker;
    DEMO_TRY(sql_KVRRMKHE_Init(&maker));
    maker.MKHE_HST_KUEHL = m;
    demo_Text(maker.MKHE_BENN, makers[m - 1]);
    DEMO_TRY(sql_KVRRMKHE_Insert(db, &maker));
    for (std::int16_t u = 1; u <= 3; ++u) {
      char name[32];
      std::snprintf(name, sizeof name, "%s K%d", makers[m - 1], 100 * u);
      t_KVRRMKAG unit;
      DEMO_TRY(sql_KVRRMKAG_Init(&unit));
      unit.MKAG_HST_KUEHL = m;
      unit.MKAG_KUEHL = u;
      demo_Text(unit.MKAG_KZ_VERWEND, "K");
      unit.MKAG_LAD_L_VON = 1500 * u;
      unit.MKAG_LAD_L_BIS = 1500 * u + 1499;
      if (!(m == 2 && u == 3)) {
        DEMO_SET(unit.MKAG_PREIS, 2500.0 * u);
        DEMO_SET(unit.MKAG_PREIS_E, 2500.0 * u);
      }
      demo_Text(unit.MKAG_BENN, name);
      demo_Text(unit.MKAG_ANTRIEB, u == 1 ? "DIREKT" : "AUTARK");
      DEMO_SET(unit.MKAG_BJ_VON, StoredYear(2008));
      DEMO_TRY(sql_KVRRMKAG_Insert(db, &unit));
    }
  }
  return RC_OK;
}

// A make, and per kind its valuation listing, its repair settings and its
// equipment codes.
RC FillMake(std::int32_t db, const t_CatDescription& cat, const t_CatMake& make, std::int16_t sort) {
  t_KVRRHHST row;
  DEMO_TRY(sql_KVRRHHST_Init(&row));
  row.HHST_HST = make.number;
  Released(row.HHST_KZ_FREI);
  demo_Text(row.HHST_BENN, make.name);
  demo_Text(row.HHST_KZ_EURO, "J");
  row.HHST_PRDATUM_1 = demo_Date(cat.releaseYear, 1, 1, DT_RANGE_YYDD);
  row.HHST_PRDATUM_1_ind = 0;
  row.HHST_SORT = sort;
  DEMO_SET_TEXT(row.HHST_HST_RP, make.name.substr(0, 3));
  DEMO_TRY(sql_KVRRHHST_Insert(db, &row));

  for (const std::int8_t kind : make.kinds) {
    t_KVRRMSHF listing;
    DEMO_TRY(sql_KVRRMSHF_Init(&listing));
    listing.MSHF_FZA_MA = kind;
    listing.MSHF_HST = make.number;
    listing.MSHF_HST_SORT = sort;
    DEMO_SET_TEXT(listing.MSHF_HST_BENN, make.name);
    DEMO_TRY(sql_KVRRMSHF_Insert(db, &listing));

    t_KVRRHHHF settings;
    DEMO_TRY(sql_KVRRHHHF_Init(&settings));
    settings.HHHF_FZA = kind;
    settings.HHHF_HST = make.number;
    settings.HHHF_AL_DEZ = 0;
    settings.HHHF_AL_EINH = 10;
    settings.HHHF_AL_MA_RS = 1;
    settings.HHHF_LL_DEZ = 0;
    settings.HHHF_LL_EINH = 10;
    demo_Text(settings.HHHF_KZ_VZ_SEP, "N");
    Released(settings.HHHF_KZ_FREI);
    DEMO_SET_TEXT(settings.HHHF_AL_ZEIT_K, "AW");
    DEMO_SET_TEXT(settings.HHHF_AL_ZEIT, "Arbeitswert");
    DEMO_SET_TEXT(settings.HHHF_LL_ZEIT_K, "AW");
    DEMO_SET_TEXT(settings.HHHF_LL_ZEIT, "Arbeitswert");
    settings.HHHF_HST_SORT = sort;
    settings.HHHF_LNR_LAND_B = 1;
    DEMO_SET_TEXT(settings.HHHF_HST_BENN, make.name);
    DEMO_TRY(sql_KVRRHHHF_Insert(db, &settings));
    // One repair level for each of the four work kinds.
    for (std::int8_t work = 1; work <= 4; ++work) {
      t_KVRRHHRS level;
      DEMO_TRY(sql_KVRRHHRS_Init(&level));
      level.HHRS_FZA = kind;
      level.HHRS_HST = make.number;
      level.HHRS_KZ_ARBA = work;
      level.HHRS_LNR_STUFE = 1;
      demo_Text(level.HHRS_BENN, "Stufe 1");
      DEMO_TRY(sql_KVRRHHRS_Insert(db, &level));
    }

    for (const t_CatEquipment& item : cat.equipment) {
      if (!demo_CatOffered(item, kind)) continue;
      t_KVRRHHAV code;
      DEMO_TRY(sql_KVRRHHAV_Init(&code));
      code.HHAV_FZA = kind;
      code.HHAV_HST = make.number;
      code.HHAV_AV = item.code;
      demo_Text(code.HHAV_KZ_AV, "A");
      demo_Text(code.HHAV_KZ_ALT_SER, "N");
      code.HHAV_MENGE = 0;
      Released(code.HHAV_KZ_FREI);
      demo_Text(code.HHAV_BENN, item.name);
      DEMO_SET(code.HHAV_AV_KLF, item.klass);
      // Rims carry the mark that makes them candidates of the rim pictures.
      const bool rim = std::any_of(cat.rimPictures.begin(), cat.rimPictures.end(),
                                   [&](const t_CatRimPicture& picture) { return picture.code == item.code; });
      demo_Text(code.HHAV_KZ_RAD_FEL, rim ? "F" : " ");
      if (rim) code.HHAV_KZ_EINO_1 = 603;
      DEMO_TRY(sql_KVRRHHAV_Insert(db, &code));
    }
  }
  return RC_OK;
}

// A main type in both catalogues, with its equipment prices. Its ranges are
// those of its sub-types.
RC FillMainType(std::int32_t db, const t_CatDescription& cat, const t_CatMainType& main,
                const std::vector<const t_CatSubType*>& subs) {
  double kwFrom = subs.front()->kilowatt, kwTo = kwFrom;
  std::int32_t ccmTo = 0;
  for (const t_CatSubType* sub : subs) {
    kwFrom = std::min(kwFrom, sub->kilowatt);
    kwTo = std::max(kwTo, sub->kilowatt);
    ccmTo = std::max(ccmTo, sub->ccm);
  }
  t_KVRRMSHT row;
  DEMO_TRY(sql_KVRRMSHT_Init(&row));
  row.MSHT_HST = main.make;
  row.MSHT_FZA_MA = main.kind;
  row.MSHT_HT_MA = main.number;
  row.MSHT_SORT = main.number;
  demo_Text(row.MSHT_EZU_KORR, "A");
  row.MSHT_RABATT_NP = 8;
  row.MSHT_VERLUST_NP = 2.5;
  DEMO_SET_TEXT(row.MSHT_KSTOFF_ART, subs.front()->fuel);
  DEMO_SET_TEXT(row.MSHT_BENN_1, main.name);
  DEMO_SET(row.MSHT_KW_VON, kwFrom);
  DEMO_SET(row.MSHT_KW_BIS, kwTo);
  DEMO_SET(row.MSHT_PS_VON, std::round(kwFrom * 1.36));
  DEMO_SET(row.MSHT_PS_BIS, std::round(kwTo * 1.36));
  DEMO_SET(row.MSHT_BJ_VON, StoredYear(main.firstYear));
  DEMO_SET(row.MSHT_BJ_BIS, StoredYear(main.lastYear));
  if (main.secondKind != 0) {
    DEMO_SET(row.MSHT_FZA_MA_2, main.secondKind);
    DEMO_SET(row.MSHT_HT_MA_2, main.secondNumber);
    DEMO_SET(row.MSHT_SORT_2, main.secondNumber);
    DEMO_SET(row.MSHT_KW_VON_2, kwFrom);
    DEMO_SET(row.MSHT_KW_BIS_2, kwTo);
    DEMO_SET(row.MSHT_BJ_VON_2, StoredYear(main.firstYear));
    DEMO_SET(row.MSHT_BJ_BIS_2, StoredYear(main.lastYear));
  }
  if (ccmTo > 0) DEMO_SET(row.MSHT_CCM_BIS, ccmTo);
  demo_Text(row.MSHT_KZ_SOMO, "N");
  demo_Text(row.MSHT_KZ_SOMO_2, "N");
  row.MSHT_EZ_VERL_NP = 5;
  DEMO_TRY(sql_KVRRMSHT_Insert(db, &row));

  t_KVRRHTHT repair;
  DEMO_TRY(sql_KVRRHTHT_Init(&repair));
  repair.HTHT_FZA = main.kind;
  repair.HTHT_HST = main.make;
  repair.HTHT_HT = main.number;
  Released(repair.HTHT_KZ_FREI);
  demo_Text(repair.HTHT_BENN, main.name);
  repair.HTHT_SORT = main.number;
  repair.HTHT_KZ_KEIN_VG = 0;
  DEMO_TRY(sql_KVRRHTHT_Insert(db, &repair));

  for (const t_CatEquipment& item : cat.equipment) {
    if (!demo_CatOffered(item, main.kind)) continue;
    const double price = demo_CatEquipmentPrice(main, item);
    t_KVRRHTAH row;
    DEMO_TRY(sql_KVRRHTAH_Init(&row));
    row.HTAH_FZA = main.kind;
    row.HTAH_HST = main.make;
    row.HTAH_HT = main.number;
    row.HTAH_AV = item.code;
    DEMO_SET(row.HTAH_PREIS, price);
    demo_Text(row.HTAH_KZ_PR_STEU, " ");
    DEMO_SET(row.HTAH_PREIS_E, price);
    DEMO_TRY(sql_KVRRHTAH_Insert(db, &row));
  }
  return RC_OK;
}

// The variant that a build year begins in.
const t_CatVariant& VariantOf(const t_CatSubType& sub, int year) {
  for (const t_CatVariant& variant : sub.variants)
    if (year <= variant.lastYear) return variant;
  return sub.variants.back();
}

RC FillSubTypeRows(std::int32_t db, const t_CatMainType& main, const t_CatSubType& sub) {
  const double ps = std::round(sub.kilowatt * 1.36);
  t_KVRRMSUT row;
  DEMO_TRY(sql_KVRRMSUT_Init(&row));
  row.MSUT_FZA_MA = sub.kind;
  row.MSUT_HST = sub.make;
  row.MSUT_HT_MA = sub.mainType;
  row.MSUT_UT_REF_TX = sub.subType;
  row.MSUT_SORT = sub.subType;
  row.MSUT_LEER_GEW = sub.kind == kCatKindMotorcycle ? 190 : sub.kind == kCatKindVan ? 1900 : 1250;
  DEMO_SET(row.MSUT_GES_GEW, sub.kind == kCatKindMotorcycle ? 400 : sub.kind == kCatKindVan ? 3500 : 1800);
  row.MSUT_RADSTAND = sub.kind == kCatKindMotorcycle ? 1450 : sub.kind == kCatKindVan ? 3400 : 2650;
  row.MSUT_ANZ_TUE_SI = static_cast<std::int8_t>(sub.kind == kCatKindMotorcycle ? 0 : sub.kind == kCatKindVan ? 4 : 5);
  row.MSUT_ANZ_SITZ = static_cast<std::int16_t>(sub.kind == kCatKindMotorcycle ? 2 : sub.kind == kCatKindVan ? 3 : 5);
  row.MSUT_TAKT = 4;
  DEMO_SET_TEXT(row.MSUT_ANTRIEB, sub.drive);
  demo_Text(row.MSUT_ABWE_KL, "A1");
  row.MSUT_PROG_GRP = 1;
  demo_Text(row.MSUT_PROG_GRP_E, "A");
  DEMO_SET_TEXT(row.MSUT_TYPISIER, "KX" + sub.kbaMaker + sub.kbaType);
  row.MSUT_STEU_SCHL = 1;
  row.MSUT_DIN_VERBR = sub.consumption;
  if (sub.ccm > 0) {
    DEMO_SET(row.MSUT_CCM, sub.ccm);
    DEMO_SET(row.MSUT_ANZ_ZYL, static_cast<std::int8_t>(sub.ccm > 1800 ? 4 : sub.ccm > 600 ? 3 : 2));
    DEMO_SET_TEXT(row.MSUT_ZYL_ANORD, "R");
  }
  if (sub.listed) {
    DEMO_SET(row.MSUT_BJ_VON, StoredYear(sub.firstYear));
    DEMO_SET(row.MSUT_BJ_BIS, StoredYear(sub.lastYear));
  }
  if (main.secondKind != 0) {
    DEMO_SET(row.MSUT_BJ_VON_2, StoredYear(sub.firstYear));
    DEMO_SET(row.MSUT_BJ_BIS_2, StoredYear(sub.lastYear));
  }
  DEMO_SET_TEXT(row.MSUT_AUFBAUA, sub.body);
  DEMO_SET(row.MSUT_FZA, sub.kind);
  DEMO_SET(row.MSUT_HT, sub.mainType);
  DEMO_SET(row.MSUT_UT, sub.subType);
  DEMO_SET(row.MSUT_AV_MOTOR, sub.engineCode);
  DEMO_SET(row.MSUT_KILOWATT, sub.kilowatt);
  DEMO_SET(row.MSUT_PS, ps);
  DEMO_SET(row.MSUT_V_NP, sub.newPrice);
  DEMO_SET_TEXT(row.MSUT_BENN, sub.subName);
  DEMO_SET(row.MSUT_MOTORART, static_cast<std::int8_t>(sub.fuel == "E " ? 3 : 1));
  demo_Text(row.MSUT_GETR_ART, "S");
  row.MSUT_UM_MI = sub.fuel == "E " ? 0 : 5500;
  row.MSUT_ANZ_ACHS = 2;
  row.MSUT_ANZ_ACHS_A = 1;
  row.MSUT_ZULADUNG = row.MSUT_GES_GEW - row.MSUT_LEER_GEW;
  row.MSUT_LAENGE = sub.kind == kCatKindMotorcycle ? 2100 : sub.kind == kCatKindVan ? 5300 : 4400;
  row.MSUT_BREITE = sub.kind == kCatKindMotorcycle ? 800 : 1800;
  row.MSUT_HOEHE = sub.kind == kCatKindMotorcycle ? 1150 : sub.kind == kCatKindVan ? 2300 : 1480;
  DEMO_SET(row.MSUT_V_NP_E, sub.newPrice);
  DEMO_SET_TEXT(row.MSUT_VERK_BEZ, sub.mainName);
  demo_Text(row.MSUT_EZU_KORR, "A");
  row.MSUT_RABATT_NP = 8;
  row.MSUT_VERLUST_NP = 2.5;
  row.MSUT_EZ_VERL_NP = 5;
  DEMO_SET_TEXT(row.MSUT_KSTOFF_ART, sub.fuel);
  demo_Text(row.MSUT_KZ_VERWA_D, " ");
  Released(row.MSUT_KZ_FREI);
  DEMO_SET(row.MSUT_KMH, static_cast<std::int16_t>(120 + sub.kilowatt * 0.7));
  row.MSUT_VERBR_ST = std::round(sub.consumption * 12.5) / 10.0;
  row.MSUT_VERBR_AO = std::round(sub.consumption * 8.5) / 10.0;
  row.MSUT_VERBR_AU = sub.consumption;
  demo_Text(row.MSUT_KZ_VERBR_N, "N");
  DEMO_SET(row.MSUT_PS_HST, ps);
  DEMO_SET(row.MSUT_UTV, sub.variants.front().number);
  DEMO_SET(row.MSUT_BZ_VON, sub.variants.front().periodFrom);
  DEMO_TRY(sql_KVRRMSUT_Insert(db, &row));

  t_KVRRHTUT repair;
  DEMO_TRY(sql_KVRRHTUT_Init(&repair));
  repair.HTUT_FZA = sub.kind;
  repair.HTUT_HST = sub.make;
  repair.HTUT_HT = sub.mainType;
  repair.HTUT_UT = sub.subType;
  demo_Text(repair.HTUT_KZ_NUR_LA, "N");
  demo_Text(repair.HTUT_KZ_TESTER, "N");
  repair.HTUT_BZ_EWV_1 = sub.variants.front().periodFrom;
  repair.HTUT_BZ_EWB_1 = sub.variants.back().periodTo;
  demo_Text(repair.HTUT_OPTI_RC_1, " ");
  demo_Text(repair.HTUT_OPTI_RC_2, " ");
  DEMO_SET(repair.HTUT_SWOO_1, sub.newPrice);
  DEMO_SET(repair.HTUT_SWMO_1, sub.newPrice * kVat);
  Released(repair.HTUT_KZ_FREI);
  demo_Text(repair.HTUT_BENN, sub.subName);
  repair.HTUT_SORT = sub.subType;
  demo_Text(repair.HTUT_KZ_SOMO, "N");
  DEMO_SET(repair.HTUT_BJ_VON, StoredYear(sub.firstYear));
  DEMO_SET(repair.HTUT_BJ_BIS, StoredYear(sub.lastYear));
  DEMO_SET(repair.HTUT_FZA_MA, sub.kind);
  DEMO_TRY(sql_KVRRHTUT_Insert(db, &repair));

  for (const t_CatVariant& variant : sub.variants) {
    t_KVRRHTUV row;
    DEMO_TRY(sql_KVRRHTUV_Init(&row));
    row.HTUV_FZA = sub.kind;
    row.HTUV_HST = sub.make;
    row.HTUV_HT = sub.mainType;
    row.HTUV_UT = sub.subType;
    row.HTUV_UTV = variant.number;
    demo_Text(row.HTUV_KZ_DEAKTIV, "N");
    Released(row.HTUV_KZ_FREI);
    row.HTUV_AV_1 = sub.engineCode;
    row.HTUV_AV_2 = sub.gearboxCode;
    DEMO_SET_TEXT(row.HTUV_BENN, sub.subName + (variant.number > 1 ? " (Modellpflege)" : ""));
    DEMO_SET(row.HTUV_VERBR_MI_V, sub.consumption);
    DEMO_SET(row.HTUV_VERBR_MI_B, sub.consumption);
    DEMO_SET(row.HTUV_CO2_MI_VON, sub.co2);
    DEMO_SET(row.HTUV_CO2_MI_BIS, sub.co2);
    row.HTUV_BZ_VON = variant.periodFrom;
    row.HTUV_BZ_BIS = variant.periodTo;
    DEMO_TRY(sql_KVRRHTUV_Insert(db, &row));
  }

  for (const t_CatFitment& fitment : sub.fitments) {
    t_KVRRHTBU row;
    DEMO_TRY(sql_KVRRHTBU_Init(&row));
    row.HTBU_FZA = sub.kind;
    row.HTBU_HST = sub.make;
    row.HTBU_HT = sub.mainType;
    row.HTBU_UT = sub.subType;
    row.HTBU_BZ_VON = fitment.periodFrom;
    row.HTBU_AV = fitment.code;
    row.HTBU_LNR_BZ = 0;
    demo_Text(row.HTBU_KZ_SONDER, std::string(1, fitment.kind));
    const bool linked = std::any_of(sub.links.begin(), sub.links.end(), [&](const t_CatLink& link) {
      return link.code == fitment.code && link.periodFrom == fitment.periodFrom;
    });
    demo_Text(row.HTBU_KZ_AVL, linked ? "1" : "0");
    demo_Text(row.HTBU_KZ_PR_STEU, " ");
    DEMO_TRY(sql_KVRRHTBU_Insert(db, &row));
  }

  t_KVRRXKBA approval;
  DEMO_TRY(sql_KVRRXKBA_Init(&approval));
  demo_Text(approval.XKBA_HST_SCHL, sub.kbaMaker);
  demo_Text(approval.XKBA_TYP_SCHL, sub.kbaType);
  approval.XKBA_TYP_SCHL_E = 1;
  approval.XKBA_DATUM_ABEA = demo_Date(sub.firstYear - 1, 9, 1, DT_RANGE_YYDD);
  approval.XKBA_DATUM_ABEA_ind = 0;
  if (sub.ccm > 0) {
    DEMO_SET(approval.XKBA_CCM, sub.ccm);
    DEMO_SET(approval.XKBA_CCM_STEUER, sub.ccm);
  }
  DEMO_SET_TEXT(approval.XKBA_TKL_VOLL, "20");
  DEMO_SET_TEXT(approval.XKBA_TKL_TEIL, "18");
  DEMO_SET_TEXT(approval.XKBA_TKL_HAFT, "15");
  DEMO_SET(approval.XKBA_KILOWATT, sub.kilowatt);
  DEMO_SET(approval.XKBA_PS, ps);
  DEMO_SET_TEXT(approval.XKBA_TYP_BENN, sub.mainName);
  DEMO_SET_TEXT(approval.XKBA_VERK_BEZ, sub.subName);
  DEMO_SET_TEXT(approval.XKBA_KSTOFF_ART, sub.fuel);
  DEMO_SET_TEXT(approval.XKBA_ANTRIEB, sub.drive);
  demo_Text(approval.XKBA_KZ_E_GST_V, " ");
  demo_Text(approval.XKBA_KZ_N_GST_V, " ");
  demo_Text(approval.XKBA_KZ_E_GST_B, " ");
  demo_Text(approval.XKBA_KZ_N_GST_B, " ");
  demo_Text(approval.XKBA_KZ_E_GFA_V, " ");
  demo_Text(approval.XKBA_KZ_N_GFA_V, " ");
  demo_Text(approval.XKBA_KZ_E_GFA_B, " ");
  demo_Text(approval.XKBA_KZ_N_GFA_B, " ");
  DEMO_SET(approval.XKBA_VERBR_MI_V, sub.consumption);
  DEMO_SET(approval.XKBA_CO2_MI_VON, sub.co2);
  DEMO_SET(approval.XKBA_CO2_MI_BIS, sub.co2);
  return sql_KVRRXKBA_Insert(db, &approval);
}

// Per build year: the valuation base, the map to the repair variants and
// the type-approval key map.
RC FillBuildYears(std::int32_t db, const t_CatDescription& cat, const t_CatSubType& sub) {
  for (int year = sub.firstYear; year <= sub.lastYear; ++year) {
    const double newPrice = demo_CatNewPrice(sub, year);
    const double value = demo_CatBaseValue(sub, year, cat.releaseYear);
    const t_CatVariant& variant = VariantOf(sub, year);
    t_KVRRMDUB row;
    DEMO_TRY(sql_KVRRMDUB_Init(&row));
    row.MDUB_FZA_MA = sub.kind;
    row.MDUB_HST = sub.make;
    row.MDUB_HT_MA = sub.mainType;
    row.MDUB_UT_REF_TX = sub.subType;
    row.MDUB_BJ = StoredYear(year);
    demo_Text(row.MDUB_KZ_BEWERT, year == sub.hiddenYear ? "N" : "J");
    demo_Text(row.MDUB_KZ_VERWALT, " ");
    demo_Text(row.MDUB_KZ_IMPORT, "N");
    demo_Text(row.MDUB_TOKL, " ");
    demo_Text(row.MDUB_KWK, demo_CatValuationClass(sub.kind));
    demo_Text(row.MDUB_KMDST, demo_CatValuationClass(sub.kind));
    // Normal mileage in thousands of km: the yearly mileage of the scale
    // (15,000, vans 20,000) over the years to the data release.
    row.MDUB_BEZ_FSTR = static_cast<std::int16_t>(std::max(1, cat.releaseYear - year) * (sub.kind == kCatKindVan ? 20 : 15));
    demo_Text(row.MDUB_KZ_CA, "N");
    DEMO_SET(row.MDUB_NEUPREIS_1, newPrice);
    DEMO_SET(row.MDUB_VKPREIS, value);
    DEMO_SET_TEXT(row.MDUB_STZ, "A");
    DEMO_SET(row.MDUB_ANZ_REI, static_cast<std::int8_t>(sub.kind == kCatKindMotorcycle ? 2 : 4));
    DEMO_SET(row.MDUB_MREI_LNR, sub.tyre);
    DEMO_SET(row.MDUB_NEUPR_1_E, newPrice);
    demo_Text(row.MDUB_KZ_VERWA_2, " ");
    demo_Text(row.MDUB_KZ_MWST_NP, "J");
    row.MDUB_UT = sub.subType;
    DEMO_SET(row.MDUB_NEUPR_1_B, std::round(newPrice * kVat * 100) / 100);
    DEMO_SET(row.MDUB_VKPREIS_B, std::round(value * kVat));
    DEMO_SET(row.MDUB_EKPREIS, std::round(value * 0.85));
    DEMO_SET(row.MDUB_EKPREIS_B, std::round(value * 0.85 * kVat));
    DEMO_SET(row.MDUB_RABATT_NP, static_cast<std::int8_t>(8));
    DEMO_SET(row.MDUB_VERLUST_NP, 2.5);
    demo_Text(row.MDUB_KZ_FELGE, "N");
    demo_Text(row.MDUB_KZ_MWST_AK, "J");
    row.MDUB_FZA = sub.kind;
    row.MDUB_MARKTLAGE = 0.0;
    DEMO_SET(row.MDUB_UTV, variant.number);
    DEMO_SET_TEXT(row.MDUB_ABWE_KL_SO, "S1");
    DEMO_TRY(sql_KVRRMDUB_Insert(db, &row));

    // A facelift year maps to both variants, each for its part of the year.
    for (const t_CatVariant& each : sub.variants) {
      if (year < each.firstYear || year > each.lastYear) continue;
      t_KVRRMDUV map;
      DEMO_TRY(sql_KVRRMDUV_Init(&map));
      map.MDUV_FZA_MA = sub.kind;
      map.MDUV_HST = sub.make;
      map.MDUV_HT_MA = sub.mainType;
      map.MDUV_UT_REF_TX = sub.subType;
      map.MDUV_BJ = StoredYear(year);
      map.MDUV_FZA = sub.kind;
      map.MDUV_HT = sub.mainType;
      map.MDUV_UT = sub.subType;
      map.MDUV_UTV = each.number;
      map.MDUV_BZ_VON = std::max(each.periodFrom, demo_CatPeriod(year, 1, 1));
      map.MDUV_BZ_BIS = std::min(each.periodTo, demo_CatPeriod(year, 12, 31));
      map.MDUV_KZ_DEFAULT = each.number == variant.number ? 1 : 0;
      demo_Text(map.MDUV_UTV_CNR, "001");
      DEMO_TRY(sql_KVRRMDUV_Insert(db, &map));
    }

    t_KVRRMDKB key;
    DEMO_TRY(sql_KVRRMDKB_Init(&key));
    demo_Text(key.MDKB_KBA_HST_SC, sub.kbaMaker);
    demo_Text(key.MDKB_KBA_TYP_SC, sub.kbaType);
    key.MDKB_TYP_SCHL_E = 1;
    key.MDKB_FZA_MA = sub.kind;
    key.MDKB_HST = sub.make;
    key.MDKB_HT_MA = sub.mainType;
    key.MDKB_UT_REF_TX = sub.subType;
    key.MDKB_BJ = StoredYear(year);
    key.MDKB_UT = sub.subType;
    key.MDKB_UTV = variant.number;
    DEMO_TRY(sql_KVRRMDKB_Insert(db, &key));
  }
  return RC_OK;
}

// The main-type groups (model series) of each make and kind, and their
// main types.
RC FillMainTypeGroups(std::int32_t db, const t_CatDescription& cat) {
  std::map<std::string, std::string> keys;  // make, kind and series -> group key
  std::map<std::string, int> counts;        // make and kind -> groups so far
  for (const t_CatMainType& main : cat.mainTypes) {
    const std::string makeKind = std::to_string(main.make) + "/" + std::to_string(main.kind);
    auto [at, added] = keys.emplace(makeKind + "/" + main.series, "");
    if (added) {
      char key[8];
      std::snprintf(key, sizeof key, "G%02d", ++counts[makeKind] % 100);
      at->second = key;
      t_KVRRXMHG group;
      DEMO_TRY(sql_KVRRXMHG_Init(&group));
      group.XMHG_FZA_MA = main.kind;
      group.XMHG_HST = main.make;
      demo_Text(group.XMHG_HT_GRP_KX, key);
      demo_Text(group.XMHG_HG_KUERZEL, main.series.substr(0, 3));
      demo_Text(group.XMHG_BENN, main.series);
      DEMO_TRY(sql_KVRRXMHG_Insert(db, &group));
    }
    t_KVRRXMHZ member;
    DEMO_TRY(sql_KVRRXMHZ_Init(&member));
    member.XMHZ_FZA_MA = main.kind;
    member.XMHZ_HST = main.make;
    member.XMHZ_HT_MA = main.number;
    demo_Text(member.XMHZ_HT_GRP_KX, at->second);
    DEMO_TRY(sql_KVRRXMHZ_Insert(db, &member));
  }
  return RC_OK;
}

}  // namespace

RC demo_FillVehicles(std::int32_t db, CatSize size) {
  const t_CatDescription& cat = demo_CatalogueDescription(size);
  DEMO_TRY(FillRelease(db, cat));
  DEMO_TRY(FillCodes(db));
  std::int16_t sort = 0;
  for (const t_CatMake& make : cat.makes) DEMO_TRY(FillMake(db, cat, make, ++sort));
  std::size_t next = 0;
  for (const t_CatMainType& main : cat.mainTypes) {
    std::vector<const t_CatSubType*> subs;
    for (; next < cat.subTypes.size() && cat.subTypes[next].make == main.make &&
           cat.subTypes[next].mainType == main.number;
         ++next)
      subs.push_back(&cat.subTypes[next]);
    DEMO_TRY(FillMainType(db, cat, main, subs));
    for (const t_CatSubType* sub : subs) {
      DEMO_TRY(FillSubTypeRows(db, main, *sub));
      DEMO_TRY(FillBuildYears(db, cat, *sub));
    }
  }
  return FillMainTypeGroups(db, cat);
}
