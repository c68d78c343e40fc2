// The list filter: restrictions written as filter text and read back give the
// same restrictions in both forms; hostile and malformed texts are refused
// without harm; a bounded fuzz run of both readers.
#include "mainwindow/kxfilter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/ut_error.h"
#include "mainwindow/kxfparse.h"
#include "platform/tools/resstr.h"

namespace {

constexpr std::uint32_t kAllOps = 4095 | KXF_MASK_SORT;

t_KxfAuswahl Sel(const char* name, const char* column, std::uint32_t type, std::uint32_t mask) {
  t_KxfAuswahl a;
  a.szName = name;
  a.szSpalte = column;
  a.ulDatenTyp = type;
  a.ulOperatorMaske = mask;
  return a;
}

// One selection of every type.
c_KxfKatalog Catalogue() {
  c_KxfKatalog k;
  k.Add(Sel("Datum", "T_DATE", KXF_DATE, kAllOps | KXF_MASK_NULL));
  t_KxfAuswahl list = Sel("Liste", "T_LIST", KXF_LIST, 3 | KXF_MASK_SORT);
  list.werte = {{"1", "eins"}, {"2", "zwei"}, {"4", "vier"}};
  k.Add(list);
  t_KxfAuswahl keys = Sel("Schluessel", "T_KEY", KXF_LIST, 3);
  keys.ulListenArt = KXF_KEY_TEXT;
  keys.werte = {{"A", "Alpha"}, {"B'X", "Beta"}};
  k.Add(keys);
  k.Add(Sel("Zahl", "T_NUM", KXF_NUMBER, kAllOps | KXF_MASK_NULL));
  k.Add(Sel("Baujahr", "T_BJ", KXF_BUILD_YEAR, kAllOps));
  k.Add(Sel("Ganz", "T_INT", KXF_WHOLE, 1011 | KXF_MASK_SORT));
  k.Add(Sel("Text", "T_TEXT", KXF_TEXT, kAllOps | KXF_MASK_NULL));
  k.Add(Sel("Halter", "if (h.N is null) then v.N else h.N fi", KXF_TEXT, kAllOps));
  return k;
}

t_Einschraenkung R(const char* sel, std::uint16_t op, std::vector<std::string> values,
                   std::vector<std::string> keys = {}, std::uint16_t joiner = 0, bool von = false, bool bis = false) {
  t_Einschraenkung e;
  e.sAuswahl = sel;
  e.usOperatorNr = op;
  e.Werte = std::move(values);
  e.WerteSchluessel = std::move(keys);
  e.usVerknuepfung = joiner;
  e.bExklusivVon = von;
  e.bExklusivBis = bis;
  return e;
}

t_Einschraenkung M(std::uint16_t op) {
  t_Einschraenkung e;
  e.sAuswahl = KXF_OperatorText(op);
  e.usOperatorNr = op;
  return e;
}

class Filter : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ut_QuietFlag = 1;
    k = Catalogue();
  }
  void TearDown() override { ut_QuietFlag = 0; }

  // Restrictions -> text -> reader: the same restrictions.
  void RoundTrip(const std::string& id, const t_EinschraenkungList& filter, const t_EinschraenkungList& sort,
                 bool extended) {
    std::string where;
    std::string order;
    ASSERT_EQ(KXF_BuildWhere(k, filter, extended, &where), RC_OK) << id;
    ASSERT_EQ(KXF_BuildOrder(k, sort, &order), RC_OK) << id;
    const std::string text = where + (order.empty() ? "" : " " + order);
    t_EinschraenkungList f;
    t_EinschraenkungList s;
    std::size_t pos = 0;
    ASSERT_EQ(KXF_Parse(k, text, extended, &f, &s, &pos), 0) << id << ": " << text << " at " << pos;
    EXPECT_EQ(f, filter) << id << ": " << text;
    EXPECT_EQ(s, sort) << id << ": " << text;
  }

  c_KxfKatalog k;
};

