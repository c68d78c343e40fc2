// Who may open a case from the case list by a double click: the right to
// edit or view cases, and for another dealer's case the right to other
// dealers' cases too.
#include <gtest/gtest.h>

#include "casestore/kxg_users.h"
#include "mainwindow/kxhpt.h"
#include "tables/kvrrkbzu.h"
#include "tests/mainwindow/mw_gui.h"
#include "users/cv2_user.h"

namespace {

class OpenRights : public kxt_MwGuiTest {};

TEST_F(OpenRights, DealerAndRights) {
  for (std::int16_t no : {8021, 8024, 8025}) {
    t_KVRRKBZU row;
    (void)sql_KVRRKBZU_Init(&row);
    row.KBZU_ZRECHT = no;
    bv_SetText(row.KBZU_ZRECHT_NA, "Recht");
    ASSERT_EQ(sql_KVRRKBZU_Insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
  }
  c_kxgKVRRKBZU_List rights;
  ASSERT_EQ(rights.GetState(), RC_OK);
  ut_RechteListe = &rights;
  struct Case {
    std::vector<std::int16_t> granted;
    const char* caseDealer;
    const char* userDealer;
    bool allowed;
  } cases[] = {
      {{8021}, "4711", "4711", true},
      {{8024}, "4711  ", "4711", true},  // trailing blanks do not count
      {{}, "4711", "4711", false},
      {{8025}, "4711", "4711", false},  // other dealers' cases alone open nothing
      {{8021}, "0815", "4711", false},  // another dealer without 8025
      {{8021, 8025}, "0815", "4711", true},
      {{8024, 8025}, "0815", "4711", true},
  };
  for (const Case& c : cases) {
    cv2_USER user;
    for (std::int16_t r : c.granted) user.AddRight(r);
    Kxg_SetApplication(&user);
    EXPECT_EQ(KXHPT_MayOpenCase(c.caseDealer, c.userDealer), c.allowed)
        << c.caseDealer << " / " << c.userDealer << " with " << c.granted.size() << " rights";
    Kxg_SetApplication(nullptr);
  }
  ut_RechteListe = nullptr;
}

}  // namespace
