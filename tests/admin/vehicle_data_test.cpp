// The vehicle data dialog on a case of the made-up catalogue (offscreen):
// Cancel leaves the case tree byte-equal, OK writes the mask into the case
// rows with the change markers, and each check of OK keeps the dialog open
// with its message.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_lists.h"
#include "demo/cat_generator.h"
#include "platform/sql/sql_client.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaiv.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "tests/kxt_app.h"
#include "tests/pg/kxt_db.h"
#include "toolkit/utc_comb.h"
#include "valuation/kxfzg01.h"
#include "valuation/kxenvkv1.h"
#include "valuation/kxinfo01.h"
#include "vehicle/c_kabecontainer.h"
#include "valuation/kxfzg_nutzung.h"

namespace {

void SetDate(t_DateTime& dt, std::int16_t* ind, int y, int m, int d) {
  sqlt_DtInit(dt, DT_RANGE_YYDD);
  sqlt_DtSet(dt, DT_YY, static_cast<std::int16_t>(y));
  sqlt_DtSet(dt, DT_MO, static_cast<std::int16_t>(m));
  sqlt_DtSet(dt, DT_DD, static_cast<std::int16_t>(d));
  *ind = 0;
}

// The bytes of the case's single rows that the dialog may write.
std::string Bytes(const t_NdKVRRKAKT* tree) {
  std::string out;
  const auto add = [&](const void* row, std::size_t size) { out.append(static_cast<const char*>(row), size); };
  add(gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]), sizeof(t_KVRRKAFH));
  add(gz_Row<t_KVRRKAF2>(tree->pHeads[GZ_KVRRKAF2]), sizeof(t_KVRRKAF2));
  add(gz_Row<t_KVRRKAVE>(tree->pHeads[GZ_KVRRKAVE]), sizeof(t_KVRRKAVE));
  add(gz_Row<t_KVRRKAIV>(tree->pHeads[GZ_KVRRKAIV]), sizeof(t_KVRRKAIV));
  out += std::string(1, Kx_LeseNutzungsart(tree));
  return out;
}

class VehicleDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    sql_nTaNesting = 0;
    ASSERT_TRUE(kxt_OpenTestDb("kx_fzg", "fzg.db", {"customer", "reference"}, &dir_, &location_, &db_, &error))
        << error;
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    std::memcpy(cv2_szKdbCountry, "D  ", 4);
    cv2_pInternational = &intl_;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_GenerateCatalogue(db_, CatSize::Small), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    c_KVRRMSFB_List colours;
    String text;
    ASSERT_TRUE(colours.GetNextText(&text, true));
    const t_KVRRMSFB* row = colours.FindByText(text.GetStr());
    ASSERT_NE(row, nullptr);
    colour_ = row->MSFB_FARBE;
  }
  static void TearDownTestSuite() {
    cv2_lDbIdCd1 = cv2_lDbIdDisk = -1;
    cv2_pInternational = nullptr;
    kxt_CloseTestDb(dir_, location_, {db_});
    kxt_EndApp();
  }

  void SetUp() override {
    ui_ClearBoxScript();
    ui_ClearBoxLog();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    std::strcpy(tree_->pData->KAKT_AZ, "FZG1");
    std::strcpy(tree_->pData->KAKT_ERF, "m");  // entered by hand: every field can be typed in
    fh_ = gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]);
    fh_->KAFH_FZA_MA = fh_->KAFH_FZA_MA_2 = 1;
    SetDate(fh_->KAFH_ERSTZUL, &fh_->KAFH_ERSTZUL_ind, 2019, 3, 15);
    SetDate(fh_->KAFH_DATUM_HU, &fh_->KAFH_DATUM_HU_ind, 2025, 3, 1);
    fh_->KAFH_BJ = 3000 - 2018;
    fh_->KAFH_BJ_ind = 0;
    fh_->KAFH_BJ_BENU = 3000 - 2019;
    fh_->KAFH_BJ_BENU_ind = 0;
    fh_->KAFH_KILOWATT = 100;
    fh_->KAFH_KILOWATT_ind = 0;
    fh_->KAFH_KZ_KW_PS_M[0] = 'A';
    fh_->KAFH_CCM = 1998;
    fh_->KAFH_CCM_ind = 0;
    fh_->KAFH_GES_GEW = 2000;
    fh_->KAFH_LEER_GEW = 1500;
    fh_->KAFH_ANZ_SITZ = 5;
    fh_->KAFH_ANZ_SITZ_ind = 0;
    std::strcpy(fh_->KAFH_KZ_LAD_SV, "V");
    std::snprintf(fh_->KAFH_FARBE, sizeof fh_->KAFH_FARBE, "%s", colour_.c_str());
    fh_->KAFH_FARBE_ind = 0;
    std::strcpy(fh_->KAFH_FARBE_FREI, "blau");
    fh_->KAFH_FARBE_FREI_ind = 0;
  }
  void TearDown() override { gz_AZDelAZMemNode(tree_, 0); }

  // Opens the dialog, runs the steps while it is open and returns its result.
  std::int16_t Run(const std::function<void(c_KXFZG&)>& steps) {
    c_KXFZG dialog(nullptr, tree_, false);
    kxt_WhileOpen<c_KXFZG> open(&dialog, steps);
    const std::int16_t result = dialog.Execute();
    EXPECT_TRUE(open.ran);
    return result;
  }
  static void Click(c_KXFZG& d, std::uint16_t id) { static_cast<Button*>(d.Feld(id))->Click(); }
  static void Type(c_KXFZG& d, std::uint16_t id, const char* text) {
    d.Feld(id)->SetText(String(text));
    static_cast<Edit*>(d.Feld(id))->Modify();
  }

  static inline std::filesystem::path dir_;
  static inline std::string location_;
  static inline std::int32_t db_ = -1;
  static inline std::string colour_;
  static inline c_International intl_{LANGUAGE_GERMAN};
  t_NdKVRRKAKT* tree_ = nullptr;
  t_KVRRKAFH* fh_ = nullptr;
};

