#include "toolkit/utc_grd.h"

#include <string>
#include <vector>

#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_scrollbar.h"
#include "tests/toolkit/tk_fixture.h"
#include "toolkit/utc_gcmb.h"
#include "toolkit/utc_gedt.h"
#include "toolkit/utc_list.h"

namespace {

void Pump() {
  for (int i = 0; i < 8; ++i) ui_GetApplication()->Reschedule();
}

// A dialog with one grid (id 30) configured by the definition text, plus
// optional extra controls added before Init.
struct GridDialog {
  explicit GridDialog(const std::string& def, Size size = Size{100, 80}) {
    dialog.SetSizePixel(Size{400, 300});
    grid = new utc_Grid(&dialog);
    grid->SetPosSizePixel(Point{10, 10}, size);
    grid->SetHelpText(("/* $CONTROL=GRID[" + def + "] */").c_str());
    list.Insert(new utc_CtrlHook(grid, 30, KIND_GRID));
  }
  // A definition error shows one box; it is answered so that no test waits.
  void Init() {
    ui_ClearBoxLog();
    ui_ScriptBoxAnswer(BOXRET_OK);
    grid->Init(&list, 0);
    ui_ClearBoxScript();
    list.Complete(0, nullptr, 1, &dialog);
  }
  ModelessDialog dialog{nullptr};
  utc_ControlList list;
  utc_Grid* grid = nullptr;
};

struct LayoutCase {
  const char* id;
  const char* def;
  int extent;                      // grid width (columns are measured)
  std::vector<int> positions;      // expected column positions
  std::vector<int> sizes;          // expected column sizes
  int errorItem;                   // expected box 19400/n, 0 for none
};

using UtcGrid = TkGui;

TEST_F(UtcGrid, LayoutArithmetic) {
  const LayoutCase cases[] = {
      {"single", "$CX=NUM:*1,DIST:5 $RX=NUM:*2", 60, {0}, {59}, 0},
      {"four-dist5", "$CX=NUM:*4,DIST:5 $RX=NUM:*2", 60, {0, 16, 32, 48}, {11, 11, 11, 11}, 0},
      {"three-dist2", "$CX=NUM:*3,DIST:2 $RX=NUM:*2", 100, {0, 34, 68}, {32, 32, 32}, 0},
      {"no-room", "$CX=NUM:*4,DIST:20 $RX=NUM:*2", 60, {}, {}, 25},
      {"no-num", "$CX=RIGHT $RX=NUM:*2", 60, {}, {}, 24},
      {"zero", "$CX=NUM:*0 $RX=NUM:*2", 60, {}, {}, 20},
      {"no-cx", "$RX=NUM:*2", 60, {}, {}, 21},
      {"empty-entry", "$CX=$RX=NUM:*2", 60, {}, {}, 22},
      {"star-no-digit", "$CX=NUM:*,DIST:2 $RX=NUM:*2", 60, {}, {}, 27},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.id);
    GridDialog d(c.def, Size{c.extent, 40});
    d.Init();
    ASSERT_EQ(d.grid->GetColCount(), static_cast<std::int16_t>(c.positions.size()));
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
      EXPECT_EQ(d.grid->GetColAttributes()[i].pos, c.positions[i]);
      EXPECT_EQ(d.grid->GetColAttributes()[i].size, c.sizes[i]);
    }
    if (c.errorItem) {
      ASSERT_EQ(ui_BoxLog().size(), 1u);
      EXPECT_EQ(ui_BoxLog()[0].text, res_String(19400, static_cast<std::uint16_t>(c.errorItem)));
      EXPECT_EQ(d.grid->GetRowCount(), 0);
    } else {
      EXPECT_TRUE(ui_BoxLog().empty());
    }
  }
}

TEST_F(UtcGrid, EqualColumnsSetTheClientWidth) {
  GridDialog d("$CX=NUM:*3,DIST:2 $RX=NUM:*4", Size{100, 80});
  d.Init();
  EXPECT_EQ(d.grid->GetOutputSizePixel().width, 101);  // 68 + 32 - 0 + 1
  EXPECT_EQ(d.grid->GetRowCount(), 4);
}

