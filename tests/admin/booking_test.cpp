// The booking paths of a case on a customer database (both backends): new ->
// stock -> sale -> reversal of the sale -> reversal of the stock booking,
// each checked in the database, and each first run with a refused commit,
// which must leave the case, the caller's tree and the number pool as they
// were.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "casestore/c_qefnode.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_sql.h"
#include "platform/ui/ui_box.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkvhe.h"
#include "tests/casestore/gz_testdb.h"
#include "users/cv2_user.h"
#include "valuation/kx_buchung.h"
#include "valuation/kxsto01.h"
#include "valuation/kxumb01.h"
#include "valuation/kxumb02.h"
#include "valuation/kxver_daten.h"

namespace {

std::vector<std::int16_t> g_events;

RC RecordEvent(t_NdKVRRKAKT*, std::int16_t event) {
  g_events.push_back(event);
  return RC_OK;
}

class Yes : public c_KxFrage {
 public:
  bool Ja(std::uint16_t, std::uint16_t) override { return true; }
};

RC ToStock(t_NdKVRRKAKT* work, void*) {
  c_KXUMB01 booking(work);
  c_KXUMBDAT_Data& d = booking.Daten();
  d.GetPreise().SetEk(10000);
  d.SetEink(5, String("MUE"));
  d.SetDatumEk(Date::Today());
  d.SetDatumHer(Date::Today());
  d.SetGaKuerzel(String("A"));
  d.SetHereina(String("2"), String("Ankauf"));
  d.GetTermine().SetDatumHu(Date::Today());
  d.SetAnzSitz(5);
  d.SetAdressenTauschen(false);
  Yes yes;
  t_KxPruefFehler err;
  const RC rc = booking.Kx_CheckMskInhalt(yes, &err);
  if (rc != RC_OK) return rc;
  return booking.Kx_Buchen();
}

RC ToSale(t_NdKVRRKAKT* work, void*) {
  t_KxVerkauf mask;
  mask.hasVk = true;
  mask.vk = 16000;
  mask.hasDatumVk = mask.hasDatumAus = true;
  mask.datumVk = mask.datumAus = Date::Today();
  mask.verk = 5;
  mask.verkKurz = "MUE";
  mask.gaKuerzel = "A";
  mask.kaufa = "1";
  mask.kaufaBenn = "Privat";
  c_KXUMB02 booking(work, mask);
  Yes yes;
  t_KxPruefFehler err;
  const RC rc = booking.Kx_CheckMskInhalt(yes, &err);
  if (rc != RC_OK) return rc;
  booking.Kx_FillMaskeInAz();
  return RC_OK;
}

RC ReverseSale(t_NdKVRRKAKT* work, void*) {
  t_KxStorno mask{true, Date::Today(), "Kunde trat zurueck"};
  c_KXSTO02(work).Kx_Buchen(mask, false, false, -1);
  Kx_StornoSpaltenZuruecksetzen(work);
  return RC_OK;
}

RC ReverseStock(t_NdKVRRKAKT* work, void*) {
  t_KxStorno mask{false, Date(), ""};
  c_KXSTO01(work).Kx_Buchen(mask, false);
  Kx_StornoSpaltenZuruecksetzen(work);
  return RC_OK;
}

class BookingTest : public CaseStoreTest {
 protected:
  void SetUp() override {
    CaseStoreTest::SetUp();
    g_events.clear();
    Kx_SetReportstat(&RecordEvent);
    t_KVRRKVHE dealer;
    (void)sql_KVRRKVHE_Init(&dealer);
    dealer.KVHE_LNR = 1;
    bv_SetText(dealer.KVHE_HAENDL_NR, "H1");
    bv_SetText(dealer.KVHE_MELD_AB, "A00001");
    dealer.KVHE_MELD_AB_ind = 0;
    bv_SetText(dealer.KVHE_MELD_BIS, "A99999");
    dealer.KVHE_MELD_BIS_ind = 0;
    ASSERT_EQ(sql_KVRRKVHE_Insert(db_, &dealer), RC_OK);
  }
  void TearDown() override {
    Kx_SetReportstat(nullptr);
    CaseStoreTest::TearDown();
  }

