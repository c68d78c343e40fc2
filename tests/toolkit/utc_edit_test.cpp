#include "toolkit/utc_edit.h"

#include <string>
#include <vector>

#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_drive.h"
#include "tests/toolkit/tk_fixture.h"
#include "toolkit/utc_list.h"

namespace {

using UtcEdit = TkGui;

std::vector<std::string>* g_calls = nullptr;

struct Recorder {
  std::string name;
  std::int32_t Call(void*) {
    g_calls->push_back(name);
    return 0;
  }
};

// A field one level up: occupies the toolkit links again and chains to the
// utc_Edit handlers, as the numeric and date fields do.
struct SubEdit : public utc_Edit {
  explicit SubEdit(Window* parent) : utc_Edit(parent, 0) {
    Control& control = *this;
    m_chainedFocus = control.SetGetFocusHdl(tl_MakeLink<&SubEdit::OwnFocus>(this));
    m_chainedModify = Edit::SetModifyHdl(tl_MakeLink<&SubEdit::OwnModify>(this));
  }
  std::int32_t OwnFocus(void* arg) {
    g_calls->push_back("sub focus");
    return m_chainedFocus.Call(arg);
  }
  std::int32_t OwnModify(void* arg) {
    g_calls->push_back("sub modify");
    return m_chainedModify.Call(arg);
  }
  Link m_chainedFocus;
  Link m_chainedModify;
};

struct Fixture {
  Fixture() {
    dialog.SetSizePixel(Size{400, 200});
    other.SetPosSizePixel(Point{10, 100}, Size{100, 24});
    dialog.Show();
    g_calls = &calls;
  }
  ~Fixture() { g_calls = nullptr; }
  ModelessDialog dialog{nullptr};
  Edit other{&dialog};
  std::vector<std::string> calls;
};

TEST_F(UtcEdit, LinksRunSubclassThenFieldThenDialog) {
  Fixture f;
  SubEdit edit(&f.dialog);
  edit.SetPosSizePixel(Point{10, 10}, Size{150, 24});
  edit.SetText("Hallo");
  Recorder dialogFocus{"dialog focus"}, dialogModify{"dialog modify"};
  EXPECT_FALSE(edit.SetGetFocusHdl(tl_MakeLink<&Recorder::Call>(&dialogFocus)).IsSet());
  EXPECT_FALSE(edit.SetModifyHdl(tl_MakeLink<&Recorder::Call>(&dialogModify)).IsSet());
  ui_DriveFocus(&edit);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"sub focus", "dialog focus"}));
  EXPECT_EQ(edit.GetSelection(), Selection(0, 5));  // selected after the chain
  f.calls.clear();
  ui_DriveText("x");
  EXPECT_EQ(f.calls, (std::vector<std::string>{"sub modify", "dialog modify"}));
  EXPECT_EQ(edit.GetSavedValue().Std(), "x");
}

// Inside a control list: the list's handler runs the field's chain, then the list's focus link.
TEST_F(UtcEdit, ControlListRunsTheFieldChainBeforeItsFocusLink) {
  Fixture f;
  utc_ControlList list;
  auto* edit = new utc_Edit(&f.dialog, 0);
  list.Insert(new utc_CtrlHook(edit, 10, KIND_UTCEDIT));
  Recorder dialogFocus{"dialog focus"};
  edit->SetGetFocusHdl(tl_MakeLink<&Recorder::Call>(&dialogFocus));
  struct ListRecorder {
    std::int32_t Call(utc_ControlList*) {
      g_calls->push_back("list");
      return 0;
    }
  } listRecorder;
  list.SetFocusHdl(tl_MakeLink<&ListRecorder::Call>(&listRecorder));
  list.Complete(0, nullptr, 1, nullptr);
  ui_DriveFocus(edit);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"dialog focus", "list"}));
}

TEST_F(UtcEdit, LockedFieldUndoesEveryKeystroke) {
  Fixture f;
  utc_Edit edit(&f.dialog, 0);
  edit.SetPosSizePixel(Point{10, 10}, Size{150, 24});
  Recorder dialogModify{"dialog modify"};
  edit.SetModifyHdl(tl_MakeLink<&Recorder::Call>(&dialogModify));
  edit.SetText("1234");
  EXPECT_FALSE(edit.SetLocked(true));
  ui_DriveFocus(&edit);
  edit.SetSelection(Selection(2, 2));
  ui_DriveText("9");
  ui_DriveKey(KeyCode(KEY_BACKSPACE, 0));
  EXPECT_EQ(edit.GetText().Std(), "1234");
  EXPECT_EQ(edit.GetSelection(), Selection(2, 2));
  EXPECT_FALSE(edit.IsModified());
  EXPECT_TRUE(f.calls.empty());
  // The program's own SetText becomes the text later keystrokes restore.
  edit.SetText("55");
  ui_DriveText("1");
  EXPECT_EQ(edit.GetText().Std(), "55");
  EXPECT_TRUE(edit.SetLocked(false));
  ui_DriveText("1");
  EXPECT_EQ(f.calls.size(), 1u);
}

TEST_F(UtcEdit, RightAlignedFieldIsPaddedWithoutFocus) {
  Fixture f;
  utc_Edit edit(&f.dialog, UTC_EDIT_RIGHT);
  edit.SetPosSizePixel(Point{10, 10}, Size{150, 24});
  edit.SetText("12,50");
  const std::string padded = edit.GetText().Std();
  ASSERT_GT(padded.size(), 5u);
  EXPECT_EQ(padded.substr(padded.size() - 5), "12,50");
  EXPECT_EQ(padded.find_first_not_of(' '), padded.size() - 5);
  EXPECT_LE(edit.GetTextWidth(edit.GetText()), edit.GetOutputSizePixel().width);
  ui_DriveFocus(&edit);
  EXPECT_EQ(edit.GetText().Std(), "12,50");
  EXPECT_EQ(edit.GetSelection(), Selection(0, 5));
  ui_DriveFocus(&f.other);
  EXPECT_EQ(edit.GetText().Std(), padded);
  // Never padded: the empty text and a text wider than the field.
  edit.SetText("");
  EXPECT_EQ(edit.GetText().Std(), "");
  const std::string wide(60, 'W');
  edit.SetText(wide.c_str());
  EXPECT_EQ(edit.GetText().Std(), wide);
  // A very wide field: the padding stops at 256 characters.
  edit.SetSizePixel(Size{5000, 24});
  edit.SetText("1");
  EXPECT_LE(edit.GetText().Len(), 256);
  EXPECT_GT(edit.GetText().Len(), 200);
  EXPECT_TRUE(edit.SetRightAlign(false));
}

TEST_F(UtcEdit, MultiLineFieldHasTheSameChain) {
  Fixture f;
  utc_MultiLineEdit edit(&f.dialog, 0);
  edit.SetPosSizePixel(Point{10, 10}, Size{200, 60});
  Recorder dialogModify{"dialog modify"};
  edit.SetModifyHdl(tl_MakeLink<&Recorder::Call>(&dialogModify));
  edit.SetText("Zeile");
  EXPECT_TRUE(f.calls.empty());
  ui_DriveFocus(&edit);
  EXPECT_EQ(edit.GetSelection(), Selection(0, 5));
  ui_DriveText("A");
  EXPECT_EQ(edit.GetText().Std(), "A");
  EXPECT_EQ(f.calls, (std::vector<std::string>{"dialog modify"}));
  edit.SetLocked(true);
  ui_DriveText("B");
  EXPECT_EQ(edit.GetText().Std(), "A");
}

}  // namespace
