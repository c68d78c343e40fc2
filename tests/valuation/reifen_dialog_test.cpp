// The tyre dialog and the tyre selection offscreen on the test case of the
// condition valuation (axle 1 at 5.00 mm, axle 2 new, catalogue tyre 502:
// 8 mm, 105 net): cell texts, tread entry and its steps, retread flags,
// axles, the free input of a tyre, and what reaches the case tree on OK and
// on Cancel, also through the condition dialog.
#include <functional>
#include <memory>
#include <vector>

#include "base/c_international.h"
#include "base/ut_async.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_timer.h"
#include "tests/kxt_app.h"
#include "tests/valuation/zustand_fixture.h"
#include "valuation/c_kxzus01.h"
#include "valuation/c_kxzus02.h"
#include "valuation/c_kxzus03.h"
#include "valuation/c_reifenkatalog.h"

namespace {

using namespace zustand_test;

void Press(utc_ControlList& list, std::uint16_t id) { static_cast<Button*>(list.FindControl(id))->Click(); }

std::vector<unsigned char> Snapshot(const t_NdKVRRKAKT* tree) {
  std::vector<unsigned char> bytes;
  const auto add = [&](const void* row, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(row);
    bytes.insert(bytes.end(), p, p + size);
  };
  add(gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]), sizeof(t_KVRRKAFZ));
  add(gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]), sizeof(t_KVRRKAFH));
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKARE]; n; n = n->pNext) add(n->pData, sizeof(t_KVRRKARE));
  return bytes;
}

const t_KVRRKARE* Axle(const t_NdKVRRKAKT* tree, int axle) {
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKARE]; n; n = n->pNext)
    if (const auto* row = gz_Row<t_KVRRKARE>(n); row->KARE_LNR_ACHSE == axle) return row;
  return nullptr;
}

// Runs the steps on the tyre dialog once the condition dialog has opened it.
struct WhenTyresOpen {
  WhenTyresOpen(c_KKXZUS01* owner, std::function<void(c_KXZUS03&)> steps) : owner(owner), steps(std::move(steps)) {
    timer.SetTimeout(20);
    timer.SetTimeoutHdl(tl_MakeLink<&WhenTyresOpen::Tick>(this));
    timer.Start();
  }
  std::int32_t Tick(Timer*) {
    c_KXZUS03* tyres = owner->GetReifendialog();
    if (tyres != nullptr && tyres->IsInExecute()) {
      ran = true;
      steps(*tyres);
    } else {
      timer.Start();
    }
    return 0;
  }
  c_KKXZUS01* owner;
  std::function<void(c_KXZUS03&)> steps;
  Timer timer;
  bool ran = false;
};

// Delivers the calls the dialogs post (focus moves, the grid's edit cycle).
struct PostingApplication : public Application {
  using Application::Application;
  void UserEvent(std::uint32_t event, void* data) override { ut_DeliverUserEvent(event, data); }
};

class ReifenDialogTest : public ZustandTest {
 protected:
  static void SetUpTestSuite() {
    static char name[] = "kx_test_valuation";
    static char* argv[] = {name, nullptr};
    if (ui_GetApplication() == nullptr) kxt_app = new PostingApplication(1, argv);
    std::string error;
    ASSERT_TRUE(kxt_StartApp(std::string(KX_SOURCE_DIR) + "/resources/kx_de", &error)) << error;
    ZustandTest::SetUpTestSuite();
  }
  static void TearDownTestSuite() {
    ZustandTest::TearDownTestSuite();
    kxt_EndApp();
  }
  void SetUp() override {
    ZustandTest::SetUp();
    International settings(LANGUAGE_GERMAN);
    settings.EnableNumThousandSep(true);
    intl_ = std::make_unique<c_International>(settings);
    cv2_pInternational = intl_.get();
    NewCase();
    AddTyres(1, 500);
    AddTyres(2, 800);
    ui_ClearBoxLog();
  }
  void TearDown() override {
    // Calls the dialogs posted and that found them gone.
    for (int i = 0; i < 8; ++i) ui_GetApplication()->Reschedule();
    ui_ClearBoxScript();
    cv2_pInternational = nullptr;
    ZustandTest::TearDown();
  }
  std::unique_ptr<c_International> intl_;
};

// ---- the tyre dialog ------------------------------------------------------------

