// The program's editable grid: a fixed matrix of cell slots with per-row and
// per-column attributes, a cursor, an optional selection of whole rows or
// columns and an edit window that the dialog floats over the cursor cell.
//
// Configuration comes from the "GRID" definition block of the help text
// (read by Init). Cell texts are asked from the dialog lazily through the
// data link while painting. The grid never edits a text itself: the edit
// cycle runs as posted calls (delayed actions) and talks to the dialog
// through the start-edit and end-edit links:
//   action 3 (start request) -> start-edit link -> dialog calls StartEdit
//   action 1 (show window)   -> start-edit link again, IsEditing() == 1
//   EndEdit -> action 2      -> end-edit link, then with auto edit action 3
// Data cells are the dialog's numbers (what the scroll bars range over);
// slot cells are 0-based among the slots: slot = data - origin.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tools/tl_link.h"
#include "platform/ui/ui_window.h"

class Accelerator;
class PushButton;
class ScrollBar;
class utc_ControlList;

struct utc_GridAttr {
  std::uint8_t allign = 0;     // 0 left (top), 1 right (bottom), 2 centre
  std::uint8_t readOnly = 0;   // 1 read-only
  std::uint8_t ownerDraw = 0;  // 1 drawn by the data link
  std::uint8_t lines = 0;      // 0 none, 1 grid lines, 2 frame around each cell
  std::int16_t pos = 0;        // pixel offset from the grid's inner origin
  std::int16_t size = 0;       // height of the row (width of the column)
};

struct utc_GridCell {
  std::int16_t col = 0;
  std::int16_t row = 0;
  bool operator==(const utc_GridCell&) const = default;
};

struct utc_GridRange {
  std::int16_t min = -1;
  std::int16_t max = -1;
  bool operator==(const utc_GridRange&) const = default;
};

// Selection modes.
constexpr std::uint16_t GRID_SEL_SINGLE = 1;
constexpr std::uint16_t GRID_SEL_MULTIPLE = 2;
constexpr std::uint16_t GRID_SEL_LINES = 4;
constexpr std::uint16_t GRID_SEL_COLUMNS = 8;
// Selection state bits (with GRID_SEL_LINES / GRID_SEL_COLUMNS for the axis).
constexpr std::uint16_t GRID_STATE_ENTRIES = 1;
constexpr std::uint16_t GRID_STATE_RANGE = 2;

// Delayed actions of the edit cycle.
constexpr std::uint16_t GRID_ACT_SHOW = 1;
constexpr std::uint16_t GRID_ACT_END = 2;
constexpr std::uint16_t GRID_ACT_START = 3;
constexpr std::uint16_t GRID_ACT_CURSOR = 4;

// Items of the grid's accelerator (resource 19802).
constexpr std::uint16_t GRID_KEY_EDIT = 100;
constexpr std::uint16_t GRID_KEY_CANCEL = 128;

class utc_Grid : public Control {
 public:
  utc_Grid(Window* parent, const ResId& id);
  // A grid built in code; its help text carries the definition block.
  explicit utc_Grid(Window* parent);
  ~utc_Grid() override;

  void Init(utc_ControlList* controlList, std::uint16_t editButtonId);

  Link SetDataHdl(const Link& link);
  Link SetStartEditHdl(const Link& link);
  Link SetEndEditHdl(const Link& link);
  Link SetSelectHdl(const Link& link);
  Link SetClickHdl(const Link& link);
  Link SetDoubleClickHdl(const Link& link);
  Link SetMouseMoveHdl(const Link& link);

  std::uint8_t SetColumRW(std::int16_t column, std::uint8_t value);
  std::uint8_t SetRowRW(std::int16_t row, std::uint8_t value);
  std::uint8_t SetColAllign(std::int16_t column, std::uint8_t value);
  utc_GridRange ChangeHScrollRange(utc_GridRange range);
  utc_GridRange ChangeVScrollRange(utc_GridRange range);
  // Takes the array (count elements) and rebuilds the cell store empty.
  std::uint16_t SetRowAttributes(std::unique_ptr<utc_GridAttr[]> attributes, std::int16_t rows);
  std::int16_t AdjustRowsToHeight();
  const utc_GridAttr* GetColAttributes() const { return m_colAttr.get(); }
  const utc_GridAttr* GetRowAttributes() const { return m_rowAttr.get(); }
  std::int16_t GetColCount() const { return m_cols; }
  std::int16_t GetRowCount() const { return m_rows; }
  std::int16_t GetVisibleRows() const { return m_visRows; }
  std::int16_t GetVisibleCols() const { return m_visCols; }
  std::uint16_t GetSelectionModes() const { return m_selModes; }
  std::int16_t GetHeaderControl(std::uint16_t index) const;
  bool IsAutoEdit() const { return m_autoEdit; }
  bool IsNoEdit() const { return m_noEdit; }
  utc_GridCell GetOrigin() const { return {m_originCol, m_originRow}; }
  Accelerator* GetAccelerator() const { return m_accel.get(); }

  // Cells (data coordinates).
  void SetCellText(utc_GridCell cell, const String& text);
  String GetCellText(utc_GridCell cell);
  void InvalidateCell(utc_GridCell cell);
  void ResetCellFlags();
  Rect GetCellRect(utc_GridCell cell, bool inParent) const;
  Rect GetCellRangeRect(utc_GridCell from, utc_GridCell to) const;
  utc_GridCell GetPaintCell() const;
  bool IsOwnerDrawCell(utc_GridCell cell) const;
  void DrawCursorMark(utc_GridCell slot, bool erase);