TEST_F(UtcGrid, SingleSpecsAndTokensAreWholeWords) {
  // $C1 after $C12 must not take column 12's text; RO inside ROWHEAD must
  // not make the header-aligned rows read-only.
  GridDialog d("$CX=NUM:*12,LEFT $RX=NUM:ROWHEAD $C12=RIGHT $C1=CENTER", Size{240, 80});
  auto* header = new FixedText(&d.dialog);
  header->SetPosSizePixel(Point{0, 20}, Size{50, 18});
  header->SetHelpText("ROWHEAD");
  d.list.Insert(new utc_CtrlHook(header, 40, KIND_FIXEDTEXT));
  d.Init();
  ASSERT_EQ(d.grid->GetColCount(), 12);
  EXPECT_EQ(d.grid->GetColAttributes()[0].allign, 2);
  EXPECT_EQ(d.grid->GetColAttributes()[11].allign, 1);
  EXPECT_EQ(d.grid->GetColAttributes()[5].allign, 0);
  ASSERT_EQ(d.grid->GetRowCount(), 1);
  EXPECT_EQ(d.grid->GetRowAttributes()[0].readOnly, 0);
  EXPECT_EQ(d.grid->GetHeaderControl(0), 40);
  EXPECT_EQ(d.grid->GetRowAttributes()[0].pos, 10);  // 20 - grid y 10
  EXPECT_TRUE(ui_BoxLog().empty());
}

TEST_F(UtcGrid, AttributeSettersCheckTheirArguments) {
  GridDialog d("$CX=NUM:*3 $RX=NUM:*2", Size{90, 40});
  d.Init();
  EXPECT_EQ(d.grid->SetColumRW(1, 1), 0);
  EXPECT_EQ(d.grid->SetColumRW(1, 0), 1);
  EXPECT_EQ(d.grid->SetColumRW(3, 0), 255);
  EXPECT_EQ(d.grid->SetRowRW(-1, 0), 255);
  EXPECT_EQ(d.grid->SetColAllign(0, 3), 255);
  EXPECT_EQ(d.grid->SetColAllign(0, 2), 0);
  EXPECT_EQ(d.grid->ChangeVScrollRange({0, 5}), (utc_GridRange{-1, -1}));  // no bar
}

TEST_F(UtcGrid, VerticalScrollBarRange) {
  GridDialog d("$CX=NUM:*2 $RX=NUM:*10 $VS=20", Size{100, 200});
  auto* bar = new ScrollBar(&d.dialog, true);
  bar->SetRange(0, 49);
  d.list.Insert(new utc_CtrlHook(bar, 20, KIND_SCROLLBAR));
  d.Init();
  EXPECT_EQ(bar->GetRangeMin(), 0);
  EXPECT_EQ(bar->GetRangeMax(), 40);
  EXPECT_EQ(d.grid->GetVisibleRows(), 10);
  (void)d.grid->ChangeVScrollRange({0, 5});
  d.grid->SetCellText({0, 0}, "x");  // recomputes the visible rows
  EXPECT_EQ(d.grid->GetVisibleRows(), 6);
}

TEST_F(UtcGrid, AdjustRowsToHeight) {
  GridDialog d("$CX=NUM:*2 $RX=NUM:*2", Size{100, 36});
  d.Init();
  ASSERT_EQ(d.grid->GetRowAttributes()[0].size, 18);
  d.grid->SetSizePixel(Size{101, 200});
  EXPECT_EQ(d.grid->AdjustRowsToHeight(), 0);
  EXPECT_EQ(d.grid->GetRowCount(), 11);  // 200 / 18
  EXPECT_EQ(d.grid->GetRowAttributes()[10].pos, d.grid->GetRowAttributes()[9].pos + 18);
}

// ---- cells, selection ------------------------------------------------------

