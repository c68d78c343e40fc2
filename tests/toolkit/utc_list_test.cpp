#include "toolkit/utc_list.h"

#include <string>
#include <vector>

#include "base/ut_trace.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_res.h"
#include "tests/toolkit/tk_fixture.h"

namespace {

// Records link calls in order.
struct Calls {
  std::vector<std::string> seen;
  std::int32_t Own(Control*) { seen.push_back("own"); return 0; }
  std::int32_t List(utc_ControlList*) { seen.push_back("list"); return 0; }
};

// A dialog with five edits (10 to 14) in a column, a list box 20, a push
// button 21, a fixed text 30, and its control list.
struct TestDialog {
  explicit TestDialog(bool hideMode = false) : list(hideMode) {
    dialog.SetSizePixel(Size{300, 300});
    for (std::uint16_t i = 0; i < 5; ++i) {
      auto* edit = new Edit(&dialog);
      edit->SetPosSizePixel(Point{10, 10 + 30 * i}, Size{120, 24});
      Add(edit, static_cast<std::uint16_t>(10 + i), KIND_UTCEDIT);
    }
    auto* box = new ListBox(&dialog);
    box->SetPosSizePixel(Point{150, 10}, Size{120, 100});
    Add(box, 20, KIND_LISTBOX);
    auto* button = new PushButton(&dialog);
    button->SetPosSizePixel(Point{150, 200}, Size{90, 26});
    Add(button, 21, KIND_PUSHBUTTON);
    auto* text = new FixedText(&dialog);
    text->SetPosSizePixel(Point{10, 250}, Size{100, 20});
    text->SetHelpText("Spalte NAMEA der Liste");
    Add(text, 30, KIND_FIXEDTEXT);
    for (std::uint16_t item = 1; item <= 9; ++item) accel.InsertItem(item, KeyCode(static_cast<std::uint16_t>(KEY_F1 + item), 0));
  }
  void Add(Window* control, std::uint16_t id, std::int32_t kind) {
    list.Insert(ut_New(new utc_CtrlHook(ut_New(control, __FILE__, __LINE__), id, kind), __FILE__, __LINE__));
  }
  std::vector<bool> Items() const {
    std::vector<bool> out;
    for (std::uint16_t item = 1; item <= 9; ++item) out.push_back(accel.IsItemEnabled(item));
    return out;
  }
  struct List : utc_ControlList {
    explicit List(bool hide) { m_hideMode = hide; }
  };
  ModelessDialog dialog{nullptr};
  Accelerator accel;
  List list;  // after the dialog: destroyed first, with the controls
};

using UtcList = TkGui;

TEST_F(UtcList, LookupByIdWindowKindAndHelpText) {
  TestDialog t;
  auto* zero = new FixedText(&t.dialog);
  t.Add(zero, 0, KIND_FIXEDTEXT);
  t.list.Complete(0, nullptr, 1, nullptr);
  EXPECT_EQ(t.list.GetSortState(), 1);
  Window* edit12 = t.list.GetControl(12);
  ASSERT_NE(edit12, nullptr);
  EXPECT_EQ(t.list.GetId(edit12), 12);
  EXPECT_EQ(t.list.GetKind(20), KIND_LISTBOX);
  EXPECT_EQ(t.list.GetKindOfWindow(edit12), KIND_UTCEDIT);
  EXPECT_EQ(t.list.GetControl(0), nullptr);
  EXPECT_EQ(t.list.GetControl(99), nullptr);
  EXPECT_EQ(t.list.GetKind(99), 0);
  // A new entry makes the list unsorted; lookups still find everything.
  auto* late = new Edit(&t.dialog);
  t.Add(late, 5, KIND_UTCEDIT);
  EXPECT_EQ(t.list.GetSortState(), 0);
  EXPECT_EQ(t.list.GetControl(5), late);
  EXPECT_EQ(t.list.GetControl(14), t.list.FindEntry(14)->control);
  t.list.Sort(-1);
  EXPECT_EQ(t.list.GetId(late), 5);
  EXPECT_EQ(t.list.FindByHelpText("namea", 0, 0, false), t.list.GetControl(30));
  EXPECT_EQ(t.list.FindByHelpText("namea", 0, 0, true), nullptr);
  EXPECT_EQ(t.list.FindByHelpText("NAMEA", KIND_UTCEDIT, 0, true), nullptr);
}

TEST_F(UtcList, FocusBeforeCompleteIsRecordedWithoutLinks) {
  TestDialog t;
  Calls calls;
  t.list.SetFocusHdl(tl_MakeLink<&Calls::List>(&calls));
  auto* edit = static_cast<Control*>(t.list.FindEntry(11)->control);
  t.list.GetFocus(edit);
  EXPECT_EQ(t.list.GetFocusId(), 11);
  EXPECT_TRUE(t.list.HasFocusInside());
  EXPECT_TRUE(calls.seen.empty());
}

// The control's own link runs before the list's focus link; the accelerator
// items of the focused control's group are off while it has the focus.
TEST_F(UtcList, FocusRunsTheLinksInOrderAndSwitchesAcceleratorItems) {
  TestDialog t;
  Calls calls;
  auto* edit = static_cast<Control*>(t.list.GetControl(10));
  edit->SetGetFocusHdl(tl_MakeLink<&Calls::Own>(&calls));
  EXPECT_FALSE(t.list.SetFocusHdl(tl_MakeLink<&Calls::List>(&calls)).IsSet());
  t.dialog.Show();
  t.list.Complete(0, &t.accel, 1, &t.dialog);
  ui_DriveFocus(edit);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"own", "list"}));
  EXPECT_EQ(t.list.GetFocusId(), 10);
  EXPECT_EQ(t.list.GetFocusKind(), KIND_UTCEDIT);
  EXPECT_TRUE(app->HasAccel(&t.accel));
  EXPECT_EQ(t.Items(), (std::vector<bool>{true, true, false, false, false, false, true, true, true}));
  ui_DriveFocus(t.list.GetControl(21));
  EXPECT_EQ(t.list.GetLostFocusId(), 10);
  EXPECT_EQ(t.list.GetFocusId(), 21);
  EXPECT_EQ(t.Items(), (std::vector<bool>{true, true, true, true, true, true, true, true, false}));
  ui_DriveFocus(t.list.GetControl(20));
  EXPECT_EQ(t.Items(), (std::vector<bool>{false, false, true, true, false, false, false, false, true}));
  // The dialog's field font and background came from the resource library.
  Brush field;
  ASSERT_TRUE(ui_GetBrushRes(20100, &field));
  EXPECT_EQ(t.list.GetControl(10)->GetBackground(), field);
}

