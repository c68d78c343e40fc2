// The test report, the salesman information and the equipment printout of a
// case, each printed into a PDF through its layout of the program's
// resources: what they list, in which order, and that printing leaves the
// case as it was.
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "casestore/gz_alloc.h"
#include "print/c_ausstattungendruck.h"
#include "print/c_kxauswabfrage.h"
#include "print/c_pruefberichtdruck.h"
#include "print/c_verkaeuferinfodruck.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkare.h"
#include "tables/kvrrkasv.h"
#include "tables/kvrrkdal.h"
#include "tests/forms/druck_fixture.h"
#include "tests/platform/ui/pdf_check.h"

namespace {

std::string Layout(const char* file) {
  std::ifstream in(std::string(KX_SOURCE_DIR "/resources/layouts/") + file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

RC Kalkulation(const t_NdKVRRKAKT*, t_KalkDruck* out) {
  *out = t_KalkDruck{};
  out->standtage = 42;
  return RC_OK;
}

class CasePrintouts : public druck_test::DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    t_AuswSeams seams;
    seams.kalkulation = &Kalkulation;
    Ausw_SetSeams(seams);
  }
  void TearDown() override {
    Ausw_SetSeams(t_AuswSeams{});
    DruckTest::TearDown();
  }
  // Stores the layout under the form printer's query with a catalogue row
  // for every name it uses.
  void StoreLayout(const char* file, const char* name) {
    const std::string layout = Layout(file);
    const std::regex placeholder("\\{([A-Za-z.]+)\\}");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(layout.begin(), layout.end(), placeholder); it != std::sregex_iterator(); ++it)
      names.insert((*it)[1]);
    for (const std::string& n : names) {
      if (n == "Page" || known_.count(n)) continue;
      const bool field = n.rfind("Achse.", 0) == 0 || n.rfind("Pruefung.", 0) == 0 && n != "Pruefung.Ort" ||
                         n.rfind("Ausstattung.", 0) == 0;
      Row("AKTE", n.c_str(), field ? "F" : "V", "T", field ? "R" : " ", "x", nullptr);
      known_.insert(n);
    }
    t_KVRRKDAL r;
    ASSERT_EQ(sql_KVRRKDAL_Init(&r), RC_OK);
    std::strcpy(r.KDAL_ABFRAGE, "AKTE");
    std::snprintf(r.KDAL_LAYOUT, sizeof r.KDAL_LAYOUT, "%s", name);
    std::strcpy(r.KDAL_LKZ, "D  ");
    std::strcpy(r.KDAL_SPR, "D  ");
    std::string copy = layout;
    r.KDAL_DATEN.mode = BLOB_MEMORY;
    r.KDAL_DATEN.buffer = copy.data();
    r.KDAL_DATEN.length = static_cast<std::int32_t>(copy.size());
    ASSERT_EQ(sql_KVRRKDAL_Insert(db_, &r), RC_OK);
  }
  // A demo case whose tyres are on axles 1, 2, 50 and 99 (each with its own
  // size) and with three inspection items.
  t_NdKVRRKAKT* Fall() {
    char az[13];
    demo_CaseNumber(1, az);
    t_NdKVRRKAKT* tree = Read(az);
    gz_AZDelList(tree, GZ_KVRRKARE, 0);
    for (std::int8_t axle : {99, 2, 50, 1}) {
      t_KVRRKARE tyre{};
      (void)sql_KVRRKARE_Init(&tyre);
      tyre.KARE_LNR_ACHSE = axle;
      std::snprintf(tyre.KARE_GROESSE, sizeof tyre.KARE_GROESSE, "Groesse-%d", axle);
      tyre.KARE_GROESSE_ind = 0;
      tyre.KARE_ZUS_LI_AUS = 550;
      tyre.KARE_ZUS_LI_AUS_ind = 0;
      gz_AZAppend(tree, GZ_KVRRKARE, &tyre);
    }
    gz_AZDelList(tree, GZ_KVRRKASV, 0);
    struct Item {
      std::int16_t lnr;
      const char* name;
      const char* remark;
    } const items[] = {{20, "Ohne-Bemerkung", nullptr}, {17, "Kotfluegel", "verbeult"}, {3, "Papiere", nullptr}};
    for (const Item& i : items) {
      t_KVRRKASV row{};
      (void)sql_KVRRKASV_Init(&row);
      row.KASV_LNR = i.lnr;
      std::snprintf(row.KASV_AGG_BENN, sizeof row.KASV_AGG_BENN, "%s", i.name);
      row.KASV_AGG_BEM_ind = i.remark ? 0 : -1;
      if (i.remark) std::snprintf(row.KASV_AGG_BEM, sizeof row.KASV_AGG_BEM, "%s", i.remark);
      gz_AZAppend(tree, GZ_KVRRKASV, &row);
    }
    return tree;
  }
  // Positions of the texts in the PDF text, npos for a missing one.
  static std::vector<std::size_t> Positions(const std::string& text, const std::vector<std::string>& parts) {
    std::vector<std::size_t> out;
    for (const std::string& p : parts) out.push_back(text.find(p));
    return out;
  }

  std::set<std::string> known_;
};

