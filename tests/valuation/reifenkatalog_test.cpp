// The tyre catalogue of a case: the tyres offered for the case's two vehicle
// kinds behind the placeholder, the search by typed designation, the
// display text, and the type-ahead boxes typed into offscreen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "demo/cat_generator.h"
#include "demo/cat_vehicles.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrmrei.h"
#include "tables/kvrrmrrf.h"
#include "casestore/kxg_fields.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_fixed.h"
#include "tests/kxt_app.h"
#include "tests/pg/kxt_db.h"
#include "valuation/c_reifengroessebox.h"
#include "valuation/c_reifenkatalog.h"

namespace {

class ReifenKatalogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ASSERT_TRUE(kxt_OpenTestDb("kx_rkat", "rkat.db", {"customer", "reference"}, &dir_, &location_, &db_, &error))
        << error;
    ASSERT_EQ(sqlc_Begin(), 0);
    ASSERT_EQ(demo_GenerateCatalogue(db_, CatSize::Small), RC_OK) << sqlc_GetStatus()->message;
    // A tyre of a kind but without a load index, offered for motorcycles.
    t_KVRRMREI row;
    (void)sql_KVRRMREI_Init(&row);
    row.MREI_LNR = 799;
    row.MREI_LNR_SORT = 99;
    std::snprintf(row.MREI_KZ_VERFUEG, sizeof row.MREI_KZ_VERFUEG, "J");
    row.MREI_TRAGFAEHIG = -1;
    std::snprintf(row.MREI_GESCHW, sizeof row.MREI_GESCHW, "H");
    std::snprintf(row.MREI_SICHER, sizeof row.MREI_SICHER, "TT");
    std::snprintf(row.MREI_GROESSE, sizeof row.MREI_GROESSE, "130/80-17");
    std::snprintf(row.MREI_ART, sizeof row.MREI_ART, "Winter");
    row.MREI_ART_ind = 0;
    ASSERT_EQ(sql_KVRRMREI_Insert(db_, &row), RC_OK);
    t_KVRRMRRF offered;
    (void)sql_KVRRMRRF_Init(&offered);
    offered.MRRF_MREI_LNR = 799;
    offered.MRRF_FZA_MA = kCatKindMotorcycle;
    ASSERT_EQ(sql_KVRRMRRF_Insert(db_, &offered), RC_OK);
    ASSERT_EQ(sqlc_Commit(), 0);
  }
  static void TearDownTestSuite() {
    kxt_CloseTestDb(dir_, location_, {db_});
    kxt_EndApp();
  }
  void SetUp() override {
    ut_QuietFlag = 1;
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
  }
  void TearDown() override {
    if (tree_ != nullptr) gz_AZDelAZMemNode(tree_, 0);
    cv2_lDbIdCd1 = cv2_lDbIdDisk = -1;
  }
  // A case whose vehicle row names the two kinds.
  t_NdKVRRKAKT* Case(std::int8_t kind, std::int8_t kind2) {
    if (tree_ != nullptr) gz_AZDelAZMemNode(tree_, 0);
    tree_ = nullptr;
    EXPECT_EQ(sql_AZAllocStruct(&tree_, GZ_PARTS_ALL, 1), RC_OK);
    t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]);
    kafh->KAFH_FZA_MA = kind;
    kafh->KAFH_FZA_MA_2 = kind2;
    return tree_;
  }
  static std::vector<std::int32_t> Numbers(c_ReifenKatalog& katalog) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = 0; i < katalog.Kx_Anzahl(); ++i) numbers.push_back(katalog.Kx_GetReifen(i)->MREI_LNR);
    return numbers;
  }

  static inline std::filesystem::path dir_;
  static inline std::string location_;
  static inline std::int32_t db_ = -1;
  t_NdKVRRKAKT* tree_ = nullptr;
};

