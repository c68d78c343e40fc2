// The valuation registration of a case: when a valuation counts as new
// (a table over time, VIN, plate, first registration and vehicle), and the
// log entries and record rows it leaves (both backends).
#include "vehicle/c_bewertungsregistrierung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tests/casestore/gz_testdb.h"
#include "users/cv2_user.h"
#include "vehicle/c_az.h"
#include "vehicle/c_kabecontainer.h"

namespace {

class RegistrationTest : public CaseStoreTest {
 protected:
  void SetUp() override {
    CaseStoreTest::SetUp();
    identity_.kind = 1;
    identity_.make = 7;
    identity_.mainType = 10;
    identity_.buildYear = 20;
    identity_.subType = 3;
    identity_.eCodeText = String("01 007 010");
    identity_.firstRegistration = Date(15, 3, 2020);
  }
  // A saved case, opened again by a handle (mode 1) with a VIN and a plate.
  std::unique_ptr<c_Az> OpenCase(const char* az) {
    {
      c_Az fresh(nullptr, c_Az::MODE_NEW, String(), nullptr, 0);
      fresh.SetAzName(String(az));
      EXPECT_EQ(fresh.WriteDb(0), RC_OK);
    }
    auto handle = std::make_unique<c_Az>(nullptr, c_Az::MODE_OPEN, String(az), nullptr, 0);
    t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(handle->GetAz()->pHeads[GZ_KVRRKAFH]);
    bv_SetText(kafh->KAFH_FZ_IDENT, "WDB12345678901234");
    bv_SetText(kafh->KAFH_AMTL_KZ, "M-AB 1");
    kafh->KAFH_AMTL_KZ_ind = 0;
    return handle;
  }
  void Value(c_Az& handle, const t_RegIdentity& identity, const Date& day, std::uint32_t time,
             std::int16_t trigger = 0, std::int32_t remote = 0) {
    c_Bewertungsregistrierung registration(&handle, identity, 0, remote, trigger);
    registration.SetNow(day, Time(time));
    registration.Run();
  }
  int Entries(const char* az) {
    return Count(db_, std::string("SELECT count(*) FROM KVRRKVSL WHERE KVSL_ANW_ART = 16 AND KVSL_AZ = '") + az + "'");
  }
  t_RegIdentity identity_;
};

TEST_F(RegistrationTest, RegisteredOncePerDayForAnUnchangedVehicle) {
  std::unique_ptr<c_Az> handle = OpenCase("R1");
  const Date day(10, 6, 2026);
  struct Step {
    const char* id;
    Date day;
    std::uint32_t time;  // packed hh mm ss hh
    int makeDelta;
    const char* vin;     // null: unchanged
    std::int16_t trigger;
    int entries;         // log entries of the case afterwards
  };
  const std::vector<Step> steps = {
      {"first valuation: no record yet", day, 9000000, 0, nullptr, 0, 1},
      {"same hour", day, 9300000, 0, nullptr, 0, 1},
      {"next day 08:00 before 09:30", Date(11, 6, 2026), 8000000, 0, nullptr, 0, 1},
      {"one VIN correction absorbed", Date(11, 6, 2026), 8100000, 0, "WDB12345678909999", 0, 1},
      {"another make", Date(11, 6, 2026), 8200000, 1, nullptr, 0, 2},
      {"changed field never logs", Date(20, 6, 2026), 8200000, 0, nullptr, 1, 2},
      {"next day 10:00 after 08:20", Date(12, 6, 2026), 10000000, 1, nullptr, 0, 3},
  };
  for (const Step& s : steps) {
    if (s.vin != nullptr)
      bv_SetText(gz_Row<t_KVRRKAFH>(handle->GetAz()->pHeads[GZ_KVRRKAFH])->KAFH_FZ_IDENT, s.vin);
    t_RegIdentity identity = identity_;
    identity.make = static_cast<std::int16_t>(identity.make + s.makeDelta);
    Value(*handle, identity, s.day, s.time, s.trigger);
    EXPECT_EQ(Entries("R1"), s.entries) << s.id;
  }
  String record;
  ASSERT_EQ(c_KABEContainer(8).GetText(handle->GetAz(), &record), RC_OK);
  EXPECT_NE(record.Std().find("ZEIT=20260612 10000000\n"), std::string::npos) << record.Std();
  EXPECT_NE(record.Std().find("VIN=WDB12345678909999\n"), std::string::npos) << record.Std();
  EXPECT_NE(record.Std().find("FB_SCHL=1/8/10/20/3\n"), std::string::npos) << record.Std();
  EXPECT_NE(record.Std().find("KVR_E_CODE=01007010"), std::string::npos) << record.Std();
  // The new row reaches the database with the case; once there, an opened
  // case's record is written at once.
  ASSERT_EQ(handle->WriteDb(0), RC_OK);
  Value(*handle, identity_, Date(1, 7, 2026), 9000000);
  EXPECT_EQ(Entries("R1"), 4);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKABE WHERE KABE_AZ = 'R1' AND KABE_LNR = 8 AND "
                       "KABE_BEM LIKE '%ZEIT=20260701%'"),
            1);
}

TEST_F(RegistrationTest, RemoteValuationAlwaysRegistersAndLeavesTheRowToTheSave) {
  std::unique_ptr<c_Az> handle = OpenCase("R2");
  const Date day(10, 6, 2026);
  Value(*handle, identity_, day, 9000000, 0, 1);
  Value(*handle, identity_, day, 9000100, 0, 1);
  EXPECT_EQ(Entries("R2"), 2);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKABE WHERE KABE_AZ = 'R2' AND KABE_LNR = 8"), 0);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKVSL WHERE KVSL_AZ = 'R2' AND KVSL_ANW_ART = 16"), 2);
}

}  // namespace