TEST_F(ReifenDialogTest, CellsShowTheAxlesOfTheShownSet) {
  c_ReifenKatalog katalog(tree_);
  c_KXZUS03 dialog(nullptr, &katalog, nullptr, tree_, false);
  struct Case {
    std::int16_t col, row;
    const char* text;
  } cases[] = {{0, 0, "1"}, {0, 1, "Res."}, {4, 0, "5,0"}, {7, 0, "5,0"}, {5, 0, ""},
               {4, 1, "8,0"}, {8, 0, ""},   {0, 2, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.col) + "/" + std::to_string(c.row));
    EXPECT_EQ(dialog.Kx_ZellText(c.col, c.row).Std(), c.text);
  }
  // The case's rows carry no size text: load index, speed symbol and kind of
  // the catalogue tyre.
  EXPECT_EQ(dialog.Kx_ZellText(2, 0).Std(), " 91V Sommer");
  // Two axles of kind 5 without a spare do not fit the simple layout.
  EXPECT_TRUE(dialog.Kx_IsBereifungEingeschraenkt());
}

TEST_F(ReifenDialogTest, SpinStepsInBothUnits) {
  c_ReifenKatalog katalog(tree_);
  c_KXZUS03 dialog(nullptr, &katalog, nullptr, tree_, false);
  struct Case {
    double from;
    int direction;
    double to;
  } mm[] = {{3.0, 1, 3.5}, {3.2, 1, 3.5}, {3.1, -1, 3.0}, {3.02, -1, 2.5}, {4.0, -1, 3.5}, {7.0, -2, 2.0}},
    percent[] = {{40, 1, 41}, {40, -1, 39}, {40, -2, 0}};
  for (const Case& c : mm) EXPECT_DOUBLE_EQ(dialog.Kx_SpinSchritt(c.from, c.direction), c.to) << c.from;
  Press(dialog.GetControls(), c_KXZUS03::ID_PROZENT);
  for (const Case& c : percent) EXPECT_DOUBLE_EQ(dialog.Kx_SpinSchritt(c.from, c.direction), c.to) << c.from;
  EXPECT_DOUBLE_EQ(dialog.Kx_SpinSchritt(40, 2), 10000);
}

// Axle 1 left outer to 3.0 mm: tyres by millimetres 70 + 210, by percent
// 70.035 + 210, averaged and gross (19 %) 333.22 -> 333.
TEST_F(ReifenDialogTest, TreadsGoIntoTheTreeAtOnceAndAreClamped) {
  c_ReifenKatalog katalog(tree_);
  c_KXZUS03 dialog(nullptr, &katalog, nullptr, tree_, false);
  dialog.Kx_WaehleZelle(4, 0);
  EXPECT_FALSE(dialog.Kx_SetzeProfiltiefe(3.0, 0, true));
  EXPECT_EQ(Axle(tree_, 1)->KARE_ZUS_LI_AUS, 300);
  EXPECT_EQ(Axle(tree_, 1)->KARE_ZUS_LI_A_P, 167);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_RWE_GESAMT, 333);
  EXPECT_EQ(dialog.GetControls().FindControl(c_KXZUS03::ID_WERT)->GetText().Std(), "333");
  // Above the new tyre's 8 mm: clamped.
  dialog.Kx_WaehleZelle(7, 0);
  EXPECT_TRUE(dialog.Kx_SetzeProfiltiefe(9.5, 0, true));
  EXPECT_EQ(Axle(tree_, 1)->KARE_ZUS_RE_AUS, 800);
  // No value: the position leaves the count; its flag cannot be set.
  dialog.Kx_WaehleZelle(4, 0);
  (void)dialog.Kx_SetzeProfiltiefe(0, -1, false);
  EXPECT_EQ(Axle(tree_, 1)->KARE_ZUS_LI_AUS_ind, -1);
  EXPECT_EQ(Axle(tree_, 1)->KARE_ANZ_REI, 1);
  dialog.Kx_ToggleKennzeichen(8, 0);
  EXPECT_EQ(Axle(tree_, 1)->KARE_KZ_RU_LI_A, 0);
  dialog.Kx_ToggleKennzeichen(11, 0);
  EXPECT_EQ(Axle(tree_, 1)->KARE_KZ_RU_RE_A, 1);
  EXPECT_EQ(dialog.Kx_ZellText(11, 0).Std(), "X");
  // Inner positions do not exist on a car axle.
  dialog.Kx_ToggleKennzeichen(9, 0);
  EXPECT_EQ(Axle(tree_, 1)->KARE_KZ_RU_LI_I, 0);
}

