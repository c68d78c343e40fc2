// The grid's floating combo box: utc_GridAutoEdit's behaviour on a
// utc_ComboBox. It lies over the cursor cell 17 pixels narrower than the
// cell, leaving room for the combo button, and selects the list entry that
// matches the cell's text.
#pragma once

#include <cstdint>

#include "toolkit/utc_comb.h"
#include "toolkit/utc_gedt.h"

class utc_GridAutoComboBox : public utc_ComboBox {
 public:
  utc_GridAutoComboBox(Window* parent, std::uint16_t style, utc_Grid* grid, Window* statusBar);
  utc_GridAutoComboBox(Window* parent, const ResId& id, utc_Grid* grid, Window* statusBar);
  ~utc_GridAutoComboBox() override;

  void LocalInit(Window* parent, utc_Grid* grid, Window* statusBar);
  void StartEdit(std::uint16_t maxLen, std::uint16_t setting, const char* text, const char* message,
                 const char* focusMessage);
  virtual void SelectText() { m_core.SelectText(); }
  Link SetKeyInputHdl(const Link& link) { return m_core.SetKeyInputHdl(link); }
  void KeyInput(const KeyEvent& event) override;

  utc_GridCell GetCell() const { return m_core.GetCell(); }
  std::uint16_t GetLastCommand() const { return m_core.GetLastCommand(); }
  bool IsRowLeft() const { return m_core.IsRowLeft(); }

 private:
  utc_GridEditCore m_core;
};
