#include "vehicle/fzvinana.h"

#include "demo/cat_generator.h"
#include "demo/cat_vehicles.h"
#include "vehicle/fzconstime.h"
#include "vin_fixture.h"

namespace {

TEST(ConstructionTime, Conversions) {
  struct ToTime { Date date; std::int16_t time; } toTime[] = {
      {Date(1, 1, 1970), 10}, {Date(15, 3, 2005), 4234}, {Date(31, 12, 2009), 4809},
      {Date(28, 2, 2010), 4829}, {Date(31, 2, 2010), -1}, {Date(), -1},
  };
  for (const auto& c : toTime) EXPECT_EQ(c.time, ut_Date2ConstructionTime(c.date)) << c.date.GetDate();
  struct ToDate { std::int16_t time; Date date; } toDate[] = {
      {4234, Date(13, 3, 2005)}, {4800, Date(1, 12, 2009)}, {10, Date(1, 1, 1970)}, {0, Date()}, {-5, Date()},
  };
  for (const auto& c : toDate) EXPECT_EQ(c.date, ut_ConstructionTime2Date(c.time)) << c.time;
  struct Year { std::int16_t year; std::int16_t stored; } years[] = {{5, 995}, {99, 1001}, {2007, 993}, {993, 2007}};
  for (const auto& c : years) EXPECT_EQ(c.stored, ut_Year2BuildYear(c.year)) << c.year;
}

TEST(ECodeKey, FromText) {
  struct Case { const char* text; const char* key; } cases[] = {
      {"015700120340001", "01 0570 0012 0034 0001"},
      {"01570012034000", "00 0000 0000 0000 0000"},    // 14 characters: unchanged
      {"0157001203400011", "00 0000 0000 0000 0000"},  // 16 characters: unchanged
      {nullptr, "00 0000 0000 0000 0000"},
      {"01A7001203X0001", "01 0000 0012 0003 0001"},  // each part up to its first non-digit
  };
  for (const auto& c : cases) {
    c_KeyKVRECode key;
    key.SetFromText(c.text);
    EXPECT_EQ(c.key, key.ToText()) << (c.text ? c.text : "null");
  }
  c_VINFzg v;
  v.AddKeyMa(1, 10, 5, 7, 3);
  EXPECT_EQ(3, v.Keys()[0]->GetWeight());
  EXPECT_EQ(0, v.Keys()[0]->bj);
  EXPECT_EQ(-1, c_WeightedKeyMa().GetWeight());
}

NetVinAnswer TwoVehicles() {
  NetVinAnswer a;
  NetVinVehicle first;
  first.kind = 1;
  first.keys = {{1, 10, 5, 7, ""}};
  NetVinVehicle second = first;
  second.bzp = 4825;
  second.keys = {{1, 20, 6, 8, ""}};
  a.vehicles = {first, second, NetVinVehicle{}};
  a.equipment = {{"123", "", "", 0, 0, 0, "", ""}, {"", "", "", 0, 0, 0, "", ""},
                 {"45", "", "", 0, 0, 0, "", ""}, {"123", "", "", 0, 0, 0, "", ""}};
  a.colours = {{"A", "1", "BLACK"},   {"A", "2", "BLACK METALLIC"}, {"A", "3", "BLACK"},
               {"A", "4", "METALLIC"}, {"pf1", "", "GREY"},          {"P", "", "RED"},
               {"a", "", "BLUE"},     {"I", "T1", "CLOTH"},          {"I", "T2", "LEATHER"},
               {"PM", "", "X"}};
  return a;
}

class VinAnalyzeTest : public CatalogueDbTest {
 protected:
  void SetUp() override {
    CatalogueDbTest::SetUp();
  }
};

TEST_F(VinAnalyzeTest, VehiclesEquipmentColoursAndPeriod) {
  const NetVinAnswer a = TwoVehicles();
  c_FZAUSW_VINAnalyze ana;
  ASSERT_EQ(RC_OK, ana.analyze(&a));
  ASSERT_EQ(3u, ana.Vehicles().size());
  EXPECT_EQ(1, ana.Vehicles()[0]->Keys()[0]->GetWeight());
  EXPECT_EQ(2, ana.Vehicles()[1]->Keys()[0]->GetWeight());
  EXPECT_EQ(2, ana.Vehicles()[2]->x);  // no key records
  EXPECT_EQ("123,45,123", ana.EquipmentText());
  EXPECT_EQ((std::vector<std::int32_t>{123, 0, 45}), ana.EquipmentKeys());
  EXPECT_EQ("BLACK/BLACK METALLIC", ana.ColoursA());
  EXPECT_EQ("GREY", ana.ColoursPF());
  EXPECT_EQ("X", ana.ColoursPM());
  EXPECT_EQ("CLOTH (T1)LEATHER (T2)", ana.ColoursI());
  EXPECT_EQ(4825, ana.ProductionPeriod());
  EXPECT_EQ(990, ana.BuildYear());  // 2010; no catalogue row for these keys
  EXPECT_EQ(2010, ana.ProductionYear());
  EXPECT_EQ(" where  MSUT_FZA_MA in ( 1,1 )  and  MSUT_HST = 10 and  MSUT_HT_MA in ( 5,6 )  and  "
            "MSUT_UT_REF_TX in ( 7,8 ) ",
            ana.BuildYearClause());

  EXPECT_EQ(RC_FAIL, ana.analyze(nullptr));
  EXPECT_TRUE(ana.Vehicles().empty());
  NetVinAnswer noKeys;
  noKeys.vehicles.resize(1);
  noKeys.colours = {{"A", "", "WHITE"}};
  EXPECT_EQ(RC_FAIL, ana.analyze(&noKeys));
  EXPECT_EQ(1u, ana.Vehicles().size());
  EXPECT_EQ("WHITE", ana.ColoursA());
}

// The build year is confirmed by the catalogue, or moved to a neighbour
// that has the sub-type: B, B+1, B-1, B+2 in this order.
TEST_F(VinAnalyzeTest, BuildYearCheckedAgainstTheCatalogue) {
  const t_CatSubType& type = demo_CatalogueDescription(CatSize::Small).subTypes.front();
  struct Case { const char* name; int year; int expected; } cases[] = {
      {"first build year", type.firstYear, type.firstYear},
      {"last build year", type.lastYear, type.lastYear},
      {"one after the last: the year before", type.lastYear + 1, type.lastYear},
      {"one before the first: the year after", type.firstYear - 1, type.firstYear},
      {"two after the last: two years back", type.lastYear + 2, type.lastYear},
      {"two before the first: stays", type.firstYear - 2, type.firstYear - 2},
      {"far off: stays", type.lastYear + 5, type.lastYear + 5},
  };
  for (const auto& c : cases) {
    NetVinAnswer a;
    NetVinVehicle v;
    v.bzp = static_cast<std::int16_t>(((c.year - 1970) * 12 + 6) * 10);
    v.keys = {{static_cast<std::uint8_t>(type.kind), type.make, type.mainType, type.subType, ""}};
    a.vehicles = {v};
    c_FZAUSW_VINAnalyze ana;
    ASSERT_EQ(RC_OK, ana.analyze(&a)) << c.name;
    EXPECT_EQ(c.expected, ana.ProductionYear()) << c.name;
    EXPECT_EQ(3000 - c.expected, ana.BuildYear()) << c.name;
  }
}

}  // namespace
