// The type-ahead combo boxes of the condition dialogs: c_AutoEditExtComboBox
// (a combo box that may edit in the cells of a grid), c_UIOComboBox (it
// completes what the user types from its list: the completed tail is
// selected, so that typing on replaces it and a backspace takes it away
// with one more character; no entry fits: the hint 4450/30 in the status
// line and a beep) and c_UIOComboBoxReifenGroesse, the tyre-size box, which
// completes from the case's tyre catalogue instead of its list.
#pragma once

#include <cstdint>

#include "platform/tools/tl_link.h"
#include "toolkit/utc_comb.h"

class c_ReifenKatalog;
class utc_Grid;

class c_AutoEditExtComboBox : public utc_ComboBox {
 public:
  // grid: the grid in whose cells the box edits; null for a dialog control.
  c_AutoEditExtComboBox(Window* parent, const ResId& id, utc_Grid* grid);
  utc_Grid* GetGrid() const { return m_grid; }
  Window* GetParentWindow() const { return m_parent; }

 private:
  utc_Grid* m_grid;
  Window* m_parent;
};

class c_UIOComboBox : public c_AutoEditExtComboBox {
 public:
  c_UIOComboBox(Window* parent, const ResId& id, utc_Grid* grid);
  // The completion of a typed prefix: the first entry of the list that
  // begins with it (case ignored), as the entry spells it; the prefix
  // itself when none does; empty only for a box without entries.
  virtual String Complete(const String& prefix);

 private:
  // The box's modify handler: the previous handler first, then the
  // completion.
  std::int32_t AutoCompleteModify(void* box);

  Link m_previousModify;
  Window* m_statusLine;
};

class c_UIOComboBoxReifenGroesse : public c_UIOComboBox {
 public:
  c_UIOComboBoxReifenGroesse(Window* parent, const ResId& id, utc_Grid* grid) : c_UIOComboBox(parent, id, grid) {}
  // The catalogue to complete from (not owned).
  void SetKatalog(c_ReifenKatalog* katalog) { m_katalog = katalog; }
  // The display text of the first catalogue tyre the prefix names; empty
  // without catalogue or tyre.
  String Complete(const String& prefix) override;

 private:
  c_ReifenKatalog* m_katalog = nullptr;
};