// Every operator a selection allows, with values of its type, in both forms.
TEST_F(Filter, RoundTripOverTypesAndOperators) {
  struct Values {
    const char* sel;
    std::vector<std::string> one;
    std::vector<std::string> two;
  };
  const Values values[] = {
      {"Datum", {"05.03.2024"}, {"01.01.2020", "31.12.2025"}},
      {"Zahl", {"12,5"}, {"0,75", "100"}},
      {"Baujahr", {"2003"}, {"2000", "2005"}},
      {"Ganz", {"7"}, {"7", "9000"}},
      {"Text", {"O'Neil %"}, {"A", "M"}},
      {"Halter", {"M%"}, {"A", "B"}},
  };
  for (const bool extended : {false, true}) {
    for (const Values& v : values) {
      const t_KxfAuswahl* a = k.SucheName(v.sel);
      for (std::uint16_t op = 1; op <= 12; ++op) {
        if ((a->ulOperatorMaske & (1u << (op - 1))) == 0) continue;
        t_EinschraenkungList filter;
        if (op == KXF_BETWEEN || op == KXF_NOT_BETWEEN) {
          filter.push_back(R(v.sel, op, v.two, {}, 0, true, false));
          filter.push_back(R(std::string(v.sel) == "Ganz" ? "Zahl" : "Ganz", KXF_BETWEEN, {"1", "2"}, {}, 0, false,
                             true));
        } else if (op == KXF_IS_NULL || op == KXF_IS_NOT_NULL) {
          filter.push_back(R(v.sel, op, {}));
        } else {
          filter.push_back(R(v.sel, op, v.one));
        }
        if (extended) {
          filter.insert(filter.begin(), {M(KXF_OPEN), R("Liste", KXF_EQ, {"zwei"}, {"2"}), M(KXF_OR)});
          filter.push_back(M(KXF_CLOSE));
          if (filter.size() > 5) filter.insert(filter.end() - 2, M(KXF_AND));  // between the two bounds' groups
        }
        RoundTrip(std::string(v.sel) + "/" + std::to_string(op) + (extended ? "/ext" : ""), filter, {}, extended);
      }
    }
  }
}

TEST_F(Filter, RoundTripOfListsAndSort) {
  const t_EinschraenkungList sort = {R("Liste", KXF_SORT, {res_String(4419, 122)}),
                                     R("Baujahr", KXF_SORT, {res_String(4419, 123)}),
                                     R("Text", KXF_SORT, {res_String(4419, 123)})};
  for (const bool extended : {false, true}) {
    RoundTrip("list-or", {R("Liste", KXF_EQ, {"eins", "vier"}, {"1", "4"}, KXF_OR)}, sort, extended);
    RoundTrip("list-ne", {R("Liste", KXF_NE, {"eins", "zwei"}, {"1", "2"}, KXF_AND)}, {}, extended);
    RoundTrip("text-keys", {R("Schluessel", KXF_EQ, {"Alpha", "Beta"}, {"A", "B'X"}, KXF_OR)}, {}, extended);
    if (extended)
      RoundTrip("several", {R("Liste", KXF_EQ, {"zwei"}, {"2"}), M(KXF_AND), R("Text", KXF_LIKE, {"%a''b"})}, sort,
                true);
    else
      RoundTrip("several", {R("Liste", KXF_EQ, {"zwei"}, {"2"}), R("Text", KXF_LIKE, {"%a''b"})}, sort, false);
    RoundTrip("empty", {}, {}, extended);
  }
  // Extended lists without a connective between operands, or with open
  // brackets, build no clause.
  for (const t_EinschraenkungList& bad :
       {t_EinschraenkungList{R("Ganz", KXF_EQ, {"1"}), R("Ganz", KXF_EQ, {"2"})},
        t_EinschraenkungList{M(KXF_OPEN), R("Ganz", KXF_EQ, {"1"})}, t_EinschraenkungList{M(KXF_OR)},
        t_EinschraenkungList{R("Ganz", KXF_EQ, {"1"}), M(KXF_CLOSE)}}) {
    std::string where;
    EXPECT_EQ(KXF_BuildWhere(k, bad, true, &where), RC_PARAM);
  }
  RoundTrip("nested",
            {M(KXF_OPEN), M(KXF_OPEN), R("Ganz", KXF_GE, {"3"}), M(KXF_CLOSE), M(KXF_OR), R("Text", KXF_EQ, {"x"}),
             M(KXF_CLOSE), M(KXF_AND), R("Ganz", KXF_LT, {"9"})},
            {}, true);
}

