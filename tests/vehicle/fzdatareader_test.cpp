#include "vehicle/fzdatareader.h"

#include <algorithm>

#include "demo/cat_generator.h"
#include "demo/cat_vehicles.h"
#include "vin_fixture.h"

namespace {

TEST(Restrictions, FragmentsAndList) {
  c_RestrictionList list;
  ASSERT_EQ(1u, list.Items().size());
  c_KVRECodeRestriction* ecode = list.Get<c_KVRECodeRestriction>();
  EXPECT_EQ(ecode, list.Get<c_KVRECodeRestriction>());
  EXPECT_EQ(2u, list.Items().size());
  const auto makers = [](const c_BaseRestriction& r) { return r.getSQLForHHHF(3); };
  EXPECT_EQ(" AND HHHF_FZA= 3 ", list.Collect(makers).sWhere);  // inactive: nothing
  ecode->SetActive(true);
  EXPECT_EQ(" AND HHHF_FZA= 3  AND HHHF_KZ_FREI subrange(18) = 1 ", list.Collect(makers).sWhere);
  const c_SQLFragment ut = list.Collect([](const c_BaseRestriction& r) { return r.getSQLForHTUT(1, 10, 20); });
  EXPECT_EQ(0u, ut.sWhere.find(" HTUT_FZA=1 AND HTUT_HST=10 AND HTUT_HT=20 "));
  EXPECT_EQ("HTUT_SORT DESC, HTUT_BENN DESC", ut.sOrderBy);
  EXPECT_EQ("", ecode->getSQLForMDUV(1, 2, 3, 4, 5).sWhere);

  c_KBARestriction kba;
  kba.setKBA("71'1", "0AB");
  EXPECT_NE(std::string::npos, kba.getKBAWhere().find("MDKB_KBA_HST_SC='71''1' AND MDKB_KBA_TYP_SC='0AB' "));
  EXPECT_EQ(std::string::npos, kba.getKBAWhere().find("MDKB_BJ="));
  kba.setBauzeit(4234);  // March 2005
  EXPECT_NE(std::string::npos, kba.getKBAWhere().find(" AND MDKB_BJ=995"));
  EXPECT_EQ("010100200300004", ut_KVRECodeText(1, 10, 20, 30, 4));
  EXPECT_EQ("(HTUV_KZ_FREI SUBRANGE(2) = 1)", ut_SQLBitTest("HTUV_KZ_FREI", 2));
}

class DataReaderTest : public CatalogueDbTest {
 protected:
  void SetUp() override {
    CatalogueDbTest::SetUp();
  }
  std::size_t Count(const std::string& query) {
    std::int32_t cell = -1, value = -1;
    const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
    EXPECT_EQ(0, sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, 1, &out)) << query;
    return static_cast<std::size_t>(value);
  }
  template <typename List, typename Key>
  static bool Ascending(const List& list, Key key) {
    for (std::size_t i = 1; i < list.size(); ++i)
      if (key(list[i - 1]) > key(list[i])) return false;
    return true;
  }
};

// Every level of every kind, walked down the first entries, lists exactly
// the rows a plain count of the catalogue finds; with and without the
// E-code restriction.
TEST_F(DataReaderTest, IdentificationWalkMatchesTheCatalogue) {
  for (const bool ecode : {false, true}) {
    c_DataReader reader;
    if (ecode) reader.ResetRestrictions();
    const std::string rel = ecode ? " AND HHFA_KZ_FREI SUBRANGE(18) = 1" : "";
    std::deque<Ut_FZA_Struktur> kinds;
    ASSERT_EQ(RC_OK, reader.local_sql_KVRRHHFA_Liste(&kinds));
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT HHFA_FZA) FROM KVRRHHFA WHERE HHFA_KZ_FZA_TYP = 'S'" + rel), kinds.size());
    EXPECT_TRUE(Ascending(kinds, [](const Ut_FZA_Struktur& r) { return r.fza; }));
    for (const Ut_FZA_Struktur& kind : kinds) {
      const std::string k = std::to_string(kind.fza);
      std::deque<Ut_HST_Struktur> makers;
      ASSERT_EQ(RC_OK, reader.local_sql_KVRRHHHF_Liste(&makers, static_cast<std::int8_t>(kind.fza))) << k;
      EXPECT_EQ(Count("SELECT COUNT(DISTINCT HHST_HST) FROM KVRRHHST, KVRRHHHF WHERE HHHF_HST = HHST_HST AND "
                      "HHHF_FZA = " + k),
                makers.size())
          << k;
      const Ut_HST_Struktur& maker = makers.front();
      const std::string m = std::to_string(maker.hst);
      std::deque<Ut_HT_Struktur> mains;
      ASSERT_EQ(RC_OK, reader.local_sql_KVRRHTHT_Liste(&mains, static_cast<std::int8_t>(kind.fza), maker.hst));
      EXPECT_EQ(Count("SELECT COUNT(DISTINCT HTHT_HT) FROM KVRRHTHT WHERE HTHT_FZA = " + k + " AND HTHT_HST = " + m),
                mains.size());
      const std::string h = std::to_string(mains.front().ht);
      std::deque<Ut_UT_Struktur> subs;
      ASSERT_EQ(RC_OK, reader.local_sql_KVRRHTUT_Liste(&subs, static_cast<std::int8_t>(kind.fza), maker.hst,
                                                       mains.front().ht));
      EXPECT_EQ(Count("SELECT COUNT(DISTINCT HTUT_UT) FROM KVRRHTUT WHERE HTUT_FZA = " + k + " AND HTUT_HST = " + m +
                      " AND HTUT_HT = " + h),
                subs.size());
      std::deque<Ut_UTV_Struktur> variants;
      ASSERT_EQ(RC_OK, reader.sql_KVRRHTUV_Liste(&variants, static_cast<std::int8_t>(kind.fza), maker.hst,
                                                 mains.front().ht, subs.front().ut, true));
      EXPECT_EQ(Count("SELECT COUNT(DISTINCT HTUV_UTV) FROM KVRRHTUV WHERE HTUV_FZA = " + k + " AND HTUV_HST = " + m +
                      " AND HTUV_HT = " + h + " AND HTUV_UT = " + std::to_string(subs.front().ut)),
                variants.size());
      EXPECT_TRUE(Ascending(variants, [](const Ut_UTV_Struktur& r) { return r.utv; }));
    }
  }
}