TEST_F(UtcGrid, CellsOutsideTheViewAreIgnored) {
  GridDialog d("$CX=NUM:*2 $RX=NUM:*3 $VS=20", Size{100, 60});
  auto* bar = new ScrollBar(&d.dialog, true);
  bar->SetRange(0, 9);
  d.list.Insert(new utc_CtrlHook(bar, 20, KIND_SCROLLBAR));
  d.Init();
  d.grid->SetCellText({1, 2}, "b");
  EXPECT_EQ(d.grid->GetCellText({1, 2}).Std(), "b");
  d.grid->SetTopRow(2, false);
  EXPECT_EQ(d.grid->GetOrigin().row, 2);
  EXPECT_EQ(d.grid->GetCellText({1, 2}).Std(), "b");  // shifted with the view
  d.grid->SetCellText({0, 1}, "above");
  EXPECT_EQ(d.grid->GetCellText({0, 1}).Std(), "");
}

struct SelectCounter {
  std::int32_t OnSelect(utc_Grid*) { return ++calls; }
  int calls = 0;
};

std::vector<int> Selected(const utc_Grid* grid) {
  std::vector<int> out;
  for (std::uint16_t i = 0; i < grid->GetSelectedCount(); ++i) out.push_back(grid->GetSelectedEntry(i));
  return out;
}

TEST_F(UtcGrid, MultipleSelectionByClickShiftAndControl) {
  GridDialog d("$CX=NUM:*2 $RX=NUM:*10 MULTIPLESELECT", Size{100, 200});
  d.Init();
  SelectCounter counter;
  d.grid->SetSelectHdl(tl_MakeLink<&SelectCounter::OnSelect>(&counter));
  const MouseEvent plain(Point{}, 1, MOUSE_LEFT, 0), shift(Point{}, 1, MOUSE_LEFT, KEY_SHIFT),
      ctrl(Point{}, 1, MOUSE_LEFT, KEY_MOD1);
  (void)d.grid->HandleSelectionClick({0, 5}, plain);
  (void)d.grid->HandleSelectionClick({0, 8}, shift);
  EXPECT_EQ(Selected(d.grid), (std::vector<int>{5, 6, 7, 8}));
  (void)d.grid->HandleSelectionClick({1, 6}, ctrl);
  EXPECT_EQ(Selected(d.grid), (std::vector<int>{5, 7, 8}));
  EXPECT_TRUE(d.grid->IsEntrySelected(7));
  EXPECT_FALSE(d.grid->IsEntrySelected(6));
  EXPECT_EQ(counter.calls, 3);
  (void)d.grid->HandleSelectionClick({0, 3}, plain);
  (void)d.grid->HandleSelectionClick({0, 5}, plain);
  (void)d.grid->HandleSelectionClick({0, 3}, shift);  // anchor 5, the last element
  EXPECT_EQ(Selected(d.grid), (std::vector<int>{3, 4, 5}));
  d.grid->ClearSelection();
  const int before = counter.calls;
  d.grid->ClearSelection();  // empty: no link call
  EXPECT_EQ(counter.calls, before);
}

TEST_F(UtcGrid, LineAndColumnSelectByButton) {
  GridDialog d("$CX=NUM:*4 $RX=NUM:*4 LINESELECT COLUMNSELECT", Size{100, 100});
  d.Init();
  (void)d.grid->HandleSelectionClick({2, 1}, MouseEvent(Point{}, 1, MOUSE_LEFT, KEY_SHIFT));
  EXPECT_EQ(d.grid->GetSelectionState(), GRID_SEL_LINES | GRID_STATE_ENTRIES);  // single: shift ignored
  EXPECT_EQ(Selected(d.grid), (std::vector<int>{1}));
  (void)d.grid->HandleSelectionClick({2, 1}, MouseEvent(Point{}, 1, MOUSE_RIGHT, 0));
  EXPECT_EQ(d.grid->GetSelectionState(), GRID_SEL_COLUMNS | GRID_STATE_ENTRIES);
  EXPECT_EQ(Selected(d.grid), (std::vector<int>{2}));
  d.grid->SelectEntry(9, true, GRID_SEL_COLUMNS);  // out of bounds: refused
  EXPECT_EQ(Selected(d.grid), (std::vector<int>{2}));
}

