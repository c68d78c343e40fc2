#include "demo/cat_repair.h"

#include <cstdio>

#include "base/ut_tools.h"
#include "demo/demo_util.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrddrc.h"
#include "tables/kvrrddrh.h"
#include "tables/kvrrddud.h"
#include "tables/kvrrdghg.h"
#include "tables/kvrrdllp.h"
#include "tables/kvrrdwht.h"
#include "tables/kvrrdwty.h"
#include "tables/kvrrddvn.h"
#include "tables/kvrrdeet.h"
#include "tables/kvrrdepr.h"
#include "tables/kvrrdete.h"
#include "tables/kvrrdlda.h"
#include "tables/kvrrdxme.h"
#include "tables/kvrrhhav.h"
#include "tables/kvrrhhfa.h"
#include "tables/kvrrhhhf.h"
#include "tables/kvrrhhrs.h"
#include "tables/kvrrhtah.h"
#include "tables/kvrrhtbu.h"
#include "tables/kvrrhtht.h"
#include "tables/kvrrhtlk.h"
#include "tables/kvrrhtut.h"
#include "tables/kvrrlahb.h"
#include "tables/kvrrlahd.h"
#include "tables/kvrrlehb.h"
#include "tables/kvrrlehd.h"
#include "tables/kvrrllhb.h"
#include "tables/kvrrllpo.h"
#include "tables/kvrrxlan.h"
#include "tables/kvrrxlko.h"
#include "tables/kvrrxlms.h"
#include "users/cv2_user.h"

