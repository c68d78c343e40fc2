// A repair list runs through the kernel and its result lines come back:
// entries in, output lines and sums out (parts carry the 2 % surcharge
// unless fixed; times come back in hours rounded to 0.05).
#include "repair/c_kxilnd02.h"

#include <cstring>

#include "casestore/gz_alloc.h"
#include "repair/c_kxilndata.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaia.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkais.h"
#include "tests/repair/repair_fixture.h"

namespace {

class RepairList : public RepairDb {
 protected:
  // A used-vehicle case without any repair rows: the hand-over makes them.
  t_NdKVRRKAKT* Case() {
    t_NdKVRRKAKT* root = nullptr;
    EXPECT_EQ(sql_AZAllocStruct(&root, GZ_APP_USED, 1), RC_OK);
    std::strcpy(root->pData->KAKT_AZ, "U0000001");
    std::strcpy(root->pData->KAKT_LKZ, "D  ");
    std::strcpy(root->pData->KAKT_SPR, "D  ");
    // The case's calculation settings name the manufacturer's paint method
    // (a new calculation would take the point method).
    t_KVRRKAIS is;
    (void)sql_KVRRKAIS_Init(&is);
    std::strcpy(is.KAIS_AZ, "U0000001");
    std::strcpy(is.KAIS_KZ_KALK_AR, "H");
    std::strcpy(is.KAIS_KZ_WAE, "E");
    EXPECT_TRUE(gz_AZAppend(root, GZ_KVRRKAIS, &is));
    return root;
  }
  void Settings(c_kxilnKalkDaten& s) {
    s.fza = kDemoRepairKind;
    s.hst = types_[0].make;
    s.ht = types_[0].mainType;
    s.ut = 1;
    s.paintKind = "01";
    s.rates.mechanics = 80;
    s.rates.body = 90;
    s.rates.electrics = 100;
    s.rates.paint = 120;
    s.rates.vatRate = 19;
  }
  static t_kxilnEingabe Catalogue(std::int32_t dvn, char rc, const char* text) {
    t_kxilnEingabe e;
    e.mainGroup = 1;
    e.dvn = dvn;
    e.rc = rc;
    e.text = text;
    return e;
  }
  static t_kxilnEingabe Free(std::int32_t pos, const char* text, double price, double hours, double total = 0) {
    t_kxilnEingabe e;
    e.groupSort = KXILN_SORT_FREE;
    e.posSort = pos;
    e.mainGroup = KXILN_GROUP_FREE;
    e.text = text;
    e.materialPrice = price;
    e.workTime = hours;
    e.total = total;
    e.manualTotal = total > 0;
    return e;
  }
};

TEST_F(RepairList, EnteredListRunsThroughTheKernelAndGivesItsLines) {
  t_NdKVRRKAKT* tree = Case();
  c_kxilnDATA list(tree, 'R');
  Settings(list.Settings());
  list.Input() = {Catalogue(10100, 'E', "Sto\xDF""f\xE4nger"), Catalogue(10100, 'L', "Sto\xDF""f\xE4nger lackieren"),
                  Free(1, "Politur", 50, 1.5), Free(2, "Fremdrechnung", 0, 0, 300)};
  ASSERT_EQ(list.RunKernel(), RC_OK) << list.ErrorText();
  struct Expected {
    char kind;
    const char* description;
    double time;
    double price;
    double amount;
    char mark;
  };
  const Expected expected[] = {
      {KXILN_PARTS, "Sto\xDF""f\xE4nger vorn", 0, 420.75, 420.75, 'X'},
      {KXILN_LABOUR, "Sto\xDF""f\xE4nger vorn", 1.2, 0, 108, 'X'},
      {KXILN_PARTS, "Politur", 0, 50, 50, '*'},
      {KXILN_LABOUR, "Politur", 1.5, 0, 135, '*'},
      {KXILN_PARTS, "Fremdrechnung", 0, 300, 300, '*'},
      // The paint block follows the parts and labour lines.
      {KXILN_PAINT, "Sto\xDF""f\xE4nger vorn", 2.2, 0, 264, 'X'},
  };
  const auto& out = list.Output();
  ASSERT_EQ(out.size(), std::size(expected));
  std::int32_t lastLine = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i].kind, expected[i].kind);
    EXPECT_EQ(out[i].description, expected[i].description);
    EXPECT_NEAR(out[i].time.Or0(), expected[i].time, 1e-9);
    EXPECT_NEAR(out[i].price.Or0(), expected[i].price, 1e-9);
    EXPECT_NEAR(out[i].amount.Or0(), expected[i].amount, 1e-9);
    EXPECT_EQ(out[i].mark, expected[i].mark);
    EXPECT_EQ(out[i].lineNo % 1000, 0);
    EXPECT_GT(out[i].lineNo, lastLine);
    lastLine = out[i].lineNo;
  }
  EXPECT_TRUE(out[4].manualAmount);
  EXPECT_EQ(out[2].code, "9900001");
  const t_kxilnSummen& s = list.Settings().sums;
  EXPECT_NEAR(s.parts, 770.75, 1e-9);
  EXPECT_NEAR(s.labour, 507, 1e-9);
  EXPECT_NEAR(s.net, 1277.75, 1e-9);
  EXPECT_NEAR(s.vat, 242.77, 1e-9);
  EXPECT_NEAR(s.gross, 1520.52, 1e-9);
  EXPECT_NEAR(s.paintTime, 2.2, 1e-9);
  EXPECT_NEAR(s.timeOther, 2.7, 1e-9);
  EXPECT_EQ(list.Settings().labourUnitsPerHour, 10);
  // The case tree itself got no kernel rows: the kernel worked on a copy.
  EXPECT_EQ(tree->pHeads[GZ_KVRRKADK], nullptr);
  EXPECT_EQ(tree->pHeads[GZ_KVRRKADV], nullptr);

  ASSERT_EQ(list.Store(), RC_OK);
  int rows = 0;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAIA]; n; n = n->pNext) {
    EXPECT_EQ(static_cast<const t_KVRRKAIA*>(n->pData)->KAIA_STATUS[0], 'M');
    ++rows;
  }
  EXPECT_EQ(rows, 6);
  const auto* fz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]);
  EXPECT_NEAR(fz->KAFZ_INS_WE_S, 1520.52, 1e-9);
  EXPECT_STREQ(fz->KAFZ_KZ_INS_S_M, "A");
  // Storing again replaces the list's rows instead of adding to them.
  ASSERT_EQ(list.Store(), RC_OK);
  rows = 0;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAIA]; n; n = n->pNext) ++rows;
  EXPECT_EQ(rows, 6);
  // The list read back from the case calculates to the same lines.
  c_kxilnDATA again(tree, 'R');
  ASSERT_EQ(again.Load(), RC_OK);
  EXPECT_EQ(again.Settings().hst, list.Settings().hst);
  EXPECT_EQ(again.Settings().rates.paint, 120);
  ASSERT_EQ(again.Input().size(), list.Input().size());
  EXPECT_TRUE(again.Input()[3].manualTotal);
  EXPECT_EQ(again.Input()[0].text, list.Input()[0].text);
  ASSERT_EQ(again.RunKernel(), RC_OK) << again.ErrorText();
  EXPECT_EQ(again.Output().size(), list.Output().size());
  EXPECT_NEAR(again.Settings().sums.gross, 1520.52, 1e-9);
  c_kxilnDATA other(tree, 'I');
  EXPECT_EQ(other.Load(), RC_NOROW);
  RepairDb::Free(tree);
}

