// The tyre valuation with hand-computed figures: an 8 mm tyre of 120 net on
// every axle, two series tyres per axle (a half-worn series tyre is worth
// 60). Percent: 0.12 per tenth of a percent; millimetres: 0.20 per
// hundredth of a millimetre of usable tread; both runs agree here.
#include <gtest/gtest.h>

#include <cstring>

#include "valuation/c_achsreifen.h"
#include "valuation/c_reifenbewertung.h"

namespace {

struct t_Rad {
  std::int8_t achse;
  int mm[4];  // -1 absent
  std::int8_t runderneuert = 0;  // right outer retreaded
};

class TyreValuation : public ::testing::Test {
 protected:
  std::vector<t_ReifenAchse> Axles(std::initializer_list<t_Rad> wheels) {
    rows_.clear();
    rows_.reserve(wheels.size());
    std::vector<t_ReifenAchse> out;
    for (const t_Rad& w : wheels) {
      t_KVRRKARE& row = rows_.emplace_back();
      EXPECT_EQ(sql_KVRRKARE_Init(&row), RC_OK);
      row.KARE_LNR_ACHSE = w.achse;
      row.KARE_PROFILTIEF = 8;
      row.KARE_KZ_RU_RE_A = w.runderneuert;
      t_ReifenPositionen p;
      for (int i = 0; i < 4; ++i)
        if (w.mm[i] >= 0) p.pos[i] = {static_cast<std::int16_t>(w.mm[i]), 0};
      c_AchsReifen(&row).SchreibePositionen("M", &p, 8);
      out.push_back({nullptr, 8, 120, 8, 501, 120, w.achse == 99 ? 1 : 2});
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i].zeile = &rows_[i];
    return out;
  }
  std::vector<t_KVRRKARE> rows_;
};

TEST_F(TyreValuation, AmountsByAxleKindRetreadAndVat) {
  const t_ReifenVorgabe net{'N', true, 19};
  const struct {
    const char* id;
    std::vector<t_Rad> wheels;
    t_ReifenVorgabe v;
    double gesamt, montiert, nichtMontiert, serie;
  } cases[] = {
      {"five_and_new", {{1, {500, 800, -1, -1}}}, net, 180, 180, 0, 120},
      {"worthless_tread", {{1, {200, 200, -1, -1}}}, net, 0, 0, 0, 120},
      {"retread_half", {{1, {500, 800, -1, -1}, 1}}, net, 120, 120, 0, 120},
      {"second_set_not_mounted", {{1, {800, 800, -1, -1}}, {60, {800, 800, -1, -1}}}, net, 480, 240, 240, 240},
      {"spare_as_no_value", {{99, {800, -1, -1, -1}}}, {'J', true, 19}, 0, 0, 0, 60},
      {"spare_counts", {{99, {800, -1, -1, -1}}}, {'N', true, 19}, 120, 120, 0, 60},
      {"vat_added", {{1, {500, 800, -1, -1}}}, {'N', false, 19}, 214, 214, 0, 143},
      {"inner_positions", {{1, {800, 800, 500, 500}}}, net, 360, 360, 0, 120},
  };
  for (const auto& c : cases) {
    std::vector<t_ReifenAchse> axles;
    switch (c.wheels.size()) {
      case 1: axles = Axles({c.wheels[0]}); break;
      default: axles = Axles({c.wheels[0], c.wheels[1]}); break;
    }
    const t_ReifenBetraege p = c_Reifenbewertung::BewerteAchsen(axles, 'P', c.v);
    const t_ReifenBetraege m = c_Reifenbewertung::BewerteAchsen(axles, 'M', c.v);
    EXPECT_NEAR(p.gesamt, m.gesamt, 1e-9) << c.id;  // consistent treads: both units agree
    const t_ReifenBetraege out = c_Reifenbewertung::Bewerte(axles, c.v);
    EXPECT_DOUBLE_EQ(out.gesamt, c.gesamt) << c.id;
    EXPECT_DOUBLE_EQ(out.montiert, c.montiert) << c.id;
    EXPECT_DOUBLE_EQ(out.nichtMontiert, c.nichtMontiert) << c.id;
    EXPECT_DOUBLE_EQ(out.serie, c.serie) << c.id;
  }
}

TEST_F(TyreValuation, ReferenceTreadOfTwoMillimetresIsWorthNothing) {
  std::vector<t_ReifenAchse> axles = Axles({{1, {500, 800, -1, -1}}});
  axles[0].neuMa = 2;
  axles[0].neuMs = 2;
  const t_ReifenBetraege m = c_Reifenbewertung::BewerteAchsen(axles, 'M', {'N', true, 0});
  EXPECT_EQ(m.gesamt, 0);
  EXPECT_EQ(m.serie, 0);
}

}  // namespace

namespace {

TEST(TyreText, SizeLoadIndexSpeedAndKind) {
  t_KVRRKARE row;
  ASSERT_EQ(sql_KVRRKARE_Init(&row), RC_OK);
  std::strcpy(row.KARE_GROESSE, "205/55 R16");
  row.KARE_GROESSE_ind = 0;
  EXPECT_EQ(c_Reifenbewertung::ReifenText(row, nullptr), "205/55 R16");
  row.KARE_MREI_LNR = -1;
  row.KARE_TRAGFAEHIG = 91;
  std::strcpy(row.KARE_GESCHW, "V ");
  EXPECT_EQ(c_Reifenbewertung::ReifenText(row, nullptr), "205/55 R16 91V");
  row.KARE_TRAGFAEHIG = -1;  // missing, never 65535
  EXPECT_EQ(c_Reifenbewertung::ReifenText(row, nullptr), "205/55 R16 V");
  t_KVRRMREI ref;
  ASSERT_EQ(sql_KVRRMREI_Init(&ref), RC_OK);
  ref.MREI_TRAGFAEHIG = 94;
  std::strcpy(ref.MREI_GESCHW, "W");
  std::strcpy(ref.MREI_ART, "Winter");
  ref.MREI_ART_ind = 0;
  EXPECT_EQ(c_Reifenbewertung::ReifenText(row, &ref), "205/55 R16 94W Winter");
}

}  // namespace
