// The grid's cells and painting, focus, mouse, keyboard commands, scrolling,
// the posted edit cycle and the selection of whole rows or columns.
//
// Drawing happens only inside Paint (the windowing layer paints on request),
// so the cursor mark is drawn by Paint and moving or erasing it asks for a
// repaint; the same holds for scrolling, which repaints instead of moving
// pixels.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/ut_async.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_scrollbar.h"
#include "toolkit/utc_grd.h"
#include "toolkit/utc_list.h"

namespace {

constexpr std::uint32_t SEL_OFFSET = 65536;
constexpr Color COL_DISABLED{128, 128, 128};

bool Lower16(std::uint32_t a, std::uint32_t b) { return (a & 0xFFFF) < (b & 0xFFFF); }

}  // namespace

// ---- cells ---------------------------------------------------------------

void utc_Grid::RecalcVisible() {
  if (m_vBar) m_visRows = std::min<std::int16_t>(m_rows, static_cast<std::int16_t>(m_vRange.max - m_vRange.min + 1));
  if (m_hBar) m_visCols = std::min<std::int16_t>(m_cols, static_cast<std::int16_t>(m_hRange.max - m_hRange.min + 1));
}

bool utc_Grid::CellOwnerDraw(std::int16_t c, std::int16_t r) const {
  return m_colAttr[c].ownerDraw || m_rowAttr[r].ownerDraw;
}

bool utc_Grid::CellReadOnly(std::int16_t c, std::int16_t r) const {
  return m_colAttr[c].readOnly || m_rowAttr[r].readOnly;
}

void utc_Grid::SetCellText(utc_GridCell cell, const String& text) {
  RecalcVisible();
  const int c = cell.col - m_originCol;
  const int r = cell.row - m_originRow;
  if (c < 0 || r < 0 || c >= m_visCols || r >= m_visRows) return;
  const std::size_t i = static_cast<std::size_t>(r) * m_cols + c;
  m_texts[i] = text;
  m_flags[i] = 1;
  if (!m_painting) Repaint();
}

String utc_Grid::GetCellText(utc_GridCell cell) {
  RecalcVisible();
  const int c = cell.col - m_originCol;
  const int r = cell.row - m_originRow;
  if (c < 0 || r < 0 || c >= m_visCols || r >= m_visRows) return String();
  return m_texts[static_cast<std::size_t>(r) * m_cols + c];
}

void utc_Grid::InvalidateCell(utc_GridCell cell) {
  const int c = cell.col - m_originCol;
  const int r = cell.row - m_originRow;
  if (c < 0 || r < 0 || c >= m_cols || r >= m_rows) return;
  m_flags[static_cast<std::size_t>(r) * m_cols + c] = 0;
  Repaint();
}

void utc_Grid::ResetCellFlags() {
  std::fill(m_flags.begin(), m_flags.end(), 0);
  Repaint();
  ClearSelection();
}

Rect utc_Grid::GetCellRect(utc_GridCell cell, bool inParent) const {
  const int c = cell.col - m_originCol;
  const int r = cell.row - m_originRow;
  if (c < 0 || r < 0 || c >= m_cols || r >= m_rows) return Rect();
  Rect rect(m_colAttr[c].pos, m_rowAttr[r].pos, m_colAttr[c].pos + m_colAttr[c].size,
            m_rowAttr[r].pos + m_rowAttr[r].size);
  if (inParent) {
    const Point p = GetPosPixel();
    rect = Rect(rect.left + p.x, rect.top + p.y, rect.right + p.x, rect.bottom + p.y);
  }
  return rect;
}

Rect utc_Grid::GetCellRangeRect(utc_GridCell from, utc_GridCell to) const {
  if (m_cols < 1 || m_rows < 1) return Rect();
  auto limit = [](int v, int count) { return std::clamp(v, 0, count - 1); };
  const int c1 = limit(from.col, m_cols), r1 = limit(from.row, m_rows);
  const int c2 = limit(to.col, m_cols), r2 = limit(to.row, m_rows);
  const int left = std::min(m_colAttr[c1].pos, m_colAttr[c2].pos) - 1;
  const int top = std::min(m_rowAttr[r1].pos, m_rowAttr[r2].pos) - 1;
  const int right = std::max(m_colAttr[c1].pos + m_colAttr[c1].size, m_colAttr[c2].pos + m_colAttr[c2].size) + 1;
  const int bottom = std::max(m_rowAttr[r1].pos + m_rowAttr[r1].size, m_rowAttr[r2].pos + m_rowAttr[r2].size) + 1;
  return Rect(left, top, right, bottom);
}