namespace {

constexpr std::int8_t kFza = kDemoRepairKind;

const t_DemoRepairPos kPositions[] = {
    {10100, 1, "Sto\xDF""f\xE4nger vorn", "STF-100", 1, 412.50, -1, 12, 2, 18, 22, nullptr},
    {10200, 1, "Kotfl\xFCgel vorn links", "KFL-200", 1, 238.00, -1, 10, 2, 15, 18, nullptr},
    // Only price column 2 is filled: the lookup falls back to it.
    {10300, 1, "Motorhaube", "MHB-300", 1, -1, 655.80, 14, 2, 20, 30, nullptr},
    {20100, 2, "Scheinwerfer links", "SWL-100", 1, 189.90, -1, 6, 3, 0, 0, nullptr},
    // A part whose price row holds no price at all.
    {20200, 2, "Nebelscheinwerfer rechts", "NSR-200", 1, -1, -1, 4, 3, 0, 0, nullptr},
    {30100, 3, "Radschrauben", "RSB-100", 5, 2.40, -1, 3, 1, 0, 0, nullptr},
    {10150, 1, "Kennzeichenhalter vorn", "KZH-150", 1, 24.90, -1, 2, 2, 0, 4, nullptr},
    {10210, 1, "Radlaufverkleidung vorn links", "RLV-210", 1, 56.00, -1, 4, 2, 0, 0, nullptr},
    {10310, 1, "Scharnier Motorhaube", "SMH-310", 2, 31.20, -1, 3, 2, 0, 0, nullptr},
    {40100, 4, "Frontscheibe", "FSC-100", 1, 480.00, -1, 25, 2, 0, 0, "U"},
    {40110, 4, "Scheibenkleber-Set", "SKS-110", 1, 38.50, -1, 5, 2, 0, 0, "J"},
};

const struct {
  const char* rc;
  const char* abbr;
  const char* al;  // labour logic applies
  const char* el;  // spare-part logic applies
  const char* ll;  // paint logic applies
  const char* name;
} kRepairCodes[] = {
    {"E", "E", "J", "J", "N", "Erneuern"},
    {"I", "I", "J", "N", "N", "Instandsetzen"},
    {"L", "L", "N", "N", "J", "Lackieren"},
    {"A", "A", "J", "N", "N", "Aus- und Einbauen"},
    {"K", "K", "N", "J", "N", "Abzugsteil"},
    {"R", "R", "N", "J", "N", "Risikoteil"},
};

const struct {
  std::int8_t kind;
  const char* name;
} kWorkKinds[] = {{1, "Mechanik"}, {2, "Karosserie"}, {3, "Elektrik"}};

template <std::size_t N>
void Text(char (&member)[N], const char* text) {
  bv_SetText(member, text);
}

#define CAT_TRY(call)             \
  do {                            \
    const RC rc_ = (call);        \
    if (rc_ != RC_OK) return rc_; \
  } while (false)

// Work-item key of the logic tables: vehicle kind and make in the first
// column, type, position and repair code in the second.
std::int16_t Hua1(std::int16_t make) { return static_cast<std::int16_t>((kFza & 31) * 1024 + (make & 1023)); }
std::int32_t Hua2(std::int16_t mainType, std::int32_t dvn, char rc) { return demo_RepairHua2(mainType, dvn, rc); }

// Every sub type of the main type is valid (sub types 1 to 256).
void AllSubTypes(t_Bits& bits) {
  for (int u = 0; u < 256; ++u) (void)ut_SetBit(u, &bits);
}

// The logic rows hold for every build period.
constexpr std::int16_t kPeriodFrom = 0;
constexpr std::int16_t kPeriodTo = 32767;

// The message templates of the kernel's hints.
const struct {
  std::int16_t number;
  const char* text;
} kHints[] = {
    {7, "Die Sonderausstattung %s ist f\xFCr dieses Fahrzeug nicht lieferbar."},
    {8, "Die Ausstattung %s entf\xE4llt wegen der Ausstattung %s."},
    {9, "Die Ausstattung %s entf\xE4llt, da die Ausstattung %s fehlt."},
    {13, "In anderer Arbeit enthalten (%s): %s"},
    {33, "F\xFCr das Ersatzteil %s ist kein Preis hinterlegt."},
    {40, "Die Position %s ist f\xFCr dieses Fahrzeug nicht vorgesehen."},
    {74, "Die Position %s hat einen unbekannten Reparaturcode."},
    {80, "Die Kalkulation ergab keine Zeilen.%s"},
};

// The main groups of the repair tree with their sort numbers.
const struct {
  std::int8_t number;
  std::int8_t sort;
  const char* name;
} kMainGroups[] = {{1, 2, "Karosserie vorn"}, {2, 1, "Beleuchtung"}, {3, 3, "R\xE4""der"}, {4, 4, "Verglasung"}};

// Rows that the vehicle catalogue may already hold: the country row of
// Germany, the country constants of the equipment codes and the make
// headers with their time units. Each is written only when missing.
RC FillCountry(std::int32_t db) {
  // Germany, Austria and Switzerland: the country variants of the kernel.
  const struct {
    const char* lkz;
    const char* currency;
    const char* name;
    const char* currencyName;
    const char* euro;
    double factor;
    std::int16_t number;
  } countries[] = {{"D  ", "EUR", "Deutschland", "Euro", "E", 1.0, 1},
                   {"A  ", "EUR", "\xD6sterreich", "Euro", "E", 1.0, 2},
                   {"CH ", "CHF", "Schweiz", "Franken", "L", 1.08, 3}};
  for (const auto& k : countries) {
    t_KVRRXLAN country;
    CAT_TRY(sql_KVRRXLAN_Init(&country));
    Text(country.XLAN_LKZ, k.lkz);
    if (sql_KVRRXLAN_Read(db, &country) != RC_NOROW) continue;
    CAT_TRY(sql_KVRRXLAN_Init(&country));
    Text(country.XLAN_LKZ, k.lkz);
    Text(country.XLAN_KZ_WAEHR, k.currency);
    Text(country.XLAN_BENN, k.name);
    Text(country.XLAN_WAEHR_BENN, k.currencyName);
    Text(country.XLAN_KZ_EURO, k.euro);
    country.XLAN_FKT_EURO = k.factor;
    country.XLAN_LNR_LAND = k.number;
    CAT_TRY(sql_KVRRXLAN_Insert(db, &country));
  }
  // Country constants: equipment codes (25, 88) and the number and line
  // texts of the fixed incidental costs (53 to 57).
  const struct {
    std::int16_t number;
    double value;
    const char* text;
  } constants[] = {{25, 1000, nullptr},
                   {88, 4, nullptr},
                   {53, -1, "RB-MIETE"},
                   {54, -1, "Richtbank"},
                   {55, -1, "BESCHAFF"},
                   {56, -1, "Beschaffungskosten Ersatzteile"},
                   {57, -1, "Beschaffungskosten Rohbau"},
                   {47, -1, "davon umfasst:"},
                   {79, -1, "Ausstattung"},
                   {80, -1, "Ausstattung laut Auftrag"},
                   {81, -1, "Bemerkung zum Kilometerstand:~"}};
  for (const auto& k : constants) {
    t_DemoRepairConstant constant{k.number};
    constant.value = k.value;
    constant.text1 = k.text;
    CAT_TRY(demo_RepairConstant(db, constant));
  }
  // The makes with preparation labour whatever their main types say.
  t_DemoRepairConstant preparation{91};
  preparation.value = 1;
  preparation.text1 = "VORB-AL";
  preparation.text2 = kDemoPreparationMakes;
  CAT_TRY(demo_RepairConstant(db, preparation));
  for (std::int32_t sub : kDemoPaintBatchParts) {
    t_KVRRDLLP batch;
    CAT_TRY(sql_KVRRDLLP_Init(&batch));
    batch.DLLP_FZA = kFza;
    batch.DLLP_PARTIE_DVN = kDemoPaintBatch;
    batch.DLLP_UNTER_DVN = sub;
    CAT_TRY(sql_KVRRDLLP_Insert(db, &batch));
  }
  for (const auto& g : kMainGroups) {
    t_KVRRDGHG row;
    CAT_TRY(sql_KVRRDGHG_Init(&row));
    row.DGHG_FZA = kFza;
    row.DGHG_DVN_HGR = g.number;
    row.DGHG_LNR_SORT = g.sort;
    Text(row.DGHG_BENN, g.name);
    CAT_TRY(sql_KVRRDGHG_Insert(db, &row));
  }
  for (const auto& h : kHints) {
    t_KVRRDXME row;
    CAT_TRY(sql_KVRRDXME_Init(&row));
    row.DXME_LNR_MELD = h.number;
    if (sql_KVRRDXME_Read(db, &row) != RC_NOROW) continue;
    CAT_TRY(sql_KVRRDXME_Init(&row));
    row.DXME_LNR_MELD = h.number;
    Text(row.DXME_KZ_MELD, "H");
    Text(row.DXME_ME_KUERZEL, "H");
    Text(row.DXME_KZ_VERRECH, "N");
    Text(row.DXME_BESCHR, h.text);
    CAT_TRY(sql_KVRRDXME_Insert(db, &row));
  }
  return RC_OK;
}

// The repair tree of a make: every position with each repair code its logic
// has, sorted within its main group, and one package.
RC FillRepairTree(std::int32_t db, std::int16_t make) {
  std::int32_t sort = 0;
  for (const t_DemoRepairPos& p : kPositions) {
    const char codes[] = {'E', 'I', 'L'};
    for (char rc : codes) {
      if ((rc == 'I' && p.awRepair <= 0) || (rc == 'L' && p.awPaint <= 0)) continue;
      t_KVRRDDRH row;
      CAT_TRY(sql_KVRRDDRH_Init(&row));
      row.DDRH_FZA = kFza;
      row.DDRH_HST = make;
      row.DDRH_DVN = p.dvn;
      row.DDRH_RC[0] = rc;
      row.DDRH_RC[1] = '\0';
      Text(row.DDRH_KZ_I_LI, "J");
      row.DDRH_LNR_SORT = sort += 10;
      row.DDRH_DVN_HGR = p.mainGroup;
      row.DDRH_DVN_HGR_ind = 0;
      Text(row.DDRH_DVN_BENN_I, p.text);
      row.DDRH_DVN_BENN_I_ind = 0;
      CAT_TRY(sql_KVRRDDRH_Insert(db, &row));
    }
  }
  t_KVRRDDRH package;
  CAT_TRY(sql_KVRRDDRH_Init(&package));
  package.DDRH_FZA = kFza;
  package.DDRH_HST = make;
  package.DDRH_DVN = kDemoPackage;
  Text(package.DDRH_RC, "E");
  Text(package.DDRH_KZ_I_LI, "J");
  package.DDRH_LNR_SORT = sort + 10;
  package.DDRH_DVN_HGR = 1;
  package.DDRH_DVN_HGR_ind = 0;
  Text(package.DDRH_DVN_BENN_I, "Frontschaden leicht");
  package.DDRH_DVN_BENN_I_ind = 0;
  CAT_TRY(sql_KVRRDDRH_Insert(db, &package));
  for (std::int32_t included : kDemoPackageParts) {
    t_KVRRDDUD row;
    CAT_TRY(sql_KVRRDDUD_Init(&row));
    row.DDUD_FZA = kFza;
    row.DDUD_HST = make;
    row.DDUD_DVN = kDemoPackage;
    Text(row.DDUD_RC, "E");
    row.DDUD_DVN_UMF = included;
    Text(row.DDUD_RC_UMF, "E");
    CAT_TRY(sql_KVRRDDUD_Insert(db, &row));
  }
  return RC_OK;
}

RC FillMakeHeader(std::int32_t db, std::int16_t make) {
  t_KVRRHHHF row;
  CAT_TRY(sql_KVRRHHHF_Init(&row));
  row.HHHF_FZA = kFza;
  row.HHHF_HST = make;
  if (sql_KVRRHHHF_Read(db, &row) != RC_NOROW) return RC_OK;
  CAT_TRY(sql_KVRRHHHF_Init(&row));
  row.HHHF_FZA = kFza;
  row.HHHF_HST = make;
  row.HHHF_AL_EINH = static_cast<std::int16_t>(kDemoUnitsPerHour);
  row.HHHF_LL_EINH = static_cast<std::int16_t>(kDemoUnitsPerHour);
  row.HHHF_AL_MA_RS = 1;
  Text(row.HHHF_KZ_VZ_SEP, "N");
  Text(row.HHHF_AL_ZEIT_K, "AW");
  row.HHHF_AL_ZEIT_K_ind = 0;
  Text(row.HHHF_AL_ZEIT, "Arbeitswert");
  row.HHHF_AL_ZEIT_ind = 0;
  Text(row.HHHF_LL_ZEIT_K, "AW");
  row.HHHF_LL_ZEIT_K_ind = 0;
  Text(row.HHHF_LL_ZEIT, "Arbeitswert");
  row.HHHF_LL_ZEIT_ind = 0;
  row.HHHF_HST_SORT = make;
  row.HHHF_LNR_LAND_B = 1;
  return sql_KVRRHHHF_Insert(db, &row);
}

RC FillCodes(std::int32_t db) {
  for (const auto& c : kRepairCodes) {
    t_KVRRDDRC row;
    CAT_TRY(sql_KVRRDDRC_Init(&row));
    Text(row.DDRC_RC, c.rc);
    Text(row.DDRC_RC_KUERZEL, c.abbr);
    Text(row.DDRC_KZ_AL, c.al);
    Text(row.DDRC_KZ_EL, c.el);
    Text(row.DDRC_KZ_LL, c.ll);
    Text(row.DDRC_BENN, c.name);
    Text(row.DDRC_BENN_S, c.name);
    CAT_TRY(sql_KVRRDDRC_Insert(db, &row));
  }
  for (const t_DemoRepairPos& p : kPositions) {
    t_KVRRDDVN row;
    CAT_TRY(sql_KVRRDDVN_Init(&row));
    row.DDVN_FZA = kFza;
    row.DDVN_DVN = p.dvn;
    Text(row.DDVN_BENN, p.text);
    Text(row.DDVN_KZ_GT_ZUL, "N");
    Text(row.DDVN_KZ_SEN_WAA, "N");
    CAT_TRY(sql_KVRRDDVN_Insert(db, &row));
  }
  // The VAT rates, unless the catalogue has them already.
  t_KVRRXLMS vat;
  CAT_TRY(sql_KVRRXLMS_Init(&vat));
  vat.XLMS_LNR = 1;
  if (sql_KVRRXLMS_Read(db, &vat) != RC_NOROW) return RC_OK;
  CAT_TRY(sql_KVRRXLMS_Init(&vat));
  vat.XLMS_LNR = 1;
  sqlt_DtInit(vat.XLMS_GUELT_VON, DT_RANGE_YYDD);
  sqlt_DtSet(vat.XLMS_GUELT_VON, DT_YY, 2007);
  sqlt_DtSet(vat.XLMS_GUELT_VON, DT_MO, 1);
  sqlt_DtSet(vat.XLMS_GUELT_VON, DT_DD, 1);
  vat.XLMS_MWST_SATZ = kDemoVatRate;
  vat.XLMS_MWST_ALTER = 7.0;
  vat.XLMS_MWST_ALTER_ind = 0;
  Text(vat.XLMS_KRITER_1, "S");
  Text(vat.XLMS_KRITER_2, "A");
  CAT_TRY(sql_KVRRXLMS_Insert(db, &vat));
  return RC_OK;
}

RC FillParts(std::int32_t db, std::int16_t make) {
  for (const t_DemoRepairPos& p : kPositions) {
    if (!p.part) continue;
    t_KVRRDETE text;
    CAT_TRY(sql_KVRRDETE_Init(&text));
    text.DETE_HST = make;
    Text(text.DETE_ET, p.part);
    Text(text.DETE_MERK, "  ");
    Text(text.DETE_BEST_MERK, " ");
    Text(text.DETE_BENN, p.text);
    CAT_TRY(sql_KVRRDETE_Insert(db, &text));
    t_KVRRDEET part;
    CAT_TRY(sql_KVRRDEET_Init(&part));
    part.DEET_HST = make;
    Text(part.DEET_ET, p.part);
    Text(part.DEET_PREIS_MERK, "1");
    Text(part.DEET_HERKUNFT, "O");
    CAT_TRY(sql_KVRRDEET_Insert(db, &part));
    t_KVRRDEPR price;
    CAT_TRY(sql_KVRRDEPR_Init(&price));
    price.DEPR_FZA = kFza;
    price.DEPR_HST = make;
    Text(price.DEPR_ET, p.part);
    Text(price.DEPR_MERK, "  ");
    Text(price.DEPR_KZ_ABG, "N");
    if (p.price1 >= 0) {
      price.DEPR_PREIS_1 = p.price1;
      price.DEPR_PREIS_1_ind = 0;
    }
    if (p.price2 >= 0) {
      price.DEPR_PREIS_2 = p.price2;
      price.DEPR_PREIS_2_ind = 0;
    }
    CAT_TRY(sql_KVRRDEPR_Insert(db, &price));
  }
  for (const auto& k : kWorkKinds) {
    t_KVRRHHRS rate;
    CAT_TRY(sql_KVRRHHRS_Init(&rate));
    rate.HHRS_FZA = kFza;
    rate.HHRS_HST = make;
    rate.HHRS_KZ_ARBA = k.kind;
    rate.HHRS_LNR_STUFE = 1;
    // The vehicle catalogue may hold the make's rate levels already.
    t_KVRRHHRS held = rate;
    const RC found = sql_KVRRHHRS_Read(db, &held);
    if (found == RC_OK) continue;
    if (found != RC_NOROW) return found;
    Text(rate.HHRS_BENN, k.name);
    CAT_TRY(sql_KVRRHHRS_Insert(db, &rate));
  }
  return RC_OK;
}

RC FillSparePartLogic(std::int32_t db, const t_DemoRepairType& t, const t_DemoRepairPos& p, char rc) {
  const char code[2] = {rc, '\0'};
  t_KVRRLEHB head;
  CAT_TRY(sql_KVRRLEHB_Init(&head));
  head.LEHB_FZA = kFza;
  head.LEHB_HST = t.make;
  head.LEHB_HT = t.mainType;
  head.LEHB_DVN = p.dvn;
  Text(head.LEHB_RC, code);
  head.LEHB_BZ_VON = kPeriodFrom;
  head.LEHB_BZ_BIS = kPeriodTo;
  head.LEHB_HUA_1 = Hua1(t.make);
  head.LEHB_HUA_2 = Hua2(t.mainType, p.dvn, rc);
  Text(head.LEHB_ETA, "N");
  Text(head.LEHB_GLAS, p.glass ? p.glass : "N");
  Text(head.LEHB_KZ_UEB, "N");
  Text(head.LEHB_KZ_OARB, "N");
  Text(head.LEHB_KZ_OPTI_1, "N");
  Text(head.LEHB_KZ_OPTI_2, "N");
  AllSubTypes(head.LEHB_UT_KO);
  if (p.dvn == kDemoWindscreen && rc == 'E') DEMO_SET_TEXT(head.LEHB_AV_KO_MI, kDemoWindscreenMinus);
  CAT_TRY(sql_KVRRLEHB_Insert(db, &head));
  t_KVRRLEHD item;
  CAT_TRY(sql_KVRRLEHD_Init(&item));
  item.LEHD_HUA_1 = head.LEHB_HUA_1;
  item.LEHD_HUA_2 = head.LEHB_HUA_2;
  item.LEHD_MULT = p.partMult;
  item.LEHD_HST = t.make;
  item.LEHD_HST_ind = 0;
  Text(item.LEHD_ET, p.part);
  item.LEHD_ET_ind = 0;
  Text(item.LEHD_MERK, "  ");
  item.LEHD_MERK_ind = 0;
  return sql_KVRRLEHD_Insert(db, &item);
}

RC FillLabourLogic(std::int32_t db, const t_DemoRepairType& t, const t_DemoRepairPos& p, char rc, double aw,
                   std::int8_t kind) {
  t_KVRRLAHB head;
  CAT_TRY(sql_KVRRLAHB_Init(&head));
  head.LAHB_FZA = kFza;
  head.LAHB_HST = t.make;
  head.LAHB_HT = t.mainType;
  head.LAHB_DVN = p.dvn;
  const char code[2] = {rc, '\0'};
  Text(head.LAHB_RC, code);
  head.LAHB_BZ_VON = kPeriodFrom;
  head.LAHB_BZ_BIS = kPeriodTo;
  head.LAHB_HUA_1 = Hua1(t.make);
  head.LAHB_HUA_2 = Hua2(t.mainType, p.dvn, rc);
  Text(head.LAHB_KZ_OPTI_1, "N");
  Text(head.LAHB_KZ_OPTI_2, "N");
  AllSubTypes(head.LAHB_UT_KO);
  CAT_TRY(sql_KVRRLAHB_Insert(db, &head));
  t_KVRRLAHD item;
  CAT_TRY(sql_KVRRLAHD_Init(&item));
  item.LAHD_HUA_1 = head.LAHB_HUA_1;
  item.LAHD_HUA_2 = head.LAHB_HUA_2;
  Text(item.LAHD_APA, "A");
  Text(item.LAHD_AP, p.part ? p.part : "");
  Text(item.LAHD_MERK, "  ");
  item.LAHD_AW = aw;
  item.LAHD_KZ_ARBA = kind;
  return sql_KVRRLAHD_Insert(db, &item);
}

RC FillPaintLogic(std::int32_t db, const t_DemoRepairType& t, const t_DemoRepairPos& p) {
  t_KVRRLLHB head;
  CAT_TRY(sql_KVRRLLHB_Init(&head));
  head.LLHB_FZA = kFza;
  head.LLHB_HST = t.make;
  head.LLHB_HT = t.mainType;
  head.LLHB_DVN = p.dvn;
  head.LLHB_BZ_VON = kPeriodFrom;
  head.LLHB_BZ_BIS = kPeriodTo;
  head.LLHB_HUA_1 = Hua1(t.make);
  head.LLHB_HUA_2 = Hua2(t.mainType, p.dvn, 'L');
  AllSubTypes(head.LLHB_UT_KO);
  CAT_TRY(sql_KVRRLLHB_Insert(db, &head));
  t_KVRRLLPO item;
  CAT_TRY(sql_KVRRLLPO_Init(&item));
  item.LLPO_HUA_1 = head.LLHB_HUA_1;
  item.LLPO_HUA_2 = head.LLHB_HUA_2;
  Text(item.LLPO_KZ_AUSGEBA, "N");
  Text(item.LLPO_LA_ZUSATZ, "N");
  Text(item.LLPO_LS_LI, "1");
  item.LLPO_LNR_LA_KO = 1;
  Text(item.LLPO_LA_1, "01");
  Text(item.LLPO_KZ_OPTI_1, "N");
  Text(item.LLPO_KZ_OPTI_2, "N");
  Text(item.LLPO_ET_BAUART, "S");
  Text(item.LLPO_APA_HA_L, "L");
  Text(item.LLPO_AP_HA, p.part ? p.part : "");
  Text(item.LLPO_MERK_HA, "  ");
  item.LLPO_AW_HA_L = p.awPaint;
  item.LLPO_AW_VA_L = p.awPaint * kDemoPaintVaShare;
  item.LLPO_AW_VA_L_ind = 0;
  item.LLPO_AW_VN_L = p.awPaint * kDemoPaintVnShare;
  item.LLPO_AW_VN_L_ind = 0;
  Text(item.LLPO_KZ_MIT_VZ, "N");
  // Paint material units of the main work (the manufacturer's method), and
  // for the point method material points and the painted area.
  item.LLPO_MAT_HA_L = static_cast<std::int32_t>(p.awPaint * kDemoPaintMatJeEinheit);
  item.LLPO_MAT_GA_L = static_cast<std::int16_t>(p.awPaint * kDemoPaintPunkteJeEinheit);
  item.LLPO_LF = p.awPaint * kDemoPaintFlaecheJeEinheit;
  item.LLPO_LF_ind = 0;
  return sql_KVRRLLPO_Insert(db, &item);
}

// A maintenance type of the main type, valid for every sub type from build
// period 0 on.
RC FillMaintenance(std::int32_t db, const t_DemoRepairType& t) {
  t_KVRRDWHT link;
  CAT_TRY(sql_KVRRDWHT_Init(&link));
  link.DWHT_FZA = kFza;
  link.DWHT_HST = t.make;
  link.DWHT_HT = t.mainType;
  link.DWHT_DWTY_HT = t.mainType;
  link.DWHT_DWTY_LNR = 1;
  CAT_TRY(sql_KVRRDWHT_Insert(db, &link));
  t_KVRRDWTY type;
  CAT_TRY(sql_KVRRDWTY_Init(&type));
  type.DWTY_FZA = kFza;
  type.DWTY_HST = t.make;
  type.DWTY_HT = t.mainType;
  type.DWTY_LNR = 1;
  type.DWTY_BZ_VON = kPeriodFrom;
  AllSubTypes(type.DWTY_UT_KO);
  return sql_KVRRDWTY_Insert(db, &type);
}

RC FillPaintData(std::int32_t db, const t_DemoRepairType& t) {
  t_KVRRDLDA row;
  CAT_TRY(sql_KVRRDLDA_Init(&row));
  row.DLDA_FZA = kFza;
  row.DLDA_HST = t.make;
  row.DLDA_HT = t.mainType;
  row.DLDA_LNR_LA_KO = 1;
  Text(row.DLDA_LA_1, "01");
  Text(row.DLDA_LA_2, "02");
  Text(row.DLDA_LA_3, "  ");
  Text(row.DLDA_LA_4, "  ");
  Text(row.DLDA_LA_5, "  ");
  Text(row.DLDA_LS_HIER, "1");
  row.DLDA_MAT_KONS_E = 12.50;
  row.DLDA_MAT_KONS_E_ind = 0;
  row.DLDA_AW_LA_PAUG = 1;  // the vehicle's first paint data row
  row.DLDA_AW_LA_PAUG_ind = 0;
  return sql_KVRRDLDA_Insert(db, &row);
}

}  // namespace

