#include "vehicle/c_ma.h"

#include "platform/tools/tl_date.h"

#include "demo/cat_generator.h"
#include "demo/cat_vehicles.h"
#include "vehicle/fzkba.h"
#include "vin_fixture.h"

namespace {

std::string Parts(const c_Ma& m) {
  return m.GetBj(false) + "|" + std::to_string(m.GetFza()) + "|" + std::to_string(m.GetFzaMa()) + "|" +
         std::to_string(m.GetHst()) + "|" + std::to_string(m.GetHt()) + "|" + std::to_string(m.GetHtMa()) + "|" +
         std::to_string(m.GetUt());
}

TEST(SelectionKey, TextForms) {
  const std::string thisYear = std::to_string(Date::Today().GetYear());
  struct Case { const char* text; bool ok; const char* parts; const char* get; } cases[] = {
      {"1/570/12/05/34", true, "2005|1|1|570|12|12|34", "1/570/12/05/34"},
      {"1-570-12-05-34", true, "2005|1|1|570|12|12|34", "1/570/12/05/34"},
      {"1.570.12.2005.34", true, "2005|1|1|570|12|12|34", "1/570/12/05/34"},
      {"1,0570,0012,50,034", true, "1950|1|1|570|12|12|34", "1/570/12/50/34"},
      {"1 570 12 05 34", true, "2005|1|1|570|12|12|34", "1/570/12/05/34"},
      {"1/000/12/05/34", true, "2005|1|1|0|12|12|34", ""},  // maker of zeros: empty, no key
      {"123/570/12/05/34", false, "|0|0|0|0|0|0", ""},      // kind of three digits clears all
      {"1/5A0/12/05/34", false, "|0|0|0|0|0|0", ""},
      {"1/570/12/2005", false, "start", ""},                // four parts at every separator
      {"1/570/12/05/34/9", false, "start", ""},
  };
  for (const auto& c : cases) {
    c_Ma m;
    ASSERT_TRUE(m.Set("3/100/200/99/300"));
    const std::string before = Parts(m);
    EXPECT_EQ(c.ok, m.Set(c.text)) << c.text;
    EXPECT_EQ(std::string(c.parts) == "start" ? before : c.parts, Parts(m)) << c.text;
    if (c.ok) {
      EXPECT_EQ(c.get, m.Get()) << c.text;
    }
  }
  c_Ma m;
  EXPECT_TRUE(m.Set(""));
  EXPECT_EQ("", m.Get());
  struct Year { const char* text; std::string stored; } years[] = {
      {"05", "2005"}, {"50", "1950"}, {"ab", thisYear}, {"1999", "1999"}, {"5", "5"}, {"123", "123"}};
  for (const auto& y : years) {
    m.SetBj(y.text);
    EXPECT_EQ(y.stored, m.GetBj(false)) << y.text;
  }
}

TEST(SelectionKey, SettersClearWhatDependsOnThem) {
  c_Ma m;
  ASSERT_TRUE(m.Set("1/570/12/05/34"));
  m.SetHst("570");
  EXPECT_EQ("1/570/12/05/34", m.Get());
  m.SetHst("571");
  EXPECT_EQ("2005|1|1|571|0|0|0", Parts(m));
  ASSERT_TRUE(m.Set("1/570/12/05/34"));
  m.SetHtAll("13");
  EXPECT_EQ("2005|1|1|570|13|13|0", Parts(m));
  m.SetFzaAll("2");
  EXPECT_EQ("2005|2|2|0|0|0|0", Parts(m));

  c_Ma a, b;
  ASSERT_TRUE(a.Set("1/570/12/05/34"));
  ASSERT_TRUE(b.Set("1/570/12/05/34"));
  a.SetWeight(3);
  b.SetWeight(5);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(-1, __compareMaWeight(a, b));
  a = b;
  EXPECT_EQ(3, a.GetWeight());
  EXPECT_EQ("msut:  1 570   12 34 wght:  3", a.GetMsutText());
}

TEST(TypeApprovalKey, TextForms) {
  struct Case { const char* text; RC rc; bool active; bool valid; const char* keyText; } cases[] = {
      {"123/AB", RC_OK, true, true, "0123/0AB"},
      {" 123 / ab ", RC_OK, true, true, "0123/0AB"},
      {"01230AB", RC_OK, true, true, "0123/0AB"},
      {"0123-0AB", RC_OK, true, true, "0123/0AB"},
      {"123,AB", RC_OK, true, true, "0123/0AB"},
      {"0123AB", RC_CANCEL, true, false, ""},     // six characters without separator
      {"0/AB", RC_CANCEL, true, false, ""},       // maker of zeros is incomplete
      {"123/000", RC_CANCEL, true, false, ""},
      {"12345/AB", RC_CANCEL, true, false, ""},   // maker too long
      {"1/2/3", RC_CANCEL, true, false, ""},      // no separator splits in two
      {"", RC_OK, false, false, ""},
      {"   ", RC_OK, false, false, ""},
  };
  for (const auto& c : cases) {
    c_Kba kba;
    EXPECT_EQ(c.rc, kba_SetKeyText(&kba, c.text, false)) << c.text;
    EXPECT_EQ(c.active && c.valid, kba.IsLeading()) << c.text;
    EXPECT_EQ(c.valid, kba.IsValid()) << c.text;
    EXPECT_EQ(c.keyText, kba_GetKeyText(kba)) << c.text;
  }
}

class CatalogueKeyTest : public CatalogueDbTest {
 protected:
  void SetUp() override {
    CatalogueDbTest::SetUp();
  }
};

TEST_F(CatalogueKeyTest, KeyInTheRegisterAndTypeIdentifier) {
  // A type key of zeros is no complete key: take the first complete one.
  const auto& types = demo_CatalogueDescription(CatSize::Small).subTypes;
  const t_CatSubType& type = *std::find_if(types.begin(), types.end(), [](const t_CatSubType& t) { return t.kbaType != "000"; });
  c_Kba kba;
  EXPECT_EQ(RC_OK, kba_SetKeyText(&kba, type.kbaMaker + "/" + type.kbaType, true));
  EXPECT_TRUE(kba.IsValid());
  EXPECT_EQ(RC_NOROW, kba_SetKeyText(&kba, "9999/ZZZ", true));
  EXPECT_FALSE(kba.IsValid());
  // A quote in the key stays a value of the statement.
  EXPECT_EQ(RC_NOROW, kba_SetKeyText(&kba, "9'9/Z'Z", true));

  c_Typisier byKeys(type.kind, type.make, type.mainType, type.subType);
  EXPECT_TRUE(byKeys.HasTypisier());
  EXPECT_EQ("KX" + type.kbaMaker + type.kbaType, byKeys.GetTypisier());
  EXPECT_EQ(RC_FAIL, byKeys.SetKeys(type.kind, type.make, type.mainType, type.subType));

  c_Typisier byText;
  EXPECT_EQ(RC_OK, byText.SetTypisier(byKeys.GetTypisier(), true, true));
  std::int16_t k[4];
  ASSERT_EQ(RC_OK, byText.Kx_GetKeys(&k[0], &k[1], &k[2], &k[3]));
  // Every sub-type with the same identifier shares the keys left.
  EXPECT_EQ(type.kind, k[0]);
  EXPECT_EQ(type.make, k[1]);
  EXPECT_EQ(RC_CANCEL, byText.SetTypisier(byKeys.GetTypisier(), true, true));
  c_Typisier none;
  EXPECT_EQ(RC_NOROW, none.SetTypisier("KX'NONE", true, true));
  EXPECT_FALSE(none.HasTypisier());
  EXPECT_EQ(RC_FAIL, none.Kx_GetKeys(&k[0], &k[1], &k[2], &k[3]));
}

}  // namespace