utc_GridCell utc_Grid::GetPaintCell() const {
  if (!m_painting) return {-1, -1};
  return {static_cast<std::int16_t>(m_paintCell.col + m_originCol),
          static_cast<std::int16_t>(m_paintCell.row + m_originRow)};
}

bool utc_Grid::IsOwnerDrawCell(utc_GridCell cell) const {
  if (!m_painting) return false;
  const int c = cell.col - m_originCol;
  const int r = cell.row - m_originRow;
  if (c < 0 || r < 0 || c >= m_cols || r >= m_rows) return false;
  return CellOwnerDraw(static_cast<std::int16_t>(c), static_cast<std::int16_t>(r));
}

void utc_Grid::DrawCursorMark(utc_GridCell slot, bool erase) {
  if (m_visCols < 1 || m_visRows < 1) return;
  if (slot.col < 0 || slot.row < 0 || slot.col >= m_visCols || slot.row >= m_visRows) return;
  if (erase || !m_painting) {
    Repaint();
    return;
  }
  const Rect cell = GetCellRect({static_cast<std::int16_t>(slot.col + m_originCol),
                                 static_cast<std::int16_t>(slot.row + m_originRow)},
                                false);
  const Rect mark(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1);
  Push();
  Invert(Rect(mark.left, mark.top, mark.right, mark.top));
  Invert(Rect(mark.left, mark.bottom, mark.right, mark.bottom));
  Invert(Rect(mark.left, mark.top + 1, mark.left, mark.bottom - 1));
  Invert(Rect(mark.right, mark.top + 1, mark.right, mark.bottom - 1));
  Pop();
}

// ---- painting ------------------------------------------------------------

void utc_Grid::Paint(const Rect& rect) {
  if (m_vBar || m_hBar) RecalcVisible();
  if (m_visCols < 1 || m_visRows < 1 || !m_colAttr || !m_rowAttr) return;
  m_painting = true;
  SetFont(GetFont());
  SortSelection();
  bool stop = false;
  const int y0 = m_rowAttr[0].pos;
  const int y1 = m_rowAttr[m_rows - 1].pos + m_rowAttr[m_rows - 1].size;
  const int x1 = m_colAttr[m_cols - 1].pos + m_colAttr[m_cols - 1].size;
  for (std::int16_t x = 0; x < m_visCols; ++x) {
    m_paintCell.col = x;
    const utc_GridAttr& ca = m_colAttr[x];
    for (std::int16_t y = 0; y < m_visRows; ++y) {
      m_paintCell.row = y;
      const utc_GridAttr& ra = m_rowAttr[y];
      const Rect e(ca.pos, ra.pos, ca.pos + ca.size, ra.pos + ra.size);
      if (ca.lines == 2 || ra.lines == 2) {
        SetClipRegion();
        SetFillInBrush(Brush{COL_WHITE, BrushStyle::Null});
        DrawRect(e);
      }
      const std::size_t i = static_cast<std::size_t>(y) * m_cols + x;
      if (stop || !e.IsOver(rect)) continue;
      const bool ownerDraw = CellOwnerDraw(x, y);
      if (!m_flags[i] || ownerDraw) {
        m_texts[i] = String();
        if (ownerDraw) SetClipRegion(e);
        if (m_dataHdl.Call(this) == 0) stop = true;
        SetClipRegion();
      }
      if (stop || ownerDraw) continue;
      const String& text = m_texts[i];
      const int tw = GetTextWidth(text);
      const int th = GetTextHeight();
      int px = ca.pos + 1;
      if (ca.allign == 1) px = ca.pos + ca.size - tw;
      else if (ca.allign == 2) px = ca.pos + (ca.size - tw) / 2;
      int py = ra.pos + 1;
      if (ra.allign == 1) py = ra.pos + ra.size - th;
      else if (ra.allign == 2) py = ra.pos + (ra.size - th) / 2;
      SetClipRegion(e);
      Push();
      if (m_roDisabled && CellReadOnly(x, y)) SetTextColor(COL_DISABLED);
      DrawText(Point{px, py}, text);
      Pop();
      SetClipRegion();
    }
    const int xr = ca.pos + ca.size;
    if (ca.lines == 1) {
      SetClipRegion();
      DrawLine(Point{xr, y0}, Point{xr, y1});
    }
    if ((m_selState & GRID_SEL_COLUMNS) && m_hasSelList && IsSelectedOnAxis(static_cast<std::int16_t>(x + m_originCol))) {
      SetClipRegion();
      Invert(Rect(xr - ca.size, y0, xr, y1));
    }
  }
  SetClipRegion();
  if (m_colAttr[0].lines == 1) DrawLine(Point{m_colAttr[0].pos, y0}, Point{m_colAttr[0].pos, y1});
  if (m_rowAttr[0].lines == 1) DrawLine(Point{m_colAttr[0].pos, y0}, Point{x1, y0});
  for (std::int16_t y = 0; y < m_visRows; ++y) {
    const utc_GridAttr& ra = m_rowAttr[y];
    const int yb = ra.pos + ra.size;
    if (ra.lines == 1) DrawLine(Point{m_colAttr[0].pos, yb}, Point{x1, yb});
    if ((m_selState & GRID_SEL_LINES) && m_hasSelList && IsSelectedOnAxis(static_cast<std::int16_t>(y + m_originRow)))
      Invert(Rect(m_colAttr[0].pos, yb - ra.size, x1, yb));
  }
  if (HasFocus()) DrawCursorMark(m_cursor, false);
  if (m_editButton) m_editButton->Invalidate();
  m_paintCell = {0, 0};
  m_painting = false;
  m_paintedOnce = true;
  if (!m_editing && m_autoEdit && !m_startPending && !m_noEdit && m_autoStartAllowed) {
    m_startPending = true;
    PostAction(GRID_ACT_START);
  }
}

