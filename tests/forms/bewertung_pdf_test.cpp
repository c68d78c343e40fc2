#include "print/c_kxbewd01.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "base/sb_sql.h"
#include "base/utc_string.h"
#include "casestore/gz_read.h"
#include "casestore/kxg_round.h"
#include "demo/demo_cases.h"
#include "platform/ui/ui_app.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkdal.h"
#include "tests/forms/forms_testutil.h"
#include "tests/kxt_app.h"
#include "tests/platform/ui/pdf_check.h"
#include "tests/print/ll_testutil.h"

namespace {

std::string ReadLayout() {
  std::ifstream in(KX_SOURCE_DIR "/resources/layouts/bewertung.lst", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ValuationPrintout : public PrintTest {
 public:
  static void SetUpTestSuite() {
    kxt_StartApp();
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
  }

 protected:
  void SetUp() override {
    PrintTest::SetUp();
    intl_ = std::make_unique<c_International>(LANGUAGE_GERMAN);
    cv2_pInternational = intl_.get();
    // The catalogue rows of every name the layout uses, and the layout.
    const std::string layout = ReadLayout();
    std::set<std::string> names;
    const std::regex placeholder("\\{([A-Za-z.]+)\\}");
    for (auto it = std::sregex_iterator(layout.begin(), layout.end(), placeholder); it != std::sregex_iterator(); ++it) {
      names.insert((*it)[1]);
    }
    const std::set<std::string> dates = {"Fahrzeug.Erstzulassung", "Protokoll.Besichtigung"};
    for (const std::string& n : names) {
      if (n == "Seite") continue;
      const bool field = n.rfind("Ausstattung.", 0) == 0;
      Row("AKTE", n.c_str(), field ? "F" : "V", dates.count(n) ? "D" : "T", field ? "R" : " ", "x", nullptr);
    }
    t_KVRRKDAL r;
    ASSERT_EQ(sql_KVRRKDAL_Init(&r), RC_OK);
    std::strcpy(r.KDAL_ABFRAGE, "AKTE");
    std::strcpy(r.KDAL_LAYOUT, "Bewertung");
    std::strcpy(r.KDAL_LKZ, "D  ");
    std::strcpy(r.KDAL_SPR, "D  ");
    std::string copy = layout;
    r.KDAL_DATEN.mode = BLOB_MEMORY;
    r.KDAL_DATEN.buffer = copy.data();
    r.KDAL_DATEN.length = static_cast<std::int32_t>(copy.size());
    ASSERT_EQ(sql_KVRRKDAL_Insert(db_, &r), RC_OK);
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_FillCases(db_, 3), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    for (int i = 0; i < 8; ++i) ui_ScriptBoxAnswer(1);
  }
  void TearDown() override {
    if (tree_) gz_AZDelAZMemNode(tree_, 0);
    cv2_pInternational = nullptr;
    ui_ClearBoxScript();
    PrintTest::TearDown();
  }
  t_NdKVRRKAKT* Read(const char* az) {
    EXPECT_EQ(sql_AZAllocStruct(&tree_, 0, 1), RC_OK);
    std::strncpy(tree_->pData->KAKT_AZ, az, 12);
    std::int32_t ta = -1;
    EXPECT_EQ(sql_TaStartLevel(&ta, 1), RC_OK);
    EXPECT_EQ(sql_AZRead(db_, 5, 5, tree_, 0), RC_OK);
    (void)sql_TaAbort(ta);
    return tree_;
  }

  std::unique_ptr<c_International> intl_;
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(ValuationPrintout, ADemoCasePrintsItsStoredValuationIntoThePdf) {
  char az[13];
  demo_CaseNumber(2, az);
  const t_NdKVRRKAKT* tree = Read(az);
  const std::string before = TreeBytes(tree);
  const std::string where = std::string(" FROM KVRRKAFZ WHERE KAFZ_AZ = '") + az + "'";
  const std::int32_t stored = Count(db_, "SELECT CAST(KAFZ_VWE_END_LB AS INTEGER)" + where);
  ASSERT_GT(stored, 0);
  const std::string vin = Text(db_, std::string("SELECT KAFH_FZ_IDENT FROM KVRRKAFH WHERE KAFH_AZ = '") + az + "'");

  c_KXBEWD01 print(nullptr, tree);
  print.SetPreisBasis(2);
  const std::string pdf = (dir_ / "bewertung.pdf").string();
  ASSERT_TRUE(print.PrintFormular(String("Bewertung"), 4, 1, String(pdf)));
  const std::string text = pdf_check::PdfText(pdf);
  auto amount = [](double v) { return utc_String(v, 2, cv2_pInternational, true, 0).Std(); };
  EXPECT_NE(text.find("Bewertungsprotokoll " + std::string(az)), std::string::npos) << text;
  EXPECT_NE(text.find("FIN: " + vin), std::string::npos) << text;
  EXPECT_NE(text.find("gespeichert: " + amount(stored)), std::string::npos) << text;
  EXPECT_NE(text.find("Haendlerverkaufswert: " + amount(Kxg_RundeAuf25(stored))), std::string::npos) << text;
  EXPECT_EQ(FirstChangedList(before, tree), "") << "printing changed the case";
}

TEST_F(ValuationPrintout, WithoutACaseNothingIsPrinted) {
  c_KXBEWD01 print(nullptr, nullptr);
  const std::string pdf = (dir_ / "leer.pdf").string();
  EXPECT_FALSE(print.PrintFormular(String("Bewertung"), 4, 1, String(pdf)));
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The price and VAT wording by taxation, price basis and tax mode.
TEST_F(ValuationPrintout, PriceAndVatFollowTheTaxation) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  tree_ = tree;
  auto* fz = static_cast<t_KVRRKAFZ*>(tree->pHeads[GZ_KVRRKAFZ]->pData);
  fz->KAFZ_MWST_SATZ = 19;
  fz->KAFZ_VWE_END_LB = 11900;
  fz->KAFZ_VWE_END_LB_ind = 0;
  fz->KAFZ_EWE_END_LB = 9520;
  fz->KAFZ_EWE_END_LB_ind = 0;
  struct Case {
    const char* id;
    const char* steu;
    std::int32_t basis;
    std::int16_t kind;
    std::int32_t mode;
    double price;
    double vat;
    std::uint16_t text;  // 4461 item of the VAT wording, 0 none
  } const cases[] = {
      {"regular sales value: net price, VAT on top", "R", 2, 0, 0, 10000, 1900, 79},
      {"regular purchase value", "R", 1, 0, 0, 8000, 1520, 79},
      {"margin scheme outside the forecast: no VAT", "D", 2, 0, 0, 11900, 0, 0},
      {"margin scheme forecast, flat rate", "D", 2, 20, 2, 11900, 11900 * 0.024, 0},
      {"margin scheme, price basis 4, mode 2", "D", 4, 0, 2, 11900, 0, 79},
  };
  for (const Case& c : cases) {
    SetText(fz->KAFZ_KZ_STEU, sizeof fz->KAFZ_KZ_STEU, c.steu);
    c_KXBEWD01 print(nullptr, tree);
    print.SetPreisBasis(c.basis);
    print.SetDruckArt(c.kind);
    print.SetSteuerModus(c.mode);
    print.CalcPriceAndVat(0);
    EXPECT_NEAR(print.GetShownPrice(), c.price, 0.005) << c.id;
    EXPECT_NEAR(print.GetShownVat(), c.vat, 0.005) << c.id;
    EXPECT_EQ(print.VatText(), c.text ? std::string(ut_ResText(4461, c.text)) : std::string()) << c.id;
  }
}

}  // namespace
