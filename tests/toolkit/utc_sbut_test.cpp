#include "toolkit/utc_sbut.h"

#include <string>
#include <vector>

#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_timer.h"
#include "tests/toolkit/tk_fixture.h"
#include "toolkit/c_spalten.h"

namespace {

struct BarDialog {
  explicit BarDialog(std::vector<t_SortBarColumn> columns, std::int32_t width = 400) {
    dialog.SetSizePixel(Size{500, 300});
    for (const t_SortBarColumn& c : columns) bar.AddColumn(new t_SortBarColumn(c));
    bar.SetLinkA(tl_MakeLink<&BarDialog::LinkA>(this));
    bar.SetLinkB(tl_MakeLink<&BarDialog::LinkB>(this));
    bar.Build();
    bar.SetPos(Point{20, 40});
    bar.SetSize(Size{width, 18});
    dialog.Show();
  }
  std::int32_t LinkA(utc_SortButtonBar*) { calls.push_back("A"); return 0; }
  std::int32_t LinkB(utc_SortButtonBar*) { calls.push_back("B"); return 0; }
  static t_SortBarColumn Column(std::uint16_t id, const char* caption, std::uint16_t width, bool shown = true) {
    t_SortBarColumn c;
    c.id = id;
    c.caption = caption;
    c.width = width;
    c.shown = shown;
    return c;
  }
  ModelessDialog dialog{nullptr};
  utc_SortButtonBar bar{&dialog, nullptr};
  std::vector<std::string> calls;
};

using UtcSbut = TkGui;

TEST_F(UtcSbut, ColumnsTakeSevenPixelsPerCharacterPlusOne) {
  BarDialog d({BarDialog::Column(1, "Nummer", 10), BarDialog::Column(2, "Name", 20),
               BarDialog::Column(3, "Frei", 5, false)});
  ASSERT_EQ(d.bar.GetButtonCount(), 2u);
  EXPECT_EQ(d.bar.GetButton(0)->GetPosPixel(), (Point{21, 40}));
  EXPECT_EQ(d.bar.GetButton(0)->GetSizePixel(), (Size{77, 18}));
  EXPECT_EQ(d.bar.GetButton(1)->GetPosPixel(), (Point{98, 40}));
  EXPECT_EQ(d.bar.GetButton(1)->GetSizePixel().width, 147);
  EXPECT_EQ(d.bar.GetClosingButton()->GetPosPixel(), (Point{245, 40}));
  EXPECT_EQ(d.bar.GetClosingButton()->GetSizePixel().width, 420 - 245);
  d.bar.SetScrollOffset(30);
  EXPECT_EQ(d.bar.GetButton(0)->GetPosPixel(), (Point{21, 40}));
  EXPECT_EQ(d.bar.GetButton(0)->GetSizePixel().width, 47);
  EXPECT_EQ(d.bar.FindColumn(1)->hidden, 30);
}

TEST_F(UtcSbut, AColumnThatDoesNotFitIsShortenedAndRestored) {
  BarDialog d({BarDialog::Column(1, "A", 10), BarDialog::Column(2, "B", 30)}, 200);
  const t_SortBarColumn* b = d.bar.FindColumn(2);
  EXPECT_EQ(b->savedWidth, 30);
  EXPECT_EQ(d.bar.GetButton(1)->GetSizePixel().width, 220 - 98);
  d.bar.SetSize(Size{400, 18});
  EXPECT_EQ(b->width, 30);
  EXPECT_EQ(b->savedWidth, 0);
  EXPECT_EQ(d.bar.GetButton(1)->GetSizePixel().width, 217);
}

TEST_F(UtcSbut, DraggingAnEdgeResizesTheColumn) {
  BarDialog d({BarDialog::Column(1, "A", 10), BarDialog::Column(2, "B", 8), BarDialog::Column(3, "C", 4)});
  c_Button* first = d.bar.GetButton(0);
  // The right edge of column 1 (77 wide), dragged 40 pixels to the right.
  ui_DriveMouse(first, MouseAction::Press, Point{74, 5});
  EXPECT_TRUE(first->IsResizing());
  ui_DriveMouse(first, MouseAction::Release, Point{114, 5});
  EXPECT_EQ(d.bar.FindColumn(1)->width, 15);
  EXPECT_EQ(d.bar.FindColumn(2)->width, 8);
  EXPECT_EQ(d.bar.FindColumn(3)->width, 4);
  EXPECT_EQ(d.bar.GetButton(1)->GetPosPixel().x, 21 + 112);
  EXPECT_EQ(d.calls, (std::vector<std::string>{"B"}));
  // Near the left edge of the first button: no resize, a click.
  ui_DriveMouse(first, MouseAction::Press, Point{3, 5});
  EXPECT_FALSE(first->IsResizing());
  ui_DriveMouse(first, MouseAction::Release, Point{3, 5});
  EXPECT_EQ(d.calls, (std::vector<std::string>{"B", "A"}));
  // Near the left edge of the closing button: the last column resizes.
  c_Button* closing = d.bar.GetClosingButton();
  ui_DriveMouse(closing, MouseAction::Press, Point{2, 5});
  EXPECT_TRUE(d.bar.GetButton(2)->IsResizing());
  // The press counts from the neighbour's left edge: 2 + 35; released 14 pixels further.
  ui_DriveMouse(d.bar.GetButton(2), MouseAction::Release, Point{37 + 14, 5});
  EXPECT_EQ(d.bar.FindColumn(3)->width, 6);
}

TEST_F(UtcSbut, ClicksChooseTheSortColumnAndItsDirection) {
  BarDialog d({BarDialog::Column(1, "A", 10), BarDialog::Column(2, "B", 8)});
  d.bar.SetActive(1);
  ui_DriveClick(d.bar.GetButton(1));
  EXPECT_EQ(d.bar.GetActive(), 2);
  EXPECT_TRUE(d.bar.FindColumn(2)->up);
  ui_DriveClick(d.bar.GetButton(1));
  EXPECT_FALSE(d.bar.FindColumn(2)->up);
  ui_DriveClick(d.bar.GetClosingButton());
  EXPECT_EQ(d.calls, (std::vector<std::string>{"A", "A"}));
  EXPECT_TRUE(d.dialog.SaveImage(std::string(KX_BINARY_DIR) + "/tk_sortbar.png"));
}

TEST_F(UtcSbut, EveryColumnHiddenLeavesTheClosingButton) {
  BarDialog d({BarDialog::Column(1, "A", 10, false)});
  EXPECT_EQ(d.bar.GetButtonCount(), 0u);
  EXPECT_EQ(d.bar.GetClosingButton()->GetPosPixel(), (Point{21, 40}));
  EXPECT_EQ(d.bar.GetClosingButton()->GetSizePixel().width, 399);
}

// A right click opens the column dialog after the current event; Escape cancels it.
TEST_F(UtcSbut, RightClickOpensTheColumnDialog) {
  BarDialog d({BarDialog::Column(1, "A", 10), BarDialog::Column(2, "B", 8)});
  struct Escaper {
    std::int32_t Press(Timer*) {
      ui_DriveKey(KeyCode(KEY_ESCAPE, 0));
      return 0;
    }
  } escaper;
  Timer timer;
  timer.SetTimeout(30);
  timer.SetTimeoutHdl(tl_MakeLink<&Escaper::Press>(&escaper));
  timer.Start();
  // The press posts the dialog; it runs when the events are handled, and the timer ends it.
  ui_DriveMouse(d.bar.GetClosingButton(), MouseAction::RightPress, Point{5, 5});
  EXPECT_FALSE(timer.IsActive());
  EXPECT_TRUE(d.calls.empty());
  EXPECT_EQ(d.bar.GetButtonCount(), 2u);
}

std::vector<std::string> Captions(ListBox& box) {
  std::vector<std::string> out;
  for (std::uint16_t i = 0; i < box.GetEntryCount(); ++i) out.push_back(box.GetEntry(i).Std());
  return out;
}

std::vector<std::uint16_t> Order(const std::vector<t_SortBarColumn>& columns) {
  std::vector<std::uint16_t> out;
  for (const t_SortBarColumn& c : columns) out.push_back(c.id);
  return out;
}

TEST_F(UtcSbut, ColumnDialogShowsHidesAndMovesOnACopy) {
  BarDialog d({BarDialog::Column(1, "A", 10), BarDialog::Column(2, "H1", 3, false),
               BarDialog::Column(3, "H2", 3, false), BarDialog::Column(4, "B", 8)});
  {
    c_SpaltenDialog dialog(&d.dialog, &d.bar);
    EXPECT_EQ(Captions(dialog.ShownList()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Captions(dialog.HiddenList()), (std::vector<std::string>{"H1", "H2"}));
    EXPECT_FALSE(dialog.UpButton().IsEnabled());  // A is selected, the first
    ui_DriveFocus(&dialog.ShownList());
    ui_DriveKey(KeyCode(KEY_DOWN, 0));  // the user selects B
    ASSERT_TRUE(dialog.UpButton().IsEnabled());
    ui_DriveClick(&dialog.UpButton());
    EXPECT_EQ(Order(dialog.GetColumns()), (std::vector<std::uint16_t>{4, 1, 2, 3}));
    ui_DriveClick(&dialog.CancelButton());
  }
  EXPECT_EQ(d.bar.FindColumn(4)->width, 8);
  EXPECT_EQ(d.bar.FirstColumn()->id, 1);
  {
    c_SpaltenDialog dialog(&d.dialog, &d.bar);
    ui_DriveClick(&dialog.DownButton());  // A down past the hidden ones
    EXPECT_EQ(Order(dialog.GetColumns()), (std::vector<std::uint16_t>{2, 3, 4, 1}));
    dialog.HiddenList().SelectEntry("H2");
    ui_DriveClick(&dialog.ShowButton());
    EXPECT_EQ(Captions(dialog.ShownList()), (std::vector<std::string>{"H2", "B", "A"}));
    EXPECT_EQ(dialog.ShownList().GetSelectEntry().Std(), "H2");
    ui_DriveClick(&dialog.OkButton());
  }
  d.bar.Build();
  ASSERT_EQ(d.bar.GetButtonCount(), 3u);
  EXPECT_EQ(d.bar.GetButton(0)->GetColumnId(), 3);
}

TEST_F(UtcSbut, HidingTheOnlyShownColumn) {
  BarDialog d({BarDialog::Column(1, "A", 10), BarDialog::Column(2, "A", 4, false)});
  c_SpaltenDialog dialog(&d.dialog, &d.bar);
  ui_DriveClick(&dialog.HideButton());
  EXPECT_TRUE(Captions(dialog.ShownList()).empty());
  EXPECT_FALSE(dialog.HideButton().IsEnabled());
  EXPECT_FALSE(dialog.UpButton().IsEnabled());
  EXPECT_FALSE(dialog.DownButton().IsEnabled());
  // Two columns named A: the first in column order is the one acted on.
  dialog.HiddenList().SelectEntryPos(1);
  ui_DriveClick(&dialog.ShowButton());
  EXPECT_TRUE(dialog.GetColumns()[0].shown);
  EXPECT_FALSE(dialog.GetColumns()[1].shown);
}

}  // namespace