// ---- focus and mouse -----------------------------------------------------

void utc_Grid::PostAction(std::uint16_t code) {
  (void)ut_PostAsyncCall(tl_MakeLink<&utc_Grid::DelayedAction>(this),
                         reinterpret_cast<void*>(static_cast<std::uintptr_t>(code)));
}

void utc_Grid::PostStartIfAuto() {
  if (!m_editing && m_autoEdit && !m_startPending && !m_noEdit) {
    m_startPending = true;
    PostAction(GRID_ACT_START);
  }
}

std::int32_t utc_Grid::GetFocusHdl(void* arg) {
  RecalcVisible();
  Application* app = ui_GetApplication();
  if (app) app->RemoveAccel(m_accel.get());
  if (m_visCols < 1 || m_visRows < 1) return 0;
  if (app) app->InsertAccel(m_accel.get());
  DrawCursorMark(m_cursor, false);
  m_prevGetFocusHdl.Call(arg);
  if (m_editButton) m_editButton->Invalidate();
  // The end-edit link usually hides the focused edit window, which moves the
  // focus here at once: the ending edit's own rules decide the restart.
  if (m_endingEdit) return 0;
  m_restartEdit = true;
  if (m_editing) {
    EndEdit();
    return 0;
  }
  PostStartIfAuto();
  return 0;
}

std::int32_t utc_Grid::LoseFocusHdl(void* arg) {
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_accel.get());
  DrawCursorMark(m_cursor, true);
  m_prevLoseFocusHdl.Call(arg);
  if (m_editButton) m_editButton->Invalidate();
  return 0;
}

void utc_Grid::MouseButtonDown(const MouseEvent& event) {
  m_buttonDown = false;
  RecalcVisible();
  if (m_visCols < 1 || m_visRows < 1) return;
  auto extent = [this](bool cols) {
    const std::int16_t slots = cols ? m_cols : m_rows;
    const std::int16_t vis = cols ? m_visCols : m_visRows;
    const bool equal = cols ? m_colsEqual : m_rowsEqual;
    const utc_GridAttr* a = cols ? m_colAttr.get() : m_rowAttr.get();
    const int outer = cols ? GetSizePixel().width : GetSizePixel().height;
    if (!equal) return outer;
    return slots == 1 ? vis * a[0].size : vis * (a[1].pos - a[0].pos);
  };
  const Point p = event.GetPosPixel();
  if (p.x < 0 || p.y < 0 || p.x > extent(true) || p.y > extent(false)) return;
  m_buttonDown = true;
  auto slotOf = [this](int v, bool cols) -> std::int16_t {
    const std::int16_t vis = cols ? m_visCols : m_visRows;
    const utc_GridAttr* a = cols ? m_colAttr.get() : m_rowAttr.get();
    int i = 0;
    if (vis == 1) {
      i = 0;
    } else if ((cols ? m_colsEqual : m_rowsEqual) && a[1].pos - a[0].pos > 0) {
      i = v / (a[1].pos - a[0].pos);
    } else {
      int k = 1;
      while (k < vis && v >= a[k].pos) ++k;
      i = k - 1;
    }
    return static_cast<std::int16_t>(std::min(i, vis - 1));
  };
  const utc_GridCell cell{slotOf(p.x, true), slotOf(p.y, false)};
  (void)HandleSelectionClick(cell, event);
  if (m_editing) {
    m_restartEdit = true;
    m_refocus = true;
    m_cursor = cell;
    EndEdit();
  } else if (HasFocus()) {
    SetCursor(cell);
  } else {
    m_cursor = cell;
    GrabFocus();
  }
  m_clickHdl.Call(this);
}

