// Offscreen tests of the windowing layer: dialogs built from the resource
// library, driven by keys and clicks, boxes answered from a timer.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_filedlg.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_menu.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_res.h"
#include "platform/ui/ui_scrollbar.h"
#include "platform/ui/ui_timer.h"

namespace {

class UiGui : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    static char name[] = "kx_test";
    static char* argv[] = {name, nullptr};
    app = new Application(1, argv);
    std::string error;
    ASSERT_TRUE(ui_LoadResources(std::string(KX_TEST_DATA) + "/res", &error)) << error;
  }
  static void TearDownTestSuite() {
    delete app;
    app = nullptr;
  }
  static Application* app;
};
Application* UiGui::app = nullptr;

// Records the calls of links in order.
struct Recorder {
  std::vector<std::string> calls;
  std::int32_t Modify(Edit*) { calls.push_back("modify"); return 0; }
  std::int32_t Focus(Control*) { calls.push_back("focus"); return 0; }
  std::int32_t Click(Button*) { calls.push_back("click"); return 0; }
  std::int32_t Select(ListBox*) { calls.push_back("select"); return 0; }
  std::int32_t Accel(Accelerator* a) {
    calls.push_back("accel " + std::to_string(a->GetCurItemId()));
    return a->GetCurItemId() == 11 ? 0 : 1;  // item 11 passes its key on
  }
  std::int32_t Tick(Timer*) { calls.push_back("tick"); return 0; }
};

// The test dialog with its controls, as a program dialog builds it.
struct CustomerDialog : public ModalDialog {
  explicit CustomerDialog(Window* parent = nullptr)
      : ModalDialog(parent, ResId(100)),
        label(this, ResId(1)),
        name(this, ResId(2)),
        remark(this, ResId(4)),
        list(this, ResId(5)),
        locked(this, ResId(6)),
        hidden(this, ResId(7)),
        ok(this, ResId(21)),
        cancel(this, ResId(22)) {}
  FixedText label;
  Edit name;
  MultiLineEdit remark;
  ListBox list;
  CheckBox locked;
  Control hidden;
  OKButton ok;
  CancelButton cancel;
};

TEST_F(UiGui, DialogIsBuiltFromItsResource) {
  CustomerDialog d;
  EXPECT_EQ(d.GetText(), "Kunde \xE4ndern");
  EXPECT_EQ(d.label.GetText(), "Name");
  EXPECT_EQ(d.name.GetHelpText(), "Name des Kunden /* $CONTROL = NUMFIELD [ DEC:2 ] */ Ende");
  EXPECT_EQ(d.ok.GetText(), "OK");
  const ui_DialogRes* res = ui_FindDialogRes(100);
  EXPECT_EQ(d.name.GetPosPixel(), res->Find(2)->pos);
  EXPECT_EQ(d.name.GetSizePixel(), res->Find(2)->size);
  EXPECT_EQ(d.GetSizePixel(), res->size);
  d.Show();
  EXPECT_TRUE(d.name.IsVisible());
  EXPECT_FALSE(d.hidden.IsVisible());
}

TEST_F(UiGui, TypedTextReachesTheEditAndItsModifyLink) {
  CustomerDialog d;
  Recorder r;
  EXPECT_FALSE(d.name.SetModifyHdl(tl_MakeLink<&Recorder::Modify>(&r)).IsSet());
  d.Show();
  ui_DriveFocus(&d.name);
  ASSERT_TRUE(d.name.HasFocus());
  ui_DriveText("M\xFCller");
  EXPECT_EQ(d.name.GetText(), "M\xFCller");
  EXPECT_EQ(r.calls.size(), 6u);
  EXPECT_TRUE(d.name.IsModified());
  ui_DriveKey(KeyCode(KEY_BACKSPACE, 0));
  EXPECT_EQ(d.name.GetText(), "M\xFClle");
  // SetText is the program's, not the user's: no modify call.
  r.calls.clear();
  d.name.SetText("Maier");
  EXPECT_TRUE(r.calls.empty());
  // It shows from its start (a long text would otherwise show its end).
  EXPECT_EQ(d.name.GetSelection(), Selection(0, 0));
  d.name.SetSelection(Selection(1, 3));
  EXPECT_EQ(d.name.GetSelection(), Selection(1, 3));
  d.name.SetSelection(Selection(0, 0x7FFF));
  EXPECT_EQ(d.name.GetSelection(), Selection(0, 5));
}

