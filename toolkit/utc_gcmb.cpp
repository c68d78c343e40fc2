#include "toolkit/utc_gcmb.h"

namespace {

void ComboSetText(utc_Edit& edit, const String& text) {
  static_cast<utc_ComboBox&>(edit).SetTextAndSelect(text);
}

// 17 pixels narrower than the cell: room for the combo button.
constexpr utc_GridEditKind kComboKind = {"utc_GridAutoComboBox::LocalInit", 17, &ComboSetText};

}  // namespace

utc_GridAutoComboBox::utc_GridAutoComboBox(Window* parent, std::uint16_t style, utc_Grid* grid, Window* statusBar)
    : utc_GridAutoEditor(parent, style, grid, statusBar, kComboKind) {}

utc_GridAutoComboBox::utc_GridAutoComboBox(Window* parent, const ResId& id, utc_Grid* grid, Window* statusBar)
    : utc_GridAutoEditor(parent, id, grid, statusBar, kComboKind) {}