void utc_Grid::MouseButtonUp(const MouseEvent& event) { Control::MouseButtonUp(event); }

// The layer reports the second press of a double click here (click count 2).
void utc_Grid::MouseDoubleClick(const MouseEvent& event) {
  if (m_visCols < 1 || m_visRows < 1 || (m_editing && !m_editWindow) || event.GetClicks() == 0 ||
      event.GetClicks() % 2 != 0 || !m_buttonDown)
    return;
  m_doubleClickHdl.Call(this);
  if (!m_noEdit) {
    m_startPending = true;
    PostAction(GRID_ACT_START);
  }
}

void utc_Grid::MouseMove(const MouseEvent& event) {
  if (m_mouseMoveHdl.IsSet()) m_mouseMoveHdl.Call(const_cast<MouseEvent*>(&event));
  Control::MouseMove(event);
}

// ---- keyboard commands and cursor ----------------------------------------

utc_GridRange utc_Grid::Bounds(bool horizontal) const {
  if (horizontal && m_hBar) return m_hRange;
  if (!horizontal && m_vBar) return m_vRange;
  return {0, static_cast<std::int16_t>((horizontal ? m_visCols : m_visRows) - 1)};
}

utc_GridCell utc_Grid::GetCurrentCell() const {
  return {static_cast<std::int16_t>(m_cursor.col + m_originCol), static_cast<std::int16_t>(m_cursor.row + m_originRow)};
}

void utc_Grid::SetCursor(utc_GridCell slot) {
  if (HasFocus()) DrawCursorMark(m_cursor, true);
  m_cursor = slot;
  if (HasFocus()) DrawCursorMark(m_cursor, false);
}

// Scrolls the axis so that the data number target comes into view, or moves
// the slot cursor on that axis when it is in view already.
void utc_Grid::MoveToData(std::int16_t target, bool horizontal, std::int16_t* slot) {
  ScrollBar* bar = horizontal ? m_hBar : m_vBar;
  const std::int16_t origin = horizontal ? m_originCol : m_originRow;
  const std::int16_t vis = horizontal ? m_visCols : m_visRows;
  if (!bar || (target >= origin && target <= origin + vis - 1)) {
    *slot = static_cast<std::int16_t>(std::clamp(target - origin, 0, std::max(0, vis - 1)));
    return;
  }
  const int newOrigin = target < origin ? target : target - vis + 1;
  bar->SetThumbPos(newOrigin);
  (void)ScrollHdl(bar);
}

