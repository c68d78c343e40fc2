// The equipment selection window offscreen on a case of the generated
// catalogue: an option ticked and confirmed in the value dialog is written
// into the case with its value; unticked it goes again; Cancel after any
// change leaves the case byte for byte as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/c_hbm.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "demo/cat_generator.h"
#include "demo/cat_vehicles.h"
#include "platform/sql/sql_client.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_timer.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tests/kxt_app.h"
#include "tests/pg/kxt_db.h"
#include "valuation/kxaub01_dlg.h"
#include "valuation/kxaug01.h"
#include "valuation/kxaus01_dlg.h"

namespace {

// Runs the steps once `ready` holds, polled from the event loop (also from
// a nested modal loop).
struct Sobald {
  Sobald(std::function<bool()> ready, std::function<void()> steps) : ready(std::move(ready)), steps(std::move(steps)) {
    timer.SetTimeout(10);
    timer.SetTimeoutHdl(tl_MakeLink<&Sobald::Tick>(this));
    timer.Start();
  }
  std::int32_t Tick(Timer*) {
    if (ready())
      steps();
    else
      timer.Start();
    return 0;
  }
  std::function<bool()> ready;
  std::function<void()> steps;
  Timer timer;
};

// Position of the entry of an equipment number in a list, or -1.
int Pos(ListBox* list, std::int32_t av) {
  for (std::uint16_t i = 0; i < list->GetEntryCount(); ++i)
    if (static_cast<const t_AvElement*>(list->GetEntryData(i))->Av == av) return i;
  return -1;
}

class EquipmentWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ASSERT_TRUE(kxt_OpenTestDb("kx_equipdlg", "equipdlg.db", {"customer", "reference"}, &dir_, &location_, &db_,
                               &error))
        << error;
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    sql_nTaNesting = 0;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_UseDb(db_), RC_OK);
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_GenerateCatalogue(db_, CatSize::Small), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  static void TearDownTestSuite() {
    cv2_lDbIdCd1 = cv2_lDbIdDisk = -1;
    kxt_CloseTestDb(dir_, location_, {db_});
    kxt_EndApp();
  }
  void SetUp() override {
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    sql_nTaNesting = 0;
    std::strcpy(cv2_szCdbCountry, "D  ");
    Kxg_SetSchalterNvx(0);
    Kxg_SetDatenstand(2024, 6);
    ui_ClearBoxLog();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_PARTS_ALL, 1), RC_OK);
    // A sub-type with two options without rules, navigation (1003) one of
    // them.
    for (const t_CatSubType& sub : demo_CatalogueDescription(CatSize::Small).subTypes) {
      if (sub.kind != kCatKindCar || sub.variants.empty()) continue;
      std::vector<std::int32_t> options;
      for (const t_CatFitment& f : sub.fitments) {
        bool linked = false;
        for (const t_CatLink& l : sub.links) linked = linked || l.code == f.code || l.condition == f.code;
        if (!linked && f.kind == 'X' && f.periodFrom <= sub.variants[0].periodFrom &&
            std::find(options.begin(), options.end(), f.code) == options.end())
          options.push_back(f.code);
      }
      if (options.size() < 2 || std::find(options.begin(), options.end(), 1003) == options.end()) continue;
      sub_ = &sub;
      other_ = options[0] == 1003 ? options[1] : options[0];
      break;
    }
    ASSERT_NE(sub_, nullptr);
    Fahrzeug(*sub_);
    c_DLG_KXAUS01 automatic(db_, db_);
    ASSERT_EQ(automatic.Kx_BatchAvSelektion(tree_, 0), RC_OK);
  }
  void TearDown() override {
    ui_ClearBoxScript();
    gz_AZDelAZMemNode(tree_, 0);
  }

  // The case's vehicle: a catalogue sub-type first registered July 2023.
  void Fahrzeug(const t_CatSubType& sub) {
    auto* h = gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]);
    h->KAFH_FZA = h->KAFH_FZA_MA = h->KAFH_FZA_MA_2 = sub.kind;
    h->KAFH_HST = sub.make;
    h->KAFH_HT_LOGIK = h->KAFH_HT_MA = sub.mainType;
    h->KAFH_UT_LOGIK = h->KAFH_UT_REF_TX = sub.subType;
    h->KAFH_BJ = static_cast<std::int16_t>(3000 - sub.firstYear);
    h->KAFH_BJ_ind = 0;
    h->KAFH_BEW_BZ = sub.variants[0].periodFrom;
    h->KAFH_BEW_BZ_ind = 0;
    sqlt_DtInit(h->KAFH_ERSTZUL, DT_RANGE_YYDD);
    sqlt_DtSet(h->KAFH_ERSTZUL, DT_YY, 2023);
    sqlt_DtSet(h->KAFH_ERSTZUL, DT_MO, 7);
    h->KAFH_ERSTZUL_ind = 0;
    auto* z = gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]);
    z->KAFZ_LNP = 30000;
    z->KAFZ_KVR_VK_KOR = 15000;
    z->KAFZ_MWST_SA_NP = 19;
    z->KAFZ_MWST_SA_NP_ind = 0;
  }
  std::map<std::int32_t, t_KVRRKAAV> Zeilen() const {
    std::map<std::int32_t, t_KVRRKAAV> rows;
    for (const t_NdKVRRTab* n = tree_->pHeads[GZ_KVRRKAAV]; n != nullptr; n = n->pNext) {
      const auto* row = gz_Row<t_KVRRKAAV>(n);
      rows[row->KAAV_AV != 0 ? row->KAAV_AV : -row->KAAV_LNR_O_AV] = *row;
    }
    return rows;
  }
  // Opens the window, runs `steps` in it, then Continue and OK in the value
  // dialog; the window's result.
  std::int16_t Bestaetigen(const std::function<void(c_KXAUS01_Dlg&)>& steps) {
    c_KXAUS01_Dlg dialog(nullptr, tree_, false, 0);
    Sobald values([&] { return dialog.WerteDialog() != nullptr && dialog.WerteDialog()->IsInExecute(); },
                  [&] { dialog.WerteDialog()->Button(c_KXAUB01_Dlg::ID_OK)->Click(); });
    Sobald open([&] { return dialog.IsInExecute(); },
                [&] {
                  steps(dialog);
                  dialog.Button(c_KXAUS01_Dlg::ID_WEITER)->Click();
                });
    return dialog.Execute();
  }

  static inline std::filesystem::path dir_;
  static inline std::string location_;
  static inline std::int32_t db_ = -1;
  const t_CatSubType* sub_ = nullptr;
  std::int32_t other_ = 0;  // the second option
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(EquipmentWindow, TickedOptionIsWrittenWithItsValueAndUntickedGoesAgain) {
  EXPECT_EQ(Zeilen().count(1003), 0u);
  ASSERT_EQ(Bestaetigen([](c_KXAUS01_Dlg& d) {
              ListBox* possible = d.Liste(c_KXAUS01_Dlg::ID_MOEGLICH);
              const int at = Pos(possible, 1003);
              ASSERT_GE(at, 0);
              possible->SelectEntryPos(static_cast<std::uint16_t>(at));
              d.Button(c_KXAUS01_Dlg::ID_WAEHLEN)->Click();
              EXPECT_EQ(Pos(possible, 1003), -1);
              EXPECT_GE(Pos(d.Liste(c_KXAUS01_Dlg::ID_GEWAEHLT), 1003), 0);
            }),
            0);
  const auto ticked = Zeilen();
  ASSERT_EQ(ticked.count(1003), 1u);
  EXPECT_EQ(ticked.at(1003).KAAV_KZ_AV_ART[0], 'X');
  ASSERT_EQ(ticked.at(1003).KAAV_AV_RW_D_ind, 0);
  // 75.2 % (table 2 at age 12) of the gross new price.
  EXPECT_DOUBLE_EQ(ticked.at(1003).KAAV_AV_RW_D,
                   std::floor(0.752 * ticked.at(1003).KAAV_AV_NP * 100 + 0.5) / 100);
  EXPECT_DOUBLE_EQ(gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ])->KAFZ_FU_SO_WE,
                   std::floor(ticked.at(1003).KAAV_AV_RW_D + 0.5));

  ASSERT_EQ(Bestaetigen([](c_KXAUS01_Dlg& d) {
              ListBox* chosen = d.Liste(c_KXAUS01_Dlg::ID_GEWAEHLT);
              const int at = Pos(chosen, 1003);
              ASSERT_GE(at, 0);
              chosen->SelectEntryPos(static_cast<std::uint16_t>(at));
              d.Button(c_KXAUS01_Dlg::ID_ABWAEHLEN)->Click();
            }),
            0);
  EXPECT_EQ(Zeilen().count(1003), 0u);
  EXPECT_EQ(Zeilen().size(), ticked.size() - 1);
}

