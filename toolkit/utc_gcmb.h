// The grid's floating combo box: utc_GridAutoEdit's behaviour on a
// utc_ComboBox. It lies over the cursor cell 17 pixels narrower than the
// cell, leaving room for the combo button, and selects the list entry that
// matches the cell's text.
#pragma once

#include <cstdint>

#include "toolkit/utc_comb.h"
#include "toolkit/utc_gedt.h"

extern template class utc_GridAutoEditor<utc_ComboBox>;

class utc_GridAutoComboBox : public utc_GridAutoEditor<utc_ComboBox> {
 public:
  utc_GridAutoComboBox(Window* parent, std::uint16_t style, utc_Grid* grid, Window* statusBar);
  utc_GridAutoComboBox(Window* parent, const ResId& id, utc_Grid* grid, Window* statusBar);
};