std::size_t demo_RepairPosCount() { return sizeof kPositions / sizeof kPositions[0]; }
const t_DemoRepairPos& demo_RepairPos(std::size_t i) { return kPositions[i % demo_RepairPosCount()]; }

RC demo_RepairTypes(std::int32_t db, std::vector<t_DemoRepairType>* types) {
  types->clear();
  t_KVRRHTHT row;
  (void)sql_KVRRHTHT_Init(&row);
  char clause[64];
  std::snprintf(clause, sizeof clause, "WHERE HTHT_FZA = %d ORDER BY HTHT_HST, HTHT_HT", kCatKindCar);
  RC rc = sql_KVRRHTHT_CRead(db, clause, &row);
  while (rc == RC_OK) {
    if (types->size() < kDemoRepairTypes) types->push_back({row.HTHT_HST, row.HTHT_HT});
    (void)sql_KVRRHTHT_Init(&row);
    rc = sql_KVRRHTHT_CRead(db, nullptr, &row);
  }
  (void)sql_KVRRHTHT_CRead(db, nullptr, nullptr);
  return rc_NoRowIsOk(rc);
}

RC demo_RepairConstant(std::int32_t db, const t_DemoRepairConstant& k) {
  t_KVRRXLKO row;
  CAT_TRY(sql_KVRRXLKO_Init(&row));
  row.XLKO_LNR = k.number;
  if (sql_KVRRXLKO_Read(db, &row) != RC_NOROW) return RC_OK;
  CAT_TRY(sql_KVRRXLKO_Init(&row));
  row.XLKO_LNR = k.number;
  if (k.value >= 0) DEMO_SET(row.XLKO_WERT, k.value);
  if (k.minimum >= 0) DEMO_SET(row.XLKO_WERT_MIN, k.minimum);
  if (k.maximum >= 0) DEMO_SET(row.XLKO_WERT_MAX, k.maximum);
  if (k.text1) DEMO_SET_TEXT(row.XLKO_TEXT_1, k.text1);
  if (k.text2) DEMO_SET_TEXT(row.XLKO_TEXT_2, k.text2);
  return sql_KVRRXLKO_Insert(db, &row);
}

