#include "vehicle/ktsq.h"

#include "demo/cat_generator.h"
#include "demo/cat_vehicles.h"
#include "vin_fixture.h"

namespace {

class ReleasedListTest : public CatalogueDbTest {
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
};

TEST_F(ReleasedListTest, ListsMatchTheCatalogue) {
  std::deque<Ut_FZA_Struktur> kinds;
  ASSERT_EQ(RC_OK, sql_KVRRHHFA_Liste(&kinds));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRHHFA WHERE HHFA_KZ_FREI SUBRANGE(1) = 1"), kinds.size());
  for (std::size_t i = 1; i < kinds.size(); ++i) EXPECT_LT(kinds[i - 1].fza, kinds[i].fza);
  for (const Ut_FZA_Struktur& kind : kinds) {
    const std::string k = std::to_string(kind.fza);
    std::deque<Ut_HST_Struktur> makes;
    const RC rc = sql_KVRRHHHF_Liste(&makes, kind.fza);
    const std::size_t expected =
        Count("SELECT COUNT(*) FROM KVRRHHHF WHERE HHHF_FZA = " + k + " AND HHHF_KZ_FREI SUBRANGE(1) = 1");
    EXPECT_EQ(expected == 0 ? RC_NOROW : RC_OK, rc) << k;
    EXPECT_EQ(expected, makes.size()) << k;
    std::deque<t_ReleasedMainType> all;
    const RC allRc = sql_KVRRHTHT_Liste(&all, kind.fza, 0, false);
    const std::size_t mains = Count("SELECT COUNT(*) FROM KVRRHTHT WHERE HTHT_FZA = " + k);
    EXPECT_EQ(mains == 0 ? RC_NOROW : RC_OK, allRc) << k;
    EXPECT_EQ(mains, all.size()) << k;
    if (all.empty()) continue;
    // Release bit 20 marks the name once.
    EXPECT_EQ(0, std::strncmp(all.front().benn, "* ", 2)) << all.front().benn;
    EXPECT_NE(0, std::strncmp(all.front().benn, "* * ", 4));
    EXPECT_EQ(1, all.front().bit11);
    std::deque<Ut_UT_Struktur> subs;
    ASSERT_EQ(RC_OK, sql_KVRRHTUT_Liste(&subs, kind.fza, all.front().hst, all.front().ht, false));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRHTUT WHERE HTUT_FZA = " + k + " AND HTUT_HST = " +
                    std::to_string(all.front().hst) + " AND HTUT_HT = " + std::to_string(all.front().ht)),
              subs.size());
  }
  std::deque<Ut_HST_Struktur> none;
  EXPECT_EQ(RC_NOROW, sql_KVRRHHHF_Liste(&none, 99));
  EXPECT_EQ(RC_PARAM, sql_KVRRHHHF_Liste(nullptr, 1));
}

}  // namespace