TEST_F(VehicleDataTest, CancelLeavesTheCaseTreeByteEqual) {
  const std::string before = Bytes(tree_);
  EXPECT_EQ(Run([](c_KXFZG& d) {
              Type(d, c_KXFZG::ID_KW, "150");
              Type(d, c_KXFZG::ID_LEER_GEW, "1200");
              d.Feld(c_KXFZG::ID_FARBE_FREI)->SetText(String("rot"));
              Click(d, c_KXFZG::ID_CANCEL);
            }),
            2);
  EXPECT_EQ(Bytes(tree_), before);
}

TEST_F(VehicleDataTest, LoadShowsTheCaseAndOkWritesTheMaskBack) {
  EXPECT_EQ(Run([](c_KXFZG& d) {
              EXPECT_EQ(d.Feld(c_KXFZG::ID_BJ)->GetText().Std(), "2019");
              EXPECT_EQ(d.Feld(c_KXFZG::ID_BJ_KAT)->GetText().Std(), "2018");
              EXPECT_EQ(d.Feld(c_KXFZG::ID_ERSTZUL)->GetText().Std(), "15.03.2019");
              EXPECT_EQ(d.Feld(c_KXFZG::ID_FARBE_FREI)->GetText().Std(), "blau");
              EXPECT_FALSE(d.Feld(c_KXFZG::ID_AU)->IsVisible());  // not asked in "D  "
              // Clearing the build year stores none; the catalogue's year shows next time.
              d.Feld(c_KXFZG::ID_BJ)->SetText(String());
              // The same power again keeps the catalogue marker; a cleared
              // displacement is a change of the user.
              d.Feld(c_KXFZG::ID_KW)->SetText(String("100"));
              d.Feld(c_KXFZG::ID_CCM)->SetText(String());
              // Total 2000 and empty 1500: the button completes the payload.
              Click(d, c_KXFZG::ID_GEWICHT);
              EXPECT_EQ(d.Feld(c_KXFZG::ID_ZULADUNG)->GetText().Std(), "500");
              static_cast<utc_ComboBox*>(d.Feld(c_KXFZG::ID_NUTZUNG))->SetTextAndSelect(String("gewerblich"));
              Click(d, c_KXFZG::ID_OK);
            }),
            0);
  EXPECT_EQ(fh_->KAFH_BJ_BENU_ind, -1);
  EXPECT_EQ(fh_->KAFH_KZ_KW_PS_M[0], 'A');
  EXPECT_EQ(fh_->KAFH_KILOWATT, 100);
  EXPECT_EQ(fh_->KAFH_CCM_ind, -1);
  EXPECT_EQ(fh_->KAFH_KZ_CCM_M[0], 'M');
  EXPECT_EQ(fh_->KAFH_ZULADUNG, 500);
  EXPECT_EQ(std::string(fh_->KAFH_FARBE), colour_);
  EXPECT_EQ(fh_->KAFH_ANZ_SITZ, 5);
  EXPECT_EQ(Kx_LeseNutzungsart(tree_), 'g');
  const auto* ve = gz_Row<t_KVRRKAVE>(tree_->pHeads[GZ_KVRRKAVE]);
  EXPECT_EQ(std::string(ve->KAVE_KUN_DIENST), "0");
  // Opened again, the build year falls back to the catalogue's.
  EXPECT_EQ(Run([](c_KXFZG& d) {
              EXPECT_EQ(d.Feld(c_KXFZG::ID_BJ)->GetText().Std(), "2018");
              Click(d, c_KXFZG::ID_CANCEL);
            }),
            2);
}