TEST_F(EquipmentWindow, CancelAfterChangesLeavesTheCaseByteForByte) {
  ASSERT_EQ(Bestaetigen([](c_KXAUS01_Dlg& d) {
              ListBox* possible = d.Liste(c_KXAUS01_Dlg::ID_MOEGLICH);
              possible->SelectEntryPos(static_cast<std::uint16_t>(Pos(possible, 1003)));
              d.Button(c_KXAUS01_Dlg::ID_WAEHLEN)->Click();
            }),
            0);
  const auto before = Zeilen();
  const t_KVRRKAFZ kafzBefore = *gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]);

  c_KXAUS01_Dlg dialog(nullptr, tree_, false, 0);
  // Back from the value dialog, then Cancel.
  Sobald values([&] { return dialog.WerteDialog() != nullptr && dialog.WerteDialog()->IsInExecute(); },
                [&] { dialog.WerteDialog()->Button(c_KXAUB01_Dlg::ID_ZURUECK)->Click(); });
  bool changed = false;
  Sobald open([&] { return dialog.IsInExecute(); },
              [&] {
                ListBox* possible = dialog.Liste(c_KXAUS01_Dlg::ID_MOEGLICH);
                possible->SelectEntryPos(static_cast<std::uint16_t>(Pos(possible, other_)));
                dialog.Button(c_KXAUS01_Dlg::ID_WAEHLEN)->Click();
                ListBox* chosen = dialog.Liste(c_KXAUS01_Dlg::ID_GEWAEHLT);
                chosen->SelectEntryPos(static_cast<std::uint16_t>(Pos(chosen, 1003)));
                dialog.Button(c_KXAUS01_Dlg::ID_ABWAEHLEN)->Click();
                dialog.SerieUmschalten(0);
                changed = dialog.Liste(c_KXAUS01_Dlg::ID_SERIE)->GetEntry(0).Std().rfind("x  ", 0) == 0;
                dialog.Eingabe()->SetText(String("Dachbox"));
                dialog.Button(c_KXAUS01_Dlg::ID_DAZU)->Click();
                changed = changed && dialog.Liste(c_KXAUS01_Dlg::ID_ZUSATZ)->GetEntryCount() == 1;
                dialog.Button(c_KXAUS01_Dlg::ID_WEITER)->Click();
                dialog.Button(c_KXAUS01_Dlg::ID_ABBRECHEN)->Click();
              });
  EXPECT_EQ(dialog.Execute(), 2);
  EXPECT_TRUE(changed);
  const auto after = Zeilen();
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [av, row] : before) {
    ASSERT_EQ(after.count(av), 1u) << av;
    EXPECT_EQ(std::memcmp(&row, &after.at(av), sizeof row), 0) << av;
  }
  EXPECT_EQ(std::memcmp(&kafzBefore, gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]), sizeof kafzBefore), 0);
}

