// Plausibility checks of a case in memory and the vehicle-kind bit table.
#include "casestore/kxplausi.h"

#include <gtest/gtest.h>

#include "casestore/ut_fza.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkave.h"

namespace {

t_DateTime Day(int y, int m, int d) {
  t_DateTime dt;
  sqlt_DtInit(dt, (DT_YY << 4) | DT_DD);
  sqlt_DtSet(dt, DT_YY, static_cast<std::int16_t>(y));
  sqlt_DtSet(dt, DT_MO, static_cast<std::int16_t>(m));
  sqlt_DtSet(dt, DT_DD, static_cast<std::int16_t>(d));
  return dt;
}

// A case tree with one price row and one vehicle-data row.
struct Case {
  Case() {
    (void)sql_KVRRKAVE_Init(&kave);
    (void)sql_KVRRKAFH_Init(&kafh);
    kaveNode.pData = &kave;
    kafhNode.pData = &kafh;
    root.nHeads = GZ_HEADS;
    root.pHeads[GZ_KVRRKAVE] = &kaveNode;
    root.pHeads[GZ_KVRRKAFH] = &kafhNode;
  }
  void Set(t_DateTime& field, std::int16_t& ind, const t_DateTime* value) {
    ind = value ? 0 : -1;
    if (value) field = *value;
  }
  t_KVRRKAVE kave;
  t_KVRRKAFH kafh;
  t_NdKVRRTab kaveNode{};
  t_NdKVRRTab kafhNode{};
  t_NdKVRRKAKT root{};
};

TEST(Plausi, DatesAndBuildYear) {
  const t_DateTime jan1 = Day(2020, 1, 1), jan5 = Day(2020, 1, 5), feb1 = Day(2020, 2, 1);
  struct Row {
    const char* id;
    const t_DateTime* ek;
    const t_DateTime* her;
    const t_DateTime* vk;
    const t_DateTime* rge;
    int buildYear;  // 0: NULL
    RC all;
  };
  const Row rows[] = {
      {"plausible", &jan1, &jan1, &feb1, &jan5, 2018, RC_OK},
      {"bought after intake", &jan5, &jan1, &feb1, &feb1, 2018, RC_PARAM},
      {"no sale date", &jan1, &jan5, nullptr, &feb1, 2018, RC_PARAM},
      {"sold the day it was bought", &jan1, &jan1, &jan1, &jan5, 2018, RC_PARAM},
      {"bought before it was built", &jan1, &jan1, &feb1, &jan5, 2021, RC_PARAM},
      {"bought in its build year", &jan1, &jan1, &feb1, &jan5, 2020, RC_OK},
      {"no build year", &jan1, &jan1, &feb1, &jan5, 0, RC_PARAM},
      {"invoice on intake day", &jan1, &jan5, &feb1, &jan5, 2018, RC_PARAM},
  };
  for (const Row& r : rows) {
    Case c;
    c.Set(c.kave.KAVE_DATUM_EK, c.kave.KAVE_DATUM_EK_ind, r.ek);
    c.Set(c.kave.KAVE_DATUM_HER, c.kave.KAVE_DATUM_HER_ind, r.her);
    c.Set(c.kave.KAVE_DATUM_VK, c.kave.KAVE_DATUM_VK_ind, r.vk);
    c.Set(c.kave.KAVE_DATUM_RGE, c.kave.KAVE_DATUM_RGE_ind, r.rge);
    c.kafh.KAFH_BJ_ind = r.buildYear ? 0 : -1;
    c.kafh.KAFH_BJ = static_cast<std::int16_t>(3000 - r.buildYear);
    EXPECT_EQ(c_KXPlausi().SetzeAz(&c.root).PruefeAlles(), r.all) << r.id;
  }
  EXPECT_EQ(c_KXPlausi().PruefeAlles(), RC_BADAZ);
  EXPECT_EQ(c_KXPlausi::NichtVor(20200105, 20191231), RC_OK);
  EXPECT_EQ(c_KXPlausi::NichtVor(20191231, 20200105), RC_FAIL);
  EXPECT_EQ(c_KXPlausi::JahrNichtVor(20200105, 2021), RC_FAIL);
  EXPECT_EQ(c_KXPlausi::SummeReicht(10.0, 2.5, 2.5, 5.0), RC_OK);
  EXPECT_EQ(c_KXPlausi::SummeReicht(10.0, 2.5, 2.5, 4.99), RC_FAIL);
}

TEST(VehicleKindBits, WithAndWithoutTable) {
  ut_FzaTabelleFreigeben();
  std::uint16_t bit = 9;
  std::int16_t key = 9;
  std::int32_t pos = 9;
  EXPECT_EQ(ut_FzaSchluesselZuBit(3, &bit), RC_OK);
  EXPECT_EQ(bit, 0);
  EXPECT_EQ(ut_FzaBitZuSchluessel(4, &key), RC_OK);
  EXPECT_EQ(key, -1);
  EXPECT_EQ(ut_FzaPosVonSchluessel(3, &pos), RC_FAIL);
  EXPECT_EQ(pos, -1);
  ut_FzaTabelleSetzen({{1, "Pkw", 0}, {3, "Lkw", 0}, {7, "Krad", 0}});
  EXPECT_EQ(ut_FzaSchluesselZuBit(7, &bit), RC_OK);
  EXPECT_EQ(bit, 4);
  EXPECT_EQ(ut_FzaSchluesselZuBit(2, &bit), RC_FAIL);
  EXPECT_EQ(ut_FzaBitZuSchluessel(2, &key), RC_OK);
  EXPECT_EQ(key, 3);
  EXPECT_EQ(ut_FzaBitZuSchluessel(8, &key), RC_FAIL);
  EXPECT_EQ(ut_FzaSchluesselAnPos(2, &key), RC_OK);
  EXPECT_EQ(key, 7);
  EXPECT_EQ(ut_FzaSchluesselAnPos(3, &key), RC_PARAM);
  pos = 42;
  EXPECT_EQ(ut_FzaPosVonSchluessel(5, &pos), RC_FAIL);
  EXPECT_EQ(pos, 42);
  EXPECT_EQ(ut_FzaPosVonSchluessel(3, &pos), RC_OK);
  EXPECT_EQ(pos, 1);
  ut_FzaTabelleFreigeben();
}

}  // namespace