  // A pre-stock case "B1" of dealer H1 with seller and buyer addresses.
  void NewCase() {
    t_NdKVRRKAKT* tree = nullptr;
    ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
    bv_SetText(tree->pData->KAKT_AZ, "B1");
    bv_SetText(tree->pData->KAKT_HAENDL_NR, "H1");
    Kxg_AzEinzelsaetzeErgaenzen(tree);
    gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 1;
    t_KVRRKAFZ* fz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
    fz->KAFZ_LNP = 20000;
    fz->KAFZ_VWE_END_LB = 15000;
    fz->KAFZ_VWE_END_LB_ind = 0;
    for (const char* kind : {"1", "2"}) {
      t_NdKVRRTab* node = sql_AZAddNode(&tree->pHeads[GZ_KVRRKAHA], GZ_NODE_SIZE, sizeof(t_KVRRKAHA));
      ASSERT_NE(node, nullptr);
      auto* a = gz_Row<t_KVRRKAHA>(node);
      (void)sql_KVRRKAHA_Init(a);
      bv_SetText(a->KAHA_AZ, "B1");
      bv_SetText(a->KAHA_ST, kind);
      bv_SetText(a->KAHA_NAME, kind[0] == '1' ? "Verkaeufer" : "Kaeufer");
      a->KAHA_NAME_ind = 0;
    }
    ASSERT_EQ(c_QEFNODE::NeuesAzfuerKXspeichern(tree, nullptr), RC_OK);
    ASSERT_EQ(sql_AZUnlock(db_, 5, 5, "B1"), RC_OK);  // the insert left it locked for its creator
    gz_AZDelAZMemNode(tree, 0);
  }
  // The stored state that a booking changes, as one text.
  std::string Stored() {
    RC rc = RC_OK;
    t_NdKVRRKAKT* tree = gz_test::ReadWholeCase(db_, "B1", &rc);
    EXPECT_EQ(rc, RC_OK);
    std::string text = gz_test::TreeText(tree);
    gz_AZDelAZMemNode(tree, 0);
    return text + "|KRME " + std::to_string(Count(db_, "SELECT count(*) FROM KVRRKRME"));
  }
  // Loads the case under the user's lock, books it (with the next commit
  // refused when asked), releases the lock.
  RC Book(Kx_BuchungFn booking, bool refuse) {
    t_NdKVRRKAKT* tree = nullptr;
    RC rc = c_QEFNODE::LadeAzFuerKx(nullptr, "B1", &tree, 1, false, nullptr, 0, nullptr);
    EXPECT_EQ(rc, RC_OK);
    if (rc != RC_OK) return rc;
    sqlc_RefuseCommits(refuse ? 1 : 0);
    rc = Kx_BucheAz(tree, booking, nullptr);
    sqlc_RefuseCommits(0);
    EXPECT_EQ(sql_AZUnlock(db_, 5, 5, "B1"), RC_OK);
    gz_AZDelAZMemNode(tree, 0);
    return rc;
  }
  std::int32_t Status() { return Count(db_, "SELECT KAIB_STATUS_KX FROM KVRRKAIB WHERE KAIB_AZ = 'B1'"); }
};

struct Step {
  const char* name;
  Kx_BuchungFn booking;
  std::int32_t status;     // stored afterwards
  std::int16_t event;      // report-status event
  const char* check;       // a count query that gives 1 afterwards
};

TEST_F(BookingTest, PathsLandWholeAndARefusedCommitLeavesEverythingAsItWas) {
  NewCase();
  const Step steps[] = {
      {"to stock", &ToStock, 2, KX_EVENT_INSTOCK,
       "SELECT count(*) FROM KVRRKARP WHERE KARP_AZ = 'B1' AND KARP_MELD = 'A00001' AND EXISTS (SELECT 1 FROM "
       "KVRRKRME WHERE KRME_MELD = 'A00001' AND KRME_AZ = 'B1') AND EXISTS (SELECT 1 FROM KVRRKAVE WHERE "
       "KAVE_AZ = 'B1' AND KAVE_EK = 10000 AND KAVE_EINK = 5 AND KAVE_AUSZEICH = 15000)"},
      {"to sale", &ToSale, 3, KX_EVENT_SOLD,
       "SELECT count(*) FROM KVRRKAVE WHERE KAVE_AZ = 'B1' AND KAVE_VK = 16000 AND KAVE_VERK = 5 AND "
       "KAVE_DATUM_VK IS NOT NULL"},
      {"reversal of the sale", &ReverseSale, 2, KX_EVENT_BACKSTOCK,
       "SELECT count(*) FROM KVRRKAVE WHERE KAVE_AZ = 'B1' AND KAVE_VK IS NULL AND KAVE_DATUM_VK IS NULL AND "
       "KAVE_BEM_RUEC = 'Kunde trat zurueck' AND KAVE_EK = 10000"},
      {"reversal of the stock booking", &ReverseStock, 1, KX_EVENT_PRESTOCK,
       "SELECT count(*) FROM KVRRKAVE WHERE KAVE_AZ = 'B1' AND KAVE_EK IS NULL AND KAVE_DATUM_EK IS NULL AND "
       "KAVE_DATUM_RUEC IS NULL"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const std::string before = Stored();
    EXPECT_NE(Book(step.booking, true), RC_OK);
    EXPECT_EQ(sql_nTaNesting, 0);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(g_events.empty());

    ASSERT_EQ(Book(step.booking, false), RC_OK);
    EXPECT_EQ(Status(), step.status);
    EXPECT_EQ(Count(db_, step.check), 1);
    EXPECT_EQ(g_events, std::vector<std::int16_t>{step.event});
    g_events.clear();
  }
  // The reversal of the sale kept the case's number; none drawn besides it.
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKRME"), 1);
}

TEST_F(BookingTest, AFailedBookingLeavesTheCallersTreeByteEqual) {
  NewCase();
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(c_QEFNODE::LadeAzFuerKx(nullptr, "B1", &tree, 1, false, nullptr, 0, nullptr), RC_OK);
  const std::string before = gz_test::TreeText(tree);
  sqlc_RefuseCommits(1);
  EXPECT_NE(Kx_BucheAz(tree, &ToStock, nullptr), RC_OK);
  sqlc_RefuseCommits(0);
  EXPECT_EQ(gz_test::TreeText(tree), before);
  // A booking whose checks fail stores nothing either.
  const Kx_BuchungFn refused = [](t_NdKVRRKAKT* work, void*) -> RC {
    gz_Row<t_KVRRKAIB>(work->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 2;
    return RC_PARAM;
  };
  EXPECT_EQ(Kx_BucheAz(tree, refused, nullptr), RC_PARAM);
  EXPECT_EQ(gz_test::TreeText(tree), before);
  ASSERT_EQ(Kx_BucheAz(tree, &ToStock, nullptr), RC_OK);
  EXPECT_EQ(gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX, 2);
  EXPECT_STREQ(gz_Row<t_KVRRKARP>(tree->pHeads[GZ_KVRRKARP])->KARP_MELD, "A00001");
  (void)sql_AZUnlock(db_, 5, 5, "B1");
  gz_AZDelAZMemNode(tree, 0);
}

}  // namespace

namespace {

// The booking into stock checks the identification number (completed to 17
// characters, the other cases that carry it shown for the user to go on)
// and a changed plate against the other cases.
TEST_F(BookingTest, IdentificationNumberAndPlateAreCheckedAgainstOtherCases) {
  t_KVRRKAFH other;
  (void)sql_KVRRKAFH_Init(&other);
  bv_SetText(other.KAFH_AZ, "OTHER");
  bv_SetText(other.KAFH_FZ_IDENT, "WVWZZZ1JZXW000001");
  other.KAFH_FZ_IDENT_ind = 0;
  bv_SetText(other.KAFH_AMTL_KZ_VK, "UL-AB 12");
  other.KAFH_AMTL_KZ_VK_ind = 0;
  ASSERT_EQ(sql_KVRRKAFH_Insert(db_, &other), RC_OK);
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  bv_SetText(tree->pData->KAKT_AZ, "B9");
  bv_SetText(gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH])->KAFH_AZ, "B9");
  c_KXUMB01 booking(tree);
  const struct {
    const char* name;
    const char* vin;
    std::int16_t answer;  // to the question about the other case
    RC result;
  } cases[] = {
      {"too short", "ABC", BOXRET_OK, rc_From(3)},
      {"carried by another case, user declines", "WVWZZZ1JZXW000001", BOXRET_NO, rc_From(3)},
      {"carried by another case, user goes on", "WVWZZZ1JZXW000001", BOXRET_YES, RC_OK},
      {"unknown", "WVWZZZ1JZXW000002", BOXRET_OK, RC_OK},
  };
  for (const auto& c : cases) {
    ui_ClearBoxScript();
    ui_ScriptBoxAnswer(c.answer);
    String text(c.vin);
    EXPECT_EQ(booking.Kx_CheckFahrgestellnummer(nullptr, &text), c.result) << c.name;
    EXPECT_EQ(text.Len(), 17) << c.name;
  }
  EXPECT_EQ(booking.Daten().GetFzIdent().GetString().Std(), "WVWZZZ1JZXW000002");
  ui_ClearBoxScript();
  ui_ScriptBoxAnswer(BOXRET_NO);
  EXPECT_EQ(booking.Kx_CheckKennzeichen(nullptr, String("UL-AB 12"), true), rc_From(10));
  EXPECT_EQ(booking.Kx_CheckKennzeichen(nullptr, String("UL-AB 12"), false), RC_OK);  // not changed: not looked for
  EXPECT_EQ(booking.Daten().GetAmtlKzVk().GetString().Std(), "UL-AB 12");
  ui_ClearBoxScript();
  gz_AZDelAZMemNode(tree, 0);
}

}  // namespace
