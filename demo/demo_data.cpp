#include "demo/demo_data.h"

#include <string>

#include "demo/demo_util.h"
#include "tables/kvrrkbbz.h"
#include "tables/kvrrkbfi.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkbkg.h"
#include "tables/kvrrkbzu.h"
#include "tables/kvrrktpa.h"
#include "tables/kvrrkvdp.h"
#include "tables/kvrrkvhe.h"
#include "tables/kvrrkvpl.h"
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
  bool adminOnly;  // granted to the first demo user only
};
// The rights tree of the demo: the right to work with the program, the
// rebookings and a few of the administration rights.
const t_Right kRights[] = {
    {8000, "Programm", false},
    {8001, "Vorgang anlegen", false},
    {8002, "Vorgang l\xF6schen", false},
    {8003, "In den Bestand umbuchen", false},
    {8004, "In den Verkauf umbuchen", false},
    {8100, "Stammdaten", false},
    {8200, "Drucken", false},
    {11000, "Anmeldung sperren", true},
    {8026, "Gebrauchtwagenteil l\xF6schen", false},
    {10010, "Layouts verwalten", true},
};

}  // namespace

RC demo_FillCustomer(std::int32_t db) {
  t_KVRRKVPL platform;
  DEMO_TRY(sql_KVRRKVPL_Init(&platform));
  platform.KVPL_PLATTFORM = kDemoPlatform;
  demo_Text(platform.KVPL_KZ_BS, "W95");
  demo_Text(platform.KVPL_LKZ, "D  ");
  demo_Text(platform.KVPL_SPR, "D  ");
  demo_Text(platform.KVPL_BENN, "Arbeitsplatz Linux");
  DEMO_TRY(sql_KVRRKVPL_Insert(db, &platform));

  t_KVRRKVDP release;
  DEMO_TRY(sql_KVRRKVDP_Init(&release));
  release.KVDP_STATION = kDemoStation;
  release.KVDP_PLATTFORM = kDemoPlatform;
  demo_Text(release.KVDP_KVR_STAMM, kDemoMaster);
  release.KVDP_KVR_STAMM_ind = 0;
  DEMO_TRY(sql_KVRRKVDP_Insert(db, &release));

  t_KVRRKBKG group;
  DEMO_TRY(sql_KVRRKBKG_Init(&group));
  group.KBKG_BENU_GRP = kDemoGroup;
  demo_Text(group.KBKG_KUERZEL, "DEMO");
  demo_Text(group.KBKG_BENN, "Autohaus Demo");
  DEMO_TRY(sql_KVRRKBKG_Insert(db, &group));

  t_KVRRKVHE dealer;
  DEMO_TRY(sql_KVRRKVHE_Init(&dealer));
  dealer.KVHE_LNR = 1;
  demo_Text(dealer.KVHE_HAENDL_NR, "D-0001");
  demo_Text(dealer.KVHE_FIRMA, "Autohaus Demo GmbH");
  dealer.KVHE_FIRMA_ind = 0;
  demo_Text(dealer.KVHE_KVR_STAMM, kDemoMaster);
  dealer.KVHE_KVR_STAMM_ind = 0;
  dealer.KVHE_BENU_GRP = kDemoGroup;
  DEMO_TRY(sql_KVRRKVHE_Insert(db, &dealer));

  t_KVRRKBFI branch;
  DEMO_TRY(sql_KVRRKBFI_Init(&branch));
  demo_Text(branch.KBFI_FILIALE, "Hauptbetrieb");
  demo_Text(branch.KBFI_ORT, "Musterstadt");
  branch.KBFI_ORT_ind = 0;
  DEMO_TRY(sql_KVRRKBFI_Insert(db, &branch));

  for (const t_Right& right : kRights) {
    t_KVRRKBZU row;
    DEMO_TRY(sql_KVRRKBZU_Init(&row));
    row.KBZU_ZRECHT = right.number;
    demo_Text(row.KBZU_KZ_ROOT, "N");
    demo_Text(row.KBZU_ZRECHT_NA, right.name);
    demo_Text(row.KBZU_KB_KUE_ERS, "DEMO");
    demo_Text(row.KBZU_KB_KUE_LAE, "DEMO");
    DEMO_TRY(sql_KVRRKBZU_Insert(db, &row));
  }

  for (const t_DemoUser& user : kDemoUsers) {
    t_KVRRKBKB row;
    DEMO_TRY(sql_KVRRKBKB_Init(&row));
    row.KBKB_BENU = user.userNo;
    demo_Text(row.KBKB_BENU_ID, user.login);
    bv_SetText(row.KBKB_KB_KUERZEL, std::string(user.login).substr(0, 3));
    bv_SetText(row.KBKB_PASSWORT, bv_HashPassword(user.password));
    demo_Text(row.KBKB_KZ_AKTIV, "A");
    demo_Text(row.KBKB_KZ_SICHT, "S");
    row.KBKB_KZ_ART = 2;
    row.KBKB_ZUG_SCHL = -1;
    row.KBKB_BENU_GRP = kDemoGroup;
    bv_SetText(row.KBKB_BENN, std::string("Demo-Benutzer ") + user.login);
    row.KBKB_BENN_ind = 0;
    DEMO_TRY(sql_KVRRKBKB_Insert(db, &row));
    for (const t_Right& right : kRights) {
      if (right.number == SB_RIGHT_PROGRAM && !user.mayWork) continue;
      if (right.adminOnly && user.userNo != kDemoUsers[0].userNo) continue;
      t_KVRRKBBZ grant;
      DEMO_TRY(sql_KVRRKBBZ_Init(&grant));
      grant.KBBZ_BENU = user.userNo;
      grant.KBBZ_ZRECHT = right.number;
      demo_Text(grant.KBBZ_KB_KUERZEL, "DEMO");
      DEMO_TRY(sql_KVRRKBBZ_Insert(db, &grant));
    }
  }
  // The VIN query of the used-vehicle program, answered by the stand-in
  // service that ./run starts on the client's default loopback address.
  t_KVRRKTPA vin;
  DEMO_TRY(sql_KVRRKTPA_Init(&vin));
  demo_Text(vin.KTPA_ANW_KURZ, "AL  ");
  demo_Text(vin.KTPA_GRUPPE, "VIN");
  demo_Text(vin.KTPA_SCHLUESSEL, "ACTIVE");
  demo_Text(vin.KTPA_TYP, "L");
  demo_Text(vin.KTPA_DATEN, "2");
  DEMO_TRY(sql_KVRRKTPA_Insert(db, &vin));
  t_KVRRKTPA version;
  DEMO_TRY(sql_KVRRKTPA_Init(&version));
  demo_Text(version.KTPA_ANW_KURZ, "QEFM");
  demo_Text(version.KTPA_GRUPPE, "VERSION");
  demo_Text(version.KTPA_SCHLUESSEL, "LNR");
  demo_Text(version.KTPA_TYP, "L");
  demo_Text(version.KTPA_DATEN, std::to_string(kDemoDataVersion).c_str());
  DEMO_TRY(sql_KVRRKTPA_Insert(db, &version));
  return RC_OK;
}
