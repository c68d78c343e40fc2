// The residual-value request options: defaults, repair before a run, the
// durations and mileages taken from result rows, and the text form.
#include "vehicle/kx_nvxvorgabe.h"

namespace {

TEST(NvxVorgabe, DefaultsAndRepair) {
  c_KX_Nvx_Vorgabe::s_euro = true;
  c_KX_Nvx_Vorgabe o;
  EXPECT_EQ(o.Optionen().resultUnit, 2);
  EXPECT_EQ(o.Optionen().curve, 'A');
  EXPECT_EQ(o.Optionen().saMode, 2);
  EXPECT_EQ(o.Optionen().mileageUnit, 1);
  EXPECT_EQ(o.Optionen().size, sizeof(t_NvxVorgabe));
  EXPECT_TRUE(o.Laufzeiten().empty());
  o.Optionen().curve = 'D';
  o.Optionen().mileageUnit = 0;
  o.Optionen().resultUnit = 9;
  o.Laufzeiten() = {24, 0, -3, 36};
  o.Laufleistungen() = {0, 15000};
  o.Normalisiere();
  EXPECT_EQ(o.Optionen().curve, 'A');
  EXPECT_EQ(o.Optionen().mileageUnit, 2);
  EXPECT_EQ(o.Optionen().resultUnit, 1);
  EXPECT_EQ(o.Laufzeiten(), (std::vector<std::int16_t>{24, 36}));
  EXPECT_EQ(o.Laufleistungen(), (std::vector<std::int32_t>{15000}));
}

TEST(NvxVorgabe, ResultRowsGiveTheLists) {
  c_KX_Nvx_Vorgabe o;
  std::vector<t_NvxErgebnis> rows(3);
  rows[0].months = 12;
  rows[0].mileage = 15000;
  rows[1].months = 24;
  rows[1].mileage = 15000;
  rows[2].months = 12;
  rows[2].mileage = 20000;
  o.UebernehmeErgebnis(rows);
  EXPECT_EQ(o.Laufzeiten(), (std::vector<std::int16_t>{12, 24}));
  EXPECT_EQ(o.Laufleistungen(), (std::vector<std::int32_t>{15000, 20000}));
}

TEST(NvxVorgabe, TextFormRoundTrips) {
  c_KX_Nvx_Vorgabe o;
  o.Optionen().date.field[3] = 7;
  o.Optionen().date.field[4] = 3;
  o.Optionen().date.field[5] = 2024;
  o.Optionen().priceBasis = 2;
  o.Optionen().curve = 'C';
  o.Laufzeiten() = {24, 36};
  o.Laufleistungen() = {15000};
  const std::string text = o.ToString();
  EXPECT_EQ(text, "4;07.03.2024;2;2;1;C;2;1;2;1;24;36;15000");
  c_KX_Nvx_Vorgabe back;
  back.FrString(text);
  EXPECT_EQ(back.ToString(), text);
  // Another format keeps the defaults and empty lists; counts beyond the
  // text take what is there.
  c_KX_Nvx_Vorgabe other;
  other.FrString("3;07.03.2024;1;1;1;B;1;1;1;1;24;15000");
  EXPECT_EQ(other.Optionen().curve, 'A');
  EXPECT_TRUE(other.Laufzeiten().empty());
  other.FrString("4;xx;1;1;1;B;1;1;99;1;24");
  EXPECT_EQ(other.Laufzeiten(), (std::vector<std::int16_t>{24}));
  EXPECT_TRUE(other.Laufleistungen().empty());
}

}  // namespace
