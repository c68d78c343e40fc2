#include "tests/residual/nvx_fixture.h"

#include <cstdio>
#include <cstring>

#include "demo/cat_generator.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrmbwf.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmsut.h"
#include "tables/kvrrmxbi.h"
#include "tables/kvrrmxsz.h"
#include "tables/kvrrxlan.h"
#include "tables/kvrrxlms.h"
#include "tests/pg/kxt_db.h"

namespace {

template <std::size_t N>
void Text(char (&field)[N], const char* value) {
  std::snprintf(field, N, "%s", value);
}

}  // namespace

std::string nvxt_CaseText(const t_TestCase& c) {
  std::string t;
  auto line = [&t](const std::string& l) { t += l + "\r\n"; };
  line("KVRRKAIB-START");
  if (c.withCurrency) line("KAIB_KZ_WAE\t\"" + c.currency + "\"");
  t += "KVRRKAIB-END\t1A2B\n";
  line("KVRRKAFH-START");
  line("KAFH_AZ\t\"A-4711    \"");
  line("KAFH_FZA_MA_2\t" + c.kind);
  line("KAFH_HST\t101");
  line("KAFH_HST_BENN\t\"Aurelia\"");
  line("KAFH_HT_MA_2\t1");
  line("KAFH_HT_BE_1_MA\t\"Linea\"");
  line("KAFH_UT_REF_TX\t1");
  line("KAFH_UT_MA_BENN\t\"1.2 Basis\"");
  line("KAFH_AUFBAUA\t\"Limousine \"");
  line("KAFH_CCM\t\"1198\"");
  line("KAFH_KILOWATT\t55.600000");
  line("KAFH_PS\t75.000000");
  if (c.withBuildYear) line("KAFH_BJ\t995");
  line("KAFH_KBA_HST_SC\t\"0603\"");
  line("KAFH_KBA_TYP_SC\t\"ABC\"");
  t += "KVRRKAFH-END\t3C4D\n";
  line("KVRRKAFZ-START");
  line("KAFZ_LNP\t" + c.listPrice);
  line("KAFZ_LNP_NET\t16806.720000");
  line("KAFZ_RAB_SO_NP\t0");
  line("KAFZ_RABATT_NP\t10");
  t += "KVRRKAFZ-END\t5E6F\n";
  for (const auto& block : c.equipment) {
    line("KVRRKAAV-START");
    for (const auto& l : block) line(l);
    t += "KVRRKAAV-END\t0000\n";
  }
  line("KVRRKABE-START");
  line("KABE_LNR\t3");
  line("KABE_BEM\t\"051010010000001\"");
  t += "KVRRKABE-END\t0000\n";
  return t;
}

namespace {

// Writes the test's own row in place of a catalogue row with the same key.
template <typename Row>
bool Replace(std::int32_t db, Row* row, RC (*remove)(std::int32_t, Row*), RC (*insert)(std::int32_t, Row*)) {
  Row old = *row;
  const RC removed = remove(db, &old);
  return (removed == RC_OK || removed == RC_NOROW) && insert(db, row) == RC_OK;
}

}  // namespace

bool nvxt_FillVehicle(std::int32_t db) {
  t_KVRRMSUT sut;
  if (sql_KVRRMSUT_Init(&sut) != RC_OK) return false;
  sut.MSUT_FZA_MA = 5;
  sut.MSUT_HST = 101;
  sut.MSUT_HT_MA = 1;
  sut.MSUT_UT_REF_TX = 1;
  sut.MSUT_RW_KOEFF_A = kKoeffA;
  sut.MSUT_RW_KOEFF_A_ind = 0;
  sut.MSUT_RW_KOEFF_B = kKoeffB;
  sut.MSUT_RW_KOEFF_B_ind = 0;
  sut.MSUT_ABW_Z_1 = static_cast<std::int16_t>(kExtRate);
  sut.MSUT_ABW_Z_1_ind = 0;
  sut.MSUT_ABW_Z_1_KM = static_cast<std::int32_t>(kExtStart);
  sut.MSUT_ABW_Z_1_KM_ind = 0;
  sut.MSUT_ABW_Z_2 = static_cast<std::int16_t>(kExtMax);
  sut.MSUT_ABW_Z_2_ind = 0;
  if (!Replace(db, &sut, &sql_KVRRMSUT_Delete, &sql_KVRRMSUT_Insert)) return false;

  t_KVRRMDUB dub;
  if (sql_KVRRMDUB_Init(&dub) != RC_OK) return false;
  dub.MDUB_FZA_MA = 5;
  dub.MDUB_HST = 101;
  dub.MDUB_HT_MA = 1;
  dub.MDUB_UT_REF_TX = 1;
  dub.MDUB_BJ = 995;
  Text(dub.MDUB_TOKL, "K");
  Text(dub.MDUB_KWK, "A");
  Text(dub.MDUB_KMDST, "A");
  Text(dub.MDUB_STZ, "S");
  dub.MDUB_STZ_ind = 0;
  if (!Replace(db, &dub, &sql_KVRRMDUB_Delete, &sql_KVRRMDUB_Insert)) return false;

  t_KVRRXLAN land;
  if (sql_KVRRXLAN_Init(&land) != RC_OK) return false;
  Text(land.XLAN_LKZ, "D  ");
  Text(land.XLAN_KZ_EURO, "E");
  if (!Replace(db, &land, &sql_KVRRXLAN_Delete, &sql_KVRRXLAN_Insert)) return false;

  t_KVRRXLMS vat;
  if (sql_KVRRXLMS_Init(&vat) != RC_OK) return false;
  vat.XLMS_LNR = 1;
  if (!sqlt_DtFromText("2007-01-01", DT_RANGE_YYDD, &vat.XLMS_GUELT_VON)) return false;
  vat.XLMS_MWST_SATZ = kVat;
  if (!Replace(db, &vat, &sql_KVRRXLMS_Delete, &sql_KVRRXLMS_Insert)) return false;
  return true;
}