// Focus table over the column of edits and the button.
utc_FocusRow g_table[] = {
    {10, 0, 11, 0, 11}, {11, 10, 12, 10, 12}, {12, 11, 13, 11, 13},
    {13, 12, 14, 12, 14}, {14, 13, 0, 13, 0},  {0, 0, 0, 0, 0},
};

TEST_F(UtcList, KeysMoveTheFocusAlongTheTable) {
  TestDialog t;
  t.dialog.Show();
  t.list.Complete(10, nullptr, 1, nullptr);
  app->Reschedule();
  ui_DriveFocus(t.list.GetControl(10));
  struct Step {
    const char* id;
    KeyCode key;
    std::uint16_t disable;  // controls 11..disable are disabled before the step (0: none)
    std::uint16_t from;
    std::uint16_t to;
    std::int32_t edge;
  };
  const Step steps[] = {
      {"tab", KeyCode(KEY_TAB, 0), 0, 10, 11, EDGE_NONE},
      {"shift tab", KeyCode(KEY_TAB, KEY_SHIFT), 0, 11, 10, EDGE_NONE},
      {"up at the top", KeyCode(KEY_UP, 0), 0, 10, 10, EDGE_UP},
      {"down over three disabled", KeyCode(KEY_DOWN, 0), 13, 10, 14, EDGE_NONE},
      {"tab at the end", KeyCode(KEY_TAB, 0), 0, 14, 14, EDGE_NEXT},
      {"down at the end", KeyCode(KEY_DOWN, 0), 0, 14, 14, EDGE_DOWN},
      {"home", KeyCode(KEY_HOME, 0), 0, 14, 10, EDGE_NONE},
      {"end", KeyCode(KEY_PAGEDOWN, 0), 0, 10, 14, EDGE_NONE},
      {"return", KeyCode(KEY_RETURN, 0), 0, 13, 14, EDGE_NONE},
      {"backspace", KeyCode(KEY_BACKSPACE, 0), 0, 12, 11, EDGE_NONE},
      {"other key", KeyCode(KEY_A, 0), 0, 12, 12, EDGE_NONE},
  };
  for (const Step& s : steps) {
    t.list.Enable(true, 0);
    for (std::uint16_t id = 11; s.disable != 0 && id <= s.disable; ++id) t.list.GetControl(id)->Disable();
    ui_DriveFocus(t.list.GetControl(s.from));
    t.list.SwitchFocus(KeyEvent(0, s.key), g_table);
    app->Reschedule();
    EXPECT_EQ(t.list.GetFocusId(), s.to) << s.id;
    EXPECT_EQ(t.list.GetEdge(), s.edge) << s.id;
  }
  // Every candidate disabled: the search gives up, the focus stays.
  t.list.Enable(true, 0);
  t.list.Enable(false, 11, 12, 13, 14, 0);
  ui_DriveFocus(t.list.GetControl(10));
  t.list.SwitchFocus(KeyEvent(0, KeyCode(KEY_DOWN, 0)), g_table);
  EXPECT_EQ(t.list.GetFocusId(), 10);
  // Home onto a disabled first control leaves the focus where it is.
  t.list.Enable(true, 0);
  ui_DriveFocus(t.list.GetControl(12));
  t.list.GetControl(10)->Disable();
  t.list.SwitchFocus(KeyEvent(0, KeyCode(KEY_HOME, 0)), g_table);
  EXPECT_EQ(t.list.GetFocusId(), 12);
}