  // Interaction and edit cycle.
  void StartEdit(Window* editWindow);
  void EndEdit();
  void CancelEdit();
  bool IsEditing() const { return m_editing; }
  bool IsEditCancelled() const { return m_editCancelled; }
  void SetReadOnlyDisabled(bool flag) { m_roDisabled = flag; }
  void DisableStartEditKey();
  void DisableSelectKey();
  void ResetPaintedOnce() { m_paintedOnce = false; }
  bool IsPaintedOnce() const { return m_paintedOnce; }
  utc_GridCell GetCurrentCell() const;
  void SetCurrentCell(utc_GridCell cell, bool grabFocus);
  void SetTopRow(std::int16_t row, bool grabFocus);
  void SetCursor(utc_GridCell slot);
  utc_GridCell GetCursor() const { return m_cursor; }
  virtual std::int32_t HandleAccelerator(Accelerator* accel);
  std::int32_t DelayedAction(void* code);
  std::int32_t EditButtonClick(void* button);
  std::int32_t ScrollHdl(ScrollBar* bar);

  // Selection (data numbers).
  void SelectEntry(std::int16_t number, bool select, std::uint16_t axis);
  bool IsEntrySelected(std::int16_t number);
  void ClearSelection();
  std::uint16_t GetSelectedCount() const;
  std::int16_t GetSelectedEntry(std::uint16_t n) const;
  std::uint16_t GetSelectionState() const { return m_selState; }
  std::int32_t HandleSelectionClick(utc_GridCell slot, const MouseEvent& event);

  void Paint(const Rect& rect) override;
  void MouseButtonDown(const MouseEvent& event) override;
  void MouseButtonUp(const MouseEvent& event) override;
  void MouseDoubleClick(const MouseEvent& event) override;
  void MouseMove(const MouseEvent& event) override;

 private:
  void Construct();
  bool GetSingleRowColAttributes(const String& d, std::int16_t index, bool columns);
  void DoDocking(const char* keyword, const String& d);
  ScrollBar* BindScrollBar(const String& d, bool horizontal);
  void ChainScrollHdl(const Link& handler, bool horizontal);
  bool AllocCells();
  void ShowError(std::uint16_t item);
  void Trace(const char* text) const;
  void RecalcVisible();
  void PostAction(std::uint16_t code);
  void PostStartIfAuto();
  std::int32_t GetFocusHdl(void* arg);
  std::int32_t LoseFocusHdl(void* arg);
  void ScrollAxis(ScrollBar* bar, bool horizontal);
  void MoveToData(std::int16_t target, bool horizontal, std::int16_t* slot);
  utc_GridRange Bounds(bool horizontal) const;
  bool IsInList(std::uint16_t number);
  void SortSelection();
  bool IsSelectedOnAxis(std::int16_t number);
  void Repaint() { Invalidate(); }
  bool CellOwnerDraw(std::int16_t slotCol, std::int16_t slotRow) const;
  bool CellReadOnly(std::int16_t slotCol, std::int16_t slotRow) const;

  std::int16_t m_rows = 0;
  std::int16_t m_cols = 0;
  std::int16_t m_visRows = 0;
  std::int16_t m_visCols = 0;
  std::vector<String> m_texts;
  std::vector<std::uint8_t> m_flags;
  std::vector<std::int16_t> m_headerControls;
  std::unique_ptr<utc_GridAttr[]> m_rowAttr;
  std::unique_ptr<utc_GridAttr[]> m_colAttr;
  bool m_rowsEqual = false;
  bool m_colsEqual = false;
  std::int16_t m_originRow = 0;
  std::int16_t m_originCol = 0;
  utc_GridCell m_cursor;
  utc_GridCell m_paintCell;
  bool m_painting = false;
  bool m_paintedOnce = false;
  bool m_buttonDown = false;
  bool m_autoStartAllowed = true;
  bool m_roDisabled = true;
  utc_ControlList* m_controlList = nullptr;
  ScrollBar* m_hBar = nullptr;
  ScrollBar* m_vBar = nullptr;
  Link m_hChain;
  Link m_vChain;
  utc_GridRange m_hRange;
  utc_GridRange m_vRange;
  bool m_hFirstInRing = true;
  bool m_vFirstInRing = true;
  bool m_scrolling = false;
  std::uint8_t m_repaintOnScroll = 0;
  PushButton* m_editButton = nullptr;
  Window* m_editWindow = nullptr;
  bool m_editCancelled = false;
  bool m_autoEdit = false;
  bool m_noEdit = false;
  bool m_editing = false;
  bool m_restartEdit = false;
  bool m_refocus = false;
  bool m_startPending = false;
  bool m_endingEdit = false;
  std::uint16_t m_selModes = 0;
  bool m_hasSelList = false;
  std::vector<std::uint32_t> m_selList;  // data number + 65536
  bool m_selSorted = false;
  std::uint16_t m_selState = 0;
  std::unique_ptr<Accelerator> m_accel;
  Link m_dataHdl;
  Link m_startEditHdl;
  Link m_endEditHdl;
  Link m_prevGetFocusHdl;
  Link m_prevLoseFocusHdl;
  Link m_selectHdl;
  Link m_clickHdl;
  Link m_doubleClickHdl;
  Link m_mouseMoveHdl;
};

// The scroll handler that a grid puts on its scroll bars (chained rings).
std::int32_t utc_GridScrollStub(void* grid, void* bar);