TEST_F(DataReaderTest, NothingFoundAndFailures) {
  c_DataReader reader;
  std::deque<Ut_HST_Struktur> makers;
  EXPECT_EQ(RC_NOROW, reader.local_sql_KVRRHHHF_Liste(&makers, 99));
  EXPECT_TRUE(makers.empty());
  // A remote caller's reader keeps its restrictions to itself.
  c_DataReader* shared = c_DataReader::getInstance();
  reader.ResetRestrictions();
  EXPECT_EQ(1u, shared->Restrictions().Items().size());
  c_DataReader::freeInstance();
}

}  // namespace

namespace {

TEST_F(DataReaderTest, TypeApprovalKeyLeadsToTheVariants) {
  const auto& types = demo_CatalogueDescription(CatSize::Small).subTypes;
  const t_CatSubType& type =
      *std::find_if(types.begin(), types.end(), [](const t_CatSubType& t) { return t.kbaType != "000"; });
  c_DataReader reader;
  std::deque<Ut_KBA_KVRECODE_Struktur> hits;
  ASSERT_EQ(RC_OK, reader.sql_KVRRMDKB_Liste(&hits, type.kbaMaker.c_str(), type.kbaType.c_str(), 0, true));
  std::vector<std::string> codes, expected;
  for (const auto& h : hits) {
    codes.push_back(h.eCode);
    EXPECT_EQ(reader.getIsoCountry() + "001", h.container);
  }
  for (const t_CatVariant& v : type.variants) expected.push_back(v.eCode);
  EXPECT_EQ(expected, codes);  // in the statement's order
  // One build year: the variant of that year only.
  std::deque<Ut_KBA_KVRECODE_Struktur> first;
  const t_CatVariant& v = type.variants.front();
  ASSERT_EQ(RC_OK, reader.sql_KVRRMDKB_Liste(&first, type.kbaMaker.c_str(), type.kbaType.c_str(),
                                             demo_CatPeriod(v.firstYear, 3, 1), true));
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(v.eCode, first.front().eCode);
  std::deque<Ut_KBA_KVRECODE_Struktur> none;
  EXPECT_EQ(RC_NOROW, reader.sql_KVRRMDKB_Liste(&none, "99'9", "ZZZ", 0, true));
}

}  // namespace

namespace {

TEST_F(DataReaderTest, ValuationAndContainerKeysOfAVariant) {
  const t_CatSubType& type = demo_CatalogueDescription(CatSize::Small).subTypes.front();
  const t_CatVariant& v = type.variants.front();
  const std::int16_t time = demo_CatPeriod(v.firstYear, 6, 15);
  c_DataReader reader;
  c_KeyMa key;
  ASSERT_EQ(RC_OK, reader.sql_getMAKey(&key, type.kind, type.make, type.mainType, type.subType, v.number,
                                       reader.getIsoCountry() + "001", time));
  EXPECT_EQ(type.make, key.hst);
  EXPECT_EQ(type.subType, key.utRefTx);
  EXPECT_EQ(3000 - v.firstYear, key.bj);
  c_KeyMa untouched;
  EXPECT_EQ(RC_NOROW, reader.sql_getMAKey(&untouched, type.kind, type.make, type.mainType, type.subType, v.number,
                                          "DE'99", time));
  EXPECT_EQ(0, untouched.hst);

  std::string container = "x";
  ASSERT_EQ(RC_OK, reader.sql_getConKey(&container, type.kind, type.make, type.mainType, type.subType, v.number, time,
                                        type.kind, type.mainType, type.subType, true));
  EXPECT_EQ(reader.getIsoCountry() + "001", container);
  EXPECT_EQ(RC_FAIL, reader.sql_getConKey(&container, type.kind, type.make, type.mainType, type.subType, 0, time,
                                          type.kind, type.mainType, type.subType, true));
  EXPECT_EQ("", container);
}

}  // namespace
