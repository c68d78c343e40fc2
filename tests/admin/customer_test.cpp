// The customer search over the keeper rows of all cases (both backends):
// criteria compared case-insensitively, typed "%" and "_" and quotes
// matching only themselves.
#include <gtest/gtest.h>

#include <string>

#include "tables/kvrrkaha.h"
#include "tests/casestore/gz_testdb.h"
#include "users/cv2_user.h"
#include "valuation/c_kunde.h"

namespace {

class CustomerTest : public CaseStoreTest {
 protected:
  void Keeper(const char* az, const char* kind, const char* name) {
    t_KVRRKAHA r;
    (void)sql_KVRRKAHA_Init(&r);
    bv_SetText(r.KAHA_AZ, az);
    bv_SetText(r.KAHA_ST, kind);
    bv_SetText(r.KAHA_NAME, name);
    r.KAHA_NAME_ind = 0;
    ASSERT_EQ(sql_KVRRKAHA_Insert(db_, &r), RC_OK) << sqlc_GetStatus()->message;
  }
  std::size_t Found(const char* name) {
    c_kxKunde search;
    c_Kunde criteria;
    criteria.name = name;
    search.SetKunde(criteria);
    EXPECT_EQ(search.SelectListe(), 0);
    return search.CountListe();
  }
};

TEST_F(CustomerTest, CriteriaAreDataNotPatterns) {
  Keeper("C1", "1", "Meier");
  Keeper("C2", "2", "MEIER");
  Keeper("C3", "1", "Meyer");
  Keeper("C4", "1", "100%");
  Keeper("C5", "1", "1000");
  Keeper("C6", "1", "O'Brien");
  Keeper("C7", "4", "Meier");  // not a keeper kind
  const struct {
    const char* criterion;
    std::size_t found;
  } cases[] = {{"meier", 2}, {"Mei_r", 0}, {"100%", 1}, {"10%", 0}, {"o'brien", 1}, {"", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.criterion);
    EXPECT_EQ(Found(c.criterion), c.found);
  }
  c_kxKunde search;
  c_Kunde criteria;
  criteria.name = "O'Brien";
  search.SetKunde(criteria);
  ASSERT_EQ(search.SelectListe(), 0);
  ASSERT_TRUE(search.SeekListe(0));
  EXPECT_EQ(search.GetKunde().az, "C6");
  EXPECT_EQ(search.GetKunde().geburt.GetDate(), 0u);  // NULL date of birth: no date
  EXPECT_FALSE(search.SeekListe(1));
  EXPECT_EQ(search.GetKunde().az, "C6");
}

}  // namespace