TEST_F(RepairList, APositionEnteredTwiceIsHandedOverOnceWithAHint) {
  t_NdKVRRKAKT* tree = Case();
  c_kxilnDATA list(tree, 'R');
  Settings(list.Settings());
  list.Input() = {Catalogue(20100, 'E', "Scheinwerfer"), Catalogue(20100, 'E', "Scheinwerfer nochmal")};
  ASSERT_EQ(list.RunKernel(), RC_OK) << list.ErrorText();
  EXPECT_EQ(list.Output().size(), 2u);  // one part, one labour line
  EXPECT_NE(list.Settings().hintText.find("Scheinwerfer nochmal"), std::string::npos);
  RepairDb::Free(tree);
}

TEST_F(RepairList, ARefusedKernelRunIsReportedNotAnEmptySuccess) {
  t_NdKVRRKAKT* tree = Case();
  c_kxilnDATA list(tree, 'R');
  Settings(list.Settings());
  list.Input() = {Catalogue(10100, 'Q', "Unbekannt")};
  EXPECT_EQ(list.RunKernel(), RC_FAIL);
  EXPECT_FALSE(list.ErrorText().empty());
  EXPECT_TRUE(list.Output().empty());
  RepairDb::Free(tree);
}

TEST(RepairListText, LongResultTextsAreWrappedWithoutLoss) {
  struct Case {
    const char* id;
    std::string text;
    std::vector<std::size_t> lengths;
  };
  std::string twoBlanks(250, 'a');
  twoBlanks[89] = ' ';
  twoBlanks[179] = ' ';
  std::string oneBlank(250, 'b');
  oneBlank[89] = ' ';
  const Case cases[] = {
      {"two-blanks", twoBlanks, {89, 90, 71}},
      {"no-blank", std::string(120, 'c'), {100, 20}},
      {"one-blank", oneBlank, {89, 100, 61}},
      {"short", "kurz", {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto pieces = c_KXILND02::WrapText(c.text);
    std::vector<std::size_t> lengths;
    std::string joined;
    for (const auto& p : pieces) {
      lengths.push_back(p.size());
      joined += p;
    }
    EXPECT_EQ(lengths, c.lengths);
    EXPECT_EQ(joined, c.text);
  }
}

TEST(RepairListText, TimesRoundToTheNearestTwentiethOfAnHour) {
  const struct {
    double in, out;
  } cases[] = {{1.234, 1.25}, {1.224, 1.20}, {1.28, 1.30}, {0.5, 0.5}, {2.0, 2.0}};
  for (const auto& c : cases) EXPECT_NEAR(c_KXILND02::RoundTime(c.in), c.out, 1e-9) << c.in;
}

}  // namespace

#include "platform/tools/resstr.h"
#include "repair/c_kxilnsummen.h"

namespace {

TEST(RepairListSummary, BlocksListEveryLineWithItsWholeText) {
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  c_kxilnKalkDaten settings;
  settings.rates.body = 90;
  settings.rates.vatRate = 19;
  std::vector<t_kxilnAusgabe> lines(4);
  lines[0].kind = lines[0].storageKind = KXILN_PARTS;
  lines[0].lineNo = 1000;
  lines[0].description = "Kotfl\xFCgel";
  lines[0].price.Set(238);
  lines[0].amount.Set(238);
  lines[1].kind = lines[1].storageKind = KXILN_LABOUR;
  lines[1].lineNo = 2000;
  lines[1].labourKind = 'K';
  lines[1].description = std::string(100, 'x');
  lines[1].time.Set(1.5);
  lines[1].amount.Set(1135);
  // The rest of the wrapped text of line 2000.
  lines[2].kind = KXILN_LABOUR;
  lines[2].lineNo = 2001;
  lines[2].description = " und der Rest";
  lines[3].kind = lines[3].storageKind = KXILN_PARTS;
  lines[3].lineNo = 3000;
  lines[3].description = "Fremd";
  lines[3].manualAmount = true;
  lines[3].manAmount.Set(12);
  settings.sums = SumLines(lines, settings.rates);
  std::vector<std::string> texts;
  c_kxilnSummen(lines, settings).BuildTexts(&texts);
  ASSERT_EQ(texts.size(), 4u);  // material, labour, totals, closing
  EXPECT_NE(texts[0].find("Kotfl\xFCgel~~~238,00~238,00~\n"), std::string::npos) << texts[0];
  EXPECT_NE(texts[0].find("Fremd~~~0,00~*12,00~\n"), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find(std::string(100, 'x') + " und der Rest~~1,50~x 90,00~1.135,00~\n"), std::string::npos)
      << texts[1];
  EXPECT_NE(texts[3].find("Reparaturkosten netto   1.385,00 EUR"), std::string::npos) << texts[3];
  EXPECT_NE(texts[3].find("MwSt. 19,00% 263,15 EUR"), std::string::npos) << texts[3];
  EXPECT_NE(texts[3].find("Reparaturkosten gesamt   1.648,15 EUR"), std::string::npos) << texts[3];
}

}  // namespace

#include "repair/c_kxilndvns.h"

namespace {

TEST_F(RepairList, APackageIsHandedOverAsItsPositions) {
  t_NdKVRRKAKT* tree = Case();
  c_kxilnDATA list(tree, 'R');
  Settings(list.Settings());
  list.Input() = {Catalogue(kDemoPackage, 'E', "Frontschaden")};
  // Without the catalogue nothing names the package's positions.
  EXPECT_EQ(list.RunKernel(), RC_FAIL);
  c_kxilnDVNs_Liste catalogue(kDemoRepairKind, types_[0].make, types_[0].mainType, 1, 0);
  ASSERT_EQ(catalogue.Load(db_), RC_OK);
  list.SetCatalogue(&catalogue);
  ASSERT_EQ(list.RunKernel(), RC_OK) << list.ErrorText();
  // Bumper and wing: a part and a labour line each.
  EXPECT_EQ(list.Output().size(), 4u);
  EXPECT_NEAR(list.Settings().sums.parts, 420.75 + 242.76, 1e-9);
  RepairDb::Free(tree);
}

}  // namespace