TEST_F(CasePrintouts, TheTestReportListsItsItemsByAreaAndItsAxlesUpTo99) {
  StoreLayout("pruefbericht.lst", "Pruefbericht");
  const t_NdKVRRKAKT* tree = Fall();
  const std::string before = TreeBytes(tree);
  c_PruefberichtDruck print(nullptr, tree);
  const std::vector<const t_KVRRKASV*> items = print.GetSortedAggList();
  ASSERT_EQ(items.size(), 2u) << "number 20 without a remark stays out";
  EXPECT_EQ(items[0]->KASV_LNR, 3);
  const std::string pdf = (dir_ / "pruefbericht.pdf").string();
  ASSERT_TRUE(print.PrintFormular(String("Pruefbericht"), 4, 1, String(pdf)));
  const std::string text = pdf_check::PdfText(pdf);
  EXPECT_NE(text.find("allgemein"), std::string::npos) << text;
  EXPECT_NE(text.find("Karosserie"), std::string::npos) << "number 17 with a remark " << text;
  EXPECT_NE(text.find("verbeult"), std::string::npos) << text;
  EXPECT_EQ(text.find("Ohne-Bemerkung"), std::string::npos) << text;
  const std::vector<std::size_t> at = Positions(text, {"Groesse-1", "Groesse-2", "Groesse-50", "Groesse-99"});
  for (std::size_t i = 0; i < at.size(); ++i) ASSERT_NE(at[i], std::string::npos) << i << "\n" << text;
  EXPECT_TRUE(at[0] < at[1] && at[1] < at[2] && at[2] < at[3]) << "axles 1, 2, 50, 99 in this order\n" << text;
  EXPECT_EQ(FirstChangedList(before, tree), "") << "printing changed the case";
}

TEST_F(CasePrintouts, TheSalesmanInformationStopsAtTheFirstMissingAxle) {
  StoreLayout("verkaeuferinfo.lst", "Verkaeuferinfo");
  t_NdKVRRKAKT* tree = Fall();
  // Two additions typed in: the first letters count as capitals.
  std::int16_t lnr = 0;
  for (const char* text : {"Klimaanlage", "bordcomputer"}) {
    t_KVRRKAAV av{};
    (void)sql_KVRRKAAV_Init(&av);
    std::strcpy(av.KAAV_KZ_AV_ART, "Z");
    av.KAAV_LNR_O_AV = ++lnr;
    std::snprintf(av.KAAV_AV_BENN, sizeof av.KAAV_AV_BENN, "%s", text);
    gz_AZAppend(tree, GZ_KVRRKAAV, &av);
  }
  const std::string before = TreeBytes(tree);
  c_VerkaeuferInfoDruck print(nullptr, tree);
  const std::string pdf = (dir_ / "verkaeufer.pdf").string();
  ASSERT_TRUE(print.PrintFormular(String("Verkaeuferinfo"), 4, 1, String(pdf)));
  const std::string text = pdf_check::PdfText(pdf);
  EXPECT_NE(text.find("Groesse-2"), std::string::npos) << text;
  EXPECT_EQ(text.find("Groesse-50"), std::string::npos) << text;
  EXPECT_NE(text.find("Standtage: 42"), std::string::npos) << text;
  const std::vector<std::size_t> at = Positions(text, {"bordcomputer", "Klimaanlage"});
  ASSERT_NE(at[0], std::string::npos) << text;
  ASSERT_NE(at[1], std::string::npos) << text;
  EXPECT_LT(at[0], at[1]) << "sorted with capital first letters";
  EXPECT_EQ(FirstChangedList(before, tree), "") << "printing changed the case";
}

TEST_F(CasePrintouts, TheEquipmentPrintoutListsThePossibleEntriesFirstEachPartSorted) {
  StoreLayout("ausstattung.lst", "Ausstattung");
  char az[13];
  demo_CaseNumber(2, az);
  const t_NdKVRRKAKT* tree = Read(az);
  const std::string before = TreeBytes(tree);
  c_AusstattungenDruck print(nullptr, tree);
  const std::string pdf = (dir_ / "ausstattung.pdf").string();
  ASSERT_TRUE(print.PrintFormular(String("Ausstattung"), 4, 1, String(pdf)));
  const std::vector<t_DruckAv>& rows = print.Zeilen().Eintraege();
  std::size_t possible = 0;
  while (possible < rows.size() && rows[possible].second == 'M') ++possible;
  for (std::size_t i = possible; i < rows.size(); ++i) EXPECT_NE(rows[i].second, 'M') << "possible entries first";
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (i != possible) EXPECT_LE(rows[i - 1].first, rows[i].first) << i;
  const std::string text = pdf_check::PdfText(pdf);
  EXPECT_NE(text.find("Ausstattungsliste"), std::string::npos) << text;
  for (const t_DruckAv& row : rows) EXPECT_NE(text.find(row.first.substr(0, 12)), std::string::npos) << row.first;
  EXPECT_EQ(FirstChangedList(before, tree), "") << "printing changed the case";
}

TEST_F(CasePrintouts, WithoutACaseNothingIsPrinted) {
  c_PruefberichtDruck print(nullptr, nullptr);
  const std::string pdf = (dir_ / "leer.pdf").string();
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_FALSE(print.PrintFormular(String("Pruefbericht"), 4, 1, String(pdf)));
  EXPECT_FALSE(std::filesystem::exists(pdf));
  ui_ClearBoxScript();
}

}  // namespace
