// The controls of the repair list's grid: the grid itself, the floating
// cell edit of the name, time and price columns, and the floating combo box
// of the repair-method column, as the repair-list input dialog uses them.
#pragma once

#include <cstdint>

#include "toolkit/utc_gcmb.h"
#include "toolkit/utc_gedt.h"
#include "toolkit/utc_grd.h"

class utc_ControlList;

class c_kxilnm01_Grid : public utc_Grid {
 public:
  c_kxilnm01_Grid(Window* parent, const ResId& id) : utc_Grid(parent, id) {}
  // Switches off the grid accelerator's entries that would start an edit
  // or select by key: the dialog starts its edits itself.
  void DisableKeys();
};

class c_kxilnm01_AutoEdit : public utc_GridAutoEdit {
 public:
  c_kxilnm01_AutoEdit(Window* parent, std::uint16_t style, utc_Grid* grid, Window* statusBar)
      : utc_GridAutoEdit(parent, style, grid, statusBar) {}
};

class c_kxilnm01_ComboBox : public utc_GridAutoComboBox {
 public:
  c_kxilnm01_ComboBox(Window* parent, std::uint16_t style, utc_Grid* grid, Window* statusBar)
      : utc_GridAutoComboBox(parent, style, grid, statusBar) {}
  // Makes the box's list and button in the control list and reads its
  // definition block.
  void InitCompanions(utc_ControlList* controls, const Link& keyLink);
  // Enables the box with its list.
  void Activate();
};
