// The gross conversion of a case taken over with net prices: the case is
// locked from its load to its save, its prices become gross, and without a
// valuation nothing changes and no lock stays behind.
#include "mainwindow/kxhpt_brutto.h"

#include <gtest/gtest.h>

#include "casestore/gz_seams.h"
#include "casestore/gz_sql.h"
#include "demo/demo_cases.h"
#include "demo/demo_data.h"
#include "tests/mainwindow/mw_gui.h"

namespace {

class GrossConversion : public kxt_MwGuiTest {
 protected:
  void SetUp() override {
    kxt_MwGuiTest::SetUp();
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_FillCustomer(db_), RC_OK);
    ASSERT_EQ(demo_FillCases(db_, 2), RC_OK);
    ASSERT_EQ(sqlc_ExecImmediate("UPDATE KVRRKAIB SET KAIB_KZ_WF_INI = 'M', KAIB_STATUS_KX = 2 WHERE KAIB_AZ = 'D0000001'"), 0);
    ASSERT_EQ(sqlc_ExecImmediate("UPDATE KVRRKAFZ SET KAFZ_MWST_SATZ = 19 WHERE KAFZ_AZ = 'D0000001'"), 0);
    ASSERT_EQ(sqlc_ExecImmediate("UPDATE KVRRKAVE SET KAVE_EK = 1000, KAVE_VK = 2000, KAVE_AUSZEICH = 2100, "
                                 "KAVE_VK_MIN = NULL WHERE KAVE_AZ = 'D0000001'"),
              0);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    cv2_nCurrentUser = kDemoUsers[0].userNo;
    cv2_lCurrentTicket = 77;
    gz_Calls calls{};
    calls.ownMasterNumber = [] { return "1000001"; };
    calls.sysLog = [](std::int16_t, const char*, const std::string&) { return RC_OK; };
    calls.businesses = []() -> std::int16_t { return 1; };
    calls.branchExchangeActive = [](std::int16_t) -> std::int16_t { return 0; };
    gz_Wire(calls);
    other_ = kxt_Connect(location_);
    ASSERT_GE(other_, 0);
    (void)sql_UseDb(db_);
  }
  void TearDown() override {
    kxhpt_WireBatchBewertung(nullptr);
    gz_Wire(gz_Calls{});
    (void)sql_Close(other_);
    kxt_MwGuiTest::TearDown();
  }
  static inline std::int32_t other_ = -1;
  static inline RC lockSeenByOther = RC_OK;
  static inline std::int16_t holder = -2;
};

TEST_F(GrossConversion, LockedFromLoadToSave) {
  kxhpt_WireBatchBewertung([](Window*, const std::string& az, t_NdKVRRKAKT* tree, std::int16_t, std::int32_t) -> RC {
    EXPECT_EQ(az, "D0000001");
    EXPECT_NE(tree, nullptr);
    // Meanwhile another workstation finds the case locked.
    holder = sql_AZGetLock(other_, "D0000001", nullptr, 0);
    lockSeenByOther = sql_AZLock(other_, 3, 99, "D0000001");
    (void)sql_UseDb(cv2_lDbIdDisk);
    return RC_OK;
  });
  ASSERT_EQ(kxhpt_BruttoUmstellungAz(nullptr, "D0000001"), RC_OK);
  EXPECT_EQ(holder, 77);
  EXPECT_EQ(lockSeenByOther, 123);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKAVE WHERE KAVE_AZ = 'D0000001' AND KAVE_EK = 1190 AND KAVE_VK = 2380 "
                  "AND KAVE_AUSZEICH = 2499 AND KAVE_VK_MIN IS NULL"),
            1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKAIB WHERE KAIB_AZ = 'D0000001' AND KAIB_KZ_WF_INI = 'J'"), 1);
  EXPECT_EQ(sql_AZGetLock(db_, "D0000001", nullptr, 0), -1);
  // A converted case, and one never marked, are left alone.
  holder = -2;
  ASSERT_EQ(kxhpt_BruttoUmstellungAz(nullptr, "D0000001"), RC_OK);
  ASSERT_EQ(kxhpt_BruttoUmstellungAz(nullptr, "D0000002"), RC_OK);
  EXPECT_EQ(holder, -2);
}

TEST_F(GrossConversion, WithoutValuationNothingChanges) {
  EXPECT_EQ(kxhpt_BruttoUmstellungAz(nullptr, "D0000001"), RC_NOTWIRED);
  // A valuation that fails leaves the case as it was, and unlocked.
  kxhpt_WireBatchBewertung([](Window*, const std::string&, t_NdKVRRKAKT*, std::int16_t, std::int32_t) -> RC { return RC_FAIL; });
  EXPECT_EQ(kxhpt_BruttoUmstellungAz(nullptr, "D0000001"), RC_FAIL);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKAVE WHERE KAVE_AZ = 'D0000001' AND KAVE_EK = 1000"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM KVRRKAIB WHERE KAIB_AZ = 'D0000001' AND KAIB_KZ_WF_INI = 'M'"), 1);
  EXPECT_EQ(sql_AZGetLock(db_, "D0000001", nullptr, 0), -1);
}

}  // namespace
