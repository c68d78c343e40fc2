// Tyre rows: tread conversions between millimetres and percent, the two
// units kept in step on every write, positions filled and limited.
#include <gtest/gtest.h>

#include <cstring>

#include "valuation/c_achsreifen.h"

namespace {

t_ReifenPositionen Positions(std::initializer_list<int> values) {
  t_ReifenPositionen p;
  int i = 0;
  for (const int v : values) {
    if (v >= 0) p.pos[i] = {static_cast<std::int16_t>(v), 0};
    ++i;
  }
  return p;
}

TEST(TyreTread, ConversionsBetweenUnits) {
  const struct {
    const char* id;
    int neuMm;
    int mm;
    int percent;
  } cases[] = {
      {"five_of_eight", 8, 500, 500}, {"new", 8, 800, 1000},      {"worthless", 8, 200, 0},
      {"below_worthless", 8, 150, 0}, {"two_mm_tyre", 2, 500, 0},  {"half_of_nine", 9, 550, 500},
  };
  for (const auto& c : cases) {
    t_ReifenPositionen p = Positions({c.mm, -1, -1, -1});
    Kx_ReifenMmNachProzent(&p, c.neuMm);
    EXPECT_EQ(p.pos[0].wert, c.percent) << c.id;
    EXPECT_EQ(p.pos[1].ind, -1) << c.id;
  }
  t_ReifenPositionen back = Positions({500, 1000, 0, -1});
  Kx_ReifenProzentNachMm(&back, 8);
  EXPECT_EQ(back.pos[0].wert, 500);
  EXPECT_EQ(back.pos[1].wert, 800);
  EXPECT_EQ(back.pos[2].wert, 200);
  EXPECT_EQ(back.pos[3].ind, -1);
}

class TyreRow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sql_KVRRKARE_Init(&row_), RC_OK);
    row_.KARE_PROFILTIEF = 8;
    (void)reifen_.SchreibePositionen("M", nullptr, 8);
  }
  t_KVRRKARE row_{};
  c_AchsReifen reifen_{&row_};
};

TEST_F(TyreRow, WritesKeepBothUnitsInStepAndCount) {
  t_ReifenPositionen p = Positions({500, 800, -1, -1});
  EXPECT_FALSE(reifen_.SchreibePositionen("M", &p, 8));
  EXPECT_EQ(row_.KARE_ZUS_LI_A_P, 500);
  EXPECT_EQ(row_.KARE_ZUS_RE_A_P, 1000);
  EXPECT_EQ(row_.KARE_ZUS_LI_I_P_ind, -1);
  EXPECT_EQ(row_.KARE_ANZ_REI, 2);
  // Percent in: millimetres follow; a value beyond 100 % is clamped.
  t_ReifenPositionen q = Positions({500, 1200, 0, 0});
  EXPECT_TRUE(reifen_.SchreibePositionen("P", &q, 8));
  EXPECT_EQ(q.pos[1].wert, 1000);
  EXPECT_EQ(row_.KARE_ZUS_LI_AUS, 500);
  EXPECT_EQ(row_.KARE_ZUS_RE_AUS, 800);
  EXPECT_EQ(row_.KARE_ZUS_RE_INN, 200);
  EXPECT_EQ(row_.KARE_ANZ_REI, 4);
  t_ReifenPositionen read;
  reifen_.LiesPositionen("P", &read);
  EXPECT_EQ(read.pos[2].wert, 0);
  EXPECT_EQ(read.pos[2].ind, 0);
}

TEST_F(TyreRow, FillsMissingPositionsAndHalfWorn) {
  t_ReifenPositionen p = Positions({700, -1, -1, -1});
  (void)reifen_.SchreibePositionen("M", &p, 8);
  std::strcpy(row_.KARE_GROESSE, "205/55 R16");
  row_.KARE_GROESSE_ind = 0;
  reifen_.FuelleFehlendePositionen(3);
  EXPECT_EQ(row_.KARE_ZUS_LI_AUS, 700);
  EXPECT_EQ(row_.KARE_ZUS_RE_AUS, 200);
  EXPECT_EQ(row_.KARE_ZUS_LI_INN, 200);
  EXPECT_EQ(row_.KARE_ZUS_LI_I_P, 0);
  EXPECT_EQ(row_.KARE_ZUS_RE_INN_ind, -1);
  row_.KARE_KZ_RU_RE_I = 1;
  EXPECT_TRUE(reifen_.BereinigeRunderneuert());
  EXPECT_EQ(row_.KARE_KZ_RU_RE_I, 0);
  reifen_.SetzeHalbAbgefahren();
  EXPECT_EQ(row_.KARE_ZUS_RE_AUS, 500);
  EXPECT_EQ(row_.KARE_ZUS_RE_A_P, 500);
  EXPECT_EQ(Kx_ReifenHalbAbgefahren(8, 501), 500);
  EXPECT_EQ(Kx_ReifenHalbNutzbar(8, 501), 300);
  EXPECT_EQ(Kx_ReifenHalbAbgefahren(8, 0), 0);
  EXPECT_EQ(Kx_ReifenHalbNutzbar(1, 501), 0);
}

TEST(TyrePositions, LimitedToTheAxle) {
  t_ReifenPositionen p = Positions({500, 500, 400, 400});
  EXPECT_FALSE(p.Begrenze(2));
  EXPECT_TRUE(p.Begrenze(1));
  EXPECT_EQ(p.pos[0].ind, 0);
  EXPECT_EQ(p.pos[1].ind, -1);
  EXPECT_TRUE(p.Begrenze(0));
  EXPECT_EQ(p.pos[0].ind, -1);
  t_ProfilWert absent;
  EXPECT_FALSE(absent.Klemme(0, 10));
  EXPECT_EQ(absent.Nutzbar(), 0);
  t_ProfilWert v{900, 0};
  EXPECT_TRUE(v.Klemme(800, 0));  // bounds swapped
  EXPECT_EQ(v.wert, 800);
  EXPECT_EQ(v.Nutzbar(), 600);
}

TEST(TyreSame, HandEnteredTyresNeedEqualPrices) {
  t_KVRRKARE a, b;
  ASSERT_EQ(sql_KVRRKARE_Init(&a), RC_OK);
  std::strcpy(a.KARE_KZ_REI_M, "M");
  a.KARE_MREI_LNR = -1;
  a.KARE_DPREIS_ind = -1;
  b = a;
  EXPECT_FALSE(c_AchsReifen(&a).GleicherReifen(c_AchsReifen(&b)));
  a.KARE_DPREIS = 99.6, a.KARE_DPREIS_ind = 0;
  b.KARE_DPREIS = 100.4, b.KARE_DPREIS_ind = 0;
  EXPECT_TRUE(c_AchsReifen(&a).GleicherReifen(c_AchsReifen(&b)));
  std::strcpy(b.KARE_KZ_REI_M, "A");
  EXPECT_FALSE(c_AchsReifen(&a).GleicherReifen(c_AchsReifen(&b)));
  std::strcpy(a.KARE_KZ_REI_M, "A");
  a.KARE_DPREIS_ind = -1;
  EXPECT_TRUE(c_AchsReifen(&a).GleicherReifen(c_AchsReifen(&b)));
}

}  // namespace