void Pump() {
  for (int i = 0; i < 8; ++i) ui_GetApplication()->Reschedule();
}

// The tread typed into its cell: Return opens the tread field over the
// cell, the typed value goes into the case at once, Return ends the edit;
// the axle column opens no field.
TEST_F(ReifenDialogTest, TreadTypedIntoItsCell) {
  c_ReifenKatalog katalog(tree_);
  c_KXZUS03 dialog(nullptr, &katalog, nullptr, tree_, false);
  kxt_WhileOpen<c_KXZUS03> steps(&dialog, [](c_KXZUS03& d) {
    utc_Grid* grid = d.GetGrid();
    Pump();
    grid->SetCurrentCell({0, 0}, true);
    ui_DriveKey(KeyCode(KEY_RETURN));
    Pump();
    EXPECT_FALSE(grid->IsEditing());
    grid->SetCurrentCell({4, 0}, true);
    ui_DriveKey(KeyCode(KEY_RETURN));
    Pump();
    EXPECT_TRUE(grid->IsEditing());
    Window* field = d.GetControls().FindControl(c_KXZUS03::ID_PROFIL);
    EXPECT_TRUE(field->IsVisible());
    EXPECT_EQ(field->GetText().Std(), "5,0");
    ui_DriveText(String("3"), field);
    Pump();
    ui_DriveKey(KeyCode(KEY_RETURN), 0, field);
    Pump();
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->GetCellText({4, 0}).Std(), "3,0");
    Press(d.GetControls(), c_KXZUS03::ID_OK);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  ASSERT_TRUE(steps.ran);
  EXPECT_EQ(Axle(tree_, 1)->KARE_ZUS_LI_AUS, 300);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_RWE_GESAMT, 333);
}

