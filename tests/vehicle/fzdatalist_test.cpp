// The type-level caches: the list template's select, current-row and
// reload rules on a small list of its own; the variant of a case and of a
// valuation key found through the chain on the generated catalogue, with
// the cases worked out from the catalogue's description.
#include "vehicle/fzdatalist.h"

#include <gtest/gtest.h>

#include <string>

#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "demo/cat_vehicles.h"
#include "tables/kvrrhtua.h"
#include "tables/kvrrhtuv.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "vehicle/fzmarestrict.h"
#include "vin_fixture.h"

namespace {

// A list whose load gives the rows set beforehand (and counts its loads).
class NumberList : public c_DataList<std::int16_t, Ut_UT_Struktur> {
 public:
  std::int16_t KeyOf(const Ut_UT_Struktur& row) const override { return row.ut; }
  void Load() override {
    ++loads;
    m_rows.clear();
    m_current = -1;
    for (std::int16_t n : source) m_rows.push_back(Ut_UT_Struktur{n, {}});
    if (m_rows.size() == 1) SelectAt(0);
  }
  std::vector<std::int16_t> source;
  int loads = 0;
};

TEST(DataList, SelectCurrentRowAndReload) {
  NumberList list;
  list.source = {5, 7, 9};
  ut_SetAutoRefresh(false);
  EXPECT_EQ(list.Select(7), nullptr);  // empty and no auto-load: null, key kept
  EXPECT_EQ(list.GetKey(), 7);
  EXPECT_EQ(list.loads, 0);
  ut_SetAutoRefresh(true);
  ASSERT_NE(list.Select(7), nullptr);
  EXPECT_EQ(list.loads, 1);
  EXPECT_EQ(list.Select(12), nullptr);  // not listed: the current row stays
  EXPECT_EQ(list.GetKey(), 12);
  ASSERT_TRUE(list.HasCurrentRow());
  list.SelectAt(3);  // past the end: nothing changes
  EXPECT_EQ(list.GetKey(), 12);
  list.SelectAt(2);
  EXPECT_EQ(list.GetCurrentRow()->ut, 9);
  list.source = {5, 7};  // 9 no longer comes back among several rows
  list.Reload();
  EXPECT_FALSE(list.HasCurrentRow());
  EXPECT_EQ(list.GetKey(), 9);
  list.source = {4};  // a single row becomes current
  list.Clear();
  list.Load();
  EXPECT_EQ(list.GetKey(), 4);
}

TEST(MARestriction, KeyText) {
  const struct {
    const char* text;
    int kind, maker, mainType, subType, stored, year;
  } cases[] = {
      {"12/345/67/5/89", 12, 345, 67, 89, 995, 2005},
      {"1/2/3/98/4", 1, 2, 3, 4, 1002, 1998},
      {"1/2/3/2003/4", 1, 2, 3, 4, 997, 2003},
      {"12/345", 12, 345, 0, 0, 1000, 2000},
  };
  for (const auto& c : cases) {
    c_MARestriction r;
    r.setMAKEY(c.text);
    EXPECT_EQ(r.GetFzaMa(), c.kind) << c.text;
    EXPECT_EQ(r.GetHst(), c.maker) << c.text;
    EXPECT_EQ(r.GetHtMa(), c.mainType) << c.text;
    EXPECT_EQ(r.GetUtRefTx(), c.subType) << c.text;
    EXPECT_EQ(r.GetBj(), c.stored) << c.text;
    EXPECT_EQ(r.GetYear(), c.year) << c.text;
  }
  c_MARestriction r;
  r.setMAKEY("1/7/10/5/20");
  EXPECT_EQ(r.getSQLForHHFA().sFrom, ",KVRRMDUV ");
  EXPECT_EQ(r.getSQLForHHFA().sWhere.find(" AND MDUV_FZA=HHFA_FZA  AND MDUV_FZA_MA=1 AND MDUV_HST=7"), 0u);
}

class VariantLookupTest : public CatalogueDbTest {
 protected:
  void SetUp() override {
    CatalogueDbTest::SetUp();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
  }
  void TearDown() override { gz_AZDelAZMemNode(tree_, 0); }