// The repair world's vehicle kind in the catalogue's own numbering, as a
// kind of the repair data (the catalogue lists its kinds in the valuation
// numbering). It is no kind type "S", so the identification does not offer
// it: its types are the catalogue's cars.
RC FillRepairKind(std::int32_t db) {
  t_KVRRHHFA row;
  CAT_TRY(sql_KVRRHHFA_Init(&row));
  row.HHFA_FZA = kFza;
  if (sql_KVRRHHFA_Read(db, &row) != RC_NOROW) return RC_OK;
  CAT_TRY(sql_KVRRHHFA_Init(&row));
  row.HHFA_FZA = kFza;
  demo_Text(row.HHFA_BENN, "Pkw");
  demo_Text(row.HHFA_KZ_PROD, "J");
  return sql_KVRRHHFA_Insert(db, &row);
}

// The main type and sub types of a repair type under the repair world's
// vehicle kind: the catalogue's rows of its main type, the sub types without
// optimisation positions.
RC FillSubTypes(std::int32_t db, const t_DemoRepairType& t) {
  t_KVRRHTHT main;
  CAT_TRY(sql_KVRRHTHT_Init(&main));
  main.HTHT_FZA = kCatKindCar;
  main.HTHT_HST = t.make;
  main.HTHT_HT = t.mainType;
  CAT_TRY(sql_KVRRHTHT_Read(db, &main));
  main.HTHT_FZA = kFza;
  t_KVRRHTHT present = main;
  if (sql_KVRRHTHT_Read(db, &present) == RC_NOROW) CAT_TRY(sql_KVRRHTHT_Insert(db, &main));
  std::vector<t_KVRRHTUT> rows;
  t_KVRRHTUT row;
  CAT_TRY(sql_KVRRHTUT_Init(&row));
  char clause[96];
  std::snprintf(clause, sizeof clause, "WHERE HTUT_FZA = %d AND HTUT_HST = %d AND HTUT_HT = %d ORDER BY HTUT_UT",
                kCatKindCar, t.make, t.mainType);
  RC rc = sql_KVRRHTUT_CRead(db, clause, &row);
  while (rc == RC_OK) {
    rows.push_back(row);
    (void)sql_KVRRHTUT_Init(&row);
    rc = sql_KVRRHTUT_CRead(db, nullptr, &row);
  }
  (void)sql_KVRRHTUT_CRead(db, nullptr, nullptr);
  CAT_TRY(rc_NoRowIsOk(rc));
  for (t_KVRRHTUT& r : rows) {
    r.HTUT_FZA = kFza;
    r.HTUT_OPTI_DVN_1 = 0;
    r.HTUT_OPTI_DVN_2 = 0;
    t_KVRRHTUT present = r;
    if (sql_KVRRHTUT_Read(db, &present) != RC_NOROW) continue;
    CAT_TRY(sql_KVRRHTUT_Insert(db, &r));
  }
  return RC_OK;
}