// Three axles with the spare: the two kinds of spare-wheel equipment
// exclude each other and make the spare worthless (0 mm); the unit switch
// shows the same treads in percent; an axle copied onto another keeps the
// target's axle number.
TEST_F(ReifenDialogTest, SpareWheelUnitAndCopy) {
  AddTyres(99, 600);
  c_ReifenKatalog katalog(tree_);
  c_KXZUS03 dialog(nullptr, &katalog, nullptr, tree_, false);
  kxt_WhileOpen<c_KXZUS03> steps(&dialog, [](c_KXZUS03& d) {
    utc_ControlList& list = d.GetControls();
    const auto box = [&list](std::uint16_t id) { return static_cast<CheckBox*>(list.FindControl(id)); };
    box(c_KXZUS03::ID_NOTRAD)->Check(true);
    Press(list, c_KXZUS03::ID_NOTRAD);
    box(c_KXZUS03::ID_PANNENSET)->Check(true);
    Press(list, c_KXZUS03::ID_PANNENSET);
    EXPECT_FALSE(box(c_KXZUS03::ID_NOTRAD)->IsChecked());
    EXPECT_EQ(d.Kx_ZellText(2, 2).Std(), "");  // the spare's size is not shown
    Press(list, c_KXZUS03::ID_PROZENT);
    EXPECT_EQ(d.Kx_ZellText(4, 0).Std(), "50");  // 5 mm of a new 8 mm: half the usable tread
    d.Kx_WaehleZelle(0, 0);
    Press(list, c_KXZUS03::ID_KOPIEREN);
    EXPECT_EQ(list.FindControl(63)->GetText().Std(), "50");
    d.Kx_WaehleZelle(0, 1);
    Press(list, c_KXZUS03::ID_EINFUEGEN);
    Press(list, c_KXZUS03::ID_OK);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  ASSERT_TRUE(steps.ran);
  EXPECT_STREQ(kafz_->KAFZ_KZ_NOTRAD, "R");
  EXPECT_STREQ(kafz_->KAFZ_KZ_REIFEN, "P");
  EXPECT_EQ(Axle(tree_, 99)->KARE_ZUS_LI_AUS, 0);
  ASSERT_NE(Axle(tree_, 2), nullptr);
  EXPECT_EQ(Axle(tree_, 2)->KARE_ZUS_LI_AUS, 500);
  EXPECT_EQ(Axle(tree_, 1)->KARE_ZUS_LI_AUS, 500);
}

TEST_F(ReifenDialogTest, DeletingNeedsMoreThanThreeAxles) {
  c_ReifenKatalog katalog(tree_);
  c_KXZUS03 dialog(nullptr, &katalog, nullptr, tree_, false);
  kxt_WhileOpen<c_KXZUS03> steps(&dialog, [](c_KXZUS03& d) {
    d.Kx_WaehleZelle(0, 0);
    ui_ScriptBoxAnswer(BOXRET_OK);
    Press(d.GetControls(), c_KXZUS03::ID_LOESCHEN);
    Press(d.GetControls(), c_KXZUS03::ID_OK);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  ASSERT_TRUE(steps.ran);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text, res_String(4414, 1));
  EXPECT_FALSE(res_String(4414, 1).empty());
  EXPECT_EQ(TyreRows(), 2);
}

TEST_F(ReifenDialogTest, CancelPutsTheTyresBackOkKeepsThem) {
  const std::vector<unsigned char> before = Snapshot(tree_);
  c_ReifenKatalog katalog(tree_);
  {
    c_KXZUS03 dialog(nullptr, &katalog, nullptr, tree_, false);
    kxt_WhileOpen<c_KXZUS03> steps(&dialog, [](c_KXZUS03& d) {
      d.Kx_WaehleZelle(4, 0);
      (void)d.Kx_SetzeProfiltiefe(3.0, 0, true);
      d.EndDialog(0);  // as Escape and the close box end it
    });
    EXPECT_EQ(dialog.Execute(), 2);
    ASSERT_TRUE(steps.ran);
  }
  EXPECT_EQ(Snapshot(tree_), before);
  {
    c_KXZUS03 dialog(nullptr, &katalog, nullptr, tree_, false);
    kxt_WhileOpen<c_KXZUS03> steps(&dialog, [](c_KXZUS03& d) {
      d.Kx_WaehleZelle(4, 0);
      (void)d.Kx_SetzeProfiltiefe(3.0, 0, true);
      Press(d.GetControls(), c_KXZUS03::ID_OK);
    });
    EXPECT_EQ(dialog.Execute(), 0);
  }
  EXPECT_EQ(Axle(tree_, 1)->KARE_ZUS_LI_AUS, 300);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_RWE_GESAMT, 333);
}

TEST_F(ReifenDialogTest, AxleAddedToTheSecondSetOfACommercialVehicle) {
  kafh_->KAFH_FZA_MA_2 = 2;
  c_ReifenKatalog katalog(tree_);
  c_KXZUS03 dialog(nullptr, &katalog, nullptr, tree_, false);
  kxt_WhileOpen<c_KXZUS03> steps(&dialog, [](c_KXZUS03& d) {
    Press(d.GetControls(), c_KXZUS03::ID_VOR);
    Press(d.GetControls(), c_KXZUS03::ID_OK);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  ASSERT_EQ(TyreRows(), 3);
  EXPECT_EQ(gz_Row<t_KVRRKARE>(tree_->pHeads[GZ_KVRRKARE])->KARE_LNR_ACHSE, 1);
  EXPECT_NE(Axle(tree_, 3), nullptr);
}

// ---- the condition dialog opens the tyre dialog ---------------------------------

TEST_F(ReifenDialogTest, ConditionDialogTakesTheTyresOnlyOnOk) {
  const std::vector<unsigned char> before = Snapshot(tree_);
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "ok" : "cancel");
    c_KKXZUS01 dialog(nullptr, tree_, false);
    WhenTyresOpen inner(&dialog, [](c_KXZUS03& d) {
      d.Kx_WaehleZelle(4, 0);
      (void)d.Kx_SetzeProfiltiefe(3.0, 0, true);
      EXPECT_TRUE(d.SaveImage(std::string(KX_BINARY_DIR) + "/kx_reifendialog.png"));
      Press(d.GetControls(), c_KXZUS03::ID_OK);
    });
    kxt_WhileOpen<c_KKXZUS01> outer(&dialog, [ok](c_KKXZUS01& d) {
      Press(d.GetControls(), c_KKXZUS01::ID_REIFENDIALOG);
      EXPECT_TRUE(d.SaveImage(std::string(KX_BINARY_DIR) + "/kx_zustanddialog.png"));
      Press(d.GetControls(), ok ? c_KKXZUS01::ID_OK : c_KKXZUS01::ID_CANCEL);
    });
    EXPECT_EQ(dialog.Execute(), ok ? 0 : 2);
    ASSERT_TRUE(inner.ran);
    if (!ok) {
      EXPECT_EQ(Snapshot(tree_), before);
    }
  }
  EXPECT_EQ(Axle(tree_, 1)->KARE_ZUS_LI_AUS, 300);
  EXPECT_DOUBLE_EQ(kafz_->KAFZ_RWE_GESAMT, 333);
}

// A size typed into the condition dialog's size box puts the first catalogue
// tyre of that size on every axle; a size the catalogue lacks changes nothing.
TEST_F(ReifenDialogTest, ConditionDialogSizeBoxTakesACatalogueTyre) {
  c_ReifenKatalog katalog(tree_);
  const t_KVRRMREI* wanted = katalog.Kx_SucheGroesse(String("195"));
  ASSERT_NE(wanted, nullptr);
  const std::int32_t number = wanted->MREI_LNR;
  c_KKXZUS01 dialog(nullptr, tree_, false);
  kxt_WhileOpen<c_KKXZUS01> steps(&dialog, [](c_KKXZUS01& d) {
    auto* size = static_cast<Edit*>(d.GetControls().FindControl(c_KKXZUS01::ID_GROESSE));
    size->SetText(String("999"));
    size->SetModifyFlag();
    (void)d.Kx_GroesseVerlassen(nullptr);
    size->SetText(String("195"));
    size->SetModifyFlag();
    (void)d.Kx_GroesseVerlassen(nullptr);
    Press(d.GetControls(), c_KKXZUS01::ID_OK);
  });
  EXPECT_EQ(dialog.Execute(), 0);
  ASSERT_TRUE(steps.ran);
  ASSERT_EQ(TyreRows(), 2);
  for (const int axle : {1, 2}) EXPECT_EQ(Axle(tree_, axle)->KARE_MREI_LNR, number) << axle;
}

// The tyre fields of the condition dialog serve two axles of equal tyres
// and a spare of the same tyre; any other set is edited in the tyre dialog.
TEST_F(ReifenDialogTest, SimpleLayoutNeedsEqualAxlesAndASpare) {
  {
    c_KKXZUS01 dialog(nullptr, tree_, false);
    EXPECT_TRUE(dialog.IsReifenEingeschraenkt());
    EXPECT_FALSE(dialog.GetControls().FindControl(c_KKXZUS01::ID_A1_LINKS)->IsEnabled());
  }
  t_KVRRKARE spare = *Axle(tree_, 1);
  spare.KARE_LNR_ACHSE = 99;
  t_ReifenPositionen p;
  p.pos[0] = {600, 0};
  (void)c_AchsReifen(&spare).SchreibePositionen("M", &p, 8);
  ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKARE, &spare), nullptr);
  c_KKXZUS01 dialog(nullptr, tree_, false);
  EXPECT_FALSE(dialog.IsReifenEingeschraenkt());
  EXPECT_TRUE(dialog.GetControls().FindControl(c_KKXZUS01::ID_A1_LINKS)->IsEnabled());
}