TEST_F(UtcGrid, MouseSelectsRowsAndMovesTheCursor) {
  GridDialog d("$CX=NUM:*4 $RX=NUM:*4 LINESELECT", Size{100, 100});
  d.Init();
  d.dialog.Show();
  Pump();
  ui_DriveMouse(d.grid, MouseAction::Press, Point{60, 30});
  ui_DriveMouse(d.grid, MouseAction::Release, Point{60, 30});
  Pump();
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{2, 1}));
  EXPECT_TRUE(d.grid->IsEntrySelected(1));
  EXPECT_TRUE(d.grid->HasFocus());
  ui_DriveMouse(d.grid, MouseAction::Press, Point{99 + 5, 30});  // beyond the columns
  Pump();
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{2, 1}));
  // Keys: down with shift extends, a plain move clears.
  ui_DriveKey(KeyCode(KEY_DOWN, KEY_SHIFT));
  Pump();
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{2, 2}));
  EXPECT_EQ(Selected(d.grid), (std::vector<int>{2}));  // single select: shift ignored
  ui_DriveKey(KeyCode(KEY_RIGHT));
  Pump();
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{3, 2}));
  EXPECT_EQ(d.grid->GetSelectedCount(), 0);
  ui_DriveKey(KeyCode(KEY_RIGHT));  // at the edge: stays
  Pump();
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{3, 2}));
}

// ---- the edit cycle --------------------------------------------------------

// A dialog that edits its grid with an auto edit: the model behind the cells,
// the log of the edit cycle's links.
struct EditDialog : GridDialog {
  explicit EditDialog(const std::string& def) : GridDialog(def, Size{150, 80}) {
    edit = new utc_GridAutoEdit(&dialog, 0, grid, nullptr);
    edit->Hide();
    list.Insert(new utc_CtrlHook(edit, 31, KIND_UTCEDIT));
    grid->SetDataHdl(tl_MakeLink<&EditDialog::OnData>(this));
    grid->SetStartEditHdl(tl_MakeLink<&EditDialog::OnStart>(this));
    grid->SetEndEditHdl(tl_MakeLink<&EditDialog::OnEnd>(this));
    model.assign(3, std::vector<std::string>(4));
    model[0][0] = "alt";
    Init();
    dialog.Show();
    Pump();
    ui_DriveFocus(grid);
    Pump();
    log.clear();
  }
  std::int32_t OnData(utc_Grid* g) {
    const utc_GridCell c = g->GetPaintCell();
    g->SetCellText(c, model[c.row][c.col].c_str());
    return 1;
  }
  std::int32_t OnStart(utc_Grid* g) {
    if (!g->IsEditing()) {
      log.push_back("request");
      edit->StartEdit(maxLen, 0, nullptr, nullptr, nullptr);
    } else {
      log.push_back("shown");
      edit->SelectText();
    }
    return 0;
  }
  std::int32_t OnEnd(utc_Grid* g) {
    const utc_GridCell c = edit->GetCell();
    log.push_back(g->IsEditCancelled() ? "cancel" : "end");
    if (!g->IsEditCancelled()) {
      model[c.row][c.col] = edit->GetText().Std();
      g->SetCellText(c, edit->GetText());
    }
    edit->Hide();
    return 0;
  }
  utc_GridAutoEdit* edit = nullptr;
  std::vector<std::vector<std::string>> model;
  std::vector<std::string> log;
  std::uint16_t maxLen = 20;
};

