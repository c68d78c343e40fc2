#include "demo/demo_data.h"

#include <cstring>
#include <string>

#include "tables/kvrrhhst.h"
#include "tables/kvrrhtht.h"
#include "tables/kvrrhtut.h"
#include "tables/kvrrkbbz.h"
#include "tables/kvrrkbfi.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkbkg.h"
#include "tables/kvrrkbzu.h"
#include "tables/kvrrkvdp.h"
#include "tables/kvrrkvhe.h"
#include "tables/kvrrkvpl.h"
#include "tables/kvrrxlcd.h"
#include "users/bv_password.h"
#include "users/cv2_user.h"

const t_DemoUser kDemoUsers[3] = {
    {"DEMO", "demo", 2, true},
    {"VERKAUF", "verkauf", 3, true},
    {"GAST", "gast", 4, false},
};

namespace {

constexpr std::int16_t kDemoGroup = 1;
constexpr const char* kDemoMaster = "1000001";

struct t_Right {
  std::int16_t number;
  const char* name;
};
// The rights tree of the demo: the right to work with the program and a few
// of the administration rights.
const t_Right kRights[] = {
    {8000, "Programm"},      {8001, "Vorgang anlegen"}, {8002, "Vorgang l\xF6schen"},
    {8100, "Stammdaten"},    {8200, "Drucken"},         {11000, "Anmeldung sperren"},
    {8026, "Gebrauchtwagenteil l\xF6schen"},
};

// A small made-up catalogue: makes, main types, sub types with prices
// without and with VAT.
struct t_DemoType {
  std::int16_t make;
  std::int16_t mainType;
  const char* mainName;
  std::int16_t subType;
  const char* subName;
  double price;
};
const struct {
  std::int16_t number;
  const char* name;
} kMakes[] = {{101, "Aurelia"}, {102, "Borvik"}, {103, "Calista"}};
const t_DemoType kTypes[] = {
    {101, 1, "Aurelia Linea", 1, "Linea 1.2 Basis", 16990.00},
    {101, 1, "Aurelia Linea", 2, "Linea 1.6 Komfort", 19490.00},
    {101, 2, "Aurelia Vento", 1, "Vento 2.0 Kombi", 27350.00},
    {102, 1, "Borvik Tundra", 1, "Tundra 2.2 Allrad", 34900.00},
    {102, 2, "Borvik Fjord", 1, "Fjord 1.5 Stadt", 14250.00},
    {103, 1, "Calista Sol", 1, "Sol Elektro 50 kWh", 31990.00},
    {103, 1, "Calista Sol", 2, "Sol Elektro 75 kWh", 38490.00},
};
constexpr double kVat = 1.19;

template <std::size_t N>
void Text(char (&member)[N], const char* text) {
  bv_SetText(member, text);
}

#define DEMO_TRY(call)             \
  do {                             \
    const RC rc_ = (call);         \
    if (rc_ != RC_OK) return rc_;  \
  } while (false)

}  // namespace

RC demo_FillCustomer(std::int32_t db) {
  t_KVRRKVPL platform;
  DEMO_TRY(sql_KVRRKVPL_Init(&platform));
  platform.KVPL_PLATTFORM = kDemoPlatform;
  Text(platform.KVPL_KZ_BS, "W95");
  Text(platform.KVPL_LKZ, "D  ");
  Text(platform.KVPL_SPR, "D  ");
  Text(platform.KVPL_BENN, "Arbeitsplatz Linux");
  DEMO_TRY(sql_KVRRKVPL_Insert(db, &platform));

  t_KVRRKVDP release;
  DEMO_TRY(sql_KVRRKVDP_Init(&release));
  release.KVDP_STATION = kDemoStation;
  release.KVDP_PLATTFORM = kDemoPlatform;
  Text(release.KVDP_KVR_STAMM, kDemoMaster);
  release.KVDP_KVR_STAMM_ind = 0;
  DEMO_TRY(sql_KVRRKVDP_Insert(db, &release));

  t_KVRRKBKG group;
  DEMO_TRY(sql_KVRRKBKG_Init(&group));
  group.KBKG_BENU_GRP = kDemoGroup;
  Text(group.KBKG_KUERZEL, "DEMO");
  Text(group.KBKG_BENN, "Autohaus Demo");
  DEMO_TRY(sql_KVRRKBKG_Insert(db, &group));

  t_KVRRKVHE dealer;
  DEMO_TRY(sql_KVRRKVHE_Init(&dealer));
  dealer.KVHE_LNR = 1;
  Text(dealer.KVHE_HAENDL_NR, "D-0001");
  Text(dealer.KVHE_FIRMA, "Autohaus Demo GmbH");
  dealer.KVHE_FIRMA_ind = 0;
  Text(dealer.KVHE_KVR_STAMM, kDemoMaster);
  dealer.KVHE_KVR_STAMM_ind = 0;
  dealer.KVHE_BENU_GRP = kDemoGroup;
  DEMO_TRY(sql_KVRRKVHE_Insert(db, &dealer));

  t_KVRRKBFI branch;
  DEMO_TRY(sql_KVRRKBFI_Init(&branch));
  Text(branch.KBFI_FILIALE, "Hauptbetrieb");
  Text(branch.KBFI_ORT, "Musterstadt");
  branch.KBFI_ORT_ind = 0;
  DEMO_TRY(sql_KVRRKBFI_Insert(db, &branch));

  for (const t_Right& right : kRights) {
    t_KVRRKBZU row;
    DEMO_TRY(sql_KVRRKBZU_Init(&row));
    row.KBZU_ZRECHT = right.number;
    Text(row.KBZU_KZ_ROOT, "N");
    Text(row.KBZU_ZRECHT_NA, right.name);
    Text(row.KBZU_KB_KUE_ERS, "DEMO");
    Text(row.KBZU_KB_KUE_LAE, "DEMO");
    DEMO_TRY(sql_KVRRKBZU_Insert(db, &row));
  }

  for (const t_DemoUser& user : kDemoUsers) {
    t_KVRRKBKB row;
    DEMO_TRY(sql_KVRRKBKB_Init(&row));
    row.KBKB_BENU = user.userNo;
    Text(row.KBKB_BENU_ID, user.login);
    bv_SetText(row.KBKB_KB_KUERZEL, std::string(user.login).substr(0, 3));
    bv_SetText(row.KBKB_PASSWORT, bv_HashPassword(user.password));
    Text(row.KBKB_KZ_AKTIV, "A");
    Text(row.KBKB_KZ_SICHT, "S");
    row.KBKB_KZ_ART = 2;
    row.KBKB_ZUG_SCHL = -1;
    row.KBKB_BENU_GRP = kDemoGroup;
    bv_SetText(row.KBKB_BENN, std::string("Demo-Benutzer ") + user.login);
    row.KBKB_BENN_ind = 0;
    DEMO_TRY(sql_KVRRKBKB_Insert(db, &row));
    for (const t_Right& right : kRights) {
      if (right.number == SB_RIGHT_PROGRAM && !user.mayWork) continue;
      if (right.number == SB_RIGHT_LOCK_LOGON && user.userNo != kDemoUsers[0].userNo) continue;
      t_KVRRKBBZ grant;
      DEMO_TRY(sql_KVRRKBBZ_Init(&grant));
      grant.KBBZ_BENU = user.userNo;
      grant.KBBZ_ZRECHT = right.number;
      Text(grant.KBBZ_KB_KUERZEL, "DEMO");
      DEMO_TRY(sql_KVRRKBBZ_Insert(db, &grant));
    }
  }
  return RC_OK;
}