// ---- the tyre selection ----------------------------------------------------------

TEST_F(ReifenDialogTest, SelectionCellTexts) {
  t_KVRRMREI tyre;
  (void)sql_KVRRMREI_Init(&tyre);
  Text(tyre.MREI_GROESSE, "195/65 R15");
  tyre.MREI_TRAGFAEHIG = -1;
  Text(tyre.MREI_GESCHW, "H");
  tyre.MREI_PROFILTIEF = 8;
  tyre.MREI_ART_ind = -1;
  tyre.MREI_DPREIS_ind = -1;
  const char* expected[] = {"4  ", "195/65 R15", "  ", "H  ", "", "", "8  ", ""};
  for (std::int16_t col = 0; col < 8; ++col)
    EXPECT_EQ(c_KXZUS02::Kx_ZellText(tyre, 3, col, tree_).Std(), expected[col]) << col;
  tyre.MREI_TRAGFAEHIG = 91;
  EXPECT_EQ(c_KXZUS02::Kx_ZellText(tyre, 3, 2, tree_).Std(), "91  ");
}

TEST_F(ReifenDialogTest, FreeInputIsCheckedAndStoredNet) {
  struct Case {
    const char* id;
    const char* size;
    const char* load;
    const char* tread;
    const char* price;
    bool taken;
    std::uint16_t item;  // message of string list 4401
  } cases[] = {{"no-size", "", "91", "8", "119", false, 44},    {"no-price", "205/55 R16", "91", "8", "", false, 44},
               {"tread-2", "205/55 R16", "91", "2", "119", false, 45},
               {"tread-51", "205/55 R16", "91", "51", "119", false, 45},
               {"load-18", "205/55 R16", "18", "8", "119", false, 45},
               {"load-205", "205/55 R16", "205", "8", "119", false, 45},
               {"tread-3", "205/55 R16", "91", "3", "119", true, 0},
               {"no-load", "205/55 R16", "", "50", "119", true, 0}};
  c_ReifenKatalog katalog(tree_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ui_ClearBoxLog();
    t_KVRRMREI own;
    (void)sql_KVRRMREI_Init(&own);
    t_KVRRMREI* record = &own;
    bool frei = true;
    c_KXZUS02 dialog(nullptr, &frei, &katalog, tree_, &record);
    utc_ControlList& list = dialog.GetControls();
    list.FindControl(c_KXZUS02::ID_GROESSE)->SetText(String(c.size));
    list.FindControl(c_KXZUS02::ID_TRAGF)->SetText(String(c.load));
    list.FindControl(c_KXZUS02::ID_PROFIL)->SetText(String(c.tread));
    list.FindControl(c_KXZUS02::ID_PREIS)->SetText(String(c.price));
    ui_ScriptBoxAnswer(BOXRET_OK);
    EXPECT_EQ(dialog.Kx_Uebernehmen(), c.taken ? RC_OK : RC_FAIL);
    if (!c.taken) {
      ASSERT_EQ(ui_BoxLog().size(), 1u);
      EXPECT_EQ(ui_BoxLog()[0].text.rfind(res_String(4401, c.item).substr(0, 12), 0), 0u);
      continue;
    }
    EXPECT_EQ(own.MREI_LNR, -1);
    EXPECT_STREQ(own.MREI_GROESSE, "205/55 R16");
    EXPECT_EQ(own.MREI_TRAGFAEHIG, c.load[0] ? 91 : -1);
    // Kind 5 is not priced net: the typed 119 is stored without its VAT.
    EXPECT_DOUBLE_EQ(own.MREI_DPREIS, 100);
  }
}