TEST_F(UtcGrid, AutoEditTypesAndAdvancesLikeASpreadsheet) {
  EditDialog d("$CX=NUM:*4,GRID $RX=NUM:*3,GRID,AUTOEDIT");
  ASSERT_TRUE(d.grid->IsEditing());
  EXPECT_TRUE(d.edit->HasFocus());
  EXPECT_EQ(d.edit->GetText().Std(), "alt");
  EXPECT_EQ(d.edit->GetPosPixel(), (Point{10, 10}));

  ui_DriveText("neu");  // the whole text was selected: overtyped
  ui_DriveKey(KeyCode(KEY_RETURN));
  Pump();
  EXPECT_EQ(d.model[0][0], "neu");
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{1, 0}));
  EXPECT_EQ(d.log, (std::vector<std::string>{"end", "request", "shown"}));
  EXPECT_TRUE(d.grid->IsEditing());

  ui_DriveText("b");
  ui_DriveKey(KeyCode(KEY_TAB));
  Pump();
  EXPECT_EQ(d.model[0][1], "b");
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{2, 0}));

  // Right arrow at the end of the text leaves the cell; inside it moves the
  // text cursor only.
  ui_DriveText("xy");
  ui_DriveKey(KeyCode(KEY_LEFT));
  Pump();
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{2, 0}));
  ui_DriveKey(KeyCode(KEY_RIGHT));
  ui_DriveKey(KeyCode(KEY_RIGHT));
  Pump();
  EXPECT_EQ(d.model[0][2], "xy");
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{3, 0}));

  // Return in the last column goes to the first column of the next row.
  ui_DriveText("z");
  ui_DriveKey(KeyCode(KEY_RETURN));
  Pump();
  EXPECT_EQ(d.model[0][3], "z");
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{0, 1}));
  EXPECT_EQ(d.edit->GetPosPixel(), (Point{10, 10 + d.grid->GetRowAttributes()[1].pos}));

  // Down ends the edit and moves straight down.
  ui_DriveText("q");
  ui_DriveKey(KeyCode(KEY_DOWN));
  Pump();
  EXPECT_EQ(d.model[1][0], "q");
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{0, 2}));
}

TEST_F(UtcGrid, EscapeCancelsTheEdit) {
  EditDialog d("$CX=NUM:*4 $RX=NUM:*3");
  EXPECT_FALSE(d.grid->IsEditing());
  ui_DriveKey(KeyCode(KEY_RETURN));  // starts the edit
  Pump();
  ASSERT_TRUE(d.grid->IsEditing());
  ASSERT_TRUE(d.edit->HasFocus());
  ui_DriveText("weg");
  ui_DriveKey(KeyCode(KEY_ESCAPE));
  Pump();
  EXPECT_EQ(d.log, (std::vector<std::string>{"request", "shown", "cancel"}));
  EXPECT_EQ(d.model[0][0], "alt");
  EXPECT_FALSE(d.grid->IsEditing());
  EXPECT_TRUE(d.grid->HasFocus());
  EXPECT_EQ(d.grid->GetCellText({0, 0}).Std(), "alt");
  ui_DriveKey(KeyCode(KEY_RETURN));
  Pump();
  EXPECT_TRUE(d.grid->IsEditing());
  EXPECT_EQ(d.edit->GetText().Std(), "alt");
  ui_DriveKey(KeyCode(KEY_ESCAPE));
  Pump();
  EXPECT_FALSE(d.grid->IsEditing());
  // Escape with no edit running is not the grid's: it goes on to the dialog.
  ui_DriveKey(KeyCode(KEY_ESCAPE));
  Pump();
  EXPECT_EQ(d.log.size(), 6u);
  EXPECT_FALSE(d.dialog.IsVisible());
}

TEST_F(UtcGrid, EscapeInAnAutoEditGridRestoresTheCell) {
  EditDialog d("$CX=NUM:*4 $RX=NUM:*3,AUTOEDIT");
  ui_DriveText("weg");
  ui_DriveKey(KeyCode(KEY_ESCAPE));
  Pump();
  EXPECT_EQ(d.log, (std::vector<std::string>{"cancel", "request", "shown"}));
  EXPECT_EQ(d.model[0][0], "alt");
  EXPECT_TRUE(d.grid->IsEditing());  // auto edit starts again on the same cell
  EXPECT_EQ(d.edit->GetText().Std(), "alt");
}