// In the value dialog a double click moves a line to the next class of the
// cycle (table digits 1 to 3 of the catalogue, then R, F): class 2 becomes
// 3, valued with table 3 at age 12 (70 - 6 x 0.7 = 65.8 %).
TEST_F(EquipmentWindow, ClassChangedInTheValueDialogIsWrittenWithItsValue) {
  c_KXAUS01_Dlg dialog(nullptr, tree_, false, 0);
  Sobald values([&] { return dialog.WerteDialog() != nullptr && dialog.WerteDialog()->IsInExecute(); },
                [&] {
                  c_KXAUB01_Dlg& grid = *dialog.WerteDialog();
                  const auto& lines = grid.Werte().GridListe();
                  for (std::size_t row = 0; row < lines.size(); ++row)
                    if (lines[row]->Av == 1003) grid.KlasseWechseln(static_cast<std::uint16_t>(row));
                  grid.Button(c_KXAUB01_Dlg::ID_OK)->Click();
                });
  Sobald open([&] { return dialog.IsInExecute(); },
              [&] {
                ListBox* possible = dialog.Liste(c_KXAUS01_Dlg::ID_MOEGLICH);
                possible->SelectEntryPos(static_cast<std::uint16_t>(Pos(possible, 1003)));
                dialog.Button(c_KXAUS01_Dlg::ID_WAEHLEN)->Click();
                dialog.Button(c_KXAUS01_Dlg::ID_WEITER)->Click();
              });
  ASSERT_EQ(dialog.Execute(), 0);
  const auto rows = Zeilen();
  ASSERT_EQ(rows.count(1003), 1u);
  EXPECT_EQ(rows.at(1003).KAAV_KZ_ABWERT[0], '3');
  EXPECT_DOUBLE_EQ(rows.at(1003).KAAV_AV_RW_D, std::floor(0.658 * rows.at(1003).KAAV_AV_NP * 100 + 0.5) / 100);
}

