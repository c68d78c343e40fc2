// A grid that hands what the user types to its dialog: a key with a
// printable character goes to the parent dialog's key handler (there it
// starts a type-ahead search); every other key moves and edits the grid as
// usual.
#pragma once

#include "toolkit/utc_grd.h"

class c_SearchListGrid : public utc_Grid {
 public:
  c_SearchListGrid(Window* parent, const ResId& id) : utc_Grid(parent, id), m_dialog(parent) {}
  void KeyInput(const KeyEvent& event) override;

 private:
  Window* m_dialog;
};