TEST_F(Filter, ClausesOfStoredValues) {
  struct Case {
    const char* id;
    t_Einschraenkung e;
    const char* clause;
  };
  const Case cases[] = {
      {"quote", R("Text", KXF_EQ, {"O'Neil"}), "(T_TEXT = 'O''Neil')"},
      {"null-rule", R("Text", KXF_NE, {"a"}), "(T_TEXT <> 'a' or ((T_TEXT is null)))"},
      {"build-year-lt", R("Baujahr", KXF_LT, {"2000"}), "(T_BJ > 1000)"},
      {"build-year-between", R("Baujahr", KXF_BETWEEN, {"2000", "2005"}, {}, 0, true, false),
       "(T_BJ between 995 and 1000 exclusive)"},
      {"date", R("Datum", KXF_GE, {"01.02.2024"}), "(T_DATE CAST DATETIME[YY:DD] >= DATETIME[YY:DD](2024-2-1))"},
      {"number-comma", R("Zahl", KXF_GT, {"1,5"}), "(T_NUM > 1.5)"},
  };
  for (const Case& c : cases) {
    std::string clause;
    ASSERT_EQ(KXF_BuildClause(k, c.e, &clause), RC_OK) << c.id;
    EXPECT_EQ(clause, c.clause) << c.id;
  }
  // Values that do not fit their type never reach a clause.
  const t_Einschraenkung bad[] = {
      R("Zahl", KXF_EQ, {"1 or 1=1"}), R("Ganz", KXF_EQ, {"-1"}),       R("Datum", KXF_EQ, {"31.02.2024"}),
      R("Baujahr", KXF_EQ, {"3000"}),  R("Liste", KXF_EQ, {"fremd"}),   R("Text", KXF_EQ, {"a\nb"}),
      R("Text", KXF_EQ, {"a", "b"}),   R("Liste", KXF_LIKE, {"eins"}),  R("Unbekannt", KXF_EQ, {"1"}),
  };
  for (const t_Einschraenkung& e : bad) {
    std::string clause = "x";
    EXPECT_NE(KXF_BuildClause(k, e, &clause), RC_OK) << e.sAuswahl << " " << e.Werte[0];
    EXPECT_EQ(clause, "");
  }
}