// The equipment of sub type 1 of a repair type, its links, and the make's
// names of the equipment (once per make).
RC FillEquipment(std::int32_t db, const t_DemoRepairType& t, bool names) {
  for (const t_DemoRepairAv& a : kDemoRepairAvs) {
    const bool changes = a.av == 800;
    for (std::int16_t from : {std::int16_t{0}, kDemoAvPeriodChange}) {
      if (from && !changes) break;
      t_KVRRHTBU row;
      CAT_TRY(sql_KVRRHTBU_Init(&row));
      row.HTBU_FZA = kFza;
      row.HTBU_HST = t.make;
      row.HTBU_HT = t.mainType;
      row.HTBU_UT = 1;
      row.HTBU_BZ_VON = from;
      row.HTBU_AV = a.av;
      row.HTBU_LNR_BZ = 0;
      Text(row.HTBU_KZ_SONDER, std::string(1, from ? 'X' : a.flag).c_str());
      bool linked = false;
      for (const t_DemoRepairAvLink& l : kDemoRepairAvLinks) linked = linked || l.av == a.av;
      Text(row.HTBU_KZ_AVL, linked ? "1" : "0");
      Text(row.HTBU_KZ_PR_STEU, " ");
      CAT_TRY(sql_KVRRHTBU_Insert(db, &row));
    }
    t_KVRRHTAH ofMainType;
    CAT_TRY(sql_KVRRHTAH_Init(&ofMainType));
    ofMainType.HTAH_FZA = kFza;
    ofMainType.HTAH_HST = t.make;
    ofMainType.HTAH_HT = t.mainType;
    ofMainType.HTAH_AV = a.av;
    Text(ofMainType.HTAH_KZ_PR_STEU, " ");
    CAT_TRY(sql_KVRRHTAH_Insert(db, &ofMainType));
    if (!names) continue;
    t_KVRRHHAV code;
    CAT_TRY(sql_KVRRHHAV_Init(&code));
    code.HHAV_FZA = kFza;
    code.HHAV_HST = t.make;
    code.HHAV_AV = a.av;
    Text(code.HHAV_KZ_AV, std::string(1, a.kind).c_str());
    Text(code.HHAV_KZ_ALT_SER, "N");
    Text(code.HHAV_KZ_PREIS, "  ");
    Text(code.HHAV_BENN, a.name);
    CAT_TRY(sql_KVRRHHAV_Insert(db, &code));
  }
  std::int8_t lnr = 0;
  for (const t_DemoRepairAvLink& l : kDemoRepairAvLinks) {
    t_KVRRHTLK row;
    CAT_TRY(sql_KVRRHTLK_Init(&row));
    row.HTLK_FZA = kFza;
    row.HTLK_HST = t.make;
    row.HTLK_HT = t.mainType;
    row.HTLK_UT = 1;
    row.HTLK_BZ_VON = 0;
    row.HTLK_AV = l.av;
    row.HTLK_LNR_BZ = 0;
    row.HTLK_KZ_LOGIK = l.logic;
    row.HTLK_LNR = ++lnr;
    row.HTLK_BED_AV = l.condition;
    CAT_TRY(sql_KVRRHTLK_Insert(db, &row));
  }
  return RC_OK;
}

