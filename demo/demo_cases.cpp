#include "demo/demo_cases.h"

#include <cstdio>

#include "demo/cat_vehicles.h"
#include "demo/demo_data.h"
#include "demo/demo_util.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkaan.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "users/cv2_user.h"

namespace {

constexpr const char* kNames[] = {"Albers", "Brandt", "Cordes", "Dietz", "Ebner", "Fuchs", "G\xF6tz", "Hahn",
                                  "Imhof", "Jansen", "Kr\xFCger", "Lorenz", "Maier", "Nowak", "Ortmann", "Peters"};
constexpr const char* kFirstNames[] = {"Anna", "Bernd", "Clara", "Dieter", "Eva", "Frank", "Gisela"};
constexpr const char* kBranches[] = {"Zentrale", "Filiale Nord", "Filiale S\xFC" "d"};
constexpr const char* kColours[] = {"SW", "WS", "RT", "BL", "SI"};
constexpr const char* kCities[] = {"B", "HH", "M", "K", "F", "S"};

RC InsertCase(std::int32_t db, std::int32_t n, demo_Mixer& mix) {
  char az[13];
  demo_CaseNumber(n, az);
  const t_DemoTypeRef type = demo_Type(mix.Next(static_cast<std::uint32_t>(demo_TypeCount())));
  const auto years = static_cast<std::uint32_t>(type.lastYear - type.firstYear + 1);
  const int buildYear = type.firstYear + static_cast<int>(mix.Next(years));
  const int inYear = buildYear + 1 + static_cast<int>(mix.Next(2026 - buildYear));
  const int inMonth = 1 + static_cast<int>(mix.Next(12));
  const int inDay = 1 + static_cast<int>(mix.Next(28));
  // Statuses: about a sixth in pre-stock, half in stock, a third sold, a few
  // of status 4.
  static constexpr std::uint8_t kStatus[] = {1, 2, 2, 2, 3, 3, 2, 3, 1, 4, 2, 3};
  const std::uint8_t status = kStatus[mix.Next(sizeof kStatus)];
  const double price = type.price * (0.35 + 0.05 * mix.Next(10)) + 10.0 * mix.Next(50);
  char text[64];

  t_KVRRKAKT head;
  DEMO_TRY(sql_KVRRKAKT_Init(&head));
  demo_Text(head.KAKT_AZ, az);
  demo_Text(head.KAKT_LKZ, "D");
  demo_Text(head.KAKT_SPR, "D");
  head.KAKT_ZUG_SCHL = -1;
  demo_Text(head.KAKT_ERF, "N");
  demo_Text(head.KAKT_KVR_STAMM, "1000001");
  // Made and last changed by the demo user (number 2, short name "DEM").
  head.KAKT_BENU_ERST = 2;
  head.KAKT_BENU_LAE = 2;
  demo_Text(head.KAKT_KB_KUE_ERS, "DEM");
  demo_Text(head.KAKT_KB_KUE_LAE, "DEM");
  // Written with the installation's data version, as a case save stamps it.
  head.KAKT_LNR_AZ_UPD = kDemoDataVersion;
  head.KAKT_ZP_ERST = demo_Date(inYear, inMonth, inDay, DT_RANGE_YYMS);
  std::snprintf(text, sizeof text, "H%04d", 1 + static_cast<int>(mix.Next(40)));
  demo_Text(head.KAKT_HAENDL_NR, text);
  DEMO_TRY(sql_KVRRKAKT_Insert(db, &head));
  // Registered for the general and the used-vehicle part.
  for (const char* app : {"CM  ", "UQ  "}) {
    t_KVRRKAAN registration;
    DEMO_TRY(sql_KVRRKAAN_Init(&registration));
    demo_Text(registration.KAAN_AZ, az);
    demo_Text(registration.KAAN_ANW_KURZ, app);
    DEMO_TRY(sql_KVRRKAAN_Insert(db, &registration));
  }

  t_KVRRKAIS info;
  DEMO_TRY(sql_KVRRKAIS_Init(&info));
  demo_Text(info.KAIS_AZ, az);
  demo_Text(info.KAIS_KZ_VORGABE, "0");
  demo_Text(info.KAIS_KZ_WAE, "L");  // amounts in the local currency
  info.KAIS_ZP_ERST = head.KAKT_ZP_ERST;
  info.KAIS_ZP_ERST_2 = head.KAKT_ZP_ERST;
  DEMO_TRY(sql_KVRRKAIS_Insert(db, &info));

  t_KVRRKAFH vehicle;
  DEMO_TRY(sql_KVRRKAFH_Init(&vehicle));
  demo_Text(vehicle.KAFH_AZ, az);
  // The catalogue vehicle of the case, so that it can be valued.
  vehicle.KAFH_FZA_MA = vehicle.KAFH_FZA_MA_2 = type.kind;
  vehicle.KAFH_HST = type.make;
  vehicle.KAFH_HT_MA = vehicle.KAFH_HT_MA_2 = type.mainType;
  vehicle.KAFH_UT_REF_TX = type.subType;
  demo_Text(vehicle.KAFH_HST_BENN, type.makeName);
  vehicle.KAFH_HST_BENN_ind = 0;
  demo_Text(vehicle.KAFH_HT_BE_1_MA, type.mainName);
  vehicle.KAFH_HT_BE_1_MA_ind = 0;
  demo_Text(vehicle.KAFH_UT_MA_BENN, type.subName);
  vehicle.KAFH_UT_MA_BENN_ind = 0;
  vehicle.KAFH_BJ = static_cast<std::int16_t>(3000 - buildYear);
  vehicle.KAFH_BJ_ind = 0;
  if (*type.kbaMaker != '\0' && *type.kbaType != '\0') {
    demo_Text(vehicle.KAFH_KBA_HST_SC, type.kbaMaker);
    vehicle.KAFH_KBA_HST_SC_ind = 0;
    demo_Text(vehicle.KAFH_KBA_TYP_SC, type.kbaType);
    vehicle.KAFH_KBA_TYP_SC_ind = 0;
  }
  // First registered in its build year, before the dealer took it in.
  vehicle.KAFH_ERSTZUL = demo_Date(buildYear, inMonth, 1, DT_RANGE_YYDD);
  vehicle.KAFH_ERSTZUL_ind = 0;
  std::snprintf(text, sizeof text, "%s-KX %d", kCities[mix.Next(6)], 100 + static_cast<int>(mix.Next(9800)));
  demo_Text(vehicle.KAFH_AMTL_KZ_VK, text);
  vehicle.KAFH_AMTL_KZ_VK_ind = 0;
  std::snprintf(text, sizeof text, "WKX%02d%012d", type.make % 100, n);
  demo_Text(vehicle.KAFH_FZ_IDENT, text);
  vehicle.KAFH_FZ_IDENT_ind = 0;
  vehicle.KAFH_KM_GESCH = static_cast<std::int32_t>(5000 + mix.Next(180000));
  vehicle.KAFH_KM_GESCH_ind = 0;
  demo_Text(vehicle.KAFH_FARBE, kColours[mix.Next(5)]);
  vehicle.KAFH_FARBE_ind = 0;
  DEMO_TRY(sql_KVRRKAFH_Insert(db, &vehicle));

  t_KVRRKAHA keeper;
  DEMO_TRY(sql_KVRRKAHA_Init(&keeper));
  demo_Text(keeper.KAHA_AZ, az);
  demo_Text(keeper.KAHA_ST, "2");
  demo_Text(keeper.KAHA_NAME, kNames[mix.Next(16)]);
  keeper.KAHA_NAME_ind = 0;
  demo_Text(keeper.KAHA_VORNAME, kFirstNames[mix.Next(7)]);
  keeper.KAHA_VORNAME_ind = 0;
  DEMO_TRY(sql_KVRRKAHA_Insert(db, &keeper));

  t_KVRRKAIB state;
  DEMO_TRY(sql_KVRRKAIB_Init(&state));
  demo_Text(state.KAIB_AZ, az);
  state.KAIB_STATUS_KX = status;
  demo_Text(state.KAIB_KZ_WF_INI, "J");
  state.KAIB_ZP_ERST = head.KAKT_ZP_ERST;
  state.KAIB_BENU_LAE = 2;
  demo_Text(state.KAIB_KB_KUE_LAE, "DEM");
  demo_Text(state.KAIB_KZ_WAE, "L");
  DEMO_TRY(sql_KVRRKAIB_Insert(db, &state));

  t_KVRRKAVE sale;
  DEMO_TRY(sql_KVRRKAVE_Init(&sale));
  demo_Text(sale.KAVE_AZ, az);
  demo_Text(sale.KAVE_FILIALE, kBranches[mix.Next(3)]);
  sale.KAVE_FILIALE_ind = 0;
  sale.KAVE_AUSZEICH = static_cast<double>(static_cast<long>(price));
  sale.KAVE_AUSZEICH_ind = status == 1 ? -1 : 0;
  // Bought and taken in on the day the case was made; a sold case went a
  // month later.
  sale.KAVE_DATUM_EK = demo_Date(inYear, inMonth, inDay, DT_RANGE_YYDD);
  sale.KAVE_DATUM_EK_ind = 0;
  sale.KAVE_DATUM_HER = sale.KAVE_DATUM_EK;
  sale.KAVE_DATUM_HER_ind = 0;
  if (status == 3) {
    sale.KAVE_DATUM_VK = demo_Date(inMonth == 12 ? inYear + 1 : inYear, inMonth % 12 + 1, inDay, DT_RANGE_YYDD);
    sale.KAVE_DATUM_VK_ind = 0;
  }
  DEMO_TRY(sql_KVRRKAVE_Insert(db, &sale));

  t_KVRRKAFZ values;
  DEMO_TRY(sql_KVRRKAFZ_Init(&values));
  demo_Text(values.KAFZ_AZ, az);
  values.KAFZ_VWE_END_LB = static_cast<double>(static_cast<long>(price * 0.9));
  values.KAFZ_VWE_END_LB_ind = 0;
  DEMO_TRY(sql_KVRRKAFZ_Insert(db, &values));
  return RC_OK;
}

}  // namespace

void demo_CaseNumber(std::int32_t n, char (&az)[13]) { std::snprintf(az, sizeof az, "D%07d", n % 10000000); }

RC demo_FillCases(std::int32_t db, std::int32_t count) {
  demo_Mixer mix{20261217u};
  for (std::int32_t n = 1; n <= count; ++n) DEMO_TRY(InsertCase(db, n, mix));
  return RC_OK;
}