TEST_F(UtcGrid, ReadOnlyCellsAreNotEditedAndFullFieldsMoveOn) {
  EditDialog d("$CX=NUM:*4 $RX=NUM:*3,AUTOEDIT $C2=RO");
  d.maxLen = 2;
  ui_DriveKey(KeyCode(KEY_ESCAPE));  // restarts the edit with the new length
  Pump();
  ASSERT_TRUE(d.grid->IsEditing());
  ui_DriveText("ab");  // full: moves on to column 1 (read-only): no edit there
  Pump();
  EXPECT_EQ(d.model[0][0], "ab");
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{1, 0}));
  EXPECT_EQ(d.edit->GetLastCommand(), 117);
  EXPECT_FALSE(d.grid->IsEditing());
  EXPECT_TRUE(d.grid->HasFocus());
}

TEST_F(UtcGrid, NoEditGridNeverStartsAnEdit) {
  EditDialog d("$CX=NUM:*4 $RX=NUM:*3,NOEDIT");
  ui_DriveKey(KeyCode(KEY_RETURN));
  Pump();
  EXPECT_FALSE(d.grid->IsEditing());
  EXPECT_TRUE(d.log.empty());
  EXPECT_FALSE(d.grid->GetAccelerator()->IsItemEnabled(GRID_KEY_EDIT));
}

TEST_F(UtcGrid, AutoComboBoxChoosesFromItsList) {
  GridDialog d("$CX=NUM:*3 $RX=NUM:*3,AUTOEDIT", Size{300, 90});
  auto* combo = new utc_GridAutoComboBox(&d.dialog, 0, d.grid, nullptr);
  d.list.Insert(new utc_CtrlHook(combo, 32, KIND_COMBOBOX));
  combo->Init(&d.list, Link());
  for (const char* text : {"Benzin", "Diesel", "Gas"}) combo->InsertEntry(text);
  combo->HideAll();
  struct Links {
    utc_GridAutoComboBox* combo;
    std::string stored;
    std::int32_t Start(utc_Grid* g) {
      if (!g->IsEditing()) combo->StartEdit(20, 0, "Diesel", nullptr, nullptr);
      else combo->SelectText();
      combo->ShowAll();
      return 0;
    }
    std::int32_t End(utc_Grid* g) {
      stored = combo->GetText().Std();
      g->SetCellText(combo->GetCell(), combo->GetText());
      combo->HideAll();
      return 0;
    }
  } links{combo, {}};
  d.grid->SetStartEditHdl(tl_MakeLink<&Links::Start>(&links));
  d.grid->SetEndEditHdl(tl_MakeLink<&Links::End>(&links));
  d.Init();
  d.dialog.Show();
  Pump();
  ui_DriveFocus(d.grid);
  Pump();
  ASSERT_TRUE(d.grid->IsEditing());
  const Rect cell = d.grid->GetCellRect({0, 0}, true);
  EXPECT_EQ(combo->GetSizePixel().width, cell.right - cell.left - 17);
  ASSERT_NE(combo->GetList(), nullptr);
  EXPECT_EQ(combo->GetList()->GetSelectEntry().Std(), "Diesel");
  combo->SetTextAndSelect("Gas");
  ui_DriveKey(KeyCode(KEY_RETURN));
  Pump();
  EXPECT_EQ(links.stored, "Gas");
  EXPECT_EQ(d.grid->GetCellText({0, 0}).Std(), "Gas");
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{1, 0}));
}

}  // namespace

