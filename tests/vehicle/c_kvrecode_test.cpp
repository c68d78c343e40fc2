#include "vehicle/c_kvrecode.h"

#include "demo/cat_generator.h"
#include "demo/cat_vehicles.h"
#include "vin_fixture.h"

namespace {

TEST(ECodeObject, PartsAndTexts) {
  c_KVRECode e;
  e.SetECode("015700120340001");
  EXPECT_EQ("570", e.GetHst());
  e.SetUtv("7");
  EXPECT_EQ("015700120340007", e.GetECode());
  EXPECT_EQ("", e.GetReferenceECode());  // not leading
  e.SetValid(true);
  e.SetLeading(true);
  EXPECT_TRUE(e.HasLed());
  e.SetUtv("8");
  EXPECT_EQ("0008", e.GetUtv());
  EXPECT_EQ("015700120340008", e.GetReferenceECode());
  for (const char* text : {"0", ""}) {
    e.SetHst(text);
    EXPECT_EQ("", e.GetHst()) << text;
  }
  EXPECT_FALSE(e.HasTypeKey());
  EXPECT_EQ("    ", c_KVRECode::FormatECode(""));
  EXPECT_EQ("01 570 012 034 0001", c_KVRECode::FormatECode("015700120340001"));
  c_KVRECode empty;
  EXPECT_EQ("-", empty.GetECodeText());
  EXPECT_EQ("015700120340001", c_KVRECode::MakeECodeText(1, 570, 12, 34, 1));

  c_KVRECode source;
  source.SetECode("015700120340001");
  source.SetValid(true);
  source.SetLeading(true);
  c_KVRECode copy;
  copy.SetContainerKey("DE777");
  copy = source;
  EXPECT_FALSE(copy.IsLeading());
  EXPECT_TRUE(copy.IsValid());
  EXPECT_EQ("015700120340001", copy.GetECode());
  EXPECT_EQ("DE777", copy.GetContainerKey());

  struct Prefix { const char* country; const char* prefix; } prefixes[] = {
      {"CH ", "CH"}, {"F  ", "FR"}, {"A  ", "AT"}, {"SK ", "SK"}, {"D  ", "DE"}, {"NL ", "DE"}};
  for (const auto& p : prefixes) EXPECT_EQ(p.prefix, c_KVRECode::GetIsoCountryPrefix(p.country)) << p.country;
}

class ECodeCatalogueTest : public CatalogueDbTest {
 protected:
  void SetUp() override {
    CatalogueDbTest::SetUp();
  }
};

TEST_F(ECodeCatalogueTest, ValidateAgainstTheVariantMap) {
  const t_CatSubType& type = demo_CatalogueDescription(CatSize::Small).subTypes.front();
  const t_CatVariant& v = type.variants.front();
  const std::string period = std::to_string(demo_CatPeriod(v.firstYear, 6, 15));
  const std::string outside = std::to_string(demo_CatPeriod(v.lastYear + 30, 6, 15));
  struct Case { const char* name; std::string code; std::string container; std::string period; int rc; } cases[] = {
      {"valid", v.eCode, "DE001", period, RC_OK},
      {"no such variant", v.eCode.substr(0, 11) + "0099", "DE001", period, 11016},
      {"no such container", v.eCode, "DE002", period, 11009},
      {"container text stays a value", v.eCode, "DE'--", period, 11009},
      {"no such build year", v.eCode, "DE001", outside, 11017},
      {"no period", v.eCode, "DE001", "", RC_FAIL},
      {"no container", v.eCode, "", period, RC_FAIL},
      {"part not a number", v.eCode.substr(0, 2) + "1 1" + v.eCode.substr(5), "DE001", period, RC_FAIL},
      {"no variant", v.eCode.substr(0, 11), "DE001", period, RC_FAIL},
  };
  for (const auto& c : cases) {
    c_KVRECode e;
    e.SetECode(c.code);
    e.SetContainerKey(c.container);
    e.SetConstructionPeriod(c.period);
    EXPECT_EQ(c.rc, e.Validate()) << c.name;
  }
  EXPECT_EQ(RC_OK, c_KVRECode::HasContainerVariant(v.eCode, "DE001"));
  EXPECT_EQ(RC_NOROW, c_KVRECode::HasContainerVariant(v.eCode, "DE0'1"));
  EXPECT_EQ(RC_PARAM, c_KVRECode::HasContainerVariant("000000000000000", "DE001"));
  EXPECT_EQ(RC_PARAM, c_KVRECode::HasContainerVariant(v.eCode, "DE"));
  EXPECT_EQ("DE001", c_KVRECode::FindContainerKey(true, type.kind, type.mainType, type.subType, v.number, type.kind,
                                                  type.make, type.mainType, 3000 - v.firstYear, type.subType));
  EXPECT_EQ("", c_KVRECode::FindContainerKey(true, type.kind, type.mainType, type.subType, v.number, type.kind,
                                             type.make, type.mainType, 3000 - (v.lastYear + 30), type.subType));
}

}  // namespace
