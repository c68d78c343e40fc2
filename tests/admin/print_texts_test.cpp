// The vehicle data sheet's lines keep case texts literal; the warranty
// certificate is marked printed only after a print; camera program and
// picture import never turn a case number into a path or a pattern.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "casestore/gz_alloc.h"
#include "tables/kvrrkave.h"
#include "valuation/kxfzg_bilder.h"
#include "valuation/kxgar_zert.h"
#include "valuation/kxvin01_bilder.h"
#include "valuation/kxvin01_druck.h"

namespace {

// A stand-in literal form: "~" and "[" doubled.
std::string Doubled(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '~' || c == '[') out += c;
  }
  return out;
}

TEST(SheetLines, CaseTextsGoInAsLiteralsAndEquipmentIsSortedOnce) {
  Kx_SetTbLiteral(nullptr);
  std::string line;
  EXPECT_EQ(Kx_DatenblattZeile("R", {"a"}, &line), RC_NOTWIRED);
  Kx_SetTbLiteral(&Doubled);
  ASSERT_EQ(Kx_DatenblattZeile("R", {"Klima~[fett]", "x"}, &line), RC_OK);
  EXPECT_EQ(line, "R~Klima~~[[fett]~x");
  ASSERT_EQ(Kx_AusstattungsZeile("R", "Ausstattung", "L", {"Radio  ", "ABS", "", "Radio", "Navi"}, &line), RC_OK);
  EXPECT_EQ(line,
            "R[.SETZE_XY 0, $LESE_Y + $schrhoehe/3][.fett][:schrhoehe=4mm]Ausstattung~L\n[:schrhoehe=3.5mm][.faus]"
            "~ABS~Navi\n~Radio[.endtab]");
  ASSERT_EQ(Kx_AusstattungsZeile("R", "A", "L", {"  ", ""}, &line), RC_OK);
  EXPECT_TRUE(line.empty());
  Kx_SetTbLiteral(nullptr);
}

RC PrintFails(const t_NdKVRRKAKT*) { return RC_FAIL; }
RC PrintOk(const t_NdKVRRKAKT*) { return RC_OK; }

TEST(WarrantyCertificate, MarkedPrintedOnlyWhenPrinted) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  Kx_SetZertifikatDruck(nullptr);
  EXPECT_EQ(Kx_GarantieZertifikatDrucken(tree), RC_NOTWIRED);
  Kx_SetZertifikatDruck(&PrintFails);
  EXPECT_EQ(Kx_GarantieZertifikatDrucken(tree), RC_FAIL);
  EXPECT_FALSE(Kx_GarantieZertifikatGedruckt(tree));
  Kx_SetZertifikatDruck(&PrintOk);
  EXPECT_EQ(Kx_GarantieZertifikatDrucken(tree), RC_OK);
  EXPECT_TRUE(Kx_GarantieZertifikatGedruckt(tree));
  Kx_SetZertifikatDruck(nullptr);
  gz_AZDelAZMemNode(tree, 0);
}

std::vector<std::string> g_imported;
std::uint16_t Import(const char*, const char* name, const char*, const char*) {
  g_imported.push_back(name);
  return 0;
}

TEST(CasePictures, ExactNamesInTheFolderAndNoPathCharactersInTheNumber) {
  char dirTemplate[] = "/tmp/kx_admin_pics_XXXXXX";
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  const std::filesystem::path dir(dirTemplate);
  for (const char* name : {"AZ1_1.jpg", "AZ1_2.JPG", "AZ10.png", "AZ2_1.jpg", "other.jpg"}) std::ofstream(dir / name) << "x";
  std::filesystem::create_directory(dir / "AZ1_sub.jpg");
  EXPECT_EQ(Kx_BilderDesAz(dir.string(), "AZ1"), (std::vector<std::string>{"AZ1_1.jpg", "AZ1_2.JPG"}));
  for (const char* bad : {"", "../AZ1", "A/B", "A\\B", "C:X"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Kx_AzFuerDateiname(bad));
    EXPECT_TRUE(Kx_BilderDesAz(dir.string(), bad).empty());
    EXPECT_EQ(Kx_StarteKamera("/bin/true", dir.string(), bad), RC_PARAM);
  }
  EXPECT_EQ(Kx_StarteKamera("", dir.string(), "AZ1"), RC_PARAM);  // not configured
  EXPECT_EQ(Kx_StarteKamera("/bin/true", dir.string(), "AZ 1 \"x\""), RC_OK);

  Kx_SetBildImport(&Import);
  ASSERT_EQ(Kx_ImportiereBilder(dir.string(), "AZ1"), RC_OK);
  EXPECT_EQ(g_imported, (std::vector<std::string>{"AZ1_1", "AZ1_2"}));
  EXPECT_FALSE(std::filesystem::exists(dir / "AZ1_1.jpg"));
  EXPECT_TRUE(std::filesystem::exists(dir / "AZ10.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "AZ2_1.jpg"));
  Kx_SetBildImport(nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(RemotePictures, WrittenWholeIntoAFolderOfTheirOwnOrNotAtAll) {
  char base[] = "/tmp/kx_admin_tmp_XXXXXX";
  ASSERT_NE(mkdtemp(base), nullptr);
  std::string folder;
  const std::string big(70000, 'p');  // three chunks
  ASSERT_EQ(Kx_BilderInTempOrdner(base, {{"A1" + Kx_BildEndung(3), big}, {"A2" + Kx_BildEndung(2), "b"}}, &folder),
            RC_OK);
  EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(folder) / "A1.jpg"), big.size());
  EXPECT_EQ(std::filesystem::path(folder).parent_path(), std::filesystem::path(base));
  Kx_TempOrdnerEntfernen(folder);
  EXPECT_FALSE(std::filesystem::exists(folder));

  std::string none;
  EXPECT_EQ(Kx_BilderInTempOrdner(base, {{"ok.jpg", "x"}, {"../evil.jpg", "x"}}, &none), RC_PARAM);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(std::filesystem::is_empty(base));  // the half-written folder went again
  std::filesystem::remove_all(base);
}

}  // namespace
