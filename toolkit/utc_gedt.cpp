#include "toolkit/utc_gedt.h"

#include <algorithm>

#include "base/ut_error.h"
#include "platform/ui/ui_app.h"
#include "toolkit/utc_gcmb.h"

namespace {

constexpr std::uint16_t ACCEL_GRID = 19802;
constexpr std::int32_t LAST_COLUMN_WIDEN = 3;

constexpr utc_GridEditKind kEditKind = {"utc_GridAutoEdit::LocalInit", 0, nullptr};

}  // namespace

utc_GridEditCore::utc_GridEditCore(utc_Edit& edit, const utc_GridEditKind& kind)
    : m_edit(edit), m_kind(kind), m_accel(std::make_unique<Accelerator>(ResId(ACCEL_GRID))) {}

utc_GridEditCore::~utc_GridEditCore() {
  if (m_hooked) {
    m_edit.SetModifyHdl(m_prevModifyHdl);
    m_edit.Control::SetGetFocusHdl(m_prevGetFocusHdl);
    m_edit.Control::SetLoseFocusHdl(m_prevLoseFocusHdl);
  }
  m_accel->SetSelectHdl(Link());
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_accel.get());
}

void utc_GridEditCore::LocalInit(Window* parent, utc_Grid* grid, Window* statusBar) {
  m_parent = parent;
  m_grid = grid;
  m_statusBar = statusBar;
  m_lastCommand = 0;
  m_rowLeft = false;
  m_textFromCell = true;
  m_prevModifyHdl = m_edit.SetModifyHdl(tl_MakeLink<&utc_GridEditCore::ModifyHandler>(this));
  m_hooked = true;
  if (!grid) {
    ut_ParameterError(__FILE__, m_kind.localInit, __LINE__);
    m_prevGetFocusHdl = m_edit.Control::GetGetFocusHdl();
    m_prevLoseFocusHdl = m_edit.Control::GetLoseFocusHdl();
    return;
  }
  m_cell = grid->GetCurrentCell();
  m_edit.SetFont(grid->GetFont());
  m_edit.SetBackground(grid->GetBackground());
  m_accel->SetSelectHdl(tl_MakeLink<&utc_GridEditCore::AccelHandler>(this));
  m_prevGetFocusHdl = m_edit.Control::SetGetFocusHdl(tl_MakeLink<&utc_GridEditCore::GetFocusHandler>(this));
  m_prevLoseFocusHdl = m_edit.Control::SetLoseFocusHdl(tl_MakeLink<&utc_GridEditCore::LoseFocusHandler>(this));
}

void utc_GridEditCore::StartEdit(std::uint16_t maxLen, std::uint16_t, const char* text, const char* message,
                                 const char* focusMessage) {
  if (m_grid) {
    m_focusMessage = focusMessage ? focusMessage : "";
    m_cell = m_grid->GetCurrentCell();
    const bool sameParent = m_grid->GetParent() == m_edit.GetParent();
    Rect rect = m_grid->GetCellRect(m_cell, sameParent);
    if (m_cell.col == m_grid->GetColCount() - 1) rect.right += LAST_COLUMN_WIDEN;
    rect.right -= m_kind.narrow;
    m_edit.SetPosSizePixel(Point{rect.left, rect.top}, Size{rect.right - rect.left, rect.bottom - rect.top});
    String value;
    if (text) {
      value = text;
      m_textFromCell = false;
    } else {
      value = m_grid->GetCellText(m_cell);
      m_textFromCell = true;
    }
    if (m_kind.setText) m_kind.setText(m_edit, value);
    else m_edit.SetText(value);
    m_edit.SetMaxTextLen(maxLen);
    m_grid->StartEdit(&m_edit);
    m_rowLeft = false;
  }
  if (message && m_statusBar) {
    m_statusBar->SetText(message);
    if (Application* app = ui_GetApplication()) app->Beep();
    m_focusMessage = String();
  }
}

void utc_GridEditCore::SelectText() {
  const std::int32_t len = m_edit.GetText().Len();
  m_edit.SetSelection(m_textFromCell ? Selection(0, 0x7FFF) : Selection(len, 0x7FFF));
}

Link utc_GridEditCore::SetKeyInputHdl(const Link& link) {
  Link old = m_keyInputHdl;
  m_keyInputHdl = link;
  return old;
}

bool utc_GridEditCore::KeyInputSwallowed(const KeyEvent& event) {
  if (!m_keyInputHdl.IsSet()) return false;
  return (m_keyInputHdl.Call(const_cast<KeyEvent*>(&event)) & 0xFF) == 0;
}

std::int32_t utc_GridEditCore::GetFocusHandler(void* arg) {
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_accel.get());
  m_lastCommand = 0;
  if (m_statusBar && !m_focusMessage.IsEmpty()) m_statusBar->SetText(m_focusMessage);
  return m_prevGetFocusHdl.Call(arg);
}

std::int32_t utc_GridEditCore::LoseFocusHandler(void* arg) {
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_accel.get());
  return m_prevLoseFocusHdl.Call(arg);
}

