// The outside calculation: its net cost taken in the list's currency (never
// an amount of another currency as it stands), its PDF kept in the case and
// shown by the configured viewer started with an argument vector.
#include "repair/c_kxilnktba.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "repair/c_exeloader.h"
#include "repair/skl_main.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrktba.h"
#include "tests/repair/repair_fixture.h"

namespace {

using OutsideCalculation = RepairDb;

t_KVRRKADK* VariableRow(t_NdKVRRKAKT* tree, const char* name) {
  for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKADK]; n; n = n->pNext) {
    auto* r = static_cast<t_KVRRKADK*>(n->pData);
    if (r->KADK_BLOCK == 99 && std::strcmp(r->KADK_FELD_3, name) == 0) return r;
  }
  return nullptr;
}

TEST_F(OutsideCalculation, NetCostIsTakenInTheListsCurrencyOrRefused) {
  t_NdKVRRKAKT* tree = Order({{10100, 'E'}});
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  c_kxilnKTBA ktba(tree);
  double net = 0;
  std::string error;
  ASSERT_EQ(ktba.ReadSums(1, &net, &error), RC_OK) << error;
  EXPECT_NEAR(net, 520.50, 1e-9);
  t_KVRRKADK* currency = VariableRow(tree, "WAEHRUNG");
  ASSERT_NE(currency, nullptr);
  std::strcpy(currency->KADK_FELD_4, "USD");
  net = -1;
  EXPECT_EQ(ktba.ReadSums(1, &net, &error), RC_FAIL);
  EXPECT_EQ(net, -1);
  EXPECT_NE(error.find("USD"), std::string::npos);
  // The other currency of the installation goes through the conversion (a
  // German installation converts at 1).
  std::strcpy(currency->KADK_FELD_4, "DM");
  EXPECT_EQ(ktba.ReadSums(1, &net, &error), RC_OK) << error;
  EXPECT_NEAR(net, 520.50, 1e-9);
  currency->KADK_FELD_4_ind = -1;
  std::strcpy(VariableRow(tree, "REP_KOST_NETTO")->KADK_FELD_3, "X");
  EXPECT_EQ(ktba.ReadSums(1, &net, &error), RC_NOROW);
  Free(tree);
}

TEST_F(OutsideCalculation, PdfIsKeptInTheCaseAndReplacedOrRemoved) {
  t_NdKVRRKAKT* tree = Order({});
  const std::filesystem::path pdf = dir_ / "kv.pdf";
  std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 one";
  c_kxilnKTBA ktba(tree);
  EXPECT_FALSE(ktba.HasPdf());
  ASSERT_EQ(ktba.TakeOverFile(pdf.string()), RC_OK);
  EXPECT_FALSE(std::filesystem::exists(pdf));  // the source goes in every case
  EXPECT_EQ(ktba.TakeOverFile(pdf.string()), RC_FAIL);
  EXPECT_FALSE(ktba.HasPdf());
  std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 two";
  ASSERT_EQ(ktba.TakeOverFile(pdf.string()), RC_OK);
  ASSERT_EQ(ktba.WriteBack(), RC_OK);
  ASSERT_EQ(ktba.WriteBack(), RC_OK);  // replaced, not added
  int rows = 0;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKTBA]; n; n = n->pNext) ++rows;
  EXPECT_EQ(rows, 1);
  c_kxilnKTBA again(tree);
  EXPECT_EQ(again.Pdf(), "%PDF-1.4 two");
  std::string path;
  EXPECT_EQ(again.PrintPdf(), RC_NOTWIRED);
  EXPECT_EQ(again.MakePdf(&path), RC_NOTWIRED);
  c_kxilnKTBA none(nullptr);
  EXPECT_EQ(none.WriteBack(), RC_FAIL);
  Free(tree);
}

TEST_F(OutsideCalculation, ViewerIsStartedByItsAbsolutePathWithTheFileAsOneArgument) {
  const std::filesystem::path viewer = dir_ / "viewer.sh";
  const std::filesystem::path seen = dir_ / "seen.txt";
  std::ofstream(viewer) << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << seen.string() << "'\nhead -c 4 \"$1\" >> '"
                        << seen.string() << "'\nexit 3\n";
  ::chmod(viewer.c_str(), 0700);
  const struct {
    const char* id;
    std::string setting;
    RC rc;
  } cases[] = {{"absolute", viewer.string(), RC_OK},
               {"relative", "viewer.sh", RC_FAIL},
               {"missing", "", RC_FAIL},
               {"not-there", (dir_ / "nothing").string(), RC_FAIL}};
  t_NdKVRRKAKT* tree = Order({});
  const std::filesystem::path pdf = dir_ / "a b.pdf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    std::filesystem::remove(seen);
    const std::filesystem::path ini = dir_ / "viewer.ini";
    std::ofstream(ini) << "[FI]\nPDFVIEWER=" << c.setting << "\n";
    std::ofstream(pdf, std::ios::binary) << "%PDF-1.4";
    c_kxilnKTBA ktba(tree);
    ASSERT_EQ(ktba.TakeOverFile(pdf.string()), RC_OK);
    std::string error;
    EXPECT_EQ(ktba.ShowPdf(ini.string(), &error), c.rc) << error;
    if (c.rc == RC_OK) {
      std::string text;
      std::getline(std::ifstream(seen), text);
      // One argument (the private temporary file), which holds the PDF.
      EXPECT_EQ(text.substr(text.size() - 5), "|%PDF");
      EXPECT_EQ(text.find('|'), text.size() - 5);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
  Free(tree);
}

}  // namespace