std::int32_t utc_Grid::HandleAccelerator(Accelerator* accel) {
  const utc_GridCell o = GetCurrentCell();
  utc_GridCell t = o;
  utc_GridCell c = m_cursor;
  RecalcVisible();
  if (m_visCols < 1 || m_visRows < 1 || !accel) return 0;
  if (m_editing && !m_editWindow) return 1;
  m_restartEdit = true;
  m_refocus = true;
  const std::uint16_t item = accel->GetCurItemId();
  const utc_GridRange h = Bounds(true);
  const utc_GridRange v = Bounds(false);
  const std::int16_t hPage = static_cast<std::int16_t>(m_visCols - 1);
  const std::int16_t vPage = static_cast<std::int16_t>(m_visRows - 1);
  auto click = [this](std::int16_t col, std::int16_t row, std::uint16_t button, std::uint16_t mod) {
    (void)HandleSelectionClick({col, row}, MouseEvent(Point{}, 1, button, mod));
  };
  switch (item) {
    case 100:
      if (m_editing || m_startPending || m_noEdit) return 1;
      m_startPending = true;
      PostAction(GRID_ACT_START);
      return 1;
    case 101: ClearSelection(); t.col = h.min; c.col = 0; break;
    case 102: ClearSelection(); t.col = h.max; c.col = static_cast<std::int16_t>(m_visCols - 1); break;
    case 103: ClearSelection(); t.row = v.max; c.row = static_cast<std::int16_t>(m_visRows - 1); break;
    case 104: ClearSelection(); t.row = v.min; c.row = 0; break;
    case 105:
      ClearSelection();
      t = {h.max, v.max};
      c = {static_cast<std::int16_t>(m_visCols - 1), static_cast<std::int16_t>(m_visRows - 1)};
      break;
    case 106: ClearSelection(); t = {h.min, v.min}; c = {0, 0}; break;
    case 107: ClearSelection(); t.row = m_vBar ? static_cast<std::int16_t>(t.row + vPage) : v.max; break;
    case 108: ClearSelection(); t.col = m_hBar ? static_cast<std::int16_t>(t.col - hPage) : 0; break;
    case 109: ClearSelection(); t.col = m_hBar ? static_cast<std::int16_t>(t.col + hPage) : h.max; break;
    case 110: ClearSelection(); t.row = m_vBar ? static_cast<std::int16_t>(t.row - vPage) : 0; break;
    case 111: ClearSelection(); --t.col; break;
    case 112: click(static_cast<std::int16_t>(c.col - 1), c.row, MOUSE_RIGHT, KEY_SHIFT); --t.col; break;
    case 113: ClearSelection(); ++t.row; break;
    case 114: click(c.col, static_cast<std::int16_t>(c.row + 1), MOUSE_LEFT, KEY_SHIFT); ++t.row; break;
    case 115: ClearSelection(); --t.row; break;
    case 116: click(c.col, static_cast<std::int16_t>(c.row - 1), MOUSE_LEFT, KEY_SHIFT); --t.row; break;
    case 117: ClearSelection(); ++t.col; break;
    case 118: click(static_cast<std::int16_t>(c.col + 1), c.row, MOUSE_RIGHT, KEY_SHIFT); ++t.col; break;
    case 119: click(c.col, c.row, MOUSE_LEFT, 0); break;
    case 120: click(c.col, c.row, MOUSE_LEFT, KEY_MOD1); break;
    case 121: click(c.col, c.row, MOUSE_LEFT, KEY_SHIFT); break;
    case GRID_KEY_CANCEL:
      ClearSelection();
      m_editCancelled = true;
      m_restartEdit = false;
      if (!m_editing) return 0;
      m_refocus = true;
      CancelEdit();
      return 1;
    default: return 0;
  }
  if (m_editing) EndEdit();
  else if (m_autoEdit && !m_noEdit) {
    m_startPending = true;
    PostAction(GRID_ACT_START);
  }
  t.col = std::clamp(t.col, h.min, std::max(h.min, h.max));
  t.row = std::clamp(t.row, v.min, std::max(v.min, v.max));
  if (t.col != o.col) MoveToData(t.col, true, &c.col);
  if (t.row != o.row) MoveToData(t.row, false, &c.row);
  if (!(t == o) || !(c == m_cursor)) {
    SetCursor(c);
    return 1;
  }
  return 0;
}

void utc_Grid::SetCurrentCell(utc_GridCell cell, bool grabFocus) {
  RecalcVisible();
  const utc_GridRange h = Bounds(true);
  const utc_GridRange v = Bounds(false);
  cell.col = std::clamp(cell.col, h.min, std::max(h.min, h.max));
  cell.row = std::clamp(cell.row, v.min, std::max(v.min, v.max));
  if (!(cell == GetCurrentCell())) {
    if (m_hBar && (cell.col < m_originCol || cell.col > m_originCol + m_cols - 1)) {
      m_hBar->SetThumbPos(cell.col < m_originCol ? cell.col : cell.col - m_cols + 1);
      (void)ScrollHdl(m_hBar);
    }
    if (m_vBar && (cell.row < m_originRow || cell.row > m_originRow + m_rows - 1)) {
      m_vBar->SetThumbPos(cell.row < m_originRow ? cell.row : cell.row - m_rows + 1);
      (void)ScrollHdl(m_vBar);
    }
    SetCursor({static_cast<std::int16_t>(cell.col - m_originCol), static_cast<std::int16_t>(cell.row - m_originRow)});
  }
  if (grabFocus && !HasFocus()) {
    GrabFocus();
    return;
  }
  PostStartIfAuto();
}

void utc_Grid::SetTopRow(std::int16_t row, bool grabFocus) {
  if (!m_vBar) return;
  RecalcVisible();
  row = std::clamp(row, m_vRange.min, std::max(m_vRange.min, m_vRange.max));
  if (row != m_originRow) {
    m_cursor.row = std::clamp<std::int16_t>(m_cursor.row, 0, std::max<std::int16_t>(0, m_visRows - 1));
    m_vBar->SetThumbPos(row);
    (void)ScrollHdl(m_vBar);
  }
  if (grabFocus && !HasFocus()) {
    GrabFocus();
    return;
  }
  PostStartIfAuto();
}

void utc_Grid::DisableStartEditKey() { m_accel->EnableItem(GRID_KEY_EDIT, false); }
void utc_Grid::DisableSelectKey() { m_accel->EnableItem(119, false); }

// ---- scrolling -----------------------------------------------------------