TEST_F(UiGui, FocusLinksFollowTheFocus) {
  CustomerDialog d;
  Recorder gain, lose;
  d.name.SetGetFocusHdl(tl_MakeLink<&Recorder::Focus>(&gain));
  d.name.SetLoseFocusHdl(tl_MakeLink<&Recorder::Focus>(&lose));
  d.Show();
  ui_DriveFocus(&d.name);
  EXPECT_EQ(gain.calls.size(), 1u);
  ui_DriveFocus(&d.remark);
  EXPECT_EQ(lose.calls.size(), 1u);
  EXPECT_TRUE(d.remark.HasFocus());
}

// An enabled accelerator item takes its key before the control; a disabled
// one lets the key through to the focused control.
TEST_F(UiGui, AcceleratorItemsTakeTheirKeysWhileEnabled) {
  CustomerDialog d;
  Accelerator accel(ResId(100));
  Recorder r;
  accel.SetSelectHdl(tl_MakeLink<&Recorder::Accel>(&r));
  app->InsertAccel(&accel);
  d.Show();
  ui_DriveFocus(&d.name);
  d.name.SetText("abc");
  d.name.SetSelection(Selection(3, 3));
  ui_DriveKey(KeyCode(KEY_A + 5, KEY_MOD1));
  ui_DriveKey(KeyCode(KEY_TAB, KEY_SHIFT));
  EXPECT_EQ(r.calls, (std::vector<std::string>{"accel 11", "accel 10"}));
  EXPECT_TRUE(d.name.HasFocus());
  accel.EnableItem(11, false);
  EXPECT_FALSE(accel.IsItemEnabled(11));
  ui_DriveKey(KeyCode(KEY_A + 5, KEY_MOD1));
  EXPECT_EQ(r.calls.size(), 2u);
  ui_DriveText("x");
  EXPECT_EQ(d.name.GetText(), "abcx");
  app->RemoveAccel(&accel);
  ui_DriveKey(KeyCode(KEY_DOWN, 0));
  EXPECT_EQ(r.calls.size(), 2u);
}

struct KeyEdit : public Edit {
  KeyEdit(Window* parent, const ResId& id) : Edit(parent, id) {}
  // Digits only; every other character is swallowed.
  void KeyInput(const KeyEvent& e) override {
    keys.push_back(e.GetKeyCode().GetFullCode());
    char c = e.GetCharCode();
    if (c != 0 && (c < '0' || c > '9')) return;
    Edit::KeyInput(e);
  }
  std::vector<std::uint16_t> keys;
};

TEST_F(UiGui, KeyInputOfASubclassRunsBeforeTheBaseHandler) {
  ModalDialog d(nullptr, ResId(100));
  KeyEdit edit(&d, ResId(2));
  d.Show();
  ui_DriveFocus(&edit);
  ui_DriveText("1a2");
  EXPECT_EQ(edit.GetText(), "12");
  EXPECT_EQ(edit.keys, (std::vector<std::uint16_t>{KEY_0 + 1, KEY_A, KEY_0 + 2}));
}

TEST_F(UiGui, ListBoxKeepsSortedEntriesAndReportsUserSelections) {
  CustomerDialog d;
  Recorder r;
  d.list.SetSelectHdl(tl_MakeLink<&Recorder::Select>(&r));
  EXPECT_EQ(d.list.InsertEntry("Ulm"), 0);
  EXPECT_EQ(d.list.InsertEntry("Bonn"), 0);
  EXPECT_EQ(d.list.InsertEntry("Essen"), 1);
  d.list.SelectEntryPos(2);
  EXPECT_TRUE(r.calls.empty());
  EXPECT_EQ(d.list.GetSelectEntry(), "Ulm");
  d.Show();
  ui_DriveFocus(&d.list);
  ui_DriveKey(KeyCode(KEY_UP, 0));
  EXPECT_EQ(r.calls, (std::vector<std::string>{"select"}));
  EXPECT_EQ(d.list.GetSelectEntryPos(), 1);
  d.list.RemoveEntry(0);
  EXPECT_EQ(d.list.GetEntryCount(), 2);
  EXPECT_EQ(d.list.GetEntryPos("Ulm"), 1);
}