RC demo_FillReference(std::int32_t db) {
  t_KVRRXLCD release;
  DEMO_TRY(sql_KVRRXLCD_Init(&release));
  Text(release.XLCD_LKZ, "D  ");
  Text(release.XLCD_SPR, "D  ");
  release.XLCD_LNR_CD = 1;
  sqlt_DtNow(release.XLCD_ZP, DT_RANGE_YYMS);
  release.XLCD_LNR_TECH = 1;
  release.XLCD_LNR_DATEN = 1;
  release.XLCD_JAHR_CD = static_cast<std::int16_t>(sqlt_DtGet(release.XLCD_ZP, DT_YY));
  release.XLCD_MONAT_CD = static_cast<std::int8_t>(sqlt_DtGet(release.XLCD_ZP, DT_MO));
  release.XLCD_LNR_IM_MON = 1;
  Text(release.XLCD_BENN, "Demo-Datenstand");
  release.XLCD_BENN_ind = 0;
  DEMO_TRY(sql_KVRRXLCD_Insert(db, &release));

  std::int16_t sort = 0;
  for (const auto& make : kMakes) {
    t_KVRRHHST row;
    DEMO_TRY(sql_KVRRHHST_Init(&row));
    row.HHST_HST = make.number;
    Text(row.HHST_BENN, make.name);
    Text(row.HHST_KZ_EURO, "J");
    row.HHST_SORT = ++sort;
    DEMO_TRY(sql_KVRRHHST_Insert(db, &row));
  }
  std::int16_t lastMake = -1, lastMain = -1;
  for (const t_DemoType& type : kTypes) {
    if (type.make != lastMake || type.mainType != lastMain) {
      t_KVRRHTHT main;
      DEMO_TRY(sql_KVRRHTHT_Init(&main));
      main.HTHT_FZA = 1;
      main.HTHT_HST = type.make;
      main.HTHT_HT = type.mainType;
      Text(main.HTHT_BENN, type.mainName);
      main.HTHT_SORT = type.mainType;
      DEMO_TRY(sql_KVRRHTHT_Insert(db, &main));
      lastMake = type.make;
      lastMain = type.mainType;
    }
    t_KVRRHTUT sub;
    DEMO_TRY(sql_KVRRHTUT_Init(&sub));
    sub.HTUT_FZA = 1;
    sub.HTUT_HST = type.make;
    sub.HTUT_HT = type.mainType;
    sub.HTUT_UT = type.subType;
    Text(sub.HTUT_KZ_NUR_LA, "N");
    Text(sub.HTUT_KZ_TESTER, "N");
    Text(sub.HTUT_OPTI_RC_1, " ");
    Text(sub.HTUT_OPTI_RC_2, " ");
    Text(sub.HTUT_KZ_SOMO, "N");
    Text(sub.HTUT_BENN, type.subName);
    sub.HTUT_SORT = type.subType;
    sub.HTUT_SWOO_1 = type.price;
    sub.HTUT_SWOO_1_ind = 0;
    sub.HTUT_SWMO_1 = type.price * kVat;
    sub.HTUT_SWMO_1_ind = 0;
    DEMO_TRY(sql_KVRRHTUT_Insert(db, &sub));
  }
  return RC_OK;
}

std::size_t demo_TypeCount() { return sizeof kTypes / sizeof kTypes[0]; }

t_DemoTypeRef demo_Type(std::size_t i) {
  const t_DemoType& type = kTypes[i % demo_TypeCount()];
  const char* makeName = "";
  for (const auto& make : kMakes)
    if (make.number == type.make) makeName = make.name;
  return {type.make, makeName, type.mainName, type.subName, type.price};
}