TEST_F(ReifenDialogTest, SearchChoosesTheFirstFittingSizeAndCancelKeepsTheRecord) {
  c_ReifenKatalog katalog(tree_);
  ASSERT_EQ(katalog.Kx_Laden(), RC_OK);
  t_KVRRMREI own;
  (void)sql_KVRRMREI_Init(&own);
  t_KVRRMREI* record = &own;
  bool frei = false;
  c_KXZUS02 dialog(nullptr, &frei, &katalog, tree_, &record);
  kxt_WhileOpen<c_KXZUS02> steps(&dialog, [&katalog](c_KXZUS02& d) {
    Edit* search = static_cast<Edit*>(d.GetControls().FindControl(c_KXZUS02::ID_SUCHE));
    search->SetText(String("205"));
    search->SetSelection(Selection(3, 3));
    (void)d.Kx_SucheModify(search);
    EXPECT_TRUE(d.SaveImage(std::string(KX_BINARY_DIR) + "/kx_reifenauswahl.png"));
    ASSERT_NE(d.GetGewaehlt(), nullptr);
    EXPECT_EQ(d.GetGewaehlt(), katalog.Kx_SucheGroesse(String("205")));
    search->SetText(String("XYZ"));
    (void)d.Kx_SucheModify(search);
    EXPECT_EQ(d.GetGewaehlt(), nullptr);
    // OK without a tyre names the missing choice and stays open.
    ui_ScriptBoxAnswer(BOXRET_OK);
    Press(d.GetControls(), c_KXZUS02::ID_OK);
    EXPECT_TRUE(d.IsInExecute());
    Press(d.GetControls(), c_KXZUS02::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  ASSERT_TRUE(steps.ran);
  EXPECT_EQ(record, &own);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text, res_String(4401, 46));
}

TEST_F(ReifenDialogTest, SelectionWithoutCatalogueIsNotShown) {
  t_KVRRMREI* record = nullptr;
  bool frei = false;
  c_KXZUS02 dialog(nullptr, &frei, nullptr, tree_, &record);
  EXPECT_EQ(dialog.Execute(), RC_FAIL);
}

}  // namespace
