// The emission key of a case: its text forms, where it is read from, and
// the entries offered at the first registration.
#include "vehicle/c_schadstoff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utc_string.h"
#include "casestore/gz_alloc.h"
#include "tables/kvrrkafh.h"
#include "tests/casestore/kxg_testdb.h"
#include "users/cv2_user.h"

namespace {

TEST(EmissionKeyTest, TextFormsRoundTrip) {
  struct Case {
    std::int32_t key;
    const char* text;
    std::int32_t readBack;
  };
  for (const Case& c : std::vector<Case>{{12, "12", 12},
                                         {0, "0", 0},
                                         {-371, "AB", -371},
                                         {-10, "0A", -10},
                                         {-37, "11", 11},  // two digits read as a number
                                         {-1296, "_0100", -1296},
                                         {-46656, "_01000", -46656}}) {
    EXPECT_EQ(c_SchadStoff::KeyText(c.key).Std(), c.text) << c.key;
    EXPECT_EQ(c_SchadStoff::KeyOfText(String(c.text)), c.readBack) << c.text;
  }
  struct Read {
    const char* text;
    std::int32_t key;
  };
  for (const Read& r : std::vector<Read>{{"_5", -185}, {"_A", -360}, {"_0", 0}, {"ab", -371}, {"", -1},
                                         {"_!", -1}, {"ZZZZZZZ", -1}, {"!X", -1}})
    EXPECT_EQ(c_SchadStoff::KeyOfText(String(r.text)), r.key) << r.text;
}

class EmissionCaseTest : public KxgDbTest {
 protected:
  void SetUp() override {
    KxgDbTest::SetUp();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    KxgDbTest::TearDown();
  }
  t_KVRRKAFH* Kafh() { return gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]); }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(EmissionCaseTest, KeyFromTheChosenTextElseTheDocuments) {
  bv_SetText(Kafh()->KAFH_BAUART, "AB");
  Kafh()->KAFH_BAUART_ind = 0;
  c_SchadStoff key(tree_);
  EXPECT_EQ(key.GetKey(), -371);
  key.SetKey(-1296);
  key.WriteKey();
  EXPECT_STREQ(Kafh()->KAFH_AA_FH_ALT, "_0100");
  EXPECT_EQ(Kafh()->KAFH_AA_FH_ALT_ind, 0);
  key.DetermineKey();
  EXPECT_EQ(key.GetKey(), -1296);
  // "No key" is written NULL and reads back as no key, not as key 0: the
  // documents' code counts again.
  key.SetKey(c_SchadStoff::NO_KEY);
  key.WriteKey();
  EXPECT_STREQ(Kafh()->KAFH_AA_FH_ALT, "_0");
  EXPECT_EQ(Kafh()->KAFH_AA_FH_ALT_ind, -1);
  key.DetermineKey();
  EXPECT_EQ(key.GetKey(), -371);
}

TEST_F(EmissionCaseTest, EntriesValidAtTheFirstRegistration) {
  // Key 1 valid 2000-2004, key 2 from 2005 on, key 3 from 2005 under the
  // same name as key 2, key 4 of another kind.
  Exec("INSERT INTO KVRRXSKS (XSKS_FZA_MA, XSKS_STEU_EINT, XSKS_DATUM_AB, XSKS_KZ_SMOG, XSKS_BENN, XSKS_DATUM_BIS) "
       "VALUES (1, 1, DATETIME[YY:DD](2000-01-01), 'N', 'Euro 3', DATETIME[YY:DD](2004-12-31))");
  Exec("INSERT INTO KVRRXSKS (XSKS_FZA_MA, XSKS_STEU_EINT, XSKS_DATUM_AB, XSKS_KZ_SMOG, XSKS_BENN) "
       "VALUES (1, 2, DATETIME[YY:DD](2005-01-01), 'N', 'Euro 4')");
  Exec("INSERT INTO KVRRXSKS (XSKS_FZA_MA, XSKS_STEU_EINT, XSKS_DATUM_AB, XSKS_KZ_SMOG, XSKS_BENN) "
       "VALUES (1, 3, DATETIME[YY:DD](2005-01-01), 'N', 'Euro 4')");
  Exec("INSERT INTO KVRRXSKS (XSKS_FZA_MA, XSKS_STEU_EINT, XSKS_DATUM_AB, XSKS_KZ_SMOG, XSKS_BENN) "
       "VALUES (2, 4, DATETIME[YY:DD](2005-01-01), 'N', 'Euro 5')");
  c_SchadStoff key(tree_);
  ASSERT_EQ(key.SetKind(1), RC_OK);
  EXPECT_EQ(key.GetList().size(), 3u);
  auto texts = [&key]() {
    std::string joined;
    for (const String& t : key.OfferedTexts()) joined += t.Std() + "|";
    return joined;
  };
  const std::string none = utc_String(4400, 50).Std();
  // No first registration: only the case's own key.
  bv_SetText(Kafh()->KAFH_AA_FH_ALT, "1");
  Kafh()->KAFH_AA_FH_ALT_ind = 0;
  EXPECT_EQ(texts(), none + "|Euro 3|");
  sqlt_DtInit(Kafh()->KAFH_ERSTZUL, DT_RANGE_YYDD);
  sqlt_DtSet(Kafh()->KAFH_ERSTZUL, DT_YY, 2006);
  Kafh()->KAFH_ERSTZUL_ind = 0;
  EXPECT_EQ(texts(), none + "|Euro 3|Euro 4|");  // equal names once
}

}  // namespace
