// The automatic form layout of dialog resources: every control without a
// position gets one. Fields stand in rows under each other, each with the
// fixed text written just before it as its label on the left; a fixed text
// with no field after it is a row of its own; buttons stand in one row at the
// bottom, right-aligned. Controls with a position keep it, and the rows start
// below them. When the dialog's layout gives its height, rows that would
// reach below the button row go on in a further column to the right, so a
// long form stays on the screen.
#include <algorithm>

#include "platform/ui/ui_res.h"

namespace {

constexpr std::int32_t MARGIN = 10;
constexpr std::int32_t GAP = 8;
constexpr std::int32_t CHAR_WIDTH = 7;  // an average character of the dialog font
constexpr std::int32_t BUTTON_WIDTH = 90;
constexpr std::int32_t BUTTON_HEIGHT = 26;

bool IsButton(ResKind kind) {
  return kind == ResKind::PushButton || kind == ResKind::OKButton || kind == ResKind::CancelButton ||
         kind == ResKind::HelpButton;
}

Size DefaultSize(const ui_ControlRes& c) {
  if (c.size.width > 0 && c.size.height > 0) return c.size;
  switch (c.kind) {
    case ResKind::FixedText: return Size{std::max<std::int32_t>(40, c.text.Len() * CHAR_WIDTH + 8), 20};
    case ResKind::MultiLineEdit: return Size{260, 80};
    case ResKind::ListBox:
    case ResKind::MultiListBox: return Size{260, 120};
    case ResKind::GroupBox: return Size{260, 60};
    case ResKind::VScrollBar: return Size{16, 100};
    case ResKind::HScrollBar: return Size{200, 16};
    case ResKind::CheckBox:
    case ResKind::RadioButton: return Size{260, 22};
    case ResKind::PushButton:
    case ResKind::OKButton:
    case ResKind::CancelButton:
    case ResKind::HelpButton: return Size{BUTTON_WIDTH, BUTTON_HEIGHT};
    default: return Size{200, 24};
  }
}

}  // namespace

void ui_FormLayout(ui_DialogRes* dialog) {
  std::vector<ui_ControlRes>& cs = dialog->controls;
  std::int32_t y = MARGIN;
  std::int32_t right = 0;
  for (const ui_ControlRes& c : cs) {
    if (!c.placed) continue;
    y = std::max(y, c.pos.y + c.size.height + GAP);
    right = std::max(right, c.pos.x + c.size.width);
  }
  // The label column is as wide as the widest label that has a field beside it.
  std::int32_t labelWidth = 0;
  for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
    if (!cs[i].placed && cs[i].kind == ResKind::FixedText && !cs[i + 1].placed &&
        cs[i + 1].kind != ResKind::FixedText && !IsButton(cs[i + 1].kind))
      labelWidth = std::max(labelWidth, DefaultSize(cs[i]).width);
  }
  labelWidth = std::min<std::int32_t>(labelWidth, 220);
  const std::int32_t fieldX = labelWidth > 0 ? MARGIN + labelWidth + GAP : MARGIN;

  // Rows end above the button row when the dialog's height is given.
  const std::int32_t top = y;
  const std::int32_t bottom = dialog->size.height > 0 ? dialog->size.height - MARGIN - BUTTON_HEIGHT - 2 * GAP : 0;
  std::int32_t columnX = 0;      // offset of the current column
  std::int32_t columnRight = 0;  // right edge of the current column's controls
  std::vector<ui_ControlRes*> buttons;
  for (std::size_t i = 0; i < cs.size(); ++i) {
    ui_ControlRes& c = cs[i];
    if (c.placed) continue;
    if (IsButton(c.kind)) {
      buttons.push_back(&c);
      continue;
    }
    ui_ControlRes* field = nullptr;
    if (c.kind == ResKind::FixedText && i + 1 < cs.size() && !cs[i + 1].placed &&
        cs[i + 1].kind != ResKind::FixedText && !IsButton(cs[i + 1].kind))
      field = &cs[++i];
    std::int32_t rowHeight = 0;
    const std::int32_t nextHeight = std::max(DefaultSize(c).height, field ? DefaultSize(*field).height : 0);
    if (bottom > 0 && y > top && y + nextHeight > bottom) {
      columnX = columnRight + 2 * GAP;
      y = top;
    }
    if (field) {
      Size labelSize = DefaultSize(c);
      c.size = Size{labelWidth, labelSize.height};
      field->size = DefaultSize(*field);
      rowHeight = std::max(c.size.height, field->size.height);
      c.pos = Point{columnX + MARGIN, y + (std::min(rowHeight, 24) - c.size.height) / 2};
      field->pos = Point{columnX + fieldX, y};
      field->placed = true;
      right = std::max(right, field->pos.x + field->size.width);
    } else {
      c.size = DefaultSize(c);
      c.pos = Point{columnX + (c.kind == ResKind::FixedText ? MARGIN : fieldX), y};
      rowHeight = c.size.height;
      right = std::max(right, c.pos.x + c.size.width);
    }
    columnRight = std::max(columnRight, right);
    c.placed = true;
    y += rowHeight + GAP;
  }
  if (buttons.empty()) return;
  std::int32_t rowWidth = -GAP;
  for (const ui_ControlRes* b : buttons) rowWidth += DefaultSize(*b).width + GAP;
  std::int32_t x = std::max(MARGIN, right - rowWidth);
  y = columnX > 0 ? bottom : y;
  y += GAP;
  for (ui_ControlRes* b : buttons) {
    b->size = DefaultSize(*b);
    b->pos = Point{x, y};
    b->placed = true;
    x += b->size.width + GAP;
  }
}
