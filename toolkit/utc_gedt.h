// Floating cell editors of the grid. A dialog creates one hidden
// utc_GridAutoEdit (or utc_GridAutoComboBox) beside its grid and calls
// StartEdit from its start-edit link: the editor lies down exactly over the
// cursor cell, takes the cell's text and hands itself to the grid as the
// edit window. While it has the focus its own copy of the grid's
// accelerator (resource 19802) moves the text cursor and hands the grid's
// cursor keys on only at the text's ends, so that typing moves through the
// grid like through a spreadsheet; a field typed full moves on by itself.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tools/tl_link.h"
#include "platform/ui/ui_accel.h"
#include "toolkit/utc_edit.h"
#include "toolkit/utc_grd.h"

// What sets the two editors apart: the function name of their parameter
// error, the pixels taken off the cell's right edge (room for a combo
// button) and how the text goes into the editor (null: utc_Edit::SetText).
struct utc_GridEditKind {
  const char* localInit;
  std::int32_t narrow;
  void (*setText)(utc_Edit&, const String&);
};

// The behaviour both editors share, working on the editor's utc_Edit part.
class utc_GridEditCore {
 public:
  // kind must outlive the core.
  utc_GridEditCore(utc_Edit& edit, const utc_GridEditKind& kind);
  ~utc_GridEditCore();
  utc_GridEditCore(const utc_GridEditCore&) = delete;
  utc_GridEditCore& operator=(const utc_GridEditCore&) = delete;

  void LocalInit(Window* parent, utc_Grid* grid, Window* statusBar);
  void StartEdit(std::uint16_t maxLen, std::uint16_t setting, const char* text, const char* message,
                 const char* focusMessage);
  void SelectText();
  Link SetKeyInputHdl(const Link& link);
  // True when the key was swallowed by the key-input link.
  bool KeyInputSwallowed(const KeyEvent& event);

  std::int32_t GetFocusHandler(void* arg);
  std::int32_t LoseFocusHandler(void* arg);
  std::int32_t ModifyHandler(void* arg);
  std::int32_t AccelHandler(Accelerator* accel);

  utc_Grid* GetGrid() const { return m_grid; }
  utc_GridCell GetCell() const { return m_cell; }
  std::uint16_t GetLastCommand() const { return m_lastCommand; }
  bool IsRowLeft() const { return m_rowLeft; }
  bool IsTextFromCell() const { return m_textFromCell; }
  Accelerator* GetAccelerator() const { return m_accel.get(); }

 private:
  void MoveTo(utc_GridCell next);
  std::int16_t LastColumn() const;

  utc_Edit& m_edit;
  const utc_GridEditKind& m_kind;
  Link m_prevModifyHdl;
  Link m_prevGetFocusHdl;
  Link m_prevLoseFocusHdl;
  Window* m_parent = nullptr;
  utc_Grid* m_grid = nullptr;
  std::unique_ptr<Accelerator> m_accel;
  Window* m_statusBar = nullptr;
  String m_focusMessage;
  bool m_textFromCell = true;
  utc_GridCell m_cell;
  std::uint16_t m_lastCommand = 0;
  bool m_rowLeft = false;
  bool m_hooked = false;
  Link m_keyInputHdl;
};

// A floating cell editor over its edit part Base: utc_Edit for
// utc_GridAutoEdit, utc_ComboBox for utc_GridAutoComboBox (utc_gcmb.h).
template <class Base>
class utc_GridAutoEditor : public Base {
 public:
  ~utc_GridAutoEditor() override;

  void LocalInit(Window* parent, utc_Grid* grid, Window* statusBar) { m_core.LocalInit(parent, grid, statusBar); }
  void StartEdit(std::uint16_t maxLen, std::uint16_t setting, const char* text, const char* message,
                 const char* focusMessage) {
    m_core.StartEdit(maxLen, setting, text, message, focusMessage);
  }
  virtual void SelectText() { m_core.SelectText(); }
  Link SetKeyInputHdl(const Link& link) { return m_core.SetKeyInputHdl(link); }
  void KeyInput(const KeyEvent& event) override;

  utc_GridCell GetCell() const { return m_core.GetCell(); }
  std::uint16_t GetLastCommand() const { return m_core.GetLastCommand(); }
  bool IsRowLeft() const { return m_core.IsRowLeft(); }

 protected:
  utc_GridAutoEditor(Window* parent, std::uint16_t style, utc_Grid* grid, Window* statusBar,
                     const utc_GridEditKind& kind);
  utc_GridAutoEditor(Window* parent, const ResId& id, utc_Grid* grid, Window* statusBar,
                     const utc_GridEditKind& kind);

 private:
  utc_GridEditCore m_core;
};
extern template class utc_GridAutoEditor<utc_Edit>;

class utc_GridAutoEdit : public utc_GridAutoEditor<utc_Edit> {
 public:
  utc_GridAutoEdit(Window* parent, std::uint16_t style, utc_Grid* grid, Window* statusBar);
  utc_GridAutoEdit(Window* parent, const ResId& id, utc_Grid* grid, Window* statusBar);
};
