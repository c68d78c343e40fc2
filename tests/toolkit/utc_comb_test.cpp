#include "toolkit/utc_comb.h"

#include <string>
#include <vector>

#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_drive.h"
#include "tests/toolkit/tk_fixture.h"

namespace {

// Two combo boxes side by side, two edits under the first one (where its
// list opens), one edit elsewhere.
struct ComboDialog {
  ComboDialog() {
    dialog.SetSizePixel(Size{500, 300});
    first = Add(new utc_ComboBox(&dialog, 0), 10, KIND_COMBOBOX, Point{10, 10}, Size{150, 24});
    second = Add(new utc_ComboBox(&dialog, 0), 11, KIND_COMBOBOX, Point{250, 10}, Size{150, 24});
    under1 = Add(new Edit(&dialog), 20, KIND_UTCEDIT, Point{10, 40}, Size{150, 24});
    under2 = Add(new Edit(&dialog), 21, KIND_UTCEDIT, Point{10, 70}, Size{150, 24});
    away = Add(new Edit(&dialog), 22, KIND_UTCEDIT, Point{10, 250}, Size{150, 24});
    first->Init(&list, Link());
    second->Init(&list, Link());
    for (const char* text : {"Benzin", "Diesel", "Elektro", "Gas"}) first->InsertEntry(text);
    second->InsertEntry("ja");
    second->InsertEntry("nein");
    dialog.Show();
    list.Complete(0, nullptr, 1, &dialog);
    app_reschedule();
  }
  template <class T>
  T* Add(T* control, std::uint16_t id, std::int32_t kind, Point pos, Size size) {
    control->SetPosSizePixel(pos, size);
    list.Insert(new utc_CtrlHook(control, id, kind));
    return control;
  }
  static void app_reschedule() { ui_GetApplication()->Reschedule(); }
  ModelessDialog dialog{nullptr};
  utc_ControlList list;
  utc_ComboBox* first = nullptr;
  utc_ComboBox* second = nullptr;
  Edit* under1 = nullptr;
  Edit* under2 = nullptr;
  Edit* away = nullptr;
};

using UtcComb = TkGui;

TEST_F(UtcComb, InitMakesListAndButtonBesideTheBox) {
  ComboDialog d;
  utc_ComboBox* box = d.first;
  EXPECT_EQ(box->GetLines(), 3u);
  EXPECT_EQ(box->GetListId(), 0x7FFF);
  EXPECT_EQ(box->GetButtonId(), 0x7FFE);
  EXPECT_EQ(d.second->GetListId(), 0x7FFD);
  EXPECT_EQ(d.list.GetControl(0x7FFF), box->GetList());
  EXPECT_EQ(d.list.GetKind(0x7FFE), 40);
  EXPECT_FALSE(box->IsListOpen());
  EXPECT_FALSE(box->GetList()->IsEnabled());
  EXPECT_EQ(box->GetList()->GetPosPixel(), (Point{10, 34}));
  EXPECT_EQ(box->GetButton()->GetPosPixel(), (Point{160, 10}));
  EXPECT_EQ(box->GetButton()->GetSizePixel(), (Size{19, 24}));
  // The list follows the box.
  box->SetPosPixel(Point{20, 10});
  EXPECT_EQ(box->GetList()->GetPosPixel(), (Point{20, 34}));
  EXPECT_EQ(box->GetButton()->GetPosPixel(), (Point{170, 10}));
}

// Opening covers the controls beneath and only those; closing uncovers them.
TEST_F(UtcComb, OpenListCoversTheControlsBeneath) {
  ComboDialog d;
  ui_DriveClick(d.first->GetButton());
  ASSERT_TRUE(d.first->IsListOpen());
  EXPECT_TRUE(d.first->GetList()->HasFocus());
  EXPECT_FALSE(d.under1->IsEnabled());
  EXPECT_FALSE(d.under2->IsEnabled());
  EXPECT_TRUE(d.away->IsEnabled());
  // Four entries, three lines: as wide as box and button.
  EXPECT_EQ(d.first->GetList()->GetSizePixel().width, 150 + 19);
  ui_DriveClick(d.first->GetButton());
  EXPECT_FALSE(d.first->IsListOpen());
  EXPECT_TRUE(d.first->HasFocus());
  EXPECT_TRUE(d.under1->IsEnabled());
  EXPECT_TRUE(d.under2->IsEnabled());
  // Two entries, three lines: as wide as the box.
  ui_DriveClick(d.second->GetButton());
  EXPECT_EQ(d.second->GetList()->GetSizePixel().width, 150);
}

TEST_F(UtcComb, KeysMoveThroughTheListAClickTakesTheEntry) {
  ComboDialog d;
  struct Steps {
    std::vector<std::string> seen;
    std::int32_t Down(utc_ComboBox*) { seen.push_back("drop down"); return 0; }
    std::int32_t Up(utc_ComboBox*) { seen.push_back("close up"); return 0; }
  } steps;
  d.first->SetDropDownHdl(tl_MakeLink<&Steps::Down>(&steps));
  d.first->SetCloseUpHdl(tl_MakeLink<&Steps::Up>(&steps));
  d.first->SetTextAndSelect("Diesel");
  // Opened from the program, the drop-down step waits for the event loop.
  d.first->ArrangeList(0);
  EXPECT_TRUE(steps.seen.empty());
  app->Reschedule();
  EXPECT_EQ(steps.seen, (std::vector<std::string>{"drop down"}));
  EXPECT_EQ(d.first->GetList()->GetSelectEntry().Std(), "Diesel");
  ui_DriveKey(KeyCode(KEY_DOWN, 0));
  EXPECT_TRUE(d.first->IsListOpen());
  EXPECT_EQ(d.first->GetList()->GetSelectEntry().Std(), "Elektro");
  EXPECT_EQ(d.first->GetText().Std(), "Diesel");
  Point top{5, 5};
  ui_DriveClick(d.first->GetList(), &top);
  EXPECT_FALSE(d.first->IsListOpen());
  EXPECT_EQ(d.first->GetText().Std(), "Benzin");
  EXPECT_TRUE(d.first->HasFocus());
  app->Reschedule();
  EXPECT_EQ(steps.seen, (std::vector<std::string>{"drop down", "close up"}));
}

TEST_F(UtcComb, ReturnInTheListTakesTheEntry) {
  ComboDialog d;
  d.first->SetTextAndSelect("Benzin");
  ui_DriveFocus(d.first);
  ui_DriveKey(KeyCode(KEY_DOWN, KEY_MOD2));  // item 126 of the box's accelerator opens
  ASSERT_TRUE(d.first->IsListOpen());
  ui_DriveKey(KeyCode(KEY_DOWN, 0));
  ui_DriveKey(KeyCode(KEY_RETURN, 0));
  EXPECT_FALSE(d.first->IsListOpen());
  EXPECT_EQ(d.first->GetText().Std(), "Diesel");
  EXPECT_TRUE(d.first->HasFocus());
}

TEST_F(UtcComb, OpeningOneListClosesTheOther) {
  ComboDialog d;
  ui_DriveClick(d.first->GetButton());
  ASSERT_TRUE(d.first->IsListOpen());
  ui_DriveClick(d.second->GetButton());
  EXPECT_FALSE(d.first->IsListOpen());
  EXPECT_TRUE(d.second->IsListOpen());
  EXPECT_TRUE(d.under1->IsEnabled());
}

TEST_F(UtcComb, RightAlignedTextFindsItsEntry) {
  ComboDialog d;
  d.first->SetRightAlign(true);
  d.first->SetTextAndSelect("Gas");
  ui_DriveFocus(d.away);
  ASSERT_NE(d.first->GetText().Std(), "Gas");  // padded
  d.first->GetList()->SetNoSelection();
  d.first->ArrangeList(0);
  EXPECT_EQ(d.first->GetList()->GetSelectEntry().Std(), "Gas");
}

TEST_F(UtcComb, AllowDropDownCanRefuseAndPartsFollowEnableAndShow) {
  ComboDialog d;
  struct Refuse {
    std::int32_t No(utc_ComboBox*) { return 0; }
  } refuse;
  d.first->SetAllowDropDownHdl(tl_MakeLink<&Refuse::No>(&refuse));
  d.first->ArrangeList(0);
  EXPECT_FALSE(d.first->IsListOpen());
  d.list.Enable(false, 10, 0);
  EXPECT_FALSE(d.first->IsEnabled());
  EXPECT_FALSE(d.first->GetButton()->IsEnabled());
  d.list.Enable(true, 10, 0);
  EXPECT_TRUE(d.first->GetButton()->IsEnabled());
  d.list.Show(false, 10, 0);
  EXPECT_FALSE(d.first->GetButton()->IsVisible());
  d.list.Show(true, 10, 0);
  EXPECT_TRUE(d.first->GetButton()->IsVisible());
}

}  // namespace