// OK and Cancel end the modal dialog with 1 and 0; a click link replaces that.
TEST_F(UiGui, ModalDialogEndsWithTheButtonPressed) {
  struct Case {
    const char* id;
    int button;  // 0 OK, 1 Cancel, 2 Escape
    std::int16_t result;
  };
  for (const Case& c : {Case{"ok", 0, 1}, Case{"cancel", 1, 0}, Case{"escape", 2, 0}}) {
    CustomerDialog d;
    struct Presser {
      CustomerDialog* d;
      int button;
      std::int32_t Press(Timer*) {
        if (button == 0) ui_DriveClick(&d->ok);
        else if (button == 1) ui_DriveClick(&d->cancel);
        else ui_DriveKey(KeyCode(KEY_ESCAPE, 0), 0, &d->name);
        return 0;
      }
    } presser{&d, c.button};
    Timer timer;
    timer.SetTimeout(10);
    timer.SetTimeoutHdl(tl_MakeLink<&Presser::Press>(&presser));
    timer.Start();
    EXPECT_EQ(d.Execute(), c.result) << c.id;
    EXPECT_FALSE(d.IsInExecute());
  }
  CustomerDialog d;
  Recorder r;
  d.ok.SetClickHdl(tl_MakeLink<&Recorder::Click>(&r));
  d.Show();
  ui_DriveClick(&d.ok);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"click"}));
  EXPECT_TRUE(d.IsVisible());
}

// A real modal box, answered by a timer the way a user clicks.
TEST_F(UiGui, EveryBoxStyleReturnsThePressedButton) {
  struct Case {
    std::uint16_t style;
    std::int16_t press;
  };
  const Case cases[] = {
      {BOX_OK, BOXRET_OK},          {BOX_OK_CANCEL, BOXRET_OK},      {BOX_OK_CANCEL, BOXRET_CANCEL},
      {BOX_YES_NO, BOXRET_YES},     {BOX_YES_NO, BOXRET_NO},         {BOX_YES_NO_CANCEL, BOXRET_YES},
      {BOX_YES_NO_CANCEL, BOXRET_NO}, {BOX_YES_NO_CANCEL, BOXRET_CANCEL}, {BOX_RETRY_CANCEL, BOXRET_RETRY},
      {BOX_RETRY_CANCEL, BOXRET_CANCEL}, {BOX_RETRY_CANCEL | BOX_DEF_RETRY, BOXRET_RETRY},
  };
  for (const Case& c : cases) {
    struct Answerer {
      std::int16_t press;
      bool pressed = false;
      std::int32_t Answer(Timer*) { pressed = ui_AnswerActiveBox(press); return 0; }
    } answerer{c.press};
    Timer timer;
    timer.SetTimeout(10);
    timer.SetTimeoutHdl(tl_MakeLink<&Answerer::Answer>(&answerer));
    timer.Start();
    QueryBox box(nullptr, c.style, "Frage?");
    EXPECT_EQ(box.Execute(), c.press) << c.style << "/" << c.press;
    EXPECT_TRUE(answerer.pressed);
  }
}

TEST_F(UiGui, ScriptedAnswersReplaceTheUser) {
  ui_ClearBoxLog();
  ui_ScriptBoxAnswer(BOXRET_YES);
  ui_ScriptBoxAnswer(BOXRET_RETRY);  // no Retry on a Yes/No box: the safe No
  ErrorBox first(nullptr, BOX_YES_NO, "Löschen?");
  EXPECT_EQ(first.Execute(), BOXRET_YES);
  WarningBox second(nullptr, BOX_YES_NO, "Wirklich?");
  EXPECT_EQ(second.Execute(), BOXRET_NO);
  EXPECT_EQ(ui_ScriptedAnswersLeft(), 0u);
  ASSERT_EQ(ui_BoxLog().size(), 2u);
  EXPECT_EQ(ui_BoxLog()[0].kind, BoxKind::Error);
  EXPECT_EQ(ui_BoxLog()[1].text, "Wirklich?");
}

