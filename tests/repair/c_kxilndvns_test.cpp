// The position catalogue of a vehicle type from the made-up repair tree:
// what the type's logic offers, in key order, with the package whose
// positions it holds.
#include "repair/c_kxilndvns.h"

#include "tests/repair/repair_fixture.h"

namespace {

using PositionCatalogue = RepairDb;

TEST_F(PositionCatalogue, ListsThePositionsOfTheTypesLogicInKeyOrder) {
  c_kxilnDVNs_Liste list(kDemoRepairKind, types_[0].make, types_[0].mainType, 1, 0);
  ASSERT_EQ(list.Load(db_), RC_OK);
  std::string seen;
  for (const Ut_DVN_Struktur& e : list.Entries())
    seen += std::to_string(e.dvn) + e.rc + "/" + std::to_string(e.groupSort) + " ";
  // Group "Beleuchtung" sorts first; every position once per repair code;
  // position sort numbers compare as left-aligned text, so the package's 140
  // comes between 10 and 20.
  EXPECT_EQ(seen,
            "20100E/1 20200E/1 10100E/2 10150E/2 10150L/2 10210E/2 10310E/2 -10E/2 10100I/2 10100L/2 10200E/2 10200I/2 "
            "10200L/2 10300E/2 10300I/2 10300L/2 30100E/3 40100E/4 40110E/4 ");
  EXPECT_EQ(list.Codes(), "EIL");
  ASSERT_EQ(list.Included(kDemoPackage, 'E').size(), 2u);
  EXPECT_EQ(list.Included(kDemoPackage, 'E')[1]->dvn, kDemoPackageParts[1]);
  EXPECT_TRUE(list.Included(10100, 'E').empty());
  // A sub type whose bit no logic row has gets no position.
  c_kxilnDVNs_Liste none(kDemoRepairKind, types_[0].make, types_[0].mainType, 300, 0);
  ASSERT_EQ(none.Load(db_), RC_OK);
  EXPECT_TRUE(none.Entries().empty());
}

TEST(PositionKeys, KeysKeepTheirColumnsBothWays) {
  Ut_DVN_Struktur e;
  e.groupSort = 2;
  e.posSort = 120;
  e.mainGroup = 1;
  e.dvn = 10100;
  e.rc = 'L';
  const std::string key = c_kxilnDVNs_Liste::MakeKey(e);
  EXPECT_EQ(key, "2 120   1 10100 L");
  Ut_DVN_Struktur back;
  ASSERT_TRUE(c_kxilnDVNs_Liste::ParseKey(key, &back));
  EXPECT_EQ(back.groupSort, 2);
  EXPECT_EQ(back.posSort, 120);
  EXPECT_EQ(back.mainGroup, 1);
  EXPECT_EQ(back.dvn, 10100);
  EXPECT_EQ(back.rc, 'L');
  e.dvn = -10;
  ASSERT_TRUE(c_kxilnDVNs_Liste::ParseKey(c_kxilnDVNs_Liste::MakeKey(e), &back));
  EXPECT_EQ(back.dvn, -10);
  EXPECT_FALSE(c_kxilnDVNs_Liste::ParseKey("kurz", &back));
}

}  // namespace
