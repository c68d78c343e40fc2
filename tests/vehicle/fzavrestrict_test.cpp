#include "vehicle/fzavrestrict.h"

#include <algorithm>

#include "demo/cat_generator.h"
#include "demo/cat_vehicles.h"
#include "tables/kvrrhhav.h"
#include "tables/kvrrhtua.h"
#include "vehicle/fzdatareader.h"
#include "vin_fixture.h"

namespace {

// A sub-type with two variants whose equipment the test sets: variant 1
// carries codes A and B, variant 2 carries B, C and D (D of group 10).
class AVRestrictionTest : public VinDbTest {
 protected:
  static constexpr std::int32_t A = 900001, B = 900002, C = 900003, D = 900010, Nobody = 900099;

  void SetUp() override {
    VinDbTest::SetUp();
    const auto& types = demo_CatalogueDescription(CatSize::Small).subTypes;
    m_type = &*std::find_if(types.begin(), types.end(), [](const t_CatSubType& t) { return t.variants.size() >= 2; });
    std::int32_t ta = -1;
    ASSERT_EQ(RC_OK, sql_UseDb(m_db));
    ASSERT_EQ(RC_OK, sql_TaStartLevel(&ta, 3));
    ASSERT_EQ(RC_OK, demo_GenerateCatalogue(m_db, CatSize::Small));
    for (const auto& [code, group] : {std::pair{A, 20}, {B, 20}, {C, 20}, {D, 10}, {Nobody, 20}}) {
      t_KVRRHHAV av;
      ASSERT_EQ(RC_OK, sql_KVRRHHAV_Init(&av));
      av.HHAV_FZA = m_type->kind;
      av.HHAV_HST = m_type->make;
      av.HHAV_AV = code;
      av.HHAV_AV_KLF = static_cast<std::int16_t>(group);
      av.HHAV_AV_KLF_ind = 0;
      ASSERT_EQ(RC_OK, sql_KVRRHHAV_Insert(m_db, &av)) << code;
    }
    for (const auto& [variant, code] : {std::pair{1, A}, {1, B}, {2, B}, {2, C}, {2, D}}) {
      t_KVRRHTUA ua;
      ASSERT_EQ(RC_OK, sql_KVRRHTUA_Init(&ua));
      ua.HTUA_FZA = m_type->kind;
      ua.HTUA_HST = m_type->make;
      ua.HTUA_HT = m_type->mainType;
      ua.HTUA_UT = m_type->subType;
      ua.HTUA_UTV = static_cast<std::int16_t>(variant);
      ua.HTUA_AV = code;
      ASSERT_EQ(RC_OK, sql_KVRRHTUA_Insert(m_db, &ua));
    }
    ASSERT_EQ(RC_OK, sql_TaCommit(ta, nullptr));
  }

  // The variants the reader lists with the equipment restriction active.
  std::vector<int> Variants(const std::vector<std::int32_t>& codes) {
    c_DataReader reader;
    reader.ResetRestrictions();
    c_AVRestriction* av = reader.Restrictions().Get<c_AVRestriction>();
    av->setAVList(codes);
    av->SetActive(true);
    std::deque<Ut_UTV_Struktur> list;
    const RC rc = reader.sql_KVRRHTUV_Liste(&list, m_type->kind, m_type->make, m_type->mainType, m_type->subType, true);
    EXPECT_TRUE(rc == RC_OK || rc == RC_NOROW) << rc;
    std::vector<int> out;
    for (const auto& r : list) out.push_back(r.utv);
    return out;
  }

  const t_CatSubType* m_type = nullptr;
};

TEST_F(AVRestrictionTest, VariantsCarryingTheEquipment) {
  struct Case { const char* name; std::vector<std::int32_t> codes; std::vector<int> variants; } cases[] = {
      {"no codes", {}, {1, 2}},
      {"only ignored values", {0, -5}, {1, 2}},
      {"carried by one", {A}, {1}},
      {"carried by both", {B}, {1, 2}},
      {"two codes, one variant has both", {B, C}, {2}},
      {"repeats dropped", {A, A, B}, {1}},
      {"group 10 excluded", {-10}, {1}},
      {"required and excluded", {B, -10}, {1}},
      // Codes that no variant carries together leave nothing, never everything.
      {"conflicting codes", {A, C}, {}},
      {"code no variant carries", {Nobody}, {}},
      {"carried code and one nobody carries", {B, Nobody}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.variants, Variants(c.codes)) << c.name;
}

TEST_F(AVRestrictionTest, ResolvedListAndFragments) {
  c_AVRestriction av;
  av.setAVList({B, -10, 0, B});
  EXPECT_EQ((std::vector<std::int32_t>{B, -10, 0}), av.AVList());
  std::vector<std::int32_t> resolved;
  ASSERT_TRUE(av.getResolvedAVList(&resolved, m_type->kind, m_type->make, m_type->mainType, m_type->subType, true));
  EXPECT_EQ((std::vector<std::int32_t>{B, -D}), resolved);
  EXPECT_EQ("AND HTUV_UTV in (1,2) AND NOT HTUV_UTV in (2)",
            av.getSQLForHTUV(m_type->kind, m_type->make, m_type->mainType, m_type->subType).sWhere);
  c_AVRestriction none;
  EXPECT_EQ("", none.getSQLForHTUV(m_type->kind, m_type->make, m_type->mainType, m_type->subType).sWhere);
  EXPECT_EQ("", av.getSQLForHTUT(1, 2, 3).sWhere);
}

}  // namespace