TEST_F(UiGui, PostedUserEventsArriveInOrderOnTheEventLoop) {
  // The program's application object is a subclass that receives them.
  delete app;
  static char name[] = "kx_test";
  static char* argv[] = {name, nullptr};
  struct Recording : public Application {
    using Application::Application;
    std::vector<std::pair<std::uint32_t, void*>> events;
    void UserEvent(std::uint32_t event, void* data) override { events.emplace_back(event, data); }
  };
  auto* recording = new Recording(1, argv);
  app = recording;
  int payload = 0;
  EXPECT_TRUE(app->PostUserEvent(100, &payload));
  EXPECT_TRUE(app->PostUserEvent(7, nullptr));
  EXPECT_TRUE(recording->events.empty());
  app->Reschedule();
  ASSERT_EQ(recording->events.size(), 2u);
  EXPECT_EQ(recording->events[0], std::make_pair(100u, static_cast<void*>(&payload)));
  EXPECT_EQ(recording->events[1].first, 7u);
}

TEST_F(UiGui, WaitPointerCountsNestedRequests) {
  EXPECT_FALSE(app->IsWait());
  app->EnterWait();
  app->EnterWait();
  app->LeaveWait();
  EXPECT_TRUE(app->IsWait());
  app->LeaveWait();
  EXPECT_FALSE(app->IsWait());
  app->LeaveWait();
  EXPECT_FALSE(app->IsWait());
}

TEST_F(UiGui, ScrollBarReportsUserMoves) {
  ModelessDialog d(nullptr);
  d.SetSizePixel(Size{200, 200});
  ScrollBar bar(&d, true);
  bar.SetPosSizePixel(Point{10, 10}, Size{16, 150});
  bar.SetRange(0, 100);
  bar.SetVisibleSize(10);
  struct Sink {
    std::vector<ScrollType> types;
    std::int32_t Scroll(ScrollBar* b) { types.push_back(b->GetType()); return 0; }
  } sink;
  bar.SetScrollHdl(tl_MakeLink<&Sink::Scroll>(&sink));
  bar.SetThumbPos(95);
  EXPECT_EQ(bar.GetThumbPos(), 90);
  EXPECT_TRUE(sink.types.empty());
  d.Show();
  Point bottom{8, 145};
  ui_DriveClick(&bar, &bottom);
  EXPECT_EQ(bar.GetThumbPos(), 90);
  Point top{8, 3};
  ui_DriveClick(&bar, &top);
  EXPECT_EQ(bar.GetThumbPos(), 89);
  EXPECT_EQ(sink.types, (std::vector<ScrollType>{ScrollType::LineUp}));
}