// The printouts read the lists without showing the window: every entry
// once, the series-missing mark beside its text.
TEST_F(EquipmentWindow, PrintTextsOfTheListsWithoutShowingTheWindow) {
  c_KXAUS01_Dlg dialog(nullptr, tree_, false, 0);
  c_KXAUS01_Dlg::t_AvDruckTexte possible, chosen, series;
  dialog.Kx_GetSonderAvTexte(&possible);
  dialog.Kx_GetSonderGewaehltTexte(&chosen);
  dialog.SerieUmschalten(0);
  dialog.Kx_GetSerieTexte(&series);
  EXPECT_EQ(possible.size(), dialog.Liste(c_KXAUS01_Dlg::ID_MOEGLICH)->GetEntryCount());
  EXPECT_TRUE(chosen.empty());
  ASSERT_FALSE(series.empty());
  EXPECT_EQ(series.size(), dialog.Liste(c_KXAUS01_Dlg::ID_SERIE)->GetEntryCount());
  int missing = 0;
  for (const auto& [text, mark] : series) missing += mark == 'J' ? 1 : 0;
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(series[0].first.rfind("x  ", 0), std::string::npos);  // the mark is beside the text, not in it
}

// A special rim chosen in the rim window is fitted and the series rim
// marked missing; the answer "no special rim" turns that back.
TEST_F(EquipmentWindow, RimWindowAnswerFitsTheRim) {
  const t_CatSubType* withRims = nullptr;
  for (const t_CatSubType& sub : demo_CatalogueDescription(CatSize::Small).subTypes) {
    if (sub.kind != kCatKindCar || sub.variants.empty()) continue;
    bool special = false, series = false;
    for (const t_CatFitment& f : sub.fitments) {
      if (f.periodFrom > sub.variants[0].periodFrom) continue;
      special = special || (f.code == 1012 && f.kind == 'X');
      series = series || (f.code == 1005 && f.kind == 'S');
    }
    bool linked = false;
    for (const t_CatLink& l : sub.links)
      for (const std::int32_t code : {1005, 1012}) linked = linked || l.code == code || l.condition == code;
    if (special && series && !linked) {
      withRims = &sub;
      break;
    }
  }
  ASSERT_NE(withRims, nullptr);
  gz_AZDelList(tree_, GZ_KVRRKAAV, 0);
  Fahrzeug(*withRims);
  c_KXAUS01_Dlg dialog(nullptr, tree_, false, 0);
  ASSERT_NE(dialog.Felgen(), nullptr);
  EXPECT_GE(dialog.Felgen()->Geladen(), 0);
  EXPECT_EQ(dialog.AktuelleFelge(), 0);
  dialog.FelgeUebernehmen(1012);
  EXPECT_EQ(dialog.AktuelleFelge(), 1012);
  EXPECT_GE(Pos(dialog.Liste(c_KXAUS01_Dlg::ID_GEWAEHLT), 1012), 0);
  ListBox* series = dialog.Liste(c_KXAUS01_Dlg::ID_SERIE);
  const int at = Pos(series, 1005);
  ASSERT_GE(at, 0);
  EXPECT_EQ(series->GetEntry(static_cast<std::uint16_t>(at)).Std().rfind("x  ", 0), 0u);
  dialog.FelgeUebernehmen(-1);
  EXPECT_EQ(dialog.AktuelleFelge(), 0);
  EXPECT_GE(Pos(dialog.Liste(c_KXAUS01_Dlg::ID_MOEGLICH), 1012), 0);
}

}  // namespace