TEST_F(UtcList, SwitchFocusWithoutTableIsAParameterError) {
  TestDialog t;
  ut_SetLastErrorText("");
  t.list.SwitchFocus(KeyEvent(0, KeyCode(KEY_TAB, 0)), nullptr);
  EXPECT_NE(ut_GetLastErrorText().find("SwitchFocus"), std::string::npos);
}

TEST_F(UtcList, ReplaceIdEditsEveryColumn) {
  utc_FocusRow table[] = {{10, 0, 11, 0, 11}, {11, 10, 12, 10, 12}, {0, 11, 11, 11, 11}};
  utc_ControlList::ReplaceId(11, 15, table);
  EXPECT_EQ(table[0].next, 15);
  EXPECT_EQ(table[0].down, 15);
  EXPECT_EQ(table[1].control, 15);
  EXPECT_EQ(table[2].prev, 11);  // the ending row is left alone
}

TEST_F(UtcList, FieldColoursMarkAndUnmark) {
  TestDialog t;
  t.list.Complete(0, nullptr, 1, nullptr);
  Brush mark, field;
  ASSERT_TRUE(ui_GetBrushRes(21100, &mark));
  ASSERT_TRUE(ui_GetBrushRes(20100, &field));
  auto bg = [&](std::uint16_t id) { return t.list.GetControl(id)->GetBackground(); };
  t.list.SetFieldColors(4, 12, 0);
  EXPECT_EQ(bg(12), mark);
  EXPECT_EQ(bg(11), field);
  t.list.SetFieldColors(3, 13, 0);
  EXPECT_EQ(bg(11), mark);
  EXPECT_EQ(bg(13), field);
  t.list.GetControl(20)->SetBackground(mark);
  t.list.SetFieldColors(1);
  EXPECT_EQ(bg(11), field);
  EXPECT_EQ(bg(12), field);
  EXPECT_EQ(bg(20), mark);  // a list box is no field
  t.list.SetFieldColors(2, 14, 0);
  EXPECT_EQ(bg(14), mark);
  t.list.SetFieldColors(5, 14, 0);
  EXPECT_EQ(bg(14), field);
}