void utc_Grid::ScrollAxis(ScrollBar* bar, bool horizontal) {
  const std::int16_t count = horizontal ? m_cols : m_rows;
  const utc_GridRange range = horizontal ? m_hRange : m_vRange;
  std::int16_t& origin = horizontal ? m_originCol : m_originRow;
  const int p = bar->GetThumbPos();
  const int n = std::max<int>(range.min, std::min<int>(p, range.max - count + 1));
  bar->SetThumbPos(n);
  auto textAt = [this, horizontal](int slot, int other) -> std::size_t {
    return horizontal ? static_cast<std::size_t>(other) * m_cols + slot : static_cast<std::size_t>(slot) * m_cols + other;
  };
  const int others = horizontal ? m_rows : m_cols;
  auto clearFlags = [&](int from, int to) {
    for (int j = from; j < to; ++j)
      for (int k = 0; k < others; ++k) m_flags[textAt(j, k)] = 0;
  };
  const int dist = origin - n;
  if (dist > 0 && dist < count) {
    for (int j = count - 1; j >= dist; --j)
      for (int k = 0; k < others; ++k) m_texts[textAt(j, k)] = m_texts[textAt(j - dist, k)];
    clearFlags(0, std::min(dist, static_cast<int>(count)));
  } else if (dist < 0 && -dist < count) {
    for (int j = 0; j < count + dist; ++j)
      for (int k = 0; k < others; ++k) m_texts[textAt(j, k)] = m_texts[textAt(j - dist, k)];
    clearFlags(std::max(0, count + dist), count);
  } else if (dist != 0) {
    clearFlags(0, count);
  }
  origin = static_cast<std::int16_t>(n);
  Repaint();
}

std::int32_t utc_Grid::ScrollHdl(ScrollBar* bar) {
  if (!bar) {
    m_scrolling = false;
    return 0;
  }
  if (m_scrolling) return 0;
  m_scrolling = true;
  RecalcVisible();
  const bool horizontal = bar == m_hBar;
  const Link& chain = horizontal ? m_hChain : m_vChain;
  chain.Call(bar);
  if (m_visCols < 1 || m_visRows < 1 || (bar != m_hBar && bar != m_vBar)) {
    m_scrolling = false;
    return 0;
  }
  if (HasFocus()) DrawCursorMark(m_cursor, true);
  if (m_repaintOnScroll) ResetCellFlags();
  ScrollAxis(bar, horizontal);
  // Does any grid of the ring have the focus?
  bool ringHasFocus = HasFocus();
  for (Link l = chain; !ringHasFocus && l.GetFunction() == &utc_GridScrollStub && l.GetInstance() != this;) {
    auto* other = static_cast<utc_Grid*>(l.GetInstance());
    ringHasFocus = other->HasFocus();
    l = horizontal ? other->m_hChain : other->m_vChain;
  }
  if (!ringHasFocus) {
    if (m_editing) {
      m_restartEdit = true;
      m_refocus = true;
      EndEdit();
    } else {
      GrabFocus();
    }
  }
  m_scrolling = false;
  PostAction(GRID_ACT_CURSOR);
  return 0;
}

// ---- edit cycle ----------------------------------------------------------

void utc_Grid::StartEdit(Window* editWindow) {
  if (m_editing || m_noEdit) return;
  m_editing = true;
  m_editCancelled = false;
  m_editWindow = editWindow;
  PostAction(GRID_ACT_SHOW);
}

void utc_Grid::EndEdit() {
  m_startPending = false;
  if (m_editing) PostAction(GRID_ACT_END);
}

void utc_Grid::CancelEdit() {
  m_editCancelled = true;
  m_restartEdit = false;
  EndEdit();
}

std::int32_t utc_Grid::DelayedAction(void* arg) {
  const auto code = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(arg));
  m_startPending = false;
  if (m_flags.empty() || !m_colAttr || !m_rowAttr) return 0;
  switch (code) {
    case GRID_ACT_SHOW:
      if (!m_paintedOnce || m_noEdit) return 0;
      if (m_editWindow && m_editing) {
        m_editWindow->Show();
        m_editWindow->ToTop();
        if (!m_editWindow->HasFocus()) m_editWindow->GrabFocus();
      }
      m_startEditHdl.Call(this);
      return 0;
    case GRID_ACT_END:
      if (!m_editing || m_noEdit) {
        m_restartEdit = false;
      } else {
        // The link usually hides the focused edit window, which moves the
        // focus to the grid at once: that focus must not end the edit again.
        m_endingEdit = true;
        m_endEditHdl.Call(this);
        m_endingEdit = false;
        m_editing = false;
        ToTop();
        if (m_refocus && !HasFocus()) GrabFocus();
        PostAction(GRID_ACT_CURSOR);
        if (!m_autoEdit) {
          m_restartEdit = false;
        } else if (m_restartEdit) {
          m_startPending = true;
          PostAction(GRID_ACT_START);
        } else {
          m_restartEdit = false;
        }
      }
      m_refocus = false;
      m_editWindow = nullptr;
      return 0;
    case GRID_ACT_START:
      if (!m_paintedOnce || m_noEdit) return 0;
      if (m_editing) return 0;
      if (m_cursor.col >= m_cols || m_cursor.row >= m_rows || CellReadOnly(m_cursor.col, m_cursor.row)) return 0;
      m_startEditHdl.Call(this);
      return 0;
    case GRID_ACT_CURSOR:
      if (m_cursor.col < m_cols && m_cursor.row < m_rows && !CellOwnerDraw(m_cursor.col, m_cursor.row)) Repaint();
      return 0;
    default: UT_PARAMETER_ERROR("utc_Grid::DelayedAction"); return 0;
  }
}