// The tyres offered for either kind, sorted by size, behind the placeholder
// (key 0, "Keine Angabe"); a tyre offered for both kinds is listed once.
TEST_F(ReifenKatalogTest, ListsTheTyresOfEitherKindBehindThePlaceholder) {
  const struct {
    const char* id;
    std::int8_t kind, kind2;
    std::vector<std::int32_t> numbers;
  } cases[] = {
      {"car", kCatKindCar, kCatKindCar, {0, 501, 502, 503}},
      {"van", kCatKindVan, kCatKindVan, {0, 502, 601}},
      {"car listed as van", kCatKindCar, kCatKindVan, {0, 501, 502, 601, 503}},
      {"motorcycle", kCatKindMotorcycle, kCatKindMotorcycle, {0, 701, 799}},
      {"truck: none offered", 2, 2, {0}},
  };
  for (const auto& c : cases) {
    c_ReifenKatalog katalog(Case(c.kind, c.kind2));
    ASSERT_EQ(katalog.Kx_Laden(), RC_OK) << c.id;
    EXPECT_EQ(Numbers(katalog), c.numbers) << c.id;
    EXPECT_EQ(Kx_ReifenText(katalog.Kx_GetReifen(0)), String("Keine Angabe")) << c.id;
    EXPECT_EQ(katalog.Kx_GetReifen(katalog.Kx_Anzahl()), nullptr) << c.id;
  }
}

TEST_F(ReifenKatalogTest, KeepsPricesAndFindsEntries) {
  c_ReifenKatalog katalog(Case(kCatKindCar, kCatKindCar));
  ASSERT_EQ(katalog.Kx_Laden(), RC_OK);
  const t_KVRRMREI* tyre = katalog.Kx_FindeEintrag(502);
  ASSERT_NE(tyre, nullptr);
  EXPECT_EQ(tyre->MREI_DPREIS_ind, 0);
  EXPECT_DOUBLE_EQ(tyre->MREI_DPREIS, 105);
  EXPECT_EQ(katalog.Kx_Index(tyre), 2);
  EXPECT_EQ(katalog.Kx_FindeEintrag(601), nullptr);
  EXPECT_EQ(katalog.Kx_Index(nullptr), -1);
}

// A typed text names the first tyre whose size it begins, or whose size it
// continues with load and speed index and then the tyre's kind.
TEST_F(ReifenKatalogTest, SearchesByTypedDesignation) {
  const struct {
    const char* typed;
    std::int32_t number;  // -1: none found
  } cases[] = {
      {"205", 502},
      {"205/55 r16", 502},
      {"205/55 R16 91V Sommer", 502},
      {"205/55 R16 Sommer", 502},
      {"205/55 R16 91V Winter", -1},
      {"225/45 R17 94W Sommerreifen", 503},
      {"225/45 R17 94W So", -1},  // an abbreviated kind names none
      {"K", 0},  // the placeholder's own text
      {"", 0},
      {"215/65", -1},  // a van tyre
  };
  c_ReifenKatalog katalog(Case(kCatKindCar, kCatKindCar));
  for (const auto& c : cases) {
    const t_KVRRMREI* tyre = katalog.Kx_SucheGroesse(String(c.typed));
    EXPECT_EQ(tyre != nullptr ? tyre->MREI_LNR : -1, c.number) << c.typed;
  }
}

