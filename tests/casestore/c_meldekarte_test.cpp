#include "casestore/c_meldekarte.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include "kxg_testdb.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkrme.h"
#include "tables/kvrrkvhe.h"
#include "users/cv2_user.h"

namespace {

class MeldekarteTest : public KxgDbTest {
 protected:
  void Dealer(std::int16_t lnr, const char* no, const char* ab, const char* bis) {
    t_KVRRKVHE r;
    (void)sql_KVRRKVHE_Init(&r);
    r.KVHE_LNR = lnr;
    bv_SetText(r.KVHE_HAENDL_NR, no);
    if (ab) {
      bv_SetText(r.KVHE_MELD_AB, ab);
      r.KVHE_MELD_AB_ind = 0;
    }
    if (bis) {
      bv_SetText(r.KVHE_MELD_BIS, bis);
      r.KVHE_MELD_BIS_ind = 0;
    }
    ASSERT_EQ(sql_KVRRKVHE_Insert(db_, &r), RC_OK) << sqlc_GetStatus()->message;
  }
  void Recorded(const char* number, const char* az) {
    ASSERT_EQ(c_Meldekarte::InsertKrme(nullptr, az, number, nullptr), RC_OK);
  }
  // Draws a number for the dealer; the result code and the number.
  RC Draw(const char* dealer, std::string* number) {
    std::int16_t ind = -1;
    char buf[31] = {};
    const RC rc = c_Meldekarte::GetNeueNummer(nullptr, dealer, "K1", &ind, buf, sizeof buf, nullptr);
    *number = rc == RC_OK && ind == 0 ? buf : "";
    return rc;
  }
};

TEST(KxgMeldekarte, NextNumber) {
  struct Case {
    const char* number;
    const char* last;
    RC rc;
    const char* next;
  } cases[] = {
      {"A00041", "A00500", RC_OK, "A00042"},
      {"A99999", "B00500", RC_OK, "B00000"},
      {"A99999", "A99999", RC_FAIL, "A99999"},
      {"A00600", "B00500", RC_OK, "A00601"},
      {"A00500", "A00500", RC_FAIL, "A00500"},
  };
  for (const Case& c : cases) {
    char buf[31];
    std::strcpy(buf, c.number);
    EXPECT_EQ(c_Meldekarte::NaechsteNummer(buf, sizeof buf, c.last), c.rc) << c.number;
    EXPECT_STREQ(buf, c.next) << c.number;
  }
}

TEST_F(MeldekarteTest, DrawingFromTheDealersRange) {
  Dealer(1, "H1", "A00100", "A00500");
  Dealer(2, "H2", "B00001", "B00003");
  std::string n;
  ASSERT_EQ(Draw("H1", &n), RC_OK);
  EXPECT_EQ(n, "A00100");  // the first number is the range start
  Recorded("A00041", nullptr);
  ASSERT_EQ(Draw("H1", &n), RC_OK);
  EXPECT_EQ(n, "A00101");
  ASSERT_EQ(Draw("H2", &n), RC_OK);
  EXPECT_EQ(n, "B00002");  // the highest number so far raised to the range start, then its successor
  ASSERT_EQ(Draw("H2", &n), RC_OK);
  EXPECT_EQ(n, "B00003");
  EXPECT_EQ(Draw("H2", &n), RC_FAIL);  // used up
  // A dealer with a lower range is not used up by the higher range's numbers.
  ASSERT_EQ(Draw("H1", &n), RC_OK);
  EXPECT_EQ(n, "A00102");
  // An unknown dealer draws from no other dealer's range.
  ui_ClearBoxLog();
  EXPECT_EQ(Draw("unknown", &n), RC_FAIL);
  EXPECT_EQ(ui_BoxLog().size(), 2u);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKRME WHERE KRME_AZ = 'K1'"), 5);
}

TEST_F(MeldekarteTest, UnknownDealerOfAOneDealerInstallationUsesItsRange) {
  Dealer(3, "H1", "A00100", "A00500");
  std::string n;
  ASSERT_EQ(Draw("", &n), RC_OK);
  EXPECT_EQ(n, "A00100");
}

TEST_F(MeldekarteTest, FirstNumberMustLieInTheRange) {
  Dealer(1, "H1", "C00001", "B00001");
  std::string n;
  EXPECT_EQ(Draw("H1", &n), RC_FAIL);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKRME"), 0);
}

TEST_F(MeldekarteTest, MissingRangeShowsBothBoxes) {
  Dealer(1, "H1", nullptr, nullptr);
  std::string n;
  EXPECT_EQ(Draw("H1", &n), RC_FAIL);
  ASSERT_EQ(ui_BoxLog().size(), 2u);
  EXPECT_NE(ui_BoxLog()[0].text.find("Anfang"), std::string::npos);
  EXPECT_NE(ui_BoxLog()[1].text.find("Ende"), std::string::npos);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKRME"), 0);
}

TEST_F(MeldekarteTest, NumberAlreadySetAndQuotedDealer) {
  Dealer(1, "H'1", "A00001", "A00009");
  std::int16_t ind = 0;
  char buf[31] = "X";
  EXPECT_EQ(c_Meldekarte::GetNeueNummer(nullptr, "H1", "K1", &ind, buf, sizeof buf, nullptr), RC_OK);
  EXPECT_STREQ(buf, "X");
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKRME"), 0);
  std::string n;
  ASSERT_EQ(Draw("H'1", &n), RC_OK);
  EXPECT_EQ(n, "A00001");
}

TEST_F(MeldekarteTest, CheckNumber) {
  Recorded("A00007", " K1 ");
  Recorded("A00008", nullptr);
  EXPECT_EQ(c_Meldekarte::CheckNummer("K1", "A00007", nullptr), RC_CANCEL);
  EXPECT_EQ(c_Meldekarte::CheckNummer(nullptr, "A00007", nullptr), RC_FAIL);
  EXPECT_EQ(c_Meldekarte::CheckNummer("K2", "A00007", nullptr), RC_FAIL);
  EXPECT_EQ(c_Meldekarte::CheckNummer("K1", "A00008", nullptr), RC_FAIL);
  EXPECT_EQ(c_Meldekarte::CheckNummer("K1", "A00009", nullptr), RC_OK);
  EXPECT_EQ(c_Meldekarte::InsertKrme(nullptr, "K1", "A00007", nullptr), RC_DBCLASS1);  // recorded once only
}

TEST_F(MeldekarteTest, CallersTransaction) {
  Dealer(1, "H1", "A00001", "A00009");
  (void)sqlc_UseDb(db_);
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  std::int16_t ind = -1;
  char buf[31] = {};
  ASSERT_EQ(c_Meldekarte::GetNeueNummer(nullptr, "H1", "K1", &ind, buf, sizeof buf, &ta), RC_OK);
  EXPECT_STREQ(buf, "A00001");
  ASSERT_EQ(sql_TaAbort(ta), RC_OK);  // the caller's abort takes the number back
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKRME"), 0);
}

TEST_F(MeldekarteTest, ImportHook) {
  Dealer(1, "H1", "B00001", "B00099");
  Recorded("B00007", "OTHER");
  Recorded("B00008", "K2");
  struct Case {
    const char* id;
    const char* number;  // null: none
    std::int8_t status;
    const char* result;  // null: none
  } cases[] = {
      {"K1", "B00007", 2, "B00009"},  // recorded for another case: a new number
      {"K2", "B00008", 2, "B00008"},  // recorded for this case: kept
      {"K3", "B00050", 1, "B00050"},  // not recorded: recorded now
      {"K4", "A12345", 2, "A12345"},  // "A" numbers: no check, nothing recorded
      {"K5", nullptr, 1, nullptr},    // no number, pre-stock: none drawn
      {"K6", nullptr, 3, "B00051"},   // no number, sold: one drawn
  };
  for (const Case& c : cases) {
    t_pNdKVRRKAKT tree = nullptr;
    ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
    bv_SetText(tree->pData->KAKT_AZ, c.id);
    bv_SetText(tree->pData->KAKT_HAENDL_NR, "H1");
    t_KVRRKARP* karp = gz_Row<t_KVRRKARP>(tree->pHeads[GZ_KVRRKARP]);
    gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = c.status;
    karp->KARP_MELD_ind = c.number ? 0 : -1;
    if (c.number) bv_SetText(karp->KARP_MELD, c.number);
    c_ImportNachbearbeitung hook;
    EXPECT_EQ(hook.AzImportiertHdl(tree), RC_OK);
    EXPECT_EQ(karp->KARP_MELD_ind, c.result ? 0 : -1) << c.id;
    if (c.result) {
      EXPECT_STREQ(karp->KARP_MELD, c.result) << c.id;
    }
    gz_AZDelAZMemNode(tree, 0);
  }
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKRME WHERE KRME_MELD = 'B00050' AND KRME_AZ = 'K3'"), 1);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKRME WHERE KRME_MELD = 'A12345'"), 0);
}

// Two workstations (processes with their own connections) drawing at the
// same time never get the same number.
TEST_F(MeldekarteTest, TwoConnectionsNeverRepeat) {
  Dealer(1, "H1", "A00001", "A99999");
  constexpr int kDraws = 25;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::int32_t own = Connect();
    cv2_lDbIdDisk = own;
    cv2_lDbIdCd1 = own;
    int failed = 0;
    for (int i = 0; i < kDraws; ++i) {
      std::string n;
      if (Draw("H1", &n) != RC_OK) ++failed;
    }
    ::_exit(failed);
  }
  int failed = 0;
  for (int i = 0; i < kDraws; ++i) {
    std::string n;
    if (Draw("H1", &n) != RC_OK) ++failed;
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKRME"), 2 * kDraws);
  EXPECT_EQ(Count(db_, "SELECT COUNT(DISTINCT KRME_MELD) FROM KVRRKRME"), 2 * kDraws);
}

}  // namespace
