#include "app/kx_dealers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/cv2_application.h"
#include "tests/store/store_testutil.h"

namespace {

class Dealers : public StoreDbTest {
 protected:
  void AddDealer(std::int16_t number, std::int16_t group, const char* company) {
    t_KVRRKVHE row;
    ASSERT_EQ(sql_KVRRKVHE_Init(&row), RC_OK);
    row.KVHE_LNR = number;
    row.KVHE_BENU_GRP = group;
    std::snprintf(row.KVHE_HAENDL_NR, sizeof row.KVHE_HAENDL_NR, "H%d", number);
    std::strcpy(row.KVHE_KZ_BOERSE, "N");
    if (company != nullptr) {
      std::strcpy(row.KVHE_FIRMA, company);
      row.KVHE_FIRMA_ind = 0;
    }
    ASSERT_EQ(sql_KVRRKVHE_Insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
  }
  void TearDown() override {
    cv2_nUserGroups = 0;
    cv2_nCurrentUserGroup = 0;
    StoreDbTest::TearDown();
  }
};

// The author of a PDF file names the company of the user's dealer: dealer 1
// on an installation of one group, else the dealer of the user's group.
TEST_F(Dealers, TheCompanyNameOfTheLoggedOnUsersDealer) {
  AddDealer(1, 1, "Autohaus M\xFCller");
  AddDealer(2, 2, "Filiale S\xFC" "d");
  AddDealer(3, 3, nullptr);
  struct Case {
    const char* id;
    std::int16_t groups, group;
    RC rc;
    const char* name;
  };
  const Case cases[] = {
      {"one group: dealer 1", 1, 2, RC_OK, "Autohaus M\xFCller"},
      {"user's group", 3, 2, RC_OK, "Filiale S\xFC" "d"},
      {"company NULL", 3, 3, RC_OK, ""},
      {"no dealer of the group", 3, 9, RC_NOROW, ""},
  };
  for (const Case& c : cases) {
    cv2_nUserGroups = c.groups;
    cv2_nCurrentUserGroup = c.group;
    String name("alt");
    EXPECT_EQ(kx_ReadDealerCompany(&name), c.rc) << c.id;
    EXPECT_EQ(name, String(c.name)) << c.id;
  }
}

}  // namespace