std::int16_t utc_GridEditCore::LastColumn() const {
  return static_cast<std::int16_t>(m_grid ? m_grid->GetColCount() - 1 : 0);
}

// Leaves the cell for next and ends the edit.
void utc_GridEditCore::MoveTo(utc_GridCell next) {
  m_grid->SetCurrentCell(next, false);
  m_grid->EndEdit();
}

std::int32_t utc_GridEditCore::ModifyHandler(void* arg) {
  m_prevModifyHdl.Call(arg);
  if (m_edit.IsLocked() || !m_grid) return 0;
  if (m_edit.GetText().Len() < m_edit.GetMaxTextLen()) return 0;
  if (m_cell.col != LastColumn()) {
    m_lastCommand = 117;
    MoveTo({static_cast<std::int16_t>(m_cell.col + 1), m_cell.row});
  } else {
    m_rowLeft = true;
    m_lastCommand = 113;
    MoveTo({0, static_cast<std::int16_t>(m_cell.row + 1)});
  }
  return 0;
}

std::int32_t utc_GridEditCore::AccelHandler(Accelerator* accel) {
  if (!m_grid || !accel) return 0;
  const Selection raw = m_edit.GetSelection();
  const std::int32_t selMin = std::min(raw.min, raw.max);
  const std::int32_t selMax = std::max(raw.min, raw.max);
  const std::int32_t len = m_edit.GetText().Len();
  const std::uint16_t item = accel->GetCurItemId();
  m_lastCommand = item;
  if (item < 100 || item > 121) return m_grid->HandleAccelerator(m_accel.get());
  const bool lastCol = m_cell.col == LastColumn();
  switch (item) {
    case 100:
      if (lastCol) {
        m_rowLeft = true;
        MoveTo({0, static_cast<std::int16_t>(m_cell.row + 1)});
      } else {
        MoveTo({static_cast<std::int16_t>(m_cell.col + 1), m_cell.row});
      }
      break;
    case 101:
    case 111:
      if (selMin == 0 && selMax == 0) {
        if (m_cell.col != 0 || item == 101) {
          (void)m_grid->HandleAccelerator(m_accel.get());
        } else {
          MoveTo({LastColumn(), static_cast<std::int16_t>(m_cell.row - 1)});
        }
      } else {
        const std::int32_t to = item == 101 ? 0 : std::max(0, selMin - 1);
        m_edit.SetSelection(Selection(to, to));
      }
      break;
    case 102:
    case 117:
      if (selMax >= len && selMin == selMax) {
        if (!lastCol || item == 102) {
          (void)m_grid->HandleAccelerator(m_accel.get());
        } else {
          m_rowLeft = true;
          MoveTo({0, static_cast<std::int16_t>(m_cell.row + 1)});
        }
      } else {
        const std::int32_t to = item == 102 ? len : selMax + 1;
        m_edit.SetSelection(Selection(to, to));
      }
      break;
    case 108:
    case 109:
    case 120:
    case 121: (void)m_grid->HandleAccelerator(m_accel.get()); break;
    case 112: m_edit.SetSelection(Selection(selMax, std::max(0, selMin - 1))); break;
    case 118: m_edit.SetSelection(Selection(selMin, selMax + 1)); break;
    case 119: m_edit.ReplaceSelected(" "); break;
    default:  // 103 to 107, 110, 113 to 116
      m_rowLeft = true;
      (void)m_grid->HandleAccelerator(m_accel.get());
      break;
  }
  return 1;
}

template <class Base>
utc_GridAutoEditor<Base>::utc_GridAutoEditor(Window* parent, std::uint16_t style, utc_Grid* grid, Window* statusBar,
                                             const utc_GridEditKind& kind)
    : Base(parent, style), m_core(*this, kind) {
  LocalInit(parent, grid, statusBar);
}

template <class Base>
utc_GridAutoEditor<Base>::utc_GridAutoEditor(Window* parent, const ResId& id, utc_Grid* grid, Window* statusBar,
                                             const utc_GridEditKind& kind)
    : Base(parent, id), m_core(*this, kind) {
  LocalInit(parent, grid, statusBar);
}

template <class Base>
utc_GridAutoEditor<Base>::~utc_GridAutoEditor() = default;

template <class Base>
void utc_GridAutoEditor<Base>::KeyInput(const KeyEvent& event) {
  if (!m_core.KeyInputSwallowed(event)) Base::KeyInput(event);
}

template class utc_GridAutoEditor<utc_Edit>;
template class utc_GridAutoEditor<utc_ComboBox>;

utc_GridAutoEdit::utc_GridAutoEdit(Window* parent, std::uint16_t style, utc_Grid* grid, Window* statusBar)
    : utc_GridAutoEditor(parent, style, grid, statusBar, kEditKind) {}

utc_GridAutoEdit::utc_GridAutoEdit(Window* parent, const ResId& id, utc_Grid* grid, Window* statusBar)
    : utc_GridAutoEditor(parent, id, grid, statusBar, kEditKind) {}
