// The kernel's services without a database: the sorted pointer list, number
// formats per country, print rows and their clean-up, price columns.
#include <cstring>
#include <string>

#include "repair/skl_context.h"
#include "repair/skl_depr.h"
#include "repair/skl_kadk.h"
#include "repair/skl_land.h"
#include "repair/skl_string.h"
#include "repair/skl_trace.h"
#include "repair/ut_list.h"
#include "tables/kvrrdepr.h"
#include "tables/kvrrkadk.h"

namespace {

int CompareInt(const void* a, const void* b) {
  const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

// An element: key and an insertion tag.
struct Item {
  int key;
  char tag;
};

t_UtList NewList(std::int16_t capacity = 0) {
  t_UtList l;
  l.initialCapacity = capacity;
  l.sortCompare = CompareInt;
  l.searchCompare = CompareInt;
  EXPECT_EQ(utListInit(&l), RC_OK);
  return l;
}

std::string Walk(t_UtList& l, std::int16_t mode) {
  utListSetMode(&l, mode);
  std::string out;
  for (auto* i = static_cast<Item*>(utListGetFirst(&l)); i; i = static_cast<Item*>(utListGetNext(&l)))
    out += std::to_string(i->key) + i->tag + " ";
  return out;
}

TEST(UtList, KeepsKeyOrderAndInsertionOrder) {
  t_UtList l = NewList();
  const Item items[] = {{5, 'a'}, {1, 'b'}, {5, 'c'}, {3, 'd'}, {5, 'e'}};
  for (Item i : items) ASSERT_EQ(utListInsert(&l, &i, &i, sizeof i), RC_OK);
  // Equal keys: a new element goes directly behind the first of them.
  EXPECT_EQ(Walk(l, 1), "1b 3d 5a 5e 5c ");
  EXPECT_EQ(Walk(l, 0), "5a 1b 5c 3d 5e ");
  const int four = 4, nine = 9, zero = 0, five = 5;
  EXPECT_EQ(static_cast<Item*>(utListSearchPrev(&l, &four))->key, 3);
  EXPECT_EQ(static_cast<Item*>(utListSearchNext(&l, &four))->tag, 'a');
  EXPECT_EQ(utListSearchNext(&l, &nine), nullptr);
  EXPECT_EQ(utListSearchPrev(&l, &zero), nullptr);
  EXPECT_EQ(utListSearch(&l, &four), nullptr);
  EXPECT_EQ(static_cast<Item*>(utListSearch(&l, &five))->tag, 'a');
  Item dup{3, 'x'};
  EXPECT_EQ(utListInsertUnique(&l, &dup, &dup, sizeof dup), RC_DBCLASS1);
  EXPECT_EQ(static_cast<Item*>(utListGetAct(&l))->tag, 'd');
  EXPECT_EQ(utListDelete(&l, &five), RC_OK);
  EXPECT_EQ(Walk(l, 1), "1b 3d 5e 5c ");
  EXPECT_EQ(utListDelete(&l, &zero), RC_NOROW);
  EXPECT_EQ(utListDeleteList(&l), RC_OK);
  EXPECT_EQ(l.store, nullptr);
}

TEST(UtList, PositionSurvivesAnInnerWalkAndDeletion) {
  t_UtList l = NewList();
  for (int k = 1; k <= 5; ++k) {
    Item i{k, static_cast<char>('a' + k)};
    ASSERT_EQ(utListInsert(&l, &i, &i, sizeof i), RC_OK);
  }
  const int three = 3;
  (void)utListSearch(&l, &three);
  void* pos = utListGetPos(&l);
  (void)utListGetLast(&l);
  EXPECT_EQ(utListSetPos(&l, pos), RC_OK);
  EXPECT_EQ(static_cast<Item*>(utListGetAct(&l))->key, 3);
  EXPECT_EQ(utListDeleteAct(&l), RC_OK);
  // The current element moves to the predecessor.
  EXPECT_EQ(static_cast<Item*>(utListGetAct(&l))->key, 2);
  EXPECT_EQ(utListDeleteList(&l), RC_OK);
}

TEST(UtList, GrowsByDoublingUpTo16000) {
  t_UtList l = NewList(0);
  EXPECT_EQ(utListCapacity(&l), 100);
  for (int k = 0; k < 101; ++k) ASSERT_EQ(utListInsert(&l, &k, &k, sizeof k), RC_OK);
  EXPECT_EQ(utListCapacity(&l), 200);
  for (int k = 101; k < 16000; ++k) ASSERT_EQ(utListInsert(&l, &k, &k, sizeof k), RC_OK);
  EXPECT_EQ(utListCapacity(&l), 16000);
  const int more = 16000;
  EXPECT_EQ(utListInsert(&l, &more, const_cast<int*>(&more), sizeof more), RC_BUSY);
  EXPECT_EQ(utListCount(&l), 16000);
  EXPECT_EQ(utListDeleteList(&l), RC_OK);
  t_UtList tooBig;
  tooBig.initialCapacity = 16001;
  tooBig.searchCompare = CompareInt;
  EXPECT_EQ(utListInit(&tooBig), RC_BUSY);
}

// A work context of a country for the format tests.
struct CountryRun {
  t_SklContext context;
  t_SklContext* outer;
  explicit CountryRun(const char* country) : outer(g_pSklContext) {
    std::memcpy(context.kalkLand, country, 3);
    std::memcpy(context.progLkz, country, 3);
    const t_SklCountryFormat f = skl_CountryFormat(country);
    context.set.decimalSign = f.decimalSign;
    context.set.thousandsSign = f.thousandsSign;
    std::memcpy(context.az, "R1", 3);
    g_pSklContext = &context;
    g_sklRunOk = 1;
  }
  ~CountryRun() { g_pSklContext = outer; }
};

TEST(CountryFormats, NumbersPrintInTheFormOfTheCountry) {
  struct Case {
    const char* country;
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {"D  ", 1234567.891, 2, "1234567,89"}, {"I  ", 1234567.891, 2, "1.234.567,89"},
      {"I  ", 123.45, 2, "123,45"},          {"I  ", -123.45, 2, "-123,45"},
      {"I  ", -1234.5, 1, "-1.234,5"},       {"I  ", 1000, 0, "1.000"},
      {"CH ", 12.5, 2, "12.50"},             {"F  ", 0, 2, "0,00"},
      {"XX ", 7.25, 2, "7,25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.country) + std::to_string(c.value));
    CountryRun run(c.country);
    EXPECT_EQ(skl_FormatNumber(c.value, c.decimals, true), c.text);
  }
}

TEST(CountryFormats, CutsTrailingBlanksButKeepsTheFirstCharacter) {
  char a[] = "EUR  \t";
  skl_CutTrSpace(a);
  EXPECT_STREQ(a, "EUR");
  char b[] = "   ";
  skl_CutTrSpace(b);
  EXPECT_STREQ(b, " ");
  char c[] = "12000";
  skl_CutTrChars(c, '0');
  EXPECT_STREQ(c, "12");
}

t_KVRRKADK Row(std::int8_t kind, std::int8_t block) {
  t_KVRRKADK r;
  (void)sql_KVRRKADK_Init(&r);
  r.KADK_KZ_TYP = kind;
  r.KADK_BLOCK = block;
  return r;
}

template <std::size_t N>
void Put(char (&member)[N], std::int16_t& ind, const char* text) {
  std::strncpy(member, text, N - 1);
  member[N - 1] = '\0';
  ind = 0;
}

TEST(ResultRows, VariablesTakeKindNameAndMaskedValue) {
  CountryRun run("D  ");
  EXPECT_EQ(skl_InsertTbVarInKadk("VGL_PROZ1", "12", SKL_VALUE_GIVEN, "", 99), RC_OK);
  EXPECT_EQ(skl_InsertTbVarInKadk("FARBE", "rot [metallic]", SKL_VALUE_COLUMN, "_O", 99), RC_OK);
  EXPECT_EQ(skl_InsertTbVarInKadk("FARBE", "[.unter] [x]", SKL_VALUE_GIVEN, "_G", 99), RC_OK);
  EXPECT_EQ(skl_InsertTbVarInKadk("LEER", "", SKL_VALUE_GIVEN, "", 98), RC_OK);
  EXPECT_EQ(skl_InsertTbVarInKadk("KEINWERT", "x", SKL_VALUE_NONE, "", 99), RC_OK);
  EXPECT_EQ(skl_InsertTbVarInKadk("ABCDEFGHIJKLMNO", "x", SKL_VALUE_GIVEN, "_O", 99), RC_OK);
  g_sklRunOk = 1;
  EXPECT_EQ(skl_InsertTbVarInKadk("ABCDEFGHIJKLMNOP", "x", SKL_VALUE_GIVEN, "_O", 99), RC_PARAM);
  const auto& rows = run.context.variables.rows;
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].KADK_KZ_TYP, 2);
  EXPECT_EQ(rows[1].KADK_KZ_TYP, 2);
  EXPECT_STREQ(rows[1].KADK_FELD_3, "FARBE_O");
  EXPECT_STREQ(rows[1].KADK_FELD_4, "rot (metallic)");
  EXPECT_EQ(rows[2].KADK_KZ_TYP, 0);
  EXPECT_STREQ(rows[2].KADK_FELD_4, "[.unter] [x]");
  EXPECT_EQ(rows[3].KADK_ZEILE, 1);  // the first of block 98
  EXPECT_EQ(rows[3].KADK_FELD_4_ind, -1);
  EXPECT_EQ(rows[4].KADK_FELD_4_ind, -1);
  EXPECT_EQ(rows[4].KADK_ZEILE, 4);
}

TEST(ResultRows, PrintRowsAreNumberedPerBlockAndCleanedUp) {
  CountryRun run("D  ");
  t_KVRRKADK a = Row(1, 30);
  Put(a.KADK_FELD_5, a.KADK_FELD_5_ind, "12,5");
  Put(a.KADK_FELD_7, a.KADK_FELD_7_ind, "12.5");
  t_KVRRKADK b = Row(1, 30);
  Put(b.KADK_FELD_5, b.KADK_FELD_5_ind, "0");
  t_KVRRKADK c = Row(1, 15);
  Put(c.KADK_FELD_5, c.KADK_FELD_5_ind, "12,5");
  t_KVRRKADK d = Row(2, 35);
  Put(d.KADK_FELD_9, d.KADK_FELD_9_ind, "0.00");
  t_KVRRKADK e = Row(1, 35);
  Put(e.KADK_FELD_9, e.KADK_FELD_9_ind, "?");
  Put(e.KADK_FELD_10, e.KADK_FELD_10_ind, "*");
  EXPECT_EQ(skl_InsertDsInKadk(&a, SKL_ZERO_FELD5), RC_OK);
  EXPECT_EQ(skl_InsertDsInKadk(&b, SKL_ZERO_FELD5), RC_OK);
  EXPECT_EQ(skl_InsertDsInKadk(&c, 0), RC_OK);
  EXPECT_EQ(skl_InsertDsInKadk(&d, SKL_ZERO_FELD9), RC_OK);
  EXPECT_EQ(skl_InsertDsInKadk(&e, SKL_ZERO_FELD9), RC_OK);
  const auto& normal = run.context.kinds[0].rows;
  ASSERT_EQ(normal.size(), 4u);
  EXPECT_EQ(normal[0].KADK_ZEILE, 1);
  EXPECT_STREQ(normal[0].KADK_FELD_5, "12,5");
  EXPECT_STREQ(normal[0].KADK_FELD_7, "12,5");
  EXPECT_EQ(normal[1].KADK_ZEILE, 2);
  EXPECT_EQ(normal[1].KADK_FELD_5_ind, -1);  // zero suppressed
  EXPECT_STREQ(normal[2].KADK_FELD_5, "12.5");  // equipment blocks keep '.'
  EXPECT_STREQ(normal[3].KADK_FELD_9, "?");
  EXPECT_STREQ(normal[3].KADK_FELD_10, "*");
  const auto& opti = run.context.kinds[1].rows;
  ASSERT_EQ(opti.size(), 1u);
  EXPECT_EQ(opti[0].KADK_ZEILE, 1);
  EXPECT_EQ(opti[0].KADK_FELD_9_ind, -1);
  EXPECT_EQ(opti[0].KADK_FELD_10_ind, -1);
  EXPECT_EQ(run.context.numberColumnCount5, 1);
  t_KVRRKADK bad = Row(1, 98);
  EXPECT_EQ(skl_InsertDsInKadk(&bad, 0), RC_PARAM);
  g_sklRunOk = 1;
  t_KVRRKADK kind = Row(4, 30);
  EXPECT_EQ(skl_InsertDsInKadk(&kind, 0), RC_FAIL);
}

TEST(ResultRows, AFullListIsReportedAndStopsTheRun) {
  CountryRun run("D  ");
  RC rc = RC_OK;
  for (std::size_t i = 0; i < SKL_KADK_MAX && rc == RC_OK; ++i)
    rc = skl_InsertTbVarInKadk(("V" + std::to_string(i)).c_str(), "1", SKL_VALUE_GIVEN, "", 99);
  EXPECT_EQ(rc, RC_FAIL);
  EXPECT_EQ(run.context.variables.rows.size(), SKL_KADK_MAX);
  EXPECT_EQ(g_sklRunOk, 0);
  EXPECT_FALSE(skl_GetErrText().empty());
}

TEST(PriceColumns, FallBackToLowerColumnsFirstThenHigherWithinTheSet) {
  struct Case {
    const char* id;
    int asked;
    SklPriceSet set;
    int filled[3];  // columns of the normal set filled with 10 * column
    int gtFilled;   // a column of the second set filled with 1000 + column
    RC rc;
    double price;
  };
  const Case cases[] = {
      {"exact", 4, SklPriceSet::Normal, {4, 0, 0}, 0, RC_OK, 40},
      {"lower-first", 4, SklPriceSet::Normal, {3, 5, 0}, 0, RC_OK, 30},
      {"only-highest", 1, SklPriceSet::Normal, {10, 0, 0}, 0, RC_OK, 100},
      {"only-lowest", 10, SklPriceSet::Normal, {1, 0, 0}, 0, RC_OK, 10},
      {"second-set-empty", 2, SklPriceSet::Second, {2, 0, 0}, 0, RC_NOROW, 0},
      {"second-set", 2, SklPriceSet::Second, {2, 0, 0}, 7, RC_OK, 1007},
      {"all-empty", 5, SklPriceSet::Normal, {0, 0, 0}, 0, RC_NOROW, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    t_KVRRDEPR row;
    (void)sql_KVRRDEPR_Init(&row);
    for (int col : c.filled) {
      if (col == 0) continue;
      switch (col) {
        case 1: row.DEPR_PREIS_1 = 10; row.DEPR_PREIS_1_ind = 0; break;
        case 2: row.DEPR_PREIS_2 = 20; row.DEPR_PREIS_2_ind = 0; break;
        case 3: row.DEPR_PREIS_3 = 30; row.DEPR_PREIS_3_ind = 0; break;
        case 4: row.DEPR_PREIS_4 = 40; row.DEPR_PREIS_4_ind = 0; break;
        case 5: row.DEPR_PREIS_5 = 50; row.DEPR_PREIS_5_ind = 0; break;
        case 10: row.DEPR_PREIS_10 = 100; row.DEPR_PREIS_10_ind = 0; break;
        default: break;
      }
    }
    if (c.gtFilled == 7) {
      row.DEPR_PREIS_GT_7 = 1007;
      row.DEPR_PREIS_GT_7_ind = 0;
    }
    double price = -1;
    EXPECT_EQ(skl_HoleDeprPreisFeld(&row, c.set, c.asked, &price), c.rc);
    EXPECT_EQ(price, c.price);
  }
  double untouched = 5;
  EXPECT_EQ(skl_HoleDeprPreisFeld(nullptr, SklPriceSet::Normal, 1, &untouched), RC_PARAM);
  EXPECT_EQ(untouched, 5);
}

TEST(PriceColumns, AStoredZeroIsAPrice) {
  t_KVRRDEPR row;
  (void)sql_KVRRDEPR_Init(&row);
  row.DEPR_PREIS_3 = 0;
  row.DEPR_PREIS_3_ind = 0;
  row.DEPR_PREIS_2 = 9;
  row.DEPR_PREIS_2_ind = 0;
  double price = -1;
  EXPECT_EQ(skl_HoleDeprPreisFeld(&row, SklPriceSet::Normal, 3, &price), RC_OK);
  EXPECT_EQ(price, 0);
}

TEST(ErrorReport, OnlyTheFirstErrorOfARunCounts) {
  CountryRun run("D  ");
  skl_ClearErrText();
  EXPECT_EQ(skl_LogErr(RC_OK, "a", 1), RC_OK);
  EXPECT_EQ(g_sklRunOk, 1);
  EXPECT_EQ(skl_LogErr(RC_FAIL, "first", 10), RC_FAIL);
  const std::string first = skl_GetErrText();
  EXPECT_NE(first.find("first"), std::string::npos);
  EXPECT_EQ(skl_LogErr(RC_NOMEM, "second", 20), RC_NOMEM);
  EXPECT_EQ(skl_GetErrText(), first);
  EXPECT_EQ(g_sklRunOk, 0);
}

TEST(ErrorReport, MessageListsFollowCountryAndLanguage) {
  struct Case {
    const char* country;
    const char* language;
    std::uint16_t list;
  };
  const Case cases[] = {{"D  ", "D  ", 7410}, {"CH ", "D  ", 7471}, {"CH ", "F  ", 7472},
                        {"CH ", "I  ", 7473}, {"CH ", "E  ", 0},    {"I  ", "I  ", 7410}};
  for (const Case& c : cases) EXPECT_EQ(skl_MsgList(c.country, c.language), c.list) << c.country << c.language;
}

struct Window : t_SklProgress {
  std::string text;
  int percent = -1;
  bool cancel = false;
  void Show(const std::string& t, int p) override {
    text = t;
    percent = p;
  }
  bool Cancelled() override { return cancel; }
};

TEST(Progress, PercentMovesWithinTheReportAndACancelStopsTheRun) {
  CountryRun run("D  ");
  Window w;
  EXPECT_EQ(skl_ShowProgress(1, 0, 0, &w), RC_OK);
  EXPECT_EQ(skl_ShowProgress(3), RC_OK);
  EXPECT_EQ(skl_ShowProgress(0, 50, 50), RC_OK);
  EXPECT_EQ(w.percent, 50);
  EXPECT_EQ(skl_ShowProgress(0, 40, 60), RC_OK);
  EXPECT_EQ(w.percent, 52);
  EXPECT_EQ(skl_ShowProgress(0, 40, 45), RC_OK);
  EXPECT_EQ(w.percent, 52);
  w.percent = -1;
  EXPECT_EQ(skl_ShowProgress(3), RC_OK);
  EXPECT_EQ(skl_ShowProgress(0, 20, 20), RC_OK);
  w.percent = -1;
  EXPECT_EQ(skl_ShowProgress(0, 60, 40), RC_OK);
  EXPECT_EQ(w.percent, -1);  // ignored
  w.cancel = true;
  EXPECT_EQ(skl_ShowProgress(0, 60, 40), RC_CANCEL);
  EXPECT_TRUE(run.context.cancelled);
  EXPECT_EQ(g_sklRunOk, 0);
  EXPECT_EQ(skl_ShowProgress(2), RC_OK);
}

}  // namespace
