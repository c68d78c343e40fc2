// The case dialog's window on the offscreen display: the main window's
// "new case" action opens it, the case is identified by its type-approval
// key and saved with the OK button; "open case" shows the same values in the
// controls, while a second workstation is refused the open case.
#include <algorithm>
#include <functional>

#include "app/kxiden01_wire.h"
#include "base/ut_async.h"
#include "mainwindow/kxhpt.h"
#include "platform/tools/tl_link.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_res.h"
#include "platform/ui/ui_timer.h"
#include "toolkit/utc_comb.h"
#include "tests/vehicle/kxiden01_fixture.h"
#include "vehicle/kxiden01_seams.h"
#include "toolkit/kx_action.h"
#include "vehicle/kxiden01_view.h"
#include "vehicle/vin_listboxinfo.h"

namespace {

struct GuiApplication : public Application {
  using Application::Application;
  void UserEvent(std::uint32_t event, void* data) override { ut_DeliverUserEvent(event, data); }
};

// Runs the steps once the case dialog's window runs modally.
struct FensterOffen {
  explicit FensterOffen(std::function<void(c_DLG_KXIDEN01&, kxiden01_View&)> steps) : steps(std::move(steps)) {
    timer.SetTimeout(20);
    timer.SetTimeoutHdl(tl_MakeLink<&FensterOffen::Tick>(this));
    timer.Start();
  }
  std::int32_t Tick(Timer*) {
    c_DLG_KXIDEN01* dialog = Kx_GetAktDialog();
    auto* view = dialog != nullptr ? static_cast<kxiden01_View*>(dialog->pFenster) : nullptr;
    if (view != nullptr && view->IsInExecute()) {
      ran = true;
      steps(*dialog, *view);
    } else {
      timer.Start();
    }
    return 0;
  }
  std::function<void(c_DLG_KXIDEN01&, kxiden01_View&)> steps;
  Timer timer;
  bool ran = false;
};

void Press(kxiden01_View& view, std::uint16_t id) { static_cast<Button*>(view.GetControl(id))->Click(); }

class Kxiden01GuiTest : public Kxiden01Test {
 public:
  static void SetUpTestSuite() {
    static char name[] = "kx_test_vehicle";
    static char* argv[] = {name, nullptr};
    if (ui_GetApplication() == nullptr) app_ = new GuiApplication(1, argv);
    std::string error;
    ASSERT_TRUE(ui_LoadResources(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    Kxiden01Test::SetUpTestSuite();
    kxiden01_WireActions();
    // The sub-dialogs (equipment, prices, special model, condition, the two
    // calculations, keeper, vehicle data, information and energy label) are
    // modal windows that wait for a user; this test walks the case dialog
    // without them.
    for (const std::uint16_t button : {91, 94, 96, 98, 99, 100, 101, 104, 105, 141})
      kxiden01_WireSubDialog(button, nullptr);
  }
  static void TearDownTestSuite() {
    Kxiden01Test::TearDownTestSuite();
    delete app_;
    app_ = nullptr;
  }

 protected:
  static RC Run(std::uint16_t action, const char* az) {
    kx_ActionCall call;
    call.id = action;
    call.mode = 2;
    call.param1 = const_cast<char*>(az);
    kx_ActionHandler handler = kx_FindAction(action);
    return handler != nullptr ? handler(call) : RC_NOTWIRED;
  }
  static inline GuiApplication* app_ = nullptr;
};

TEST_F(Kxiden01GuiTest, NewCaseFromTheMainWindowIsSavedAndReopensWithTheSameValues) {
  std::string make;
  FensterOffen entry([&make](c_DLG_KXIDEN01& dlg, kxiden01_View& view) {
    // The window shows what the mask holds, and the user's entries go in.
    EXPECT_EQ(Type(dlg, KXID_EDT_IDEN01_AZ, "G1"), RC_OK);
    EXPECT_EQ(Type(dlg, KXID_CO_IDEN01_KBA, kba_), RC_OK);
    const std::vector<String>& years = dlg.Maske.Entries(KXID_CO_IDEN01_BJ);
    std::string year = years.empty() ? std::string("2010") : years.front().Std().substr(0, 4);
    for (const String& y : years)
      if (y.Std().substr(0, 4) < year) year = y.Std().substr(0, 4);
    EXPECT_EQ(Type(dlg, KXID_CO_IDEN01_BJ, year), RC_OK);
    EXPECT_EQ(Type(dlg, KXID_DAT_IDEN01_EZL, "01.03." + year), RC_OK);
    EXPECT_EQ(Type(dlg, KXID_NUM_IDEN01_KM, "61000"), RC_OK);
    EXPECT_EQ(Type(dlg, KXID_EDT_IDEN01_VIN, Vin("G1")), RC_OK);
    view.Sync();
    make = view.GetControl(KXID_CO_IDEN01_HST)->GetText().Std();
    Press(view, KXID_PB_IDEN01_OK);
  });
  // No box may wait for a user here: each takes a scripted answer.
  for (int i = 0; i < 8; ++i) ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(Run(KXHPT_ACT_NEW, nullptr), RC_OK);
  for (const ui_BoxRecord& box : ui_BoxLog()) ADD_FAILURE() << "box: " << box.text;
  ui_ClearBoxScript();
  EXPECT_TRUE(entry.ran);
  EXPECT_FALSE(make.empty());
  EXPECT_EQ(Text("SELECT KAFH_KM_GESCH FROM KVRRKAFH WHERE KAFH_AZ = 'G1'"), "61000");

  std::string shown[4];
  RC second = RC_OK;
  FensterOffen reopen([&](c_DLG_KXIDEN01&, kxiden01_View& view) {
    shown[0] = view.GetControl(KXID_EDT_IDEN01_AZ)->GetText().Std();
    shown[1] = view.GetControl(KXID_NUM_IDEN01_KM)->GetText().Std();
    shown[2] = view.GetControl(KXID_CO_IDEN01_HST)->GetText().Std();
    shown[3] = view.GetControl(KXID_CO_IDEN01_KBA)->GetText().Std();
    // A second workstation asks for the same case while it is open here.
    const std::int32_t other = kxt_Connect(location_);
    const std::int32_t own = cv2_lDbIdDisk;
    cv2_lDbIdDisk = other;
    cv2_lCurrentTicket = 6;
    ui_ScriptBoxAnswer(BOXRET_OK);  // "the case is being edited by ..."
    {
      c_DLG_KXIDEN01 elsewhere(nullptr, c_DLG_KXIDEN01::AZ_OFFEN, String("G1"), 0, nullptr, 0);
      second = elsewhere.GetAz()->GetResult();
    }
    (void)sqlc_UseDb(other);
    (void)sqlc_Disconnect();
    cv2_lDbIdDisk = own;
    cv2_lCurrentTicket = 5;
    ui_ScriptBoxAnswer(BOXRET_YES);
    Press(view, KXID_PB_IDEN01_CANCEL);
  });
  EXPECT_EQ(Run(KXHPT_ACT_OPEN, "G1"), RC_OK);
  EXPECT_TRUE(reopen.ran);
  EXPECT_EQ(shown[0], "G1");
  EXPECT_EQ(shown[1], "61000");
  EXPECT_EQ(shown[2], make);
  EXPECT_EQ(shown[3], kba_);
  EXPECT_EQ(second, RC_AZLOCKED);
  EXPECT_EQ(Text("SELECT KAKT_ZUG_SCHL FROM KVRRKAKT WHERE KAKT_AZ = 'G1'"), "-1");  // Cancel released it
}

TEST_F(Kxiden01GuiTest, KeysMoveTheFocusAlongTheDialogsTables) {
  struct Step {
    std::uint16_t from;
    std::uint16_t key;
    bool taken;  // false: the key goes on to the control itself
    std::uint16_t to;
  };
  const std::uint16_t shiftTab = KEY_TAB | KEY_SHIFT;
  const Step steps[] = {
      // Focus order and direction table; the special-model button between
      // them is greyed for this case and skipped.
      {95, KEY_TAB, true, 98},   {98, shiftTab, true, 95},
      {95, KEY_DOWN, true, 112}, {112, KEY_UP, true, 95},
      {120, KEY_RETURN, true, 120},                          // Return stays in the field
      {120, KEY_LEFT, false, 120},                           // an edit field keeps its cursor keys
  };
  std::vector<std::pair<bool, std::uint16_t>> seen;
  FensterOffen open([&](c_DLG_KXIDEN01&, kxiden01_View& view) {
    for (const Step& s : steps) {
      ui_DriveFocus(view.GetControl(s.from));
      const bool taken = ui_GetApplication()->DispatchAccel(KeyCode(s.key));
      ui_GetApplication()->Reschedule();
      std::uint16_t id = 0;
      for (const std::uint16_t c : {95, 98, 112, 120})
        if (view.GetControl(c)->HasFocus()) id = c;
      seen.emplace_back(taken, id);
    }
    ui_ScriptBoxAnswer(BOXRET_YES);
    Press(view, KXID_PB_IDEN01_CANCEL);
  });
  EXPECT_EQ(Run(KXHPT_ACT_NEW, nullptr), RC_OK);
  ui_ClearBoxScript();
  ASSERT_TRUE(open.ran);
  ASSERT_EQ(seen.size(), std::size(steps));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, steps[i].taken) << "step " << i;
    EXPECT_EQ(seen[i].second, steps[i].to) << "step " << i;
  }
}

// ---- driving the widgets as a dealer does -------------------------------------------------

utc_ComboBox* Combo(kxiden01_View& view, std::uint16_t id) { return static_cast<utc_ComboBox*>(view.GetControl(id)); }

// Clicks into a field and types; the window's own handlers see it all.
void TypeInto(kxiden01_View& view, std::uint16_t id, const std::string& text) {
  ui_DriveClick(view.GetControl(id));
  ui_DriveText(String(text));
}

void Key(std::uint16_t code, std::uint16_t modifiers = 0) { ui_DriveKey(KeyCode(code, modifiers)); }

// Lets posted steps (a list's drop-down and close-up) run.
void Settle() {
  for (int i = 0; i < 3; ++i) ui_GetApplication()->Reschedule();
}

// A spot of a field's ground, away from its text.
Point Ground(Window* control) { return Point{control->GetSizePixel().width - 4, control->GetSizePixel().height / 2}; }

TEST_F(Kxiden01GuiTest, NewCaseOffersTheKeyAndRefusesInputToDisabledControls) {
  struct Seen {
    bool kbaBox, kbaButton, kbaAktiv, bjButton, makeBox;
    bool kbaTyped, bjOpened, checked, makeTyped;
    bool makeLooksDisabled;
  } seen{};
  FensterOffen open([&](c_DLG_KXIDEN01& dlg, kxiden01_View& view) {
    view.Sync();
    seen.kbaBox = view.GetControl(KXID_CO_IDEN01_KBA)->IsEnabled();
    seen.kbaButton = Combo(view, KXID_CO_IDEN01_KBA)->GetButton()->IsEnabled();
    seen.kbaAktiv = view.GetControl(KXID_CB_IDEN01_KBA_AKT)->IsEnabled();
    seen.bjButton = Combo(view, KXID_CO_IDEN01_BJ)->GetButton()->IsEnabled();
    seen.makeBox = view.GetControl(KXID_CO_IDEN01_HST)->IsEnabled();
    // The key field takes typing in a new case.
    TypeInto(view, KXID_CO_IDEN01_KBA, "0000");
    seen.kbaTyped = dlg.Maske.Text(KXID_CO_IDEN01_KBA).Std() == "0000";
    // Disabled controls: a click and typing change nothing.
    ui_DriveClick(Combo(view, KXID_CO_IDEN01_BJ)->GetButton());
    Settle();
    seen.bjOpened = Combo(view, KXID_CO_IDEN01_BJ)->IsListOpen();
    ui_DriveClick(view.GetControl(KXID_CB_IDEN01_KBA_AKT));
    seen.checked = dlg.Maske.IsChecked(KXID_CB_IDEN01_KBA_AKT);
    TypeInto(view, KXID_CO_IDEN01_HST, "BMW");
    seen.makeTyped = dlg.Maske.Text(KXID_CO_IDEN01_HST).Len() != 0 || view.GetControl(KXID_CO_IDEN01_HST)->GetText().Len() != 0;
    // The whole disabled combo box is greyed, not only its arrow.
    Window* make = view.GetControl(KXID_CO_IDEN01_HST);
    Window* kind = view.GetControl(KXID_CO_IDEN01_FZA);
    seen.makeLooksDisabled = make->GetPixel(Ground(make)) != kind->GetPixel(Ground(kind));
    ui_ScriptBoxAnswer(BOXRET_YES);
    Press(view, KXID_PB_IDEN01_CANCEL);
  });
  EXPECT_EQ(Run(KXHPT_ACT_NEW, nullptr), RC_OK);
  ui_ClearBoxScript();
  ASSERT_TRUE(open.ran);
  EXPECT_TRUE(seen.kbaBox);
  EXPECT_FALSE(seen.kbaButton) << "the key list waits for sub type and build year";
  EXPECT_FALSE(seen.kbaAktiv);
  EXPECT_FALSE(seen.bjButton);
  EXPECT_FALSE(seen.makeBox);
  EXPECT_TRUE(seen.kbaTyped);
  EXPECT_FALSE(seen.bjOpened);
  EXPECT_FALSE(seen.checked);
  EXPECT_FALSE(seen.makeTyped);
  EXPECT_TRUE(seen.makeLooksDisabled);
}

TEST_F(Kxiden01GuiTest, SelectionListOpensByButtonAndKeysAndItsChoiceIsTaken) {
  struct Try {
    const char* how;
    bool opened = false;
    bool listHasFocus = false;
    std::uint16_t maskFocus = 0;
  };
  std::vector<Try> tries{{"button"}, {"Alt+Down"}, {"F4"}};
  ui_ClearBoxLog();
  for (int i = 0; i < 4; ++i) ui_ScriptBoxAnswer(BOXRET_OK);
  std::string chosen, shown, make, firstMake;
  bool makeEnabled = false, makeOpened = false;
  FensterOffen open([&](c_DLG_KXIDEN01& dlg, kxiden01_View& view) {
    utc_ComboBox* kind = Combo(view, KXID_CO_IDEN01_FZA);
    ui_DriveFocus(view.GetControl(KXID_EDT_IDEN01_AMTL_KZ));
    for (Try& t : tries) {
      const std::string how = t.how;
      if (how == "button") {
        ui_DriveClick(kind->GetButton());
      } else {
        ui_DriveFocus(kind);
        if (how == "F4") Key(KEY_F1 + 3);
        else Key(KEY_DOWN, KEY_MOD2);
      }
      Settle();
      t.opened = kind->IsListOpen();
      t.listHasFocus = kind->GetList()->HasFocus();
      t.maskFocus = dlg.Maske.Focus();
      if (how != "F4") {
        Key(KEY_ESCAPE);
        Settle();
      }
    }
    // The last list is open: the arrow keys choose, Return takes the entry.
    Key(KEY_DOWN);
    Key(KEY_RETURN);
    Settle();
    chosen = dlg.Maske.Text(KXID_CO_IDEN01_FZA).Std();
    shown = kind->GetText().Std();
    makeEnabled = view.GetControl(KXID_CO_IDEN01_HST)->IsEnabled();
    // The next level's list opens by itself; the first arrow key lands on
    // its first entry.
    makeOpened = Combo(view, KXID_CO_IDEN01_HST)->IsListOpen();
    Key(KEY_DOWN);
    Key(KEY_RETURN);
    Settle();
    make = dlg.Maske.Text(KXID_CO_IDEN01_HST).Std();
    firstMake = dlg.Maske.Entries(KXID_CO_IDEN01_HST).empty() ? "?" : dlg.Maske.Entries(KXID_CO_IDEN01_HST).front().Std();
    for (const ui_BoxRecord& box : ui_BoxLog()) ADD_FAILURE() << "box: " << box.text;
    ui_ClearBoxScript();
    ui_ScriptBoxAnswer(BOXRET_YES);
    Press(view, KXID_PB_IDEN01_CANCEL);
  });
  EXPECT_EQ(Run(KXHPT_ACT_NEW, nullptr), RC_OK);
  ui_ClearBoxScript();
  ASSERT_TRUE(open.ran);
  for (const Try& t : tries) {
    EXPECT_TRUE(t.opened) << t.how;
    EXPECT_TRUE(t.listHasFocus) << t.how;
    EXPECT_EQ(t.maskFocus, KXID_CO_IDEN01_FZA) << t.how;
  }
  EXPECT_FALSE(chosen.empty());
  EXPECT_EQ(shown, chosen);
  EXPECT_TRUE(makeEnabled);
  EXPECT_TRUE(makeOpened);
  EXPECT_EQ(make, firstMake);
}

// The combo box of a selection level whose list is open, 0 for none.
std::uint16_t OpenLevel(kxiden01_View& view) {
  for (const std::uint16_t id : {KXID_CO_IDEN01_FZA, KXID_CO_IDEN01_HST, KXID_CO_IDEN01_HT, KXID_CO_IDEN01_UT,
                                 KXID_CO_IDEN01_BJ, KXID_CO_IDEN01_KBA})
    if (Combo(view, id)->IsListOpen()) return id;
  return 0;
}

// A new case opens the kind's list at once; every choice opens the list of
// the next level still to choose, down to the build year. While the build
// year is being chosen, kind and make are switched off; the status line
// tells what the focused control is for.
TEST_F(Kxiden01GuiTest, NewCaseWalksTheSelectionListsFromKindToBuildYear) {
  const std::vector<std::uint16_t> order{KXID_CO_IDEN01_FZA, KXID_CO_IDEN01_HST, KXID_CO_IDEN01_HT,
                                         KXID_CO_IDEN01_UT, KXID_CO_IDEN01_BJ};
  const std::vector<std::int32_t> want = KbaVehicle();
  std::vector<std::uint16_t> opened;
  std::string firstHelp, mileageHelp;
  bool kindOffWhileYear = false, makeOffWhileYear = false, kindBackAfterYear = false;
  std::string year;
  FensterOffen open([&](c_DLG_KXIDEN01& dlg, kxiden01_View& view) {
    for (int i = 0; i < 10 && OpenLevel(view) == 0; ++i) Settle();
    ui_DriveActivate(&view);
    firstHelp = view.StatusLine().Std();
    for (int step = 0; step < 6; ++step) {
      const std::uint16_t level = OpenLevel(view);
      if (level == 0) break;
      opened.push_back(level);
      if (level == KXID_CO_IDEN01_BJ) {
        kindOffWhileYear = !view.GetControl(KXID_CO_IDEN01_FZA)->IsEnabled();
        makeOffWhileYear = !view.GetControl(KXID_CO_IDEN01_HST)->IsEnabled();
      }
      // The vehicle of the fixture's key; the first build year.
      const int index = static_cast<int>(std::find(order.begin(), order.end(), level) - order.begin());
      const std::int32_t row = index < 4 ? RowOfKey(dlg.SelectFahrzeug, index + 1, want[static_cast<std::size_t>(index)]) : 0;
      for (std::int32_t i = 0; i <= row; ++i) Key(KEY_DOWN);
      Key(KEY_RETURN);
      for (int i = 0; i < 3; ++i) Settle();
      if (level == KXID_CO_IDEN01_BJ) break;
    }
    year = dlg.Maske.Text(KXID_CO_IDEN01_BJ).Std();
    kindBackAfterYear = view.GetControl(KXID_CO_IDEN01_FZA)->IsEnabled();
    ui_DriveClick(view.GetControl(KXID_NUM_IDEN01_KM));
    Settle();
    mileageHelp = view.StatusLine().Std();
    for (const ui_BoxRecord& box : ui_BoxLog()) ADD_FAILURE() << "box: " << box.text;
    ui_ScriptBoxAnswer(BOXRET_YES);
    Press(view, KXID_PB_IDEN01_CANCEL);
  });
  ui_ClearBoxLog();
  EXPECT_EQ(Run(KXHPT_ACT_NEW, nullptr), RC_OK);
  ui_ClearBoxScript();
  ASSERT_TRUE(open.ran);
  ASSERT_FALSE(opened.empty()) << "no list opened on entry";
  EXPECT_EQ(opened.front(), KXID_CO_IDEN01_FZA);
  EXPECT_EQ(opened.back(), KXID_CO_IDEN01_BJ);
  // Downwards only: kind, make, main type, sub type, build year.
  const auto rank = [&order](std::uint16_t id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
  for (std::size_t i = 1; i < opened.size(); ++i) EXPECT_LT(rank(opened[i - 1]), rank(opened[i])) << i;
  EXPECT_TRUE(kindOffWhileYear);
  EXPECT_TRUE(makeOffWhileYear);
  EXPECT_TRUE(kindBackAfterYear);
  EXPECT_EQ(year.size(), 4u);
  EXPECT_EQ(firstHelp, "Fahrzeugart");
  EXPECT_EQ(mileageHelp, "Kilometerstand");
}

// The mask's focus and the window's focus are one: a refused field keeps
// both, a move along the focus order moves both; the refusal is shown while
// the dialog is open.
TEST_F(Kxiden01GuiTest, RefusedFieldKeepsTheFocusInMaskAndWindow) {
  struct Case {
    std::uint16_t id;
    const char* text;
    std::uint16_t message;  // item of list 4480 (88) or 4420 (172, 173)
  };
  const Case cases[] = {
      {KXID_EDT_IDEN01_BAUART, "7101/001", 88},
      {KXID_DAT_IDEN01_EZL, "31.02.2020", 173},
      {KXID_DAT_IDEN01_EZL, "1.13.2020", 173},
      {KXID_NUM_IDEN01_KM, "12a", 172},
  };
  struct Seen {
    std::uint16_t maskFocus, windowFocus;
    std::string box;
    bool open;
  };
  std::vector<Seen> seen;
  std::pair<std::uint16_t, std::uint16_t> moved{};
  FensterOffen open([&](c_DLG_KXIDEN01& dlg, kxiden01_View& view) {
    for (const Case& c : cases) {
      ui_ClearBoxLog();
      ui_ScriptBoxAnswer(BOXRET_OK);
      TypeInto(view, c.id, c.text);
      Key(KEY_TAB);
      Settle();
      Seen s{dlg.Maske.Focus(), view.GetFocusId(), {}, view.IsInExecute()};
      if (!ui_BoxLog().empty()) s.box = ui_BoxLog().back().text;
      seen.push_back(s);
      // Back to an empty field for the next case.
      view.GetControl(c.id)->SetText(String());
      dlg.Maske.Input(c.id, String());
    }
    // A valid move: from the body type over the hidden second position.
    ui_DriveClick(view.GetControl(KXID_EDT_IDEN01_BAUART));
    Key(KEY_TAB);
    Settle();
    moved = {dlg.Maske.Focus(), view.GetFocusId()};
    ui_ScriptBoxAnswer(BOXRET_YES);
    Press(view, KXID_PB_IDEN01_CANCEL);
  });
  EXPECT_EQ(Run(KXHPT_ACT_NEW, nullptr), RC_OK);
  ui_ClearBoxScript();
  ASSERT_TRUE(open.ran);
  ASSERT_EQ(seen.size(), std::size(cases));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const Case& c = cases[i];
    const std::string expected = res_String(c.message == 88 ? 4480 : 4420, c.message);
    EXPECT_EQ(seen[i].maskFocus, c.id) << c.text;
    EXPECT_EQ(seen[i].windowFocus, c.id) << c.text;
    EXPECT_EQ(seen[i].box, expected) << c.text;
    EXPECT_TRUE(seen[i].open) << c.text;
  }
  EXPECT_EQ(moved.first, KXID_DAT_IDEN01_BESI);
  EXPECT_EQ(moved.second, KXID_DAT_IDEN01_BESI);
}

// The dealer's walk through the widgets: plate, type-approval key (which
// identifies kind, make, main and sub type), build year from its list, first
// registration, mileage, identification number, OK.
TEST_F(Kxiden01GuiTest, DealersWalkThroughTheWidgetsSavesTheCase) {
  std::string year, subType;
  bool bjOpened = false;
  FensterOffen entry([&](c_DLG_KXIDEN01& dlg, kxiden01_View& view) {
    TypeInto(view, KXID_EDT_IDEN01_AMTL_KZ, "K-KX 26");
    TypeInto(view, KXID_EDT_IDEN01_AZ, "W1");
    TypeInto(view, KXID_CO_IDEN01_KBA, kba_);
    // Leaving the key for the mileage evaluates it.
    ui_DriveClick(view.GetControl(KXID_NUM_IDEN01_KM));
    Settle();
    subType = view.GetControl(KXID_CO_IDEN01_UT)->GetText().Std();
    ui_DriveClick(Combo(view, KXID_CO_IDEN01_BJ)->GetButton());
    Settle();
    bjOpened = Combo(view, KXID_CO_IDEN01_BJ)->IsListOpen();
    Key(KEY_ESCAPE);
    Settle();
    const std::vector<String>& years = dlg.Maske.Entries(KXID_CO_IDEN01_BJ);
    year = years.empty() ? std::string("2010") : years.front().Std().substr(0, 4);
    for (const String& y : years)
      if (y.Std().substr(0, 4) < year) year = y.Std().substr(0, 4);
    view.GetControl(KXID_CO_IDEN01_BJ)->SetText(String());
    TypeInto(view, KXID_CO_IDEN01_BJ, year);
    TypeInto(view, KXID_DAT_IDEN01_EZL, "01.03." + year);
    TypeInto(view, KXID_NUM_IDEN01_KM, "61000");
    TypeInto(view, KXID_EDT_IDEN01_VIN, Vin("W1"));
    ui_DriveClick(view.GetControl(KXID_PB_IDEN01_OK));
  });
  for (int i = 0; i < 8; ++i) ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(Run(KXHPT_ACT_NEW, nullptr), RC_OK);
  for (const ui_BoxRecord& box : ui_BoxLog()) ADD_FAILURE() << "box: " << box.text;
  ui_ClearBoxScript();
  ASSERT_TRUE(entry.ran);
  EXPECT_FALSE(subType.empty()) << "the key identified no sub type";
  EXPECT_TRUE(bjOpened);
  EXPECT_EQ(Text("SELECT KAFH_KM_GESCH FROM KVRRKAFH WHERE KAFH_AZ = 'W1'"), "61000");
  EXPECT_EQ(Text("SELECT KAFH_AMTL_KZ FROM KVRRKAFH WHERE KAFH_AZ = 'W1'"), "K-KX 26");
  EXPECT_EQ(Text("SELECT KAFH_FZ_IDENT FROM KVRRKAFH WHERE KAFH_AZ = 'W1'"), Vin("W1"));
}

// The vehicles of a VIN answer in their list: the title, the rows, the
// compact layout; the row the user selects before OK is the choice.
TEST_F(Kxiden01GuiTest, VinVehicleListOffersTheRowsAndReturnsTheChosenOne) {
  const struct {
    const char* parent;
    const char* title;
  } titles[] = {
      {"Vorgang", "Vorgang (KKTINF01)"},
      {"Vorgang (neu) offen", "Vorgang (KKTINF01) offen"},
      {"Vorgang (neu", "Vorgang (KKTINF01)"},
      {"A (b) c (d)", "A (KKTINF01) c (d)"},
  };
  for (const auto& t : titles) {
    FixedText parent(nullptr);
    parent.SetText(String(t.parent));
    EXPECT_EQ(ListboxInfoVin::TitleOf(&parent).Std(), t.title) << t.parent;
  }
  EXPECT_EQ(ListboxInfoVin::TitleOf(nullptr).Std(), "CVII:KT Info (KKTINF01)");
  EXPECT_EQ(ListboxInfoVin::RowText(5, 101, 1, 2, 1, 3130).Std(), " 05 101 001 002 0001 3130");

  std::vector<NetVinVehicle> rows(3);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].kind = 5;
    rows[i].maker = 101;
    rows[i].mainType = 1;
    rows[i].subType = static_cast<std::int16_t>(i + 1);
    rows[i].variant = 1;
    rows[i].bzp = 3130;
  }
  c_DLG_KXIDEN01 dlg(nullptr, c_DLG_KXIDEN01::AZ_NEU, String(), 0, nullptr, 0);
  ASSERT_EQ(dlg.Kx_Vorbereiten(), RC_OK);
  kxiden01_View view(nullptr, &dlg);
  std::vector<std::string> shown;
  std::string head;
  bool infoHidden = false;
  std::int32_t listTop = 0, headTop = 0;
  Timer timer;
  struct Pick {
    kxiden01_View* view;
    std::vector<std::string>* shown;
    std::string* head;
    bool* infoHidden;
    std::int32_t *listTop, *headTop;
    Timer* timer;
    std::int32_t Tick(Timer*) {
      ListboxInfoVin* liste = view->GetVinListe();
      if (liste == nullptr || !liste->IsInExecute()) {
        timer->Start();
        return 0;
      }
      auto* list = static_cast<ListBox*>(liste->GetControl(ListboxInfoVin::ID_LIST));
      for (std::uint16_t i = 0; i < list->GetEntryCount(); ++i) shown->push_back(list->GetEntry(i).Std());
      *head = liste->GetControl(ListboxInfoVin::ID_HEAD)->GetText().Std();
      *infoHidden = !liste->GetControl(ListboxInfoVin::ID_INFO)->IsVisible();
      *listTop = list->GetPosPixel().y;
      *headTop = liste->GetControl(ListboxInfoVin::ID_HEAD)->GetPosPixel().y;
      list->SelectEntryPos(2);
      static_cast<Button*>(liste->GetControl(ListboxInfoVin::ID_OK))->Click();
      return 0;
    }
  } pick{&view, &shown, &head, &infoHidden, &listTop, &headTop, &timer};
  timer.SetTimeout(20);
  timer.SetTimeoutHdl(tl_MakeLink<&Pick::Tick>(&pick));
  timer.Start();
  EXPECT_EQ(view.ChooseVinVehicle(rows), 2);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1], " 05 101 001 002 0001 3130");
  EXPECT_EQ(head, res_String(7429, 18));
  EXPECT_TRUE(infoHidden);
  // The compact layout: the head 10 and the list 25 further down than laid out.
  const ui_DialogRes* layout = ui_FindDialogRes(VIN_LISTBOX_DIALOG_RES);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(headTop, layout->Find(ListboxInfoVin::ID_HEAD)->pos.y + 10);
  EXPECT_EQ(listTop, layout->Find(ListboxInfoVin::ID_LIST)->pos.y + 25);
  EXPECT_EQ(view.ChooseVinVehicle({}), -1);
}

}  // namespace