// Typed texts are the user's: mutated designations (blanks, digits,
// letters, bytes above 127, cut anywhere) never read outside the texts, and
// whatever is found is a tyre of the list.
TEST_F(ReifenKatalogTest, TypedTextsOfAnyShapeAreSafe) {
  c_ReifenKatalog katalog(Case(kCatKindCar, kCatKindVan));
  ASSERT_EQ(katalog.Kx_Laden(), RC_OK);
  const std::string seeds[] = {"205/55 R16 91V Sommer", "225/45 R17 94W", "Keine Angabe", "195/65 R15 91H"};
  const char alphabet[] = " 0123456789VWHRSOMERabz/\xE4\xFF";
  std::uint32_t state = 20261218u;
  const auto next = [&](std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  for (int i = 0; i < 3000; ++i) {
    std::string text = seeds[next(4)];
    for (std::uint32_t edits = next(6); edits > 0; --edits) {
      const std::size_t at = text.empty() ? 0 : next(static_cast<std::uint32_t>(text.size()));
      switch (next(3)) {
        case 0: text.insert(at, 1, alphabet[next(sizeof alphabet - 1)]); break;
        case 1: if (!text.empty()) text.erase(at, 1); break;
        default: text.resize(at); break;
      }
    }
    const t_KVRRMREI* tyre = katalog.Kx_SucheGroesse(String(text));
    if (tyre != nullptr) EXPECT_GE(katalog.Kx_Index(tyre), 0) << text;
  }
}

TEST_F(ReifenKatalogTest, DisplayText) {
  c_ReifenKatalog katalog(Case(kCatKindMotorcycle, kCatKindMotorcycle));
  EXPECT_EQ(Kx_ReifenText(katalog.Kx_SucheGroesse(String("120/70"))), String("120/70 ZR17 Sommer 58W"));
  // A missing load index is left out, not shown as 65535.
  EXPECT_EQ(Kx_ReifenText(katalog.Kx_FindeEintrag(799)), String("130/80-17 Winter H"));
  EXPECT_EQ(Kx_ReifenText(nullptr), String());
}

TEST_F(ReifenKatalogTest, WithoutCaseNothingLoads) {
  c_ReifenKatalog katalog(nullptr);
  EXPECT_EQ(katalog.Kx_Laden(), RC_PARAM);
  EXPECT_EQ(katalog.Kx_Anzahl(), 0);
  EXPECT_EQ(katalog.Kx_SucheGroesse(String("205")), nullptr);
  EXPECT_EQ(katalog.Kx_GetReifen(0), nullptr);
}

// A dialog with one box and the main window's status line.
template <class Box>
struct BoxDialog {
  BoxDialog() {
    dialog.SetSizePixel(Size{400, 200});
    Kxg_SetHptTitelFenster(&status);
    box = new Box(&dialog, ResId(62), nullptr);
    box->SetPosSizePixel(Point{10, 10}, Size{250, 24});
    controls.Insert(new utc_CtrlHook(box, 62, KIND_COMBOBOX));
    box->Init(&controls, Link());
    dialog.Show();
    ui_DriveFocus(box);
  }
  ~BoxDialog() { Kxg_SetHptTitelFenster(nullptr); }
  std::string Text() const { return box->GetText().Std(); }
  Selection Tail() const { return box->GetSelection(); }
  ModelessDialog dialog{nullptr};
  FixedText status{&dialog};
  utc_ControlList controls;  // owns the box
  Box* box = nullptr;
};

// Typing completes from the list with the completed tail selected; typing on
// replaces the tail; a backspace takes the tail and one more character.
// Free text that no entry begins stays, without hint.
TEST_F(ReifenKatalogTest, TheBoxCompletesFromItsList) {
  BoxDialog<c_UIOComboBox> d;
  for (const char* make : {"Bridgestone", "Continental", "Conti Eco"}) d.box->InsertEntry(String(make));
  ui_DriveText(String("c"));
  EXPECT_EQ(d.Text(), "Continental");
  EXPECT_EQ(d.Tail(), Selection(1, 11));
  ui_DriveText(String("onti e"));
  EXPECT_EQ(d.Text(), "Conti Eco");
  EXPECT_EQ(d.Tail(), Selection(7, 9));
  ui_DriveKey(KeyCode(KEY_BACKSPACE, 0));
  EXPECT_EQ(d.Text(), "Conti Eco");
  EXPECT_EQ(d.Tail(), Selection(6, 9));
  d.box->SetText(String());
  ui_DriveText(String("xyz"));
  EXPECT_EQ(d.Text(), "xyz");
  EXPECT_EQ(d.status.GetText().Std(), "");
}

// The size box completes from the case's catalogue; a size the catalogue
// does not have keeps the typed text and shows the hint.
TEST_F(ReifenKatalogTest, TheSizeBoxCompletesFromTheCatalogue) {
  c_ReifenKatalog katalog(Case(kCatKindCar, kCatKindCar));
  BoxDialog<c_UIOComboBoxReifenGroesse> d;
  d.box->SetKatalog(&katalog);
  ui_DriveText(String("22"));
  EXPECT_EQ(d.Text(), "225/45 R17 Sommer 94W");
  EXPECT_EQ(d.Tail(), Selection(2, 21));
  EXPECT_EQ(d.status.GetText().Std(), "");
  d.box->SetText(String());
  ui_DriveText(String("31"));
  EXPECT_EQ(d.Text(), "31");
  EXPECT_EQ(d.status.GetText().Std(), res_String(4450, 30));
}

}  // namespace
