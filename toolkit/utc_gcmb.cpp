#include "toolkit/utc_gcmb.h"

namespace {

constexpr std::int32_t COMBO_BUTTON_ROOM = 17;

void ComboSetText(utc_Edit& edit, const String& text) {
  static_cast<utc_ComboBox&>(edit).SetTextAndSelect(text);
}

}  // namespace

utc_GridAutoComboBox::utc_GridAutoComboBox(Window* parent, std::uint16_t style, utc_Grid* grid, Window* statusBar)
    : utc_ComboBox(parent, style), m_core(*this) {
  LocalInit(parent, grid, statusBar);
}

utc_GridAutoComboBox::utc_GridAutoComboBox(Window* parent, const ResId& id, utc_Grid* grid, Window* statusBar)
    : utc_ComboBox(parent, id), m_core(*this) {
  LocalInit(parent, grid, statusBar);
}

utc_GridAutoComboBox::~utc_GridAutoComboBox() = default;

void utc_GridAutoComboBox::LocalInit(Window* parent, utc_Grid* grid, Window* statusBar) {
  m_core.LocalInit(parent, grid, statusBar, "utc_GridAutoComboBox::LocalInit");
}

void utc_GridAutoComboBox::StartEdit(std::uint16_t maxLen, std::uint16_t setting, const char* text,
                                     const char* message, const char* focusMessage) {
  m_core.StartEdit(maxLen, setting, text, message, focusMessage, COMBO_BUTTON_ROOM, &ComboSetText);
}

void utc_GridAutoComboBox::KeyInput(const KeyEvent& event) {
  if (!m_core.KeyInputSwallowed(event)) utc_ComboBox::KeyInput(event);
}