TEST_F(VehicleDataTest, PowerInKwFillsPsAndAChangedKwIsMarked) {
  EXPECT_EQ(Run([](c_KXFZG& d) {
              Type(d, c_KXFZG::ID_KW, "90");
              EXPECT_EQ(d.Feld(c_KXFZG::ID_PS)->GetText().Std(), "122");
              Type(d, c_KXFZG::ID_KW, "100");
              EXPECT_EQ(d.Feld(c_KXFZG::ID_PS)->GetText().Std(), "136");
              Type(d, c_KXFZG::ID_KW, "101");
              Click(d, c_KXFZG::ID_OK);
            }),
            0);
  EXPECT_EQ(fh_->KAFH_KZ_KW_PS_M[0], 'M');
  EXPECT_EQ(fh_->KAFH_KILOWATT, 101);
}

TEST_F(VehicleDataTest, EachCheckOfOkKeepsTheDialogOpenWithItsMessage) {
  const struct {
    const char* name;
    std::function<void(c_KXFZG&)> change;
    std::uint16_t message;
  } cases[] = {
      {"no general inspection", [](c_KXFZG& d) { d.Feld(c_KXFZG::ID_HU)->SetText(String()); }, 54},
      {"inspection no date", [](c_KXFZG& d) { d.Feld(c_KXFZG::ID_HU)->SetText(String("13.2025")); }, 42},
      {"inspection before registration", [](c_KXFZG& d) { d.Feld(c_KXFZG::ID_HU)->SetText(String("02.2019")); }, 40},
      {"no power", [](c_KXFZG& d) { d.Feld(c_KXFZG::ID_KW)->SetText(String()); }, 53},
      {"load space incomplete",
       [](c_KXFZG& d) {
         static_cast<RadioButton*>(d.Feld(c_KXFZG::ID_LAD_MASS))->Check();
         Click(d, c_KXFZG::ID_LAD_MASS);
         d.Feld(c_KXFZG::ID_LAD_L)->SetText(String("2000"));
       },
       49},
      {"empty weight not below total", [](c_KXFZG& d) { d.Feld(c_KXFZG::ID_LEER_GEW)->SetText(String("2500")); }, 50},
      {"no seats", [](c_KXFZG& d) { d.Feld(c_KXFZG::ID_SITZE)->SetText(String("0")); }, 56},
      {"no colour", [](c_KXFZG& d) { d.Feld(c_KXFZG::ID_FARBE)->SetText(String()); }, 57},
      {"no colour text", [](c_KXFZG& d) { d.Feld(c_KXFZG::ID_FARBE_FREI)->SetText(String()); }, 57},
  };
  const std::string before = Bytes(tree_);
  for (const auto& c : cases) {
    ui_ScriptBoxAnswer(BOXRET_OK);
    std::uint16_t shown = 0;
    bool stayedOpen = false;
    EXPECT_EQ(Run([&](c_KXFZG& d) {
                c.change(d);
                Click(d, c_KXFZG::ID_OK);
                stayedOpen = d.IsInExecute();
                shown = d.LetzteMeldung();
                Click(d, c_KXFZG::ID_CANCEL);
              }),
              2)
        << c.name;
    EXPECT_TRUE(stayedOpen) << c.name;
    EXPECT_EQ(shown, c.message) << c.name;
    EXPECT_EQ(Bytes(tree_), before) << c.name;
  }
}

}  // namespace