std::int32_t utc_Grid::EditButtonClick(void*) {
  const bool current = HasFocus() || (m_controlList && m_controlList->GetFocusControl() == this);
  if (!m_editing && !m_noEdit && current && !m_startPending) {
    m_startPending = true;
    PostAction(GRID_ACT_START);
  }
  if (m_editButton) {
    if (!m_editButton->HasFocus()) m_editButton->GrabFocus();
    m_editButton->Invalidate();
  }
  return 0;
}

// ---- selection -----------------------------------------------------------

void utc_Grid::SortSelection() {
  if (!m_hasSelList || m_selSorted) return;
  std::sort(m_selList.begin(), m_selList.end(), Lower16);
  m_selSorted = true;
}

bool utc_Grid::IsInList(std::uint16_t number) {
  SortSelection();
  return std::binary_search(m_selList.begin(), m_selList.end(), number + SEL_OFFSET, Lower16);
}

bool utc_Grid::IsSelectedOnAxis(std::int16_t number) {
  if (m_selList.empty()) return false;
  if (m_selState & GRID_STATE_ENTRIES) return IsInList(static_cast<std::uint16_t>(number));
  if (m_selList.size() < 2) return false;
  const auto a = static_cast<std::int16_t>(m_selList[0] & 0xFFFF);
  const auto b = static_cast<std::int16_t>(m_selList[1] & 0xFFFF);
  return number >= std::min(a, b) && number <= std::max(a, b);
}

void utc_Grid::ClearSelection() {
  m_selState = 0;
  if (m_hasSelList && !m_selList.empty()) {
    Repaint();
    m_selectHdl.Call(this);
  }
  m_selList.clear();
}

std::uint16_t utc_Grid::GetSelectedCount() const {
  if (!m_hasSelList) return 0;
  if ((m_selState & GRID_STATE_RANGE) && m_selList.size() >= 2) {
    const auto a = static_cast<std::int16_t>(m_selList[0] & 0xFFFF);
    const auto b = static_cast<std::int16_t>(m_selList[1] & 0xFFFF);
    return static_cast<std::uint16_t>(std::abs(a - b) + 1);
  }
  if (m_selState & GRID_STATE_ENTRIES) return static_cast<std::uint16_t>(m_selList.size());
  return 0;
}

std::int16_t utc_Grid::GetSelectedEntry(std::uint16_t n) const {
  if (!m_hasSelList) return 0;
  if ((m_selState & GRID_STATE_RANGE) && m_selList.size() >= 2) {
    if (n >= GetSelectedCount()) return 0;
    const auto a = static_cast<std::int16_t>(m_selList[0] & 0xFFFF);
    const auto b = static_cast<std::int16_t>(m_selList[1] & 0xFFFF);
    return static_cast<std::int16_t>(std::min(a, b) + n);
  }
  if ((m_selState & GRID_STATE_ENTRIES) && n < m_selList.size()) return static_cast<std::int16_t>(m_selList[n] & 0xFFFF);
  return 0;
}

