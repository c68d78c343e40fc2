// The program's wiring: after kx_WireProgram every call of a lower part into
// a part that is built reaches it, the calls into parts not built yet fail
// loudly, and the wired targets do their work on a real database.
#include "app/kx_wire.h"

#include <gtest/gtest.h>

#include "toolkit/kx_action.h"

#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "base/ut_initseams.h"
#include "casestore/gz_seams.h"
#include "tables/kvrrkbzu.h"
#include "tests/store/store_testutil.h"
#include "toolkit/listdlg.h"
#include "toolkit/listidlg.h"
#include "toolkit/sb_msg.h"
#include "users/bv_seams.h"
#include "valuation/kxzus01_seams.h"
#include "vehicle/kxiden01_seams.h"

namespace {

bool Loud() { return ut_GetLastErrorText().find("nicht angebunden") != std::string::npos; }

// The reader a setter holds, put back unchanged.
template <class Fn>
Fn Current(Fn (*set)(Fn)) {
  const Fn held = set(nullptr);
  (void)set(held);
  return held;
}

TEST(ProgramWiring, EverySeamWithABuiltTargetIsWired) {
  kx_WireProgram();
  const std::int16_t logOff = cv2_bSysLogOff;
  cv2_bSysLogOff = 1;  // the log calls reach their target and write nothing
  ut_QuietFlag = 1;    // no database here: the reads fail without a box
  ut_SetLastErrorText("");

  std::string text;
  std::int16_t number = 0;
  std::int32_t version = 0;
  struct Call {
    const char* seam;
    RC rc;
  };
  const Call wired[] = {
      {"case store: system log", gz_CallSysLog(3, "A1", "text")},
      {"case store: own master number", gz_CallOwnMasterNumber(&text)},
      {"case store: businesses", gz_CallBusinesses(&number)},
      {"users: system log", bv_CallSysLogRight(1, 16408, 7, 3, "u", "u")},
      {"users: system version", bv_CallGetSystemVersion(nullptr, &version)},
      {"base: PDF printer end", ut_CallDeInitPdf()},
  };
  for (const Call& c : wired) EXPECT_NE(c.rc, RC_NOTWIRED) << c.seam;
  EXPECT_FALSE(Loud()) << ut_GetLastErrorText();
  EXPECT_NE(Current(&sb_SetRightReader), nullptr) << "no-right box: rights table";
  EXPECT_NE(Current(&IN_SetAnwInfoReader), nullptr) << "application information texts";
  EXPECT_NE(kxiden01_FindSubDialog(131), nullptr) << "case dialog: emission and sticker dialog";
  EXPECT_NE(kxiden01_FindSubDialog(100), nullptr) << "case dialog: equipment";
  EXPECT_NE(kxiden01_FindSubDialog(94), nullptr) << "case dialog: prices";
  EXPECT_NE(kxiden01_FindSubDialog(96), nullptr) << "case dialog: special model";
  EXPECT_NE(kxiden01_FindSubDialog(101), nullptr) << "case dialog: condition dialog";
  EXPECT_NE(kxiden01_FindSubDialog(95), nullptr) << "case dialog: repair list";
  EXPECT_NE(kxzus_GetCalls().reparaturliste, nullptr) << "condition dialog: repair list";
  EXPECT_NE(kx_FindAction(335), nullptr) << "main window: condition remarks";
  EXPECT_NE(kx_FindAction(116), nullptr) << "main window: evaluation lists";
  EXPECT_NE(kx_FindAction(77), nullptr) << "main window: print options";
  EXPECT_NE(kx_FindAction(325), nullptr) << "main window: print-field descriptions";

  std::int32_t days = -1;
  EXPECT_EQ(gz_CallIstStandtage(nullptr, &days), RC_OK) << "case store: actual stock days";

  // Targets not built yet: their calls fail loudly.
  bool active = false;
  ut_SetLastErrorText("");
  EXPECT_EQ(gz_CallBranchExchangeActive(1, &active), RC_NOTWIRED);
  EXPECT_EQ(Current(&cv2_SetMailSender), nullptr);
  cv2_bSysLogOff = logOff;
  ut_QuietFlag = 0;
}

class WiredTargets : public StoreDbTest {
 protected:
  void SetUp() override {
    StoreDbTest::SetUp();
    kx_WireProgram();
  }
};

// The case store logs inside its save transaction: the record lands with
// the save and goes with its abort.
TEST_F(WiredTargets, CaseStoreLogGoesWithTheSaveTransaction) {
  for (bool commit : {false, true}) {
    std::int32_t ta = -1;
    ASSERT_EQ(sql_UseDb(db_), RC_OK);
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    EXPECT_EQ(gz_CallSysLog(3, "A1", "Vorgang A1 angelegt"), RC_OK);
    if (commit) EXPECT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    else EXPECT_EQ(sql_TaAbort(ta), RC_OK);
    EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKVSL WHERE KVSL_ANW_ART = 3"), commit ? 1 : 0);
  }
  EXPECT_NE(Text(db_, "SELECT KVSL_DATEN FROM KVRRKVSL").find("Vorgang A1 angelegt\n"), std::string::npos);
  // Outside a transaction the record is stored on its own.
  EXPECT_EQ(gz_CallSysLog(4, "A1", "Vorgang A1 gel\xF6scht"), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKVSL"), 2);
}

TEST_F(WiredTargets, RightsReaderReadsTheRightsTable) {
  t_KVRRKBZU row;
  (void)sql_KVRRKBZU_Init(&row);
  row.KBZU_ZRECHT = 7;
  std::strcpy(row.KBZU_KZ_ROOT, "N");
  std::strcpy(row.KBZU_ZRECHT_NA, "Kalkulation");
  std::strcpy(row.KBZU_ZRECHT_BES, "Kalkulationen anlegen");
  row.KBZU_ZRECHT_BES_ind = 0;
  std::strcpy(row.KBZU_KB_KUE_ERS, "MUE");
  std::strcpy(row.KBZU_KB_KUE_LAE, "MUE");
  ASSERT_EQ(sql_KVRRKBZU_Insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
  const sb_RightReader read = Current(&sb_SetRightReader);
  ASSERT_NE(read, nullptr);
  String name;
  String description;
  ASSERT_EQ(read(7, false, &name, &description), RC_OK);
  EXPECT_EQ(name.Std().substr(0, 11), "Kalkulation");
  EXPECT_EQ(description.Std().substr(0, 21), "Kalkulationen anlegen");
  EXPECT_EQ(read(8, false, &name, &description), RC_NOROW);
}

}  // namespace
