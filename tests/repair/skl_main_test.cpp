// Kernel runs on made-up repair lists: positions in, print rows and sums
// out, figures computed by hand from the repair world of the catalogue
// (units per hour 10; rates per hour: mechanics 80, body 90, electrics 100,
// paint 120; VAT 19 %).
#include "repair/skl_main.h"

#include <cstring>

#include "base/ut_idlist.h"
#include "repair/skl_dupd.h"
#include "repair/skl_kadksuche.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"
#include "tests/repair/repair_fixture.h"

namespace {

using KernelRun = RepairDb;

TEST_F(KernelRun, RepairListsGiveTheirLinesAndSums) {
  struct Case {
    const char* id;
    std::vector<t_TestPos> positions;
    std::size_t parts, labour, paint;  // lines of blocks 20, 30, 35
    const char* partSum;
    const char* labourSum;
    const char* paintSum;
    const char* net;
    const char* gross;
  };
  const Case cases[] = {
      // Bumper 412.50; 12 units body = 1.2 h x 90.
      {"replace", {{10100, 'E'}}, 1, 1, 0, "412,50", "108,00", "0,00", "520,50", "619,40"},
      // Paint 22 units = 2.2 h x 120; repair 15 units body = 1.5 h x 90.
      {"paint-and-repair", {{10100, 'L'}, {10200, 'I'}}, 0, 1, 1, "0,00", "135,00", "264,00", "399,00", "474,81"},
      // The hood's price is only in column 2; five wheel bolts at 2.40;
      // 14 units body and 3 units mechanics. The hood needs its two hinges
      // (31.20 each, 3 units body), which it does not include.
      {"fallback-and-quantity", {{10300, 'E'}, {30100, 'E'}}, 3, 3, 0, "730,20", "177,00", "0,00", "907,20",
       "1079,57"},
      // A part without price adds nothing; 4 units electrics = 0.4 h x 100.
      {"no-price", {{20200, 'E'}}, 1, 1, 0, "0,00", "40,00", "0,00", "40,00", "47,60"},
      // A free position: its price, and 250 hundredths of an hour of body work.
      {"free", {{0, 'E', 150.0, 250, "9900001"}}, 1, 1, 0, "150,00", "225,00", "0,00", "375,00", "446,25"},
      // An entered price replaces the catalogue's; an entered time the units.
      {"entered", {{10200, 'E', 200.0, 20}}, 1, 1, 0, "200,00", "180,00", "0,00", "380,00", "452,20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    t_NdKVRRKAKT* tree = Order(c.positions);
    EXPECT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
    EXPECT_EQ(Rows(tree, 20).size(), c.parts);
    EXPECT_EQ(Rows(tree, 30).size(), c.labour);
    EXPECT_EQ(Rows(tree, 35).size(), c.paint);
    EXPECT_EQ(Variable(tree, "ET_SUMME"), c.partSum);
    EXPECT_EQ(Variable(tree, "AL_SUMME"), c.labourSum);
    EXPECT_EQ(Variable(tree, "LL_SUMME"), c.paintSum);
    EXPECT_EQ(Variable(tree, "REP_KOST_NETTO"), c.net);
    EXPECT_EQ(Variable(tree, "REP_KOST_BRT"), c.gross);
    EXPECT_EQ(Variable(tree, "AL_ANZ_EH"), "10");
    EXPECT_EQ(Variable(tree, "AL_DEZ_EH"), "0");
    EXPECT_EQ(Variable(tree, "WAEHRUNG"), "EUR");
    Free(tree);
  }
}

TEST_F(KernelRun, LinesCarryPositionCodeAndAmountInPrintForm) {
  t_NdKVRRKAKT* tree = Order({{30100, 'E'}, {10100, 'L'}});
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  const auto parts = Rows(tree, 20);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_STREQ(parts[0]->KADK_FELD_1, "30100");
  EXPECT_STREQ(parts[0]->KADK_FELD_3, "RSB-100");
  EXPECT_STREQ(parts[0]->KADK_FELD_5, "5,00");
  EXPECT_STREQ(parts[0]->KADK_FELD_9, "12,00");
  EXPECT_EQ(parts[0]->KADK_ZEILE, 1);
  const auto labour = Rows(tree, 30);
  ASSERT_EQ(labour.size(), 1u);
  EXPECT_STREQ(labour[0]->KADK_FELD_5, "M");
  EXPECT_STREQ(labour[0]->KADK_FELD_7, "3");
  EXPECT_STREQ(labour[0]->KADK_FELD_9, "24,00");
  const auto paint = Rows(tree, 35);
  ASSERT_EQ(paint.size(), 1u);
  EXPECT_STREQ(paint[0]->KADK_FELD_2, "1");  // the paint level
  EXPECT_STREQ(paint[0]->KADK_FELD_7, "22");
  // Every print row belongs to the case and the normal run.
  for (int block : {20, 30, 35}) {
    for (const t_KVRRKADK* r : Rows(tree, block)) {
      EXPECT_STREQ(r->KADK_AZ, "R0000001");
      EXPECT_EQ(r->KADK_KZ_TYP, 1);
    }
  }
  Free(tree);
}

TEST_F(KernelRun, HintsBecomeTheTextBlockOfTheRun) {
  t_NdKVRRKAKT* tree = Order({{20200, 'E'}, {20100, 'L'}});
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  const std::string text = TextBlock(tree, "KSL_HINW_TEIL");
  EXPECT_NE(text.find("H033~F\xFCr das Ersatzteil NSR-200 ist kein Preis hinterlegt.\r\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("H040~Die Position 20100/L ist f\xFCr dieses Fahrzeug nicht vorgesehen.\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(Variable(tree, "IST_HINW_TEIL"), "J");
  Free(tree);
}

TEST_F(KernelRun, RefusedOrdersFailVisiblyAndLeaveNoRows) {
  struct Case {
    const char* id;
    std::vector<t_TestPos> positions;
    RC expected;
  };
  const Case cases[] = {
      {"no-position", {}, RC_FAIL},
      {"unknown-repair-code", {{10100, 'E'}, {10200, 'Z'}}, RC_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    t_NdKVRRKAKT* tree = Order(c.positions);
    EXPECT_EQ(skl_IListe_Main(tree, &options_, 0), c.expected);
    EXPECT_FALSE(skl_GetErrText().empty());
    EXPECT_EQ(tree->pHeads[GZ_KVRRKADK], nullptr);
    Free(tree);
  }
}

TEST_F(KernelRun, MissingCaseRowsOrOptionsAreRefused) {
  t_NdKVRRKAKT* tree = Order({{10100, 'E'}});
  EXPECT_EQ(skl_IListe_Main(tree, nullptr, 0), RC_PARAM);
  t_NdKVRRTab* settings = tree->pHeads[GZ_KVRRKAIS];
  tree->pHeads[GZ_KVRRKAIS] = nullptr;
  EXPECT_EQ(skl_IListe_Main(tree, &options_, 0), RC_PARAM);
  EXPECT_FALSE(skl_GetErrText().empty());
  tree->pHeads[GZ_KVRRKAIS] = settings;
  EXPECT_EQ(tree->pHeads[GZ_KVRRKADK], nullptr);
  Free(tree);
}

int g_waits = 0;
void CountWait() { ++g_waits; }

TEST_F(KernelRun, MakeUnderDeltaUpdateIsRefusedAndTheLockIsReleasedAfterARun) {
  t_NdKVRRKAKT* tree = Order({{10100, 'E'}});
  const std::int16_t make = types_[0].make;
  const t_SklWait old = skl_SetDupdWait(CountWait);
  ASSERT_TRUE(ut_IdListAdd("DUPD", make));
  g_waits = 0;
  EXPECT_EQ(skl_IListe_Main(tree, &options_, 0), RC_SKL_DUPDLOCK);
  EXPECT_EQ(g_waits, 5);
  ASSERT_TRUE(ut_IdListRemove("DUPD", make));
  // The refused run entered nothing: the make is in neither list.
  EXPECT_FALSE(ut_IdListContains("DUPD", make));
  EXPECT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  // The calculation entry is gone after the run: an update may start.
  EXPECT_FALSE(ut_IdListContains("DUPD", make));
  (void)skl_SetDupdWait(old);
  Free(tree);
}

}  // namespace

namespace {

TEST_F(KernelRun, PrintsFetchTheRowsOfABlockOneAfterTheOther) {
  t_NdKVRRKAKT* tree = Order({{10100, 'E'}, {10200, 'E'}, {30100, 'E'}});
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  const t_NdKVRRTab* first = tree->pHeads[GZ_KVRRKADK];
  t_KVRRKADK row;
  ASSERT_EQ(sucheKadkZeile(first, 1, 20, 0, "", &row, KADK_FIRST), RC_OK);
  EXPECT_STREQ(row.KADK_FELD_3, "STF-100");
  ASSERT_EQ(sucheKadkZeile(first, 1, 20, 0, "", &row, KADK_NEXT), RC_OK);
  EXPECT_STREQ(row.KADK_FELD_3, "KFL-200");
  ASSERT_EQ(sucheKadkZeile(first, 1, 20, 0, "", &row, KADK_NEXT), RC_OK);
  EXPECT_STREQ(row.KADK_FELD_3, "RSB-100");
  EXPECT_EQ(sucheKadkZeile(first, 1, 20, 0, "", &row, KADK_NEXT), RC_NOROW);
  EXPECT_EQ(sucheKadkZeile(first, 1, 20, 0, "", &row, KADK_NEXT), RC_NOROW);
  EXPECT_EQ(sucheKadkZeile(first, 1, 30, 2, "", &row, KADK_FIRST), RC_OK);
  EXPECT_EQ(row.KADK_ZEILE, 2);
  ASSERT_EQ(sucheKadkZeile(first, 0, 99, 0, "AL_ANZ_EH", &row, KADK_BY_NAME), RC_OK);
  EXPECT_STREQ(row.KADK_FELD_4, "10");
  EXPECT_EQ(sucheKadkZeile(first, 1, 20, 0, "10200", &row, KADK_BY_KEY), RC_OK);
  EXPECT_STREQ(row.KADK_FELD_3, "KFL-200");
  EXPECT_EQ(sucheKadkZeile(first, 0, 0, 0, "", nullptr, KADK_FORGET), RC_OK);
  Free(tree);
}

}  // namespace

namespace {

// A progress display whose user presses cancel at the n-th report.
struct CancellingWindow : t_SklProgress {
  int reports = 0;
  int cancelAt;
  int lastPercent = 0;
  explicit CancellingWindow(int at) : cancelAt(at) {}
  void Show(const std::string&, int percent) override { lastPercent = percent; }
  bool Cancelled() override { return ++reports >= cancelAt; }
};

TEST_F(KernelRun, ACancelledRunIsReportedAsCancelledAndLeavesNoRows) {
  t_NdKVRRKAKT* tree = Order({{10100, 'E'}, {10200, 'E'}, {10300, 'E'}});
  CancellingWindow cancel(3);
  ASSERT_EQ(skl_ShowProgress(1, 0, 0, &cancel), RC_OK);
  EXPECT_EQ(skl_IListe_Main(tree, &options_, 0), RC_CANCEL);
  EXPECT_EQ(tree->pHeads[GZ_KVRRKADK], nullptr);
  // A run to its end moves the display to 100 %.
  CancellingWindow never(1000);
  ASSERT_EQ(skl_ShowProgress(1, 0, 0, &never), RC_OK);
  EXPECT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  EXPECT_EQ(never.lastPercent, 100);
  EXPECT_EQ(skl_ShowProgress(2), RC_OK);
  Free(tree);
}

}  // namespace