TEST_F(UtcList, PushAndPopStateRestoreControlsAndAccelerator) {
  TestDialog t;
  t.dialog.Show();
  t.list.Complete(0, nullptr, 1, nullptr);
  t.accel.EnableItem(4, false);
  const std::vector<bool> before = t.Items();
  t.list.PushState(&t.accel);
  EXPECT_FALSE(t.dialog.IsEnabled());
  EXPECT_TRUE(app->IsWait());
  t.list.PushState(&t.accel);
  EXPECT_EQ(t.Items(), std::vector<bool>(9, false));
  t.list.PopState();
  t.list.PopState();
  EXPECT_EQ(t.Items(), before);
  EXPECT_TRUE(t.dialog.IsEnabled());
  EXPECT_FALSE(app->IsWait());

  // The form with ids: the listed controls are disabled, all come back as
  // they were, and the focus returns.
  t.list.GetControl(13)->Disable();
  ui_DriveFocus(t.list.GetControl(11));
  t.list.PushState(nullptr, 11, 12, 0);
  EXPECT_FALSE(t.list.GetControl(11)->IsEnabled());
  EXPECT_FALSE(t.list.GetControl(12)->IsEnabled());
  EXPECT_TRUE(t.dialog.IsEnabled());
  ui_DriveFocus(t.list.GetControl(14));
  t.list.PopState();
  app->Reschedule();
  EXPECT_TRUE(t.list.GetControl(11)->IsEnabled());
  EXPECT_TRUE(t.list.GetControl(12)->IsEnabled());
  EXPECT_FALSE(t.list.GetControl(13)->IsEnabled());
  EXPECT_EQ(t.list.GetFocusId(), 11);
}

TEST_F(UtcList, OverlayDisablesOrHidesTheCoveredControlsAndRestoresThem) {
  for (bool hide : {false, true}) {
    TestDialog t(hide);
    t.dialog.Show();
    t.list.Complete(0, nullptr, 1, nullptr);
    // A drop-down over edits 11 and 12 (and not 10, 13, the list box or the text).
    ListBox drop(&t.dialog);
    drop.SetPosSizePixel(Point{20, 45}, Size{100, 50});
    drop.Hide();
    t.list.GetControl(12)->Disable();
    t.list.Overlay(&drop, false);
    EXPECT_TRUE(drop.IsVisible());
    EXPECT_TRUE(t.list.GetControl(10)->IsEnabled() && t.list.GetControl(10)->IsVisible()) << hide;
    if (hide) {
      EXPECT_FALSE(t.list.GetControl(11)->IsVisible());
      EXPECT_FALSE(t.list.GetControl(12)->IsVisible());
    } else {
      EXPECT_FALSE(t.list.GetControl(11)->IsEnabled());
      EXPECT_FALSE(t.list.GetControl(12)->IsEnabled());
    }
    t.list.Overlay(&drop, true);
    EXPECT_FALSE(drop.IsVisible());
    EXPECT_TRUE(t.list.GetControl(11)->IsEnabled() && t.list.GetControl(11)->IsVisible()) << hide;
    // Control 12 was disabled before: only what the overlay changed comes back.
    EXPECT_FALSE(t.list.GetControl(12)->IsEnabled()) << hide;
    EXPECT_TRUE(t.list.GetControl(12)->IsVisible()) << hide;
  }
}

TEST_F(UtcList, DeletingTheFocusedEntryForgetsIt) {
  TestDialog t;
  t.dialog.Show();
  t.list.Complete(0, nullptr, 1, nullptr);
  ui_DriveFocus(t.list.GetControl(10));
  ui_DriveFocus(t.list.GetControl(11));
  ASSERT_EQ(t.list.GetLostFocusId(), 10);
  t.list.DeleteAt(t.list.GetPos(t.list.FindEntry(10)));
  t.list.DeleteAt(t.list.GetPos(t.list.FindEntry(11)));
  EXPECT_EQ(t.list.GetFocusId(), 0);
  EXPECT_EQ(t.list.GetLostFocusId(), 0);
  EXPECT_EQ(t.list.GetControl(10), nullptr);
}

}  // namespace