namespace {

// The information dialog shows the valuation's figures of the case: the
// basic value rounded to 25, "--" for what is missing, a margin never
// above the sale value.
TEST_F(VehicleDataTest, InformationDialogShowsTheValuationFigures) {
  auto* fz = gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]);
  fz->KAFZ_GRUNDWERT = 10010;
  fz->KAFZ_RWE_SERIE = 1000;  // 11010 -> 11000
  fz->KAFZ_AB_KM_BE_D = -500;
  fz->KAFZ_EZL_BE_D = 0;
  fz->KAFZ_KVR_VK_KOR = 10500;
  fz->KAFZ_LNP = 0;
  fz->KAFZ_BEZ_FAHR = 15;
  gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX = 1;
  const struct {
    const char* name;
    char erf;
    std::uint16_t field;
    const char* text;
  } cases[] = {
      {"basic value", ' ', c_DLG_KXINFO01::ID_GRUNDWERT, "11.000,00"},
      {"basic value by hand", 'm', c_DLG_KXINFO01::ID_GRUNDWERT, "--"},
      {"corrected basic value", ' ', c_DLG_KXINFO01::ID_KORRIGIERT, "10.500,00"},
      {"no correction for the registration", ' ', c_DLG_KXINFO01::ID_EZ_BETRAG, "--"},
      {"no new price", ' ', c_DLG_KXINFO01::ID_LNP_PROZENT, "--"},
      {"mileage of the valuation", ' ', c_DLG_KXINFO01::ID_BEZUG_KM, "015.000"},
  };
  for (const auto& c : cases) {
    tree_->pData->KAKT_ERF[0] = c.erf;
    c_DLG_KXINFO01 info(nullptr, tree_, false);
    std::string shown, margin, purchase, sale;
    kxt_WhileOpen<c_DLG_KXINFO01> open(&info, [&](c_DLG_KXINFO01& d) {
      shown = d.Feld(c.field)->GetText().Std();
      margin = d.Feld(c_DLG_KXINFO01::ID_SPANNE)->GetText().Std();
      purchase = d.Feld(c_DLG_KXINFO01::ID_EK)->GetText().Std();
      static_cast<Button*>(d.Feld(c_DLG_KXINFO01::ID_OK))->Click();
    });
    EXPECT_EQ(info.Execute(), 0) << c.name;
    EXPECT_EQ(shown, c.text) << c.name;
    EXPECT_FALSE(margin.empty()) << c.name;
    EXPECT_FALSE(purchase.empty()) << c.name;
  }
}

}  // namespace

namespace {

// The energy-label dialog: OK without a change writes nothing; typed
// values are written with the consumption as a number with six decimals,
// a cleared consumption removes its row; Cancel writes nothing.
TEST_F(VehicleDataTest, EnergyLabelDialogWritesOnlyWhatChanged) {
  const auto remark = [this](std::int16_t kind) {
    String text;
    return c_KABEContainer(kind).GetText(tree_, &text) == RC_OK ? text.Std() : std::string("(none)");
  };
  const auto run = [this](const std::function<void(c_Dlg_KXENVKV1&)>& steps) {
    c_Dlg_KXENVKV1 dialog(nullptr, tree_, false);
    kxt_WhileOpen<c_Dlg_KXENVKV1> open(&dialog, steps);
    return dialog.Execute();
  };
  const auto click = [](c_Dlg_KXENVKV1& d, std::uint16_t id) { static_cast<Button*>(d.Feld(id))->Click(); };
  EXPECT_EQ(run([&](c_Dlg_KXENVKV1& d) { click(d, c_Dlg_KXENVKV1::ID_OK); }), 0);
  EXPECT_EQ(remark(46), "(none)");
  EXPECT_EQ(run([&](c_Dlg_KXENVKV1& d) {
              d.Feld(c_Dlg_KXENVKV1::ID_KLASSE)->SetText(String("B+"));  // typed, not in the list
              d.Uebernehmen(c_Dlg_KXENVKV1::ID_KLASSE);
              d.Feld(c_Dlg_KXENVKV1::ID_VERBRAUCH)->SetText(String("5,4"));
              d.Uebernehmen(c_Dlg_KXENVKV1::ID_VERBRAUCH);
              click(d, c_Dlg_KXENVKV1::ID_OK);
            }),
            0);
  EXPECT_EQ(remark(46), "B+");
  EXPECT_EQ(remark(47), "");
  EXPECT_EQ(remark(50), "5.400000");
  EXPECT_EQ(remark(51), "(none)");
  EXPECT_EQ(run([&](c_Dlg_KXENVKV1& d) {
              EXPECT_EQ(d.Feld(c_Dlg_KXENVKV1::ID_KLASSE)->GetText().Std(), "B+");
              d.Feld(c_Dlg_KXENVKV1::ID_KLASSE)->SetText(String("A"));
              d.Uebernehmen(c_Dlg_KXENVKV1::ID_KLASSE);
              click(d, c_Dlg_KXENVKV1::ID_CANCEL);
            }),
            2);
  EXPECT_EQ(remark(46), "B+");
  EXPECT_EQ(run([&](c_Dlg_KXENVKV1& d) {
              d.Feld(c_Dlg_KXENVKV1::ID_VERBRAUCH)->SetText(String());
              d.Uebernehmen(c_Dlg_KXENVKV1::ID_VERBRAUCH);
              click(d, c_Dlg_KXENVKV1::ID_OK);
            }),
            0);
  EXPECT_EQ(remark(50), "(none)");
}

}  // namespace