  static const t_CatSubType& SubTypeWithVariants(std::size_t count) {
    for (const t_CatSubType& sub : demo_CatalogueDescription(CatSize::Small).subTypes)
      if (sub.listed && sub.variants.size() == count) return sub;
    ADD_FAILURE() << "no sub type with " << count << " variants";
    return demo_CatalogueDescription(CatSize::Small).subTypes.front();
  }
  void CaseOf(const t_CatSubType& sub, const std::vector<std::int32_t>& codes) {
    t_KVRRKAFH kafh;
    (void)sql_KVRRKAFH_Init(&kafh);
    kafh.KAFH_FZA = sub.kind;
    kafh.KAFH_HST = sub.make;
    kafh.KAFH_HT = sub.mainType;
    kafh.KAFH_UT = sub.subType;
    gz_AZDelList(tree_, GZ_KVRRKAFH, 0);
    ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAFH, &kafh), nullptr);
    gz_AZDelList(tree_, GZ_KVRRKAAV, 0);
    for (std::int32_t code : codes) {
      t_KVRRKAAV row;
      (void)sql_KVRRKAAV_Init(&row);
      row.KAAV_AV = code;
      row.KAAV_LNR_O_AV = static_cast<std::int16_t>(code % 1000);
      ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKAAV, &row), nullptr);
    }
  }
  static std::string Key(const t_CatSubType& sub, int year) {
    return std::to_string(sub.kind) + "/" + std::to_string(sub.make) + "/" + std::to_string(sub.mainType) + "/" +
           std::to_string(year) + "/" + std::to_string(sub.subType);
  }
  t_NdKVRRKAKT* tree_ = nullptr;
};

// The catalogue's variants of a sub type carry the same engine and gearbox;
// the test gives the second variant one more code of its own.
TEST_F(VariantLookupTest, TheVariantOfACaseByItsTypeAndEquipment) {
  const t_CatSubType& two = SubTypeWithVariants(2);
  const std::int32_t own = two.gearboxCode;
  {
    std::int32_t ta = -1;
    ASSERT_EQ(sql_UseDb(m_db), RC_OK);
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    const std::string del = "WHERE HTUA_FZA=" + std::to_string(two.kind) + " AND HTUA_HST=" + std::to_string(two.make) +
                            " AND HTUA_HT=" + std::to_string(two.mainType) + " AND HTUA_UT=" +
                            std::to_string(two.subType) + " AND HTUA_AV=" + std::to_string(own) +
                            " AND HTUA_UTV=" + std::to_string(two.variants[0].number);
    ASSERT_EQ(rc_NoRowIsOk(sql_KVRRHTUA_CDelete(m_db, del.c_str())), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  const struct {
    const char* name;
    std::vector<std::int32_t> codes;
    RC rc;
    std::int16_t variant;
  } cases[] = {
      {"no equipment: two variants", {}, RC_NOROW, 0},
      {"the engine both carry", {two.engineCode}, RC_NOROW, 0},
      {"the second variant's own code", {two.engineCode, own}, RC_OK, two.variants[1].number},
      {"a code no variant carries", {own, 987654}, RC_NOROW, 0},
  };
  for (const auto& c : cases) {
    CaseOf(two, c.codes);
    t_KVRRHTUV row;
    EXPECT_EQ(Kxg_FindHtuvOfAz(tree_, &row), c.rc) << c.name;
    if (c.rc == RC_OK) {
      EXPECT_EQ(row.HTUV_UTV, c.variant) << c.name;
      EXPECT_EQ(row.HTUV_UT, two.subType) << c.name;
    }
  }
  t_KVRRHTUV row;
  EXPECT_EQ(Kxg_FindHtuvOfAz(nullptr, &row), RC_PARAM);
}

// Every build year of a sub type with a facelift, and the year before:
// the key finds the variant when exactly one variant covers the year.
TEST_F(VariantLookupTest, TheVariantOfAValuationKey) {
  const t_CatSubType& two = SubTypeWithVariants(2);
  int found = 0;
  for (int year = two.firstYear - 1; year <= two.lastYear; ++year) {
    if (year == two.hiddenYear) continue;
    std::vector<std::int16_t> covering;
    for (const t_CatVariant& v : two.variants)
      if (year >= v.firstYear && year <= v.lastYear) covering.push_back(v.number);
    t_KVRRHTUV row;
    const std::string key = Key(two, year);
    if (covering.size() == 1) {
      ASSERT_EQ(Kxg_FindHtuvOfKey(key.c_str(), &row), RC_OK) << key;
      EXPECT_EQ(row.HTUV_UTV, covering.front()) << key;
      ++found;
    } else {
      EXPECT_EQ(Kxg_FindHtuvOfKey(key.c_str(), &row), RC_NOROW) << key;
    }
  }
  EXPECT_GE(found, 2);
  t_KVRRHTUV row;
  EXPECT_EQ(Kxg_FindHtuvOfKey(nullptr, &row), RC_PARAM);
}

}  // namespace