namespace {

struct DataCounter {
  std::int32_t OnData(utc_Grid* g) {
    ++calls;
    const utc_GridCell c = g->GetPaintCell();
    g->SetCellText(c, String(std::to_string(c.col * 10 + c.row)));
    return answer;
  }
  int calls = 0;
  std::int32_t answer = 1;
};

TEST_F(UtcGrid, PaintAsksOnlyForMissingTexts) {
  GridDialog d("$CX=NUM:*3,GRID $RX=NUM:*4,GRID", Size{120, 80});
  DataCounter data;
  d.grid->SetDataHdl(tl_MakeLink<&DataCounter::OnData>(&data));
  d.Init();
  d.dialog.Show();
  Pump();
  ASSERT_TRUE(d.grid->IsPaintedOnce());
  EXPECT_EQ(data.calls, 12);
  EXPECT_EQ(d.grid->GetCellText({2, 3}).Std(), "23");
  EXPECT_EQ(d.grid->GetPaintCell(), (utc_GridCell{-1, -1}));
  d.grid->Invalidate();
  Pump();
  EXPECT_EQ(data.calls, 12);
  d.grid->InvalidateCell({1, 1});
  Pump();
  EXPECT_EQ(data.calls, 13);
  // A link that says stop is asked once per paint and nothing further.
  data.answer = 0;
  d.grid->ResetCellFlags();
  Pump();
  EXPECT_EQ(data.calls, 14);
}

// Two grids side by side, bound to one vertical bar.
struct ScrollDialog {
  ScrollDialog() {
    dialog.SetSizePixel(Size{400, 300});
    bar = new ScrollBar(&dialog, true);
    bar->SetRange(0, 9);
    list.Insert(new utc_CtrlHook(bar, 20, KIND_SCROLLBAR));
    for (int i = 0; i < 2; ++i) {
      grids[i] = new utc_Grid(&dialog);
      grids[i]->SetPosSizePixel(Point{10 + 150 * i, 10}, Size{100, 60});
      grids[i]->SetHelpText("/* $CONTROL=GRID[$CX=NUM:*2 $RX=NUM:*3 $VS=20] */");
      list.Insert(new utc_CtrlHook(grids[i], static_cast<std::uint16_t>(30 + i), KIND_GRID));
    }
    for (utc_Grid* g : grids) g->Init(&list, 0);
    for (utc_Grid* g : grids) (void)g->ChangeVScrollRange({0, 9});  // the dialog's data rows
    list.Complete(0, nullptr, 1, &dialog);
    for (int r = 0; r < 3; ++r) grids[0]->SetCellText({0, static_cast<std::int16_t>(r)}, String(std::to_string(r)));
    dialog.Show();
    Pump();
  }
  ModelessDialog dialog{nullptr};
  utc_ControlList list;
  ScrollBar* bar = nullptr;
  utc_Grid* grids[2] = {nullptr, nullptr};
};

TEST_F(UtcGrid, CursorKeysScrollAndSharedBarMovesBothGrids) {
  ScrollDialog d;
  EXPECT_EQ(d.bar->GetRangeMax(), 7);  // 9 - 3 + 1
  ui_DriveFocus(d.grids[0]);
  Pump();
  ui_DriveKey(KeyCode(KEY_DOWN));
  ui_DriveKey(KeyCode(KEY_DOWN));
  Pump();
  EXPECT_EQ(d.grids[0]->GetCurrentCell(), (utc_GridCell{0, 2}));
  EXPECT_EQ(d.grids[0]->GetOrigin().row, 0);
  ui_DriveKey(KeyCode(KEY_DOWN));  // beyond the last slot: the view scrolls
  Pump();
  EXPECT_EQ(d.grids[0]->GetCurrentCell(), (utc_GridCell{0, 3}));
  EXPECT_EQ(d.grids[0]->GetCursor(), (utc_GridCell{0, 2}));
  EXPECT_EQ(d.grids[0]->GetOrigin().row, 1);
  EXPECT_EQ(d.grids[1]->GetOrigin().row, 1);  // same bar, same scroll
  EXPECT_EQ(d.bar->GetThumbPos(), 1);
  // The texts moved up with the view: data row 2 is still known.
  EXPECT_EQ(d.grids[0]->GetCellText({0, 2}).Std(), "2");
  ui_DriveKey(KeyCode(KEY_PAGEDOWN));  // + page size (visible rows - 1)
  Pump();
  EXPECT_EQ(d.grids[0]->GetCurrentCell(), (utc_GridCell{0, 5}));
  ui_DriveKey(KeyCode(KEY_END, KEY_MOD1));  // last data row
  Pump();
  EXPECT_EQ(d.grids[0]->GetCurrentCell(), (utc_GridCell{0, 9}));
  EXPECT_EQ(d.grids[0]->GetOrigin().row, 7);
  EXPECT_EQ(d.grids[1]->GetOrigin().row, 7);
  d.grids[1]->SetTopRow(2, false);
  Pump();
  EXPECT_EQ(d.grids[0]->GetOrigin().row, 2);
  EXPECT_EQ(d.grids[1]->GetOrigin().row, 2);
  EXPECT_TRUE(d.grids[0]->HasFocus());
}

}  // namespace