RC demo_FillRepair(std::int32_t db) {
  CAT_TRY(FillRepairKind(db));
  CAT_TRY(FillCodes(db));
  CAT_TRY(FillCountry(db));
  std::vector<t_DemoRepairType> types;
  CAT_TRY(demo_RepairTypes(db, &types));
  std::vector<std::int16_t> makes;
  for (const t_DemoRepairType& t : types) {
    bool seen = false;
    for (std::int16_t m : makes) seen = seen || m == t.make;
    if (!seen) makes.push_back(t.make);
  }
  for (std::int16_t make : makes) {
    CAT_TRY(FillMakeHeader(db, make));
    CAT_TRY(FillParts(db, make));
    CAT_TRY(FillRepairTree(db, make));
  }
  std::vector<std::int16_t> named;
  for (const t_DemoRepairType& t : types) {
    bool names = true;
    for (std::int16_t m : named) names = names && m != t.make;
    if (names) named.push_back(t.make);
    CAT_TRY(FillSubTypes(db, t));
    CAT_TRY(FillEquipment(db, t, names));
    CAT_TRY(FillPaintData(db, t));
    CAT_TRY(FillMaintenance(db, t));
    for (const t_DemoRepairPos& p : kPositions) {
      if (p.part) CAT_TRY(FillSparePartLogic(db, t, p, 'E'));
      // The fender can be a deductible part, the hood a risk part.
      if (p.dvn == kDemoFender) CAT_TRY(FillSparePartLogic(db, t, p, 'K'));
      if (p.dvn == kDemoHood) CAT_TRY(FillSparePartLogic(db, t, p, 'R'));
      if (p.awReplace > 0) CAT_TRY(FillLabourLogic(db, t, p, 'E', p.awReplace, p.workKind));
      if (p.awRepair > 0) CAT_TRY(FillLabourLogic(db, t, p, 'I', p.awRepair, 2));
      if (p.awPaint > 0) CAT_TRY(FillPaintLogic(db, t, p));
    }
    CAT_TRY(demo_FillRepairRules(db, t.make, t.mainType));
  }
  return RC_OK;
}