// A person can look at this picture of the test dialog.
TEST_F(UiGui, DialogRendersToAPicture) {
  CustomerDialog d;
  d.name.SetText("M\xFCller");
  d.list.InsertEntry("Bonn");
  d.Show();
  app->Reschedule();
  const std::string path = std::string(KX_BINARY_DIR) + "/ui_dialog_100.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(d.SaveImage(path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace

namespace {

TEST_F(UiGui, MenuFromResourceRunsAndReturnsTheChosenItem) {
  PopupMenu menu(ResId(100));
  ASSERT_EQ(menu.GetItemCount(), 2);
  EXPECT_EQ(menu.GetItemId(0), 1);
  EXPECT_EQ(menu.GetItemText(1), "~Datei");
  Menu* file = menu.GetPopupMenu(1);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetItemCount(), 3);
  EXPECT_EQ(file->GetItemId(1), 0);
  file->EnableItem(102, false);
  EXPECT_FALSE(file->IsItemEnabled(102));
  menu.CheckItem(2);
  EXPECT_TRUE(menu.IsItemChecked(2));

  struct Chooser {
    std::int32_t Choose(Timer*) {
      ui_DriveKey(KeyCode(KEY_DOWN, 0));
      ui_DriveKey(KeyCode(KEY_DOWN, 0));
      ui_DriveKey(KeyCode(KEY_RETURN, 0));
      return 0;
    }
  } chooser;
  ModelessDialog d(nullptr);
  d.SetSizePixel(Size{200, 200});
  d.Show();
  Timer timer;
  timer.SetTimeout(20);
  timer.SetTimeoutHdl(tl_MakeLink<&Chooser::Choose>(&chooser));
  timer.Start();
  EXPECT_EQ(menu.Execute(&d, Point{10, 10}), 2);
  EXPECT_EQ(menu.GetCurItemId(), 2);
}

TEST_F(UiGui, FileDialogReturnsTheChosenName) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kx_ui_filedlg";
  std::filesystem::create_directories(dir);
  FileDialog dialog(nullptr, FileDialogKind::Save);
  dialog.SetPath(String((dir / "liste").string()));
  dialog.SetDefaultExt("lst");
  dialog.AddFilter("Listen", "*.lst;*.txt");
  struct Confirmer {
    std::int32_t Confirm(Timer*) {
      ui_DriveKey(KeyCode(KEY_RETURN, 0));
      return 0;
    }
  } confirmer;
  Timer timer;
  timer.SetTimeout(50);
  timer.SetTimeoutHdl(tl_MakeLink<&Confirmer::Confirm>(&confirmer));
  timer.Start();
  ASSERT_EQ(dialog.Execute(), 1);
  EXPECT_EQ(dialog.GetPath().Std(), (dir / "liste.lst").string());
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The limit holds for typing; the program's own text is not cut.
TEST_F(UiGui, MaximumTextLengthHoldsForTyping) {
  CustomerDialog d;
  d.Show();
  d.name.SetMaxTextLen(4);
  d.name.SetText("123456");
  EXPECT_EQ(d.name.GetText().Std(), "123456");
  d.name.SetText("12");
  ui_DriveFocus(&d.name);
  d.name.SetSelection(Selection(1, 1));
  ui_DriveText("abc");
  EXPECT_EQ(d.name.GetText().Std(), "1ab2");
  EXPECT_EQ(d.name.GetSelection(), Selection(3, 3));
}

}  // namespace

namespace {

// A box over a dialog takes Return itself, although the dialog's
// accelerator binds Return.
TEST_F(UiGui, AcceleratorsLeaveKeysOfBoxesAlone) {
  CustomerDialog d;
  Accelerator accel(ResId(100));
  Recorder r;
  accel.SetSelectHdl(tl_MakeLink<&Recorder::Accel>(&r));
  app->InsertAccel(&accel);
  d.Show();
  ui_DriveFocus(&d.name);
  struct Enter {
    std::int32_t Press(Timer*) {
      ui_DriveKey(KeyCode(KEY_RETURN, 0));
      return 0;
    }
  } enter;
  Timer timer;
  timer.SetTimeout(10);
  timer.SetTimeoutHdl(tl_MakeLink<&Enter::Press>(&enter));
  timer.Start();
  // Should Return go astray, this answers Yes after a while: the test fails, it does not hang.
  struct Fallback {
    std::int32_t Answer(Timer*) {
      ui_AnswerActiveBox(BOXRET_YES);
      return 0;
    }
  } fallback;
  Timer rescue;
  rescue.SetTimeout(3000);
  rescue.SetTimeoutHdl(tl_MakeLink<&Fallback::Answer>(&fallback));
  rescue.Start();
  QueryBox box(&d, BOX_YES_NO | BOX_DEF_NO, "Speichern?");
  EXPECT_EQ(box.Execute(), BOXRET_NO);
  EXPECT_TRUE(r.calls.empty());
  app->RemoveAccel(&accel);
}

}  // namespace

namespace {

// A field with the program's own ground and text colours still looks
// disabled when it is: its ground is no longer the field colour.
TEST_F(UiGui, DisabledFieldLooksDisabledDespiteItsOwnColours) {
  CustomerDialog d;
  Font font = d.name.GetFont();
  font.color = COL_BLACK;
  d.name.SetFont(font);
  d.name.SetBackground(Brush{COL_WHITE, BrushStyle::Solid});
  d.Show();
  app->Reschedule();
  const Size size = d.name.GetSizePixel();
  const Point ground{size.width - 4, size.height / 2};
  EXPECT_EQ(d.name.GetPixel(ground), COL_WHITE);
  d.name.Disable();
  app->Reschedule();
  EXPECT_NE(d.name.GetPixel(ground), COL_WHITE);
  d.name.Enable();
  app->Reschedule();
  EXPECT_EQ(d.name.GetPixel(ground), COL_WHITE);
}

}  // namespace