void NvxDbTest::SetUp() {
  std::string error;
  ASSERT_TRUE(kxt_OpenTestDb("kx_nvx", "ref.db", {"reference"}, &dir_, &location_, &db_, &error)) << error;
  ASSERT_EQ(sqlc_Begin(), 0);
  ASSERT_EQ(demo_GenerateCatalogue(db_, CatSize::Small), RC_OK) << sqlc_GetStatus()->message;
  ASSERT_TRUE(nvxt_FillVehicle(db_)) << sqlc_GetStatus()->message;
  ASSERT_EQ(sqlc_Commit(), 0) << sqlc_GetStatus()->message;
}

void NvxDbTest::AddValueFactors() {
  ASSERT_EQ(sqlc_Begin(), 0);
  // Stock-day class 'S': 90 days; interval 1: 6 months.
  t_KVRRMXSZ days;
  ASSERT_EQ(sql_KVRRMXSZ_Init(&days), RC_OK);
  days.MXSZ_FZA_MA = 5;
  Text(days.MXSZ_STZ, "S");
  days.MXSZ_STANDTAGE = 90;
  ASSERT_TRUE(Replace(db_, &days, &sql_KVRRMXSZ_Delete, &sql_KVRRMXSZ_Insert)) << sqlc_GetStatus()->message;
  t_KVRRMXBI interval;
  ASSERT_EQ(sql_KVRRMXBI_Init(&interval), RC_OK);
  interval.MXBI_LNR_INTERV = 1;
  interval.MXBI_DAUER = 6;
  Text(interval.MXBI_BENN, "Halbjahr");
  ASSERT_TRUE(Replace(db_, &interval, &sql_KVRRMXBI_Delete, &sql_KVRRMXBI_Insert)) << sqlc_GetStatus()->message;
  // A fixed 400 EUR over the half year (prorated 90/180) and 2 % of the
  // sale value, at least 150 EUR, without interval.
  t_KVRRMBWF fix;
  ASSERT_EQ(sql_KVRRMBWF_Init(&fix), RC_OK);
  fix.MBWF_KZ_FKT_ART = 1;
  fix.MBWF_FZA_MA = 0;
  fix.MBWF_LNR_FKT = 1;
  fix.MBWF_KZ_FKT_BER = 1;
  fix.MBWF_LNR_INTERV = 1;
  Text(fix.MBWF_BENN, "Aufbereitung");
  fix.MBWF_WERT_FIX = 400;
  fix.MBWF_WERT_FIX_ind = 0;
  Text(fix.MBWF_TOKL, "K");
  ASSERT_TRUE(Replace(db_, &fix, &sql_KVRRMBWF_Delete, &sql_KVRRMBWF_Insert)) << sqlc_GetStatus()->message;
  t_KVRRMBWF pct;
  ASSERT_EQ(sql_KVRRMBWF_Init(&pct), RC_OK);
  pct.MBWF_KZ_FKT_ART = 2;
  pct.MBWF_FZA_MA = 5;
  pct.MBWF_LNR_FKT = 2;
  pct.MBWF_KZ_FKT_BER = 2;
  pct.MBWF_LNR_INTERV = 9;
  Text(pct.MBWF_BENN, "Gew\xE4hrleistung");
  pct.MBWF_WERT_PR = 2;
  pct.MBWF_WERT_PR_ind = 0;
  pct.MBWF_WERT_PR_MI = 150;
  pct.MBWF_WERT_PR_MI_ind = 0;
  Text(pct.MBWF_TOKL, "K");
  ASSERT_TRUE(Replace(db_, &pct, &sql_KVRRMBWF_Delete, &sql_KVRRMBWF_Insert)) << sqlc_GetStatus()->message;
  ASSERT_EQ(sqlc_Commit(), 0) << sqlc_GetStatus()->message;
}

void NvxDbTest::TearDown() { kxt_CloseTestDb(dir_, location_, {db_}); }