namespace {

TEST_F(UtcGrid, LeftAtTheStartOfTheFirstColumnGoesToThePreviousRow) {
  EditDialog d("$CX=NUM:*4 $RX=NUM:*3,AUTOEDIT");
  ui_DriveKey(KeyCode(KEY_DOWN));
  Pump();
  ASSERT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{0, 1}));
  ASSERT_TRUE(d.grid->IsEditing());
  ui_DriveKey(KeyCode(KEY_HOME));  // the empty text: the grid goes to column 0 and edits again
  Pump();
  EXPECT_EQ(d.edit->GetLastCommand(), 0) << ::testing::PrintToString(d.log);
  ui_DriveKey(KeyCode(KEY_LEFT));
  Pump();
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{3, 0}));
  ui_DriveKey(KeyCode(KEY_UP));  // row -1 is limited to the first row
  Pump();
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{3, 0}));
  EXPECT_TRUE(d.grid->IsEditing());
}

TEST_F(UtcGrid, DockingAndEditButtonByName) {
  GridDialog d("$DOCKBOT=41 $CX=NUM:*2 $RX=NUM:*2 $EBUTTONEDITKNOPF", Size{100, 40});
  auto* top = new utc_Grid(&d.dialog);
  top->SetPosSizePixel(Point{50, 20}, Size{160, 30});
  d.list.Insert(new utc_CtrlHook(top, 41, KIND_GRID));
  auto* button = new PushButton(&d.dialog);
  button->SetHelpText("EDITKNOPFX");  // a longer word: not the button
  d.list.Insert(new utc_CtrlHook(button, 42, KIND_EDITBUTTON));
  auto* right = new PushButton(&d.dialog);
  right->SetHelpText("EditKnopf");
  d.list.Insert(new utc_CtrlHook(right, 43, KIND_EDITBUTTON));
  d.Init();
  EXPECT_EQ(d.grid->GetPosPixel(), (Point{50, 50}));
  EXPECT_EQ(d.grid->GetSizePixel().width, 160 + 1);  // docked width, then the equal columns' width
  EXPECT_FALSE(button->GetClickHdl().IsSet());
  EXPECT_TRUE(right->GetClickHdl().IsSet());
}

}  // namespace

namespace {

struct OwnerDrawProbe {
  std::int32_t OnData(utc_Grid* g) {
    const utc_GridCell c = g->GetPaintCell();
    if (g->IsOwnerDrawCell(c)) ++ownerDrawn;
    else g->SetCellText(c, "t");
    return 1;
  }
  int ownerDrawn = 0;
};

TEST_F(UtcGrid, OwnerDrawColumnIsAskedOnEveryPaint) {
  GridDialog d("$CX=NUM:*3 $RX=NUM:*2 $C2=OWNERDRAW", Size{120, 40});
  OwnerDrawProbe probe;
  d.grid->SetDataHdl(tl_MakeLink<&OwnerDrawProbe::OnData>(&probe));
  d.Init();
  d.dialog.Show();
  Pump();
  EXPECT_EQ(probe.ownerDrawn, 2);
  d.grid->Invalidate();
  Pump();
  EXPECT_EQ(probe.ownerDrawn, 4);
  EXPECT_FALSE(d.grid->IsOwnerDrawCell({1, 0}));  // only while painting
}

TEST_F(UtcGrid, DoubleClickStartsAnEditOnTheClickedCell) {
  EditDialog d("$CX=NUM:*4 $RX=NUM:*3");
  const Point inCell{d.grid->GetColAttributes()[2].pos + 3, d.grid->GetRowAttributes()[1].pos + 3};
  ui_DriveClick(d.grid, &inCell, 2);
  Pump();
  EXPECT_EQ(d.grid->GetCurrentCell(), (utc_GridCell{2, 1}));
  EXPECT_TRUE(d.grid->IsEditing());
  EXPECT_EQ(d.log, (std::vector<std::string>{"request", "shown"}));
}

}  // namespace