TEST_F(Filter, HostileTextsAreRefused) {
  std::string deep;
  for (int i = 0; i < 400; ++i) deep += "(";
  deep += "T_INT = 1";
  for (int i = 0; i < 400; ++i) deep += ")";
  const std::string longToken = "(T_TEXT = '" + std::string(2100, 'a') + "')";
  const std::string longIdent = "(" + std::string(2003, 'X') + " = 1)";
  struct Case {
    const char* id;
    std::string text;
  };
  const Case cases[] = {
      {"unclosed", "(T_INT = 1"},
      {"extra-close", "(T_INT = 1))"},
      {"no-bracket", "T_INT = 1"},
      {"deep", deep},
      {"long-string", longToken},
      {"long-identifier", longIdent},
      {"statement", "(T_TEXT = 'a'); DROP TABLE KVRRKAKT"},
      {"or-true", "(T_TEXT = 'a' or 1 = 1)"},
      {"column-value", "(T_TEXT = T_INT)"},
      {"unquoted-text", "(T_TEXT = abc)"},
      {"unknown-column", "(KAKT_AZ = 'x')"},
      {"subselect", "(T_INT = (select 1))"},
      {"mixed-columns", "(T_INT = 1 or T_NUM = 2)"},
      {"mixed-operators", "(T_LIST = 1 or T_LIST <> 2)"},
      {"top-or-standard", "(T_INT = 1) or (T_INT = 2)"},
      {"repeated-standard", "(T_INT = 1) and (T_INT = 2)"},
      {"open-quote", "(T_TEXT = 'abc)"},
      {"trailing-comma", "(T_INT = 1) order by T_INT,"},
      {"order-first", "order by T_INT (T_INT = 1)"},
      {"bad-date", "(T_DATE = DATETIME[YY:DD](2024-2))"},
  };
  for (const bool extended : {false, true}) {
    for (const Case& c : cases) {
      if (extended && std::string(c.id) == "top-or-standard") continue;  // the extended form takes it
      if (extended && std::string(c.id) == "repeated-standard") continue;
      t_EinschraenkungList f;
      t_EinschraenkungList s;
      std::string where = "x";
      std::string order = "x";
      EXPECT_EQ(KXF_Parse(k, c.text, extended, &f, &s, nullptr), 1) << c.id << (extended ? " ext" : "");
      EXPECT_EQ(KXF_RebuildFilter(k, c.text, extended, &where, &order, nullptr), RC_FAIL) << c.id;
      EXPECT_EQ(where, "");
    }
  }
  // Stray characters are skipped: what is rebuilt holds none of them.
  std::string where;
  std::string order;
  ASSERT_EQ(KXF_RebuildFilter(k, "(T_TEXT = 'a;b'); ", false, &where, &order, nullptr), RC_OK);
  EXPECT_EQ(where, "(T_TEXT = 'a;b')");
}

// Mutations of valid texts: no crash; what a reader accepts rebuilds into a
// text that reads back to the same clause.
TEST_F(Filter, FuzzBothReaders) {
  const std::string seeds[] = {
      "(T_LIST = 1 or T_LIST = 4) and (T_TEXT like 'O''N%' or ((T_TEXT is null))) order by T_BJ desc, T_INT",
      "((T_INT >= 3) or (T_DATE CAST DATETIME[YY:DD] between DATETIME[YY:DD](2020-1-1) exclusive and "
      "DATETIME[YY:DD](2021-1-1))) and (T_BJ between 995 and 1000)",
      "(if (h.N is null) then v.N else h.N fi like 'M%') and (T_KEY = 'B''X') and (T_NUM not between 1 and 2.5)",
  };
  const char* fragments[] = {"(", ")", "'", "''", " or ", " and ", "fi", "if ", "DATETIME[YY:DD]", "-", ",", ";",
                          "order by ", "T_INT", " exclusive", "\xFF", "case x end", "1.", ".5", "is null"};
  std::mt19937 rng(4711);
  int accepted = 0;
  for (const bool extended : {false, true}) {
    for (int round = 0; round < 1500; ++round) {
      std::string text = seeds[static_cast<std::size_t>(rng() % 3)];
      const int edits = 1 + static_cast<int>(rng() % 4);
      for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = rng() % text.size();
        switch (rng() % 4) {
          case 0: text.erase(at, 1 + rng() % 8); break;
          case 1: text.insert(at, fragments[rng() % (sizeof fragments / sizeof fragments[0])]); break;
          case 2: text[at] = static_cast<char>(rng() % 256); break;
          default: text.resize(at); break;
        }
      }
      std::string where;
      std::string order;
      if (KXF_RebuildFilter(k, text, extended, &where, &order, nullptr) != RC_OK) continue;
      ++accepted;
      std::string where2;
      std::string order2;
      const std::string again = where + (order.empty() ? "" : " " + order);
      ASSERT_EQ(KXF_RebuildFilter(k, again, extended, &where2, &order2, nullptr), RC_OK) << text << "\n" << again;
      EXPECT_EQ(where2, where) << text;
      EXPECT_EQ(order2, order) << text;
    }
  }
  EXPECT_GT(accepted, 100);  // the mutations also reach the readers' accepting paths
}

}  // namespace
