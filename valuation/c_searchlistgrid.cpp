#include "valuation/c_searchlistgrid.h"

void c_SearchListGrid::KeyInput(const KeyEvent& event) {
  if (static_cast<unsigned char>(event.GetCharCode()) > 31 && m_dialog != nullptr) {
    m_dialog->KeyInput(event);
    return;
  }
  utc_Grid::KeyInput(event);
}