std::int32_t utc_Grid::HandleSelectionClick(utc_GridCell slot, const MouseEvent& event) {
  if (!m_selModes || !m_hasSelList) return 0;
  std::uint16_t axis = 0;
  if ((m_selModes & GRID_SEL_LINES) && event.IsLeft()) axis = GRID_SEL_LINES;
  if ((m_selModes & GRID_SEL_COLUMNS) && (event.IsRight() || !(m_selModes & GRID_SEL_LINES))) axis = GRID_SEL_COLUMNS;
  if (!axis) return 0;
  const std::uint16_t other = axis == GRID_SEL_LINES ? GRID_SEL_COLUMNS : GRID_SEL_LINES;
  if (m_selState & other) m_selList.clear();
  const bool multiple = (m_selModes & GRID_SEL_MULTIPLE) != 0;
  const std::int16_t k =
      axis == GRID_SEL_LINES ? static_cast<std::int16_t>(slot.row + m_originRow) : static_cast<std::int16_t>(slot.col + m_originCol);
  std::uint16_t mode = GRID_STATE_ENTRIES;
  if (!multiple || (!event.IsShift() && !event.IsMod1())) m_selList.clear();
  if (multiple) {
    if (event.IsShift() && !m_selList.empty()) {
      std::uint32_t anchor = m_selList.front();
      if (static_cast<std::int16_t>(k) < static_cast<std::int16_t>(anchor & 0xFFFF)) anchor = m_selList.back();
      m_selList.assign(1, anchor);
      mode = GRID_STATE_RANGE;
    } else if (m_selState & GRID_STATE_RANGE) {
      if (event.IsMod1() && m_selList.size() >= 2) {
        const auto a = static_cast<std::int16_t>(m_selList[0] & 0xFFFF);
        const auto b = static_cast<std::int16_t>(m_selList[1] & 0xFFFF);
        m_selList.clear();
        for (int n = std::min(a, b); n <= std::max(a, b); ++n) m_selList.push_back(static_cast<std::uint32_t>(n) + SEL_OFFSET);
        m_selSorted = true;
      } else {
        m_selList.clear();
      }
    }
  }
  const std::uint32_t element = static_cast<std::uint16_t>(k) + SEL_OFFSET;
  if (mode == GRID_STATE_ENTRIES && multiple && IsInList(static_cast<std::uint16_t>(k))) {
    m_selList.erase(std::find_if(m_selList.begin(), m_selList.end(),
                                 [element](std::uint32_t e) { return (e & 0xFFFF) == (element & 0xFFFF); }));
  } else {
    m_selList.insert(m_selList.size() < 1 ? m_selList.end() : m_selList.begin() + 1, element);
    m_selSorted = false;
  }
  m_selState = static_cast<std::uint16_t>(axis | mode);
  Repaint();
  return m_selectHdl.Call(this);
}

void utc_Grid::SelectEntry(std::int16_t number, bool select, std::uint16_t axis) {
  const bool cols = axis == GRID_SEL_COLUMNS;
  const utc_GridRange bounds = (cols ? m_hBar : m_vBar) ? (cols ? m_hRange : m_vRange)
                                                        : utc_GridRange{0, static_cast<std::int16_t>((cols ? m_cols : m_rows) - 1)};
  if (number < bounds.min || number > bounds.max) {
    UT_PARAMETER_ERROR("utc_Grid::SelectEntry");
    return;
  }
  if (!m_hasSelList) {
    if (!select) {
      UT_PARAMETER_ERROR("utc_Grid::SelectEntry");
      return;
    }
    m_hasSelList = true;
  }
  const std::uint16_t axisBit = cols ? GRID_SEL_COLUMNS : GRID_SEL_LINES;
  if (m_selState & (cols ? GRID_SEL_LINES : GRID_SEL_COLUMNS)) {
    m_selList.clear();
    Repaint();
  }
  if (!m_selList.empty() && (m_selState & GRID_STATE_RANGE) && m_selList.size() >= 2) {
    const auto a = static_cast<std::int16_t>(m_selList[0] & 0xFFFF);
    const auto b = static_cast<std::int16_t>(m_selList[1] & 0xFFFF);
    m_selList.clear();
    for (int n = std::min(a, b); n <= std::max(a, b); ++n) m_selList.push_back(static_cast<std::uint32_t>(n) + SEL_OFFSET);
    m_selSorted = true;
  }
  const auto found = std::find_if(m_selList.begin(), m_selList.end(), [number](std::uint32_t e) {
    return (e & 0xFFFF) == static_cast<std::uint16_t>(number);
  });
  if (found != m_selList.end() && !select) {
    m_selList.erase(found);
    m_selectHdl.Call(this);
  } else if (found == m_selList.end() && select) {
    m_selList.push_back(static_cast<std::uint16_t>(number) + SEL_OFFSET);
    m_selSorted = false;
    m_selectHdl.Call(this);
  } else {
    return;
  }
  m_selState = static_cast<std::uint16_t>(axisBit | GRID_STATE_ENTRIES);
  Repaint();
}

bool utc_Grid::IsEntrySelected(std::int16_t number) {
  if (!m_selState || !m_hasSelList || m_selList.empty()) return false;
  const bool cols = (m_selState & GRID_SEL_COLUMNS) != 0;
  const utc_GridRange bounds = (cols ? m_hBar : m_vBar) ? (cols ? m_hRange : m_vRange)
                                                        : utc_GridRange{0, static_cast<std::int16_t>((cols ? m_cols : m_rows) - 1)};
  if (number < bounds.min || number > bounds.max) return false;
  return IsSelectedOnAxis(number);
}
