#include "toolkit/utc_power.h"

#include <vector>

#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_drive.h"
#include "tests/toolkit/tk_fixture.h"

namespace {

class UtcPower : public TkGui {
 protected:
  void SetUp() override {
    TkGui::SetUp();
    std::string error;
    ASSERT_TRUE(ui_LoadResources(std::string(KX_TEST_DATA) + "/res", &error)) << error;
    dialog.SetSizePixel(Size{400, 300});
    partner.SetPosSizePixel(Point{200, 10}, Size{150, 120});
    add.SetPosSizePixel(Point{10, 50}, Size{60, 24});
    remove.SetPosSizePixel(Point{80, 50}, Size{60, 24});
    dialog.Show();
  }
  void TearDown() override {
    LoadResources();
    TkGui::TearDown();
  }
  std::vector<std::string> Entries(const ListBox& box) {
    std::vector<std::string> out;
    for (std::uint16_t i = 0; i < box.GetEntryCount(); ++i) out.push_back(box.GetEntry(i).Std());
    return out;
  }
  ModelessDialog dialog{nullptr};
  ListBox partner{&dialog};
  PushButton add{&dialog};
  PushButton remove{&dialog};
};

TEST_F(UtcPower, AFullValueGoesIntoThePartnerByItself) {
  utc_PowerTypeEdit edit(&dialog, 0, &partner, &add, &remove, 700, true);
  edit.SetPosSizePixel(Point{10, 10}, Size{100, 24});
  edit.SetMaxTextLen(4);
  ui_DriveFocus(&edit);
  ui_DriveText("AB12");
  EXPECT_EQ(Entries(partner), (std::vector<std::string>{"AB12"}));
  EXPECT_TRUE(edit.IsTaken());
  EXPECT_EQ(edit.GetSelection(), Selection(0, 4));
  ui_DriveText("C");  // the next keystroke starts the next value
  EXPECT_EQ(edit.GetText().Std(), "C");
  EXPECT_FALSE(edit.IsTaken());
  EXPECT_TRUE(add.IsEnabled());
  EXPECT_FALSE(remove.IsEnabled());  // nothing selected in the partner
  ui_DriveKey(KeyCode(KEY_A, KEY_MOD1));  // item 123 adds
  EXPECT_EQ(Entries(partner), (std::vector<std::string>{"AB12", "C"}));
  // Item 124 selects the entry equal to the text, then removes it.
  edit.SetText("AB12");
  ui_DriveKey(KeyCode(KEY_A + 17, KEY_MOD1));
  EXPECT_EQ(Entries(partner), (std::vector<std::string>{"C"}));
  edit.SetText("XYZ");
  partner.SetNoSelection();
  ui_DriveKey(KeyCode(KEY_A + 17, KEY_MOD1));  // not in the list: nothing removed
  EXPECT_EQ(Entries(partner), (std::vector<std::string>{"C"}));
}

TEST_F(UtcPower, WithoutPartnerNothingIsAdded) {
  utc_PowerTypeEdit edit(&dialog, 0, nullptr, &add, &remove, 0, true);
  EXPECT_FALSE(remove.IsEnabled());
  edit.SetText("X");
  ui_DriveClick(&add);
  EXPECT_EQ(partner.GetEntryCount(), 0);
}

TEST_F(UtcPower, SelectBoxMovesItsSelectedEntries) {
  PushButton move(&dialog);
  move.SetPosSizePixel(Point{10, 200}, Size{60, 24});
  utc_PowerSelectBox box(&dialog, 0, &partner, &move, 700, true);
  box.SetPosSizePixel(Point{10, 80}, Size{150, 100});
  for (const char* text : {"A", "B", "C", "D"}) box.InsertEntry(text);
  app->Reschedule();
  EXPECT_FALSE(move.IsEnabled());
  ui_DriveFocus(&box);
  ui_DriveKey(KeyCode(KEY_A + 12, KEY_MOD1));  // item 122 without selection: nothing
  EXPECT_EQ(partner.GetEntryCount(), 0);
  EXPECT_FALSE(box.IsModified());
  struct Mover {
    ListBox* partner;
    utc_PowerSelectBox* box;
    std::vector<std::uintptr_t> asked;
    std::int32_t Move(void* pos) {
      const auto p = reinterpret_cast<std::uintptr_t>(pos);
      asked.push_back(p);
      if (box->GetEntry(static_cast<std::uint16_t>(p)) == "B") return 0;  // B stays
      partner->InsertEntry(box->GetEntry(static_cast<std::uint16_t>(p)));
      return 1;
    }
  } mover{&partner, &box, {}};
  box.SetMoveHdl(tl_MakeLink<&Mover::Move>(&mover));
  box.SelectEntryPos(0);
  box.SelectEntryPos(1);
  box.SelectEntryPos(3);
  box.UpdateButton();
  EXPECT_TRUE(move.IsEnabled());
  ui_DriveClick(&move);
  EXPECT_EQ(mover.asked, (std::vector<std::uintptr_t>{3, 1, 0}));
  EXPECT_EQ(Entries(box), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(Entries(partner), (std::vector<std::string>{"D", "A"}));
  EXPECT_TRUE(box.IsModified());
}

TEST_F(UtcPower, CentringKeepsTheDialogOnScreen) {
  ModelessDialog parent(nullptr);
  parent.SetPosSizePixel(Point{100, 80}, Size{400, 300});
  ModelessDialog child(&parent);
  child.SetSizePixel(Size{200, 100});
  uCenterDialog(&child, nullptr, nullptr);
  EXPECT_EQ(child.GetPosPixel(), (Point{200, 180}));
  Window bar(&parent);
  bar.SetSizePixel(Size{400, 40});
  uCenterDialog(&child, &parent, &bar);
  EXPECT_EQ(child.GetPosPixel(), (Point{200, 160}));
  child.SetSizePixel(Size{1000, 800});
  uCenterDialog(&child, nullptr, nullptr);
  EXPECT_EQ(child.GetPosPixel(), (Point{0, 0}));
  ut_SetLastErrorText("");
  uCenterDialog(nullptr, &parent, nullptr);
  EXPECT_NE(ut_GetLastErrorText(), "");
}

}  // namespace
